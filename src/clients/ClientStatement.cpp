#include "clients/ClientStatement.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "foundation/MessageService.h"
#include "reports/ReportBuffer.h"

#include <QSqlQuery>

namespace tervix {

Money addRoundedToCents(Money total, Money amount)
{
    return (total + amount).rounded(2, Rounding::HalfAwayFromZero);
}

ClientStatement ClientStatement::collect(const DataFolder& folder, const QString& clientName,
                                         const QDate& from, const QDate& to)
{
    ClientStatement s;
    s.clientName = clientName;
    s.from = from;
    s.to = to;
    {
        DataFile regi(folder, QStringLiteral("regi.mdb"));
        QSqlQuery q = regi.query(
            QStringLiteral("SELECT data, produto, subtot, profissi, nr, total, pagamento FROM regi "
                           "WHERE data >= ? AND data <= ? AND CLI = ? COLLATE CASEFOLD "
                           "ORDER BY data, rowid"),
            {dates::bindable(from), dates::bindable(to), clientName});
        while (q.next())
            s.lines << Line{dates::fromStored(q.value(0).toString()),
                            q.value(1).toString(),
                            Money::fromRaw(q.value(2).toLongLong()),
                            q.value(3).toString(),
                            q.value(4).toString(),
                            Money::fromRaw(q.value(5).toLongLong()),
                            q.value(6).toString()};
    }
    {
        DataFile fecha(folder, QStringLiteral("FECHA.mdb"));
        QSqlQuery q = fecha.query(QStringLiteral("SELECT DATA, TOTAL FROM CADA WHERE A2 = ? COLLATE CASEFOLD "
                                                 "ORDER BY DATA, rowid"),
                                  {clientName});
        while (q.next()) {
            const QDate day = dates::fromStored(q.value(0).toString());
            ++s.tickets;
            s.lastVisit = day;
            if (day.isValid() && day >= from && day <= to)
                s.periodTotal = addRoundedToCents(s.periodTotal, Money::fromRaw(q.value(1).toLongLong()));
        }
    }
    {
        DataFile receber(folder, QStringLiteral("Receber.mdb"));
        QSqlQuery q = receber.query(
            QStringLiteral(
                "SELECT TP, C5 FROM CADA WHERE C6 = ? COLLATE CASEFOLD AND TP IN ('A','B') ORDER BY rowid"),
            {clientName});
        while (q.next()) {
            const Money amount = Money::fromRaw(q.value(1).toLongLong());
            if (q.value(0).toString() == QLatin1String("A"))
                s.openTotal = addRoundedToCents(s.openTotal, amount);
            else
                s.received = addRoundedToCents(s.received, amount);
        }
    }
    {
        // The cash book's history names the client exactly as the client record does.
        DataFile caixa(folder, QStringLiteral("Caixa.Mdb"));
        QSqlQuery q =
            caixa.query(QStringLiteral("SELECT A5 FROM CADA WHERE A6 = ? ORDER BY CODIGO"), {clientName});
        while (q.next())
            s.received = addRoundedToCents(s.received, Money::fromRaw(q.value(0).toLongLong()));
    }
    return s;
}

void fillStatementBuffer(const DataFolder& folder, const ClientStatement& s, const QString& salonName)
{
    static const QStringList fields{
        QStringLiteral("DI"),       QStringLiteral("DF"),      QStringLiteral("NOME"),
        QStringLiteral("TERVIX"),   QStringLiteral("T1"),      QStringLiteral("T2"),
        QStringLiteral("T3"),       QStringLiteral("T4"),      QStringLiteral("T5"),
        QStringLiteral("EM"),       QStringLiteral("SERVICO"), QStringLiteral("UNITARIO"),
        QStringLiteral("PROFI"),    QStringLiteral("COMANDA"), QStringLiteral("TOTAL"),
        QStringLiteral("PAGAMENTO")};
    auto buffer = ClearReportBuffer(folder, QStringLiteral("\\TMP51.MDB"), QStringLiteral("TMP51"));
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
    try {
        fillStatementBuffer(environment.folder,
                            ClientStatement::collect(environment.folder, clientName, from, to),
                            environment.salonName);
    } catch (const DataError& e) {
        messages.warn(e.message());
        return ReportRun::Failed;
    }
    return RunReport(statementReport(), environment, output, messages);
}

} // namespace tervix
