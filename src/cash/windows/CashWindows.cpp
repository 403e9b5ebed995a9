/*
 * Maps the text keys of three windows to lambdas that build them on demand.
 */
#include "cash/windows/CashWindows.h"

#include "cash/windows/ABRECX.h"
#include "cash/windows/CAIXA.h"
#include "foundation/widgets/WindowRegistry.h"

namespace tervix {

void registerCashWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("CAIXA"),
                 [](AppContext& c, QWidget* parent) { return new CAIXA(c, parent); });
    registry.add(QStringLiteral("ABRECX"),
                 [](AppContext& c, QWidget* parent) { return new ABRECX(c, parent); });
    // FECHACX has no include of its own here; its class arrives through one of the headers above.
    registry.add(QStringLiteral("FECHACX"),
                 [](AppContext& c, QWidget* parent) { return new FECHACX(c, parent); });
}

} // namespace tervix
