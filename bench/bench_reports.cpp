// The general client list of a large salon rendered to PDF, the way the report window's
// preview and the PDF export lay it out. Run by hand: build/bench/bench_reports
#include "clients/ClientReports.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Transaction.h"
#include "reports/ReportRunner.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tervix;

namespace {

// A salon with `count` clients: names, addresses, phones and e-mails of realistic length.
void generateClients(const DataFolder& folder, int count)
{
    static const char* first[] = {"ANA",  "BEATRIZ", "CONCEIÇÃO", "JOSÉ", "MÁRCIA",
                                  "LUÍS", "FÁTIMA",  "JOÃO",      "ÍRIS", "CAIO"};
    static const char* last[] = {"SILVA",    "D'ÁVILA",   "SANTOS",  "ARAÚJO",
                                 "OLIVEIRA", "GONÇALVES", "PEREIRA", "LIMA"};
    static const char* cities[] = {"SÃO PAULO", "CAMPINAS", "JUNDIAÍ", "SANTOS", "RIBEIRÃO PRETO"};
    // The fixed seed makes the generator give the same sequence on each run, so two timings of the
    // report are taken over the same clients and can be compared.
    QRandomGenerator random(2025);
    DataFile clients(folder, QStringLiteral("CLIENTE.Mdb"));
    // One transaction spans the whole loop and is committed after it, so fifty thousand inserts do
    // not each pay for a commit of their own.
    Transaction t(clients);
    for (int i = 1; i <= count; ++i) {
        // The upper bound of bounded() is exclusive, so 10 and 8 must equal the lengths of the
        // arrays above. A name added there without raising the bound is never drawn, and one
        // removed without lowering it lets the index run past the end.
        const QString name =
            QStringLiteral("%1 %2 %3")
                .arg(QString::fromUtf8(first[random.bounded(10)]), QString::fromUtf8(last[random.bounded(8)]),
                     QString::fromUtf8(last[random.bounded(8)]));
        // The code is padded to five digits: client 7 becomes 00007 and client 50000 fills the
        // width. The birthday is day then month in two digits each. Days stop at 28, so that any
        // day drawn exists in any month: 5 and 3 give 0503.
        clients.exec(
            QStringLiteral("INSERT INTO CLIENTE (CD, A1, A2, A4, A5, A6, A9, A14) VALUES (?,?,?,?,?,?,?,?)"),
            {QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), name,
             QStringLiteral("(11)9%1").arg(random.bounded(10000000, 99999999)),
             QStringLiteral("RUA DAS ACÁCIAS, %1 - APTO %2")
                 .arg(random.bounded(1, 3000))
                 .arg(random.bounded(1, 200)),
             QString::fromUtf8(cities[random.bounded(5)]),
             QStringLiteral("0%1-000").arg(random.bounded(1000, 9999)),
             QStringLiteral("%1%2")
                 .arg(random.bounded(1, 29), 2, 10, QChar(u'0'))
                 .arg(random.bounded(1, 13), 2, 10, QChar(u'0')),
             QStringLiteral("cliente%1@exemplo.com.br").arg(i)});
    }
    t.commit();
}

void ClientListToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    DataFolder folder(dir.path());
    folder.prepare();
    // The salon is generated before the loop over the state, so making the clients is not part of
    // the measured time.
    generateClients(folder, int(state.range(0)));
    const ReportEnvironment env{folder, QStringLiteral("SALÃO BELEZA PURA"), QDate(2025, 3, 1)};
    for (auto _ : state) {
        // The report is built again in each iteration, so its reading and layout are measured
        // together with the writing of the PDF.
        const auto report = buildReport(clientreports::clientList(), env);
        if (!report->writePdf(dir.filePath(QStringLiteral("clientes.pdf"))))
            state.SkipWithError("PDF not written");
    }
    state.counters["clients"] = double(state.range(0));
}
BENCHMARK(ClientListToPdf)->Arg(50000)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // The platform plugin is chosen when QGuiApplication is constructed, so the variable must be
    // set before that. A value given by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
