#pragma once

namespace tervix {

class WindowRegistry;

// Registers the supplier registry "FORNE".
void registerSupplierWindows(WindowRegistry& registry);

} // namespace tervix
