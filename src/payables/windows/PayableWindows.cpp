/*
 * Enters the factories of the payables windows in the registry; no window is built until its
 * factory is called. The names must match those used to open them, such as "Pagar" and "PAGIMPE"
 * in the search window's book.
 */
#include "payables/windows/PayableWindows.h"

#include "foundation/widgets/WindowRegistry.h"
#include "payables/windows/PAGIMPE.h"
#include "payables/windows/Pagar.h"
#include "payables/windows/pagbus.h"

namespace tervix {

void registerPayableWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("Pagar"),
                 [](AppContext& context, QWidget* parent) -> QWidget* { return new Pagar(context, parent); });
    registry.add(QStringLiteral("pagbus"), [](AppContext& context, QWidget* parent) -> QWidget* {
        return new pagbus(context, parent);
    });
    registry.add(QStringLiteral("PAGIMPE"), [](AppContext& context, QWidget* parent) -> QWidget* {
        return new PAGIMPE(context, parent);
    });
}

} // namespace tervix
