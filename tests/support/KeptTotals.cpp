#include "support/KeptTotals.h"

#include "data/DataFile.h"

#include <QFile>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace tervix::test {

void runAsAnotherProgram(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

KeptAndBook cashYears(DataFolder& folder)
{
    DataFile cash(folder, QStringLiteral("Caixa.Mdb"));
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
