/*
 * Ties two window names to factories that build the window from an application context and a
 * parent, so the registry can create them by name.
 */
#include "clients/windows/ClientReportWindows.h"

#include "clients/windows/NAS.h"
#include "clients/windows/imcliente.h"
#include "foundation/widgets/WindowRegistry.h"

namespace tervix {

void registerClientReportWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("imcliente"),
                 [](AppContext& c, QWidget* parent) { return new imcliente(c, parent); });
    registry.add(QStringLiteral("NAS"), [](AppContext& c, QWidget* parent) { return new NAS(c, parent); });
}

} // namespace tervix
