#include "cash/CashFlow.h"

#include "cash/CashBook.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/StoredAmount.h"

#include <QHash>

namespace tervix::cashflow {

namespace {

// The earliest date the projection looks back to.
const QDate Origin(1900, 1, 1);

// A file that cannot be read, or that holds an amount no sum takes, is told: a projection made as
// if it held nothing would be a figure the books do not hold.
Money sumOf(const DataFolder& folder, const QString& file, const QString& sql, const QVariantList& values)
{
    DataFile f(folder, file);
    return Money::fromStored(f.scalar(sql, values));
}

// An open account: TP "A" in either case (the only letters that CASEFOLD holds equal to "A"),
// written as the open accounts' index of the file declares it, so the sums read that small index.
const QString OpenAccount = QStringLiteral("TP IN ('A', 'a')");

// Open accounts due up to and including `day`.
Money openDueThrough(const DataFolder& folder, const QString& file, const QDate& day)
{
    return sumOf(folder, file,
                 QStringLiteral("SELECT COALESCE(%2, 0) FROM CADA WHERE %1 AND C2 >= ? AND C2 <= ?")
                     .arg(OpenAccount, storedamount::sum(QStringLiteral("CADA"), QStringLiteral("C5"))),
                 {dates::bindable(Origin), dates::bindable(day)});
}

// Open accounts due on each day after `from` through `to`, by due date. One grouped query gives
// the same sums as asking day by day, whatever the length of the period.
QHash<QDate, Money> openDueByDay(const DataFolder& folder, const QString& file, const QDate& from,
                                 const QDate& to)
{
    QHash<QDate, Money> sums;
    DataFile f(folder, file);
    Rows q = f.query(QStringLiteral("SELECT C2, %2 FROM CADA WHERE %1 AND C2 > ? AND C2 <= ? GROUP BY C2")
                         .arg(OpenAccount, storedamount::sum(QStringLiteral("CADA"), QStringLiteral("C5"))),
                     {dates::bindable(from), dates::bindable(to)});
    while (q.next())
        sums.insert(dates::fromStored(q.value(0).toString()), Money::fromStored(q.value(1)));
    return sums;
}

// What the window shows and reads back: the amount in cents.
Money asShown(Money m)
{
    return m.rounded(2, Rounding::HalfAwayFromZero);
}

Money absolute(Money m)
{
    return m < Money() ? -m : m;
}

} // namespace

Money cashBalance(const DataFolder& folder, const QDate& day)
{
    return CashBook(folder).totalsBetween(Origin, day, CashBook::OperationMatch::IgnoringCase).balance();
}

Projection project(const DataFolder& folder, const QDate& from, const QDate& to)
{
    Projection p;
    if (!from.isValid() || !to.isValid() || to < from)
        return p;

    const QString receber = QStringLiteral("Receber.mdb");
    const QString pagar = QStringLiteral("Pagar.mdb");
    const Money startCash = cashBalance(folder, from);
    const Money firstEntries = openDueThrough(folder, receber, from);
    const Money firstExits = openDueThrough(folder, pagar, from);
    const QHash<QDate, Money> entries = openDueByDay(folder, receber, from, to);
    const QHash<QDate, Money> exits = openDueByDay(folder, pagar, from, to);

    Money carried;
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        Day d;
        d.day = day;
        if (day == from) {
            d.opening = startCash;
            d.entries = firstEntries;
            d.exits = firstExits;
        } else {
            d.opening = carried;
            d.entries = entries.value(day);
            d.exits = exits.value(day);
        }
        d.closing = d.opening + d.entries - d.exits;
        carried = asShown(d.closing);
        p.totalEntries = asShown(p.totalEntries + d.entries);
        p.totalExits = asShown(p.totalExits + d.exits);
        p.days << d;
    }
    p.totalBalance = absolute(p.totalEntries) - absolute(p.totalExits);
    return p;
}

} // namespace tervix::cashflow
