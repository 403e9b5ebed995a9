#pragma once

namespace tervix {

class WindowRegistry;

// The client reports window `imcliente` and the birthday labels window `NAS`.
void registerClientReportWindows(WindowRegistry& registry);

} // namespace tervix
