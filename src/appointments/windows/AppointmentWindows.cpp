/*
 * Fills a registry with one factory per window of the appointment book, keyed by name. Nothing is
 * built here: each factory makes its window when the registry calls it, handing over the shared
 * context and the parent.
 */
#include "appointments/windows/AppointmentWindows.h"

#include "appointments/windows/Imagenda.h"
#include "appointments/windows/LEMBRA.h"
#include "appointments/windows/agehisto.h"
#include "appointments/windows/agenda.h"
#include "appointments/windows/hh.h"
#include "appointments/windows/veraviso.h"
#include "foundation/widgets/WindowRegistry.h"

namespace tervix {

void registerAppointmentWindows(WindowRegistry& registry)
{
    // The name is a contract: AgendaLink looks the open book up as "agenda", and the book opens
    // its side windows by the other names, so a key renamed here must change there too.
    registry.add(QStringLiteral("agenda"), [](AppContext& context, QWidget* parent) -> QWidget* {
        return new agenda(context, parent);
    });
    registry.add(QStringLiteral("agehisto"),
                 [](AppContext& c, QWidget* parent) { return new agehisto(c, parent); });
    registry.add(QStringLiteral("hh"), [](AppContext& c, QWidget* parent) { return new hh(c, parent); });
    registry.add(QStringLiteral("Imagenda"),
                 [](AppContext& c, QWidget* parent) { return new Imagenda(c, parent); });
    registry.add(QStringLiteral("LEMBRA"),
                 [](AppContext& c, QWidget* parent) { return new LEMBRA(c, parent); });
    registry.add(QStringLiteral("veraviso"),
                 [](AppContext& c, QWidget* parent) { return new veraviso(c, parent); });
}

} // namespace tervix
