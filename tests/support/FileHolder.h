#pragma once

// Another program holding a data file: a plain SQLite connection of its own (as an SQLite browser
// keeps one) that has begun something and not finished it.

#include "data/DataFile.h"

#include <QString>

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace tervix::test {

class FileHolder
{
public:
    // Opens the file at `path` and runs `sql` there, leaving what it begins open: "BEGIN; UPDATE …"
    // holds the file as a change not yet written does, "BEGIN EXCLUSIVE" as a writer in the middle
    // of its commit, "BEGIN; SELECT …" as a reader that has not finished.
    FileHolder(const QString& path, const QString& sql)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path.toStdString());
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string text = error ? error : "";
            sqlite3_free(error);
            sqlite3_close(m_db);
            throw std::runtime_error("cannot hold " + path.toStdString() + ": " + text);
        }
    }
    ~FileHolder() { release(); }
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;

    // The other program lets go, writing nothing.
    void release()
    {
        if (!m_db)
            return;
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite3* m_db = nullptr;
};

// While it lives, the data layer waits a fifth of a second for a held file instead of the
// program's five: the tests that hold a file on purpose need not wait for nothing.
struct ShortBusyWait
{
    ShortBusyWait() { DataFile::setBusyTimeoutForTests(200); }
    ~ShortBusyWait() { DataFile::setBusyTimeoutForTests(0); }
};

} // namespace tervix::test
