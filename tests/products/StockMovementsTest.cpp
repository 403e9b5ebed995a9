/*
 * Exercises the stock functions against data files in a temporary folder, with no window involved.
 * A fixture writes products straight into produ.mdb, the tests save and delete movements, and the
 * results are read back by plain SQL, by loading the movement or through the list model. Movement
 * lines are stored in movi.mdb while the stock they change is in produ.mdb, so much of the
 * checking is that both files agree after a resave, a deletion or a failure. The remaining tests
 * cover product lookup, number formatting, the stock lists and the goods issued by sales.
 */
#include "support/Records.h"
#include "support/TempFolder.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "products/StockLists.h"
#include "products/StockMovementListModel.h"
#include "products/StockMovements.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Reads a decimal comma, with dots for thousands, as in "1.234,125". The parse result is
// dereferenced directly, so the text has to be a valid number.
Quantity qty(const char* text)
{
    return *Quantity::parse(QString::fromUtf8(text));
}
Money money(const char* text)
{
    return *Money::parse(QString::fromUtf8(text));
}

// GoogleTest builds a new fixture object for each test, so stocks and control numbers start afresh
// with the folder.
struct StockFixture : ::testing::Test
{
    test::TempFolder temp;
    DataFolder& folder() { return temp.folder(); }

    void addProduct(const QString& code, const QString& name, const char* stock, const char* minimum = "0",
                    const char* cost = "0", const char* price = "0", const QString& group = {})
    {
        // Quantities are written as their raw integers, the form in which stockOf reads them back.
        test::insertRow(folder(), QStringLiteral("produ.mdb"), QStringLiteral("CLIENTE"),
                        {{QStringLiteral("CD"), code},
                         {QStringLiteral("A1"), name},
                         {QStringLiteral("A9"), QVariant::fromValue<qlonglong>(qty(stock).raw())},
                         {QStringLiteral("A6"), QVariant::fromValue<qlonglong>(qty(minimum).raw())},
                         {QStringLiteral("A7"), QVariant::fromValue(money(cost))},
                         {QStringLiteral("A8"), QVariant::fromValue(money(price))},
                         {QStringLiteral("A10"), group}});
    }
    // Reads A9 from the file instead of asking the stock functions, so a check sees what was
    // really stored.
    QString stockOf(const QString& code)
    {
        DataFile f(folder(), QStringLiteral("produ.mdb"));
        return stock::plainNumber(
            f.scalar(QStringLiteral("SELECT A9 FROM CLIENTE WHERE CD = ?"), {code}).toLongLong());
    }
    // Counts lines, not movements: a movement with two lines adds two rows.
    int movementRows()
    {
        DataFile f(folder(), QStringLiteral("movi.mdb"));
        return f.scalar(QStringLiteral("SELECT COUNT(*) FROM movi")).toInt();
    }
    // The date, document, supplier and total are fixed; the total of 99,00 is not worked out from
    // the lines. Each description is "produto " plus the code, which is no product's name, so a
    // change in stock shows that the product was found by its code.
    stock::StockMovement movement(const QString& control, const QString& operation,
                                  QList<std::pair<QString, const char*>> lines)
    {
        stock::StockMovement m;
        m.control = control;
        m.operation = operation;
        m.date = QDate(2026, 3, 31);
        m.document = QStringLiteral("NF 12");
        m.supplier = QStringLiteral("D'ÁVILA COSMÉTICOS");
        m.total = money("99,00");
        // Each pair becomes a line of its own, even when a code is repeated or belongs to no
        // product.
        for (const auto& [code, q] : lines)
            m.lines << stock::StockMovementLine{QStringLiteral("produto ") + code, code, qty(q),
                                                money("3,50"), stock::lineSubtotal(qty(q), money("3,50"))};
        return m;
    }
};

