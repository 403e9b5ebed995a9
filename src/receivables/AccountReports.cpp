/*
 * Joins a state test, an optional test on one field and a date range into a single formula text.
 * Values go through the formula helpers, while field names are inserted as given and must be valid
 * CADA columns.
 */
#include "receivables/AccountReports.h"

#include "reports/FormulaText.h"

namespace tervix::accountreports {

QString selection(const QString& state, const QString& filterField, const QString& filterValue,
                  const QString& dateField, const QDate& from, const QDate& to)
{
    QString text = QStringLiteral("({CADA.TP} =  %1)").arg(formula::literal(state));
    if (!filterField.isEmpty())
        text += QStringLiteral(" and ({CADA.%1} =  %2)").arg(filterField, formula::literal(filterValue));
    text += QStringLiteral(" and {CADA.%1} >= %2 and  {CADA.%1} <= %3")
                .arg(dateField, formula::date(from), formula::date(to));
    return text;
}

} // namespace tervix::accountreports
