/*
 * Keeps the payables reports in one table and turns a chosen row into a print request. request()
 * takes the template from the row and calls selection(), which reads the same row to choose the
 * settled mark, the date field and the filter field. The period limits the selected records in
 * every report, but only the open one also prints it as a formula.
 */
#include "payables/PayableReports.h"

#include "data/Dates.h"
#include "accounts/AccountReports.h"
#include "reports/FormulaText.h"

namespace tervix::payablereports {

namespace {

// reports() copies this text into its table on the first call. That call must not come from
// another file's static initialiser, which may run before this string is built.
const QString NameMessage = QStringLiteral("Selecione o NOME, na tela de busca antes da impressão.");
} // namespace

const QList<ReportInfo>& reports()
{
    // The paid payables by type list paid payables, as their caption says (the program's formula
    // selected open ones under it); like the paid payables by plan they take the due date's period.
    static const QList<ReportInfo> all{
        {Report::Open,
         QStringLiteral("Option1"),
         QStringLiteral("> RELATÓRIO DE CONTAS A PAGAR"),
         false,
         false,
         Filter::None,
         {},
         QStringLiteral("\\PG.rpt")},
        {Report::OpenByType, QStringLiteral("Option3"),
         QStringLiteral("> RELATÓRIO DE CONTAS A PAGAR POR TIPO"), false, false, Filter::Type,
         accountreports::typeMissing(), QStringLiteral("\\PGc.rpt")},
        {Report::OpenByPlan, QStringLiteral("Option4"),
         QStringLiteral("> RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS"), false, false, Filter::Plan,
         accountreports::planMissing(), QStringLiteral("\\PGA.rpt")},
        {Report::OpenGroupedByPlan,
         QStringLiteral("Option5"),
         QStringLiteral("> RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS AGRUPADO"),
         false,
         false,
         Filter::None,
         {},
         QStringLiteral("\\PGd.rpt")},
        {Report::Paid,
         QStringLiteral("Option6"),
         QStringLiteral("> RELATÓRIO DE CONTAS PAGAS (PELA DT. DO PGTO.)"),
         true,
         true,
         Filter::None,
         {},
         QStringLiteral("\\PG1.rpt")},
        {Report::PaidByType, QStringLiteral("Option8"),
         QStringLiteral("> RELATÓRIO DE CONTAS PAGAS POR TIPO"), true, false, Filter::Type,
         accountreports::typeMissing(), QStringLiteral("\\PG1c.rpt")},
        {Report::PaidByPlan,
         QStringLiteral("Option9"),
         QStringLiteral("> RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS"),
         true,
         false,
         Filter::None,
         {},
         QStringLiteral("\\PG1D.rpt")},
        {Report::ByName, QStringLiteral("Option7"), QStringLiteral("> RELATÓRIO DE CONTAS POR NOME"), false,
         false, Filter::Name, NameMessage, QStringLiteral("\\PG1B.rpt")},
    };
    return all;
}

// The enumerator's number is the index into the table, so the rows must stand in the order of the
// enum: PaidByPlan is 6 and finds the seventh row. A new report needs its row at the same place,
// or a report would print with another's template and filter.
const ReportInfo& info(Report report)
{
    return reports().at(static_cast<int>(report));
}

QString selection(Report report, const QDate& from, const QDate& to, const QString& filterValue)
{
    const ReportInfo& r = info(report);
    // The two flags are read separately: Paid gives "B" with C11, PaidByType gives "B" with C2,
    // and Open gives "A" with C2.
    return accountreports::selection(
        r.paid ? QStringLiteral("B") : QStringLiteral("A"), accountreports::filterField(r.filter),
        filterValue, r.byPaymentDate ? QStringLiteral("C11") : QStringLiteral("C2"), from, to);
}

QString period(const QDate& from, const QDate& to)
{
    return dates::toDisplay(from) + QStringLiteral(" ATE ") + dates::toDisplay(to);
}

ReportRequest request(Report report, const QDate& from, const QDate& to, const QString& filterValue)
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\PAGAR.MDB");
    r.templateName = info(report).templateName;
    r.selection = selection(report, from, to, filterValue);
    if (report == Report::Open)
        r.formulas << ReportFormula{1, formula::named(QStringLiteral("QUORIM"), period(from, to))};
    r.destination = ReportDestination::AskYesNoCancel;
    return r;
}

} // namespace tervix::payablereports
