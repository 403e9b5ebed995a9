// The views of a salon after ten years of use (50,000 clients, a million sale lines, 330,000
// tickets, 320,000 cash entries, 110,000 receivables, 50,000 card sales): each view as the
// program shows it, beside the same query run with the SQLite C API on the same files in the same
// iteration, so that every figure comes with its ratio. The salon is generated once and kept (see
// TenYearSalon); the sizes and the folder are options:
//     build/bench/bench_views [--salon-dir=DIR] [--scale=0.1] [--clients=N …] [--benchmark_filter=…]
// A table of medians is printed at the end.
#include "RawFile.h"
#include "SilentMessages.h"
#include "TenYearSalon.h"
#include "ViewTiming.h"

#include "cash/CashBook.h"
#include "cash/CashReports.h"
#include "cash/windows/BUSCAIXA.h"
#include "cash/windows/CAIXA.h"
#include "cash/windows/CARTOES.h"
#include "catalogue/PickList.h"
#include "clients/ClientHistory.h"
#include "clients/ClientReports.h"
#include "clients/ClientStore.h"
#include "clients/ReturnSearch.h"
#include "data/Dates.h"
#include "data/Schema.h"
#include "foundation/AppContext.h"
#include "foundation/UserSession.h"
#include "products/ProductSales.h"
#include "products/StockLists.h"
#include "reports/ReportRunner.h"
#include "support/FixedClock.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <memory>

using namespace tervix;

namespace {

SalonOptions g_options;
std::unique_ptr<TenYearSalon> g_salon;

TenYearSalon& salon()
{
    return *g_salon;
}
QString path(const char* dataFile)
{
    return salon().filePath(QString::fromLatin1(dataFile));
}
QDate today()
{
    return salon().facts().lastDay;
}
QString stored(const QDate& d)
{
    return dates::toStored(d);
}
// The periods the views are asked for: the last month, the last year.
QDate monthStart()
{
    return QDate(today().year(), today().month(), 1);
}
QDate yearStart()
{
    return QDate(today().year(), 1, 1);
}
QString regularClient()
{
    return salon().facts().regularClient;
}

const QString Target = QStringLiteral("< 100 ms, ≤ 1,5×");
const QString WriteTarget = QStringLiteral("< 5 ms");
const QString WindowTarget = QStringLiteral("< 300 ms, < 100 MB");

// What a window of the program is built with: the salon's folder, a clock fixed on the salon's
// last day, and message boxes that answer by themselves.
struct Screen
{
    test::FixedClock clock{QDateTime(today(), QTime(10, 30))};
    SilentMessages messages;
    UserSession session{QStringLiteral("ADMIN"), {}, salon().facts().salonName, {}, {}};
    AppContext context{salon().folder(), session, clock, messages};
};

// The memory a closed window gave back goes back to the system, so that the next window's peak
// is measured from where the first one started.
void giveMemoryBack()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
}

void check(benchmark::State& state, bool ok, const char* what)
{
    if (!ok)
        state.SkipWithError(what);
}

// Times a view that answers a number (rows listed or written, an amount) beside its raw query,
// which must answer the same; with `mustFind`, something.
template <class Raw, class View>
void sameAnswer(benchmark::State& state, const QString& name, Raw raw, View view, bool mustFind = false)
{
    ViewTiming timing(state, name, Target);
    qint64 rawAnswer = 0, viewAnswer = 0;
    for (auto _ : state) {
        timing.raw([&] { rawAnswer = raw(); });
        timing.view([&] { viewAnswer = view(); });
    }
    check(state, rawAnswer == viewAnswer && (!mustFind || rawAnswer > 0),
          "the view and the raw query differ");
}

// ---- the cash book ----

const char* const CashDaySql = "SELECT CODIGO, A1, A2, A3, A4, A5, A6, PLANO, NOME, ORIGEM FROM CADA "
                               "WHERE A1 = ? ORDER BY CODIGO";
