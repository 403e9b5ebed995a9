/*
 * Makes the receivables entry window and the receivables search available by name, each created
 * when its callback runs and not at registration.
 */
#include "receivables/windows/ReceivableWindows.h"

#include "foundation/widgets/WindowRegistry.h"
#include "receivables/windows/Receber.h"
#include "receivables/windows/recbus.h"

namespace tervix {

void registerReceivableWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("Receber"), [](AppContext& context, QWidget* parent) -> QWidget* {
        return new Receber(context, parent);
    });
    registry.add(QStringLiteral("recbus"), [](AppContext& context, QWidget* parent) -> QWidget* {
        return new recbus(context, parent);
    });
}

} // namespace tervix
