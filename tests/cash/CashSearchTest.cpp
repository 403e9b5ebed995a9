/*
 * Checks the cash search over five entries: the totals of a period, the listing by code or by a
 * chosen field, and the editing of cells. The model is filled by showAll or showPeriod before its
 * cells are read or set. Edits are then checked in Caixa.Mdb itself, through a separate
 * connection, so that a change kept just in the model would fail.
 */
#include "CashBookFixture.h"

#include "cash/CashSearch.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

QDate d(int day, int month, int year)
{
    return QDate(year, month, day);
}

struct CashSearchTest : ::testing::Test
{
    test::TestContext ctx;

    void SetUp() override
    {
        // Entry 0000005 is dated before 0000003 and 0000004, so that code order and date order
        // differ. The upper-case CRÉDITO and the Ajuste entry test which operations enter the
        // totals.
        test::addCashRows(
            ctx.folder(),
            {
                {d(31, 1, 2026), QStringLiteral("Débito"), QStringLiteral("100,00"),
                 QStringLiteral("aluguel")},
                {d(1, 2, 2026), QStringLiteral("Crédito"), QStringLiteral("20,00"),
                 QStringLiteral("D'ÁVILA 50%")},
                {d(28, 2, 2026), QStringLiteral("CRÉDITO"), QStringLiteral("0,50"), QStringLiteral("Bia")},
                {d(1, 3, 2026), QStringLiteral("Crédito"), QStringLiteral("1.000,00"),
                 QStringLiteral("depois")},
                {d(15, 2, 2026), QStringLiteral("Ajuste"), QStringLiteral("5,00"), QStringLiteral("Zé")},
            });
    }

    // Reads the cells through index and data, as a view does, so the values are the displayed
    // texts and not the stored ones.
    QStringList column(const CashSearchModel& m, int column)
    {
        QStringList values;
        for (int r = 0; r < m.rowCount(); ++r)
            values << m.index(r, column).data().toString();
        return values;
    }
};

TEST_F(CashSearchTest, TotalsOfThePeriodIncludeBothEnds)
{
    struct Case
    {
        QDate from, to;
        const char *debits, *credits, *total;
    };
    // In the first case the credits are 20,00 + 0,50 = 20,50, so the upper-case CRÉDITO counts,
    // and the total is 20,50 - 100,00 = -79,50. The Ajuste of 5,00 enters neither side. Reversed
    // dates, in the last case, give zeros.
    const QList<Case> cases{
        {d(31, 1, 2026), d(28, 2, 2026), "100,00", "20,50", "-79,50"},
        {d(1, 2, 2026), d(1, 3, 2026), "0,00", "1.020,50", "1.020,50"},
        {d(2, 3, 2026), d(31, 12, 2026), "0,00", "0,00", "0,00"},
        {d(1, 3, 2026), d(1, 2, 2026), "0,00", "0,00", "0,00"},
    };
    for (const Case& c : cases) {
        const auto t = cashsearch::periodTotals(ctx.folder(), c.from, c.to);
        EXPECT_EQ(t.debits, QString::fromUtf8(c.debits)) << c.from.toString().toStdString();
        EXPECT_EQ(t.credits, QString::fromUtf8(c.credits)) << c.from.toString().toStdString();
        EXPECT_EQ(t.total, QString::fromUtf8(c.total)) << c.from.toString().toStdString();
    }
}

TEST_F(CashSearchTest, PeriodListedByCodeOrByTheChosenField)
{
    CashSearchModel m(ctx.folder());
    m.showAll();
    EXPECT_EQ(m.rowCount(), 5);
    m.showPeriod(d(1, 2, 2026), d(28, 2, 2026));
    EXPECT_EQ(column(m, 6),
              (QStringList{QStringLiteral("0000002"), QStringLiteral("0000003"), QStringLiteral("0000005")}));
    // 28/02 comes before 15/02: without a chosen field the rows follow the code, not the date.
    EXPECT_EQ(column(m, 0), (QStringList{QStringLiteral("01/02/2026"), QStringLiteral("28/02/2026"),
                                         QStringLiteral("15/02/2026")}));
    // The amounts sort as numbers; as text, "1.000,00" would come before "5,00".
    m.showPeriod(d(1, 1, 2026), d(31, 12, 2026), cashsearch::orderField(QStringLiteral("VALOR")));
    EXPECT_EQ(column(m, 4),
              (QStringList{QStringLiteral("0,50"), QStringLiteral("5,00"), QStringLiteral("20,00"),
                           QStringLiteral("100,00"), QStringLiteral("1.000,00")}));
    // The history sorts without regard to case: in plain byte order "Bia" would come before
    // "aluguel".
    m.showPeriod(d(1, 1, 2026), d(31, 12, 2026), cashsearch::orderField(QStringLiteral("HISTÓRICO")));
    EXPECT_EQ(column(m, 5),
              (QStringList{QStringLiteral("aluguel"), QStringLiteral("Bia"), QStringLiteral("D'ÁVILA 50%"),
                           QStringLiteral("depois"), QStringLiteral("Zé")}));
    // A caption that is not a known field gives an empty name, so its text is not handed on as a
    // sort field.
    EXPECT_TRUE(cashsearch::orderField(QStringLiteral("A5; DROP TABLE CADA")).isEmpty());
}

TEST_F(CashSearchTest, EditedCellsAreWrittenToTheEntryAsTyped)
{
    CashSearchModel m(ctx.folder());
    m.showPeriod(d(1, 1, 2026), d(31, 12, 2026));
    QSignalSpy refused(&m, &CashSearchModel::refused);
    EXPECT_TRUE(m.setData(m.index(0, 5), QStringLiteral("O'Neil 50% _x_")));
    EXPECT_TRUE(m.setData(m.index(0, 4), QStringLiteral("1.234,56")));
    // Changing the date does not move the row: row 0 is still entry 0000001 for the calls that
    // follow.
    EXPECT_TRUE(m.setData(m.index(0, 0), QStringLiteral("05/02/2026")));
    EXPECT_FALSE(m.setData(m.index(0, 4), QStringLiteral("muito")));
    EXPECT_FALSE(m.setData(m.index(0, 4), QString())); // emptied: no amount, not zero
    EXPECT_FALSE(m.setData(m.index(0, 0), QStringLiteral("31/02/2026")));
    EXPECT_FALSE(m.flags(m.index(0, 6)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(m.setData(m.index(0, 6), QStringLiteral("0000002")));
    // The three are the word, the emptied amount and 31 February. The attempt on the code column
    // also returns false but sends no signal.
    EXPECT_EQ(refused.count(), 3);

    DataFile cash(ctx.folder(), QStringLiteral("Caixa.Mdb"));
    Rows q = cash.query(QStringLiteral("SELECT A6, A5, A1 FROM CADA WHERE CODIGO = '0000001'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("O'Neil 50% _x_"));
    // 1.234,56 is stored in ten-thousandths, and the date below as ISO text, whatever form was
    // typed.
    EXPECT_EQ(q.value(1).toLongLong(), 12345600);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("2026-02-05"));
    EXPECT_EQ(cash.scalar(QStringLiteral("SELECT COUNT(*) FROM CADA WHERE A6 = 'aluguel'")).toInt(), 0);
}

} // namespace
