// The views of a salon after ten years of use (50,000 clients, a million sale lines, 330,000
// tickets, 320,000 cash entries, 110,000 receivables, 60,000 payables, 50,000 card sales,
// 100,000 appointments, 20,000 bank movements): each view as the
// program shows it, beside the same query run with the SQLite C API on the same files in the same
// iteration, so that every figure comes with its ratio. The salon is generated once and kept (see
// TenYearSalon); the sizes and the folder are options:
//     build/bench/bench_views [--salon-dir=DIR] [--scale=0.1] [--clients=N …] [--benchmark_filter=…]
// A table of medians is printed at the end.
#include "RawFile.h"
#include "TenYearSalon.h"
#include "ViewTiming.h"
#include "WindowScreen.h"

#include "appointments/AppointmentBook.h"
#include "appointments/AppointmentListModel.h"
#include "appointments/DayNotices.h"
#include "appointments/windows/agenda.h"
#include "banks/BankStatement.h"
#include "banks/MovementListModel.h"
#include "cash/CashBook.h"
#include "cash/CashFlow.h"
#include "cash/CashReports.h"
#include "cash/windows/BUSCAIXA.h"
#include "cash/windows/CAIXA.h"
#include "cash/windows/CARTOES.h"
#include "catalogue/PickList.h"
#include "clients/ClientHistory.h"
#include "clients/ClientReports.h"
#include "clients/ClientStore.h"
#include "clients/ReturnSearch.h"
#include "commissions/AbcCurve.h"
#include "commissions/CommissionBook.h"
#include "commissions/CommissionReports.h"
#include "data/Dates.h"
#include "data/PagedRowsModel.h"
#include "data/Schema.h"
#include "data/TextCollation.h"
#include "foundation/AppContext.h"
#include "foundation/UserSession.h"
#include "payables/PayableSearch.h"
#include "products/ProductSales.h"
#include "products/StockLists.h"
#include "receivables/ReceivableSearch.h"
#include "reports/ReportRunner.h"
#include "ticket/ClosedTickets.h"
#include "ticket/TicketHeaderStore.h"
#include "ticket/TicketListModel.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

using namespace tervix;

