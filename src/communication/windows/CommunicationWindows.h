#pragma once

namespace tervix {

class WindowRegistry;

// The backup window "AUTO" and the backup reminder "avisabac".
void registerCommunicationWindows(WindowRegistry& registry);

} // namespace tervix
