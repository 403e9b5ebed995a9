/*
 * Registers under the name "FORNE" a factory that makes a new supplier window, owned by the given
 * parent.
 */
#include "suppliers/windows/SupplierWindows.h"

#include "foundation/widgets/WindowRegistry.h"
#include "suppliers/windows/FORNE.h"

namespace tervix {

void registerSupplierWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("FORNE"),
                 [](AppContext& context, QWidget* parent) -> QWidget* { return new FORNE(context, parent); });
}

} // namespace tervix
