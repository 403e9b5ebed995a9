/*
 * Overwrites single stored amounts from outside with values the files refuse, then expects the
 * calls that read them to refuse too. One function seeds a product, a professional, a sale line
 * and a stock entry; three small builders pair an UPDATE on one column of those rows with the call
 * that has to read it, and expectRefused takes the whole table of cases. The movements list is the
 * exception: it must go on working and show the bad total as text.
 */
#include "support/Records.h"
#include "support/RefusedAmounts.h"
#include "support/TempFolder.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Transaction.h"
#include "products/ProductSales.h"
#include "products/ProductStore.h"
#include "products/StockLists.h"
#include "products/StockMovementListModel.h"
#include "products/StockMovements.h"
#include "support/AnotherTool.h"

#include <gtest/gtest.h>

using namespace tervix;
using namespace tervix::test;

namespace {

// XAMPU (00001): stock 10, minimum 20, cost 5,00, price 9,00, group CABELO; a sale of it to MARIA
// on 2026-03-02 (line 000001, 2 at 9,00) by JU, whose commission is 10%; an entry of 4 (movement
// 000001, 3,50 each, total 14,00).
void fillProducts(DataFolder& folder)
{
    // The codes and names stored here are repeated in the WHERE clauses and calls below. Change
    // one in a single place and its cases no longer reach a row.
    insertRow(folder, QStringLiteral("produ.mdb"), QStringLiteral("CLIENTE"),
              {{QStringLiteral("CD"), QStringLiteral("00001")},
               {QStringLiteral("A1"), QStringLiteral("XAMPU")},
               {QStringLiteral("A9"), qlonglong(Quantity::fromUnits(10).raw())},
               {QStringLiteral("A6"), qlonglong(Quantity::fromUnits(20).raw())},
               {QStringLiteral("A7"), QVariant::fromValue(Money::fromUnits(5))},
               {QStringLiteral("A8"), QVariant::fromValue(Money::fromUnits(9))},
               {QStringLiteral("A10"), QStringLiteral("CABELO")}});
    // JU has to match the profissi of the sale line below: the commission case reads this row's A8
    // through that name.
    insertRow(folder, QStringLiteral("profi.mdb"), QStringLiteral("CLIENTE"),
              {{QStringLiteral("CD"), QStringLiteral("00001")},
               {QStringLiteral("A1"), QStringLiteral("JU")},
               {QStringLiteral("A8"), qlonglong(Percent::fromUnits(10).raw())}});
    addSaleLine(folder, QStringLiteral("000001"), QStringLiteral("MARIA"), QDate(2026, 3, 2),
                QStringLiteral("XAMPU"), Money::fromUnits(18),
                {{QStringLiteral("cod"), QStringLiteral("00001")},
                 {QStringLiteral("profissi"), QStringLiteral("JU")},
                 {QStringLiteral("quant"), qlonglong(Quantity::fromUnits(2).raw())},
                 {QStringLiteral("vlunit"), QVariant::fromValue(Money::fromUnits(9))}});
    // With one line, the movement's total equals the line's subtotal: 4 at 3,50 is 14,00.
    stock::StockMovement entry;
    entry.control = QStringLiteral("000001");
    entry.operation = stock::Entry;
    entry.date = QDate(2026, 3, 1);
    entry.total = Money::fromUnits(14);
    entry.lines << stock::StockMovementLine{QStringLiteral("XAMPU"), QStringLiteral("00001"),
                                            Quantity::fromUnits(4), Money::fromHundredths(350),
                                            Money::fromUnits(14)};
    stock::saveMovement(folder, entry);
}

// A figure over a field of XAMPU, of a line of its sale, of a line of its entry.
RefusedAmount product(const char* figure, const QString& field, std::function<void(DataFolder&)> read,
                      bool balance = false)
{
    // The column name is joined into the SQL because a bound parameter can stand for a value but
    // not for a column; %1 stays in the text as the place of the bad value. The cases on A9, the
    // stock, set balance, and the others leave it false.
    return {figure, fillProducts, "produ.mdb",     "UPDATE CLIENTE SET " + field + " = %1 WHERE CD = '00001'",
            field,  "00001",      std::move(read), balance};
}
RefusedAmount saleLine(const char* figure, const QString& field, std::function<void(DataFolder&)> read)
{
    return {figure, fillProducts, "regi.mdb",     "UPDATE regi SET " + field + " = %1 WHERE nr = '000001'",
            field,  "000001",     std::move(read)};
}
RefusedAmount movementLine(const char* figure, const QString& field, std::function<void(DataFolder&)> read)
{
    // The movement's total, a6, sits in the same movi rows as the line columns p3, p4 and p5, so
    // one builder serves both kinds of case.
    return {figure, fillProducts, "movi.mdb",     "UPDATE movi SET " + field + " = %1 WHERE cd = '000001'",
            field,  "000001",     std::move(read)};
}

} // namespace