namespace {

QString path(const char* dataFile)
{
    return windowSalon().filePath(QString::fromLatin1(dataFile));
}
// The day on which the salon's data ends stands for today, not the calendar date. A salon that is
// generated once and kept would otherwise drift out of the periods asked for.
QDate today()
{
    return windowSalon().facts().lastDay;
}
QString stored(const QDate& d)
{
    return dates::toStored(d);
}
// The periods the views are asked for: the last month, the last year.
QDate monthStart()
{
    // The month runs from its first day up to today(), so it is a part month unless the data ends
    // on the last day of one. The year below works the same way.
    return QDate(today().year(), today().month(), 1);
}
QDate yearStart()
{
    return QDate(today().year(), 1, 1);
}
QString regularClient()
{
    return windowSalon().facts().regularClient;
}

// These targets are text handed to ViewTiming beside the name of the view. Nothing in this file
// compares a time with them.
const QString Target = QStringLiteral("< 100 ms, ≤ 1,5×");
const QString WriteTarget = QStringLiteral("< 5 ms");
const QString WindowTarget = QStringLiteral("< 300 ms, < 100 MB");

// Marks the case as failed in the output without stopping the program, so that the remaining cases
// still run.
void check(benchmark::State& state, bool ok, const char* what)
{
    if (!ok)
        state.SkipWithError(what);
}

// Times a view that answers a number (rows listed or written, an amount) beside its raw query,
// which must answer the same; with `mustFind`, something.
template <class Raw, class View>
void sameAnswer(benchmark::State& state, const QString& name, Raw raw, View view, bool mustFind = false,
                const QString& target = Target)
{
    // Raw query and view alternate within each iteration, so both meet the files in a similar
    // state of the caches. Their answers are kept outside the loop, and those of the last
    // iteration are compared once the timing is over.
    ViewTiming timing(state, name, target);
    qint64 rawAnswer = 0, viewAnswer = 0;
    for (auto _ : state) {
        timing.raw([&] { rawAnswer = raw(); });
        timing.view([&] { viewAnswer = view(); });
    }
    // Only the number is compared, not the rows behind it. Two empty results would agree as well,
    // so mustFind guards against a period or name that matches nothing; it asks for an answer
    // above zero and does not suit an amount that may be negative.
    check(state, rawAnswer == viewAnswer && (!mustFind || rawAnswer > 0),
          "the view and the raw query differ");
}

// What a lazy list of the program reads: the rowids of the listed rows in list order, then the
// stored fields of the page of PageSize rows that the view shows first (at the end of the list
// when `lastPage`).
qint64 rawPagedList(RawFile& file, const char* listSql, const QVariantList& values, const char* table,
                    const char* fields, bool lastPage)
{
    // The first column of listSql must be the rowid, or a column equal to it, because the page is
    // fetched by rowid below.
    RawStatement list(file, listSql);
    list.bind(values);
    QList<qint64> rowids;
    while (list.step())
        rowids << list.integer(0);
    const qsizetype n = rowids.size();
    // The last page starts at the highest multiple of PageSize below n. With a PageSize of 100,
    // 250 rows give 249 / 100 * 100 = 200. Taking n - 1 matters when the last page is full: 200
    // rows give 100, not an empty page at 200. An empty list starts at 0.
    const qsizetype first =
        lastPage && n > 0 ? (n - 1) / PagedRowsModel::PageSize * PagedRowsModel::PageSize : 0;
    // The page's rowids as one JSON array, as the lazy lists hand them over.
    QStringList page;
    // Stops at the end of the list or at a full page, whichever comes first, so a short last page
    // is read with the rows it has.
    for (qsizetype r = first; r < n && page.size() < PagedRowsModel::PageSize; ++r)
        page << QString::number(rowids[r]);
    // An empty list has no page to read, and the second query is left out.
    if (!page.isEmpty()) {
        const QByteArray sql =
            QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (SELECT value FROM json_each(?))")
                .arg(QString::fromLatin1(fields), QString::fromLatin1(table))
                .toUtf8();
        // The array is bound as one text value such as [5,9,12], so the statement is the same for
        // any page length. It has no ORDER BY, because the rows are read here for their cost and
        // not for their order.
        file.rows(sql.constData(), {u'[' + page.join(u',') + u']'});
    }
    // The length of the whole list is returned, not that of the page, so that it can be compared
    // with the row count of the program's model.
    return n;
}

// The cash book's debits and credits of a period as the core reads them: the whole years from the
// totals the book keeps per year (CAIXAANO), the rows of a first or last year begun or ended inside
// the period from the book. Answers the balance.
qint64 rawCashBalance(RawFile& cash, const QDate& from, const QDate& to, bool ignoringCase)
{
    // The operation is matched exactly or by CASEFOLD. That is not a collation built into SQLite,
    // so the connection needs it registered before the statement is prepared.
    const QByteArray operation = ignoringCase ? "A2 = ? COLLATE CASEFOLD" : "A2 = ?";
    // Sums one table over one range and returns credits minus debits. The two operations are bound
    // ahead of the values of the range, since their placeholders come first in the text: column 0
    // is the debits and column 1 the credits.
    const auto sum = [&](const char* table, const char* where, const QVariantList& values) {
        const QByteArray sql = "SELECT SUM(CASE WHEN " + operation + " THEN A5 END), SUM(CASE WHEN " +
                               operation + " THEN A5 END) FROM " + table + " " + where;
        RawStatement q(cash, sql.constData());
        q.bind(QVariantList{CashEntry::debit(), CashEntry::credit()} + values);
        return q.step() ? q.integer(1) - q.integer(0) : 0;
    };
    // Finds the whole years inside the period. From 2020-05-10 to 2023-03-01 the first whole year
    // is 2021 and the last 2022. A period that begins on 1 January or ends on 31 December keeps
    // that year as a whole one.
    const int firstYear = from.dayOfYear() == 1 ? from.year() : from.year() + 1;
    const int lastYear = to.month() == 12 && to.day() == 31 ? to.year() : to.year() - 1;
    const char* const rows = "WHERE A1 >= ? AND A1 <= ?";
    // No whole year lies inside the period, so its rows are read in one range. From 2023-02-01 to
    // 2023-06-30 the years come out as 2024 and 2022; without this return the two part-year reads
    // below would overlap and count entries twice.
    if (firstYear > lastYear)
        return sum("CADA", rows, {stored(from), stored(to)});
    // The years are bound as text, to compare with ANO as it is kept.
    qint64 balance = sum("CAIXAANO", "WHERE ANO >= ? AND ANO <= ?",
                         {QString::number(firstYear), QString::number(lastYear)});
    // The begun first year is read up to its 31 December. In the example above that is 2020-05-10
    // to 2020-12-31, and the next step adds 2023-01-01 to 2023-03-01, so each day is counted once.
    if (from.year() < firstYear)
        balance += sum("CADA", rows, {stored(from), stored(QDate(firstYear - 1, 12, 31))});
    if (to.year() > lastYear)
        balance += sum("CADA", rows, {stored(QDate(lastYear + 1, 1, 1)), stored(to)});
    return balance;
}

// ---- the cash book ----

const char* const CashListFields = "A2, A3, A4, A6, A5, PLANO, CODIGO, A1";
// Both totals statements take the debit first and the credit second, and the one for the day takes
// the date last. Callers must bind in that order, or the two sums change places.
const char* const CashBookTotalsSql =
    "SELECT SUM(CASE WHEN A2 = ? THEN A5 END), SUM(CASE WHEN A2 = ? THEN A5 END) "
    "FROM CADA";
const char* const CashDayTotalsSql =
    "SELECT SUM(CASE WHEN A2 = ? THEN A5 END), SUM(CASE WHEN A2 = ? THEN A5 END) "
    "FROM CADA WHERE A1 = ?";

void BM_CashDayView(benchmark::State& state)
{
    WindowScreen screen(windowSalon());
    // The window is made once, before the loop, so the figure is for reloading the day in an open
    // window and not for opening it.
    CAIXA window(screen.context);
    ViewTiming timing(state, QStringLiteral("cash day with balances (CAIXA)"), Target);
    const QString day = stored(today());
    for (auto _ : state) {
        // The files are opened inside the timed part, so the raw figure carries the cost of a new
        // connection. The four queries stand for what the window shows: the day's entries, the
        // day's totals, the totals of the whole book and the receivables of the day.
        timing.raw([&] {
            RawFile cash(path("Caixa.Mdb"));
            rawPagedList(cash, "SELECT rowid FROM CADA WHERE A1 = ? ORDER BY CODIGO", {day}, "CADA",
                         CashListFields, false);
            cash.rows(CashDayTotalsSql, {CashEntry::debit(), CashEntry::credit(), day});
            cash.rows(CashBookTotalsSql, {CashEntry::debit(), CashEntry::credit()});
            RawFile receivables(path("Receber.mdb"));
            receivables.rows("SELECT SUM(C5) FROM CADA WHERE C1 = ? AND TP LIKE 'A%'", {day});
        });
        timing.view([&] { window.CARREGA(); });
    }
    // CARREGA gives no number to compare, so a message recorded by the screen is the sign that
    // something went wrong.
    check(state, screen.messages.shown.isEmpty(), "the window showed a message");
}

void BM_CashTotalsByPaymentForm(benchmark::State& state)
{
    WindowScreen screen(windowSalon());
    CAIXA window(screen.context);
    const QStringList forms = picklist::read(windowSalon().folder(), QStringLiteral("fp.mdb"));
    ViewTiming timing(state, QStringLiteral("totals by payment form (CAIXA)"), Target);
    const QString day = stored(today());
    // The forms as a small table numbered in their order, each file's rows of the day grouped by
    // the form they match.
    QStringList marks;
    QVariantList formsValues;
    // Builds the rows of the VALUES table with the position of each form: three forms give (0,
    // ?),(1, ?),(2, ?). The names are bound and not written into the SQL, so a quote in one does
    // no harm. At least one form must be read, since SQLite takes no empty VALUES.
    for (qsizetype i = 0; i < forms.size(); ++i) {
        marks << QStringLiteral("(%1, ?)").arg(i);
        formsValues << forms[i];
    }
    // These follow the forms in the order of the remaining placeholders: day and credit for the
    // cash book, the day for the receivables, the day for the cards. A change to the SQL must keep
    // this order.
    formsValues << day << CashEntry::credit() << day << day;
    // The leading 0, 1 or 2 tells from which file a sum comes: cash, receivables or cards. As the
    // joins are inner ones, a form without rows that day gives no line in the result.
    const QByteArray formsSql =
        QStringLiteral("WITH f(i, form) AS (VALUES %1) "
                       "SELECT 0, f.i, SUM(c.A5) FROM f JOIN main.CADA c "
                       " ON c.A1 = ? AND c.A2 = ? AND c.A4 = f.form COLLATE CASEFOLD GROUP BY f.i "
                       "UNION ALL "
                       "SELECT 1, f.i, SUM(r.C5) FROM f JOIN receber.CADA r "
                       " ON r.C1 = ? AND r.TP = 'A' COLLATE CASEFOLD AND r.C4 = f.form COLLATE CASEFOLD "
                       " GROUP BY f.i "
                       "UNION ALL "
                       "SELECT 2, f.i, SUM(k.valor) FROM f JOIN cartao.cartao k "
                       " ON k.data = ? AND k.cartao = f.form COLLATE CASEFOLD GROUP BY f.i")
            .arg(marks.join(u','))
            .toUtf8();
    for (auto _ : state) {
        timing.raw([&] {
            RawFile cash(path("Caixa.Mdb"));
            // The schema names receber and cartao are the ones the prepared text uses; main is the
            // cash file that was opened first.
            cash.attach(path("Receber.mdb"), QStringLiteral("receber"));
            cash.attach(path("cartao.mdb"), QStringLiteral("cartao"));
            cash.rows(formsSql.constData(), formsValues);
        });
        // click() runs the connected handler before it returns, so the timed part covers the whole
        // calculation.
        timing.view([&] { window.Command6->click(); });
    }
    check(state, screen.messages.shown.isEmpty(), "the window showed a message");
}

const char* const CardSaleFields = "data, comanda, cliente, cartao, valor, atendido, cd";

// The card-sale search of CARTOES over a period typed in its date fields.
void cardSales(benchmark::State& state, const QString& name, const QDate& from, const QDate& to, bool memory)
{
    WindowScreen screen(windowSalon());
    ViewTiming timing(state, name, memory ? WindowTarget : Target);
    for (auto _ : state) {
        // A new window per iteration starts each search from an empty list. It is filled in, shown
        // and its events handled before any timing, so opening and the first painting do not enter
        // the figure.
        auto window = std::make_unique<CARTOES>(screen.context);
        window->A2->setText(dates::toDisplay(from));
        window->A3->setText(dates::toDisplay(to));
        window->show();
        QApplication::processEvents();
        timing.raw([&] {
            // The list, its total, and the last page, where the window puts its current row.
            RawFile cards(path("cartao.mdb"));
            // cd is selected where rawPagedList expects a rowid, which relies on cd and the rowid
            // of cartao being the same number. The last argument asks for the last page instead of
            // the first.
            rawPagedList(cards, "SELECT cd FROM cartao WHERE data >= ? AND data <= ? ORDER BY data, cd",
                         {stored(from), stored(to)}, "cartao", CardSaleFields, true);
            cards.rows("SELECT SUM(valor) FROM cartao WHERE data >= ? AND data <= ?",
                       {stored(from), stored(to)});
        });
        // Handling the events after the click brings work that the window left for the event loop,
        // such as repainting, into the measured time.
        const auto search = [&] {
            window->Command1->click();
            QApplication::processEvents();
        };
        if (memory)
            timing.viewWithMemory(search);
        else
            timing.view(search);
        // The window is destroyed before memory is given back, so that the list of one iteration
        // is not still held when the next one is measured.
        window.reset();
        giveMemoryBack();
    }
    check(state, screen.messages.shown.isEmpty(), "the window showed a message");
}

void BM_CardSalesOfMonth(benchmark::State& state)
{
    // The month is short enough to be judged by time, so it is measured without memory, unlike the
    // whole book below.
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
    // Lines with the code SERV, in upper or lower case, are left out. A line without a code is
    // left out too, because comparing NULL with <> is never true in SQL.
    sameAnswer(
        state, QStringLiteral("stock issues of a month"),
        [] {
            RawFile sales(path("regi.mdb"));
            return sales.rows(
                "SELECT data, nr, quant, cod, produto, CLI, subtot FROM regi "
                "WHERE data >= ? AND data <= ? AND cod <> ? COLLATE CASEFOLD ORDER BY data, rowid",
                {stored(monthStart()), stored(today()), QStringLiteral("SERV")});
        },
        [] { return stock::salesIssues(windowSalon().folder(), monthStart(), today()).rows.size(); });
}

// The product lines of a period into the buffer TMP01, with the professional's commission.
qint64 rawProductSales(const QDate& from, const QDate& to)
{
    // The buffer is the main database and the three sources are attached to it, so one connection
    // reads the lines and writes the copies within one transaction.
    RawFile buffer(path("TMP01.MDB"));
    buffer.attach(path("regi.mdb"), QStringLiteral("regi"));
    buffer.attach(path("produ.mdb"), QStringLiteral("produ"));
    buffer.attach(path("profi.mdb"), QStringLiteral("profi"));
    buffer.exec("BEGIN");
    // The buffer is emptied inside the same transaction, so each run starts from nothing and the
    // count returned is that of this period alone.
    buffer.exec("DELETE FROM TMP");
    // EXISTS keeps the lines whose code is found in the product file, and does so without
    // repeating a line if the code were found more than once. The rowid settles the order of lines
    // of the same date.
    RawStatement lines(buffer,
                       "SELECT r.profissi, r.produto, r.vlunit, r.subtot, r.data, r.CLI, r.NOME, r.quant "
                       "FROM regi.regi r WHERE r.data >= ? AND r.data <= ? "
                       " AND EXISTS (SELECT 1 FROM produ.CLIENTE p WHERE p.CD = r.cod) "
                       "ORDER BY r.data, r.rowid");
    // Each professional named is looked up once.
    RawStatement professionalOf(buffer, "SELECT COUNT(*), (SELECT g.A8 FROM profi.CLIENTE g WHERE g.A1 = ? "
                                        "COLLATE CASEFOLD ORDER BY g.CD LIMIT 1) "
                                        "FROM profi.CLIENTE f WHERE f.A1 = ? COLLATE CASEFOLD");
    // Keyed by the name as written in the sale, so two spellings that differ in case are looked up
    // separately and reach the same rate. A name that is not found is kept with rate 0 and not
    // searched again.
    QHash<QString, qint64> rates;
    RawStatement insert(buffer, "INSERT INTO TMP (pro, produto, custo, total, data, cliente, ficha, "
                                "quantidade, comi, VLcomi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    lines.bind({stored(from), stored(to)});
    qint64 rows = 0;
    while (lines.step()) {
        qint64 rate = 0;
        // A line without a professional keeps rate 0 and needs no look-up, which also keeps NULL
        // apart from an empty name.
        if (sqlite3_column_type(lines.handle(), 0) != SQLITE_NULL) {
            const QString name = lines.text(0);
            auto it = rates.find(name);
            if (it == rates.end()) {
                professionalOf.bind({name, name});
                it = rates.insert(name, professionalOf.step() && professionalOf.integer(0) > 0
                                            ? professionalOf.integer(1)
                                            : 0);
            }
            rate = *it;
        }
        insert.reset();
        // The first eight columns are copied in place: column 0 goes to parameter 1, up to column
        // 7 to parameter 8. SELECT and INSERT must therefore list them in the same order.
        // Parameters 9 and 10 are the rate and the commission.
        for (int c = 0; c < 8; ++c)
            insert.bindColumn(c + 1, lines, c);
        insert.bindValue(9, rate);
        // A subtotal of 500000 at a rate of 400000 gives 200000, which is 40 per cent of it. The
        // product is taken before the division so that small amounts keep their value, and what
        // the division leaves over is dropped.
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
        [] {
            return productsales::fillSalesBuffer(windowSalon().folder(), monthStart(), today(), QString());
        });
}

// ---- the commissions ----

// One professional's statement of a month (resulta "04- Comissões", COMIPES, vales): the
// professionals and services read once, the month's lines of the professional, the vouchers paid.
QString statementProfessional()
{
    return QStringLiteral("ANA");
}

qint64 rawCommissionStatement(const QDate& from, const QDate& to, const QString& professional)
{
    RawFile profi(path("profi.mdb"));
    // The rows of the professionals, the services and the vouchers are read for their cost alone.
    // The number of sale lines is the answer that is checked.
    profi.rows("SELECT A1, A8, A12 FROM CLIENTE ORDER BY CD, rowid");
    RawFile fili(path("FILI.mdb"));
    fili.rows("SELECT A1, A3, A4, A5 FROM FILI ORDER BY rowid");
    RawFile regi(path("regi.mdb"));
    const qint64 lines =
        regi.rows("SELECT rowid, nr, data, CLI, profissi, subtot, NRF, produto, cod, pcomi "
                  "FROM regi WHERE data >= ? AND data <= ? AND profissi = ? COLLATE CASEFOLD "
                  "ORDER BY data, rowid",
                  {stored(from), stored(to), professional});
    // Vouchers are cash entries of the type VALE with the professional's name in A6, compared
    // ignoring case.
    RawFile cash(path("Caixa.Mdb"));
    cash.rows("SELECT A1, A5 FROM CADA WHERE A1 >= ? AND A1 <= ? AND A4 = ? AND A6 = ? COLLATE CASEFOLD "
              "ORDER BY CODIGO",
              {stored(from), stored(to), QStringLiteral("VALE"), professional});
    return lines;
}

void BM_CommissionStatementOfMonth(benchmark::State& state)
{
    sameAnswer(
        state, QStringLiteral("commission statement of a month (resulta)"),
        [] { return rawCommissionStatement(monthStart(), today(), statementProfessional()); },
        [] {
            CommissionBook book(windowSalon().folder());
            // The result is not used. The call is there because the raw side reads the vouchers
            // too, and without it the view would be timed for less work.
            book.vouchersPaid(statementProfessional(), monthStart(), today());
            // The professional must have sold something in the month: the case asks for a
            // non-empty answer, so a salon without such lines is reported as an error.
            return qint64(book.lines({monthStart(), today(), statementProfessional(), false,
                                      commission::Mode::ByService, false})
                              .size());
        },
        true);
}

// The period's quantities summed per item once, then ranked twice through the work table tmp
// of TMP4x.MDB (the ranking and the curve), as the core does.
qint64 rawAbcCurve(const QDate& from, const QDate& to)
{
    struct Sum
    {
        QString name, code;
        qint64 quantity;
    };
    // Rewrites the whole work table and reads it back ranked by quantity, largest first. Rows of
    // equal quantity keep the order of their insertion through the rowid. The number of rows is
    // returned.
    const auto fill = [](const QList<Sum>& sums, bool marked) {
        RawFile work(path("TMP4x.MDB"));
        work.exec("BEGIN");
        work.exec("DELETE FROM tmp");
        RawStatement insert(work, "INSERT INTO tmp (A1, A2, A3) VALUES (?, ?, ?)");
        for (const Sum& s : sums) {
            // On the marked pass the code gets a leading >, so code 12 is stored as >12.
            insert.bind({s.quantity, marked ? u'>' + s.code : s.code, s.name});
            insert.step();
        }
        work.exec("COMMIT");
        return work.rows("SELECT A1, A2, A3 FROM tmp ORDER BY A1 DESC, rowid");
    };
    QList<Sum> sums;
    {
        // The inner block closes the register before the work file is opened by fill.
        RawFile regi(path("regi.mdb"));
        // The whole months from the quantities the register keeps per month (REGIMES), the lines of
        // a first or last month begun or ended inside the period from the register, as the core.
        const QDate firstMonth = from.day() == 1 ? from : QDate(from.year(), from.month(), 1).addMonths(1);
        // When the period ends on the last day of a month, that month is whole and afterLast is
        // the day after it. The final range then begins after its own end and finds nothing, so no
        // line is added twice.
        const QDate afterLast = to.addDays(1).day() == 1 ? to.addDays(1) : QDate(to.year(), to.month(), 1);
        // False when no whole month lies inside. From 2026-03-05 to 2026-03-20 firstMonth is
        // 2026-04-01 and afterLast 2026-03-01, and the lines are read in one range.
        const bool months = firstMonth < afterLast;
        RawStatement q(
            regi, months ? "SELECT produto, cod, COALESCE(SUM(quant), 0) FROM ("
                           "SELECT produto, cod, quant FROM regi WHERE data >= ? AND data < ? "
                           "UNION ALL SELECT produto, cod, quant FROM REGIMES "
                           "WHERE MES >= ? AND MES < ? AND N > 0 "
                           "UNION ALL SELECT produto, cod, quant FROM regi WHERE data >= ? AND data <= ?) "
                           "GROUP BY produto, cod"
                         : "SELECT produto, cod, COALESCE(SUM(quant), 0) FROM regi "
                           "WHERE data >= ? AND data <= ? GROUP BY produto, cod");
        // The two statements have six and two placeholders, so the binding must follow the same
        // condition as the text. The months are bound as year and month, such as 2026-02, while
        // the other dates are whole.
        if (months)
            q.bind({stored(from), stored(firstMonth), firstMonth.toString(QStringLiteral("yyyy-MM")),
                    afterLast.toString(QStringLiteral("yyyy-MM")), stored(afterLast), stored(to)});
        else
            q.bind({stored(from), stored(to)});
        while (q.step()) {
            // Whole units, rounded half away from zero, kept in ten-thousandths.
            const qint64 n = q.integer(2);
            // Half a unit is added away from zero, then the division cuts the rest: 14999 gives
            // 10000, 15000 gives 20000 and -15000 gives -20000. The plain division cuts towards
            // zero, hence the different sign for negative sums, as returned goods may give.
            sums << Sum{q.text(0), q.text(1), (n >= 0 ? n + 5000 : n - 5000) / 10000 * 10000};
        }
    }
    // The first pass is the ranking, and its count is not needed. The second writes the marked
    // rows over it, and its count is the answer. Both are run so that the cost of the two passes
    // is in the figure.
    fill(sums, false);
    return fill(sums, true);
}

void BM_AbcCurveOfMonth(benchmark::State& state)
{
    sameAnswer(
        state, QStringLiteral("ABC curve of a month (Demonstrativo)"),
        [] { return rawAbcCurve(monthStart(), today()); },
        [] { return qint64(abccurve::run(windowSalon().folder(), monthStart(), today()).curve.size()); },
        true);
}

// ---- the agenda ----

// What a lazy list shows at once: its rows counted and the cells of one screen of them, whose
// page is read whole.
constexpr int ScreenRows = 25;
// The result of cells() is dropped, because asking for it is what makes the model read the page. A
// list shorter than a screen is read to its end. The full row count is returned, to match what
// rawPagedList answers.
qint64 firstScreen(const PagedRowsModel& model)
{
    for (int r = 0; r < std::min(model.rowCount(), ScreenRows); ++r)
        model.cells(r);
    return model.rowCount();
}

QDate agendaDay()
{
    return windowSalon().facts().busyDay;
}
// The professional with the most appointments on the busy day.
QString agendaProfessional()
{
    // The name is looked up once per process and kept, as several cases ask for it again and
    // again. Equal counts are settled by PROFBUSCA, so the same salon gives the same professional
    // on each run.
    static const QString name = [] {
        RawFile book(path("AGENDA.Mdb"));
        RawStatement q(book, "SELECT combo1 FROM AGENDA WHERE A4 = ? GROUP BY PROFBUSCA "
                             "ORDER BY COUNT(*) DESC, PROFBUSCA LIMIT 1");
        q.bind({stored(agendaDay())});
        return q.step() ? q.text(0) : QString();
    }();
    return name;
}
// A client who comes every few weeks.
QString agendaClient()
{
    return regularClient();
}

const char* const AgendaListFields = "A4, A5, A1, A2, A3, combo1, CODIGO, ST";
// Column 5 is A5, the time of the appointment, which the day sheet below reads by its position. A
// change to the column list must keep it there.
const char* const ProfessionalDaySql = "SELECT CODIGO, A1, A2, A3, combo1, A5, ST FROM AGENDA "
                                       "WHERE PROFBUSCA = ? AND A4 = ? ORDER BY A5, CODIGO";

void BM_AgendaDaySheet(benchmark::State& state)
{
    // The slots in their order, then the professional's day in one search of (PROFBUSCA, A4, A5);
    // the answer is the number of slots that show an appointment.
    sameAnswer(
        state, QStringLiteral("day sheet of a professional (agenda)"),
        [] {
            RawFile hours(path("hora.mdb"));
            RawStatement times(hours, "SELECT codigo, hora FROM hora ORDER BY codigo");
            // The slots come from the hours file and not from the appointments, so the order list
            // holds the free ones too.
            QStringList order;
            while (times.step())
                order << times.text(1);
            RawFile book(path("AGENDA.Mdb"));
            RawStatement day(book, ProfessionalDaySql);
            day.bind({text::folded(agendaProfessional()), stored(agendaDay())});
            // A set, so two appointments at the same time fill one slot in the count. An
            // appointment at a time that is not among the slots is not counted either.
            QSet<QString> taken;
            while (day.step())
                taken.insert(day.text(5));
            return qint64(std::count_if(order.begin(), order.end(),
                                        [&](const QString& slot) { return taken.contains(slot); }));
        },
        [] {
            const auto rows =
                appointmentbook::daySheet(windowSalon().folder(), agendaProfessional(), agendaDay());
            // A slot without an appointment has an empty code in its row, so the rows with a code
            // are the taken slots and can be compared with the raw count.
            return qint64(std::count_if(rows.begin(), rows.end(), [](const QStringList& row) {
                return !row.value(appointmentbook::Code).isEmpty();
            }));
        },
        true);
}

void BM_AgendaBoard(benchmark::State& state)
{
    // The board of "Pesquisa 02" on an open agenda: twelve professionals' days into their grids.
    WindowScreen screen(windowSalon());
    agenda window(screen.context);
    // The day is typed before the loop, as PESQ2 takes no argument and the board has to be filled
    // for the busy day.
    window.A4->setText(dates::toDisplay(agendaDay()));
    // The names are taken from the boxes of the window itself, leaving out the empty ones, so the
    // raw side counts for the professionals that the board shows.
    QStringList names;
    for (QLineEdit* name : window.p)
        if (!name->text().isEmpty())
            names << name->text();
    ViewTiming timing(state, QStringLiteral("board of twelve professionals (agenda)"), Target);
    qint64 rawRows = 0, viewRows = 0;
    for (auto _ : state) {
        timing.raw([&] {
            // The day read once in slot order, each row counted for the boxes its professional fills.
            QHash<QString, int> boxes;
            for (const QString& name : std::as_const(names))
                ++boxes[text::folded(name)];
            RawFile book(path("AGENDA.Mdb"));
            RawStatement day(book, "SELECT CODIGO, A1, A2, A3, combo1, A4, A5, ST, PROFBUSCA FROM AGENDA "
                                   "WHERE A4 = ? ORDER BY A5, CODIGO");
            day.bind({stored(agendaDay())});
            rawRows = 0;
            while (day.step())
                rawRows += boxes.value(day.text(8));
        });
        timing.view([&] { window.PESQ2(); });
        // The rows of the grids are counted after the timed part, so the check does not weigh on
        // the figure.
        viewRows = 0;
        for (QTableWidget* grid : window.GridP)
            viewRows += grid->rowCount();
    }
    check(state, rawRows == viewRows && rawRows > 0 && screen.messages.shown.isEmpty(),
          "the board and the raw query differ");
}

// One list of the agenda's grid (its model, kept as the window keeps it) beside the same rowids
// and first page read on a file kept open likewise.
template <class Show>
void agendaList(benchmark::State& state, const QString& name, const char* listSql, const QVariantList& values,
                Show show)
{
    // Model and raw file are both made before the loop and stay open, so neither side pays for
    // opening a file in its figure.
    AppointmentListModel model(windowSalon().folder());
    RawFile book(path("AGENDA.Mdb"));
    sameAnswer(
        state, name, [&] { return rawPagedList(book, listSql, values, "AGENDA", AgendaListFields, false); },
        [&] {
            // Showing the list and reading its first screen are timed together, since the rows'
            // fields are read by page when the cells are asked for.
            show(model);
            return firstScreen(model);
        },
        true);
}

void BM_AgendaListOfDay(benchmark::State& state)
{
    // The opening list: the day of every professional, by professional.
    agendaList(state, QStringLiteral("agenda list of a day"),
               "SELECT rowid FROM AGENDA WHERE A4 = ? ORDER BY combo1 COLLATE CASEFOLD, A5, CODIGO",
               {stored(agendaDay())}, [](AppointmentListModel& m) {
                   m.showDay(agendaDay(), AppointmentListModel::DayOrder::ByProfessional);
               });
}

void BM_AgendaListOfProfessional(benchmark::State& state)
{
    // The search column holds folded names, so the raw value is folded first. The model is given
    // the name as written.
    agendaList(state, QStringLiteral("agenda list of a professional"),
               "SELECT rowid FROM AGENDA WHERE PROFBUSCA = ? ORDER BY A4, A5",
               {text::folded(agendaProfessional())},
               [](AppointmentListModel& m) { m.showProfessional(agendaProfessional()); });
}

void BM_AgendaListOfClient(benchmark::State& state)
{
    agendaList(state, QStringLiteral("agenda list of a client"),
               "SELECT rowid FROM AGENDA WHERE CLIBUSCA = ? ORDER BY A4, A5", {text::folded(agendaClient())},
               [](AppointmentListModel& m) { m.showClient(agendaClient()); });
}

void BM_AgendaListAll(benchmark::State& state)
{
    agendaList(state, QStringLiteral("agenda list, whole book"),
               "SELECT rowid FROM AGENDA ORDER BY A4, A5, CODIGO", {},
               [](AppointmentListModel& m) { m.showAll(); });
}

void BM_DayNotices(benchmark::State& state)
{
    // Each count from its own file, as the notices open them.
    const QString day = stored(agendaDay());
    sameAnswer(
        state, QStringLiteral("notices of the day (veraviso)"),
        [&] {
            // Opens the file, counts and closes it again on return, six times in all, so the cost
            // of opening is part of the raw figure.
            const auto count = [](const char* file, const char* sql, const QVariantList& values) {
                RawFile data(path(file));
                RawStatement q(data, sql);
                q.bind(values);
                return q.step() ? q.integer(0) : 0;
            };
            // A9 holds the birthday as day and month without a year, so 5 March is searched as
            // 0503. The product line counts those whose A9 is below A6, with an empty value taken
            // as 0.
            return count("CLIENTE.Mdb", "SELECT COUNT(*) FROM CLIENTE WHERE A9 = ?",
                         {agendaDay().toString(QStringLiteral("ddMM"))}) +
                   count("AGENDA.Mdb", "SELECT COUNT(*) FROM AGENDA WHERE A4 = ?", {day}) +
                   count("Pagar.mdb", "SELECT COUNT(*) FROM CADA WHERE C2 = ?", {day}) +
                   count("Receber.mdb", "SELECT COUNT(*) FROM CADA WHERE C2 = ?", {day}) +
                   count("produ.mdb", "SELECT COUNT(*) FROM CLIENTE WHERE COALESCE(A9, 0) < COALESCE(A6, 0)",
                         {}) +
                   count("lembra.mdb", "SELECT COUNT(*) FROM LEMBRA WHERE A4 = ?", {day});
        },
        [] {
            qint64 sum = 0;
            // A notice without a count takes a million off the sum. The total then differs from
            // the raw one and the case is reported as an error, where a plain 0 might pass
            // unnoticed.
            for (const DayNotices::Notice& n : DayNotices::count(windowSalon().folder(), agendaDay()))
                sum += n.count.value_or(-1000000);
            return sum;
        },
        true);
}

// ---- the receivables and the payables ----

// A search of an accounts file as its window shows it: the list (its model kept, as the window
// keeps it), one screen of it and the total under it.
template <class Model, class Total>
void accountSearch(benchmark::State& state, const QString& name, const char* file, const AccountQuery& query,
                   Total total, const QString& target = Target)
{
    Model model(windowSalon().folder());
    RawFile listed(path(file));
    // The conditions and the order are taken from the program's own builder, so the raw query
    // selects the same rows. The check therefore compares counts and totals and does not prove the
    // filter right.
    const accountsearch::Sql sql = accountsearch::sqlOf(query);
    const QByteArray listSql =
        QStringLiteral("SELECT rowid FROM CADA %1 %2").arg(sql.where, sql.order).toUtf8();
    // Open accounts are summed over C5 and settled ones over C14, under the same conditions as the
    // list.
    const QByteArray sumSql =
        QStringLiteral("SELECT SUM(%1) FROM CADA %2")
            .arg(query.state == AccountQuery::State::Open ? QStringLiteral("C5") : QStringLiteral("C14"),
                 sql.where)
            .toUtf8();
    const char* const fields = "CODIGO, C2, C1, C3, C5, C6, C9, C11, C14, C8, C4, C10";
    // These live outside sameAnswer, which compares one number for each side. The lambdas leave
    // the totals here, and they are compared after it returns.
    qint64 rawSum = 0, viewSum = 0;
    sameAnswer(
        state, name,
        [&] {
            const qint64 n = rawPagedList(listed, listSql.constData(), sql.values, "CADA", fields, false);
            // The total is read through a connection opened anew, while the list uses the one kept
            // open across iterations.
            RawFile sums(path(file));
            RawStatement sum(sums, sumSql.constData());
            sum.bind(sql.values);
            rawSum = sum.step() ? sum.integer(0) : 0;
            return n;
        },
        [&] {
            model.show(query);
            const qint64 n = firstScreen(model);
            // raw() gives the amount as the stored integer, so the totals are compared exactly and
            // without rounding.
            viewSum = total(windowSalon().folder(), query).raw();
            return n;
        },
        true, target);
    check(state, rawSum == viewSum, "the totals differ");
}

// The beginning of a name typed in the searches: the commonest first name, a trade of suppliers.
QString receivableClientPrefix()
{
    // The salon's names must include some that begin with this text, and the suppliers some with
    // the one below, since the searches are checked for a non-empty answer.
    return QStringLiteral("MARIA");
}
QString payableSupplierPrefix()
{
    return QStringLiteral("DISTRIBUIDORA");
}

void BM_ReceivablesOpenOfYear(benchmark::State& state)
{
    accountSearch<ReceivableListModel>(state, QStringLiteral("open receivables of a year"), "Receber.mdb",
                                       AccountQuery::period(AccountQuery::State::Open, yearStart(), today()),
                                       receivablesearch::total);
}

void BM_ReceivablesByClient(benchmark::State& state)
{
    // The list is narrowed both by the beginning of the client's name and by the year, and the
    // state Received makes C14 the summed column.
    accountSearch<ReceivableListModel>(
        state, QStringLiteral("receivables received by client, a year"), "Receber.mdb",
        AccountQuery::filtered(AccountQuery::State::Received, AccountQuery::Filter::Client,
                               receivableClientPrefix(), yearStart(), today()),
        receivablesearch::total);
}

void BM_PayablesOpenOfYear(benchmark::State& state)
{
    accountSearch<PayableListModel>(state, QStringLiteral("open payables of a year"), "Pagar.mdb",
                                    AccountQuery::period(AccountQuery::State::Open, yearStart(), today()),
                                    payablesearch::total);
}

void BM_PayablesBySupplier(benchmark::State& state)
{
    accountSearch<PayableListModel>(state, QStringLiteral("payables paid by supplier, a year"), "Pagar.mdb",
                                    AccountQuery::filtered(AccountQuery::State::Paid,
                                                           AccountQuery::Filter::Name,
                                                           payableSupplierPrefix(), yearStart(), today()),
                                    payablesearch::total);
}

// ---- the banks ----

void BM_BankStatementOfYear(benchmark::State& state)
{
    // EXTRATO over a year by due date: the account, its movements of the year (a screen of them)
    // and the balances from the salon's first records to the year's end.
    const QString key = windowSalon().facts().bankAccount;
    // The year comes from the facts of the salon and not from today(), so that it is one with
    // movements on this account.
    const QDate from(windowSalon().facts().bankYear, 1, 1), to(windowSalon().facts().bankYear, 12, 31);
    MovementListModel model(windowSalon().folder());
    RawFile listed(path("Ban.Mdb"));
    qint64 rawDebits = 0, viewDebits = 0;
    sameAnswer(
        state, QStringLiteral("bank statement of a year (EXTRATO)"),
        [&] {
            {
                // The block closes the accounts file before the movements are read. If several
                // accounts had the same key, the one with the lowest code is taken.
                RawFile accounts(path("Bancos.Mdb"));
                accounts.rows("SELECT * FROM Bancos WHERE B2 = ? ORDER BY CODIGO LIMIT 1", {key});
            }
            // Movements without a due date are listed whatever the year, so the key is bound
            // twice, once for each side of the OR.
            const qint64 n = rawPagedList(
                listed,
                "SELECT rowid FROM BAN WHERE (E1 = ? AND D4 >= ? AND D4 <= ?) OR (E1 = ? AND D4 IS NULL) "
                "ORDER BY D4, CODIGO",
                {key, stored(from), stored(to), key}, "BAN",
                "D4, D1, D2, D3, D20, D5, D7, D6, CODIGO, E1, E2, E3, E4", false);
            RawFile movements(path("Ban.Mdb"));
            // One pass over the movements gives six sums: debits, credits and D7 of the debits,
            // first for all of them and then for those marked OK.
            RawStatement sums(movements, "SELECT "
                                         "SUM(CASE WHEN D2 = 'Débito' THEN D5 END), "
                                         "SUM(CASE WHEN D2 = 'Crédito' THEN D5 END), "
                                         "SUM(CASE WHEN D2 = 'Débito' THEN D7 END), "
                                         "SUM(CASE WHEN D2 = 'Débito' AND D6 = 'OK' THEN D5 END), "
                                         "SUM(CASE WHEN D2 = 'Crédito' AND D6 = 'OK' THEN D5 END), "
                                         "SUM(CASE WHEN D2 = 'Débito' AND D6 = 'OK' THEN D7 END) "
                                         "FROM BAN WHERE (E1 = ? AND D4 >= ? AND D4 <= ?) "
                                         "OR (E1 = ? AND D4 IS NULL)");
            // The sums begin at HistoryStart and not at the start of the year, because a balance
            // at the year's end includes what came before. The list above keeps to the year.
            sums.bind({key, stored(bankstatement::HistoryStart), stored(to), key});
            // Of the six sums only the debits are kept, and they are compared after the run with
            // those of the program.
            rawDebits = sums.step() ? sums.integer(0) : 0;
            return n;
        },
        [&] {
            const auto account = bankstatement::LoadStatementAccount(windowSalon().folder(), key);
            // A row count is never negative, so -1 cannot agree with the raw answer, and a missing
            // account is reported as an error.
            if (!account)
                return qint64(-1);
            model.FillMovementList(account->key, bankstatement::DateField::Due, from, to,
                                   bankstatement::Order::DueDate);
            const qint64 n = firstScreen(model);
            viewDebits =
                bankstatement::sumMovements(windowSalon().folder(), account->key,
                                            bankstatement::DateField::Due, bankstatement::HistoryStart, to)
                    .debits.raw();
            return n;
        },
        true);
    check(state, rawDebits == viewDebits, "the balances differ");
}

// ---- the clients ----

void BM_ClientHistoryOfYear(benchmark::State& state)
{
    const QString name = regularClient();
    // The raw queries search NOMEBUSCA, which holds folded names, while the program is given the
    // name as written and does its own folding.
    const QString key = text::folded(name);
    sameAnswer(
        state, QStringLiteral("client history of a year (CLIENTE)"),
        [&] {
            RawFile sales(path("regi.mdb"));
            const qint64 lines =
                sales.rows("SELECT data, produto, subtot, profissi, nr, total, pagamento FROM regi "
                           "WHERE data BETWEEN ? AND ? AND NOMEBUSCA = ? ORDER BY data",
                           {stored(yearStart()), stored(today()), key});
            // The tickets of the year are read because the history needs them too, but the sale
            // lines alone are the answer.
            RawFile tickets(path("FECHA.mdb"));
            tickets.rows("SELECT TOTAL FROM CADA WHERE DATA BETWEEN ? AND ? AND NOMEBUSCA = ? ORDER BY DATA",
                         {stored(yearStart()), stored(today()), key});
            return lines;
        },
        [&] { return ClientHistory(windowSalon().folder()).period(name, yearStart(), today()).lines.size(); },
        true);
}

void BM_ClientTotals(benchmark::State& state)
{
    const QString name = regularClient();
    const QString key = text::folded(name);
    sameAnswer(
        state, QStringLiteral("client totals (CLIENTE)"),
        [&] {
            {
                RawFile receivables(path("Receber.mdb"));
                // The client's open accounts (A) and settled ones (B) are two searches on one
                // connection, which is closed with the block before the cash book is opened.
                receivables.rows(
                    "SELECT C2, C3, C5 FROM CADA WHERE NOMEBUSCA = ? AND TP = 'A' ORDER BY rowid", {key});
                receivables.rows("SELECT C5 FROM CADA WHERE NOMEBUSCA = ? AND TP = 'B' ORDER BY rowid",
                                 {key});
            }
            {
                RawFile cash(path("Caixa.Mdb"));
                // Ordering by length first puts the codes in the order of their numbers even when
                // the widths differ: 9999999 comes before 10000000, which plain text order would
                // reverse. The name is matched exactly here, not folded.
                cash.rows("SELECT A5 FROM CADA WHERE A6 = ? COLLATE BINARY ORDER BY length(CODIGO), CODIGO",
                          {name});
            }
            RawFile tickets(path("FECHA.mdb"));
            // The first sort key is 0 for a ticket without a date and 1 for one with a date, so
            // the undated ones come first. Their number together is the answer checked against the
            // program's total.
            return tickets.rows("SELECT DATA FROM CADA WHERE NOMEBUSCA = ? ORDER BY DATA IS NOT NULL, DATA",
                                {key});
        },
        [&] { return ClientHistory(windowSalon().folder()).totals(name).tickets; }, true);
}

void BM_ReturnSearch(benchmark::State& state)
{
    const QDate first = today().addDays(-90);
    sameAnswer(
        state, QStringLiteral("return search, 90 days (PESCADA)"),
        [&] {
            RawFile clients(path("CLIENTE.Mdb"));
            clients.attach(path("regi.mdb"), QStringLiteral("sales"));
            // The subquery must leave out NULL names: with a single NULL in its list NOT IN is
            // never true, and no client would be returned. Clients whose own search name is NULL
            // are let in by the first condition, as NOT IN would drop them.
            return clients.rows("SELECT c.A1, c.A2, c.A14 FROM CLIENTE c "
                                "WHERE c.NOMEBUSCA IS NULL OR c.NOMEBUSCA NOT IN ("
                                "SELECT r.NOMEBUSCA FROM sales.regi r "
                                "WHERE r.data >= ? AND r.data <= ? AND r.NOMEBUSCA IS NOT NULL) "
                                "ORDER BY c.CD",
                                {stored(first), stored(today())});
        },
        [&] { return returnsearch::clientsNotReturned(windowSalon().folder(), first, today()).size(); },
        false, QStringLiteral("< 50 ms"));
}

// ---- the front desk at ten years ----

const QString IndexTarget = QStringLiteral("index search, ≤ 1,5×");

void BM_OpenTickets(benchmark::State& state)
{
    // Open tickets are few beside the whole file, and there may be none, so the case does not ask
    // for a non-empty answer.
    sameAnswer(
        state, QStringLiteral("open tickets (TP = 'ABERTO')"),
        [] {
            RawFile tickets(path("FECHA.mdb"));
            return tickets.rows("SELECT A2, DATA, TOTAL, CODIGO, TP, s, p, PONTOS FROM CADA "
                                "WHERE TP = 'ABERTO' ORDER BY CODIGO");
        },
        [] { return qint64(TicketHeaderStore(windowSalon().folder()).openTickets().size()); }, false,
        QStringLiteral("< 1 ms"));
}

void BM_ClosedTicketsOfDay(benchmark::State& state)
{
    // The ticket window's list of the tickets closed on the salon's last day (its model, kept as
    // the window keeps it) beside the same rowids and first page read on a file kept open likewise.
    TicketListModel model(windowSalon().folder(), closedtickets::headings());
    RawFile tickets(path("FECHA.mdb"));
    sameAnswer(
        state, QStringLiteral("closed tickets of a day (SER)"),
        [&] {
            // The period is a single day, so the same date is bound as its start and its end. The
            // rowid orders the tickets of one date.
            return rawPagedList(
                tickets, "SELECT rowid FROM CADA WHERE DATA BETWEEN ? AND ? ORDER BY DATA, rowid",
                {stored(today()), stored(today())}, "CADA", "DATA, CODIGO, A2, s, p, TOTAL, TP", false);
        },
        [&] {
            model.showPeriod(today(), today());
            return firstScreen(model);
        },
        true, QStringLiteral("≤ 1,5×"));
}

void BM_ReceivablesByClientTenYears(benchmark::State& state)
{
    // The same search as for the year but over ten years, to show how its cost grows with the
    // length of the period.
    accountSearch<ReceivableListModel>(
        state, QStringLiteral("receivables received by client, ten years"), "Receber.mdb",
        AccountQuery::filtered(AccountQuery::State::Received, AccountQuery::Filter::Client,
                               receivableClientPrefix(), today().addYears(-10), today()),
        receivablesearch::total, QStringLiteral("< 20 ms"));
}

void BM_AbcCurveOfYear(benchmark::State& state)
{
    // The year's quantities summed per item (through the covering index over date, item, code and
    // quantity), then ranked twice through the work table, as for the month.
    sameAnswer(
        state, QStringLiteral("ABC curve of a year (Demonstrativo)"),
        [] { return rawAbcCurve(yearStart(), today()); },
        [] { return qint64(abccurve::run(windowSalon().folder(), yearStart(), today()).curve.size()); }, true,
        QStringLiteral("< 50 ms"));
}

void BM_ResultsOfMonth(benchmark::State& state)
{
    // resulta "<Ver" over the last full month, every professional, then its lines into the report
    // buffer TMP12 as "Imprimir" puts them.
    const QDate from = windowSalon().facts().busyMonth;
    // One month on and one day back gives the last day of the month: 2026-02-01 leads to
    // 2026-03-01 and then to 2026-02-28.
    const QDate to = from.addMonths(1).addDays(-1);
    sameAnswer(
        state, QStringLiteral("results of a month into the report buffer (resulta)"),
        [&] {
            RawFile regi(path("regi.mdb"));
            RawStatement lines(regi,
                               "SELECT rowid, nr, data, CLI, profissi, subtot, NRF, produto, cod, pcomi "
                               "FROM regi WHERE data >= ? AND data <= ? ORDER BY data, rowid");
            lines.bind({stored(from), stored(to)});
            // Lines are read from one connection while the buffer is written through another, so
            // the reading statement stays open during the whole transaction.
            RawFile buffer(path("TMP12.MDB"));
            buffer.exec("BEGIN");
            buffer.exec("DELETE FROM A1");
            RawStatement insert(buffer, "INSERT INTO A1 (DI, DF, X1, X2, X3, X4, X5, X6, X7, X8, a1) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            qint64 n = 0;
            while (lines.step()) {
                insert.reset();
                insert.bindValue(1, stored(from));
                insert.bindValue(2, stored(to));
                // Columns 1 to 8 (nr to cod) go to parameters 3 to 10, that is X1 to X8. The ninth
                // round puts column 7, produto, a second time into parameter 11, a1. Parameters 1
                // and 2 are the period, equal on all rows.
                for (int c = 1; c <= 9; ++c)
                    insert.bindColumn(c + 2, lines, c == 9 ? 7 : c);
                insert.step();
                ++n;
            }
            buffer.exec("COMMIT");
            return n;
        },
        [&] {
            const QList<CommissionLine> lines =
                CommissionBook(windowSalon().folder())
                    .lines({from, to, QString(), false, commission::Mode::ByService, false});
            // The dates go into the buffer as they are displayed, and the lines are converted one
            // by one with shown(). This conversion is part of the work being timed.
            commissionreports::BufferContent content{
                dates::toDisplay(from), dates::toDisplay(to), {}, true, {}};
            content.lines.reserve(lines.size());
            for (const CommissionLine& l : lines)
                content.lines << commissionreports::shown(l);
            commissionreports::fillBuffer(windowSalon().folder(), content);
            return qint64(lines.size());
        },
        true, QStringLiteral("< 50 ms"));
}

void BM_CashFlowProjection(benchmark::State& state)
{
    // FLUXO over the next month: the cash balance before it (every earlier entry, read from the
    // covering index), the open accounts due up to its first day and day by day.
    const QDate from = today(), to = today().addMonths(1);
    sameAnswer(
        state, QStringLiteral("cash-flow projection, a month (FLUXO)"),
        [&] {
            RawFile cash(path("Caixa.Mdb"));
            // The balance is dropped: the call stands for the cost of reading the opening balance.
            // Operations are matched ignoring case here, unlike in the cash report.
            rawCashBalance(cash, QDate(1900, 1, 1), from, true);
            qint64 days = 0;
            for (const char* file : {"Receber.mdb", "Pagar.mdb"}) {
                RawFile accounts(path(file));
                // Accounts due up to and including the first day are summed as one amount. The
                // next query begins after that day, so an account due on it is not counted twice.
                accounts.rows(
                    "SELECT COALESCE(SUM(C5), 0) FROM CADA WHERE TP IN ('A', 'a') AND C2 >= ? AND C2 <= ?",
                    {QStringLiteral("1900-01-01"), stored(from)});
                days += accounts.rows(
                    "SELECT C2, SUM(C5) FROM CADA WHERE TP IN ('A', 'a') AND C2 > ? AND C2 <= ? GROUP BY C2",
                    {stored(from), stored(to)});
            }
            // The projection has one row for each calendar day, whether or not something falls
            // due. From 2 March to 2 April that is 31 + 1 = 32. The days found by the queries are
            // multiplied by 0, as they do not change this number.
            return qint64(from.daysTo(to) + 1) + 0 * days;
        },
        [&] { return qint64(cashflow::project(windowSalon().folder(), from, to).days.size()); }, true,
        QStringLiteral("< 50 ms"));
}

// ---- the writes ----

// The largest code of `width` digits, read from the code's unique index, plus one.
QString nextCodeFromIndex(RawFile& file, const char* sql, int width, const char* longerSql)
{
    // The codes longer than the width come first (none in the salon).
    RawStatement longer(file, longerSql);
    // A code longer than the width is larger than any of the normal width, so it decides the next
    // number at once and is not padded.
    if (longer.step())
        return QString::number(longer.text(0).toLongLong() + 1);
    RawStatement largest(file, sql);
    // The bounds run from all zeros to all nines, for width 7 from 0000000 to 9999999, so that the
    // index is searched in a range. Within one width, text order and number order agree.
    largest.bind({QString(width, u'0'), QString(width, u'9'), width});
    // An empty table gives 0 and the first code 0000001. After 0320000 comes 0320001. After
    // 9999999 comes 10000000, as the padding does not cut, and from then on the longer codes take
    // over.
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
    entry.salonName = windowSalon().facts().salonName;
    CashBook book(windowSalon().folder());
    for (auto _ : state) {
        QString code;
        timing.raw([&] {
            RawFile cash(path("Caixa.Mdb"));
            // The transaction begins before the code is read, so the reading of the largest code,
            // the check that the new one is free and the insert belong together.
            cash.exec("BEGIN");
            code = nextCodeFromIndex(
                cash,
                "SELECT CODIGO FROM CADA WHERE CODIGO >= ? AND CODIGO <= ? AND length(CODIGO) = ? "
                "AND CODIGO NOT GLOB '*[^0-9]*' ORDER BY CODIGO DESC LIMIT 1",
                7,
                "SELECT CODIGO FROM CADA WHERE length(CODIGO) > 7 AND length(CODIGO) <= 18 "
                "AND CODIGO NOT GLOB '*[^0-9]*' AND CODIGO NOT GLOB '0*' "
                "ORDER BY length(CODIGO) DESC, CODIGO DESC LIMIT 1");
            cash.rows("SELECT 1 FROM CADA WHERE CODIGO = ?", {code});
            cash.rows("INSERT INTO CADA (CODIGO, A1, A2, A3, A4, A5, A6, PLANO, NOME, ORIGEM) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {code, stored(entry.date), entry.operation, entry.document, entry.type,
                       qlonglong(entry.amount.raw()), entry.history, entry.plan, entry.salonName,
                       CashBook::handEntry().key()});
            cash.exec("COMMIT");
        });
        // The raw row is removed outside the timing, so the program then adds its entry to a book
        // of the same size. Its own entry is removed in turn, which keeps the salon as it was for
        // the next iteration and the other cases.
        book.remove(code);
        timing.view([&] { code = book.add(entry, CashBook::handEntry()); });
        book.remove(code);
    }
}

void BM_NewClient(benchmark::State& state)
{
    ViewTiming timing(state, QStringLiteral("new client (CLIENTE)"), WriteTarget);
    ClientStore store(windowSalon().folder());
    // The record has no code yet. Each iteration takes a copy and numbers it, so nothing from one
    // round is carried into the next.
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
                                     ClientStore::CodeWidth,
                                     "SELECT CD FROM CLIENTE WHERE length(CD) > 5 AND length(CD) <= 18 "
                                     "AND CD NOT GLOB '*[^0-9]*' AND CD NOT GLOB '0*' "
                                     "ORDER BY length(CD) DESC, CD DESC LIMIT 1");
            clients.exec("BEGIN");
            clients.rows("SELECT A1 FROM CLIENTE WHERE CD = ?", {code});
            // x1 is written as an empty text and the other 21 columns are bound in the order they
            // are listed, so a column added in the middle needs its value at the same place. The
            // last two are the search and sort forms of the name, worked out by the same functions
            // the program offers.
            clients.rows(
                "INSERT INTO CLIENTE (x1, CD, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, A14, "
                "A19, A20, FOTO2, FOTO3, NOMEBUSCA, NOMEORDEM) "
                "VALUES ('', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {code,
                 client.name,
                 client.phone,
                 stored(client.registered),
                 client.address,
                 client.city,
                 client.postalCode,
                 client.phone2,
                 client.phone3,
                 client.birthday,
                 client.registeredBy,
                 client.status,
                 client.photo1,
                 client.notes,
                 client.email,
                 client.cpf,
                 client.rg,
                 client.photo2,
                 client.photo3,
                 text::folded(client.name),
                 text::sortKey(client.name)});
            clients.exec("COMMIT");
        });
        store.remove(code);
        bool saved = false;
        timing.view([&] {
            ClientRecord c = client;
            // Finding the next code is timed with the saving, because the raw side also reads its
            // code from the index within its timed part.
            c.code = store.nextCode();
            const auto result = store.save(c, QString());
            saved = result.ok;
            code = result.saved.code;
        });
        // The client is removed before the result is looked at, so the test record does not stay
        // in the kept salon.
        store.remove(code);
        if (!saved) {
            // Reporting the error does not leave the loop by itself, so the break must follow.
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
            // The operation is matched exactly here. The case does not ask for an answer above
            // zero, because a balance may be zero or negative.
            return rawCashBalance(cash, cashreports::balanceStart(), today(), false);
        },
        [] {
            return cashreports::balanceBetween(windowSalon().folder(), cashreports::balanceStart(), today())
                .raw();
        },
        false, QStringLiteral("< 50 ms"));
}

