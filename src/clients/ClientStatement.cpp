/*
 * Turns one client's history into rows of a report buffer and runs the report over them. Data goes
 * from ClientHistory through fromTotals() into a ClientStatement, from there into TMP51, and the
 * report then reads that buffer. Printing can start from the books or from a statement already
 * built; the first way collects and then joins the second. Errors in the data are shown to the
 * user and end the run as Failed.
 */
#include "clients/ClientStatement.h"

#include "clients/ClientHistory.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "foundation/MessageService.h"
#include "reports/ReportBuffer.h"

namespace tervix {

ClientStatement ClientStatement::collect(const DataFolder& folder, const QString& clientName,
                                         const QDate& from, const QDate& to)
{
    const ClientHistory history(folder);
    // The totals are asked for without dates, so the open and received amounts, the ticket count
    // and the last visit are not limited to the period; only the lines and periodTotal are.
    return fromTotals(clientName, from, to, history.totals(clientName), history.period(clientName, from, to));
}

ClientStatement ClientStatement::fromTotals(const QString& clientName, const QDate& from, const QDate& to,
                                            const ClientHistory::Totals& totals,
                                            const ClientHistory::Period& period)
{
    ClientStatement s;
    s.clientName = clientName;
    s.from = from;
    s.to = to;
    // Line is filled by position: `item` becomes `service` and `saleNumber` becomes `sale`.
    // Several neighbours are strings, so a swapped pair would still compile.
    for (const auto& l : period.lines)
        s.lines << Line{l.date, l.item, l.subtotal, l.professional, l.saleNumber, l.saleTotal, l.payment};
    s.periodTotal = period.ticketsTotal;
    s.openTotal = totals.toReceive;
    s.received = totals.received;
    s.tickets = totals.tickets;
    s.lastVisit = totals.lastVisit;
    return s;
}

void fillStatementBuffer(const DataFolder& folder, const ClientStatement& s, const QString& salonName)
{
    // The values added below follow this order one for one. T1 to T5 are the open amount, the
    // received amount, the ticket count, the last visit and the period's total; the fields from EM
    // on belong to the single line.
    static const QStringList fields{
        QStringLiteral("DI"),       QStringLiteral("DF"),      QStringLiteral("NOME"),
        QStringLiteral("TERVIX"),   QStringLiteral("T1"),      QStringLiteral("T2"),
        QStringLiteral("T3"),       QStringLiteral("T4"),      QStringLiteral("T5"),
        QStringLiteral("EM"),       QStringLiteral("SERVICO"), QStringLiteral("UNITARIO"),
        QStringLiteral("PROFI"),    QStringLiteral("COMANDA"), QStringLiteral("TOTAL"),
        QStringLiteral("PAGAMENTO")};
    auto buffer = ClearReportBuffer(folder, QStringLiteral("\\TMP51.MDB"), QStringLiteral("TMP51"));
    // The heading values are repeated in each row, so three lines give three rows with the same T1
    // to T5, and a statement without lines leaves the buffer empty. Amounts are stored as the raw
    // integers of Money.
    for (const ClientStatement::Line& l : s.lines)
        buffer->add(fields,
                    {dates::bindable(s.from), dates::bindable(s.to), s.clientName, salonName,
                     QVariant::fromValue<qlonglong>(s.openTotal.raw()),
                     QVariant::fromValue<qlonglong>(s.received.raw()), s.tickets,
                     dates::bindable(s.lastVisit), QVariant::fromValue<qlonglong>(s.periodTotal.raw()),
                     dates::bindable(l.date), l.service, QVariant::fromValue<qlonglong>(l.subtotal.raw()),
                     l.professional, l.sale, QVariant::fromValue<qlonglong>(l.saleTotal.raw()), l.payment});
    buffer->commit();
}

ReportRequest statementReport()
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\TMP51.MDB");
    r.templateName = QStringLiteral("\\TMP51.rpt");
    return r;
}

ReportRun PrintClientStatement(const ReportEnvironment& environment, const QString& clientName,
                               const QDate& from, const QDate& to, ReportOutput& output,
                               MessageService& messages)
{
    // Collecting reads the books and can throw before there is anything to print, so it needs its
    // own handler; the overload called here already reports a buffer that cannot be written.
    try {
        return PrintClientStatement(environment,
                                    ClientStatement::collect(environment.folder, clientName, from, to),
                                    output, messages);
    } catch (const DataError& e) {
        messages.warn(e.message());
        return ReportRun::Failed;
    }
}

ReportRun PrintClientStatement(const ReportEnvironment& environment, const ClientStatement& statement,
                               ReportOutput& output, MessageService& messages)
{
    try {
        fillStatementBuffer(environment.folder, statement, environment.salonName);
    } catch (const DataError& e) {
        messages.warn(e.message());
        // Returning here matters: the buffer still holds the rows of an earlier statement, and
        // running the report would print them under the current request.
        return ReportRun::Failed;
    }
    return RunReport(statementReport(), environment, output, messages);
}

} // namespace tervix
