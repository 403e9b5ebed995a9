/*
 * Checks the day-by-day cash projection and the starting balance beneath it against real data
 * files in a temporary folder. The fixture's helpers insert cash rows and account rows straight
 * into those files; the tests then call cashflow::project or cashflow::cashBalance on the folder
 * and compare the result with sums worked out by hand. The last test works without the fixture:
 * for each case it fills a new folder, spoils one file and expects a DataError instead of figures.
 */
#include "support/AnotherTool.h"
#include "support/TempFolder.h"

#include "cash/CashFlow.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Dates.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace tervix;

namespace {

// Amounts are written with a decimal comma and a dot for thousands, so "1.000,00" is one thousand.
Money m(const char* text)
{
    return Money::parse(QString::fromUtf8(text)).value();
}

// googletest builds a new fixture for each test, so rows written by one test do not reach the sums
// of another.
struct CashFlowTest : ::testing::Test
{
    test::TempFolder temp;

    // The code is the row count plus one, padded to seven digits: the first row gets 0000001. That
    // keeps codes unique as long as the test deletes no cash rows. The amount is stored as the
    // integer from Money::raw(), not as text.
    void cash(QDate day, const QString& kind, const char* amount)
    {
        DataFile f(temp.folder(), QStringLiteral("Caixa.Mdb"));
        const int n = f.scalar(QStringLiteral("SELECT COUNT(*) FROM CADA")).toInt() + 1;
        f.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES (?, ?, ?, ?)"),
               {QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0')), dates::bindable(day), kind,
                qlonglong(m(amount).raw())});
    }
    // Serves Receber.mdb and Pagar.mdb alike, since the same columns are filled in both. The
    // status goes into TP: the projection counts "A" rows and leaves "B" rows out. Codes have six
    // digits here, not seven as in the cash book.
    void account(const char* file, QDate due, const char* status, const char* amount)
    {
        DataFile f(temp.folder(), QString::fromLatin1(file));
        const int n = f.scalar(QStringLiteral("SELECT COUNT(*) FROM CADA")).toInt() + 1;
        f.exec(QStringLiteral("INSERT INTO CADA (CODIGO, TP, C2, C5) VALUES (?, ?, ?, ?)"),
               {QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')), QString::fromLatin1(status),
                dates::bindable(due), qlonglong(m(amount).raw())});
    }
};

TEST_F(CashFlowTest, DayByDayBalances)
{
    // Cash: 100,00 by the 30th of January; what comes later counts nowhere.
    cash(QDate(2024, 1, 2), QStringLiteral("Crédito"), "150,00");
    cash(QDate(2024, 1, 30), QStringLiteral("Débito"), "50,00");
    cash(QDate(2024, 1, 31), QStringLiteral("Crédito"), "1.000,00");
    cash(QDate(2024, 1, 10), QString(), "999,00"); // neither credit nor debit
    // Receivables: one overdue, one settled, then within the period across the month end.
    account("Receber.mdb", QDate(2024, 1, 15), "A", "10,00");
    // Settled, so its 500,00 must not show up in the entries of the first day beside the overdue
    // 10,00.
    account("Receber.mdb", QDate(2024, 1, 15), "B", "500,00");
    account("Receber.mdb", QDate(2024, 1, 31), "A", "40,00");
    account("Receber.mdb", QDate(2024, 2, 1), "A", "0,333");
    account("Receber.mdb", QDate(2024, 2, 1), "A", "0,333");
    account("Pagar.mdb", QDate(2024, 1, 30), "A", "5,00");
    account("Pagar.mdb", QDate(2024, 2, 2), "A", "200,00");
    account("Pagar.mdb", QDate(2024, 2, 4), "A", "7,00"); // after the end

    // Both ends belong to the period, so January 30 to February 2 gives four rows.
    const auto p = cashflow::project(temp.folder(), QDate(2024, 1, 30), QDate(2024, 2, 2));
    struct Row
    {
        QDate day;
        const char *opening, *entries, *exits, *closing;
    };
    // The overdue 10,00 of January 15 falls on the first day: 100,00 + 10,00 - 5,00 = 105,00. The
    // two receivables of 0,333 add up to 0,666 before any rounding, and the closing keeps it; the
    // next opening is taken in cents, so the last day is 145,67 - 200,00 = -54,33.
    const QList<Row> expected{
        {QDate(2024, 1, 30), "100,00", "10,00", "5,00", "105,00"},
        {QDate(2024, 1, 31), "105,00", "40,00", "0,00", "145,00"},
        {QDate(2024, 2, 1), "145,00", "0,666", "0,00", "145,666"}, // carried on as shown: 145,67
        {QDate(2024, 2, 2), "145,67", "0,00", "200,00", "-54,33"},
    };
    // Stops the test on a wrong row count, as the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(p.days.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.days[i].day, expected[i].day);
        EXPECT_EQ(p.days[i].opening, m(expected[i].opening));
        EXPECT_EQ(p.days[i].entries, m(expected[i].entries));
        EXPECT_EQ(p.days[i].exits, m(expected[i].exits));
        EXPECT_EQ(p.days[i].closing, m(expected[i].closing));
    }
    // 10,00 + 40,00 + 0,666 = 50,666, which becomes 50,67.
    EXPECT_EQ(p.totalEntries, m("50,67")); // kept in cents as shown
    EXPECT_EQ(p.totalExits, m("205,00"));
    // The movement of the period alone, without the starting cash: 50,67 - 205,00.
    EXPECT_EQ(p.totalBalance, m("-154,33"));
}

