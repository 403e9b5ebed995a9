/*
 * Drives the ticket menu, the simplified ticket window and the sale-closing window through their
 * real widgets, then checks both what they show and what the data files hold. A shared fixture
 * seeds a small salon, fixes the clock and records messages and reports, so a test types, clicks
 * and reads the stored columns back with SQL. Amounts are stored multiplied by 10000, so 110,00 on
 * screen is 1100000 in a file. Questions are answered from a script: an answer must be queued
 * before the click that asks, serves one question, and without one the action goes ahead.
 */
#include "receivables/ReceivableFixture.h"
#include "support/AnotherTool.h"
#include "support/PastTheGuards.h"
#include "support/RecordingReports.h"
#include "support/Records.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "app/AllWindows.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/StoredAmount.h"
#include "foundation/MessageService.h"
#include "ticket/SaleClosingReceipts.h"
#include "ticket/SimpleTicketBook.h"
#include "ticket/windows/OPERA5.h"
#include "ticket/windows/comanda2.h"
#include "ticket/windows/venda1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;
using test::child;
using test::click;
using test::textOf;
using test::typeThenTab;

namespace {

// A row of a grid as shown, whether filled by hand or over a list model.
QStringList rowOf(const QAbstractItemView* grid, int row)
{
    // Reads the text through the model, which a QTableWidget and a plain view both have, so one
    // helper serves the typed lines (Grid1) and the search results (Grid2). A cell without data
    // comes out as an empty string, so the list has one entry for each column.
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        out << grid->model()->index(row, c).data().toString();
    return out;
}

// GoogleTest builds a new fixture object for each test, so the context, the settings directory and
// the recorded reports start afresh and no test depends on what another one wrote.
struct SimpleTicketWindowsTest : ::testing::Test
{
    QTemporaryDir config; // the receipt printer's setting lives here, not in $HOME
    test::TestContext ctx;
    test::RecordingReports reports;
    // Shown on screen as 02/03/2026 and stored as 2026-03-02; expectations below use both forms.
    const QDate today{2026, 3, 2};

    void SetUp() override
    {
        // A QSettings object takes its location when it is built, so the redirection has to come
        // first. With the two lines swapped, clear() would empty the settings of the user running
        // the tests.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        QSettings().clear();
        ctx.clock.set(QDateTime(today, QTime(9, 15)));
        ctx.session.userName = QStringLiteral("BIA");
        ctx.session.salonName = QStringLiteral("SALAO BELA");
        // The right the ticket menu asks for. The menu test replaces it to provoke refusals.
        ctx.session.permissions = {QStringLiteral("Comanda")};
        ctx.context.reports = &reports;
        registerAllWindows(ctx.windows);
        DataFolder& f = ctx.folder();
        // CORTE is a service at 50,00 and ESMALTE a product at 10,00 with 5 in stock. The expected
        // totals, the cash amounts and the remaining stock further down are worked out from these
        // figures, so changing one means recalculating them.
        test::insertRow(f, "FILI.mdb", "FILI",
                        {{"A1", "CORTE"}, {"A2", QVariant::fromValue(test::money("50"))}});
        test::insertRow(f, "produ.mdb", "CLIENTE",
                        {{"CD", "00007"},
                         {"A1", "ESMALTE"},
                         {"A8", QVariant::fromValue(test::money("10"))},
                         {"A9", QVariant::fromValue(test::money("5"))}});
        // The names and numbers here are typed or expected literally by the tests: BIA as the
        // professional, ANA found by her phone, DINHEIRO as the only payment form, and the salon's
        // name and phone joined in the closing window's heading.
        test::insertRow(f, "profi.mdb", "CLIENTE", {{"A1", "BIA"}, {"CD", "00001"}});
        test::addClient(f, "00001", "ANA", {{"A2", "(11)5555-1234"}});
        test::insertRow(f, "fp.mdb", "A1", {{"A1", "DINHEIRO"}});
        test::insertRow(f, "C15.Mdb", "C15", {{"NOME", "SALAO BELA"}, {"FONE", "3333-4444"}});
    }

    // Returns null when the window does not open or is of another class. ASSERT macros need a void
    // function, so this one only records the failure, and callers follow it with ASSERT_TRUE
    // before using the pointer.
    template <class W> W* openShown(const char* name)
    {
        auto* w = qobject_cast<W*>(ctx.windows.open(QString::fromLatin1(name)));
        EXPECT_TRUE(w && test::activate(w));
        return w;
    }

    // Opens the data file anew at each call, so a check sees what was really written to it and not
    // what a window still holds. Values come back as stored: amounts as scaled integers, dates in
    // ISO form.
    QStringList column(const QString& file, const QString& sql)
    {
        DataFile f(ctx.folder(), file);
        return f.column(sql);
    }
    // An empty result also gives 0, because value(0) then yields an empty string and toInt() turns
    // that into 0.
    int count(const QString& file, const QString& table)
    {
        return column(file, QStringLiteral("SELECT count(*) FROM %1").arg(table)).value(0).toInt();
    }

