// The client registry of a salon with 1,000 and 50,000 clients: opening the registry (window and
// list), filtering the list by a typed name, moving to the next client, and printing the general
// client list to PDF as the report window's preview and export lay it out.
#include "SalonGenerator.h"
#include "SilentMessages.h"

#include "catalogue/ProfessionalStaff.h"
#include "clients/ClientListModel.h"
#include "clients/ClientReports.h"
#include "clients/ClientStore.h"
#include "clients/windows/CLIENTE.h"
#include "data/Clock.h"
#include "data/DataFolder.h"
#include "foundation/AppContext.h"
#include "foundation/UserSession.h"
#include "foundation/widgets/WindowRegistry.h"
#include "reports/ReportRunner.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace tervix;

namespace {

// dir is declared first and so destroyed last: the DataFolder goes before the temporary folder
// under it is removed.
struct Salon
{
    QTemporaryDir dir;
    std::unique_ptr<DataFolder> folder;
    explicit Salon(int clients)
    {
        folder = std::make_unique<DataFolder>(dir.path());
        folder->prepare();
        SalonGenerator(*folder).addClients(clients);
    }
};

// Makes the salon of this size at first use and keeps it for the whole run. The cases call it
// before their timing loop, so generating clients is not counted, even when Google Benchmark calls
// a case again with more iterations.
Salon& salonOf(int clients)
{
    static std::map<int, std::unique_ptr<Salon>> salons;
    auto& s = salons[clients];
    if (!s)
        s = std::make_unique<Salon>(clients);
    return *s;
}

// The model is built and destroyed in each iteration, so both are in the time.
void BM_OpenClientList(benchmark::State& state)
{
    Salon& salon = salonOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ClientListModel model(*salon.folder);
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_OpenRegistryWindow(benchmark::State& state)
{
    Salon& salon = salonOf(static_cast<int>(state.range(0)));
    SystemClock clock;
    SilentMessages messages;
    UserSession session;
    ProfessionalStaff staff;
    AppContext context{*salon.folder, session, clock, messages, staff};
    for (auto _ : state) {
        CLIENTE window(context);
        window.show();
        // Handles the events that show() queued, so their work falls within the iteration, as does
        // the window's destruction.
        QApplication::processEvents();
    }
}

void BM_FilterClientList(benchmark::State& state)
{
    Salon& salon = salonOf(static_cast<int>(state.range(0)));
    ClientListModel model(*salon.folder);
    const QStringList typed = {QStringLiteral("maria"), QStringLiteral("d'á"), QStringLiteral("conceição"),
                               QStringLiteral("zz")};
    qsizetype i = 0;
    for (auto _ : state) {
        // Goes round the four texts, so each step changes the filter and the time is a mean over
        // them.
        model.setNameFilter(typed[i++ % typed.size()]);
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_ScrollWholeList(benchmark::State& state)
{
    Salon& salon = salonOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ClientListModel model(*salon.folder);
        // Asks for more rows until the model has none left, as a view does when scrolled to its
        // end.
        while (model.canFetchMore({}))
            model.fetchMore({});
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_NextClient(benchmark::State& state)
{
    Salon& salon = salonOf(static_cast<int>(state.range(0)));
    ClientStore store(*salon.folder);
    // Needs a salon with at least one client.
    QString code = *store.first();
    for (auto _ : state) {
        auto next = store.next(code);
        // After the last client it begins again at the first, so the run can be longer than the
        // list.
        code = next ? *next : *store.first();
        benchmark::DoNotOptimize(store.load(code));
    }
}

void BM_ClientListToPdf(benchmark::State& state)
{
    Salon& salon = salonOf(static_cast<int>(state.range(0)));
    const ReportEnvironment env{*salon.folder, QStringLiteral("SALÃO BELEZA PURA"), QDate(2025, 3, 1)};
    const QString pdf = salon.dir.filePath(QStringLiteral("clientes.pdf"));
    for (auto _ : state) {
        const auto report = buildReport(clientreports::clientList(), env);
        // Each iteration writes the same file, which is removed with the salon's temporary folder.
        if (!report->writePdf(pdf))
            state.SkipWithError("PDF not written");
    }
}

} // namespace

// Each Arg makes a case of its own, and state.range(0) returns its number: BM_OpenClientList/1000
// and BM_OpenClientList/50000.
BENCHMARK(BM_OpenClientList)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRegistryWindow)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterClientList)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollWholeList)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextClient)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
// The iteration count is fixed, so the time is that of a single export.
BENCHMARK(BM_ClientListToPdf)->Arg(1000)->Arg(50000)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv)
{
    // Has to be set before QApplication, which loads the platform when constructed; a value given
    // from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
