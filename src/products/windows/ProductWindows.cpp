/*
 * Enters two keys in the window registry, each with a factory that creates its window when called.
 * The lambdas return QWidget*, which hides the concrete window class from the registry.
 */
#include "products/windows/ProductWindows.h"

#include "foundation/widgets/WindowRegistry.h"
#include "products/windows/PRODU.h"
#include "products/windows/reajuste.h"

namespace tervix {

void registerProductWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("PRODU"),
                 [](AppContext& context, QWidget* parent) -> QWidget* { return new PRODU(context, parent); });
    registry.add(QStringLiteral("reajuste"), [](AppContext& context, QWidget* parent) -> QWidget* {
        return new reajuste(context, parent);
    });
}

} // namespace tervix
