#include "clients/ReturnSearch.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "reports/ReportBuffer.h"

#include <QSqlQuery>

namespace tervix::returnsearch {

QString phoneAsListed(const QString& phone)
{
    const QString trimmed = phone.trimmed();
    if (trimmed.isEmpty())
        return phone;
    for (QChar c : trimmed)
        if (!(c.unicode() >= u'0' && c.unicode() <= u'9'))
            return phone;
    QString digits = trimmed;
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);

    // The pattern's ten places from the right; surplus digits go before the first one.
    const QString pattern = QStringLiteral("(##)####-####");
    QString out;
    qsizetype d = digits.size() - 1;
    for (qsizetype p = pattern.size() - 1; p >= 0; --p) {
        const QChar c = pattern[p];
        if (c != u'#') {
            out.prepend(c);
            continue;
        }
        if (d < 0)
            continue;
        const bool firstPlace = pattern.indexOf(u'#') == p;
        if (firstPlace) {
            out.prepend(digits.left(d + 1));
            d = -1;
        } else {
            out.prepend(digits[d--]);
        }
    }
    return out;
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
