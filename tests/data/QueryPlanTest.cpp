#include "support/Records.h"
#include "support/TempFolder.h"

#include "accounts/AccountEntryStore.h"
#include "appointments/AppointmentBook.h"
#include "appointments/AppointmentListModel.h"
#include "appointments/AppointmentStore.h"
#include "appointments/DayNotices.h"
#include "appointments/ReminderListModel.h"
#include "appointments/ReminderStore.h"
#include "banks/BankAccountStore.h"
#include "banks/BankStatement.h"
#include "banks/MovementListModel.h"
#include "cash/CardSales.h"
#include "cash/CashBook.h"
#include "cash/CashFlow.h"
#include "cash/CashReports.h"
#include "catalogue/Packages.h"
#include "catalogue/Services.h"
#include "clients/ClientHistory.h"
#include "clients/ClientStore.h"
#include "clients/Loyalty.h"
#include "clients/ReturnSearch.h"
#include "commissions/AbcCurve.h"
#include "commissions/CashDebitListModel.h"
#include "commissions/CommissionBook.h"
#include "data/Codes.h"
#include "data/DataFile.h"
#include "data/Schema.h"
#include "foundation/Login.h"
#include "products/ProductSales.h"
#include "products/StockLists.h"
#include "products/StockMovementListModel.h"
#include "products/StockMovements.h"
#include "receivables/ReceivableSearch.h"
#include "suppliers/SupplierStore.h"
#include "ticket/ClosedTickets.h"
#include "ticket/PurchaseHistory.h"
#include "ticket/PurchaseHistoryModel.h"
#include "ticket/SaleLineStore.h"
#include "ticket/SimpleTicketBook.h"
#include "ticket/TicketHeaderStore.h"
#include "ticket/TicketListModel.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

using namespace tervix;
using tervix::test::TempFolder;

// How the files answer the salon's main views, read with EXPLAIN QUERY PLAN on the statements the
// views themselves run: at ten years the books hold a million sale lines and hundreds of thousands
// of entries, so each view must reach its rows through an index search, never by reading a book
// from end to end. Indexes are chosen without statistics (the files carry no ANALYZE), so the
// plan does not depend on the rows present.

namespace {

struct Statement
{
    QString sql;
    QStringList plan; // the plan's lines, "SEARCH regi USING INDEX …"
};

// Records the plan of every SELECT run while it lives, on the connection and with the values of
// the real call.
class PlanRecorder
{
public:
    PlanRecorder()
    {
        DataFile::setStatementObserver(
            [this](DataFile& file, const QString& sql, const QVariantList& values) {
                if (!sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive))
                    return;
                Statement s{sql, {}};
                Rows q = file.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values);
                while (q.next())
                    s.plan << q.value(3).toString();
                m_statements << s;
            });
    }
    ~PlanRecorder() { DataFile::setStatementObserver({}); }
    PlanRecorder(const PlanRecorder&) = delete;
    PlanRecorder& operator=(const PlanRecorder&) = delete;

    QList<Statement> take() { return std::exchange(m_statements, {}); }

private:
    QList<Statement> m_statements;
};

// Each statement searches an index and reads no table from end to end, except the tables named
// in `scanned` (a whole list that the view shows, or a registry of a few rows).
void expectSearchesOnly(const QString& view, const QList<Statement>& statements,
                        const QStringList& scanned = {})
{
    static const QRegularExpression scan(QStringLiteral("^SCAN (\\S+)"));
    EXPECT_FALSE(statements.isEmpty()) << view.toStdString() << ": no statement was seen";
    for (const Statement& s : statements) {
        const QString shown = view + QStringLiteral("\n  ") + s.sql + QStringLiteral("\n  ") +
                              s.plan.join(QStringLiteral("\n  "));
        bool searched = false;
        for (const QString& line : s.plan) {
            searched = searched || line.startsWith(QStringLiteral("SEARCH "));
            const auto m = scan.match(line);
            // The rows a subquery hands its outer query are read as they come, not a table.
            if (m.hasMatch() && !m.captured(1).startsWith(QStringLiteral("(subquery")))
                EXPECT_TRUE(scanned.contains(m.captured(1))) << shown.toStdString();
        }
        EXPECT_TRUE(searched) << shown.toStdString();
    }
}

} // namespace

