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
    // Each client's folded name is looked up in the register's index of folded names and dates:
    // one short search per client, whatever the length of the period or of the register.
    QSqlQuery q = clients.query(
        QStringLiteral(
            "SELECT c.A1, c.A2, c.A14 FROM CLIENTE c WHERE NOT EXISTS ("
            "SELECT 1 FROM sales.regi r WHERE r.NOMEBUSCA = c.NOMEBUSCA AND r.data >= ? AND r.data <= ?) "
            "ORDER BY c.CD"),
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