// Every figure the products' books make from a stored amount (the stock lists and their totals,
// the sales issues, a product's record, its price adjustment and stock postings, the movements,
// the products-sold report's lines and commissions) is refused over a value another tool stored
// past the guards, naming the file, the field and the row, instead of being made over it.
TEST(ProductAmounts, EveryFigureOverAValueTheFilesRefuseIsRefusedNamingItsRow)
{
    // The results of these reads are thrown away: a case is about whether the read goes through,
    // not about what it returns.
    const auto all = [](DataFolder& f) { stock::allProducts(f); };
    const auto load = [](DataFolder& f) { ProductStore(f).load(QStringLiteral("00001")); };
    // The sale of 2 March lies inside this period. Were it outside, the sales cases would find no
    // line, read no bad amount and refuse nothing.
    const QDate from(2026, 3, 1), to(2026, 3, 31);
    // The empty professional selects the lines of everyone. This read also needs JU's percentage
    // from profi.mdb, so it serves the commission case at the end of the table too, which is
    // written out in full because no builder covers that file.
    const auto sold = [from, to](DataFolder& f) { productsales::fillSalesBuffer(f, from, to, {}); };
    const auto issues = [from, to](DataFolder& f) { stock::salesIssues(f, from, to); };
    const auto movement = [](DataFolder& f) { stock::loadMovement(f, QStringLiteral("000001")); };
    expectRefused({
        product("stock list: cost", "A7", all),
        product("stock list: price", "A8", all),
        product("stock list: minimum", "A6", all),
        product("stock list: stock", "A9", all, true),
        product("below the minimum", "A6", [](DataFolder& f) { stock::belowMinimum(f); }),
        product(
            "count below the minimum", "A9", [](DataFolder& f) { stock::belowMinimumCount(f); }, true),
        product("list of a group", "A8", [](DataFolder& f) { stock::ofGroup(f, QStringLiteral("CABELO")); }),
        product("product's record: discount", "des", load),
        product("product's record: price", "A8", load),
        product("product's record: stock", "A9", load, true),
        product("products page", "A7", [](DataFolder& f) { ProductStore(f).list(); }),
        product("save keeping the stored price", "A8",
                [](DataFolder& f) {
                    // The record leaves its price unset and the third flag asks for the stored
                    // one, so the save has to read A8. The first two flags, stock and cost, are
                    // false, which leaves the price as the one amount kept.
                    ProductRecord r;
                    r.code = QStringLiteral("00001");
                    r.description = QStringLiteral("XAMPU");
                    ProductStore(f).save(r, KeepStoredFields{false, false, true});
                }),
        product("price adjustment", "A8",
                [](DataFolder& f) {
                    ProductStore(f).adjustGroup(QStringLiteral("CABELO"), PriceField::Sale,
                                                Percent::fromUnits(10));
                }),
        product(
            "stock moved by a sale", "A9",
            [](DataFolder& f) {
                // produ is declared before tx so that it is destroyed after it, since the
                // transaction works on this open file. No commit follows, as the call is expected
                // to throw.
                DataFile produ(f, QStringLiteral("produ.mdb"));
                Transaction tx(produ);
                ProductStore::moveStock(tx, QStringLiteral("00001"), -Quantity::fromUnits(1));
            },
            true),
        product("product found for a movement: cost", "A7",
                [](DataFolder& f) { stock::findProduct(f, QStringLiteral("XAMPU")); }),
        product(
            "stock moved by a movement", "A9",
            [](DataFolder& f) { stock::deleteMovement(f, QStringLiteral("000001")); }, true),
        movementLine("movement: total", "a6", movement),
        movementLine("movement: quantity", "p3", movement),
        movementLine("movement: unit cost", "p4", movement),
        movementLine("movement: subtotal", "p5", movement),
        movementLine("movement undone", "p3",
                     [](DataFolder& f) { stock::deleteMovement(f, QStringLiteral("000001")); }),
        saleLine("sales issues: subtotal", "subtot", issues),
        saleLine("sales issues: quantity", "quant", issues),
        saleLine("products sold: unit price", "vlunit", sold),
        saleLine("products sold: subtotal", "subtot", sold),
        saleLine("products sold: quantity", "quant", sold),
        {"products sold: commission", fillProducts, "profi.mdb",
         "UPDATE CLIENTE SET A8 = %1 WHERE CD = '00001'", "A8", "00001", sold},
    });
}

// The list of movements shows a total beyond the program's bound as "valor inválido", as it shows
// one that is no integer, and goes on with the other rows.
TEST(ProductAmounts, TheMovementsListShowsATotalBeyondTheBoundAsInvalid)
{
    TempFolder temp;
    fillProducts(temp.folder());
    // The seeding comes first because the UPDATE needs the entry's row. The same column, a6, makes
    // loadMovement refuse in the test above, while the list puts a text in the cell.
    storeAsAnotherTool(temp.file(QStringLiteral("movi.mdb")),
                       QStringLiteral("UPDATE movi SET a6 = 9999999999901 WHERE cd = '000001'"));
    StockMovementListModel model(temp.folder());
    model.showAll();
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.cells(0).value(StockMovementListModel::Total), QStringLiteral("valor inválido"));
}
