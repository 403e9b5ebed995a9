/*
 * Keeps the ticket headers of table CADA: numbers, opens, reads, closes and deletes them. The
 * static functions work on a connection or transaction the caller owns and find the table under
 * the schema it has there; the const ones and open() create a DataFile of their own for one
 * action. Whole headers are read through columns() and fromRow(), which share one field order. The
 * static writers demand an open transaction and leave the commit to the caller, while open()
 * commits its own. Client look-ups compare the folded name that write() stores in NOMEBUSCA.
 */
#include "ticket/TicketHeaderStore.h"

#include "data/Codes.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/PostingSource.h"
#include "data/Schema.h"
#include "data/StoredAmount.h"
#include "data/TextCollation.h"
#include "data/Transaction.h"

namespace tervix {

namespace {

// Qualifies CADA with the schema FECHA.mdb has on this connection, since the same statement must
// work when the file is the connection's own and when attach() has added it to another file's
// connection.
QString tableIn(DataFile& connection)
{
    return schema::quoted(connection.schemaOf(TicketHeaderStore::fileName())) + QStringLiteral(".CADA");
}

// The header's fields as they are read (storedamount::columns): its totals and points are shown,
// recorded and undone. `schemaName` is the file's schema on the reading connection.
QString columns(const QString& schemaName = QStringLiteral("main"))
{
    // The second list repeats the four columns that fromRow() reads with fromStored(). A new
    // amount has to go into both lists, and a new column at the end of the first, or the positions
    // in fromRow() shift.
    return storedamount::columns(QStringLiteral("CADA"),
                                 QStringLiteral("CODIGO, A2, TP, DATA, TOTAL, s, p, PONTOS"),
                                 QStringLiteral("TOTAL, s, p, PONTOS"), schemaName);
}

// Reads by position, in the order columns() selects, and needs a row already reached with next().
TicketHeader fromRow(const Rows& q)
{
    TicketHeader h;
    h.number = q.value(0).toString();
    h.client = q.value(1).toString();
    h.state = q.value(2).toString();
    h.date = dates::fromStored(q.value(3).toString());
    h.total = Money::fromStored(q.value(4));
    h.services = Money::fromStored(q.value(5));
    h.products = Money::fromStored(q.value(6));
    h.points = Quantity::fromStored(q.value(7));
    return h;
}

} // namespace

void TicketHeaderStore::attach(DataFile& connection)
{
    connection.attach(fileName(), QStringLiteral("fecha"));
}

std::optional<TicketHeader> TicketHeaderStore::read(DataFile& connection, const QString& number)
{
    Rows q = connection.query(QStringLiteral("SELECT %1 FROM %2 WHERE CODIGO = ?")
                                  .arg(columns(connection.schemaOf(fileName())), tableIn(connection)),
                              {number});
    if (!q.next())
        return std::nullopt;
    return fromRow(q);
}

// Binds the state as closed whatever `header.state` says, and leaves the client, search name and
// date as they were opened. The WHERE tests the number alone, so a caller that must not close a
// ticket twice has to check its state first, in the same transaction.
void TicketHeaderStore::close(Transaction& transaction, const TicketHeader& header)
{
    posting::requireOpen(transaction);
    DataFile& c = transaction.file();
    c.exec(QStringLiteral("UPDATE %1 SET TP = ?, TOTAL = ?, s = ?, p = ?, PONTOS = ? WHERE CODIGO = ?")
               .arg(tableIn(c)),
           {TicketHeader::closed(), qlonglong(header.total.raw()), qlonglong(header.services.raw()),
            qlonglong(header.products.raw()), qlonglong(header.points.raw()), header.number});
}

// NOMEBUSCA is derived here from the client and not passed in. openTicketOf() and open() search
// that column, so a header stored without it would escape the rule of one open ticket per client.
void TicketHeaderStore::write(Transaction& transaction, const TicketHeader& h)
{
    posting::requireOpen(transaction);
    DataFile& c = transaction.file();
    c.exec(QStringLiteral("INSERT INTO %1 (CODIGO, A2, NOMEBUSCA, TP, DATA, TOTAL, s, p, PONTOS) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
               .arg(tableIn(c)),
           {h.number, h.client, text::folded(h.client), h.state, dates::bindable(h.date),
            qlonglong(h.total.raw()), qlonglong(h.services.raw()), qlonglong(h.products.raw()),
            qlonglong(h.points.raw())});
}

// Runs through query() instead of exec() because the affected row count is what tells a deleted
// header from a missing one. The ticket's lines are in another file and are not touched.
bool TicketHeaderStore::remove(Transaction& transaction, const QString& number)
{
    posting::requireOpen(transaction);
    DataFile& c = transaction.file();
    return c.query(QStringLiteral("DELETE FROM %1 WHERE CODIGO = ?").arg(tableIn(c)), {number})
               .numRowsAffected() > 0;
}

// Walks the stored numbers downwards and returns the one after the first number found below the
// unbroken run at the top. With 00000120 as the largest, the first row is already below 99999999
// and the result is 00000121. With 99999999, 99999998 and 00000120 stored, `free` drops to
// 99999997, then 120 is below it and the result is again 00000121.
QString TicketHeaderStore::nextNumber(DataFile& connection)
{
    // The bounds compare as text, where a short code such as "5" also falls between them, so the
    // length and digit tests are needed too. At equal width, text order is number order, which the
    // walk depends on.
    const qlonglong top = QString(NumberWidth, u'9').toLongLong();
    // The numbers of eight digits, from the top down, read from the number's index.
    Rows q = connection.query(
        QStringLiteral("SELECT CODIGO FROM %1 WHERE CODIGO >= ? AND CODIGO <= ? AND length(CODIGO) = ? "
                       "AND CODIGO NOT GLOB '*[^0-9]*' ORDER BY CODIGO DESC")
            .arg(tableIn(connection)),
        {QString(NumberWidth, u'0'), QString(NumberWidth, u'9'), NumberWidth});
    qlonglong free = top; // the highest number not taken, so far
    while (q.next()) {
        const qlonglong n = q.value(0).toString().toLongLong();
        // Normally true on the first row, so the walk reads one row unless the top of the range is
        // taken.
        if (n < free) // below the numbers that reach the top (none when the largest is below it)
            return QString::number(n + 1).rightJustified(NumberWidth, u'0');
        free = n - 1;
    }
    // The rows ended without a gap below the top run. `free` is under 1 only when that run reaches
    // down to 00000001; otherwise, as in an empty table or one holding just 99999999, number 1 is
    // free and is returned below.
    if (free < 1)
        throw DataError(QStringLiteral("As comandas atingiram o limite de 99.999.999."));
    return QString(NumberWidth - 1, u'0') + u'1';
}

QString TicketHeaderStore::nextNumber() const
{
    DataFile file(m_folder, fileName());
    return nextNumber(file);
}

std::optional<TicketHeader> TicketHeaderStore::load(const QString& number) const
{
    DataFile file(m_folder, fileName());
    return read(file, number);
}

QList<TicketHeader> TicketHeaderStore::openTickets() const
{
    DataFile file(m_folder, fileName());
    // TP = 'ABERTO' written out, as the open tickets' index declares it, so SQLite reads that index.
    Rows q =
        file.query(QStringLiteral("SELECT %1 FROM CADA WHERE TP = 'ABERTO' ORDER BY CODIGO").arg(columns()));
    QList<TicketHeader> out;
    while (q.next())
        out << fromRow(q);
    return out;
}

// If several open tickets match, the lowest number wins. Tickets in the simplified position
// "ABERTA" do not match.
std::optional<TicketHeader> TicketHeaderStore::openTicketOf(const QString& client) const
{
    DataFile file(m_folder, fileName());
    // TP = 'ABERTO' written out: the open tickets' client index answers, not the client's every
    // ticket of years.
    Rows q = file.query(
        QStringLiteral("SELECT %1 FROM CADA WHERE NOMEBUSCA = ? AND TP = 'ABERTO' ORDER BY CODIGO LIMIT 1")
            .arg(columns()),
        {text::folded(client)});
    if (!q.next())
        return std::nullopt;
    return fromRow(q);
}

// Both refusals return before anything is written, and the checks, the numbering and the insert
// share one transaction. The typed number only serves the check for an existing ticket: a typed
// number that is free does not become the ticket's number, which comes from nextNumber().
TicketHeaderStore::OpenResult TicketHeaderStore::open(const QString& client, const QDate& today,
                                                      const QString& typedNumber)
{
    DataFile file(m_folder, fileName());
    Transaction tx(file);
    OpenResult result;
    if (!typedNumber.isEmpty()) {
        const QString typed = padCode(typedNumber, NumberWidth);
        if (read(file, typed)) {
            result.message = numberExists(typed);
            return result;
        }
    }
    // An empty client skips this check, so several tickets without a client can be open at once,
    // each named by its own number.
    if (!client.isEmpty() &&
        file.scalar(QStringLiteral("SELECT 1 FROM CADA WHERE NOMEBUSCA = ? AND TP = 'ABERTO' LIMIT 1"),
                    {text::folded(client)})
            .isValid()) {
        result.message = clientHasOpenTicket();
        return result;
    }
    TicketHeader h;
    h.number = nextNumber(file);
    h.client = client.isEmpty() ? h.number : client;
    h.state = TicketHeader::open();
    h.date = today;
    write(tx, h);
    tx.commit();
    result.opened = true;
    result.message = openedMessage();
    result.header = h;
    return result;
}

} // namespace tervix
