#include "ticket/windows/TicketWindows.h"

#include "foundation/widgets/WindowRegistry.h"
#include "ticket/windows/OPERA5.h"
#include "ticket/windows/SER.h"
#include "ticket/windows/bx.h"
#include "ticket/windows/comanda2.h"
#include "ticket/windows/venda1.h"
#include "ticket/windows/vercoma.h"

namespace tervix {

void registerTicketWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("SER"), [](AppContext& c, QWidget* parent) { return new SER(c, parent); });
    registry.add(QStringLiteral("bx"), [](AppContext& c, QWidget* parent) { return new bx(c, parent); });
    // The recorded sale of a closed ticket, opened from the closed-ticket list.
    registry.add(QStringLiteral("vercoma"),
                 [](AppContext& c, QWidget* parent) { return new vercoma(c, parent); });
    // The ticket menu: the full ticket or the simplified one.
    registry.add(QStringLiteral("OPERA5"),
                 [](AppContext& c, QWidget* parent) { return new OPERA5(c, parent); });
    registry.add(QStringLiteral("comanda2"),
                 [](AppContext& c, QWidget* parent) { return new comanda2(c, parent); });
    // The sale closing: no menu opens it; whoever closes a ticket with it hands the ticket over.
    registry.add(QStringLiteral("venda1"),
                 [](AppContext& c, QWidget* parent) { return new venda1(c, parent); });
}

} // namespace tervix
