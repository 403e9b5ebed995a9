#pragma once

// The ticket's test salon with what a window needs over the same folder: the clock at the salon's
// day, the recording messages and reports, and the ticket windows registered.

#include "ticket/TicketFixture.h"

#include "support/FixedClock.h"
#include "support/RecordingMessages.h"
#include "support/RecordingReports.h"

#include "catalogue/ProfessionalStaff.h"
#include "foundation/AppContext.h"
#include "foundation/UserSession.h"
#include "foundation/widgets/WindowRegistry.h"
#include "ticket/windows/TicketWindows.h"

namespace tervix::test {

struct PrintoutWindowFixture : TicketFixture
{
    FixedClock clock;
    RecordingMessages messages;
    RecordingReports reports;
    UserSession session;
    ProfessionalStaff staff;
    AppContext context{temp.folder(), session, clock, messages, staff};
    WindowRegistry windows{context};

    void SetUp() override
    {
        TicketFixture::SetUp();
        clock.set(now);
        session.salonName = QStringLiteral("SALÃO BELA");
        context.windows = &windows;
        context.reports = &reports;
        registerTicketWindows(windows);
    }

    // The worked example's visit, recorded: paid 100,00 in cash.
    QString recordVisit()
    {
        const QString number = openVisit();
        TicketEditor editor = closeVisit(number);
        EXPECT_TRUE(
            editor.addPayment(payment(today, "100", destination::cash(), "SERVIÇOS", "DINHEIRO")).done);
        SaleRecorder recorder(temp.folder());
        EXPECT_TRUE(editor.record(recorder, today, session.salonName).recorded);
        return number;
    }

    // Another client's visit with one service, recorded.
    QString recordOther(const QString& name, const char* service)
    {
        const auto opened = TicketHeaderStore(temp.folder()).open(name, today);
        EXPECT_TRUE(TicketLineStore(temp.folder())
                        .add(opened.header.number, name, "CAU", QString::fromUtf8(service), "", now)
                        .added);
        TicketEditor editor;
        editor.close(opened.header.number, name,
                     TicketLineStore(temp.folder()).openLines(opened.header.number));
        editor.setPaymentForm("PIX");
        EXPECT_TRUE(editor.setReceived(editor.total().toString()).done);
        SaleRecorder recorder(temp.folder());
        EXPECT_TRUE(editor.record(recorder, today, session.salonName).recorded);
        return opened.header.number;
    }
};

} // namespace tervix::test
