#pragma once

#include <QString>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace tervix {

class RawStatement;

// A data file opened with the SQLite C API alone (sqlite3_open_v2, prepare, step): the yardstick
// the view benchmarks hold the program's own reads against. The functions the data layer registers
// on every connection of the program are registered here as it does (the text comparisons COLLATE
// CASEFOLD and LIKE, the check of a stored amount that a sum reads), so the program's own SQL runs
// here unchanged and a query compares and adds up exactly as the program's does. Failures throw
// std::runtime_error with SQLite's message.
class RawFile
{
public:
    explicit RawFile(const QString& path);
    ~RawFile();
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    void attach(const QString& path, const QString& alias);
    // Runs statements without values or rows ("BEGIN", "COMMIT", "DELETE FROM Rela2").
    void exec(const char* sql);
    // Runs one query, reading every column of every row; answers the rows.
    qint64 rows(const char* sql, const QVariantList& values = {});
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// One prepared statement, run again with other values.
class RawStatement
{
public:
    RawStatement(RawFile& file, const char* sql);
    ~RawStatement();
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    // Resets the statement and binds `values` in order: text, whole numbers, or NULL for an
    // invalid QVariant.
    void bind(const QVariantList& values);
    // For a statement filled value by value: reset() first, then bindValue() / bindColumn().
    void reset();
    void bindValue(int index, const QVariant& value); // index from 1
    // The next row; false after the last.
    bool step();
    // Steps every row, reading every column; answers the rows.
    qint64 readAll();
    // Binds a column of another statement's current row as value `index` (from 1) of this one.
    void bindColumn(int index, const RawStatement& from, int column);
    qint64 integer(int column) const;
    QString text(int column) const;
    int columns() const;
    sqlite3_stmt* handle() const { return m_stmt; }

private:
    RawFile& m_file;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace tervix
