/*
 * Registers two window factories by name; each lambda constructs its window only when called, with
 * the context and parent handed to it then.
 */
#include "foundation/windows/ProfileAndCalendarWindows.h"

#include "foundation/widgets/WindowRegistry.h"
#include "foundation/windows/CADEMPE.h"
#include "foundation/windows/Cale.h"

namespace tervix {

void registerProfileAndCalendarWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("CADEMPE"),
                 [](AppContext& c, QWidget* parent) { return new CADEMPE(c, parent); });
    registry.add(QStringLiteral("Cale"), [](AppContext& c, QWidget* parent) { return new Cale(c, parent); });
}

} // namespace tervix
