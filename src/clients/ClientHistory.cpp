#include "clients/ClientHistory.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/TextCollation.h"

#include <QSqlQuery>

namespace tervix {

ClientHistory::ClientHistory(const DataFolder& folder) : m_folder(folder) {}

Money ClientHistory::addToShownTotal(Money shown, Money amount)
{
    return (shown + amount).rounded(2, Rounding::HalfAwayFromZero);
}

ClientHistory::Totals ClientHistory::totals(const QString& name) const
{
    Totals t;
    // The books name the client in their folded copies (see the schema): one index search each.
    const QString key = text::folded(name);
    {
        DataFile receivables(m_folder, QStringLiteral("Receber.mdb"));
        Rows open = receivables.query(QStringLiteral("SELECT C2, C3, C5 FROM CADA WHERE NOMEBUSCA = ? "
                                                          "AND TP = 'A' ORDER BY rowid"),
                                           {key});
        while (open.next()) {
            const Money amount = Money::fromStored(open.value(2));
            t.open.append({dates::fromStored(open.value(0).toString()), open.value(1).toString(), amount});
            t.toReceive = addToShownTotal(t.toReceive, amount);
        }
        Rows settled = receivables.query(
            QStringLiteral("SELECT C5 FROM CADA WHERE NOMEBUSCA = ? AND TP = 'B' ORDER BY rowid"), {key});
        while (settled.next()) {
            t.received = addToShownTotal(t.received, Money::fromStored(settled.value(0)));
            ++t.receivedEntries;
        }
    }
    {
        // The history text must be the name exactly: SQLite's own comparison is exact.
        DataFile cash(m_folder, QStringLiteral("Caixa.Mdb"));
        Rows q = cash.query(QStringLiteral("SELECT A5 FROM CADA WHERE A6 = ? COLLATE BINARY "
                                                "ORDER BY length(CODIGO), CODIGO"),
                                 {name});
        while (q.next()) {
            t.received = addToShownTotal(t.received, Money::fromStored(q.value(0)));
            ++t.receivedEntries;
        }
    }
    {
        DataFile tickets(m_folder, QStringLiteral("FECHA.mdb"));
        Rows q = tickets.query(QStringLiteral("SELECT DATA FROM CADA WHERE NOMEBUSCA = ? "
                                                   "ORDER BY DATA IS NOT NULL, DATA"),
                                    {key});
        while (q.next()) {
            ++t.tickets;
            t.lastVisit = dates::fromStored(q.value(0).toString());
        }
    }
    return t;
}

ClientHistory::Period ClientHistory::period(const QString& name, const QDate& from, const QDate& to) const
{
    Period p;
    const QString key = text::folded(name);
    {
        DataFile register_(m_folder, QStringLiteral("regi.mdb"));
        Rows q =
            register_.query(QStringLiteral("SELECT data, produto, subtot, profissi, nr, total, pagamento "
                                           "FROM regi WHERE data BETWEEN ? AND ? AND NOMEBUSCA = ? "
                                           "ORDER BY data"),
                            {dates::bindable(from), dates::bindable(to), key});
        while (q.next())
            p.lines.append({dates::fromStored(q.value(0).toString()), q.value(1).toString(),
                            Money::fromStored(q.value(2)), q.value(3).toString(), q.value(4).toString(),
                            Money::fromStored(q.value(5)), q.value(6).toString()});
    }
    {
        DataFile tickets(m_folder, QStringLiteral("FECHA.mdb"));
        Rows q = tickets.query(QStringLiteral("SELECT TOTAL FROM CADA WHERE DATA BETWEEN ? AND ? "
                                                   "AND NOMEBUSCA = ? ORDER BY DATA"),
                                    {dates::bindable(from), dates::bindable(to), key});
        while (q.next()) {
            p.ticketsTotal = addToShownTotal(p.ticketsTotal, Money::fromStored(q.value(0)));
            ++p.tickets;
        }
    }
    return p;
}

} // namespace tervix
