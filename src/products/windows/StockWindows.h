#pragma once

namespace tervix {

class WindowRegistry;

// Registers the stock movement window "MOVI", with its stock lists and movement reports.
void registerStockWindows(WindowRegistry& registry);

} // namespace tervix