TEST(QueryPlans, TheMainViewsSearchTheirBooksThroughIndexes)
{
    TempFolder t;
    DataFolder& folder = t.folder();
    const QDate day(2026, 3, 5), from(2026, 3, 1), to(2026, 3, 31);
    PlanRecorder recorder;
    struct View
    {
        const char* name;
        std::function<void()> run;
        QStringList scanned;
    };
    const View views[] = {
        {"caixa do dia",
         [&] {
             CashBook book(folder);
             book.entriesOn(day);
             book.totalsOn(day);
             book.openReceivablesOn(day);
             book.totalsByPaymentForm(day, {QStringLiteral("DINHEIRO"), QStringLiteral("CARTÃO")});
         },
         {}},
        {"totais do cliente", [&] { ClientHistory(folder).totals(QStringLiteral("D'ÁVILA")); }, {}},
        {"histórico do cliente",
         [&] { ClientHistory(folder).period(QStringLiteral("D'ÁVILA"), from, to); },
         {}},
        // Every client is listed or not: the registry is read in code order, the register searched.
        {"clientes que não retornaram", [&] { returnsearch::clientsNotReturned(folder, from, to); }, {"c"}},
        {"vendas em cartão", [&] { cardsales::listByPeriod(folder, from, to); }, {}},
        {"saídas de produtos", [&] { stock::salesIssues(folder, from, to); }, {}},
        // Each line looks its professional up among the salon's few professionals.
        {"vendas de produtos", [&] { productsales::fillSalesBuffer(folder, from, to, QString()); }, {"f"}},
        {"histórico da agenda", [&] { PurchaseHistory(folder).of(QStringLiteral("D'ÁVILA")); }, {}},
        {"lembretes do dia",
         [&] {
             ReminderStore(folder).ofDay(day);
             ReminderListModel(folder).showDay(day);
         },
         {}},
        {"extrato bancário",
         [&] {
             using namespace bankstatement;
             BankAccountStore(folder).findByKey(QStringLiteral("abc"));
             for (DateField field : {DateField::Operation, DateField::Due}) {
                 MovementListModel(folder).FillMovementList(QStringLiteral("ABC"), field, from, to,
                                                            Order::Amount);
                 sumMovements(folder, QStringLiteral("ABC"), field, HistoryStart, to);
             }
         },
         {}},
        {"agenda: marcação e dia do profissional",
         [&] {
             AppointmentRecord a;
             a.professional = QStringLiteral("ANA");
             a.date = day;
             a.slot = QStringLiteral("10:00");
             AppointmentStore store(folder);
             store.conflicts(a, QStringLiteral("0000001"));
             store.countOfDay(day);
             store.ofProfessionalOnDay(QStringLiteral("ANA"), day);
             store.ofProfessionalsOnDay({QStringLiteral("ANA"), QStringLiteral("BIA")}, day);
             store.load(QStringLiteral("0000001"));
         },
         {}},
        {"agenda: listas",
         [&] {
             AppointmentListModel list(folder);
             list.showDay(day, AppointmentListModel::DayOrder::BySlot);
             list.showDay(day, AppointmentListModel::DayOrder::ByProfessional);
             list.showDayWithService(day, QStringLiteral("CORTE"));
             list.showClient(QStringLiteral("D'ÁVILA"));
             list.showProfessional(QStringLiteral("ANA"));
             list.showService(QStringLiteral("CORTE"));
         },
         {}},
    };
    for (const View& v : views) {
        v.run();
        expectSearchesOnly(QString::fromUtf8(v.name), recorder.take(), v.scanned);
    }

    // "SALDO GERAL:": the kept totals, a row per year and operation, read whole; of the book only
    // the entries without a date, through the date index.
    CashBook(folder).bookTotals();
    QList<Statement> balance = recorder.take();
    EXPECT_EQ(
        balance.removeIf([](const Statement& s) { return s.sql.contains(QStringLiteral("FROM CAIXAANO")); }),
        1);
    expectSearchesOnly(QStringLiteral("saldo geral do caixa"), balance);

    // The notices of the day: each count searches its book, except the products below their
    // minimum, which compares two fields of every product of the (small) product registry.
    DayNotices::count(folder, day);
    QList<Statement> notices = recorder.take();
    notices.removeIf(
        [](const Statement& st) { return st.sql.contains(QStringLiteral("FROM CLIENTE WHERE COALESCE(")); });
    EXPECT_EQ(notices.size(), 5);
    expectSearchesOnly(QStringLiteral("avisos do dia"), notices);

    // The day sheet reads the salon's few time slots whole, then the professional's day.
    DataFile(folder, QStringLiteral("hora.mdb"))
        .exec(QStringLiteral("INSERT INTO hora (codigo, hora) VALUES ('000001', '08:00')"));
    appointmentbook::daySheet(folder, QStringLiteral("ANA"), day);
    QList<Statement> sheet = recorder.take();
    sheet.removeIf([](const Statement& s) { return s.sql.contains(QStringLiteral("FROM hora")); });
    expectSearchesOnly(QStringLiteral("agenda: dia do profissional"), sheet);
}

