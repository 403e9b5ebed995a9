#pragma once

#include "data/FixedPoint.h"

#include <QDate>
#include <QList>

namespace tervix {

class DataFolder;

// The cash-flow projection: from the cash-book balance at the start date, day by day up to the
// end date, the open receivables (Receber.mdb) come in and the open payables (Pagar.mdb) go out
// on their due dates. Reads only; nothing is kept between runs.
namespace cashflow {

struct Day
{
    QDate day;
    Money opening; // SALDO INICIAL
    Money entries; // ENTRADAS PREVISTAS
    Money exits;   // SAÍDAS A REALIZAR
    Money closing; // SALDO FINAL
};

struct Projection
{
    QList<Day> days;
    Money totalEntries; // TOTAL ENTRADAS
    Money totalExits;   // TOTAL SAÍDAS
    Money totalBalance; // TOTAL SALDO: |entries| - |exits|, without the starting cash
};

// Credits minus debits of the cash book dated up to and including `day`.
Money cashBalance(const DataFolder& folder, const QDate& day);

// The projection from `from` through `to`, one day per row; an end before the start gives no
// row. The first day counts every open receivable and payable due up to and including it,
// overdue ones too. Each day starts from the previous day's closing balance as shown, that is
// rounded to cents, and the totals are likewise kept in cents as they are shown. A data file that
// cannot be read, or that holds an amount no sum takes, throws DataError naming it: the projection
// is the books' whole figure or none.
Projection project(const DataFolder& folder, const QDate& from, const QDate& to);

} // namespace cashflow
} // namespace tervix