TEST_F(CashFlowTest, PeriodShapes)
{
    cash(QDate(2024, 3, 1), QStringLiteral("Crédito"), "100,00");
    account("Receber.mdb", QDate(2024, 3, 5), "A", "50,00");
    account("Pagar.mdb", QDate(2024, 3, 9), "A", "20,00");

    struct Case
    {
        QDate from, to;
        int rows;
        const char *lastClosing, *t1, *t2, *t3;
    };
    // The third case starts after both due dates, so both accounts land on its single day: 100,00
    // + 50,00 - 20,00 = 130,00, the same closing as the ten-day period. The fourth has its dates
    // reversed and gives no rows and zero totals.
    const QList<Case> cases{
        {QDate(2024, 3, 1), QDate(2024, 3, 10), 10, "130,00", "50,00", "20,00", "30,00"},
        {QDate(2024, 3, 5), QDate(2024, 3, 5), 1, "150,00", "50,00", "0,00", "50,00"},
        {QDate(2024, 3, 10), QDate(2024, 3, 10), 1, "130,00", "50,00", "20,00", "30,00"},
        {QDate(2024, 3, 2), QDate(2024, 3, 1), 0, "0,00", "0,00", "0,00", "0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString());
        const auto p = cashflow::project(temp.folder(), c.from, c.to);
        ASSERT_EQ(p.days.size(), c.rows);
        // The reversed period has no last day to read.
        if (c.rows)
            EXPECT_EQ(p.days.last().closing, m(c.lastClosing));
        EXPECT_EQ(p.totalEntries, m(c.t1));
        EXPECT_EQ(p.totalExits, m(c.t2));
        EXPECT_EQ(p.totalBalance, m(c.t3));
    }
    // A quiet day keeps its balance.
    const auto p = cashflow::project(temp.folder(), QDate(2024, 3, 1), QDate(2024, 3, 3));
    // Index 1 is March 2, when nothing falls due.
    EXPECT_EQ(p.days[1].entries, Money());
    EXPECT_EQ(p.days[1].opening, p.days[1].closing);
}

// The starting cash is one sum over the book through the start date, its operations compared as
// the database compares text (letter case ignored), four decimals kept.
TEST_F(CashFlowTest, StartingCashIgnoresTheCaseOfTheOperation)
{
    cash(QDate(1899, 12, 31), QStringLiteral("Crédito"), "1.000,00"); // before the earliest day looked at
    cash(QDate(2024, 1, 1), QStringLiteral("CRÉDITO"), "10,0050");
    cash(QDate(2024, 1, 1), QStringLiteral("crédito"), "0,0050");
    cash(QDate(2024, 1, 2), QStringLiteral("débito"), "30,00");
    cash(QDate(2024, 1, 2), QStringLiteral("Debito"), "500,00"); // not "Débito": counts nowhere

    // Fractions of a cent are summed before rounding: 10,0050 + 0,0050 = 10,01, where rounding
    // each half up first would give 10,02. The next day takes off 30,00 and reaches -19,99; a
    // balance below zero is a valid result.
    const QList<std::pair<QDate, const char*>> cases{
        {QDate(2023, 12, 31), "0"},
        {QDate(2024, 1, 1), "10,01"},
        {QDate(2024, 1, 2), "-19,99"},
    };
    for (const auto& [day, balance] : cases)
        EXPECT_EQ(cashflow::cashBalance(temp.folder(), day), m(balance))
            << day.toString(Qt::ISODate).toStdString();
}

} // namespace

// The projection is the books' whole figure or an error naming the file: a cash book holding an
// amount no sum takes, or an account file that is no database, is never passed over as if it held
// nothing (the month would start from 0,00, or its exits would vanish).
TEST(CashFlow, AFileThatCannotBeAddedUpOrReadIsToldNotPassedOver)
{
    struct Case
    {
        const char* what;
        std::function<void(test::TempFolder&)> spoil;
        const char* named; // in the message
    };
    const QList<Case> cases{
        {"um valor inválido no caixa",
         [](test::TempFolder& temp) {
             // With its comma the value is not a number to SQLite, so it stays text in a column
             // that otherwise holds integers.
             test::storeAsAnotherTool(
                 temp.file(QStringLiteral("Caixa.Mdb")),
                 QStringLiteral("UPDATE CADA SET A5 = '12,50' WHERE CODIGO = '0000001'"));
         },
         "Caixa.Mdb"},
        {"contas a pagar danificadas",
         [](test::TempFolder& temp) {
             QFile f(temp.file(QStringLiteral("Pagar.mdb")));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // The whole file is replaced, so it no longer begins with an SQLite header.
             f.write(QByteArray(8192, 'x'));
         },
         "Pagar.mdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder temp;
        {
            // Both rows matter to the period projected below: the cash of January 2 makes the
            // starting balance and the account due on January 20 is an exit within it. The block
            // closes these DataFile objects before the file is spoiled.
            DataFile cash(temp.folder(), QStringLiteral("Caixa.Mdb"));
            cash.exec(
                QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES ('0000001', ?, 'Crédito', ?)"),
                {dates::bindable(QDate(2024, 1, 2)), qlonglong(m("150,00").raw())});
            DataFile pagar(temp.folder(), QStringLiteral("Pagar.mdb"));
            pagar.exec(QStringLiteral("INSERT INTO CADA (CODIGO, TP, C2, C5) VALUES ('000001', 'A', ?, ?)"),
                       {dates::bindable(QDate(2024, 1, 20)), qlonglong(m("20,00").raw())});
        }
        c.spoil(temp);
        // Caught by hand instead of with EXPECT_THROW because the message must also name the
        // spoiled file.
        try {
            cashflow::project(temp.folder(), QDate(2024, 1, 10), QDate(2024, 1, 31));
            ADD_FAILURE() << "a projection was made";
        } catch (const DataError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.named))) << e.message().toStdString();
        }
    }
}