const char* const CashBookTotalsSql =
    "SELECT SUM(CASE WHEN A2 = ? THEN A5 END), SUM(CASE WHEN A2 = ? THEN A5 END) "
    "FROM CADA";

void BM_CashDayView(benchmark::State& state)
{
    Screen screen;
    CAIXA window(screen.context);
    ViewTiming timing(state, QStringLiteral("cash day with balances (CAIXA)"), Target);
    const QString day = stored(today());
    for (auto _ : state) {
        timing.raw([&] {
            RawFile cash(path("Caixa.Mdb"));
            cash.rows(CashDaySql, {day});
            cash.rows(CashBookTotalsSql, {CashEntry::debit(), CashEntry::credit()});
            RawFile receivables(path("Receber.mdb"));
            receivables.rows("SELECT SUM(C5) FROM CADA WHERE C1 = ? AND TP LIKE 'A%'", {day});
        });
        timing.view([&] { window.CARREGA(); });
    }
    check(state, screen.messages.shown.isEmpty(), "the window showed a message");
}

void BM_CashTotalsByPaymentForm(benchmark::State& state)
{
    Screen screen;
    CAIXA window(screen.context);
    const QStringList forms = picklist::read(salon().folder(), QStringLiteral("fp.mdb"));
    ViewTiming timing(state, QStringLiteral("totals by payment form (CAIXA)"), Target);
    const QString day = stored(today());
    for (auto _ : state) {
        timing.raw([&] {
            {
                RawFile cash(path("Caixa.Mdb"));
                RawStatement sum(cash, "SELECT SUM(A5) FROM CADA WHERE A1 = ? AND A4 = ? COLLATE CASEFOLD "
                                       "AND A2 = ?");
                for (const QString& form : forms) {
                    sum.bind({day, form, CashEntry::credit()});
                    sum.readAll();
                }
            }
            {
                RawFile receivables(path("Receber.mdb"));
                RawStatement sum(receivables, "SELECT SUM(C5) FROM CADA WHERE C1 = ? AND TP = 'A' COLLATE "
                                              "CASEFOLD AND C4 = ? COLLATE CASEFOLD");
                for (const QString& form : forms) {
                    sum.bind({day, form});
                    sum.readAll();
                }
            }
            RawFile cards(path("cartao.mdb"));
            RawStatement sum(cards,
                             "SELECT SUM(valor) FROM cartao WHERE data = ? AND cartao = ? COLLATE CASEFOLD");
            for (const QString& form : forms) {
                sum.bind({day, form});
                sum.readAll();
            }
        });
        timing.view([&] { window.Command6->click(); });
    }
    check(state, screen.messages.shown.isEmpty(), "the window showed a message");
}

const char* const CardSalesSql =
    "SELECT cd, data, comanda, cliente, cartao, valor, atendido, origem FROM cartao "
    "WHERE data >= ? AND data <= ? ORDER BY data, cd";

// The card-sale search of CARTOES over a period typed in its date fields.
void cardSales(benchmark::State& state, const QString& name, const QDate& from, const QDate& to, bool memory)
{
    Screen screen;
    ViewTiming timing(state, name, memory ? WindowTarget : Target);
    for (auto _ : state) {
        auto window = std::make_unique<CARTOES>(screen.context);
        window->A2->setText(dates::toDisplay(from));
        window->A3->setText(dates::toDisplay(to));
        window->show();
        QApplication::processEvents();
        timing.raw([&] {
            RawFile cards(path("cartao.mdb"));
            cards.rows(CardSalesSql, {stored(from), stored(to)});
        });
        const auto search = [&] {
            window->Command1->click();
            QApplication::processEvents();
        };
        if (memory)
            timing.viewWithMemory(search);
        else
            timing.view(search);
        window.reset();
        giveMemoryBack();
    }
    check(state, screen.messages.shown.isEmpty(), "the window showed a message");
}

