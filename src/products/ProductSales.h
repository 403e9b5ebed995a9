#pragma once

#include "data/FixedPoint.h"
#include "reports/ReportRequest.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace tervix {

class DataFolder;

// The products sold in a period, line by line, with the professional who sold each line and her
// commission on it: the sale lines of regi.mdb whose code is a product of produ.mdb, copied into
// the buffer TMP01.MDB (table TMP) for "\movi2.rpt".
namespace productsales {

inline const QString PeriodTooLong = QStringLiteral("O período máximo é de 45 dias.");
inline constexpr int MaxDays = 45;

// At most 45 days from start to end (end minus start); an end before the start is accepted
// and simply selects nothing.
bool periodAccepted(const QDate& from, const QDate& to);

// Every professional's nickname, in nickname order, active and inactive alike.
QStringList professionals(const DataFolder& folder);

// The commission of one sale line: subtotal x fixed percentage / 100. The buffer keeps four
// decimals, so the result is rounded once, half away from zero (33,33 at 12,5% is 4,1663).
Money commission(Money subtotal, Percent percentage);

// Empties TMP and writes one row per product line dated from `from` to `to` (both included), in
// date order; with a non-empty `professional`, only the lines whose professional is exactly that
// text (case counts). `comi` and `VLcomi` are zero when no professional has the line's
// nickname (looked up ignoring case). Returns the rows written. The emptying and the rows are one
// transaction: on DataError the buffer keeps the rows of the last run.
int fillSalesBuffer(const DataFolder& folder, const QDate& from, const QDate& to,
                    const QString& professional);

// "\movi2.rpt" over "\TMP01.MDB", no selection formula: the buffer holds exactly the rows to print.
ReportRequest salesReport();

} // namespace productsales
} // namespace tervix
