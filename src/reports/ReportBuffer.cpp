#include "reports/ReportBuffer.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/PreparedQuery.h"
#include "data/Schema.h"
#include "data/Transaction.h"

namespace tervix {

ReportBuffer::ReportBuffer(const DataFolder& folder, const QString& bufferFile, const QString& table,
                           const QList<ReportSource>& sources)
{
    const FileDef* file = schema::findFile(bufferFile);
    m_table = file ? file->table(table) : nullptr;
    if (!m_table)
        throw DataError(QStringLiteral("O arquivo de relatório %1 não tem a tabela %2.")
                            .arg(schema::bareName(bufferFile), table));
    m_file = std::make_unique<DataFile>(folder, file->name);
    // Files are attached before the transaction starts: SQLite attaches none inside one.
    for (const ReportSource& source : sources)
        m_file->attach(source.file, source.alias);
    m_transaction = std::make_unique<Transaction>(*m_file);
    m_file->exec(QStringLiteral("DELETE FROM %1").arg(schema::quoted(m_table->name)));
}

ReportBuffer::~ReportBuffer()
{
    m_insert.reset();
    m_transaction.reset(); // rolls back unless committed, before the file closes
}

QString ReportBuffer::columnList(const QStringList& fields) const
{
    QStringList columns;
    for (const QString& f : fields) {
        const FieldDef* def = m_table->field(f);
        if (!def)
            throw DataError(QStringLiteral("A tabela %1 não tem o campo %2.").arg(m_table->name, f));
        columns << schema::quoted(def->name);
    }
    return columns.join(u',');
}

void ReportBuffer::add(const QStringList& fields, const QVariantList& values)
{
    if (!m_insert || fields != m_insertFields) {
        m_insert.reset();
        const QString columns = columnList(fields);
        QStringList marks;
        m_textField.clear();
        for (const QString& f : fields) {
            const FieldType type = m_table->field(f)->type;
            m_textField << (type == FieldType::Text || type == FieldType::Code);
            marks << QStringLiteral("?");
        }
        m_insert = std::make_unique<PreparedQuery>(
            *m_file, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(schema::quoted(m_table->name), columns, marks.join(u',')));
        m_insertFields = fields;
    }
    // A value missing at the end would keep the previous row's value in the prepared statement.
    if (values.size() != fields.size())
        throw DataError(QStringLiteral("Erro interno: a linha do relatório %1 tem %2 valores para %3 campos.")
                            .arg(m_table->name)
                            .arg(values.size())
                            .arg(fields.size()));
    QVariantList bound = values;
    // Text fields hold '' when empty, never NULL.
    for (qsizetype i = 0; i < bound.size(); ++i)
        if (m_textField[i] && bound[i].isNull())
            bound[i] = QStringLiteral("");
    m_insert->run(bound);
}

int ReportBuffer::copy(const QStringList& fields, const QString& select, const QVariantList& values)
{
    QSqlQuery q = m_file->query(
        QStringLiteral("INSERT INTO %1 (%2) ").arg(schema::quoted(m_table->name), columnList(fields)) +
            select,
        values);
    return q.numRowsAffected();
}

void ReportBuffer::commit()
{
    m_transaction->commit();
}

std::unique_ptr<ReportBuffer> ClearReportBuffer(const DataFolder& folder, const QString& bufferFile,
                                                const QString& table, const QList<ReportSource>& sources)
{
    return std::make_unique<ReportBuffer>(folder, bufferFile, table, sources);
}

} // namespace tervix