void BM_CardSalesOfMonth(benchmark::State& state)
{
    cardSales(state, QStringLiteral("card sales of a month (CARTOES)"), monthStart(), today(), false);
}

void BM_CardSalesWholeBook(benchmark::State& state)
{
    // The window's own dates for "no start" and "no end".
    cardSales(state, QStringLiteral("card sales, whole book (CARTOES)"), QDate(1900, 1, 1),
              QDate(2999, 12, 30), true);
}

// ---- the stock and the products ----

void BM_StockIssuesOfMonth(benchmark::State& state)
{
    sameAnswer(
        state, QStringLiteral("stock issues of a month"),
        [] {
            RawFile sales(path("regi.mdb"));
            return sales.rows(
                "SELECT data, nr, quant, cod, produto, CLI, subtot FROM regi "
                "WHERE data >= ? AND data <= ? AND cod <> ? COLLATE CASEFOLD ORDER BY data, rowid",
                {stored(monthStart()), stored(today()), QStringLiteral("SERV")});
        },
        [] { return stock::salesIssues(salon().folder(), monthStart(), today()).rows.size(); });
}

// The product lines of a period into the buffer TMP01, with the professional's commission.
qint64 rawProductSales(const QDate& from, const QDate& to)
{
    RawFile buffer(path("TMP01.MDB"));
    buffer.attach(path("regi.mdb"), QStringLiteral("regi"));
    buffer.attach(path("produ.mdb"), QStringLiteral("produ"));
    buffer.attach(path("profi.mdb"), QStringLiteral("profi"));
    buffer.exec("BEGIN");
    buffer.exec("DELETE FROM TMP");
    RawStatement lines(
        buffer,
        "SELECT r.profissi, r.produto, r.vlunit, r.subtot, r.data, r.CLI, r.NOME, r.quant, "
        " (SELECT COUNT(*) FROM profi.CLIENTE f WHERE f.A1 = r.profissi COLLATE CASEFOLD), "
        " (SELECT f.A8 FROM profi.CLIENTE f WHERE f.A1 = r.profissi COLLATE CASEFOLD ORDER BY f.CD LIMIT 1) "
        "FROM regi.regi r WHERE r.data >= ? AND r.data <= ? "
        " AND EXISTS (SELECT 1 FROM produ.CLIENTE p WHERE p.CD = r.cod) ORDER BY r.data, r.rowid");
    RawStatement insert(buffer, "INSERT INTO TMP (pro, produto, custo, total, data, cliente, ficha, "
                                "quantidade, comi, VLcomi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    lines.bind({stored(from), stored(to)});
    qint64 rows = 0;
    while (lines.step()) {
        insert.reset();
        for (int c = 0; c < 8; ++c)
            insert.bindColumn(c + 1, lines, c);
        const qint64 rate = lines.integer(8) > 0 ? lines.integer(9) : 0;
        insert.bindValue(9, rate);
        insert.bindValue(10, lines.integer(3) * rate / 1000000);
        insert.step();
        ++rows;
    }
    buffer.exec("COMMIT");
    return rows;
}

void BM_ProductSalesOfMonth(benchmark::State& state)
{
    sameAnswer(
        state, QStringLiteral("product sales of a month (movi2)"),
        [] { return rawProductSales(monthStart(), today()); },
        [] { return productsales::fillSalesBuffer(salon().folder(), monthStart(), today(), QString()); });
}

// ---- the clients ----

void BM_ClientHistoryOfYear(benchmark::State& state)
{
    const QString name = regularClient();
    sameAnswer(
        state, QStringLiteral("client history of a year (CLIENTE)"),
        [&] {
            RawFile sales(path("regi.mdb"));
            const qint64 lines =
                sales.rows("SELECT data, produto, subtot, profissi, nr, total, pagamento FROM regi "
                           "WHERE data BETWEEN ? AND ? AND CLI = ? COLLATE CASEFOLD ORDER BY data",
                           {stored(yearStart()), stored(today()), name});
            RawFile tickets(path("FECHA.mdb"));
            tickets.rows("SELECT TOTAL FROM CADA WHERE DATA BETWEEN ? AND ? AND A2 = ? COLLATE CASEFOLD "
                         "ORDER BY DATA",
                         {stored(yearStart()), stored(today()), name});
            return lines;
        },
        [&] { return ClientHistory(salon().folder()).period(name, yearStart(), today()).lines.size(); },
        true);
}

void BM_ClientTotals(benchmark::State& state)
{
    const QString name = regularClient();
    sameAnswer(
        state, QStringLiteral("client totals (CLIENTE)"),
        [&] {
            {
                RawFile receivables(path("Receber.mdb"));
                receivables.rows("SELECT C2, C3, C5 FROM CADA WHERE C6 = ? COLLATE CASEFOLD AND TP = 'A' "
                                 "ORDER BY rowid",
                                 {name});
                receivables.rows(
                    "SELECT C5 FROM CADA WHERE C6 = ? COLLATE CASEFOLD AND TP = 'B' ORDER BY rowid", {name});
            }
            {
                RawFile cash(path("Caixa.Mdb"));
                cash.rows("SELECT A5 FROM CADA WHERE A6 = ? COLLATE BINARY ORDER BY length(CODIGO), CODIGO",
                          {name});
            }
            RawFile tickets(path("FECHA.mdb"));
            return tickets.rows(
                "SELECT DATA FROM CADA WHERE A2 = ? COLLATE CASEFOLD ORDER BY DATA IS NOT NULL, DATA",
                {name});
        },
        [&] { return ClientHistory(salon().folder()).totals(name).tickets; }, true);
}

void BM_ReturnSearch(benchmark::State& state)
{
    const QDate first = today().addDays(-90);
    sameAnswer(
        state, QStringLiteral("return search, 90 days (PESCADA)"),
        [&] {
            RawFile clients(path("CLIENTE.Mdb"));
            clients.attach(path("regi.mdb"), QStringLiteral("sales"));
            return clients.rows(
                "SELECT A1, A2, A14 FROM CLIENTE WHERE A1 COLLATE CASEFOLD NOT IN ("
                "SELECT CLI FROM sales.regi WHERE CLI IS NOT NULL AND data >= ? AND data <= ?) "
                "ORDER BY CD",
                {stored(first), stored(today())});
        },
        [&] { return returnsearch::clientsNotReturned(salon().folder(), first, today()).size(); });
}

// ---- the writes ----

// The largest code of `width` digits, read from the code's unique index, plus one.
QString nextCodeFromIndex(RawFile& file, const char* sql, int width)
{
    RawStatement largest(file, sql);
    largest.bind({QString(width, u'0'), QString(width, u'9'), width});
    const qint64 n = largest.step() ? largest.text(0).toLongLong() : 0;
    return QString::number(n + 1).rightJustified(width, u'0');
}

void BM_NewCashEntry(benchmark::State& state)
{
    ViewTiming timing(state, QStringLiteral("new cash entry"), WriteTarget);
    CashEntry entry;
    entry.date = today();
    entry.operation = CashEntry::credit();
    entry.document = QStringLiteral("4521");
    entry.type = QStringLiteral("DINHEIRO");
    entry.amount = Money::fromUnits(50);
    entry.history = QStringLiteral("VENDA AVULSA");
    entry.plan = QStringLiteral("VENDAS");
    entry.salonName = salon().facts().salonName;
    CashBook book(salon().folder());
    for (auto _ : state) {
        QString code;
        timing.raw([&] {
            RawFile cash(path("Caixa.Mdb"));
            cash.exec("BEGIN");
            code = nextCodeFromIndex(
                cash,
                "SELECT CODIGO FROM CADA WHERE CODIGO >= ? AND CODIGO <= ? AND length(CODIGO) = ? "
                "AND CODIGO NOT GLOB '*[^0-9]*' ORDER BY CODIGO DESC LIMIT 1",
                7);
            cash.rows("SELECT 1 FROM CADA WHERE CODIGO = ?", {code});
            cash.rows("INSERT INTO CADA (CODIGO, A1, A2, A3, A4, A5, A6, PLANO, NOME, ORIGEM) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {code, stored(entry.date), entry.operation, entry.document, entry.type,
                       qlonglong(entry.amount.raw()), entry.history, entry.plan, entry.salonName,
                       CashBook::handEntry().key()});
            cash.exec("COMMIT");
        });
        book.remove(code);
        timing.view([&] { code = book.add(entry, CashBook::handEntry()); });
        book.remove(code);
    }
}

