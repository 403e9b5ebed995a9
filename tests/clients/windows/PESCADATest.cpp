/*
 * Tests the window that lists clients with no sale in a period of so many days up to an end date,
 * and its printout. The fixture fixes the clock at 17/12/2026 and adds three clients with sales
 * placed around the edge of a thirty-day period. Tests type days or dates, click search or print,
 * then compare the grid, the printout's table and the recorded report. Printing works from the
 * list the search left, so the search has to come first.
 */
#include "support/RecordingReports.h"
#include "support/Records.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "clients/ReturnSearch.h"
#include "clients/windows/ClientWindows.h"
#include "clients/windows/PESCADA.h"
#include "data/DataFile.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

struct ReturnSearchWindow : ::testing::Test
{
    test::TestContext ctx;
    test::RecordingReports reports;
    PESCADA* window = nullptr;

    // The clock is set before a window opens, so that today is the same on every run. CAIO is
    // added first although his code is the highest, which lets the tests see that the list is
    // sorted by code and not by insertion.
    void SetUp() override
    {
        ctx.context.reports = &reports;
        ctx.clock.setDate(QDate(2026, 12, 17));
        registerClientWindows(ctx.windows);
        DataFolder& f = ctx.folder();
        test::addClient(f, QStringLiteral("00003"), QStringLiteral("CAIO"));
        test::addClient(f, QStringLiteral("00001"), QStringLiteral("ANA"),
                        {{QStringLiteral("A2"), QStringLiteral("12345678")},
                         {QStringLiteral("A14"), QStringLiteral("ana@x.com")}});
        // His phone is already punctuated and is listed unchanged, while ANA's bare digits are
        // given the pattern. The apostrophe and the accent check that such a name passes through
        // search and printout whole. He has no sale at all and so counts as not having come back.
        test::addClient(f, QStringLiteral("00002"), QStringLiteral("JOSÉ D'ÁVILA"),
                        {{QStringLiteral("A2"), QStringLiteral("(11) 5555-0000")}});
        // Thirty days back from 17/12/2026 is 17/11/2026: CAIO bought on that very day, twice.
        for (const char* item : {"CORTE", "ESCOVA"})
            test::addSaleLine(f, QStringLiteral("000001"), QStringLiteral("caio"), QDate(2026, 11, 17),
                              QString::fromLatin1(item), Money::fromUnits(30));
        // One day before the thirty-day period starts, so ANA is listed while CAIO is not. His
        // sales are stored under the name in small letters, so leaving him out also depends on
        // matching names without regard to case.
        test::addSaleLine(f, QStringLiteral("000002"), QStringLiteral("ANA"), QDate(2026, 11, 16),
                          QStringLiteral("CORTE"), Money::fromUnits(30));
    }

    // Pending events are run here, while the context and the recorder that the window works with
    // still exist.
    void TearDown() override
    {
        if (window)
            window->close();
        QApplication::processEvents();
    }

    // An ASSERT returns from the function it stands in, so it needs this helper to be void and it
    // does not end the calling test. The window is made active because the tests check which field
    // has the focus.
    void open()
    {
        window = qobject_cast<PESCADA*>(ctx.windows.open(QStringLiteral("PESCADA")));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(test::activate(window));
    }
    template <class W = QWidget> W* get(const char* name) { return test::child<W>(window, name); }
    void click(const char* name) { test::click(window, name); }
    // Sends real key presses rather than setting the text, so the field's own filtering of keys
    // takes part.
    void typeDays(const QString& keys)
    {
        auto* nr = get<QLineEdit>("nr");
        nr->setFocus(Qt::TabFocusReason);
        nr->clear();
        QTest::keyClicks(nr, keys);
    }
    QStringList listed()
    {
        auto* grid = get<QTableWidget>("Grid1");
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << QStringList{grid->item(r, 0)->text(), grid->item(r, 1)->text(), grid->item(r, 2)->text()}
                       .join(u'|');
        return out;
    }
    // Joins the columns in SQL, where a single null would make the whole row null. The expected
    // "||030" therefore also shows that a missing e-mail is stored as empty text.
    QStringList buffer()
    {
        DataFile file(ctx.folder(), QStringLiteral("TMP12.MDB"));
        return file.column(
            QStringLiteral("SELECT X1 || '|' || X2 || '|' || X3 || '|' || X8 FROM A1 ORDER BY rowid"));
    }
};

