// The front desk's windows, the stock movements and the cash book on a salon after ten years of
// use (50,000 clients, a million sale lines, 330,000 tickets, 333,000 cash entries…, see
// TenYearSalon): each window built, shown and painted as the menu opens it, with the peak memory
// it takes, beside the SQL it ran to open replayed with the SQLite C API in the same iteration;
// and the client box completing a name typed letter by letter.
//     build/bench/bench_windows [--salon-dir=DIR] [--scale=0.1] [--benchmark_filter=SER]
// A table of medians is printed at the end.
#include "RawFile.h"
#include "TenYearSalon.h"
#include "ViewTiming.h"
#include "WindowScreen.h"

#include "appointments/windows/agenda.h"
#include "cash/windows/CAIXA.h"
#include "clients/ClientStore.h"
#include "clients/windows/CLIENTE.h"
#include "data/DataFile.h"
#include "data/NamePageModel.h"
#include "data/TextCollation.h"
#include "foundation/AppContext.h"
#include "foundation/UserSession.h"
#include "products/windows/MOVI.h"
#include "receivables/windows/Receber.h"
#include "receivables/windows/recbus.h"
#include "ticket/windows/SER.h"
#include "ticket/windows/comanda2.h"
#include "ticket/windows/venda1.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

using namespace tervix;