// A lazy list reads the page a shown row falls in by the rowids it listed, handed over as one
// JSON array: a search of the table by rowid, the array's few values read whole.
TEST(QueryPlans, ALazyListReadsItsPageByRowid)
{
    TempFolder t;
    test::insertRow(t.folder(), QStringLiteral("AGENDA.Mdb"), QStringLiteral("AGENDA"),
                    {{QStringLiteral("CODIGO"), QStringLiteral("0000001")},
                     {QStringLiteral("combo1"), QStringLiteral("ANA")},
                     {QStringLiteral("A4"), QDate(2026, 3, 5)},
                     {QStringLiteral("A5"), QStringLiteral("08:00")}});
    AppointmentListModel list(t.folder());
    list.showAll();
    PlanRecorder recorder;
    EXPECT_EQ(list.cells(0).value(appointmentbook::Professional), QStringLiteral("ANA"));
    expectSearchesOnly(QStringLiteral("página de uma lista"), recorder.take(), {QStringLiteral("json_each")});
}

// Ten years of appointments list in date, slot and code order straight from the date index, and
// every reminder in date and number order from its own, never sorted and never read row by row.
TEST(QueryPlans, TheWholeAgendaAndEveryReminderListFromTheirDateIndexes)
{
    TempFolder t;
    AppointmentListModel agenda(t.folder());
    ReminderListModel reminders(t.folder());
    const std::pair<std::function<void()>, QString> lists[] = {
        {[&] { agenda.showAll(); },
         QStringLiteral("SCAN AGENDA USING COVERING INDEX ix_AGENDA_A4_A5_CODIGO")},
        {[&] { reminders.showAll(); }, QStringLiteral("SCAN LEMBRA USING COVERING INDEX ix_LEMBRA_A4")}};
    for (const auto& [show, plan] : lists) {
        PlanRecorder recorder;
        show();
        const QList<Statement> statements = recorder.take();
        ASSERT_EQ(statements.size(), 1);
        EXPECT_EQ(statements[0].plan, QStringList{plan});
    }
}

// The commission views read the salon's professionals and services whole, once per listing (a
// few dozen rows each), and the period's work table of the ABC curve; every statement over the
// sales register and the cash book searches an index.
TEST(QueryPlans, TheCommissionViewsSearchTheRegisterAndTheCashBook)
{
    TempFolder t;
    DataFolder& folder = t.folder();
    const QDate from(2026, 3, 1), to(2026, 3, 31);
    PlanRecorder recorder;
    CommissionBook book(folder);
    book.lines({from, to, QStringLiteral("D'ÁVILA"), false, commission::Mode::ByService, false});
    book.lines({from, to, QString(), true, commission::Mode::Fixed, false});
    book.lines({from, to, QStringLiteral("D'ÁVILA"), false, commission::Mode::ByService, true});
    book.vouchersPaid(QStringLiteral("D'ÁVILA"), from, to);
    CashDebitListModel(folder).showPeriod(from, to);
    abccurve::run(folder, from, to);
    const QList<Statement> statements = recorder.take();
    static const QRegularExpression books(QStringLiteral("\\b(regi|CADA)\\b"));
    int booksRead = 0;
    for (const Statement& s : statements) {
        if (!books.match(s.sql).hasMatch())
            continue;
        ++booksRead;
        expectSearchesOnly(s.sql, {s});
    }
    EXPECT_EQ(booksRead, 8);
}

// The next code of every numbered field is read from its indexes, whatever the table's size.
TEST(QueryPlans, TheNextCodeOfEveryTableIsReadFromItsIndexes)
{
    TempFolder t;
    PlanRecorder recorder;
    for (const FileDef& file : schema::dataFiles())
        for (const TableDef& table : file.tables)
            for (const FieldDef& field : table.fields) {
                if (field.width == 0)
                    continue;
                DataFile f(t.folder(), file.name);
                nextCode(f, table.name, field.name, field.width);
                expectSearchesOnly(file.name + u' ' + table.name + u'.' + field.name, recorder.take());
            }
}

