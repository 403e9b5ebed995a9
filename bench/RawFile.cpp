/*
 * Runs SQL straight on SQLite's C API and turns a failed open, prepare, bind or step into an
 * exception. A RawStatement keeps a reference to its RawFile for error messages and finalizes its
 * statement when destroyed, so it must go before the file does: sqlite3_close refuses a connection
 * that still has statements. A run is bind(), then step() until it answers false, or readAll();
 * the next bind() starts the statement over.
 */
#include "RawFile.h"

#include "data/StoredAmount.h"
#include "data/TextCollation.h"

#include <sqlite3.h>

#include <stdexcept>

namespace tervix {

namespace {

[[noreturn]] void fail(sqlite3* db, const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}

// Something read from each value, so that no read is skipped.
volatile qint64 g_sink = 0;

} // namespace

RawFile::RawFile(const QString& path)
{
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new empty database. A
    // failed open usually still leaves a handle, and the destructor does not run when a
    // constructor throws, so the message is copied out and the handle closed here, in that order.
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw std::runtime_error("open " + path.toStdString() + ": " + message);
    }
    sqlite3_busy_timeout(m_db, 5000);
    text::registerOn(m_db);
    storedamount::registerOn(m_db);
}

RawFile::~RawFile()
{
    sqlite3_close(m_db);
}

void RawFile::attach(const QString& path, const QString& alias)
{
    RawStatement attach(*this, "ATTACH DATABASE ? AS ?");
    attach.bind({path, alias});
    attach.step();
}

void RawFile::exec(const char* sql)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(m_db, sql);
}

qint64 RawFile::rows(const char* sql, const QVariantList& values)
{
    RawStatement statement(*this, sql);
    statement.bind(values);
    return statement.readAll();
}

RawStatement::RawStatement(RawFile& file, const char* sql) : m_file(file)
{
    if (sqlite3_prepare_v2(file.handle(), sql, -1, &m_stmt, nullptr) != SQLITE_OK)
        fail(file.handle(), sql);
}

RawStatement::~RawStatement()
{
    sqlite3_finalize(m_stmt);
}

void RawStatement::bind(const QVariantList& values)
{
    // SQLite refuses to bind to a statement that is in the middle of its rows. The reset also
    // clears the old values, so a shorter list leaves NULL in the places it does not reach.
    reset();
    for (int i = 0; i < values.size(); ++i)
        bindValue(i + 1, values[i]);
}

void RawStatement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

void RawStatement::bindValue(int index, const QVariant& v)
{
    int rc = SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        rc = sqlite3_bind_int64(m_stmt, index, v.toLongLong());
        break;
    case QMetaType::UnknownType:
        rc = sqlite3_bind_null(m_stmt, index);
        break;
    default: {
        // Types not listed above, a double among them, are bound as text. The bytes die with this
        // block, so SQLITE_TRANSIENT makes SQLite keep its own copy.
        const QByteArray utf8 = v.toString().toUtf8();
        rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
    if (rc != SQLITE_OK)
        fail(m_file.handle(), "bind");
}

bool RawStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail(m_file.handle(), sqlite3_sql(m_stmt));
    return false;
}

qint64 RawStatement::readAll()
{
    qint64 rows = 0;
    qint64 seen = 0;
    const int n = sqlite3_column_count(m_stmt);
    while (step()) {
        ++rows;
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(m_stmt, c)) {
            case SQLITE_INTEGER:
                seen += sqlite3_column_int64(m_stmt, c);
                break;
            case SQLITE_TEXT:
                // Asking for the pointer as well as the length makes SQLite deliver the text
                // itself. A row holding 7 and 'abc' adds 7 + 3 + 1 = 11.
                seen += sqlite3_column_bytes(m_stmt, c) + (sqlite3_column_text(m_stmt, c) ? 1 : 0);
                break;
            default:
                break;
            }
        }
    }
    g_sink = g_sink + seen;
    return rows;
}

void RawStatement::bindColumn(int index, const RawStatement& from, int column)
{
    if (sqlite3_bind_value(m_stmt, index, sqlite3_column_value(from.m_stmt, column)) != SQLITE_OK)
        fail(m_file.handle(), "bind");
}

qint64 RawStatement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

QString RawStatement::text(int column) const
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
                             sqlite3_column_bytes(m_stmt, column));
}

int RawStatement::columns() const
{
    return sqlite3_column_count(m_stmt);
}

} // namespace tervix
