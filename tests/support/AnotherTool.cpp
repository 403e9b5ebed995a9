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
    while (sqlite3_step(list) == SQLITE_ROW)
        triggers << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    QString statements;
    for (const QString& name : triggers)
        statements += QStringLiteral("DROP TRIGGER \"%1\";").arg(name);
    statements += sql;
    EXPECT_EQ(sqlite3_exec(db, statements.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace tervix::test
