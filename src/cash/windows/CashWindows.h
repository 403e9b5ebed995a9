#pragma once

namespace tervix {

class WindowRegistry;

// The cash book `CAIXA` and its opening and closing windows `ABRECX` and `FECHACX`.
void registerCashWindows(WindowRegistry& registry);

} // namespace tervix
