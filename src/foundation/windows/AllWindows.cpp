/*
 * Fills the registry by passing it to the client report windows' register function.
 */
#include "foundation/windows/AllWindows.h"

#include "clients/windows/ClientReportWindows.h"
#include "foundation/widgets/WindowRegistry.h"

namespace tervix {

void registerAllWindows(WindowRegistry& registry)
{
    registerClientReportWindows(registry);
}

} // namespace tervix