// Takes 00001 through 10 + 5 = 15 and then 15 - 12 - 5 = -2, and 00002 to 12 + 0,5 = 12,5, where
// it stays.
TEST_F(StockFixture, EntriesRaiseAndIssuesLowerTheStock)
{
    addProduct(QStringLiteral("00001"), QStringLiteral("SHAMPOO"), "10");
    addProduct(QStringLiteral("00002"), QStringLiteral("ESMALTE"), "12");
    stock::saveMovement(folder(),
                        movement(QStringLiteral("000001"), stock::Entry,
                                 {{QStringLiteral("00001"), "5"}, {QStringLiteral("00002"), "0,500"}}));
    EXPECT_EQ(stockOf(QStringLiteral("00001")), QStringLiteral("15"));
    EXPECT_EQ(stockOf(QStringLiteral("00002")), QStringLiteral("12,5"));

    // An issue larger than the stock leaves it negative; the same product twice moves twice.
    stock::saveMovement(folder(),
                        movement(QStringLiteral("000002"), stock::Issue,
                                 {{QStringLiteral("00001"), "12"}, {QStringLiteral("00001"), "5"}}));
    EXPECT_EQ(stockOf(QStringLiteral("00001")), QStringLiteral("-2"));

    // Any other operation text and an unknown code keep the stock but still record the line.
    stock::saveMovement(folder(), movement(QStringLiteral("000003"), QStringLiteral("entrada"),
                                           {{QStringLiteral("00002"), "1"}, {QStringLiteral("99999"), "1"}}));
    EXPECT_EQ(stockOf(QStringLiteral("00002")), QStringLiteral("12,5"));
    // Three movements of two lines each make 6 rows, counting the two lines that moved no stock.
    EXPECT_EQ(movementRows(), 6);
}

// Stock and movement lines are in different files, so an error while updating one has to undo the
// work in both. The first save brings 00001 from 10 to 11, and that state, with its single line of
// 1, is what the failed resave must leave behind.
TEST_F(StockFixture, AFailureInTheMiddleLeavesBothFilesAsTheyWere)
{
    addProduct(QStringLiteral("00001"), QStringLiteral("SHAMPOO"), "10");
    addProduct(QStringLiteral("00002"), QStringLiteral("ESMALTE"), "4");
    stock::saveMovement(folder(),
                        movement(QStringLiteral("000001"), stock::Entry, {{QStringLiteral("00001"), "1"}}));
    {
        // The trigger lets 00001 be updated and makes SQLite refuse 00002, so the error arrives
        // when part of the work is already done. The block ends the life of f before the save
        // starts.
        DataFile f(folder(), QStringLiteral("produ.mdb"));
        f.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON CLIENTE WHEN NEW.CD = '00002' "
                              "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    }
    // Resaving 000001 with a second line: the first line is already taken back and applied again
    // when the second fails.
    EXPECT_THROW(stock::saveMovement(
                     folder(), movement(QStringLiteral("000001"), stock::Entry,
                                        {{QStringLiteral("00001"), "3"}, {QStringLiteral("00002"), "2"}})),
                 DataError);
    // Had the first line's change been kept, 00001 would stand at 11 - 1 + 3 = 13.
    EXPECT_EQ(stockOf(QStringLiteral("00001")), QStringLiteral("11"));
    EXPECT_EQ(stockOf(QStringLiteral("00002")), QStringLiteral("4"));
    const auto stored = stock::loadMovement(folder(), QStringLiteral("000001"));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->lines.size(), 1);
    EXPECT_EQ(stored->lines[0].quantity, qty("1"));
}

// Saving under a control number that is already stored replaces that movement, taking its old
// effect off the stock first. Two saves of 1,5 therefore leave 10 - 1,5 = 8,5 and not 7, and the
// deletion gives the 1,5 back.
TEST_F(StockFixture, ResavingAndDeletingKeepTheStockCountedOnce)
{
    addProduct(QStringLiteral("00001"), QStringLiteral("SHAMPOO"), "10");
    auto m = movement(QStringLiteral("000001"), stock::Issue, {{QStringLiteral("00001"), "1,500"}});
    stock::saveMovement(folder(), m);
    stock::saveMovement(folder(), m);
    EXPECT_EQ(stockOf(QStringLiteral("00001")), QStringLiteral("8,5"));
    stock::deleteMovement(folder(), QStringLiteral("000001"));
    EXPECT_EQ(stockOf(QStringLiteral("00001")), QStringLiteral("10"));
    EXPECT_EQ(movementRows(), 0);
}

// Numbering starts at 000001 when nothing is stored and then goes on from the largest number
// present. Eight movements make 16 rows yet give 000009, and deleting the last movement frees its
// number for use again.
TEST_F(StockFixture, ControlNumbersFollowTheLargestStored)
{
    EXPECT_EQ(stock::nextControl(folder()), QStringLiteral("000001"));
    for (int i = 1; i <= 8; ++i)
        stock::saveMovement(folder(),
                            movement(QString::number(i).rightJustified(6, u'0'), stock::Entry,
                                     {{QStringLiteral("00001"), "1"}, {QStringLiteral("00001"), "1"}}));
    EXPECT_EQ(stock::nextControl(folder()), QStringLiteral("000009"));
    stock::deleteMovement(folder(), QStringLiteral("000008"));
    EXPECT_EQ(stock::nextControl(folder()), QStringLiteral("000008"));
}

