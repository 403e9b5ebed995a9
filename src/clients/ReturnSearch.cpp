#include "clients/ReturnSearch.h"

#include "clients/PhonePattern.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "reports/ReportBuffer.h"

#include <QSqlQuery>

namespace tervix::returnsearch {

QString phoneAsListed(const QString& phone)
{
    return phoneThroughPattern(phone);
}

QList<Client> clientsNotReturned(const DataFolder& folder, const QDate& first, const QDate& last)
{
    DataFile clients(folder, QStringLiteral("CLIENTE.Mdb"));
    clients.attach(QStringLiteral("regi.mdb"), QStringLiteral("sales"));
    // The names of the period are read once (SQLite keeps them in a temporary index) rather than
    // searched again for every client: the register holds years of sale lines.
    QSqlQuery q = clients.query(
        QStringLiteral("SELECT A1, A2, A14 FROM CLIENTE WHERE A1 COLLATE CASEFOLD NOT IN ("
                       "SELECT CLI FROM sales.regi WHERE CLI IS NOT NULL AND data >= ? AND data <= ?) "
                       "ORDER BY CD"),
        {dates::bindable(first), dates::bindable(last)});
    QList<Client> out;
    while (q.next())
        out << Client{q.value(0).toString(), phoneAsListed(q.value(1).toString()), q.value(2).toString()};
    return out;
}

void fillReportBuffer(const DataFolder& folder, const QList<Client>& clients, const QString& daysTyped)
{
    auto buffer = ClearReportBuffer(folder, QStringLiteral("TMP12.MDB"), QStringLiteral("A1"));
    const QStringList fields{QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("X3"),
                             QStringLiteral("X8")};
    for (const Client& c : clients)
        buffer->add(fields, {c.name, c.phone, c.email, daysTyped});
    buffer->commit();
}

ReportRequest report()
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\TMP12.MDB");
    r.templateName = QStringLiteral("\\tmp7.rpt");
    return r;
}

} // namespace tervix::returnsearch
