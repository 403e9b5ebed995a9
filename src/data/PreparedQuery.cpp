#include "data/PreparedQuery.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/HeldFile.h"
#include "data/Schema.h"
#include "data/StoredAmount.h"

#include <QSqlError>

namespace tervix {

PreparedQuery::PreparedQuery(DataFile& file, const QString& sql)
    : m_file(file), m_fileName(file.fileName()), m_sql(sql), m_query(file.database())
{
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql))
        throw DataError(QStringLiteral("Erro ao consultar o arquivo de dados %1.").arg(m_fileName),
                        m_query.lastError().text() + QStringLiteral(" [") + sql + u']');
}

QSqlQuery& PreparedQuery::run(const QVariantList& values)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        // An empty field's text is often a null QString, which Qt would bind as NULL; text is
        // never missing in the salon's files, so it goes in as ''. "No value" (a date not given)
        // is an invalid QVariant.
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            m_query.bindValue(int(i), QStringLiteral(""));
        else
            m_query.bindValue(int(i), v);
    }
    if (!m_query.exec()) {
        const QSqlError error = m_query.lastError();
        const QString detail = error.text() + QStringLiteral(" [") + m_sql + u']';
        // A file another program holds is named, whichever of the connection's files it is.
        if (heldfile::isBusy(error)) {
            m_query.finish();
            throw heldfile::error(m_file, detail);
        }
        // A value the files' guard refused, or a stored one that no sum takes, is told as such.
        if (const auto refused = schema::guardRefusal(error.databaseText()))
            throw DataError(*refused, detail);
        m_query.finish();
        if (const auto invalid = storedamount::refusal(m_file, error.databaseText()))
            throw UnsummableAmount(*invalid, detail);
        throw DataError(QStringLiteral("Erro ao gravar ou ler o arquivo de dados %1.").arg(m_fileName),
                        detail);
    }
    return m_query;
}

} // namespace tervix
