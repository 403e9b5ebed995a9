#pragma once

namespace tervix {

class WindowRegistry;

// Registers every window of the program under its name. Each subsystem adds its own windows
// through one register function called from here.
void registerAllWindows(WindowRegistry& registry);

} // namespace tervix
