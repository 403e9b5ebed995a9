#include "ticket/windows/TicketWindows.h"

#include "foundation/widgets/WindowRegistry.h"
#include "ticket/windows/SER.h"
#include "ticket/windows/bx.h"
#include "ticket/windows/vercoma.h"

namespace tervix {

void registerTicketWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("SER"), [](AppContext& c, QWidget* parent) { return new SER(c, parent); });
    registry.add(QStringLiteral("bx"), [](AppContext& c, QWidget* parent) { return new bx(c, parent); });
    // The recorded sale of a closed ticket, opened from the closed-ticket list.
    registry.add(QStringLiteral("vercoma"),
                 [](AppContext& c, QWidget* parent) { return new vercoma(c, parent); });
}

} // namespace tervix
