#pragma once

namespace tervix {

class WindowRegistry;

// Registers every window of the program under its name. Start-up is the one place that knows
// every subsystem: each subsystem adds its own windows through one register function called
// from here, and no subsystem (the foundation included) reaches the others' windows but by name.
void registerAllWindows(WindowRegistry& registry);

} // namespace tervix
