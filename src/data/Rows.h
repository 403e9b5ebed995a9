#pragma once

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace tervix {

class DataFile;

// The rows of one statement of a DataFile, read one after the other. QSqlQuery::next() answers
// false both at the end of the rows and when the engine stops on an error (a value a sum refuses,
// a file another program holds, a page of the file damaged past the first ones): read through
// here, such a stop is the program's own DataError, worded as a failed statement is (the refused
// value with its file, field and row; the file held; the file damaged), so no list, report or
// figure is ever made of the rows before it. Lives no longer than its DataFile.
class Rows
{
public:
    Rows(DataFile& file, QSqlQuery query, const QString& sql);
    Rows(Rows&&) noexcept = default;
    Rows& operator=(Rows&&) noexcept = default;
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    // The next row; false at the end of the rows. Throws DataError when the engine stopped before.
    bool next();

    QVariant value(int index) const { return m_query.value(index); }
    QVariant value(const QString& name) const { return m_query.value(name); }
    bool isNull(int index) const { return m_query.isNull(index); }
    bool isNull(const QString& name) const { return m_query.isNull(name); }
    QSqlRecord record() const { return m_query.record(); }
    int numRowsAffected() const { return m_query.numRowsAffected(); }
    QVariant lastInsertId() const { return m_query.lastInsertId(); }
    // Lets go of the statement before its last row was read (the file is no longer read).
    void finish() { m_query.finish(); }

    // The statement itself, for PreparedQuery, which binds and runs it again.
    QSqlQuery& statement() { return m_query; }

    // Throws the program's error for a statement of `file` that the engine refused or stopped:
    // the file held, a value the guards refuse, a value no sum takes, or the file's own failure.
    [[noreturn]] static void fail(DataFile& file, QSqlQuery& query, const QString& sql);

private:
    DataFile* m_file;
    QSqlQuery m_query;
    QString m_sql;
};

} // namespace tervix
