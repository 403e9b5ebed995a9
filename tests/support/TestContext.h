#pragma once

#include "FixedClock.h"
#include "RecordingMessages.h"
#include "TempFolder.h"

#include "catalogue/ProfessionalStaff.h"
#include "foundation/AppContext.h"
#include "foundation/UserSession.h"
#include "foundation/widgets/GuardedApplication.h"
#include "foundation/widgets/WindowRegistry.h"

namespace tervix::test {

// Everything a window needs, over a temporary folder: the fixed clock, the recording messages,
// a session, the professionals as the users, and a window registry.
struct TestContext
{
    TempFolder temp;
    FixedClock clock;
    RecordingMessages messages;
    UserSession session;
    ProfessionalStaff staff;
    AppContext context{temp.folder(), session, clock, messages, staff};
    WindowRegistry windows{context};

    // A failure that escapes a window's action is told through the recording messages, as the
    // program tells it through its message boxes.
    TestContext()
    {
        context.windows = &windows;
        GuardedApplication::setMessages(&messages);
    }
    ~TestContext()
    {
        if (GuardedApplication::messages() == &messages)
            GuardedApplication::setMessages(nullptr);
    }
    TestContext(const TestContext&) = delete;
    TestContext& operator=(const TestContext&) = delete;
    DataFolder& folder() { return temp.folder(); }
};

} // namespace tervix::test
