/*
 * Registers each commission window under its name with a small factory. A window is built only
 * when the registry calls its factory, and the parent handed in then becomes its Qt owner.
 */
#include "commissions/windows/CommissionWindows.h"

#include "commissions/windows/COMIPES.h"
#include "commissions/windows/resulta.h"
#include "commissions/windows/vales.h"
#include "foundation/widgets/WindowRegistry.h"

namespace tervix {

void registerCommissionWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("resulta"),
                 [](AppContext& c, QWidget* parent) { return new resulta(c, parent); });
    registry.add(QStringLiteral("vales"),
                 [](AppContext& c, QWidget* parent) { return new vales(c, parent); });
    registry.add(QStringLiteral("COMIPES"),
                 [](AppContext& c, QWidget* parent) { return new COMIPES(c, parent); });
}

} // namespace tervix
