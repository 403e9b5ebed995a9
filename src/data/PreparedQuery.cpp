#include "data/PreparedQuery.h"

#include "data/DataError.h"
#include "data/DataFile.h"

#include <QSqlError>

namespace tervix {

PreparedQuery::PreparedQuery(DataFile& file, const QString& sql)
    : m_fileName(file.fileName()), m_sql(sql), m_query(file.database())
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
    if (!m_query.exec())
        throw DataError(QStringLiteral("Erro ao gravar ou ler o arquivo de dados %1.").arg(m_fileName),
                        m_query.lastError().text() + QStringLiteral(" [") + m_sql + u']');
    return m_query;
}

} // namespace tervix
