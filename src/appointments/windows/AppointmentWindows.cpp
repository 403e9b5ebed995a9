#include "appointments/windows/AppointmentWindows.h"

#include "appointments/windows/agenda.h"
#include "foundation/widgets/WindowRegistry.h"

namespace tervix {

void registerAppointmentWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("agenda"), [](AppContext& context, QWidget* parent) -> QWidget* {
        return new agenda(context, parent);
    });
}

} // namespace tervix