    // Types a line into the ticket as the front desk does and adds it.
    void typeLine(comanda2* w, bool product, const QString& item, const QString& quantity)
    {
        (product ? w->Option2 : w->Option1)->click();
        // The unit price is not typed: the window fills A4 from the chosen item, so the option for
        // service or product has to be set before the name is entered.
        typeThenTab(w->A3, item);
        typeThenTab(w->G1, quantity);
        typeThenTab(w->A5, QStringLiteral("BIA"));
        click(w, "Command1");
    }
};

// The menu opens the full ticket by default and the simplified one when chosen, each only with
// the right "Comanda" exactly; it stays open behind them, and closing it leaves them open.
TEST_F(SimpleTicketWindowsTest, TheTicketMenuOpensEitherTicketWithTheRightComanda)
{
    auto* menu = openShown<OPERA5>("OPERA5");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->windowTitle(), "Menu - Comanda");
    // Option2 is the full ticket (window "SER") and Option1 the simplified one ("comanda2"), the
    // reverse of the 01 and 02 in their captions.
    EXPECT_TRUE(child<QRadioButton>(menu, "Option2")->isChecked());
    EXPECT_EQ(child<QRadioButton>(menu, "Option2")->text(), "01> COMANDA");
    EXPECT_EQ(child<QRadioButton>(menu, "Option1")->text(), "02> COMANDA SIMPLIFICADA");

    // Wrong case, a leading space and no right at all must each be refused for both tickets. Every
    // pass ends by choosing Option2 again, so the next pass, and the permitted click after the
    // loop, start from the default choice. Since the menu is already open when the rights change,
    // this also shows that they are read at the click.
    for (const QStringList& rights : {QStringList{"comanda"}, QStringList{" Comanda"}, QStringList{}}) {
        ctx.session.permissions = rights;
        click(menu, "SSCommand2");
        child<QRadioButton>(menu, "Option1")->click();
        click(menu, "SSCommand2");
        child<QRadioButton>(menu, "Option2")->click();
        EXPECT_FALSE(ctx.windows.find("SER")) << rights.join(',').toStdString();
        EXPECT_FALSE(ctx.windows.find("comanda2")) << rights.join(',').toStdString();
    }
    // A refusal is silent: no window and no message either.
    EXPECT_TRUE(ctx.messages.texts().isEmpty());

    ctx.session.permissions = {QStringLiteral("Comanda")};
    click(menu, "SSCommand2");
    EXPECT_TRUE(ctx.windows.find("SER"));
    child<QRadioButton>(menu, "Option1")->click();
    click(menu, "SSCommand2");
    // A QPointer turns null if the window is destroyed, so the last check of this test can tell a
    // deleted window from a hidden one without touching freed memory.
    QPointer<comanda2> simple = ctx.windows.find<comanda2>("comanda2");
    ASSERT_TRUE(simple);
    // Text left in the phone field marks this very window. If choosing the ticket again built a
    // new window or reset the old one, the text would be gone.
    test::typeOver(simple->FONE, QStringLiteral("typed"));
    ASSERT_TRUE(test::activate(menu));
    click(menu, "SSCommand2");
    EXPECT_EQ(ctx.windows.find<comanda2>("comanda2"), simple.data());
    EXPECT_EQ(simple->FONE->text(), "typed");
    EXPECT_TRUE(menu->isVisible());
    click(menu, "Command5");
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(simple && simple->isVisible());
}

