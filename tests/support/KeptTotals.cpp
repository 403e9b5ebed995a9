/*
 * Looks at data files from outside the program and sets kept totals beside the rows they sum up.
 * The functions that take a path or folder name open plain SQLite connections and close them
 * before returning. cashYears and registerMonths read through DataFile instead and build both
 * sides as text of one shape, so a test can compare them as strings.
 */
#include "support/KeptTotals.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Schema.h"

#include <QFile>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace tervix::test {

void runAsAnotherProgram(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // EXPECT, not ASSERT, so that a refused statement still reaches the close below.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

QString anotherProgramSays(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    QString said;
    // The message is copied before the close, because sqlite3_errmsg's text belongs to the
    // connection.
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
        said = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
    // On success `error` is still null, which sqlite3_free accepts.
    sqlite3_free(error);
    sqlite3_close(db);
    return said;
}

QStringList triggerTexts(const QString& folder)
{
    QStringList out;
    const DataFolder names(folder);
    for (const FileDef& def : schema::dataFiles()) {
        sqlite3* db = nullptr;
        // Opened read-only, so a missing file is reported here; plain sqlite3_open would create an
        // empty one.
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(names.filePath(def.name)).constData(), &db,
                                  SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK)
            << def.name.toStdString();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' ORDER BY name", -1,
                           &stmt, nullptr);
        // The three-argument arg() fills all places in one pass, so a "%1" inside a trigger's SQL
        // would stay as it is.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out << QStringLiteral("%1 %2: %3")
                       .arg(def.name,
                            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))),
                            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    return out;
}

KeptAndBook cashYears(DataFolder& folder)
{
    DataFile cash(folder, QStringLiteral("Caixa.Mdb"));
    // The sort sits in the subquery because an ORDER BY outside would sort the single joined row.
    // CADA rows with A1 "2026-01-05" and "2026-03-02", both with A2 7 and with A5 100 and 250,
    // give "2026|7|350|2". Rows without A1 are left out of the book's side, and a NULL in any
    // joined column drops that row from the text.
    return {
        cash.column(QStringLiteral("SELECT group_concat(ANO || '|' || A2 || '|' || A5 || '|' || N, ';') "
                                   "FROM (SELECT * FROM CAIXAANO ORDER BY ANO, A2)"))
            .join(u','),
        cash.column(QStringLiteral("SELECT group_concat(y || '|' || A2 || '|' || s || '|' || n, ';') FROM "
                                   "(SELECT substr(A1, 1, 4) y, A2, SUM(A5) s, COUNT(*) n FROM CADA "
                                   "WHERE A1 IS NOT NULL GROUP BY 1, 2 ORDER BY 1, 2)"))
            .join(u',')};
}

KeptAndBook registerMonths(DataFolder& folder)
{
    DataFile regi(folder, QStringLiteral("regi.mdb"));
    // The month is the first 7 characters of `data`: "2026-03-14" counts under "2026-03". GROUP BY
    // 1, 2, 3 names the result columns by position, so reordering the SELECT list changes the
    // grouping.
    return {
        regi.column(QStringLiteral("SELECT group_concat(MES || '|' || produto || '|' || cod || '|' || quant "
                                   "|| '|' || N, ';') FROM (SELECT * FROM REGIMES ORDER BY MES, produto, "
                                   "cod)"))
            .join(u','),
        regi.column(QStringLiteral("SELECT group_concat(m || '|' || produto || '|' || cod || '|' || s || "
                                   "'|' || n, ';') FROM (SELECT substr(data, 1, 7) m, produto, cod, "
                                   "SUM(quant) s, COUNT(*) n FROM regi WHERE data IS NOT NULL GROUP BY 1, "
                                   "2, 3 ORDER BY 1, 2, 3)"))
            .join(u',')};
}

} // namespace tervix::test
