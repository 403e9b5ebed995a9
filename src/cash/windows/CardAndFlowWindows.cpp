/*
 * Files a creator for each of the two windows under its class name, so a window is built only when
 * its creator is called, with that caller's parent.
 */
#include "cash/windows/CardAndFlowWindows.h"

#include "cash/windows/CARTOES.h"
#include "cash/windows/fluxo.h"
#include "foundation/widgets/WindowRegistry.h"

namespace tervix {

void registerCardAndFlowWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("CARTOES"),
                 [](AppContext& c, QWidget* parent) { return new CARTOES(c, parent); });
    registry.add(QStringLiteral("fluxo"),
                 [](AppContext& c, QWidget* parent) { return new fluxo(c, parent); });
}

} // namespace tervix
