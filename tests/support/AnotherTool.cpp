/*
 * Puts data files into states the files' own triggers would refuse, or that no SQL could produce.
 * One function drops the triggers and runs the caller's SQL in a single batch; the other asks
 * SQLite where a table's leaf pages lie, closes the connection, and only then writes over them on
 * disk. A failed ASSERT returns from the helper alone, and the calling test goes on.
 */
#include "support/AnotherTool.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace tervix::test {

void storeAsAnotherTool(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    QStringList triggers;
    sqlite3_stmt* list = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'trigger'", -1, &list, nullptr),
        SQLITE_OK);
    // The names are gathered first and the statement finalized, so no read of sqlite_master is
    // open while the DROPs change it.
    while (sqlite3_step(list) == SQLITE_ROW)
        triggers << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    QString statements;
    for (const QString& name : triggers)
        statements += QStringLiteral("DROP TRIGGER \"%1\";").arg(name);
    // sqlite3_exec runs the batch in order and stops at the first error; what ran before it stays
    // done unless `sql` opened a transaction.
    statements += sql;
    EXPECT_EQ(sqlite3_exec(db, statements.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

void overwriteLastLeafPages(const QString& path, const QString& table)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    qint64 pageSize = 0;
    QList<qint64> leaves; // in key order
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &q, nullptr), SQLITE_OK);
    if (sqlite3_step(q) == SQLITE_ROW)
        pageSize = sqlite3_column_int64(q, 0);
    sqlite3_finalize(q);
    // dbstat exists only in SQLite builds with SQLITE_ENABLE_DBSTAT_VTAB; elsewhere this prepare
    // fails. Sorting by path gives tree order, which page numbers need not follow.
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY path",
                           -1, &q, nullptr),
        SQLITE_OK)
        << sqlite3_errmsg(db);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(q, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(q) == SQLITE_ROW)
        leaves << sqlite3_column_int64(q, 0);
    sqlite3_finalize(q);
    sqlite3_close(db);
    ASSERT_GT(pageSize, 0);
    ASSERT_GE(leaves.size(), 2) << "too few rows in " << name.constData();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // With 5 leaves this starts at index 2 and overwrites three; the minimum of 2 leaves at least
    // one intact.
    for (qsizetype i = leaves.size() / 2; i < leaves.size(); ++i) {
        // Pages count from 1: with 4096-byte pages, page 3 begins at byte 8192.
        ASSERT_TRUE(file.seek((leaves[i] - 1) * pageSize));
        ASSERT_EQ(file.write(QByteArray(int(pageSize), '\xA5')), pageSize);
    }
}

} // namespace tervix::test
