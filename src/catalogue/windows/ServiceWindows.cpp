/*
 * Adds two window factories to the registry under the names "SERVI" and "tabser"; each one creates
 * a new window on every call, under the parent it is given.
 */
#include "catalogue/windows/ServiceWindows.h"

#include "catalogue/windows/SERVI.h"
#include "catalogue/windows/tabser.h"
#include "foundation/widgets/WindowRegistry.h"

namespace tervix {

void registerServiceWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("SERVI"),
                 [](AppContext& context, QWidget* parent) -> QWidget* { return new SERVI(context, parent); });
    registry.add(QStringLiteral("tabser"), [](AppContext& context, QWidget* parent) -> QWidget* {
        return new tabser(context, parent);
    });
}

} // namespace tervix
