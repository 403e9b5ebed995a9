#include "foundation/windows/AllWindows.h"

#include "clients/windows/ClientWindows.h"
#include "foundation/widgets/WindowRegistry.h"

namespace tervix {

void registerAllWindows(WindowRegistry& registry)
{
    registerClientWindows(registry);
}

} // namespace tervix
