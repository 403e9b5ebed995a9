#include "data/Rows.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/HeldFile.h"
#include "data/Schema.h"
#include "data/StoredAmount.h"

#include <QSqlError>

#include <sqlite3.h>

namespace tervix {

Rows::Rows(DataFile& file, QSqlQuery query, const QString& sql)
    : m_file(&file), m_query(std::move(query)), m_sql(sql)
{
}

bool Rows::next()
{
    if (m_query.next())
        return true;
    // At the end of the rows the statement has no error; a stop before the end has one.
    if (m_query.lastError().type() != QSqlError::NoError)
        fail(*m_file, m_query, m_sql);
    return false;
}

void Rows::fail(DataFile& file, QSqlQuery& query, const QString& sql)
{
    const QSqlError error = query.lastError();
    const QString detail = error.text() + QStringLiteral(" [") + sql + u']';
    // A file another program holds is named, whichever of the connection's files it is.
    if (heldfile::isBusy(error)) {
        query.finish();
        throw heldfile::error(file, detail);
    }
    // A value the files' guard refused, or a stored one that no sum takes, is told as such.
    if (const auto refused = schema::guardRefusal(error.databaseText()))
        throw DataError(*refused, detail);
    query.finish();
    if (const auto invalid = storedamount::refusal(file, error.databaseText()))
        throw UnsummableAmount(*invalid, detail);
    // A file damaged past its first pages is only found when the read reaches them.
    const int primary = error.nativeErrorCode().toInt() & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        throw DataError(
            QStringLiteral("O arquivo %1 não é um arquivo de dados do programa ou está danificado.")
                .arg(file.fileName()),
            detail);
    throw DataError(QStringLiteral("Erro ao gravar ou ler o arquivo de dados %1.").arg(file.fileName()),
                    detail);
}

} // namespace tervix
