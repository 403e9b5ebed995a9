#include "clients/ReturnSearch.h"

#include "clients/PhonePattern.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "reports/ReportBuffer.h"

namespace tervix::returnsearch {

QString phoneAsListed(const QString& phone)
{
    return phoneThroughPattern(phone);
}

QList<Client> clientsNotReturned(const DataFolder& folder, const QDate& first, const QDate& last)
{
    DataFile clients(folder, QStringLiteral("CLIENTE.Mdb"));
    clients.attach(QStringLiteral("regi.mdb"), QStringLiteral("sales"));
    // The folded names of the period's sales are read once through the date index into a small
    // in-memory index, and each client is looked up in it: one short range of the register rather
    // than a search of the register's whole name index per client. A client without a folded name
    // matches no sale, and a sale without one matches no client.
    Rows q =
        clients.query(QStringLiteral("SELECT c.A1, c.A2, c.A14 FROM CLIENTE c "
                                     "WHERE c.NOMEBUSCA IS NULL OR c.NOMEBUSCA NOT IN ("
                                     "SELECT r.NOMEBUSCA FROM sales.regi r "
                                     "WHERE r.data >= ? AND r.data <= ? AND r.NOMEBUSCA IS NOT NULL) "
                                     "ORDER BY c.CD"),
                      {dates::bindable(first), dates::bindable(last)});
    QList<Client> out;
    while (q.next())
        out << Client{q.value(0).toString(), phoneAsListed(q.value(1).toString()), q.value(2).toString()};
    return out;
}

void fillReportBuffer(const DataFolder& folder, const QList<Client>& clients, const QString& daysTyped)
{
    const QStringList fields{QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("X3"),
                             QStringLiteral("X8")};
    QList<QVariantList> rows;
    rows.reserve(clients.size());
    for (const Client& c : clients)
        rows << QVariantList{c.name, c.phone, c.email, daysTyped};
    auto buffer = ClearReportBuffer(folder, QStringLiteral("TMP12.MDB"), QStringLiteral("A1"));
    buffer->addRows(fields, rows);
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
