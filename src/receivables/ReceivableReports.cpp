/*
 * Turns a chosen report, a period and a filter value into a ReportRequest on the receivables file.
 * A fixed table says which accounts, filter and template a report uses; info() finds the row,
 * selection() makes the formula from it and request() puts the parts together. An empty filter
 * value is not tested here: the caller has to do that first and tell the row's emptyMessage.
 */
#include "receivables/ReceivableReports.h"

#include "accounts/AccountReports.h"

namespace tervix::receivablereports {

namespace {

const QString ClientMessage = QStringLiteral("Selecione o cliente, na tela de busca antes da impressão.");
} // namespace

// The rows must stand in the order of the enum Report, since info() uses the enum value as the
// index. The table is built at the first call and lives until the program ends, so references into
// it may be kept.
const QList<ReportInfo>& reports()
{
    // The received reports by client and by type list what was received: the window once
    // selected open accounts under their captions. The received report by plan of accounts
    // takes the plan of the search window, as the open one does.
    static const QList<ReportInfo> all{
        {Report::Open,
         QStringLiteral("> RELATÓRIO DE CONTAS A RECEBER"),
         false,
         Filter::None,
         {},
         QStringLiteral("\\RG.rpt")},
        {Report::OpenByClient, QStringLiteral("> RELATÓRIO DE CONTAS A RECEBER POR CLIENTE"), false,
         Filter::Client, ClientMessage, QStringLiteral("\\RGB.rpt")},
        {Report::OpenByType, QStringLiteral("> RELATÓRIO DE CONTAS A RECEBER POR TIPO"), false, Filter::Type,
         accountreports::typeMissing(), QStringLiteral("\\RGc.rpt")},
        {Report::OpenByPlan, QStringLiteral("> RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS"), false,
         Filter::Plan, accountreports::planMissing(), QStringLiteral("\\RGA.rpt")},
        {Report::OpenGroupedByPlan,
         QStringLiteral("> RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS AGRUPADO"),
         false,
         Filter::None,
         {},
         QStringLiteral("\\RGd.rpt")},
        {Report::Received,
         QStringLiteral("> RELATÓRIO DE CONTAS RECEBIDAS"),
         true,
         Filter::None,
         {},
         QStringLiteral("\\RG1.rpt")},
        {Report::ReceivedByClient, QStringLiteral("> RELATÓRIO DE CONTAS RECEBIDAS POR FORNECEDOR"), true,
         Filter::Client, ClientMessage, QStringLiteral("\\RG1B.rpt")},
        {Report::ReceivedByType, QStringLiteral("> RELATÓRIO DE CONTAS RECEBIDAS POR TIPO"), true,
         Filter::Type, accountreports::typeMissing(), QStringLiteral("\\RG1c.rpt")},
        {Report::ReceivedByPlan, QStringLiteral("> RELATÓRIO DE CONTAS RECEBIDAS POR PLANO DE CONTAS"), true,
         Filter::Plan, accountreports::planMissing(), QStringLiteral("\\RG1D.rpt")},
    };
    return all;
}

// OpenByPlan has the value 3 and so gets the fourth row, "\RGA.rpt". A report added to the enum
// without a row at the same place would shift the ones after it.
const ReportInfo& info(Report report)
{
    return reports().at(static_cast<int>(report));
}

QString selection(Report report, const QDate& from, const QDate& to, const QString& filterValue)
{
    const ReportInfo& r = info(report);
    // ReceivedByPlan gives "B" and C11, OpenByPlan gives "A" and C2. Status and date field must
    // change together, or the period would be compared with the wrong date.
    return accountreports::selection(r.received ? QStringLiteral("B") : QStringLiteral("A"),
                                     accountreports::filterField(r.filter), filterValue,
                                     r.received ? QStringLiteral("C11") : QStringLiteral("C2"), from, to);
}

ReportRequest request(Report report, const QDate& from, const QDate& to, const QString& filterValue)
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\RECEBER.MDB");
    r.templateName = info(report).templateName;
    r.selection = selection(report, from, to, filterValue);
    r.destination = ReportDestination::AskYesNoCancel;
    return r;
}

} // namespace tervix::receivablereports
