#pragma once

#include "reports/ReportRequest.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tervix {

class DataFolder;
struct CommissionLine;

// The printed forms of the commission lists: the report buffer TMP12.MDB with tmp12.rpt and
// tmp124.rpt, and the commission coupon of the receipt printer.
namespace commissionreports {

// A line of a commission list as the window shows it: the nine cells "Nr.Controle", "Data",
// "Cliente", "Profissional", "Valor", "%", "Comissão", the ticket and "Produto".
using ShownLine = QStringList;

// The nine cells of a commission line as the lists show it: the date "dd/mm/yyyy", the value and
// the commission "###,##0.00", the percentage as read ("10", "12,5", "0").
ShownLine shown(const CommissionLine& line);

// The statement's three totals as their labels show them.
struct ShownTotals
{
    QString commission; // ddf
    QString vouchers;   // ttt
    QString result;     // RRR
};

struct BufferContent
{
    QString from; // the period fields' texts; eight digits get their slashes
    QString to;
    QList<ShownLine> lines;
    bool withItem = true;              // "Produto" into a1 (the general report by professional leaves it out)
    std::optional<ShownTotals> totals; // T1..T3 on every row (the individual statement)
};

// Empties TMP12.MDB and writes one row per line, in order, as one transaction: when any step
// fails (DataError), the buffer keeps the rows it held and nothing may be printed from it.
void fillBuffer(const DataFolder& folder, const BufferContent& content);

// tmp12.rpt (the lists of every professional) or tmp124.rpt (one professional's statement),
// over TMP12.MDB, with no selection and no formula.
ReportRequest generalReport();
ReportRequest statementReport();

// The period text the buffer and the coupon carry: "14122026" -> "14/12/2026"; a date text
// "14/12/2026" (and anything else) unchanged.
QString periodText(const QString& field);

// The coupon "RELATORIO POR PROFISSIONAL" of the receipt printer.
struct CouponContent
{
    QString salonName;
    QString from;
    QString to;
    QString professional;
    QList<ShownLine> lines; // Grid7's rows: client, commission, item and value are printed
    ShownTotals totals;
};
// The coupon's text: every line ended by "\n", the last one the paper cut ESC "i".
QString couponText(const CouponContent& content);
// The bytes for the printer: the text in Windows-1252.
QByteArray couponBytes(const CouponContent& content);

} // namespace commissionreports
} // namespace tervix
