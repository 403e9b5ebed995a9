/*
 * Adds up what four data files hold on one client and returns it as plain structs. totals goes
 * through the receivables, cash book and tickets over all dates, period through the sales register
 * and tickets between two dates. Both compare NOMEBUSCA with the folded name, and both build their
 * sums through addToShownTotal, so the order of the rows can affect the last cent. Each DataFile
 * lives in a block of its own and ends before the next one begins.
 */
#include "clients/ClientHistory.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/StoredAmount.h"
#include "data/TextCollation.h"

namespace tervix {

ClientHistory::ClientHistory(const DataFolder& folder) : m_folder(folder) {}

Money ClientHistory::addToShownTotal(Money shown, Money amount)
{
    // Rounding at each step can differ from rounding once: 10.00 plus 0.125 gives 10.13, and 0.125
    // more gives 10.26, while the plain sum is 10.25.
    return (shown + amount).rounded(2, Rounding::HalfAwayFromZero);
}

ClientHistory::Totals ClientHistory::totals(const QString& name) const
{
    Totals t;
    // The books name the client in their folded copies (see the schema): one index search each.
    const QString key = text::folded(name);
    // Every amount is read through the check a sum makes: one the files refuse (another tool's
    // "12,50", or beyond the program's bound) stops the history naming its file, field and row,
    // instead of being added into a total.
    {
        DataFile receivables(m_folder, QStringLiteral("Receber.mdb"));
        const QString amount = storedamount::checked(QStringLiteral("CADA"), QStringLiteral("C5"));
        Rows open = receivables.query(QStringLiteral("SELECT C2, C3, %1 FROM CADA WHERE NOMEBUSCA = ? "
                                                     "AND TP = 'A' ORDER BY rowid")
                                          .arg(amount),
                                      {key});
        while (open.next()) {
            // Hides the SQL text of the same name inside this loop; the settled query after it
            // uses that text again.
            const Money amount = Money::fromStored(open.value(2));
            t.open.append({dates::fromStored(open.value(0).toString()), open.value(1).toString(), amount});
            t.toReceive = addToShownTotal(t.toReceive, amount);
        }
        // Settled entries go into the received sum and its count; they are not listed one by one
        // as the open ones are.
        Rows settled = receivables.query(
            QStringLiteral("SELECT %1 FROM CADA WHERE NOMEBUSCA = ? AND TP = 'B' ORDER BY rowid").arg(amount),
            {key});
        while (settled.next()) {
            t.received = addToShownTotal(t.received, Money::fromStored(settled.value(0)));
            ++t.receivedEntries;
        }
    }
    {
        // The history text must be the name exactly: SQLite's own comparison is exact.
        DataFile cash(m_folder, QStringLiteral("Caixa.Mdb"));
        // Ordering by length first puts code "9" before "10", which text order alone would not.
        Rows q = cash.query(QStringLiteral("SELECT %1 FROM CADA WHERE A6 = ? COLLATE BINARY "
                                           "ORDER BY length(CODIGO), CODIGO")
                                .arg(storedamount::checked(QStringLiteral("CADA"), QStringLiteral("A5"))),
                            {name});
        while (q.next()) {
            t.received = addToShownTotal(t.received, Money::fromStored(q.value(0)));
            ++t.receivedEntries;
        }
    }
    {
        DataFile tickets(m_folder, QStringLiteral("FECHA.mdb"));
        // Tickets without a date come first and the rest in ascending order of DATA, so the last
        // row read leaves the latest date in lastVisit. With no tickets lastVisit stays a null
        // date.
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

// If the first date lies after the second, BETWEEN matches nothing and the result is an empty
// Period.
ClientHistory::Period ClientHistory::period(const QString& name, const QDate& from, const QDate& to) const
{
    Period p;
    const QString key = text::folded(name);
    {
        DataFile register_(m_folder, QStringLiteral("regi.mdb"));
        const QString regi = QStringLiteral("regi");
        Rows q = register_.query(QStringLiteral("SELECT data, produto, %1, profissi, nr, %2, pagamento "
                                                "FROM regi WHERE data BETWEEN ? AND ? AND NOMEBUSCA = ? "
                                                "ORDER BY data")
                                     .arg(storedamount::checked(regi, QStringLiteral("subtot")),
                                          storedamount::checked(regi, QStringLiteral("total"))),
                                 {dates::bindable(from), dates::bindable(to), key});
        while (q.next())
            p.lines.append({dates::fromStored(q.value(0).toString()), q.value(1).toString(),
                            Money::fromStored(q.value(2)), q.value(3).toString(), q.value(4).toString(),
                            Money::fromStored(q.value(5)), q.value(6).toString()});
    }
    {
        DataFile tickets(m_folder, QStringLiteral("FECHA.mdb"));
        // The total comes from the tickets file and not from the lines above, so the two need not
        // agree.
        Rows q =
            tickets.query(QStringLiteral("SELECT %1 FROM CADA WHERE DATA BETWEEN ? AND ? "
                                         "AND NOMEBUSCA = ? ORDER BY DATA")
                              .arg(storedamount::checked(QStringLiteral("CADA"), QStringLiteral("TOTAL"))),
                          {dates::bindable(from), dates::bindable(to), key});
        while (q.next()) {
            p.ticketsTotal = addToShownTotal(p.ticketsTotal, Money::fromStored(q.value(0)));
            ++p.tickets;
        }
    }
    return p;
}

} // namespace tervix
