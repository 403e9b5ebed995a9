#include "reports/ReportBuffer.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Schema.h"
#include "data/Transaction.h"

#include <QStringList>

namespace tervix {

ReportBuffer::ReportBuffer(const DataFolder& folder, const QString& bufferFile, const QString& table)
{
    const FileDef* file = schema::findFile(bufferFile);
    m_table = file ? file->table(table) : nullptr;
    if (!m_table)
        throw DataError(QStringLiteral("O arquivo de relatório %1 não tem a tabela %2.")
                            .arg(schema::bareName(bufferFile), table));
    m_file = std::make_unique<DataFile>(folder, file->name);
    m_transaction = std::make_unique<Transaction>(*m_file);
    m_file->exec(QStringLiteral("DELETE FROM %1").arg(schema::quoted(m_table->name)));
}

ReportBuffer::~ReportBuffer()
{
    m_transaction.reset(); // rolls back unless committed, before the file closes
}

void ReportBuffer::add(const QStringList& fields, const QVariantList& values)
{
    QStringList columns;
    QStringList marks;
    QVariantList bound = values;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString& f = fields[i];
        const FieldDef* def = m_table->field(f);
        if (!def)
            throw DataError(QStringLiteral("A tabela %1 não tem o campo %2.").arg(m_table->name, f));
        columns << schema::quoted(def->name);
        marks << QStringLiteral("?");
        // Text fields hold '' when empty, never NULL.
        if ((def->type == FieldType::Text || def->type == FieldType::Code) && i < bound.size() &&
            (bound[i].isNull() || (bound[i].typeId() == QMetaType::QString && bound[i].toString().isNull())))
            bound[i] = QStringLiteral("");
    }
    m_file->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(schema::quoted(m_table->name), columns.join(u','), marks.join(u',')),
                 bound);
}

void ReportBuffer::commit()
{
    m_transaction->commit();
}

std::unique_ptr<ReportBuffer> ClearReportBuffer(const DataFolder& folder, const QString& bufferFile,
                                                const QString& table)
{
    return std::make_unique<ReportBuffer>(folder, bufferFile, table);
}

} // namespace tervix