namespace {

const QString OpenTarget = QStringLiteral("< 150 ms");
const QString TypingTarget = QStringLiteral("< 50 ms");

// The statements a window ran, in order, with their values and the file each ran on.
struct Statement
{
    QString path;
    QString sql;
    QVariantList values;
};

// Runs `action` and answers every statement the program's connections ran meanwhile.
template <class F> QList<Statement> statementsOf(F&& action)
{
    QList<Statement> seen;
    DataFile::setStatementObserver([&seen](DataFile& file, const QString& sql, const QVariantList& values) {
        seen.append({file.path(), sql, values});
    });
    action();
    DataFile::setStatementObserver({});
    return seen;
}

// The same statements with the SQLite C API: each file opened once, each statement prepared, its
// values bound and every row of it read. Answers the rows read.
qint64 replay(const QList<Statement>& statements)
{
    std::map<QString, std::unique_ptr<RawFile>> files;
    qint64 rows = 0;
    for (const Statement& s : statements) {
        auto& file = files[s.path];
        if (!file)
            file = std::make_unique<RawFile>(s.path);
        rows += file->rows(s.sql.toUtf8().constData(), s.values);
    }
    return rows;
}

// With TERVIX_BENCH_STATEMENTS set, what a window runs to open: each statement's time with the C
// API and its SQL, on stderr, to see what the window pays for.
void printStatements(const char* window, const QList<Statement>& statements)
{
    if (qEnvironmentVariableIsEmpty("TERVIX_BENCH_STATEMENTS"))
        return;
    for (const Statement& s : statements) {
        QElapsedTimer timer;
        timer.start();
        replay({s});
        std::fprintf(stderr, "%s %8.2f ms  %s\n", window, double(timer.nsecsElapsed()) / 1e6,
                     qPrintable(s.sql.left(140)));
    }
}

// A window opened as the menu opens it: built, shown, painted. Its time and the growth of the
// peak memory beside the replay of the statements it ran to open.
template <class W> void openWindow(benchmark::State& state, const char* name, const QString& target)
{
    WindowScreen screen(windowSalon());
    ViewTiming timing(state, QStringLiteral("%1 opens").arg(QString::fromLatin1(name)), target);
    const auto open = [&] {
        auto window = std::make_unique<W>(screen.context);
        window->show();
        QApplication::processEvents();
        return window;
    };
    const QList<Statement> statements = statementsOf([&] { open().reset(); });
    giveMemoryBack();
    printStatements(name, statements);
    state.counters["statements"] = double(statements.size());
    for (auto _ : state) {
        timing.raw([&] { replay(statements); });
        std::unique_ptr<W> window;
        timing.viewWithMemory([&] { window = open(); });
        window.reset();
        giveMemoryBack();
    }
    if (!screen.messages.shown.isEmpty()) {
        const std::string shown = ("the window showed: " + screen.messages.shown.join(u'|')).toStdString();
        state.SkipWithError(shown.c_str());
    }
}

// The opening of window W, named `window`, registered as the case `name`.
template <class W> bool registerOpen(const char* name, const char* window, const QString& target = OpenTarget)
{
    benchmark::RegisterBenchmark(
        name, [window, target](benchmark::State& state) { openWindow<W>(state, window, target); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    return true;
}

// A key typed into a field as the keyboard sends it.
void typeKey(QWidget* field, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &release);
}

// The ticket's client box as the front desk types a name: the box emptied, then the first three
// letters of the regular client's name, each completing the name from the file, and the list
// dropped down and closed. Beside it, the same page reads with the C API.
void BM_ClientBoxTyping(benchmark::State& state)
{
    WindowScreen screen(windowSalon());
    ViewTiming timing(state, QStringLiteral("client box: three letters typed, list shown"), TypingTarget);
    SER window(screen.context);
    window.show();
    QApplication::processEvents();
    auto* box = window.findChild<QComboBox*>(QStringLiteral("V2"));
    const QString client = windowSalon().facts().regularClient;
    const QString typed = client.left(3).toLower();
    const QString sql = QStringLiteral("SELECT A1, NOMEBUSCA, rowid FROM CLIENTE WHERE NOMEBUSCA >= ? AND "
                                       "NOMEBUSCA < ? ORDER BY NOMEBUSCA, rowid LIMIT ?");
    for (auto _ : state) {
        timing.raw([&] {
            RawFile clients(windowSalon().filePath(QStringLiteral("CLIENTE.Mdb")));
            RawStatement page(clients, sql.toUtf8().constData());
            for (int n = 1; n <= typed.size(); ++n) {
                const QString from = text::folded(typed.left(n));
                page.bind({from, from + QString::fromUcs4(U"\U0010FFFF", 1), NamePageModel::PageSize});
                page.readAll();
            }
            page.bind({text::folded(typed), text::folded(typed) + QString::fromUcs4(U"\U0010FFFF", 1),
                       NamePageModel::PageSize});
            page.readAll();
        });
        box->setEditText(QString());
        box->setFocus();
        timing.view([&] {
            for (const QChar c : typed)
                typeKey(box->lineEdit(), c);
            box->showPopup();
            QApplication::processEvents();
            box->hidePopup();
        });
    }
    if (!box->currentText().startsWith(client.left(3), Qt::CaseInsensitive) ||
        box->count() > NamePageModel::PageSize)
        state.SkipWithError("the box did not complete the client from a page");
}

} // namespace

namespace {
// Registered here, before the typing case, so that the cases run in this order.
[[maybe_unused]] const bool g_openCases[] = {
    registerOpen<SER>("BM_OpenSER", "SER"),
    registerOpen<recbus>("BM_OpenRecbus", "recbus"),
    registerOpen<agenda>("BM_OpenAgenda", "agenda"),
    registerOpen<Receber>("BM_OpenReceber", "Receber"),
    registerOpen<venda1>("BM_OpenVenda1", "venda1"),
    registerOpen<comanda2>("BM_OpenComanda2", "comanda2"),
    registerOpen<CLIENTE>("BM_OpenCLIENTE", "CLIENTE"),
    // The stock movements and the cash book, whose lists and balances grow with the years.
    registerOpen<MOVI>("BM_OpenMOVI", "MOVI", QStringLiteral("< 50 ms")),
    registerOpen<CAIXA>("BM_OpenCAIXA", "CAIXA", QStringLiteral("< 50 ms")),
};
} // namespace
BENCHMARK(BM_ClientBoxTyping)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
