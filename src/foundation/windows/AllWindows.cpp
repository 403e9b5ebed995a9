#include "foundation/windows/AllWindows.h"

#include "foundation/widgets/WindowRegistry.h"

namespace tervix {

void registerAllWindows(WindowRegistry& registry)
{
    Q_UNUSED(registry);
}

} // namespace tervix
