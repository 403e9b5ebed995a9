#include "foundation/windows/AllWindows.h"

#include "communication/windows/CommunicationWindows.h"
#include "foundation/widgets/WindowRegistry.h"
#include "foundation/windows/FoundationWindows.h"
#include "foundation/windows/ProfileAndCalendarWindows.h"

namespace tervix {

void registerAllWindows(WindowRegistry& registry)
{
    registerFoundationWindows(registry);
    registerProfileAndCalendarWindows(registry);
    registerCommunicationWindows(registry);
}

} // namespace tervix