// The ticket window's closed-ticket list and the viewer of a recorded sale: the tickets of a
// period through the date index, a ticket's sale lines through the ticket-number index.
TEST(QueryPlans, TheClosedTicketsAndARecordedSaleAreSearched)
{
    TempFolder t;
    PlanRecorder recorder;
    TicketListModel closed(t.folder(), closedtickets::headings());
    closed.showPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    expectSearchesOnly(QStringLiteral("comandas fechadas"), recorder.take());
    closedtickets::recordedSale(t.folder(), QStringLiteral("00000001"));
    expectSearchesOnly(QStringLiteral("venda gravada"), recorder.take());
    PurchaseHistoryModel history(t.folder());
    history.showClient(QStringLiteral("D'ÁVILA"));
    expectSearchesOnly(QStringLiteral("histórico de serviços da comanda"), recorder.take());
}

// The simplified ticket's search through the date index, and a ticket loaded by its number through
// the ticket-number indexes of the headers and the lines.
TEST(QueryPlans, TheSimplifiedTicketSearchesAndLoadsThroughIndexes)
{
    TempFolder t;
    PlanRecorder recorder;
    TicketListModel list(t.folder(), QStringList(TicketListModel::ColumnCount, QString()));
    list.showPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    list.showPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("ABERTA"));
    SimpleTicketBook book(t.folder());
    expectSearchesOnly(QStringLiteral("pesquisa de comandas"), recorder.take());
    book.load(QStringLiteral("1"));
    expectSearchesOnly(QStringLiteral("comanda carregada"), recorder.take());
}

namespace {

// Each statement reads an index (every index named among them), never a table from end to end
// nor a temporary sort, except the tables named in `scanned` (read whole on purpose) and, with
// `sorted`, a sort of the rows found (a client's accounts put in date order).
void expectIndexesOnly(const QString& view, const QList<Statement>& statements, const QStringList& indexes,
                       const QStringList& scanned = {}, bool sorted = false)
{
    static const QRegularExpression tableScan(QStringLiteral("^SCAN (\\S+)$"));
    EXPECT_FALSE(statements.isEmpty()) << view.toStdString() << ": no statement was seen";
    QString plans;
    for (const Statement& s : statements) {
        const QString shown = view + QStringLiteral("\n  ") + s.sql + QStringLiteral("\n  ") +
                              s.plan.join(QStringLiteral("\n  "));
        for (const QString& line : s.plan) {
            const auto m = tableScan.match(line);
            EXPECT_FALSE(m.hasMatch() && !scanned.contains(m.captured(1)) &&
                         !m.captured(1).startsWith(QStringLiteral("(subquery")))
                << shown.toStdString();
            EXPECT_FALSE(!sorted && line.contains(QStringLiteral("TEMP B-TREE FOR ORDER BY")))
                << shown.toStdString();
        }
        plans += s.plan.join(u'\n') + u'\n';
    }
    for (const QString& index : indexes)
        EXPECT_TRUE(plans.contains(index)) << view.toStdString() << ": " << index.toStdString() << " unused\n"
                                           << plans.toStdString();
}

} // namespace