// A ticket typed, recorded open, loaded by its number, closed (the position typed in lower case)
// and posted once: "Grava" is disabled after the closing and by loading a closed ticket, until
// "Novo".
TEST_F(SimpleTicketWindowsTest, ATicketIsTypedRecordedOpenThenClosedOnce)
{
    auto* w = openShown<comanda2>("comanda2");
    ASSERT_TRUE(w);
    EXPECT_EQ(textOf(w->A1), "CONSUMIDOR FINAL");
    EXPECT_EQ(textOf(w->A2), "02/03/2026");
    EXPECT_EQ(textOf(w->A6), "CAIXA");
    EXPECT_EQ(textOf(w->A8), "ABERTA");
    EXPECT_EQ(textOf(w->A7), "0,00");
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), w->A1);

    typeThenTab(w->A1, QStringLiteral("ANA"));
    // Two times 50,00 gives the 100,00 of the first line, and the one ESMALTE adds 10,00. Services
    // are summed in a10, products in a11 and both in A7, hence 100,00, 10,00 and 110,00.
    typeLine(w, false, QStringLiteral("CORTE"), QStringLiteral("2"));
    EXPECT_EQ(textOf(w->A4), "50,00");
    EXPECT_EQ(textOf(w->G1), "2,000");
    typeLine(w, true, QStringLiteral("ESMALTE"), QStringLiteral("1"));
    ASSERT_EQ(w->Grid1->rowCount(), 2);
    EXPECT_EQ(rowOf(w->Grid1, 0), (QStringList{"CORTE", "2,000", "100,00", "BIA", "S"}));
    EXPECT_EQ(rowOf(w->Grid1, 1), (QStringList{"ESMALTE", "1,000", "10,00", "BIA", "P"}));
    EXPECT_EQ(textOf(w->a10), "100,00");
    EXPECT_EQ(textOf(w->a11), "10,00");
    EXPECT_EQ(textOf(w->A7), "110,00");

    // Recording an open ticket gives it a number but posts nothing: regi stays empty until the
    // position becomes FECHADO.
    click(w, "Command20");
    EXPECT_EQ(ctx.messages.last(), "Operação realizada.");
    EXPECT_EQ(textOf(w->V1), "00000001");
    EXPECT_EQ(count("regi.mdb", "regi"), 0);

    // "Novo", then the ticket loaded by its number as typed.
    click(w, "Command19");
    EXPECT_EQ(w->Grid1->rowCount(), 0);
    EXPECT_EQ(textOf(w->A1), "CONSUMIDOR FINAL");
    // Moving the clock on a day separates the ticket's date from the current one. A load or a
    // posting that took today's date would give 3 March, both in the field here and in the regi
    // rows checked after the closing.
    ctx.clock.setDate(today.addDays(1));
    typeThenTab(w->V1, QStringLiteral("1"));
    EXPECT_EQ(textOf(w->V1), "00000001");
    EXPECT_EQ(w->Grid1->rowCount(), 2);
    EXPECT_EQ(textOf(w->A1), "ANA");
    EXPECT_EQ(textOf(w->A2), "02/03/2026"); // the ticket's own date
    EXPECT_EQ(textOf(w->A7), "110,00");

    test::typeOver(w->A8->lineEdit(), QStringLiteral("fechado"));
    // Triggering the action does not move the focus, so the position cannot count on the field
    // being left. The lower-case text has to be accepted and shown as FECHADO all the same.
    w->sds->trigger(); // the menu entry: the focus stays in the position field
    EXPECT_EQ(ctx.messages.last(), "Operação realizada.");
    EXPECT_EQ(textOf(w->A8), "FECHADO");
    EXPECT_FALSE(w->Command20->isEnabled());
    EXPECT_FALSE(w->sds->isEnabled());
    // One header and two lines: closing the ticket that was recorded open replaces what is stored
    // under its number and does not add a second copy. Regi gets one row for each line.
    EXPECT_EQ(count("FECHA.mdb", "CADA"), 1);
    EXPECT_EQ(count("TABE.mdb", "TABE"), 2);
    EXPECT_EQ(column("regi.mdb", "SELECT NRF || ' ' || data FROM regi"),
              (QStringList{"00000001 2026-03-02", "00000001 2026-03-02"}));
    EXPECT_EQ(column("Caixa.Mdb", "SELECT A5 || ' ' || A4 FROM CADA"), QStringList{"1100000 COM.SIMP."});
    // Only the product moves stock: 5 less the 1 ESMALTE leaves 4, stored as 40000. The two CORTE
    // are a service and take nothing from it.
    EXPECT_EQ(column("produ.mdb", "SELECT A9 FROM CLIENTE"), QStringList{"40000"});

    // With the list emptied first, an empty list afterwards proves that neither the disabled
    // action nor the disabled button ran. The two regi rows confirm that nothing was posted twice.
    ctx.messages.clear();
    w->sds->trigger();
    click(w, "Command20");
    EXPECT_TRUE(ctx.messages.texts().isEmpty());
    EXPECT_EQ(count("regi.mdb", "regi"), 2);

    // An open ticket recorded, then the closed one loaded: "Grava" stays disabled also when the open
    // one is loaded after it, until "Novo".
    click(w, "Command19");
    EXPECT_TRUE(w->Command20->isEnabled());
    typeLine(w, false, QStringLiteral("CORTE"), QStringLiteral("1"));
    click(w, "Command20");
    // "Novo" dropped the closed ticket's number, so this recording takes the next one and leaves
    // 00000001 untouched.
    EXPECT_EQ(textOf(w->V1), "00000002");
    typeThenTab(w->V1, QStringLiteral("1"));
    EXPECT_FALSE(w->Command20->isEnabled());
    typeThenTab(w->V1, QStringLiteral("2"));
    EXPECT_EQ(textOf(w->A8), "ABERTA");
    EXPECT_FALSE(w->Command20->isEnabled());
    click(w, "Command19");
    EXPECT_TRUE(w->Command20->isEnabled());
}

