#include "foundation/windows/AllWindows.h"

#include "foundation/widgets/WindowRegistry.h"
#include "foundation/windows/FoundationWindows.h"

namespace tervix {

void registerAllWindows(WindowRegistry& registry)
{
    registerFoundationWindows(registry);
}

} // namespace tervix
