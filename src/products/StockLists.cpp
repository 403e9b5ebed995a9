#include "products/StockLists.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/FixedPoint.h"
#include "data/StoredAmount.h"
#include "products/ProductStore.h"
#include "products/StockMovements.h"
#include "reports/FormulaText.h"

namespace tervix::stock {

namespace {

struct StockRow
{
    Quantity stock;
    Quantity minimum;
    QString code;
    QString name;
    Money cost;
    Money price;
    QString group;
};

// The stock, minimum, cost and price of every product: the lists add them into their totals, so
// they are read as a sum reads them (ProductStore::readColumns).
QList<StockRow> readProducts(const DataFolder& folder)
{
    DataFile file(folder, QStringLiteral("produ.mdb"));
    Rows q = file.query(QStringLiteral("SELECT %1 FROM CLIENTE ORDER BY A1 COLLATE CASEFOLD, rowid")
                            .arg(ProductStore::readColumns(QStringLiteral("A9, A6, CD, A1, A7, A8, A10"))));
    QList<StockRow> rows;
    while (q.next())
        rows << StockRow{Quantity::fromStored(q.value(0)),
                         Quantity::fromStored(q.value(1)),
                         q.value(2).toString(),
                         q.value(3).toString(),
                         Money::fromStored(q.value(4)),
                         Money::fromStored(q.value(5)),
                         q.value(6).toString()};
    return rows;
}

// Lists a row and adds its stock value to the totals, each partial sum rounded to the cent as
// the labels hold it.
void list(StockList& out, const StockRow& p, bool withRestock)
{
    out.rows << QStringList{plainNumber(p.stock.raw()),
                            plainNumber(p.minimum.raw()),
                            p.code,
                            p.name,
                            p.cost.toString(2),
                            p.price.toString(2),
                            withRestock ? plainNumber((p.stock - p.minimum).abs().raw()) : QString()};
    out.costTotal = addToTotal(out.costTotal, p.cost.times(p.stock, Rounding::HalfAwayFromZero));
    out.saleTotal = addToTotal(out.saleTotal, p.price.times(p.stock, Rounding::HalfAwayFromZero));
}

} // namespace

StockList allProducts(const DataFolder& folder)
{
    StockList out;
    for (const auto& p : readProducts(folder))
        list(out, p, false);
    return out;
}

StockList belowMinimum(const DataFolder& folder)
{
    StockList out;
    for (const auto& p : readProducts(folder))
        if (p.stock < p.minimum)
            list(out, p, true);
    return out;
}

int belowMinimumCount(const DataFolder& folder)
{
    DataFile file(folder, QStringLiteral("produ.mdb"));
    // The stock and the minimum compared as the lists compare them: a value the files refuse gives
    // no count, rather than a text compared with a number.
    return file
        .scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE COALESCE(%1, 0) < COALESCE(%2, 0)")
                    .arg(ProductStore::readColumns(QStringLiteral("A9")),
                         ProductStore::readColumns(QStringLiteral("A6"))))
        .toInt();
}

StockList ofGroup(const DataFolder& folder, const QString& group)
{
    StockList out;
    if (group.isEmpty())
        return out;
    for (const auto& p : readProducts(folder))
        if (p.group == group)
            list(out, p, true);
    return out;
}

QStringList productGroups(const DataFolder& folder)
{
    DataFile file(folder, QStringLiteral("grupo.mdb"));
    return file.column(QStringLiteral("SELECT A1 FROM A1 ORDER BY A1 COLLATE CASEFOLD, rowid"));
}

SalesIssues salesIssues(const DataFolder& folder, const QDate& from, const QDate& to)
{
    DataFile file(folder, QStringLiteral("regi.mdb"));
    // The quantities and amounts listed and added up are held to the bound as a sum holds them.
    Rows q = file.query(QStringLiteral("SELECT data, nr, %1, cod, produto, CLI, %2 FROM regi "
                                       "WHERE data >= ? AND data <= ? AND cod <> ? COLLATE CASEFOLD "
                                       "ORDER BY data, rowid")
                            .arg(storedamount::checked(QStringLiteral("regi"), QStringLiteral("quant")),
                                 storedamount::checked(QStringLiteral("regi"), QStringLiteral("subtot"))),
                        {dates::bindable(from), dates::bindable(to), QStringLiteral("SERV")});
    SalesIssues out;
    // The total is the shown total plus each line, rounded to cents at each step, as the window
    // adds them (addToTotal); it is kept as an amount and shown once.
    Money total = Money::parseOrZero(out.total);
    bool any = false;
    while (q.next()) {
        const Money amount = Money::fromStored(q.value(6));
        out.rows << QStringList{dates::storedToDisplay(q.value(0).toString()),
                                q.value(1).toString(),
                                plainNumber(q.value(2).toLongLong()),
                                q.value(3).toString(),
                                q.value(4).toString(),
                                q.value(5).toString(),
                                amount.toString(2)};
        total = (total + amount).rounded(2, Rounding::HalfAwayFromZero);
        any = true;
    }
    if (any)
        out.total = total.toString(2);
    return out;
}

ReportRequest movementReport(MovementReport kind, const QString& supplier)
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\movi.MDB");
    r.templateName = QStringLiteral("\\movi1.rpt");
    switch (kind) {
    case MovementReport::General:
        break;
    case MovementReport::Entries:
        r.selection = formula::fieldEquals(QStringLiteral("movi"), QStringLiteral("A1"), Entry);
        break;
    case MovementReport::BySupplier:
        r.selection = formula::fieldEquals(QStringLiteral("movi"), QStringLiteral("a5"), supplier);
        break;
    }
    return r;
}

} // namespace tervix::stock
