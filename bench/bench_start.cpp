// The first start on an empty folder, up to the window "Primeiro acesso": every data file made
// with its tables and indexes (DataFolder::prepare through prepareProgramFolder) and the users
// file asked whether it has a user. Beside it, the same files made with the SQLite C API alone:
// each opened, its statements run in one transaction, committed. The folders are made on the disk
// (beside the kept salon of the other benchmarks, or in TMPDIR), so each commit pays its sync.
//     build/bench/bench_start
#include "ViewTiming.h"

#include "data/DataFolder.h"
#include "data/Schema.h"
#include "foundation/StartUp.h"
#include "foundation/UserPermissions.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

using namespace tervix;

namespace {

QString diskFolder()
{
    const QString cache = QDir::homePath() + QStringLiteral("/.cache/tervix-bench");
    QDir().mkpath(cache);
    return cache + QStringLiteral("/start-XXXXXX");
}

void run(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

// Every data file with its tables, unique code indexes and plain, partial and long-code indexes,
// one transaction per file.
void rawFirstStart(const QString& folder)
{
    for (const FileDef& def : schema::dataFiles()) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QDir(folder).filePath(def.name).toUtf8().constData(), &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw std::runtime_error("open");
        run(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
        run(db, QStringLiteral("BEGIN IMMEDIATE"));
        for (const TableDef& table : def.tables) {
            run(db, schema::createTableSql(table));
            for (const FieldDef& field : table.fields)
                if (field.type == FieldType::Code)
                    run(db, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS \"ux_%1_%2\" ON %3 (%4)")
                                .arg(table.name, field.name, schema::quoted(table.name),
                                     schema::quoted(field.name)));
            for (const QStringList& index : table.indexes)
                run(db, schema::createIndexSql(table, index));
            for (const PartialIndex& index : table.partialIndexes)
                run(db, schema::createPartialIndexSql(table, index));
            for (const FieldDef& field : table.fields)
                if (field.width > 0)
                    run(db, schema::createLongCodeIndexSql(table, field));
        }
        run(db, QStringLiteral("COMMIT"));
        sqlite3_close(db);
    }
}

void BM_FirstStart(benchmark::State& state)
{
    ViewTiming timing(state, QStringLiteral("first start, empty folder, to \"Primeiro acesso\""),
                      QStringLiteral("< 1 s"));
    bool empty = false;
    for (auto _ : state) {
        QTemporaryDir raw(diskFolder());
        QTemporaryDir dir(diskFolder());
        timing.raw([&] { rawFirstStart(raw.path()); });
        timing.view([&] {
            DataFolder folder(dir.path());
            prepareProgramFolder(folder);
            empty = UserPermissions(folder).empty();
        });
    }
    if (!empty)
        state.SkipWithError("a fresh folder has a user");
}

} // namespace

BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

int main(int argc, char** argv)
{
    return runCoreBenchmarks(argc, argv);
}
