#include "data/PostingSource.h"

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

namespace posting {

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