// The cash entries of a period copied into the report buffer Rela2 by one INSERT … SELECT.
qint64 rawCashBuffer(const QDate& from, const QDate& to, const QString& balance)
{
    RawFile buffer(path("Rela2.Mdb"));
    buffer.attach(path("Caixa.Mdb"), QStringLiteral("caixa"));
    buffer.exec("BEGIN");
    buffer.exec("DELETE FROM Rela2");
    const QString credit = CashEntry::credit(), debit = CashEntry::debit();
    // The single amount A5 is split into two columns, DE for debits and CR for credits, with 0 in
    // the other one. L gets C or D, or an empty text for an entry that is neither.
    RawStatement copy(buffer,
                      "INSERT INTO Rela2 (CODIGO, A1, A2, A3, A4, A6, DI, DF, NOME, SALDO, DE, CR, L) "
                      "SELECT CODIGO, A1, A2, A3, A4, A6, ?, ?, NOME, ?, "
                      "CASE WHEN A2 = ? THEN A5 ELSE 0 END, CASE WHEN A2 = ? THEN A5 ELSE 0 END, "
                      "CASE WHEN A2 = ? THEN 'C' WHEN A2 = ? THEN 'D' ELSE '' END "
                      "FROM caixa.CADA WHERE A1 >= ? AND A1 <= ? ORDER BY A1, rowid");
    // The values follow the placeholders: the period as shown on each row, the balance, debit and
    // credit for the two amounts, then credit and debit for the letter, and the period again for
    // the filter. The two pairs are in opposite order on purpose.
    copy.bind({stored(from), stored(to), qlonglong(Money::parseOrZero(balance).raw()), debit, credit, credit,
               debit, stored(from), stored(to)});
    copy.step();
    // sqlite3_changes counts the rows of the last completed INSERT, UPDATE or DELETE, so it must
    // be read after the copy and before another write on this connection.
    const qint64 rows = sqlite3_changes(buffer.handle());
    buffer.exec("COMMIT");
    return rows;
}

