#pragma once

namespace tervix {

class WindowRegistry;

// resulta, vales and COMIPES.
void registerCommissionWindows(WindowRegistry& registry);

} // namespace tervix
