/*
 * Records stock movements and keeps the products' stock in step with them. A save or a delete
 * opens the movement file, attaches the products file to the same connection as `produ`, and works
 * inside one transaction: the lines stored under the control number are first taken back out of
 * the stock and removed, then a save applies and inserts the new ones. The functions at the end
 * only calculate and format; the window uses them for its subtotals and running total, and a save
 * uses applyLine to move the stock.
 */
#include "products/StockMovements.h"

#include "data/Codes.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/StoredAmount.h"
#include "data/Transaction.h"
#include "products/ProductStore.h"

namespace tervix::stock {

namespace {

const QString MovementFile = QStringLiteral("movi.mdb");
const QString ProductFile = QStringLiteral("produ.mdb");

// A movement line's fields as a read takes them, in the order given: its amounts (the value, the
// quantity, the unit price and the total) held to the bound as a sum holds them, so no stock is
// moved and no movement shown over a value the files refuse.
QString movementColumns(const QString& fields)
{
    return storedamount::columns(QStringLiteral("movi"), fields, QStringLiteral("a6, p3, p4, p5"));
}

// Applies (sign +1) or takes back (sign -1) one stored or new line on the product of its code.
// A code that no product has changes nothing; the line is kept all the same.
void moveStock(DataFile& movi, const QString& operation, const QString& code, Quantity quantity, int sign)
{
    // The stock is read afresh for every line, so two lines of one product in the same movement
    // add up: from a stock of 10, entries of 2 and 3 give 12 and then 15.
    Rows q = movi.query(QStringLiteral("SELECT %1 FROM produ.CLIENTE WHERE CD = ?")
                            .arg(ProductStore::readColumns(QStringLiteral("A9"), QStringLiteral("produ"))),
                        {code});
    if (!q.next())
        return;
    const Quantity stored = Quantity::fromStored(q.value(0));
    // Taking back is the same operation with the quantity negated. An issue of 3 that left 7 in
    // stock is undone as 7 - (-3) = 10.
    const Quantity moved = sign > 0 ? quantity : -quantity;
    const Quantity after = applyLine(stored, operation, moved);
    // An operation text that is neither entry nor issue, or a quantity of zero, leaves the stock
    // as it was and needs no write.
    if (after == stored)
        return;
    movi.exec(QStringLiteral("UPDATE produ.CLIENTE SET A9 = ? WHERE CD = ?"),
              {QVariant::fromValue<qlonglong>(after.raw()), code});
}

// Takes the quantities of the lines stored under `control` back out of the stock and removes them.
void undoStored(DataFile& movi, const QString& control)
{
    Rows q = movi.query(QStringLiteral("SELECT %1 FROM movi WHERE cd = ? ORDER BY rowid")
                            .arg(movementColumns(QStringLiteral("a1, p2, p3"))),
                        {control});
    struct Stored
    {
        QString operation;
        QString code;
        Quantity quantity;
    };
    // The lines are collected first, so the reading of movi is over before the stock updates and
    // the delete run on the same connection.
    QList<Stored> stored;
    while (q.next())
        stored << Stored{q.value(0).toString(), q.value(1).toString(), Quantity::fromStored(q.value(2))};
    // Each line is undone by the operation stored with it, not by the one now being saved. An
    // entry of 4 that made the stock 10, saved again as an issue, goes back to 6 here and then
    // down to 2.
    for (const auto& s : stored)
        moveStock(movi, s.operation, s.code, s.quantity, -1);
    movi.exec(QStringLiteral("DELETE FROM movi WHERE cd = ?"), {control});
}

} // namespace

QString nextControl(const DataFolder& folder)
{
    DataFile file(folder, MovementFile);
    return nextCode(file, QStringLiteral("movi"), QStringLiteral("cd"), 6);
}

std::optional<ProductFound> findProduct(const DataFolder& folder, const QString& description)
{
    DataFile file(folder, ProductFile);
    // Several products may share a description; the lowest rowid wins, so the same text finds the
    // same product each time.
    Rows q = file.query(
        QStringLiteral("SELECT %1 FROM CLIENTE WHERE A1 = ? COLLATE CASEFOLD ORDER BY rowid LIMIT 1")
            .arg(ProductStore::readColumns(QStringLiteral("CD, A7, A9"))),
        {description});
    if (!q.next())
        return std::nullopt;
    return ProductFound{q.value(0).toString(), Money::fromStored(q.value(1)),
                        Quantity::fromStored(q.value(2))};
}

std::optional<StockMovement> loadMovement(const DataFolder& folder, const QString& control)
{
    DataFile file(folder, MovementFile);
    Rows q = file.query(QStringLiteral("SELECT %1 FROM movi WHERE cd = ? ORDER BY rowid")
                            .arg(movementColumns(QStringLiteral("a1, a2, a4, a5, a6, p1, p2, p3, p4, p5"))),
                        {control});
    StockMovement m;
    m.control = control;
    // The control number is filled in beforehand, so this flag is what tells a number without
    // lines from a movement that was read.
    bool any = false;
    while (q.next()) {
        any = true;
        // The header fields are set again on every pass, so the last line read decides them; a
        // save writes the same header on all lines of a movement.
        m.operation = q.value(0).toString();
        m.date = dates::fromStored(q.value(1).toString());
        m.document = q.value(2).toString();
        m.supplier = q.value(3).toString();
        m.total = Money::fromStored(q.value(4));
        m.lines << StockMovementLine{q.value(5).toString(), q.value(6).toString(),
                                     Quantity::fromStored(q.value(7)), Money::fromStored(q.value(8)),
                                     Money::fromStored(q.value(9))};
    }
    if (!any)
        return std::nullopt;
    return m;
}

void saveMovement(const DataFolder& folder, const StockMovement& movement)
{
    // The amounts are checked before the file is opened, so a refusal comes before any stock has
    // moved.
    amountlimit::require({movement.total});
    for (const auto& line : movement.lines)
        amountlimit::require({line.unitCost, line.subtotal});
    DataFile movi(folder, MovementFile);
    movi.attach(ProductFile, QStringLiteral("produ"));
    Transaction t(movi);
    // This must come before the new lines are inserted, because it deletes by control number and
    // would remove them too. A line of 5 reopened and saved as 8 takes the stock from 15 to 10 and
    // then to 18. For a new number it finds nothing to undo.
    undoStored(movi, movement.control);
    for (const auto& line : movement.lines) {
        moveStock(movi, movement.operation, line.code, line.quantity, +1);
        movi.exec(QStringLiteral("INSERT INTO movi (cd, a1, a2, a4, a5, a6, p1, p2, p3, p4, p5) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {movement.control, movement.operation, dates::bindable(movement.date), movement.document,
                   movement.supplier, QVariant::fromValue<qlonglong>(movement.total.raw()), line.description,
                   line.code, QVariant::fromValue<qlonglong>(line.quantity.raw()),
                   QVariant::fromValue<qlonglong>(line.unitCost.raw()),
                   QVariant::fromValue<qlonglong>(line.subtotal.raw())});
    }
    t.commit();
}

void deleteMovement(const DataFolder& folder, const QString& control)
{
    DataFile movi(folder, MovementFile);
    movi.attach(ProductFile, QStringLiteral("produ"));
    Transaction t(movi);
    undoStored(movi, control);
    t.commit();
}

Quantity applyLine(Quantity stock, const QString& operation, Quantity quantity)
{
    if (operation == Entry)
        return stock + quantity;
    if (operation == Issue)
        return stock - quantity;
    // Other texts move nothing in either direction, so undoing such a line leaves the stock alone
    // just as saving it did.
    return stock;
}

Money lineSubtotal(Quantity quantity, Money unitCost)
{
    // A half cent goes away from zero: 1,5 at 0,33 is 0,495 and becomes 0,50, and the same line
    // with a negative quantity becomes -0,50.
    return unitCost.times(quantity, Rounding::HalfAwayFromZero).rounded(2, Rounding::HalfAwayFromZero);
}

QString addToTotal(const QString& shownTotal, Money amount)
{
    // Removing a line passes a negative amount: "10,00" with -2,50 becomes "7,50".
    const Money sum = Money::parseOrZero(shownTotal) + amount;
    return sum.rounded(2, Rounding::HalfAwayFromZero).toString(2);
}

QString plainNumber(std::int64_t raw)
{
    // With the decimals always written out, the loop only strips zeros behind the comma and stops
    // at it: "100,0000" becomes "100," and then "100", never "1".
    QString s = fixed::format(raw, 4, false);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u','))
        s.chop(1);
    if (s == QStringLiteral("-0"))
        s = QStringLiteral("0");
    return s;
}

} // namespace tervix::stock
