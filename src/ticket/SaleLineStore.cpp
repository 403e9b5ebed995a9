/*
 * Reads, writes and deletes the lines of recorded sales in the table regi. One column list serves
 * both the SELECT and the INSERT, and one reader serves both linesOf and removeTicket. linesOf
 * opens the file itself, while the other calls work on the caller's connection, so that a sale's
 * lines stand or fall with the rest of its transaction.
 */
#include "ticket/SaleLineStore.h"

#include "data/Codes.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/PostingSource.h"
#include "data/Schema.h"
#include "data/StoredAmount.h"
#include "data/TextCollation.h"
#include "data/Transaction.h"

namespace tervix {

namespace {

// The order is a contract: fromRow reads by position (nr is 0, MEMO2 is 17) and post binds its
// values in the same order. A column added in the middle shifts every index after it in both.
const QString Columns =
    QStringLiteral("nr, pcomi, data, total, tt1, tt2, pagamento, NOME, CLI, NRF, memo, quant, "
                   "produto, vlunit, subtot, cod, profissi, MEMO2");

QString tableIn(DataFile& connection)
{
    // The schema is looked up because regi.mdb may be the connection's own file or one attached to
    // it; the prefix lets the same SQL serve both cases.
    return schema::quoted(connection.schemaOf(SaleLineStore::fileName())) + QStringLiteral(".regi");
}

// Columns, as the lines are read (storedamount::columns): their amounts make figures and
// reversals.
QString selectedColumns(DataFile& connection)
{
    return storedamount::columns(QStringLiteral("regi"), Columns,
                                 QStringLiteral("total, tt1, tt2, quant, vlunit, subtot"),
                                 connection.schemaOf(SaleLineStore::fileName()));
}

QVariant raw(Money m)
{
    // Amounts are bound as their raw integer, not as formatted text.
    return qlonglong(m.raw());
}

SaleLine fromRow(const Rows& q)
{
    SaleLine l;
    l.number = q.value(0).toString();
    l.commission = q.value(1).toString();
    l.date = dates::fromStored(q.value(2).toString());
    l.total = Money::fromStored(q.value(3));
    l.services = Money::fromStored(q.value(4));
    l.products = Money::fromStored(q.value(5));
    l.payment = q.value(6).toString();
    l.salon = q.value(7).toString();
    l.client = q.value(8).toString();
    l.ticket = q.value(9).toString();
    l.message = q.value(10).toString();
    l.quantity = Quantity::fromStored(q.value(11));
    l.item = q.value(12).toString();
    l.unitPrice = Money::fromStored(q.value(13));
    l.subtotal = Money::fromStored(q.value(14));
    l.code = q.value(15).toString();
    l.professional = q.value(16).toString();
    l.note = q.value(17).toString();
    return l;
}

QList<SaleLine> read(DataFile& connection, const QString& ticket)
{
    // The rowid order gives the lines back as they were recorded; a ticket without any gives an
    // empty list.
    Rows q = connection.query(QStringLiteral("SELECT %1 FROM %2 WHERE NRF = ? ORDER BY rowid")
                                  .arg(selectedColumns(connection), tableIn(connection)),
                              {ticket});
    QList<SaleLine> out;
    while (q.next())
        out << fromRow(q);
    return out;
}

} // namespace

void SaleLineStore::attach(DataFile& connection)
{
    connection.attach(fileName(), QStringLiteral("regi"));
}

// The lines of one sale share a number, so it is taken once, before the first line is posted, and
// set on each; post writes the number it is handed.
QString SaleLineStore::nextNumber(DataFile& connection)
{
    return nextCode(connection, QStringLiteral("regi"), QStringLiteral("nr"), NumberWidth,
                    connection.schemaOf(fileName()));
}

void SaleLineStore::post(Transaction& transaction, const SaleLine& l)
{
    posting::requireOpen(transaction);
    DataFile& c = transaction.file();
    // NOMEBUSCA is the nineteenth value, after the eighteen of Columns. It holds the client's
    // folded name, by which PurchaseHistory finds the line; without it the sale would be missing
    // from the client's history.
    c.exec(QStringLiteral(
               "INSERT INTO %1 (%2, NOMEBUSCA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
               "?, ?)")
               .arg(tableIn(c), Columns),
           {l.number, l.commission, dates::bindable(l.date), raw(l.total), raw(l.services), raw(l.products),
            l.payment, l.salon, l.client, l.ticket, l.message, qlonglong(l.quantity.raw()), l.item,
            raw(l.unitPrice), raw(l.subtotal), l.code, l.professional, l.note, text::folded(l.client)});
}

QList<SaleLine> SaleLineStore::removeTicket(Transaction& transaction, const QString& ticket)
{
    posting::requireOpen(transaction);
    DataFile& c = transaction.file();
    // The lines are read before the DELETE, since afterwards nothing would be left to answer with.
    // Both steps run in the caller's transaction, so a rollback brings the lines back.
    QList<SaleLine> lines = read(c, ticket);
    c.exec(QStringLiteral("DELETE FROM %1 WHERE NRF = ?").arg(tableIn(c)), {ticket});
    return lines;
}

QList<SaleLine> SaleLineStore::linesOf(const QString& ticket) const
{
    DataFile file(m_folder, fileName());
    return read(file, ticket);
}

} // namespace tervix
