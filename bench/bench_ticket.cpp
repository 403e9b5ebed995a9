// Recording a ten-line ticket ("Grava operação") in a salon whose sales register holds a million
// lines, beside the same rows written with the SQLite C API in one transaction: the ratio says
// what the program's checks, look-ups and code numbering cost over the bare writes.
#include "RawFile.h"

#include "data/DataFolder.h"
#include "ticket/SaleRecorder.h"
#include "ticket/TicketEditor.h"
#include "ticket/TicketHeaderStore.h"
#include "ticket/TicketLineStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace tervix;

namespace {

// The sizes of the register and of a ticket are shared by both cases. Changing LinesPerTicket also
// means changing the totals written out in the raw SQL below, which are worked out for ten lines.
constexpr int SaleLines = 1'000'000;
constexpr int LinesPerTicket = 10;
// A fixed date keeps the generated register and the tickets the same whatever day the benchmark is
// run. The raw inserts repeat it as the text 2026-03-02, so the two must change together.
const QDate Today(2026, 3, 2);

struct Salon
{
    // /dev/shm is kept in memory on Linux, so the comparison is of the work done and hardly of the
    // disk. The directory is declared before the folder that uses it: members are destroyed in
    // reverse order, so the folder goes first and the directory is removed after it.
    QTemporaryDir dir{QStringLiteral("/dev/shm/tervix-bench-ticket-XXXXXX")};
    std::unique_ptr<DataFolder> folder;
    Salon()
    {
        folder = std::make_unique<DataFolder>(dir.path());
        folder->prepare();
        // The register is filled through the C API for speed, but only after prepare(), since the
        // INSERT needs the table regi to exist.
        RawFile sales(folder->filePath(QStringLiteral("regi.mdb")));
        sales.exec("BEGIN");
        RawStatement insert(sales,
                            "INSERT INTO regi (nr, pcomi, data, total, tt1, tt2, pagamento, CLI, NRF, quant, "
                            "produto, vlunit, subtot, cod, profissi, NOMEBUSCA) "
                            "VALUES (?, 'A PAGAR', ?, 500000, 500000, 0, 'DINHEIRO', ?, ?, 10000, 'CORTE', "
                            "500000, 500000, 'SERV', 'BIA', ?)");
        // Three consecutive lines share a number: i = 0, 1 and 2 give 000001, and i = 999999 gives
        // 333334. The remainder by 50000 spreads the lines over that many clients, twenty lines
        // each. With 300 lines a day the first row lies 3333 days before Today and the last ones
        // fall on Today.
        for (int i = 0; i < SaleLines; ++i) {
            const QString client = QStringLiteral("CLIENTE %1").arg(i % 50000);
            insert.bind({QString::number(i / 3 + 1).rightJustified(6, u'0'),
                         Today.addDays(-(SaleLines - i) / 300).toString(Qt::ISODate), client,
                         QString::number(i / 3 + 1).rightJustified(8, u'0'), client.toLower()});
            insert.step();
        }
        sales.exec("COMMIT");
    }
};

Salon& salon()
{
    // The salon is built at the first call and then shared by both cases, so the million rows are
    // generated once. Rows written by one case stay there for the next.
    static Salon s;
    return s;
}

// An open ticket of ten services, closed and paid in cash: what the window hands the recorder.
Sale openTicket(DataFolder& folder)
{
    // The header is opened first because its number is what ties the ten lines to the ticket, and
    // what the editor later asks for.
    const auto opened = TicketHeaderStore(folder).open(QStringLiteral("ANA"), Today);
    TicketLineStore lines(folder);
    for (int i = 0; i < LinesPerTicket; ++i)
        lines.add(opened.header.number, QStringLiteral("ANA"), QStringLiteral("BIA"), QStringLiteral("CORTE"),
                  {}, QDateTime(Today, QTime(9, 0)));
    TicketEditor editor;
    // The editor gets the lines as stored, not as passed to add(). The payment form and the amount
    // received are set after close() and before sale() puts the result together.
    editor.close(opened.header.number, QStringLiteral("ANA"), lines.openLines(opened.header.number));
    editor.setPaymentForm(QStringLiteral("DINHEIRO"));
    editor.setReceived(QStringLiteral("500"));
    return editor.sale(Today, QStringLiteral("SALÃO"));
}

void BM_RecordTicket(benchmark::State& state)
{
    DataFolder& folder = *salon().folder;
    SaleRecorder recorder(folder);
    for (auto _ : state) {
        // Each iteration needs a ticket that is still open, since recording closes it. Making one
        // takes several writes, so the clock is stopped meanwhile.
        state.PauseTiming();
        const Sale sale = openTicket(folder);
        state.ResumeTiming();
        if (!recorder.record(sale).recorded)
            state.SkipWithError("not recorded");
    }
}

// The same rows with the C API: the ticket's two updates, ten sales-register lines, the points
// and one cash entry, in one transaction over the attached files.
void BM_RawRecordTicket(benchmark::State& state)
{
    DataFolder& folder = *salon().folder;
    static int ticket = 900000; // every run of the case takes new numbers
    for (auto _ : state) {
        const QString number = QString::number(++ticket).rightJustified(8, u'0');
        // The file is opened and the others attached inside the measured loop, so the raw figure
        // includes the cost of opening the connection.
        RawFile tickets(folder.filePath(QStringLiteral("FECHA.mdb")));
        // The part of the file name before the dot becomes the schema name, so regi.mdb is reached
        // below as regi.regi and Caixa.Mdb as Caixa.CADA.
        for (const char* file : {"TABE.mdb", "regi.mdb", "ponto3.mdb", "Caixa.Mdb", "produ.mdb"})
            tickets.attach(folder.filePath(QString::fromLatin1(file)),
                           QString::fromLatin1(file).section(u'.', 0, 0));
        tickets.exec("BEGIN");
        RawStatement header(
            tickets, "UPDATE CADA SET TP = 'FECHADO', TOTAL = 5000000, s = 5000000, p = 0 WHERE CODIGO = ?");
        header.bind({number});
        header.step();
        RawStatement closeLines(tickets, "UPDATE TABE.TABE SET TP = 'FECHADO' WHERE A1 = ?");
        closeLines.bind({number});
        closeLines.step();
        RawStatement line(tickets,
                          "INSERT INTO regi.regi (nr, pcomi, data, total, NRF, quant, produto, vlunit, "
                          "subtot, cod, CLI, NOMEBUSCA) VALUES (?, 'A PAGAR', '2026-03-02', 5000000, ?, "
                          "10000, 'CORTE', 500000, 500000, 'SERV', 'ANA', 'ana')");
        // One prepared statement serves the ten lines. Ten lines of 500000 make the 5000000 used
        // for the ticket, the points and the cash entry.
        for (int i = 0; i < LinesPerTicket; ++i) {
            line.bind({QStringLiteral("999999"), number});
            line.step();
        }
        RawStatement points(tickets,
                            "UPDATE ponto3.PONTO SET PONTO = PONTO + 5000000 WHERE NOMEBUSCA = 'ana'");
        points.step();
        RawStatement cash(tickets,
                          "INSERT INTO Caixa.CADA (CODIGO, A1, A2, A3, A4, A5, A6, PLANO, ORIGEM) VALUES "
                          "(?, '2026-03-02', 'Crédito', ?, 'DINHEIRO', 5000000, 'ANA', 'Receita', ?)");
        // The same counter is written in two widths: ticket 900001 is 0900001 as the cash code and
        // 00900001 as the document, and the origin becomes SER:00900001.
        cash.bind({QString::number(ticket).rightJustified(7, u'0'), number, QStringLiteral("SER:") + number});
        cash.step();
        tickets.exec("COMMIT");
    }
}

} // namespace

// Wall-clock time is reported for both cases, so that time spent waiting on files counts as well
// as processor time.
BENCHMARK(BM_RecordTicket)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawRecordTicket)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