// The same text goes to the raw copy and to the program, so both write the same balance. It has a
// decimal comma, as it would be typed.
const QString YearBalance = QStringLiteral("1234,56");

void BM_CashReportBufferOfYear(benchmark::State& state)
{
    sameAnswer(
        state, QStringLiteral("cash report buffer, a year (Impecx)"),
        [] { return rawCashBuffer(yearStart(), today(), YearBalance); },
        [] {
            return cashreports::fillPeriodBuffer(windowSalon().folder(), yearStart(), today(),
                                                 cashreports::PeriodOption::Complete, YearBalance);
        },
        true);
}

// ---- the whole-book lists ----

void BM_CashViewAll(benchmark::State& state)
{
    WindowScreen screen(windowSalon());
    ViewTiming timing(state, QStringLiteral("VER TODOS (CAIXA)"), WindowTarget);
    for (auto _ : state) {
        // A new window each time, shown and settled before the timing, so the memory measured is
        // that of the whole list and not of the window itself.
        auto window = std::make_unique<CAIXA>(screen.context);
        window->show();
        QApplication::processEvents();
        timing.raw([&] {
            RawFile cash(path("Caixa.Mdb"));
            rawPagedList(cash, "SELECT rowid FROM CADA ORDER BY A1, rowid", {}, "CADA", CashListFields,
                         false);
            cash.rows(CashBookTotalsSql, {CashEntry::debit(), CashEntry::credit()});
        });
        timing.viewWithMemory([&] {
            // The button has no answer to compare, so the case relies on the messages checked at
            // the end.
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
    WindowScreen screen(windowSalon());
    ViewTiming timing(state, QStringLiteral("BUSCAIXA opens"), WindowTarget);
    const QString day = stored(today());
    for (auto _ : state) {
        timing.raw([&] {
            RawFile cash(path("Caixa.Mdb"));
            rawPagedList(cash, "SELECT rowid FROM CADA ORDER BY rowid", {}, "CADA",
                         "A1, A2, A3, A4, A5, A6, CODIGO, PLANO", false);
            RawStatement sum(cash,
                             "SELECT SUM(A5) FROM CADA WHERE A1 >= ? AND A1 <= ? AND A2 LIKE ? ESCAPE '\\'");
            // One statement is bound twice, for the credits and the debits of the day. The percent
            // sign makes it match an operation that begins with the word, and readAll takes the
            // statement to its end before the next binding.
            for (const QString& operation : {CashEntry::credit(), CashEntry::debit()}) {
                sum.bind({day, day, operation + u'%'});
                sum.readAll();
            }
        });
        // The pointer is declared outside the timed part and filled inside it. Building the window
        // is what is measured here, while destroying it comes after the timing.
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
    // Lists the columns by name from the schema, so a field added there is read as well. The file
    // and the table must both exist in the schema, because the pointers found are used at once.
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
    const ReportEnvironment env{windowSalon().folder(), windowSalon().facts().salonName, today()};
    // The raw side reads each field of each client in the order of the report but writes no PDF.
    // The ratio therefore shows what the layout and the output cost over the bare reading.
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
            // The report is built and written in the timed part, each time over the same file name
            // in a temporary directory that is removed at the end.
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
    const ReportEnvironment env{windowSalon().folder(), windowSalon().facts().salonName, today()};
    bool written = true;
    for (auto _ : state) {
        timing.raw([&] { rawCashBuffer(yearStart(), today(), YearBalance); });
        timing.viewWithMemory([&] {
            // The buffer is filled before the report is built, and both steps are timed as one.
            // The raw side does the copy into the buffer alone.
            cashreports::fillPeriodBuffer(windowSalon().folder(), yearStart(), today(),
                                          cashreports::PeriodOption::Complete, YearBalance);
            written = buildReport(cashreports::periodReport(cashreports::PeriodOption::Complete), env)
                          ->writePdf(out.filePath(QStringLiteral("r5.pdf")));
        });
        giveMemoryBack();
    }
    check(state, written, "PDF not written");
}

} // namespace

// In the order of the views of the cash book, the stock, the commissions, the agenda, the accounts,
// the banks, the clients, the writes, the reports.
BENCHMARK(BM_CashDayView)->UseManualTime()->Unit(benchmark::kMillisecond);
// With manual time the figure of an iteration is the one handed to the library and not the time of
// the whole loop body. Work done between the timed parts, such as opening windows or removing test
// rows, stays out of it. A case registered without it would report raw query and view added
// together.
BENCHMARK(BM_CashTotalsByPaymentForm)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardSalesOfMonth)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockIssuesOfMonth)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductSalesOfMonth)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommissionStatementOfMonth)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbcCurveOfMonth)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgendaDaySheet)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgendaBoard)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgendaListOfDay)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgendaListOfProfessional)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgendaListOfClient)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgendaListAll)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayNotices)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceivablesOpenOfYear)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceivablesByClient)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PayablesOpenOfYear)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PayablesBySupplier)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BankStatementOfYear)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientHistoryOfYear)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientTotals)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReturnSearch)->UseManualTime()->Unit(benchmark::kMillisecond);
// These two write to the kept salon and take back what they wrote in each iteration, so the cases
// after them still find the same data.
BENCHMARK(BM_NewCashEntry)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewClient)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashReportBalance)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashReportBufferOfYear)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashViewAll)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashSearchOpen)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardSalesWholeBook)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientListToPdf)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashReportOfYearToPdf)->UseManualTime()->Unit(benchmark::kMillisecond);
// Registered after the reports, these run last. Cases run in the order they are registered, which
// is also the order of their lines in the output.
BENCHMARK(BM_OpenTickets)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosedTicketsOfDay)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceivablesByClientTenYears)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbcCurveOfYear)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsOfMonth)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashFlowProjection)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
