/*
 * Pairs two text keys with lambdas that build the matching window, so registering builds nothing
 * and each call of a lambda returns a new widget.
 */
#include "cash/windows/CashReportWindows.h"

#include "cash/windows/BUSCAIXA.h"
#include "cash/windows/Impecx.h"
#include "foundation/widgets/WindowRegistry.h"

namespace tervix {

void registerCashReportWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("Impecx"),
                 [](AppContext& c, QWidget* parent) { return new Impecx(c, parent); });
    registry.add(QStringLiteral("BUSCAIXA"),
                 [](AppContext& c, QWidget* parent) { return new BUSCAIXA(c, parent); });
}

} // namespace tervix
