#pragma once

namespace tervix {

class WindowRegistry;

// Registers the products registry "PRODU" and the price adjustment by group "reajuste".
void registerProductWindows(WindowRegistry& registry);

} // namespace tervix
