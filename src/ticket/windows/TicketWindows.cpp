#include "ticket/windows/TicketWindows.h"

#include "foundation/widgets/WindowRegistry.h"
#include "ticket/windows/SER.h"

namespace tervix {

void registerTicketWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("SER"),
                 [](AppContext& c, QWidget* parent) { return new SER(c, parent); });
}

} // namespace tervix
