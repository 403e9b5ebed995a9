/*
 * Checks the card sale functions against files in a temporary folder, which each test gets anew
 * with its fixture. Sales go in through sale(), which hands back the number given to them, and
 * come back by period and payment form as rows or as one total, so the two can be compared. The
 * last test looks straight into TMP12.MDB to see which rows were left there for the report.
 */
#include "support/TempFolder.h"

#include "cash/CardSales.h"
#include "data/DataFile.h"

#include <gtest/gtest.h>

using namespace tervix;

namespace {

struct CardSalesTest : ::testing::Test
{
    test::TempFolder temp;

    // The default client has an apostrophe, so the tests also store text that would end a quoted
    // SQL literal early. An empty amount becomes zero instead of failing.
    qint64 sale(QDate day, const QString& form, const QString& amount, const QString& client = "D'ÁVILA")
    {
        cardsales::CardSale s;
        s.data = day;
        s.comanda = QStringLiteral("00000042");
        s.cliente = client;
        s.cartao = form;
        s.valor = Money::parseOrZero(amount);
        s.atendido = QStringLiteral("ANA");
        return cardsales::add(temp.folder(), s);
    }

    static QList<qint64> numbers(const QList<cardsales::CardSale>& list)
    {
        QList<qint64> n;
        for (const auto& s : list)
            n << s.cd;
        return n;
    }
};

TEST_F(CardSalesTest, PeriodIncludesBothEndsAndCrossesMonthEnds)
{
    // The sale of 29 February is added before that of 1 February, so the date order expected below
    // differs from the order of the numbers. The sale of 31 December 2023 lies before each case's
    // start and must not turn up.
    const qint64 jan31 = sale(QDate(2024, 1, 31), "VISA", "10,00");
    const qint64 feb29 = sale(QDate(2024, 2, 29), "MASTER", "20,00");
    const qint64 feb01 = sale(QDate(2024, 2, 1), "VISA", "5,00");
    const qint64 mar01 = sale(QDate(2024, 3, 1), "VISA", "7,00");
    sale(QDate(2023, 12, 31), "VISA", "1,00");

    struct Case
    {
        QDate from, to;
        QString form;
        QList<qint64> expected;
    };
    // An empty form sets no filter.
    const QList<Case> cases{
        {QDate(2024, 1, 31), QDate(2024, 2, 29), {}, {jan31, feb01, feb29}},
        {QDate(2024, 2, 1), QDate(2024, 3, 1), {}, {feb01, feb29, mar01}},
        {QDate(2024, 2, 29), QDate(2024, 2, 29), {}, {feb29}},
        {QDate(2024, 1, 31), QDate(2024, 3, 1), QStringLiteral("VISA"), {jan31, feb01, mar01}},
        {QDate(2024, 1, 1), QDate(2024, 12, 31), QStringLiteral("visa"), {}}, // exact comparison
        {QDate(2024, 3, 2), QDate(2024, 3, 1), {}, {}},                       // end before start
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbers(cardsales::listByPeriod(temp.folder(), c.from, c.to, c.form)), c.expected)
            << c.from.toString(Qt::ISODate).toStdString() << " " << c.form.toStdString();
}

TEST_F(CardSalesTest, TotalsAndTheTwoAmountFormats)
{
    sale(QDate(2024, 3, 1), "VISA", "0,50");
    sale(QDate(2024, 3, 1), "VISA", "1.250,00");
    // Still a sale: it is listed third, in the order added as the three share a date, and adds
    // zero to the total.
    sale(QDate(2024, 3, 1), "VISA", "");
    const auto list = cardsales::listByPeriod(temp.folder(), QDate(2024, 3, 1), QDate(2024, 3, 1));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[2].valor, Money());
    EXPECT_EQ(cardsales::totalAmount(cardsales::total(list)), QStringLiteral("1.250,50"));
    EXPECT_EQ(cardsales::listAmount(list[0].valor), QStringLiteral(",50"));
    EXPECT_EQ(cardsales::totalAmount(list[0].valor), QStringLiteral("0,50"));
    EXPECT_EQ(cardsales::listAmount(list[1].valor), QStringLiteral("1.250,00"));
    EXPECT_EQ(cardsales::listAmount(Money()), QStringLiteral(",00"));
    EXPECT_EQ(cardsales::totalAmount(Money()), QStringLiteral("0,00"));
}

