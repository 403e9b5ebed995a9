#pragma once

namespace tervix {

class WindowRegistry;

// Registers the professionals registry "PROFI" and the service packages "pacote".
void registerProfessionalWindows(WindowRegistry& registry);

} // namespace tervix
