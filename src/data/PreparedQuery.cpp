#include "data/PreparedQuery.h"

#include "data/DataError.h"
#include "data/DataFile.h"

#include <QSqlError>

namespace tervix {

PreparedQuery::PreparedQuery(DataFile& file, const QString& sql)
    : m_file(file), m_fileName(file.fileName()), m_sql(sql), m_rows(file, QSqlQuery(file.database()), sql)
{
    QSqlQuery& query = m_rows.statement();
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw DataError(QStringLiteral("Erro ao consultar o arquivo de dados %1.").arg(m_fileName),
                        query.lastError().text() + QStringLiteral(" [") + sql + u']');
}

Rows& PreparedQuery::run(const QVariantList& values)
{
    QSqlQuery& query = m_rows.statement();
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        // An empty field's text is often a null QString, which Qt would bind as NULL; text is
        // never missing in the salon's files, so it goes in as ''. "No value" (a date not given)
        // is an invalid QVariant.
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            query.bindValue(int(i), QStringLiteral(""));
        else
            query.bindValue(int(i), v);
    }
    if (!query.exec())
        Rows::fail(m_file, query, m_sql);
    return m_rows;
}

} // namespace tervix