// The dates are such that neither the control numbers nor day-first text would sort them
// correctly: 01/02/2026 has to come before 31/01/2026, and that before 31/12/2025.
TEST_F(StockFixture, RecordedMovementsComeLatestFirstAcrossMonthsAndYears)
{
    const QList<std::pair<QString, QDate>> saved{{QStringLiteral("000001"), QDate(2025, 12, 31)},
                                                 {QStringLiteral("000002"), QDate(2026, 2, 1)},
                                                 {QStringLiteral("000003"), QDate(2026, 1, 31)}};
    for (const auto& [control, date] : saved) {
        auto m =
            movement(control, stock::Entry, {{QStringLiteral("00001"), "1"}, {QStringLiteral("00002"), "2"}});
        m.date = date;
        stock::saveMovement(folder(), m);
    }
    StockMovementListModel list(folder());
    list.showAll();
    ASSERT_EQ(list.rowCount(), 3); // two lines each, one row per movement
    using C = StockMovementListModel::Column;
    EXPECT_EQ(list.cells(0).value(C::Control), QStringLiteral("000002"));
    EXPECT_EQ(list.cells(1).value(C::Control), QStringLiteral("000003"));
    EXPECT_EQ(list.cells(2).value(C::Control), QStringLiteral("000001"));
    EXPECT_EQ(list.cells(0).value(C::Supplier), QStringLiteral("D'ÁVILA COSMÉTICOS"));
    EXPECT_EQ(list.cells(0).value(C::Date), QStringLiteral("01/02/2026"));
    EXPECT_EQ(list.cells(0).value(C::Operation), stock::Entry);
}