void BM_NewClient(benchmark::State& state)
{
    ViewTiming timing(state, QStringLiteral("new client (CLIENTE)"), WriteTarget);
    ClientStore store(salon().folder());
    ClientRecord client;
    client.name = QStringLiteral("JOANA D'ÁVILA DE TESTE");
    client.phone = QStringLiteral("(11) 98888-7777");
    client.registered = today();
    client.address = QStringLiteral("RUA DAS FLORES, 10");
    client.city = QStringLiteral("SÃO PAULO - SP");
    client.birthday = QStringLiteral("0503");
    client.status = QStringLiteral("ATIVO");
    client.email = QStringLiteral("joana@exemplo.com.br");
    for (auto _ : state) {
        QString code;
        timing.raw([&] {
            RawFile clients(path("CLIENTE.Mdb"));
            code = nextCodeFromIndex(clients,
                                     "SELECT CD FROM CLIENTE WHERE CD >= ? AND CD <= ? AND length(CD) = ? "
                                     "AND CD NOT GLOB '*[^0-9]*' ORDER BY CD DESC LIMIT 1",
                                     ClientStore::CodeWidth);
            clients.exec("BEGIN");
            clients.rows("SELECT A1 FROM CLIENTE WHERE CD = ?", {code});
            clients.rows(
                "INSERT INTO CLIENTE (x1, CD, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, A14, "
                "A19, A20, FOTO2, FOTO3) "
                "VALUES ('', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {code, client.name, client.phone, stored(client.registered), client.address, client.city,
                 client.postalCode, client.phone2, client.phone3, client.birthday, client.registeredBy,
                 client.status, client.photo1, client.notes, client.email, client.cpf, client.rg,
                 client.photo2, client.photo3});
            clients.exec("COMMIT");
        });
        store.remove(code);
        bool saved = false;
        timing.view([&] {
            ClientRecord c = client;
            c.code = store.nextCode();
            const auto result = store.save(c, QString());
            saved = result.ok;
            code = result.saved.code;
        });
        store.remove(code);
        if (!saved) {
            state.SkipWithError("the client was not saved");
            break;
        }
    }
}

