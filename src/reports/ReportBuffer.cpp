/*
 * Refills one table of a report file within a single transaction. The constructor attaches the
 * source files, opens the transaction and deletes the old rows; add(), addRows() and copy() then
 * insert new ones, from single rows, a whole list or a SELECT. commit() keeps the result. A buffer
 * destroyed before that rolls back, and the table has its former rows again.
 */
#include "reports/ReportBuffer.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/PreparedQuery.h"
#include "data/Schema.h"
#include "data/Transaction.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace tervix {

ReportBuffer::ReportBuffer(const DataFolder& folder, const QString& bufferFile, const QString& table,
                           const QList<ReportSource>& sources)
{
    // An unknown file and an unknown table both end as a null m_table and the same error, before
    // any file is opened.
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
    // The delete belongs to the transaction, so a report that fails halfway does not lose the
    // previous contents.
    m_file->exec(QStringLiteral("DELETE FROM %1").arg(schema::quoted(m_table->name)));
}

ReportBuffer::~ReportBuffer()
{
    // The prepared statement goes first, as it belongs to the connection whose transaction is
    // ended next.
    m_insert.reset();
    m_transaction.reset(); // rolls back unless committed, before the file closes
}

// Turns the field names into quoted columns under the schema's own spelling, in the order given,
// and throws on a name the table does not have.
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
    // The statement is kept while the field list stays the same, so rows of one shape should be
    // added together; alternating between two lists prepares it anew each time.
    if (!m_insert || fields != m_insertFields) {
        m_insert.reset();
        // Also the check that makes the lookup in the loop below valid: an unknown field throws
        // here, before its null definition could be used.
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
        // Recorded last: if preparing throws, m_insert is still null and the next call builds the
        // statement again.
        m_insertFields = fields;
    }
    // A value missing at the end would keep the previous row's value in the prepared statement.
    if (values.size() != fields.size())
        throw DataError(QStringLiteral("Erro interno: a linha do relatório %1 tem %2 valores para %3 campos.")
                            .arg(m_table->name)
                            .arg(values.size())
                            .arg(fields.size()));
    // A null QString would be bound as NULL, so the loop puts in an empty, non-null one for text
    // fields. The size check above also keeps the index within m_textField.
    QVariantList bound = values;
    // Text fields hold '' when empty, never NULL.
    for (qsizetype i = 0; i < bound.size(); ++i)
        if (m_textField[i] && bound[i].isNull())
            bound[i] = QStringLiteral("");
    m_insert->run(bound);
}

// Inserts many rows and returns their number. An error partway throws and leaves the earlier rows
// in the open transaction, where they vanish if the buffer is destroyed without a commit. With no
// rows it returns 0 before the field names are checked.
int ReportBuffer::addRows(const QStringList& fields, const QList<QVariantList>& rows)
{
    if (rows.isEmpty())
        return 0;
    QList<bool> textField;
    for (const QString& f : fields) {
        const FieldDef* def = m_table->field(f);
        if (!def)
            throw DataError(QStringLiteral("A tabela %1 não tem o campo %2.").arg(m_table->name, f));
        textField << (def->type == FieldType::Text || def->type == FieldType::Code);
    }
    // Thousands of lines: one statement prepared on the file's own SQLite handle and bound there
    // value by value (Qt SQL binds each value through a QVariant and a copy of the row, which
    // costs several times the insert itself).
    const QVariant handle = m_file->database().driver()->handle();
    // The driver returns its handle inside a QVariant; the type name is compared first because the
    // cast is valid for an sqlite3* alone.
    sqlite3* db = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                      ? *static_cast<sqlite3* const*>(handle.data())
                      : nullptr;
    if (!db)
        throw DataError(QStringLiteral("Erro ao gravar o arquivo de relatório %1.").arg(m_file->fileName()));
    QStringList marks;
    for (qsizetype i = 0; i < fields.size(); ++i)
        marks << QStringLiteral("?");
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(schema::quoted(m_table->name), columnList(fields), marks.join(u','))
                               .toUtf8();
    sqlite3_stmt* raw = nullptr;
    // Builds the error when called, since SQLite's message describes the latest call on the
    // connection and another call could replace it.
    const auto failed = [&] {
        return DataError(QStringLiteral("Erro ao gravar o arquivo de relatório %1.").arg(m_file->fileName()),
                         QString::fromUtf8(sqlite3_errmsg(db)));
    };
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &raw, nullptr) != SQLITE_OK)
        throw failed();
    // Finalizes the statement on every way out, the throws in the loop included.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> insert(raw, sqlite3_finalize);
    for (const QVariantList& values : rows) {
        if (values.size() != fields.size())
            throw DataError(
                QStringLiteral("Erro interno: a linha do relatório %1 tem %2 valores para %3 campos.")
                    .arg(m_table->name)
                    .arg(values.size())
                    .arg(fields.size()));
        // SQLite refuses new bindings on a statement that has been stepped and not reset. A reset
        // keeps the old bindings, so each row must bind every parameter.
        sqlite3_reset(raw);
        for (int i = 0; i < int(values.size()); ++i) {
            const QVariant& v = values[i];
            // Int and LongLong are bound as integers; other types, a double included, go in as
            // their toString() text. Parameters count from 1, hence i + 1.
            const int id = v.typeId();
            // Text fields hold '' when empty, never NULL.
            if (!v.isValid() || (id != QMetaType::QString && v.isNull()))
                textField[i] ? sqlite3_bind_text(raw, i + 1, "", 0, SQLITE_STATIC)
                             : sqlite3_bind_null(raw, i + 1);
            else if (id == QMetaType::LongLong || id == QMetaType::Int)
                sqlite3_bind_int64(raw, i + 1, v.toLongLong());
            else {
                const QString text = v.toString();
                // The length is in bytes, two per UTF-16 unit, so "0042" gives 8. SQLITE_TRANSIENT
                // makes SQLite copy the text, which is gone before the step below runs.
                sqlite3_bind_text16(raw, i + 1, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(raw) != SQLITE_DONE)
            throw failed();
    }
    return int(rows.size());
}

// Fills the table straight from a SELECT, which can read the attached files by their aliases. Its
// columns must come in the order of fields, as SQL matches them by position; values fill its
// placeholders. Returns the number of rows inserted.
int ReportBuffer::copy(const QStringList& fields, const QString& select, const QVariantList& values)
{
    Rows q = m_file->query(
        QStringLiteral("INSERT INTO %1 (%2) ").arg(schema::quoted(m_table->name), columnList(fields)) +
            select,
        values);
    return q.numRowsAffected();
}

void ReportBuffer::commit()
{
    m_transaction->commit();
}

// Creating the buffer is what clears the table, and the caller owns the result. The clearing lasts
// only if commit() is called on it.
std::unique_ptr<ReportBuffer> ClearReportBuffer(const DataFolder& folder, const QString& bufferFile,
                                                const QString& table, const QList<ReportSource>& sources)
{
    return std::make_unique<ReportBuffer>(folder, bufferFile, table, sources);
}

} // namespace tervix