// The total the search shows is summed by SQLite: the same rows as the list, the payment form
// compared exactly, four decimals kept.
TEST_F(CardSalesTest, ThePeriodTotalIsTheTotalOfTheListedRows)
{
    // Two halves of a centavo: kept whole they make 0,0100 and show 0,01, while rounding each one
    // first would give 0,02. The next two sales differ from VISA only by a trailing blank and by
    // letter case, to catch a loose comparison.
    sale(QDate(2024, 2, 29), "VISA", "0,0050");
    sale(QDate(2024, 3, 1), "VISA", "0,0050");
    sale(QDate(2024, 3, 1), "VISA ", "1,00");
    sale(QDate(2024, 3, 1), "visa", "2,00");
    sale(QDate(2024, 3, 2), "MASTER", "-3,00");

    struct Case
    {
        QDate from, to;
        QString form;
        const char* total;
    };
    // The first case takes in the five sales: 0,0050 + 0,0050 + 1,00 + 2,00 - 3,00 = 0,01. The
    // last two match no sale, where SUM in SQLite gives NULL, and must still come out as zero.
    const QList<Case> cases{
        {QDate(2024, 2, 29), QDate(2024, 3, 2), {}, "0,01"},
        {QDate(2024, 2, 29), QDate(2024, 3, 1), QStringLiteral("VISA"), "0,01"},
        {QDate(2024, 3, 1), QDate(2024, 3, 1), QStringLiteral("visa"), "2,00"},
        {QDate(2024, 3, 2), QDate(2024, 3, 2), {}, "-3,00"},
        {QDate(2024, 3, 2), QDate(2024, 3, 1), {}, "0,00"},
        {QDate(2024, 1, 1), QDate(2024, 1, 31), QStringLiteral("VISA"), "0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " " + c.form.toStdString());
        const Money total = cardsales::totalByPeriod(temp.folder(), c.from, c.to, c.form);
        EXPECT_EQ(cardsales::totalAmount(total), QString::fromUtf8(c.total));
        EXPECT_EQ(total, cardsales::total(cardsales::listByPeriod(temp.folder(), c.from, c.to, c.form)));
    }
}

TEST_F(CardSalesTest, DeletingKeepsTheOtherNumbers)
{
    const qint64 a = sale(QDate(2024, 3, 1), "VISA", "1,00");
    const qint64 b = sale(QDate(2024, 3, 1), "VISA", "2,00");
    const qint64 c = sale(QDate(2024, 3, 1), "VISA", "3,00");
    EXPECT_TRUE(cardsales::remove(temp.folder(), b).removed);
    const auto again = cardsales::remove(temp.folder(), b); // already gone: nothing happens
    EXPECT_FALSE(again.removed);
    EXPECT_TRUE(again.refusal.isEmpty());
    EXPECT_EQ(numbers(cardsales::listByPeriod(temp.folder(), QDate(2024, 1, 1), QDate(2024, 12, 31))),
              (QList<qint64>{a, c}));
    EXPECT_GT(sale(QDate(2024, 3, 1), "VISA", "4,00"), c); // a number is never given twice
}

TEST_F(CardSalesTest, ReportBufferHoldsTheListedRowsOnly)
{
    {
        // A row left by an earlier report, which filling the buffer has to clear.
        DataFile tmp(temp.folder(), QStringLiteral("TMP12.MDB"));
        tmp.exec(QStringLiteral("INSERT INTO A1 (X1) VALUES ('old')"));
    }
    cardsales::fillReportBuffer(temp.folder(), "01/03/2024", "31/03/2024",
                                {{"01/03/2024", "00000042", "D'ÁVILA", "VISA", ",50", "ANA", "7"}});
    DataFile tmp(temp.folder(), QStringLiteral("TMP12.MDB"));
    EXPECT_EQ(tmp.scalar(QStringLiteral("SELECT COUNT(*) FROM A1")).toInt(), 1);
    // Joined into one text, the nine columns are checked at once: in SQLite a single NULL among
    // them would make the whole text NULL.
    EXPECT_EQ(
        tmp.column(QStringLiteral("SELECT DI || '|' || DF || '|' || C1 || '|' || C2 || '|' || C3 || '|' || "
                                  "C4 || '|' || T1 || '|' || C6 || '|' || C7 FROM A1")),
        QStringList{"01/03/2024|31/03/2024|01/03/2024|00000042|D'ÁVILA|VISA|,50|ANA|7"});
}

} // namespace