// Lines: the refusals, and a line taken back keeps its unit value.
TEST_F(SimpleTicketWindowsTest, LinesAreRefusedOrTakenBack)
{
    auto* w = openShown<comanda2>("comanda2");
    ASSERT_TRUE(w);
    // The three refusals come in the order of the checks: first the missing item, then the missing
    // professional, and the quantity once both are there. Each attempt therefore fills in what the
    // one before it lacked.
    click(w, "Command1");
    EXPECT_EQ(ctx.messages.last(), "Selecione o serviço ou produto.");
    EXPECT_EQ(QApplication::focusWidget(), w->A3);
    typeThenTab(w->A3, QStringLiteral("CORTE"));
    click(w, "Command1");
    EXPECT_EQ(ctx.messages.last(), "Selecione o profissional.");
    typeLine(w, false, QStringLiteral("CORTE"), QStringLiteral("dois"));
    EXPECT_EQ(ctx.messages.last(), SimpleTicketEditor::badQuantity());
    EXPECT_EQ(w->Grid1->rowCount(), 0);

    typeLine(w, false, QStringLiteral("CORTE"), QStringLiteral("2"));
    ASSERT_EQ(w->Grid1->rowCount(), 1);
    // The signal is emitted directly, without a mouse event. The line goes back to the entry
    // fields with its unit value of 50,00, not its total of 100,00; had the total come back,
    // adding the line again would give 2 x 100,00 = 200,00.
    emit w->Grid1->cellDoubleClicked(0, 0);
    EXPECT_EQ(w->Grid1->rowCount(), 0);
    EXPECT_EQ(textOf(w->A7), "0,00");
    EXPECT_EQ(textOf(w->A4), "50,00");
    EXPECT_EQ(textOf(w->G1), "2,000");
    click(w, "Command1");
    EXPECT_EQ(rowOf(w->Grid1, 0), (QStringList{"CORTE", "2,000", "100,00", "BIA", "S"}));
    // Passing through the empty number field keeps the lines being typed.
    typeThenTab(w->V1, QString());
    EXPECT_EQ(w->Grid1->rowCount(), 1);
    EXPECT_EQ(textOf(w->A7), "100,00");

    // A destination typed outside its list is refused and nothing is written.
    test::typeOver(w->A6->lineEdit(), QStringLiteral("BANCO"));
    click(w, "Command20");
    EXPECT_EQ(ctx.messages.last(), SimpleTicketBook::badDestination());
    EXPECT_EQ(count("FECHA.mdb", "CADA"), 0);
    // The refusal comes before a number is given, so the ticket on screen still counts as new.
    EXPECT_TRUE(textOf(w->V1).isEmpty());
}

// The search page, loading a listed ticket, the phone look-up, the print and the deletion.
TEST_F(SimpleTicketWindowsTest, SearchLoadPrintAndDelete)
{
    auto* w = openShown<comanda2>("comanda2");
    ASSERT_TRUE(w);
    typeThenTab(w->FONE, QStringLiteral("(11)5555-1234"));
    click(w, "Command24");
    EXPECT_EQ(textOf(w->A1), "ANA");
    typeLine(w, false, QStringLiteral("CORTE"), QStringLiteral("1"));

    // Printing needs a closed ticket. The refusal must also leave the report recorder empty, not
    // just show its message.
    click(w, "Command17");
    EXPECT_EQ(ctx.messages.last(), SimpleTicketBook::printNeedsClosed());
    EXPECT_TRUE(reports.sent().isEmpty());

    // This ticket is recorded as closed straight away, without having been stored open first.
    test::typeOver(w->A8->lineEdit(), QStringLiteral("FECHADO"));
    click(w, "Command20");
    ASSERT_EQ(textOf(w->V1), "00000001");
    click(w, "Command17");
    EXPECT_EQ(ctx.messages.last(), "Confirma impressão?");
    ASSERT_EQ(reports.sent().size(), 1);

    click(w, "Command19");
    test::clickTab(w->SSTab1, 1);
    // Searching by position requires one to be chosen. ABERTA then finds nothing because the only
    // ticket is closed, while Command13 lists it although ABERTA is still selected, so that button
    // does not filter by position.
    click(w, "Command2");
    EXPECT_EQ(ctx.messages.last(), "Selecione a posição antes da pesquisa.");
    typeThenTab(w->Combo1, QStringLiteral("ABERTA"));
    click(w, "Command2");
    EXPECT_EQ(w->Grid2->model()->rowCount(), 0);
    click(w, "Command13");
    ASSERT_EQ(w->Grid2->model()->rowCount(), 1);
    EXPECT_EQ(rowOf(w->Grid2, 0),
              (QStringList{"02/03/2026", "00000001", "ANA", "50,00", "0,00", "50,00", "FECHADO"}));
    // The double click lands on the client column, yet the whole ticket loads: the row decides,
    // not the cell. The window also has to return to the ticket page by itself.
    emit w->Grid2->doubleClicked(w->Grid2->model()->index(0, 2));
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_EQ(w->Grid1->rowCount(), 1);
    EXPECT_FALSE(w->Command20->isEnabled());

    // The No serves only the next question. The first deletion click therefore changes nothing,
    // and the second, with no answer queued, goes through.
    ctx.messages.answer(MessageService::Answer::No);
    click(w, "Command18");
    EXPECT_EQ(ctx.messages.last(), "Confirma exclusão?");
    EXPECT_EQ(count("FECHA.mdb", "CADA"), 1);
    click(w, "Command18");
    // Deleting a closed ticket takes back everything its recording wrote: the header, the lines,
    // the postings and the cash entry. The search list and the ticket page are emptied with them,
    // so one more deletion finds no number to work on.
    for (const auto& [file, table] : QList<std::pair<QString, QString>>{
             {"FECHA.mdb", "CADA"}, {"TABE.mdb", "TABE"}, {"regi.mdb", "regi"}, {"Caixa.Mdb", "CADA"}})
        EXPECT_EQ(count(file, table), 0) << file.toStdString();
    EXPECT_EQ(w->Grid2->model()->rowCount(), 0);
    EXPECT_TRUE(textOf(w->V1).isEmpty());
    EXPECT_TRUE(w->Command20->isEnabled());
    click(w, "Command18");
    EXPECT_EQ(ctx.messages.last(), "Busque a comanda para depois excluir.");
}

