/*
 * Checks the figures ClientHistory draws from the rows of fillBooks: totals over all dates, then
 * lines and tickets between two days. Each test that reads the books fills a temporary folder of
 * its own, so none depends on another. The last test needs no files and checks only how a shown
 * total is rounded as it grows.
 */
#include "support/TempFolder.h"

#include "clients/ClientBooks.h"
#include "clients/ClientHistory.h"
#include "data/DataFile.h"
#include "data/Dates.h"

#include <gtest/gtest.h>

using namespace tervix;
using namespace tervix::test;

TEST(ClientHistory, TotalsOfMaria)
{
    test::TempFolder temp;
    fillBooks(temp.folder());
    const auto t = ClientHistory(temp.folder()).totals(QStringLiteral("MARIA"));

    // Stops the test here if the count is wrong, before the list is indexed.
    ASSERT_EQ(t.open.size(), 2); // the settled one and MARIANA's are not listed
    EXPECT_EQ(t.open[0].due, QDate(2026, 1, 10));
    EXPECT_EQ(t.open[0].document, QStringLiteral("00000012"));
    EXPECT_EQ(t.open[1].amount, money("50,005"));
    // 100,005 shows as 100,01; plus 50,005 is 150,015, shown 150,02.
    EXPECT_EQ(t.toReceive.toString(), QStringLiteral("150,02"));
    // 30,00 settled + 20,00 and 5,00 in the cash book under "MARIA" exactly.
    EXPECT_EQ(t.received.toString(), QStringLiteral("55,00"));
    // Open and closed tickets both count, under either spelling: 1 March, 5 March and 20 December.
    EXPECT_EQ(t.tickets, 3);
    EXPECT_EQ(t.lastVisit, QDate(2026, 3, 5));
}

// A name without rows gives zeros and an invalid date, not an error.
TEST(ClientHistory, NobodyAndEmptyBooksGiveZero)
{
    test::TempFolder temp;
    fillBooks(temp.folder());
    const auto t = ClientHistory(temp.folder()).totals(QStringLiteral("CLARA"));
    EXPECT_TRUE(t.open.isEmpty());
    EXPECT_TRUE(t.toReceive.isZero());
    EXPECT_TRUE(t.received.isZero());
    EXPECT_EQ(t.tickets, 0);
    EXPECT_FALSE(t.lastVisit.isValid());
}

TEST(ClientHistory, LinesAndTicketsOfAPeriodBothDaysIncluded)
{
    test::TempFolder temp;
    fillBooks(temp.folder());
    ClientHistory history(temp.folder());

    // Both ends fall on days with rows: two lines on the 1st and one on the 5th, with tickets of
    // 80,00 + 120,00.
    auto p = history.period(QStringLiteral("MARIA"), QDate(2026, 3, 1), QDate(2026, 3, 5));
    ASSERT_EQ(p.lines.size(), 3);
    EXPECT_EQ(p.lines[0].date, QDate(2026, 3, 1));
    EXPECT_EQ(p.lines[2].item, QStringLiteral("COLORAÇÃO"));
    EXPECT_EQ(p.lines[2].saleTotal, money("120,00"));
    EXPECT_EQ(p.lines[2].payment, QStringLiteral("CARTÃO"));
    EXPECT_EQ(p.ticketsTotal.toString(), QStringLiteral("200,00"));

    // Dates compare as dates across a month and year boundary (never as dd/mm/yyyy text).
    p = history.period(QStringLiteral("MARIA"), QDate(2025, 12, 15), QDate(2026, 3, 1));
    // The two lines of 1 March; the tickets are 40,00 of 20 December and 80,00 of 1 March.
    EXPECT_EQ(p.lines.size(), 2);
    EXPECT_EQ(p.ticketsTotal.toString(), QStringLiteral("120,00"));

    // The same day at both ends is a period of one day.
    p = history.period(QStringLiteral("MARIA"), QDate(2026, 3, 5), QDate(2026, 3, 5));
    ASSERT_EQ(p.lines.size(), 1);
    EXPECT_EQ(p.ticketsTotal.toString(), QStringLiteral("120,00"));
}

TEST(ClientHistory, ShownTotalIsRoundedAfterEachAmount)
{
    Money shown;
    // Each result is the next starting total, so the rounding adds up from step to step.
    for (const char* a : {"0,005", "0,005", "0,005"})
        shown = ClientHistory::addToShownTotal(shown, money(a));
    EXPECT_EQ(shown.toString(), QStringLiteral("0,03")); // 0,01 then 0,02 then 0,03; exact sum 0,015
}
