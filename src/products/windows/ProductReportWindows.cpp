/*
 * Ties three text keys to factories in the registry. Each factory builds a new window from the
 * context and parent it is handed, so registering constructs no window.
 */
#include "products/windows/ProductReportWindows.h"

#include "foundation/widgets/WindowRegistry.h"
#include "products/windows/ETI.h"
#include "products/windows/improdu.h"
#include "products/windows/movi2.h"

namespace tervix {

void registerProductReportWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("improdu"),
                 [](AppContext& c, QWidget* parent) { return new improdu(c, parent); });
    registry.add(QStringLiteral("movi2"),
                 [](AppContext& c, QWidget* parent) { return new movi2(c, parent); });
    registry.add(QStringLiteral("ETI"), [](AppContext& c, QWidget* parent) { return new ETI(c, parent); });
}

} // namespace tervix