// ---- the cash reports ----

void BM_CashReportBalance(benchmark::State& state)
{
    // What the balance needs is one SQL sum.
    sameAnswer(
        state, QStringLiteral("cash report balance (Impecx)"),
        [] {
            RawFile cash(path("Caixa.Mdb"));
            RawStatement sum(cash, "SELECT COALESCE(SUM(CASE WHEN A2 = ? THEN A5 END), 0) "
                                   "- COALESCE(SUM(CASE WHEN A2 = ? THEN A5 END), 0) "
                                   "FROM CADA WHERE A1 >= ? AND A1 <= ?");
            sum.bind({CashEntry::credit(), CashEntry::debit(), stored(cashreports::balanceStart()),
                      stored(today())});
            return sum.step() ? sum.integer(0) : 0;
        },
        [] {
            return cashreports::balanceBetween(salon().folder(), cashreports::balanceStart(), today()).raw();
        });
}

// The cash entries of a period into the report buffer Rela2, one prepared INSERT for them all.
qint64 rawCashBuffer(const QDate& from, const QDate& to, const QString& balance)
{
    RawFile buffer(path("Rela2.Mdb"));
    buffer.attach(path("Caixa.Mdb"), QStringLiteral("caixa"));
    buffer.exec("BEGIN");
    buffer.exec("DELETE FROM Rela2");
    RawStatement entries(buffer, "SELECT CODIGO, A1, A2, A3, A4, A5, A6, PLANO, NOME FROM caixa.CADA "
                                 "WHERE A1 >= ? AND A1 <= ? ORDER BY A1, rowid");
    RawStatement insert(buffer,
                        "INSERT INTO Rela2 (CODIGO, A1, A2, A3, A4, A6, DI, DF, NOME, SALDO, DE, CR, L) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    entries.bind({stored(from), stored(to)});
    const QString credit = CashEntry::credit(), debit = CashEntry::debit();
    const qlonglong saldo = Money::parseOrZero(balance).raw();
    qint64 rows = 0;
    while (entries.step()) {
        insert.reset();
        for (int c : {0, 1, 2, 3, 4})
            insert.bindColumn(c + 1, entries, c);
        insert.bindColumn(6, entries, 6);
        insert.bindValue(7, stored(from));
        insert.bindValue(8, stored(to));
        insert.bindColumn(9, entries, 8);
        insert.bindValue(10, saldo);
        const QString operation = entries.text(2);
        const bool isCredit = operation == credit, isDebit = operation == debit;
        insert.bindValue(11, isDebit ? entries.integer(5) : 0);
        insert.bindValue(12, isCredit ? entries.integer(5) : 0);
        insert.bindValue(13, isCredit  ? QVariant(QStringLiteral("C"))
                             : isDebit ? QVariant(QStringLiteral("D"))
                                       : QVariant());
        insert.step();
        ++rows;
    }
    buffer.exec("COMMIT");
    return rows;
}

const QString YearBalance = QStringLiteral("1234,56");

void BM_CashReportBufferOfYear(benchmark::State& state)
{
    sameAnswer(
        state, QStringLiteral("cash report buffer, a year (Impecx)"),
        [] { return rawCashBuffer(yearStart(), today(), YearBalance); },
        [] {
            return cashreports::fillPeriodBuffer(salon().folder(), yearStart(), today(),
                                                 cashreports::PeriodOption::Complete, YearBalance);
        },
        true);
}

// ---- the whole-book lists ----

void BM_CashViewAll(benchmark::State& state)
{
    Screen screen;
    ViewTiming timing(state, QStringLiteral("VER TODOS (CAIXA)"), WindowTarget);
    for (auto _ : state) {
        auto window = std::make_unique<CAIXA>(screen.context);
        window->show();
        QApplication::processEvents();
        timing.raw([&] {
            RawFile cash(path("Caixa.Mdb"));
            cash.rows(
                "SELECT CODIGO, A1, A2, A3, A4, A5, A6, PLANO, NOME, ORIGEM FROM CADA ORDER BY A1, CODIGO");
        });
        timing.viewWithMemory([&] {
            window->Command4->click();
            QApplication::processEvents();
        });
        window.reset();
        giveMemoryBack();
    }
    check(state, screen.messages.shown.isEmpty(), "the window showed a message");
}

void BM_CashSearchOpen(benchmark::State& state)
{
    Screen screen;
    ViewTiming timing(state, QStringLiteral("BUSCAIXA opens"), WindowTarget);
    const QString day = stored(today());
    for (auto _ : state) {
        timing.raw([&] {
            RawFile cash(path("Caixa.Mdb"));
            cash.rows("SELECT A1, A2, A3, A4, A5, A6, CODIGO, PLANO FROM CADA ORDER BY rowid");
            RawStatement sum(cash,
                             "SELECT SUM(A5) FROM CADA WHERE A1 >= ? AND A1 <= ? AND A2 LIKE ? ESCAPE '\\'");
            for (const QString& operation : {CashEntry::credit(), CashEntry::debit()}) {
                sum.bind({day, day, operation + u'%'});
                sum.readAll();
            }
        });
        std::unique_ptr<BUSCAIXA> window;
        timing.viewWithMemory([&] {
            window = std::make_unique<BUSCAIXA>(screen.context);
            window->show();
            QApplication::processEvents();
        });
        window.reset();
        giveMemoryBack();
    }
    check(state, screen.messages.shown.isEmpty(), "the window showed a message");
}

// ---- report output ----

QString allFieldsOf(const char* file, const char* table)
{
    QStringList fields;
    for (const FieldDef& f :
         schema::findFile(QString::fromLatin1(file))->table(QString::fromLatin1(table))->fields)
        fields << schema::quoted(f.name);
    return fields.join(u',');
}

void BM_ClientListToPdf(benchmark::State& state)
{
    ViewTiming timing(state, QStringLiteral("client list to PDF (cliente.rpt)"), QStringLiteral("< 3 s"));
    QTemporaryDir out;
    const ReportEnvironment env{salon().folder(), salon().facts().salonName, today()};
    const QByteArray sql = QStringLiteral("SELECT %1 FROM CLIENTE ORDER BY \"A1\" COLLATE CASEFOLD, rowid")
                               .arg(allFieldsOf("CLIENTE.Mdb", "CLIENTE"))
                               .toUtf8();
    bool written = true;
    for (auto _ : state) {
        timing.raw([&] {
            RawFile clients(path("CLIENTE.Mdb"));
            clients.rows(sql.constData());
        });
        timing.viewWithMemory([&] {
            written = buildReport(clientreports::clientList(), env)
                          ->writePdf(out.filePath(QStringLiteral("c.pdf")));
        });
        giveMemoryBack();
    }
    check(state, written, "PDF not written");
}

void BM_CashReportOfYearToPdf(benchmark::State& state)
{
    ViewTiming timing(state, QStringLiteral("a year's cash report to PDF (R5)"),
                      QStringLiteral("a few seconds"));
    QTemporaryDir out;
    const ReportEnvironment env{salon().folder(), salon().facts().salonName, today()};
    bool written = true;
    for (auto _ : state) {
        timing.raw([&] { rawCashBuffer(yearStart(), today(), YearBalance); });
        timing.viewWithMemory([&] {
            cashreports::fillPeriodBuffer(salon().folder(), yearStart(), today(),
                                          cashreports::PeriodOption::Complete, YearBalance);
            written = buildReport(cashreports::periodReport(cashreports::PeriodOption::Complete), env)
                          ->writePdf(out.filePath(QStringLiteral("r5.pdf")));
        });
        giveMemoryBack();
    }
    check(state, written, "PDF not written");
}

QtMessageHandler g_defaultHandler = nullptr;

// The offscreen platform warns of every window shown; the rest is let through.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    if (g_defaultHandler)
        g_defaultHandler(type, context, message);
}

} // namespace

// In the order of the views of the cash book, the stock, the clients, the writes, the reports.
BENCHMARK(BM_CashDayView)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashTotalsByPaymentForm)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardSalesOfMonth)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockIssuesOfMonth)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductSalesOfMonth)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientHistoryOfYear)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientTotals)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReturnSearch)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewCashEntry)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewClient)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashReportBalance)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashReportBufferOfYear)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashViewAll)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashSearchOpen)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardSalesWholeBook)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientListToPdf)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashReportOfYearToPdf)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultHandler = qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);
    bool listOnly = false;
    try {
        g_options = SalonOptions::fromArguments(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n%s\n", e.what(), qPrintable(SalonOptions::usage()));
        return 2;
    }
    for (int i = 1; i < argc; ++i)
        listOnly = listOnly || QByteArray(argv[i]).startsWith("--benchmark_list_tests");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        std::fprintf(stderr, "%s\n", qPrintable(SalonOptions::usage()));
        return 2;
    }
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