// The sale closing, reached with a ticket handed over: the change, the payment lines, the
// confirmation once, the printer-port receipt and "Volta".
TEST_F(SimpleTicketWindowsTest, TheSaleClosingRecordsOnceAndPrints)
{
    // The ticket is built and recorded without a window. The empty first field asks for a new
    // number, which is 1 in a fresh data folder.
    SimpleTicketEditor e;
    ASSERT_TRUE(e.addLine("CORTE", "1", "50", "BIA", false).done);
    const auto recorded =
        SimpleTicketBook(ctx.folder()).record({{}, "ANA", today, "ABERTA", "CAIXA", e.lines()}, QTime(9, 0));
    ASSERT_TRUE(recorded.recorded);

    auto* w = ctx.windows.get<venda1>(QStringLiteral("venda1"));
    ASSERT_TRUE(w);
    // The ticket is handed over before the window is shown, so the first values on screen are
    // already those of this sale.
    ASSERT_TRUE(w->closeTicket(QStringLiteral("1")));
    ctx.windows.open(QStringLiteral("venda1"));
    ASSERT_TRUE(test::activate(w));
    EXPECT_EQ(w->windowTitle(), "Fechamento");
    EXPECT_EQ(textOf(w->VP), "50,00");
    EXPECT_EQ(textOf(w->PONTO), "50");
    EXPECT_EQ(textOf(w->tponto), "0");
    EXPECT_EQ(textOf(w->NOME), "SALAO BELA - 3333-4444");
    EXPECT_FALSE(w->Command4->isEnabled());
    EXPECT_TRUE(w->Command8->isEnabled());

    // 80,00 received for a total of 50,00 leaves 30,00 in change.
    typeThenTab(w->vr, QStringLiteral("80"));
    EXPECT_EQ(textOf(w->TR), "30,00");
    EXPECT_EQ(QApplication::focusWidget(), w->VP);
    // A total typed over changes the change shown, never what the sale posts or the receipt prints.
    typeThenTab(w->VP, QStringLiteral("40"));
    EXPECT_EQ(textOf(w->TR), "-10,00");
    typeThenTab(w->S2, QStringLiteral("30"));
    typeThenTab(w->S3, QStringLiteral("7"));
    typeThenTab(w->S5, QString()); // "Caixa", as it opened
    click(w, "Command3");
    EXPECT_EQ(rowOf(w->Grid1, 0), (QStringList{"02/03/2026", "30,00", "7", "", "Caixa"}));
    typeThenTab(w->S2, QStringLiteral("20"));
    // Unlike the ticket's position field, this list is matched exactly: "contas" adds no line,
    // "Contas" does. The amount typed before the refusal stays in place and is used by the second
    // attempt.
    test::typeOver(w->S5->lineEdit(), QStringLiteral("contas"));
    click(w, "Command3");
    EXPECT_EQ(w->Grid1->rowCount(), 1); // "contas" is not on the list
    test::typeOver(w->S5->lineEdit(), QStringLiteral("Contas"));
    click(w, "Command3");
    ASSERT_EQ(w->Grid1->rowCount(), 2);

    // The refusals come before the valid confirmation so that the single cash entry and the single
    // receivable checked below also show that these attempts wrote nothing.
    click(w, "Command7");
    EXPECT_EQ(ctx.messages.last(), "Primeiro confirme o fechamento.");
    click(w, "Command1");
    EXPECT_EQ(ctx.messages.last(), "Preencha o campo Atendido por.");
    EXPECT_TRUE(w->Command4->isEnabled());
    typeThenTab(w->V6, QStringLiteral("BIA"));
    typeThenTab(w->V8, QStringLiteral("DINHEIRO"));
    click(w, "Command1");
    EXPECT_EQ(ctx.messages.last(), "Operação confirmada.");
    EXPECT_EQ(textOf(w->nr), "000001");
    EXPECT_EQ(textOf(w->V7), "Consumidor final.");
    EXPECT_FALSE(w->Command1->isEnabled());
    // The two payment lines part ways: the 30,00 for "Caixa" becomes a cash entry (300000) and the
    // 20,00 for "Contas" a receivable (200000). Together they make up the ticket's 50,00.
    // Confirming also turns the open ticket into FECHADO.
    EXPECT_EQ(column("Caixa.Mdb", "SELECT A5 || ' ' || A4 || ' ' || PLANO FROM CADA"),
              QStringList{"300000 DINHEIRO Receita"});
    EXPECT_EQ(column("Receber.mdb", "SELECT C5 || ' ' || C6 FROM CADA"),
              QStringList{"200000 Consumidor final."});
    EXPECT_EQ(column("FECHA.mdb", "SELECT TP FROM CADA"), QStringList{"FECHADO"});

    ctx.messages.answer(MessageService::Answer::No);
    click(w, "Command5");
    EXPECT_EQ(ctx.messages.last(), "Confirma impressão?");

    // The printer-port receipt: nothing after No, the receipt's bytes after Yes.
    const QString device = config.filePath(QStringLiteral("lp0"));
    // An ordinary file path takes the place of the printer port, so the bytes sent can be read
    // back. The setting is written while the window is already open, which means the device must
    // be looked up when printing.
    QSettings().setValue(QStringLiteral("receiptPrinter/device"), device);
    ctx.messages.answer(MessageService::Answer::No);
    click(w, "Command8");
    EXPECT_FALSE(QFile::exists(device));
    click(w, "Command8");
    QFile printed(device);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // The expected bytes come from the same portBytes() that is being compared, so this pins down
    // which data reach the receipt and not how they are laid out.
    closingreceipts::Receipt expected;
    expected.salonLine = "SALAO BELA - 3333-4444";
    expected.date = today;
    expected.saleNumber = "000001";
    expected.client = "Consumidor final.";
    expected.lines = {
        {Quantity::fromUnits(1), "CORTE", test::money("50"), test::money("50"), "SERV", "BIA", {}}};
    expected.paymentForm = "DINHEIRO";
    // The total is the ticket's own 50,00 although VP shows 40,00, while the received amount and
    // the change are the ones on screen.
    expected.total = "50,00";
    expected.received = "80,00";
    expected.change = "-10,00";
    EXPECT_EQ(printed.readAll(), closingreceipts::portBytes(expected));

    // "Volta" clears the ticket at once but leaves the window's deletion to a posted event, so w
    // may still be read right after the click. The deferred deletions are then delivered by hand,
    // because no event loop runs here to do it; from there on only the QPointer may be used.
    QPointer<venda1> closing = w;
    click(w, "Command6");
    EXPECT_TRUE(w->ticket().number.isEmpty());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(closing);
}