// The front desk at ten years: the open tickets among 330,000, the names of 50,000 clients in the
// order the salon reads them, a client's receivables of ten years, the year's ABC curve, the cash
// balance before a period and the cash flow, the return search and the login each read indexes
// made for them (a partial index of the open rows, the names' sort key, covering indexes that
// hold what the sums add), never a book from end to end and never a sort of a whole file.
TEST(QueryPlans, TheFrontDeskAtTenYearsReadsIndexesMadeForIt)
{
    TempFolder t;
    DataFolder& folder = t.folder();
    const QDate from(2026, 1, 1), to(2026, 12, 31);
    PlanRecorder recorder;

    TicketHeaderStore tickets(folder);
    tickets.openTickets();
    tickets.open(QStringLiteral("D'ÁVILA"), from, QString());
    expectIndexesOnly(QStringLiteral("comandas abertas"), recorder.take(),
                      {QStringLiteral("ix_CADA_CODIGO_aberto"), QStringLiteral("ix_CADA_NOMEBUSCA_aberto")});

    SupplierStore(folder).names();
    SupplierStore(folder).list();
    expectIndexesOnly(QStringLiteral("nomes dos fornecedores em ordem"), recorder.take(),
                      {QStringLiteral("ix_CLI_NOMEORDEM_NOMEBUSCA_a1")});
    loyalty::productNames(folder);
    expectIndexesOnly(QStringLiteral("nomes dos produtos em ordem"), recorder.take(),
                      {QStringLiteral("ix_CLIENTE_NOMEORDEM_NOMEBUSCA_CD")});
    packages::serviceNames(folder);
    services::list(folder);
    expectIndexesOnly(QStringLiteral("nomes dos serviços em ordem"), recorder.take(),
                      {QStringLiteral("ix_FILI_NOMEORDEM_NOMEBUSCA")});

    const AccountQuery byClient =
        AccountQuery::filtered(AccountQuery::State::Received, AccountQuery::Filter::Client,
                               QStringLiteral("MARIA"), from.addYears(-10), to);
    ReceivableListModel receivables(folder);
    receivables.show(byClient);
    receivablesearch::total(folder, byClient);
    expectIndexesOnly(QStringLiteral("recebidas por cliente, dez anos"), recorder.take(),
                      {QStringLiteral("COVERING INDEX ix_CADA_NOMEBUSCA_C11_C2_TP_C5_C14")}, {}, true);

    // A year begun and ended inside months: their lines, and the whole months' kept quantities.
    abccurve::run(folder, from.addDays(14), to.addDays(-10));
    QList<Statement> abc = recorder.take();
    abc.removeIf([](const Statement& s) { return s.sql.contains(QStringLiteral("FROM tmp")); });
    expectIndexesOnly(
        QStringLiteral("curva ABC de um ano"), abc,
        {QStringLiteral("COVERING INDEX ix_regi_data_produto_cod_quant"), QStringLiteral("ux_REGIMES_MES")});

    // From 1980 to the middle of a year: the whole years' kept totals, the last year's entries.
    cashreports::balanceBetween(folder, cashreports::balanceStart(), QDate(2026, 6, 15));
    expectIndexesOnly(QStringLiteral("saldo do relatório de caixa"), recorder.take(),
                      {QStringLiteral("COVERING INDEX ix_CADA_A1_A2_A5"), QStringLiteral("ux_CAIXAANO_ANO")});
    cashflow::project(folder, from, from.addMonths(1));
    expectIndexesOnly(
        QStringLiteral("fluxo de caixa"), recorder.take(),
        {QStringLiteral("COVERING INDEX ix_CADA_A1_A2_A5"), QStringLiteral("ix_CADA_C2_C5_aberto")});

    // Years of stock movements, one row per movement, straight from the header index.
    StockMovementListModel(folder).showAll();
    expectIndexesOnly(QStringLiteral("movimentos de estoque registrados"), recorder.take(),
                      {QStringLiteral("COVERING INDEX ix_movi_a2_cd_a1_a4_a5_a6")});

    returnsearch::clientsNotReturned(folder, from, to);
    expectIndexesOnly(QStringLiteral("clientes que não retornaram"), recorder.take(),
                      {QStringLiteral("COVERING INDEX ix_regi_data_NOMEBUSCA")}, {QStringLiteral("c")});

    Login(folder, QStringLiteral("senha"));
    QList<Statement> login = recorder.take();
    login.removeIf([](const Statement& s) { return s.sql.contains(QStringLiteral("FROM main.SAL")); });
    expectIndexesOnly(QStringLiteral("login"), login, {QStringLiteral("ix_a1_CHAVE")});
}

// The next ticket number walks the number index from the top; the accounts a posting wrote (a
// ticket's receivables and tips, which its deletion checks) are found by the posting's index.
TEST(QueryPlans, TheNextTicketNumberAndAPostingsAccountsAreSearched)
{
    TempFolder t;
    PlanRecorder recorder;
    TicketHeaderStore(t.folder()).nextNumber();
    expectSearchesOnly(QStringLiteral("próxima comanda"), recorder.take());
    for (const QString& file : {AccountEntryStore::receivablesFile(), AccountEntryStore::payablesFile()}) {
        DataFile accounts(t.folder(), file);
        AccountEntryStore::posted(accounts, file, {QStringLiteral("SER"), QStringLiteral("00000001")});
        expectSearchesOnly(file, recorder.take());
    }
}
