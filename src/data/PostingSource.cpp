/*
 * Decides how a row posted to a shared file may leave it, and carries the deletion out. The row's
 * stored key is split into a kind and a number, which choose between deletion alone, with the
 * whole ticket, or through a settlement's reversal. A single-row deletion attaches the books'
 * files, opens its own transaction, asks for the refusal and deletes only when that is empty.
 * Block deletion runs in a transaction the caller already holds open.
 */
#include "data/PostingSource.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Schema.h"
#include "data/Transaction.h"

namespace tervix {

PostingSource PostingSource::fromKey(const QString& key)
{
    // Splits at the first colon: "SER:00000123" gives the kind "SER" and the number "00000123",
    // and further colons stay in the number.
    const qsizetype colon = key.indexOf(u':');
    if (colon < 0)
        return {key, {}};
    return {key.left(colon), key.mid(colon + 1)};
}

namespace {

// The kinds of the postings undone only whole. The ticket's recording, the simplified ticket and
// the sale closing post as SaleRecorder::sourceOf(); the settlements as their search window.
const QString TicketKind = QStringLiteral("SER");
const QString ReceiptKind = QStringLiteral("recbus");
const QString PaymentKind = QStringLiteral("pagbus");

} // namespace

PostingUndo PostingSource::undoneBy() const
{
    // Comes before the kinds, so a bare "SER" or "recbus" without a number still leaves as a
    // single row.
    if (number.isEmpty())
        return PostingUndo::Alone;
    if (kind == TicketKind)
        return PostingUndo::TicketDeletion;
    if (kind == ReceiptKind || kind == PaymentKind)
        return PostingUndo::SettlementReversal;
    return PostingUndo::Alone;
}

namespace posting {

QString ticketDeletionStep(const QString& number)
{
    return QStringLiteral("no \"Caixa\", informe %1 em \"EXCLUSÃO DE COMANDA PELO NÚMERO:\" e clique em "
                          "\"EXCLUIR COMANDA\"")
        .arg(number);
}

QString singleDeletionRefusal(const PostingSource& source, const QString& row)
{
    switch (source.undoneBy()) {
    case PostingUndo::Alone:
        return {};
    case PostingUndo::TicketDeletion:
        return QStringLiteral("%1 é da comanda %2 e só sai com a comanda inteira: %3. Nada foi excluído.")
            .arg(row, source.number, ticketDeletionStep(source.number));
    case PostingUndo::SettlementReversal:
        return QStringLiteral("%1 é da baixa de uma conta e só sai com o estorno dela (\"Estorna baixa\"). "
                              "Nada foi excluído.")
            .arg(row);
    }
    return {};
}

void attachBooks(DataFile& file, const SettlementBooks& books)
{
    for (const SettlementBook* book : books)
        book->attachTo(file);
}

std::optional<QString> singleRowRefusal(DataFile& file, const SingleRow& row, const SettlementBooks& books)
{
    // COALESCE turns a NULL posting into '', which undoneBy() judges as Alone; an invalid answer
    // is left to mean that no row has the key.
    const QVariant stored = file.scalar(QStringLiteral("SELECT COALESCE(%1, '') FROM %2 WHERE %3 = ?")
                                            .arg(row.sourceField, row.table, row.keyField),
                                        {row.key});
    if (!stored.isValid())
        return std::nullopt;
    const PostingSource source = PostingSource::fromKey(stored.toString());
    // The first book of the same kind answers, even with an empty text; without such a book the
    // general refusal below holds the row back.
    if (source.undoneBy() == PostingUndo::SettlementReversal)
        for (const SettlementBook* book : books)
            if (book->sourceKind() == source.kind)
                return book->refusalFor(file, source, row);
    return singleDeletionRefusal(source, row.name);
}

SingleRemoval removeSingleRow(DataFile& file, const SingleRow& row, const SettlementBooks& books)
{
    SingleRemoval r;
    attachBooks(file, books);
    Transaction transaction(file);
    // Asked inside the transaction that deletes, so the answer and the deletion rest on the same
    // state of the row.
    const std::optional<QString> refusal = singleRowRefusal(file, row, books);
    if (!refusal)
        return r;
    r.refusal = *refusal;
    if (!r.refusal.isEmpty())
        return r;
    file.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(row.table, row.keyField), {row.key});
    transaction.commit();
    r.removed = true;
    return r;
}

void requireOpen(const Transaction& transaction)
{
    if (!transaction.isOpen())
        throw DataError(QStringLiteral("Erro interno: lançamento fora de uma transação aberta."));
}

int removeRows(Transaction& transaction, const QString& fileName, const QString& table,
               const QString& sourceField, const PostingSource& source)
{
    requireOpen(transaction);
    if (!source.isUndoable())
        throw DataError(
            QStringLiteral("Erro interno: lançamentos sem número de origem não são excluídos em bloco."));
    DataFile& file = transaction.file();
    // The schema name picks one attached file, since another may have a table of the same name.
    // The whole key must match, so "SER:12" leaves "SER:123" alone.
    Rows q = file.query(
        QStringLiteral("DELETE FROM %1.%2 WHERE %3 = ?")
            .arg(schema::quoted(file.schemaOf(fileName)), schema::quoted(table), schema::quoted(sourceField)),
        {source.key()});
    return q.numRowsAffected();
}

} // namespace posting
} // namespace tervix