// "<<" with the amount the window proposes (0,00) or a typed zero adds no payment line: the line
// would open a receivable of nothing that no settlement can settle.
TEST_F(SimpleTicketWindowsTest, TheSaleClosingRefusesAPaymentLineOfNothing)
{
    SimpleTicketEditor e;
    ASSERT_TRUE(e.addLine("CORTE", "1", "50", "BIA", false).done);
    ASSERT_TRUE(SimpleTicketBook(ctx.folder())
                    .record({{}, "ANA", today, "ABERTA", "CAIXA", e.lines()}, QTime(9, 0))
                    .recorded);
    auto* w = ctx.windows.get<venda1>(QStringLiteral("venda1"));
    ASSERT_TRUE(w && w->closeTicket(QStringLiteral("1")));
    ctx.windows.open(QStringLiteral("venda1"));
    ASSERT_TRUE(test::activate(w));

    test::typeOver(w->S5->lineEdit(), QStringLiteral("Contas"));
    EXPECT_EQ(textOf(w->S2), "0,00");
    click(w, "Command3");
    EXPECT_EQ(ctx.messages.last(), "O valor do pagamento deve ser maior que zero.");
    EXPECT_EQ(w->Grid1->rowCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w->S2);
    typeThenTab(w->S2, QStringLiteral("0"));
    click(w, "Command3");
    // The messages are counted because last() could not tell a second refusal from the first one
    // still standing there.
    EXPECT_EQ(ctx.messages.texts().count("O valor do pagamento deve ser maior que zero."), 2);
    EXPECT_EQ(w->Grid1->rowCount(), 0);

    typeThenTab(w->S2, QStringLiteral("50"));
    click(w, "Command3");
    ASSERT_EQ(w->Grid1->rowCount(), 1);
    // Adding a line puts the amount back to 0,00, so a second click meets the same refusal. The
    // single receivable of 500000, or 50,00, confirms that the extra click left no trace.
    click(w, "Command3"); // one too many: the proposed 0,00 again
    EXPECT_EQ(w->Grid1->rowCount(), 1);
    typeThenTab(w->V6, QStringLiteral("BIA"));
    typeThenTab(w->V8, QStringLiteral("DINHEIRO"));
    click(w, "Command1");
    EXPECT_EQ(ctx.messages.last(), "Operação confirmada.");
    EXPECT_EQ(column("Receber.mdb", "SELECT C5 FROM CADA"), QStringList{"500000"});
}

