/*
 * Adds one key to the registry, with a factory that builds a new MOVI under the given parent.
 */
#include "products/windows/StockWindows.h"

#include "foundation/widgets/WindowRegistry.h"
#include "products/windows/MOVI.h"

namespace tervix {

void registerStockWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("MOVI"),
                 [](AppContext& context, QWidget* parent) -> QWidget* { return new MOVI(context, parent); });
}

} // namespace tervix
