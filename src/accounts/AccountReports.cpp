/*
 * Builds the record selection text of an accounts report: a Filter gives the field name, which
 * selection() joins with the state and the period.
 */
#include "accounts/AccountReports.h"

#include "reports/FormulaText.h"

namespace tervix::accountreports {

QString filterField(Filter filter)
{
    switch (filter) {
    case Filter::Party:
        return QStringLiteral("c6");
    case Filter::Type:
        return QStringLiteral("c4");
    case Filter::Plan:
        return QStringLiteral("c10");
    case Filter::None:
        break;
    }
    // Filter::None ends here; selection() takes the empty name as no filter and ignores the value.
    return {};
}

QString searchControl(Filter filter)
{
    // The search windows name their plan field in upper case.
    return filter == Filter::Plan ? QStringLiteral("C10") : filterField(filter);
}

QString typeMissing()
{
    return QStringLiteral("Selecione o tipo, na tela de busca antes da impressão.");
}

QString planMissing()
{
    return QStringLiteral("Selecione o plano de contas, na tela de busca antes da impressão.");
}

QString selection(const QString& state, const QString& filterField, const QString& filterValue,
                  const QString& dateField, const QDate& from, const QDate& to)
{
    QString text = QStringLiteral("({CADA.TP} =  %1)").arg(formula::literal(state));
    // Only the field is tested, so "c6" with an empty value still adds its comparison. One arg()
    // call fills both places, so a typed "%1" stays as typed.
    if (!filterField.isEmpty())
        text += QStringLiteral(" and ({CADA.%1} =  %2)").arg(filterField, formula::literal(filterValue));
    // %1 stands twice, so both bounds test the same field.
    text += QStringLiteral(" and {CADA.%1} >= %2 and  {CADA.%1} <= %3")
                .arg(dateField, formula::date(from), formula::date(to));
    return text;
}

} // namespace tervix::accountreports
