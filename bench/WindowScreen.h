#pragma once

#include "SilentMessages.h"
#include "TenYearSalon.h"

#include "catalogue/ProfessionalStaff.h"
#include "foundation/AppContext.h"
#include "foundation/UserSession.h"
#include "support/FixedClock.h"

#include <QDateTime>

namespace tervix {

// What a window of the program is built with over the ten-year salon: its folder, a clock fixed on
// the salon's last day, message boxes that answer by themselves, and the professionals as users.
struct WindowScreen
{
    explicit WindowScreen(TenYearSalon& salon)
        : clock(QDateTime(salon.facts().lastDay, QTime(10, 30))),
          session{QStringLiteral("ADMIN"), {}, salon.facts().salonName, {}, {}}, context{salon.folder(),
                                                                                         session, clock,
                                                                                         messages, staff}
    {
    }

    test::FixedClock clock;
    SilentMessages messages;
    UserSession session;
    ProfessionalStaff staff;
    AppContext context;
};

// The memory a closed window gave back goes back to the system, so that the next window's peak
// is measured from where the first one started.
void giveMemoryBack();

} // namespace tervix
