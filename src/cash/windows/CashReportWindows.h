#pragma once

namespace tervix {

class WindowRegistry;

// The cash report by period `Impecx` and the cash search `BUSCAIXA`.
void registerCashReportWindows(WindowRegistry& registry);

} // namespace tervix
