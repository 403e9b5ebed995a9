#pragma once

namespace tervix {

class WindowRegistry;

// The product reports `improdu`, the product sales by professional `movi2` and the bar-code
// label sheets `ETI`.
void registerProductReportWindows(WindowRegistry& registry);

} // namespace tervix
