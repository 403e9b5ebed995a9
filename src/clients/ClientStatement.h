#pragma once

#include "clients/ClientHistory.h"
#include "data/FixedPoint.h"
#include "reports/ReportRunner.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tervix {

class DataFolder;
class MessageService;
class ReportOutput;

// What the salon's books hold about one client: the sales-register lines and ticket total of a
// period, and the client's open and received amounts, ticket count and last visit. The client
// statement prints it through "\TMP51.rpt" over the buffer TMP51.MDB.
struct ClientStatement
{
    struct Line
    {
        QDate date;
        QString service;
        Money subtotal;
        QString professional;
        QString sale; // the sale number shared by the lines of one closing
        Money saleTotal;
        QString payment;
    };

    QString clientName;
    QDate from;
    QDate to;
    QList<Line> lines;
    Money periodTotal; // the client's tickets in the period
    Money openTotal;   // "Total a receber:"
    Money received;    // "Total recebido:": settled receivables and the client's cash entries
    int tickets = 0;   // "Comandas realizadas:", whatever their state
    QDate lastVisit;   // "Última presença:": the last ticket's date

    // Reads the books. Names compare as the data files did (ignoring letter case), except the
    // cash book's history, which must hold the name exactly. Throws DataError.
    static ClientStatement collect(const DataFolder& folder, const QString& clientName, const QDate& from,
                                   const QDate& to);
    // The statement of what the registry shows: the totals and the period's lines as last computed,
    // under the name in the name field when printing.
    static ClientStatement fromTotals(const QString& clientName, const QDate& from, const QDate& to,
                                      const ClientHistory::Totals& totals,
                                      const ClientHistory::Period& period);
};

// What the registry shows when its period has not been totalled yet; nothing is printed then.
inline const QString NoStatementMessage = QStringLiteral("Sem movimento financeiro.");

// Empties TMP51 and writes one row per line, each repeating the period, the client's name, the
// salon's name and the totals. All or nothing. Throws DataError.
void fillStatementBuffer(const DataFolder& folder, const ClientStatement& statement,
                         const QString& salonName);
// "\TMP51.rpt" over "\TMP51.MDB", to the preview window.
ReportRequest statementReport();

// The client statement of a period: reads the books, refills the buffer and runs the report.
// A buffer that cannot be written is told to the user and the report is not run.
ReportRun PrintClientStatement(const ReportEnvironment& environment, const QString& clientName,
                               const QDate& from, const QDate& to, ReportOutput& output,
                               MessageService& messages);
// The statement as the registry has it on screen.
ReportRun PrintClientStatement(const ReportEnvironment& environment, const ClientStatement& statement,
                               ReportOutput& output, MessageService& messages);

} // namespace tervix