TEST_F(StockFixture, ProductsAreFoundIgnoringLetterCase)
{
    addProduct(QStringLiteral("00007"), QStringLiteral("Condicionador 50%"), "3,25", "0", "12,40");
    const auto found = stock::findProduct(folder(), QStringLiteral("CONDICIONADOR 50%"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->code, QStringLiteral("00007"));
    EXPECT_EQ(found->cost, money("12,40"));
    EXPECT_EQ(stock::plainNumber(found->stock.raw()), QStringLiteral("3,25"));
    // As an SQL LIKE pattern, "5_%" would match "50%". Finding nothing shows that both signs are
    // compared as ordinary characters.
    EXPECT_FALSE(stock::findProduct(folder(), QStringLiteral("CONDICIONADOR 5_%")));
}

// A running total is held as display text, so addToTotal takes text and returns text with two
// decimals. For the subtotals, 1,5 × 2,25 = 3,375 shows as 3,38.
TEST(StockArithmetic, SubtotalsAndRunningTotals)
{
    EXPECT_EQ(stock::lineSubtotal(qty("2"), money("3,50")).toString(2), QStringLiteral("7,00"));
    EXPECT_EQ(stock::lineSubtotal(qty("1,500"), money("2,25")).toString(2), QStringLiteral("3,38"));
    EXPECT_EQ(stock::addToTotal(QStringLiteral("0"), money("1.234,5")), QStringLiteral("1.234,50"));
    // A total that returns to zero reads "0,00", unlike the bare "0" it starts from.
    EXPECT_EQ(stock::addToTotal(QStringLiteral("7,00"), -money("7,00")), QStringLiteral("0,00"));
    EXPECT_EQ(qty("1,500").toString(3), QStringLiteral("1,500"));
    // plainNumber writes neither thousands dots nor padding zeros, where toString(3) keeps all
    // three decimals.
    const struct
    {
        const char* value;
        const char* plain;
    } plain[] = {{"12,5", "12,5"}, {"22", "22"}, {"-2", "-2"}, {"1.234,125", "1234,125"}, {"0", "0"}};
    for (const auto& c : plain)
        EXPECT_EQ(stock::plainNumber(qty(c.value).raw()), QString::fromUtf8(c.plain)) << c.value;
}

// Product 00003 holds exactly its minimum, 5 of 5, and must stay out of the list of products below
// it.
TEST_F(StockFixture, BelowMinimumAndGroupListsWithTheirTotals)
{
    addProduct(QStringLiteral("00001"), QStringLiteral("A-ESMALTE"), "2", "5", "10,00", "20,00",
               QStringLiteral("UNHAS"));
    addProduct(QStringLiteral("00002"), QStringLiteral("B-LIXA"), "3", "4", "1,50", "3,00",
               QStringLiteral("UNHAS"));
    addProduct(QStringLiteral("00003"), QStringLiteral("C-SHAMPOO"), "5", "5", "8,00", "16,00",
               QStringLiteral("CABELO"));
    addProduct(QStringLiteral("00004"), QStringLiteral("D-TINTA"), "8", "5", "1,00", "2,00",
               QStringLiteral("CABELO"));

    const auto below = stock::belowMinimum(folder());
    ASSERT_EQ(below.rows.size(), 2);
    // The last cell is what is missing to reach the minimum, 5 - 2 = 3.
    EXPECT_EQ(below.rows[0], (QStringList{"2", "5", "00001", "A-ESMALTE", "10,00", "20,00", "3"}));
    // The totals value the stock at hand, not the missing amount: 2 × 10,00 + 3 × 1,50 = 24,50 at
    // cost and 2 × 20,00 + 3 × 3,00 = 49,00 at sale price.
    EXPECT_EQ(below.costTotal, QStringLiteral("24,50"));
    EXPECT_EQ(below.saleTotal, QStringLiteral("49,00"));

    const auto group = stock::ofGroup(folder(), QStringLiteral("CABELO"));
    ASSERT_EQ(group.rows.size(), 2);
    // D-TINTA has 8 against a minimum of 5, so here the 3 is what lies above the minimum.
    EXPECT_EQ(group.rows[1].last(), QStringLiteral("3"));
    // Unlike product names, a group is matched with its exact letter case.
    EXPECT_TRUE(stock::ofGroup(folder(), QStringLiteral("cabelo")).rows.isEmpty());
    const auto none = stock::ofGroup(folder(), QStringLiteral("PÉS"));
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_EQ(none.costTotal, QStringLiteral("0"));

    const auto all = stock::allProducts(folder());
    ASSERT_EQ(all.rows.size(), 4);
    // The list of all products leaves the difference cell empty.
    EXPECT_EQ(all.rows[0].last(), QString());
}

// Both ends of the period are included: sale 10 falls one day before it and sale 14 one day after.
// Sale 12 carries SERV instead of a product code and is left out, so the total is 10,00 + 2,50 =
// 12,50. As day-first text, 31/01/2026 would sort after 28/02/2026, which is why the period runs
// between month ends.
TEST_F(StockFixture, SalesIssuesCoverThePeriodAcrossMonthEndsWithoutServices)
{
    const auto sale = [this](const QString& nr, QDate date, const QString& code, const char* amount) {
        test::addSaleLine(folder(), nr, QStringLiteral("MARIA"), date, QStringLiteral("item ") + nr,
                          money(amount),
                          {{QStringLiteral("cod"), code},
                           {QStringLiteral("quant"), QVariant::fromValue<qlonglong>(qty("1,5").raw())}});
    };
    sale(QStringLiteral("10"), QDate(2026, 1, 30), QStringLiteral("00001"), "9,99");
    sale(QStringLiteral("11"), QDate(2026, 1, 31), QStringLiteral("00001"), "10,00");
    sale(QStringLiteral("12"), QDate(2026, 2, 1), QStringLiteral("SERV"), "50,00");
    sale(QStringLiteral("13"), QDate(2026, 2, 28), QStringLiteral("00002"), "2,50");
    sale(QStringLiteral("14"), QDate(2026, 3, 1), QStringLiteral("00002"), "7,00");

    const auto issues = stock::salesIssues(folder(), QDate(2026, 1, 31), QDate(2026, 2, 28));
    ASSERT_EQ(issues.rows.size(), 2);
    EXPECT_EQ(issues.rows[0], (QStringList{"31/01/2026", "11", "1,5", "00001", "item 11", "MARIA", "10,00"}));
    EXPECT_EQ(issues.rows[1][0], QStringLiteral("28/02/2026"));
    EXPECT_EQ(issues.total, QStringLiteral("12,50"));
    // A period that starts after it ends gives an empty list, not an error.
    EXPECT_TRUE(stock::salesIssues(folder(), QDate(2026, 3, 1), QDate(2026, 2, 1)).rows.isEmpty());
}

} // namespace
