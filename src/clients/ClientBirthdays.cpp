/*
 * Finds clients by birthday through SQL conditions on the digits in A9; ofDay and ofMonth share
 * select, while countOfDay lets the database do the counting.
 */
#include "clients/ClientBirthdays.h"

#include "data/DataFile.h"

namespace tervix {

ClientBirthdays::ClientBirthdays(const DataFolder& folder) : m_folder(folder) {}

QList<ClientBirthdays::Row> ClientBirthdays::ofDay(const QDate& day) const
{
    return select(QStringLiteral("A9 = ?"), day.toString(QStringLiteral("ddMM")));
}

// Uses the same condition as ofDay and must keep to it, or the count would differ from that list's
// length.
int ClientBirthdays::countOfDay(const QDate& day) const
{
    DataFile file(m_folder, QStringLiteral("CLIENTE.Mdb"));
    return file
        .scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE A9 = ?"),
                {day.toString(QStringLiteral("ddMM"))})
        .toInt();
}

QList<ClientBirthdays::Row> ClientBirthdays::ofMonth(const QDate& day) const
{
    // The third and fourth digits are the month.
    return select(QStringLiteral("substr(A9, 3, 2) = ?"), day.toString(QStringLiteral("MM")));
}

// The condition goes into the SQL text as it is, so it must be fixed text with one "?"; the value
// is bound to that mark.
QList<ClientBirthdays::Row> ClientBirthdays::select(const QString& condition, const QString& value) const
{
    DataFile file(m_folder, QStringLiteral("CLIENTE.Mdb"));
    Rows q = file.query(
        QStringLiteral("SELECT A1, A2, A9, A14 FROM CLIENTE WHERE %1 ORDER BY CD").arg(condition), {value});
    QList<Row> rows;
    while (q.next())
        rows.append(
            {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return rows;
}

} // namespace tervix
