// The start on the ten-year salon with nothing changed since the last one: every data file opened
// and completed as the program does at each start (DataFolder::prepare through
// prepareProgramFolder), which is where the kept totals are checked against their books and every
// file's triggers against this version's texts. Beside it, the floor of any start: every data file
// opened with the SQLite C API and its schema read.
//     build/bench/bench_opening
//     build/bench/bench_opening --salon-dir=/tmp/salon
#include "TenYearSalon.h"
#include "ViewTiming.h"

#include "data/DataFolder.h"
#include "data/Schema.h"
#include "foundation/StartUp.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

using namespace tervix;

namespace {

SalonOptions g_options;
std::unique_ptr<TenYearSalon> g_salon;

// Every data file of the salon opened with the C API, its schema read, closed.
void rawOpening(const QString& folder)
{
    DataFolder names(folder);
    for (const FileDef& def : schema::dataFiles()) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(names.filePath(def.name)).constData(), &db,
                            SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            throw std::runtime_error("open " + def.name.toStdString());
        }
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
}

void BM_OpenTenYearSalon(benchmark::State& state)
{
    ViewTiming timing(state, QStringLiteral("start on the ten-year salon, nothing changed"),
                      QStringLiteral("< 0,5 s"));
    QStringList failures;
    for (auto _ : state) {
        timing.raw([&] { rawOpening(g_salon->path()); });
        timing.view([&] {
            DataFolder folder(g_salon->path());
            failures = prepareProgramFolder(folder);
        });
        if (!failures.isEmpty()) {
            state.SkipWithError(failures.join(u'\n').toStdString().c_str());
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_OpenTenYearSalon)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool listOnly = false;
    if (const auto wrong = startBenchmarks(argc, argv, g_options, listOnly))
        return *wrong;
    if (!listOnly) {
        try {
            g_salon = TenYearSalon::open(g_options);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    printTable();
    benchmark::Shutdown();
    return 0;
}
