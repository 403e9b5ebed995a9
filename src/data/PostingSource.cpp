#include "data/PostingSource.h"

#include "accounts/AccountSettlement.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Schema.h"
#include "data/Transaction.h"

namespace tervix {

PostingSource PostingSource::fromKey(const QString& key)
{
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
    if (number.isEmpty())
        return PostingUndo::Alone;
    if (kind == TicketKind)
        return PostingUndo::TicketDeletion;
    if (kind == ReceiptKind || kind == PaymentKind)
        return PostingUndo::SettlementReversal;
    return PostingUndo::Alone;
}

namespace posting {

QString singleDeletionRefusal(const PostingSource& source, const QString& row)
{
    switch (source.undoneBy()) {
    case PostingUndo::Alone:
        return {};
    case PostingUndo::TicketDeletion:
        return QStringLiteral("%1 é da comanda %2 e só sai com a comanda inteira: no \"Caixa\", informe %2 "
                              "em \"EXCLUSÃO DE COMANDA PELO NÚMERO:\" e clique em \"EXCLUIR COMANDA\". "
                              "Nada foi excluído.")
            .arg(row, source.number);
    case PostingUndo::SettlementReversal: {
        const QString account = AccountSettlement::accountOf(source);
        const bool receipt = source.kind == ReceiptKind;
        return QStringLiteral("%1 é %2 da conta %3 e só sai com o estorno dele: %4. Nada foi excluído.")
            .arg(row, receipt ? QStringLiteral("do recebimento") : QStringLiteral("do pagamento"), account,
                 AccountSettlement::whereToReverse(receipt ? QStringLiteral("Contas a Receber")
                                                           : QStringLiteral("Contas a Pagar"),
                                                   account));
    }
    }
    return {};
}

std::optional<QString> singleRowRefusal(DataFile& file, const SingleRow& row)
{
    const QVariant source = file.scalar(QStringLiteral("SELECT COALESCE(%1, '') FROM %2 WHERE %3 = ?")
                                            .arg(row.sourceField, row.table, row.keyField),
                                        {row.key});
    if (!source.isValid())
        return std::nullopt;
    return singleDeletionRefusal(PostingSource::fromKey(source.toString()), row.name);
}

SingleRemoval removeSingleRow(DataFile& file, const SingleRow& row)
{
    SingleRemoval r;
    Transaction transaction(file);
    const std::optional<QString> refusal = singleRowRefusal(file, row);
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
    QSqlQuery q = file.query(
        QStringLiteral("DELETE FROM %1.%2 WHERE %3 = ?")
            .arg(schema::quoted(file.schemaOf(fileName)), schema::quoted(table), schema::quoted(sourceField)),
        {source.key()});
    return q.numRowsAffected();
}

} // namespace posting
} // namespace tervix