// Adds to the seeded fixture a parameter holding an SQL literal for the stored amount and whether
// that amount counts as out of bounds, so the same scenario runs once for each kind of value.
struct SimpleTicketRefusedLineTest : SimpleTicketWindowsTest,
                                     ::testing::WithParamInterface<test::PastTheGuards>
{
};

// Ticket 00000001 (CORTE 10,00, ESMALTE 20,00) shown, then 00000002 loaded, whose ESCOVA another tool
// changed past the guards: typed in the number field or picked on the search page, the refusal names
// the line and the window stays on 00000001, its number put back, with its client, lines and totals.
// "Grava" then records 00000001 as shown and leaves 00000002 as it is stored.
TEST_P(SimpleTicketRefusedLineTest, ATicketThatCannotBeLoadedLeavesTheOneShown)
{
    // Records an open ticket with one unit of each item at the given price. An ASSERT inside a
    // lambda leaves only the lambda, so a failure here is reported but does not stop the test.
    const auto record = [&](const QString& client, const QList<std::pair<QString, QString>>& items) {
        SimpleTicketEditor e;
        for (const auto& [item, value] : items)
            ASSERT_TRUE(e.addLine(item, "1", value, "BIA", item == "ESMALTE").done);
        ASSERT_TRUE(SimpleTicketBook(ctx.folder())
                        .record({{}, client, today, "ABERTA", "CAIXA", e.lines()}, QTime(9, 0))
                        .recorded);
    };
    // The order matters: ANA's ticket takes rows 1 and 2, so ESCOVA is row 4, and the expected
    // refusal names that row.
    record("ANA", {{"CORTE", "10"}, {"ESMALTE", "20"}}); // the file's lines 1 and 2
    record("BETO", {{"CORTE", "50"}, {"ESCOVA", "30"}}); // lines 3 and 4
    // The literal is placed in the statement text and not bound as a value, so it keeps whatever
    // SQL type it is written with.
    test::storeAsAnotherTool(ctx.temp.file(QStringLiteral("TABE.mdb")),
                             QStringLiteral("UPDATE TABE SET VL = %1 WHERE A1 = '00000002' AND A4 = 'ESCOVA'")
                                 .arg(QString::fromLatin1(GetParam().sql)));
    DataFolder(ctx.temp.path()).prepare();
    // The line's date is read from the stored row, so the expected message carries exactly the
    // text the file holds.
    const QString refused = storedamount::invalidMessage(
        QStringLiteral("TABE.mdb"), QStringLiteral("VL"), QStringLiteral("00000002"), GetParam().outOfBounds,
        4,
        storedamount::lineName(
            QStringLiteral("ESCOVA"),
            column(QStringLiteral("TABE.mdb"), QStringLiteral("SELECT DATA FROM TABE WHERE rowid = 4"))
                .value(0),
            4));
    // SQLite's quote() writes the value as a literal, so a number, a text with the same digits and
    // a NULL all look different. Comparing these strings therefore catches a change of type as
    // well as of amount.
    const QString betosLines =
        QStringLiteral("SELECT A4 || '|' || quote(VL) FROM TABE WHERE A1 = '00000002'");
    const QStringList betoStored = column("TABE.mdb", betosLines);

    auto* w = openShown<comanda2>("comanda2");
    ASSERT_TRUE(w);
    // Everything the window must keep after a refused load. The ASSERT on the row count ends just
    // this lambda and keeps the row checks from running on a grid of the wrong size.
    const auto expectTicketOne = [&] {
        EXPECT_EQ(textOf(w->V1), "00000001");
        EXPECT_EQ(textOf(w->A1), "ANA");
        ASSERT_EQ(w->Grid1->rowCount(), 2);
        EXPECT_EQ(rowOf(w->Grid1, 0), (QStringList{"CORTE", "1,000", "10,00", "BIA", "S"}));
        EXPECT_EQ(rowOf(w->Grid1, 1), (QStringList{"ESMALTE", "1,000", "20,00", "BIA", "P"}));
        EXPECT_EQ(textOf(w->a10), "10,00");
        EXPECT_EQ(textOf(w->a11), "20,00");
        EXPECT_EQ(textOf(w->A7), "30,00");
        EXPECT_TRUE(w->Command20->isEnabled());
    };
    typeThenTab(w->V1, QStringLiteral("1"));
    expectTicketOne();

    const std::pair<const char*, std::function<void()>> loadings[] = {
        {"typed", [&] { typeThenTab(w->V1, QStringLiteral("2")); }},
        {"picked on the search page",
         [&] {
             test::clickTab(w->SSTab1, 1);
             click(w, "Command13");
             // The row is looked up by ticket number, so the order of the search results does not
             // matter. If 00000002 were not listed, nothing would be clicked and the check for the
             // refusal would fail.
             for (int row = 0; row < w->Grid2->model()->rowCount(); ++row)
                 if (rowOf(w->Grid2, row).value(1) == "00000002")
                     test::doubleClickRow(w->Grid2, row);
         }},
    };
    // The second pass starts from the state the first one leaves: 00000001 on screen and just
    // recorded. The message list is cleared before each action, so comparing the whole list
    // demands exactly one message.
    for (const auto& [way, load] : loadings) {
        SCOPED_TRACE(way);
        ctx.messages.clear();
        load();
        EXPECT_EQ(ctx.messages.texts(), QStringList{refused});
        EXPECT_EQ(w->SSTab1->currentIndex(), 0);
        expectTicketOne();

        ctx.messages.clear();
        click(w, "Command20");
        EXPECT_EQ(ctx.messages.texts(), QStringList{SimpleTicketBook::recorded()});
        // Recording must go to the number shown, not to the refused one and not to a new one. So
        // 00000002 keeps its stored lines, 00000001 keeps 10,00 and 20,00 (100000 and 200000), and
        // there are still just two headers.
        EXPECT_EQ(textOf(w->V1), "00000001");
        EXPECT_EQ(column("TABE.mdb", betosLines), betoStored);
        EXPECT_EQ(column("TABE.mdb", "SELECT A4 || '|' || VL FROM TABE WHERE A1 = '00000001' ORDER BY ID"),
                  (QStringList{"CORTE|100000", "ESMALTE|200000"}));
        EXPECT_EQ(column("FECHA.mdb", "SELECT CODIGO || '|' || A2 FROM CADA ORDER BY CODIGO"),
                  (QStringList{"00000001|ANA", "00000002|BETO"}));
    }
}

