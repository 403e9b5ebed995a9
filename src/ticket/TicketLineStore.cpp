/*
 * Keeps the service lines of the tickets in table TABE, one row per service, tied to a header by
 * the ticket number in A1. As with the headers, the static functions join a caller's transaction,
 * and the others open the file themselves. A line carries its own copy of the open or closed
 * state: rewrite() and removeOpen() test it in their WHERE, and closeAll() sets it when the ticket
 * closes. add() is the one function here that needs both files, because the header decides whether
 * a line may still be added.
 */
#include "ticket/TicketLineStore.h"

#include "catalogue/Services.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/PostingSource.h"
#include "data/Schema.h"
#include "data/StoredAmount.h"
#include "data/Transaction.h"
#include "ticket/TicketHeaderStore.h"

namespace tervix {

namespace {

// Names TABE by the schema its file has on this connection, so the static functions serve both an
// own and an attached TABE.mdb.
QString tableIn(DataFile& connection)
{
    return schema::quoted(connection.schemaOf(TicketLineStore::fileName())) + QStringLiteral(".TABE");
}

// The line's fields as they are read (storedamount::columns): its value and quantity total and
// record the ticket. `schemaName` is the file's schema on the reading connection.
QString columns(const QString& schemaName = QStringLiteral("main"))
{
    // The order here is the order of the indexes in fromRow(). VL and QT are listed again as the
    // two columns read with fromStored().
    return storedamount::columns(QStringLiteral("TABE"),
                                 QStringLiteral("ID, A1, A2, HI, HF, VL, A3, A4, TP, DATA, memo2, QT"),
                                 QStringLiteral("VL, QT"), schemaName);
}

// An empty time becomes a null QVariant, which is bound as NULL, so an end time not yet set is
// stored as no value instead of as empty text. fromRow() turns it back into an empty string.
QVariant storedTime(const QString& hhmm)
{
    return hhmm.isEmpty() ? QVariant() : QVariant(hhmm);
}

TicketLine fromRow(const Rows& q)
{
    TicketLine l;
    l.id = q.value(0).toLongLong();
    l.ticket = q.value(1).toString();
    l.client = q.value(2).toString();
    l.start = q.value(3).toString();
    l.end = q.value(4).toString();
    l.value = Money::fromStored(q.value(5));
    l.professional = q.value(6).toString();
    l.service = q.value(7).toString();
    l.state = q.value(8).toString();
    l.date = dates::fromStored(q.value(9).toString());
    l.note = q.value(10).toString();
    l.quantity = Quantity::fromStored(q.value(11));
    return l;
}

} // namespace

void TicketLineStore::attach(DataFile& connection)
{
    connection.attach(fileName(), QStringLiteral("tabe"));
}

// After this, openLines() returns nothing for the ticket, and rewrite() and removeOpen() no longer
// match its lines.
void TicketLineStore::closeAll(Transaction& transaction, const QString& ticket)
{
    posting::requireOpen(transaction);
    DataFile& c = transaction.file();
    c.exec(QStringLiteral("UPDATE %1 SET TP = ? WHERE A1 = ?").arg(tableIn(c)),
           {TicketHeader::closed(), ticket});
}

int TicketLineStore::removeAll(Transaction& transaction, const QString& ticket)
{
    posting::requireOpen(transaction);
    DataFile& c = transaction.file();
    return c.query(QStringLiteral("DELETE FROM %1 WHERE A1 = ?").arg(tableIn(c)), {ticket}).numRowsAffected();
}

// Takes the line by non-const reference so the caller gets the new number back.
void TicketLineStore::write(Transaction& transaction, TicketLine& l)
{
    posting::requireOpen(transaction);
    DataFile& c = transaction.file();
    // One above the largest stored ID, and 1 in an empty table because COALESCE turns the missing
    // maximum into 0: with 41 as the largest, the line gets 42. Reading the maximum and inserting
    // belong in the same transaction, or two writers could work out the same number. Deleting the
    // last line frees its number for the next one.
    l.id = c.scalar(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM %1").arg(tableIn(c))).toLongLong();
    c.exec(QStringLiteral("INSERT INTO %1 (ID, A1, A2, HI, HF, VL, A3, A4, TP, DATA, memo2, QT) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
               .arg(tableIn(c)),
           {l.id, l.ticket, l.client, storedTime(l.start), storedTime(l.end), qlonglong(l.value.raw()),
            l.professional, l.service, l.state, dates::bindable(l.date), l.note,
            qlonglong(l.quantity.raw())});
}

// Ordering by ID gives the order of adding, since write() numbers each line above those stored.
QList<TicketLine> TicketLineStore::linesOf(DataFile& connection, const QString& ticket)
{
    Rows q = connection.query(QStringLiteral("SELECT %1 FROM %2 WHERE A1 = ? ORDER BY ID")
                                  .arg(columns(connection.schemaOf(fileName())), tableIn(connection)),
                              {ticket});
    QList<TicketLine> out;
    while (q.next())
        out << fromRow(q);
    return out;
}

QList<TicketLine> TicketLineStore::allLines(const QString& ticket) const
{
    DataFile file(m_folder, fileName());
    return linesOf(file, ticket);
}

// Checks the header twice: first to refuse early with the right message, then again inside the
// transaction that inserts. Each refusal returns with `added` false and nothing written; those for
// an empty field also set `focus`.
TicketLineStore::AddResult TicketLineStore::add(const QString& ticket, const QString& client,
                                                const QString& professional, const QString& service,
                                                const QString& note, const QDateTime& now)
{
    AddResult result;
    const auto header = TicketHeaderStore(m_folder).load(ticket);
    if (!header) {
        result.message = noTicket();
        return result;
    }
    if (!header->isOpen()) {
        result.message = ticketClosed();
        return result;
    }
    if (client.isEmpty()) {
        result.message = clientMissing();
        result.focus = Field::Client;
        return result;
    }
    if (professional.isEmpty()) {
        result.message = professionalMissing();
        result.focus = Field::Professional;
        return result;
    }
    if (service.isEmpty()) {
        result.message = serviceMissing();
        result.focus = Field::Service;
        return result;
    }
    // The price is copied into the line, so a later change in the catalogue does not alter lines
    // already added. A service not found gets a zero value and is still added.
    const auto catalogued = services::find(m_folder, service);

    // The end time and quantity keep their defaults: the end is stored as NULL and the quantity as
    // zero.
    TicketLine l;
    l.ticket = ticket;
    l.client = client;
    l.start = now.time().toString(QStringLiteral("HH:mm"));
    l.value = catalogued ? catalogued->price : Money();
    l.professional = professional;
    l.service = service;
    l.state = TicketHeader::open();
    l.date = now.date();
    l.note = note;

    DataFile file(m_folder, fileName());
    // Attaching FECHA.mdb lets the second header check run on the connection that inserts the
    // line, inside its transaction. It comes before the Transaction is created and before the
    // first use of the header's table.
    TicketHeaderStore::attach(file);
    Transaction tx(file);
    // The ticket may have been recorded since it was read: checked again where the line is written.
    const auto current = TicketHeaderStore::read(file, ticket);
    // Tells apart a ticket deleted since the first check, which gets the message for no ticket,
    // from one closed since then.
    if (!current || !current->isOpen()) {
        result.message = current ? ticketClosed() : noTicket();
        return result;
    }
    write(tx, l);
    tx.commit();
    result.added = true;
    // Copied after write(), so the returned line carries its new ID.
    result.line = l;
    return result;
}

// Leaves out closed lines, unlike allLines(); the file is this connection's own, so TABE needs no
// schema name.
QList<TicketLine> TicketLineStore::openLines(const QString& ticket) const
{
    DataFile file(m_folder, fileName());
    Rows q =
        file.query(QStringLiteral("SELECT %1 FROM TABE WHERE A1 = ? AND TP = ? ORDER BY ID").arg(columns()),
                   {ticket, TicketHeader::open()});
    QList<TicketLine> out;
    while (q.next())
        out << fromRow(q);
    return out;
}

// Finds the line whatever its state, so a line found here may still be refused by update().
std::optional<TicketLine> TicketLineStore::load(qint64 id) const
{
    DataFile file(m_folder, fileName());
    Rows q = file.query(QStringLiteral("SELECT %1 FROM TABE WHERE ID = ?").arg(columns()), {id});
    if (!q.next())
        return std::nullopt;
    return fromRow(q);
}

// The state is tested in the UPDATE itself, so no separate read is needed to learn whether the
// line is still open. Client, service, date, note and quantity of `edited` are ignored.
bool TicketLineStore::rewrite(Transaction& transaction, const TicketLine& edited)
{
    posting::requireOpen(transaction);
    DataFile& c = transaction.file();
    return c.query(QStringLiteral("UPDATE %1 SET HI = ?, HF = ?, VL = ?, A3 = ? WHERE ID = ? AND TP = ?")
                       .arg(tableIn(c)),
                   {storedTime(edited.start), storedTime(edited.end), qlonglong(edited.value.raw()),
                    edited.professional, edited.id, TicketHeader::open()})
               .numRowsAffected() > 0;
}

// Wraps rewrite() in a transaction of its own. The commit also runs when no line matched, which
// then has nothing to save.
bool TicketLineStore::update(const TicketLine& edited)
{
    DataFile file(m_folder, fileName());
    Transaction tx(file);
    const bool changed = rewrite(tx, edited);
    tx.commit();
    return changed;
}

// A closed line stays and gives false, just as an unknown ID does; removeAll() is the one that
// deletes lines in any state.
bool TicketLineStore::removeOpen(Transaction& transaction, qint64 id)
{
    posting::requireOpen(transaction);
    DataFile& c = transaction.file();
    return c.query(QStringLiteral("DELETE FROM %1 WHERE ID = ? AND TP = ?").arg(tableIn(c)),
                   {id, TicketHeader::open()})
               .numRowsAffected() > 0;
}

} // namespace tervix