TEST_F(ReturnSearchWindow, DaysAreTypedAsDigitsAndEndThePeriodToday)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pesquisa"));
    EXPECT_TRUE(get<QLineEdit>("nr")->hasFocus());
    click("Command1");
    EXPECT_EQ(ctx.messages.last(), returnsearch::DaysMissing);
    EXPECT_TRUE(get<QLineEdit>("nr")->hasFocus());
    EXPECT_EQ(get<QTableWidget>("Grid1")->rowCount(), 0);

    typeDays(QStringLiteral("1a2-34"));
    // The letter and the dash are dropped, and the field stops at three characters, so the 4 is
    // lost as well.
    EXPECT_EQ(get<QLineEdit>("nr")->text(), QStringLiteral("123"));
    QTest::keyClick(get<QLineEdit>("nr"), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(get<QLineEdit>("nr")->text(), QStringLiteral("123"));
    EXPECT_FALSE(get<QLineEdit>("nr")->hasFocus());
    EXPECT_EQ(get<QLineEdit>("dx")->text(), QStringLiteral("17/12/2026"));
}

TEST_F(ReturnSearchWindow, ListsTheClientsWhoHaveNotComeBackAndPrintsThem)
{
    open();
    click("Command2");
    EXPECT_EQ(ctx.messages.last(), returnsearch::SearchFirst);
    EXPECT_TRUE(reports.sent().isEmpty());

    typeDays(QStringLiteral("30"));
    click("Command1");
    // Both ends of the period count: CAIO bought on its first day and is not listed; ANA bought
    // the day before. One row per client, in code order, the phone through the pattern.
    EXPECT_EQ(listed(), (QStringList{"ANA|()1234-5678|ana@x.com", "JOSÉ D'ÁVILA|(11) 5555-0000|"}));
    // The start is the end date less the days: 17 days back from 17/12 is 30/11, and 13 more is
    // 17/11.
    EXPECT_EQ(get<QLineEdit>("d1x")->text(), QStringLiteral("17/11/2026"));

    // The printout takes the days as typed now, even after the search.
    typeDays(QStringLiteral("030"));
    click("Command2");
    // The days are kept as typed, with the leading zero, and the rows are still those of the
    // earlier search.
    EXPECT_EQ(buffer(), (QStringList{"ANA|()1234-5678|ana@x.com|030", "JOSÉ D'ÁVILA|(11) 5555-0000||030"}));
    ASSERT_EQ(reports.sent().size(), 1);
    EXPECT_FALSE(reports.sent()[0].printed);
    EXPECT_EQ(reports.last()->reportTemplate().name, QStringLiteral("tmp7.rpt"));
    const QString text = test::renderedText(*reports.last());
    EXPECT_TRUE(text.contains(QStringLiteral("JOSÉ D'ÁVILA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("()1234-5678"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("030 dias"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Total de clientes: 2"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("CAIO"))) << text.toStdString();

    // A period ending before every sale: everybody; printed again, only the new list is kept.
    test::typeOver(get("dx"), QStringLiteral("01012026"));
    click("Command1");
    EXPECT_EQ(listed().size(), 3);
    click("Command2");
    // Three and not five: the two rows of the first printout were removed before the new ones went
    // in.
    EXPECT_EQ(buffer().size(), 3);
    EXPECT_EQ(reports.last()->rowCount(), 3);
}

TEST_F(ReturnSearchWindow, ABadEndDateOrAnEmptyListStopsTheSearchOrThePrintout)
{
    open();
    typeDays(QStringLiteral("0"));
    // 31 February does not exist. The search reports an error and leaves the grid empty; just the
    // start of the message is compared.
    test::typeOver(get("dx"), QStringLiteral("31022026"));
    click("Command1");
    EXPECT_TRUE(ctx.messages.last().startsWith(QStringLiteral("Erro: ")))
        << ctx.messages.last().toStdString();
    EXPECT_EQ(get<QTableWidget>("Grid1")->rowCount(), 0);

    // Everybody bought today: nobody is listed, and there is nothing to print.
    for (const char* name : {"ANA", "JOSÉ D'ÁVILA", "CAIO"})
        test::addSaleLine(ctx.folder(), QStringLiteral("000009"), QString::fromUtf8(name),
                          QDate(2026, 12, 17), QStringLiteral("CORTE"), Money::fromUnits(30));
    // With zero days the period starts and ends on the same day, so one sale today is enough to
    // keep a client off the list.
    typeDays(QStringLiteral("0"));
    click("Command1");
    EXPECT_EQ(get<QTableWidget>("Grid1")->rowCount(), 0);
    click("Command2");
    // A search that found nobody is answered like no search at all.
    EXPECT_EQ(ctx.messages.last(), returnsearch::SearchFirst);
    EXPECT_TRUE(reports.sent().isEmpty());
}

} // namespace
