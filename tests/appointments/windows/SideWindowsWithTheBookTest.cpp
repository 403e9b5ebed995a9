/*
 * Runs two of the side windows over the real appointment book, to show that they find its controls
 * and work with what it holds. The folder is filled before the book opens, because the book reads
 * its lists then; the side windows open after it. One test writes into the book through the slot
 * window, the other prints from what is chosen in the book.
 */
#include "../AppointmentFixtures.h"
#include "support/RecordingReports.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "appointments/TimeSlots.h"
#include "appointments/windows/AppointmentWindows.h"
#include "appointments/windows/Imagenda.h"
#include "appointments/windows/agenda.h"
#include "appointments/windows/hh.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;
using test::child;
using test::click;

namespace {

// The side windows over the appointment book itself: they find its controls by their names.
struct WithTheBook : ::testing::Test
{
    test::TestContext ctx;
    test::RecordingReports reports;
    agenda* book = nullptr;

    void SetUp() override
    {
        ctx.context.reports = &reports;
        ctx.clock.setDate(QDate(2024, 12, 31));
        registerAppointmentWindows(ctx.windows);
        int code = 1;
        for (const char* name : {"ANA", "BIA"})
            test::insertRow(ctx.folder(), QStringLiteral("profi.mdb"), QStringLiteral("CLIENTE"),
                            {{"CD", QStringLiteral("%1").arg(code++, 5, 10, QChar(u'0'))},
                             {"A1", QString::fromLatin1(name)},
                             {"A20", QStringLiteral("1")}});
        // The two slots are the base for the count of three after one more is saved.
        TimeSlots table(ctx.folder());
        for (const char* time : {"08:00", "07:00"})
            table.add(QString::fromLatin1(time));
        const QDate today = ctx.clock.today();
        // One booking per professional on the same day, so a print that ignores the chosen name
        // would contain both clients.
        test::addAppointment(ctx.folder(), QStringLiteral("0000001"), today, QStringLiteral("08:00"),
                             QStringLiteral("ANA"), QStringLiteral("MARIA"), QStringLiteral("CORTE"));
        test::addAppointment(ctx.folder(), QStringLiteral("0000002"), today, QStringLiteral("07:00"),
                             QStringLiteral("BIA"), QStringLiteral("JOANA"), QStringLiteral("ESCOVA"));
        book = qobject_cast<agenda*>(ctx.windows.open(QStringLiteral("agenda")));
        // A failed ASSERT in SetUp keeps the test body from running with a null book.
        ASSERT_NE(book, nullptr);
        ASSERT_TRUE(test::activate(book));
    }
    // The side windows are closed before the book they refer to. A name that was not opened in the
    // test is skipped, and the events left by closing are handled while the context still exists.
    void TearDown() override
    {
        for (const char* name : {"hh", "Imagenda", "agenda"})
            if (QWidget* w = ctx.windows.find(QString::fromLatin1(name)))
                w->close();
        QApplication::processEvents();
    }
};

TEST_F(WithTheBook, ASavedSlotIsOfferedAtOnceInTheBooksTimeList)
{
    auto* w = qobject_cast<hh*>(ctx.windows.open(QStringLiteral("hh")));
    ASSERT_TRUE(w && test::activate(w));
    w->HORA->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w->HORA, QStringLiteral("09:30"));
    click(w, "Command1");
    // Two slots from SetUp plus the new one, which comes last because the list follows entry
    // order. The book is neither reopened nor refreshed by the test.
    ASSERT_EQ(book->A5->count(), 3);
    EXPECT_EQ(book->A5->itemText(2), QStringLiteral("09:30"));
}

TEST_F(WithTheBook, TheProfessionalsDayLeavesOutTheOthersTheBookLists)
{
    // The book opens on the list of the whole day, both professionals.
    ASSERT_EQ(book->gridRows().size(), 2);
    test::typeThenTab(book->Combo1, QStringLiteral("ANA"));
    // Leaving the field checks the name and empties an unknown one, so this makes sure ANA is
    // still chosen before the print depends on it.
    ASSERT_EQ(book->Combo1->currentText(), QStringLiteral("ANA"));
    auto* w = qobject_cast<Imagenda*>(ctx.windows.open(QStringLiteral("Imagenda")));
    ASSERT_TRUE(w && test::activate(w));
    w->Option2->setFocus(Qt::MouseFocusReason);
    w->Option2->click();
    click(w, "SSCommand7");
    // Stops here when nothing was printed, as the report is dereferenced next.
    ASSERT_NE(reports.last(), nullptr);
    const QString text = test::renderedText(*reports.last());
    EXPECT_TRUE(text.contains(QStringLiteral("MARIA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("31/12/2024 - Terça"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("JOANA")));
}

} // namespace