// The values come from a shared list, and nameOf gives each case a readable suffix in the test
// output.
INSTANTIATE_TEST_SUITE_P(PastTheGuards, SimpleTicketRefusedLineTest, test::valuesPastTheGuards(),
                         test::nameOf);

// The payment-form editor: a new form is added in upper case, a stored one deleted after the
// question.
TEST_F(SimpleTicketWindowsTest, ThePaymentFormEditorAddsAndDeletes)
{
    auto* w = openShown<venda1>("venda1");
    ASSERT_TRUE(w);
    // One button both adds and deletes, depending on whether the name given is already stored.
    // "pix" is new and is added as PIX; "Pix" then matches it despite the case and leads to the
    // deletion.
    ctx.messages.answerInput(QStringLiteral("pix"));
    click(w, "Command2");
    EXPECT_EQ(column("fp.mdb", "SELECT A1 FROM A1 ORDER BY A1"), (QStringList{"DINHEIRO", "PIX"}));
    EXPECT_EQ(w->V8->count(), 2);
    EXPECT_TRUE(textOf(w->V8).isEmpty());
    ctx.messages.answerInput(QStringLiteral("Pix"));
    click(w, "Command2");
    // The deletion shows two messages, so the question is the last but one. It repeats the name as
    // it was typed, not as it is stored.
    EXPECT_EQ(ctx.messages.shown().value(ctx.messages.shown().size() - 2).text, "Confirma exclusão: Pix?");
    EXPECT_EQ(ctx.messages.last(), "Operação realizada com sucesso.");
    EXPECT_EQ(ctx.messages.shown().last().title, "Cadastro");
    EXPECT_EQ(column("fp.mdb", "SELECT A1 FROM A1"), QStringList{"DINHEIRO"});
}

} // namespace
