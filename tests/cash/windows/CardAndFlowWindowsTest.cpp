/*
 * Drives the card sales search and the cash flow window through their own boxes and buttons, and
 * checks what the grid, the totals, the messages and the data files hold afterwards. The fixture
 * fixes the day at 1 March 2024 and registers the windows; a test then writes its rows, opens a
 * window by name, clicks and reads back. Rows go in before the click that should find them. Texts
 * are compared letter by letter, so the number format of a grid cell or a total box is part of
 * what is checked.
 */
#include "../CashBookFixture.h"
#include "support/AnotherTool.h"
#include "support/RecordingReports.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "cash/CardSaleListModel.h"
#include "cash/CardSales.h"
#include "cash/windows/CARTOES.h"
#include "cash/windows/CardAndFlowWindows.h"
#include "cash/windows/fluxo.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/StoredAmount.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;
using test::child;
using test::click;

namespace {

// GoogleTest builds a new fixture object for each test, so the clock, the messages and the
// recorded reports start afresh and no test depends on the order they run in.
struct CardAndFlowWindowsTest : ::testing::Test
{
    test::TestContext ctx;
    test::RecordingReports reports;

    void SetUp() override
    {
        // The context keeps a plain pointer to the recorder, set before a window can print; the
        // report test reads what was sent from there.
        ctx.context.reports = &reports;
        // The windows' starting period follows this clock: a search with the dates untouched
        // covers 01/03/2024 alone. 2024 is a leap year, so 29/02/2024 is a real date, the day
        // before.
        ctx.clock.setDate(QDate(2024, 3, 1));
        registerCardAndFlowWindows(ctx.windows);
        // These two payment forms are what the ff3 box offers, so they must be stored before the
        // window opens.
        DataFile fp(ctx.folder(), QStringLiteral("fp.mdb"));
        fp.exec(QStringLiteral("INSERT INTO A1 (A1) VALUES ('VISA'), ('MASTER')"));
    }

    // Stores one sale and returns its number, which the deletion question and the invalid amount
    // message quote. The amount is written as a person types it, "1.250,00" for one thousand two
    // hundred and fifty. The apostrophe in the client's name would break any SQL that pasted the
    // text in instead of binding it.
    qint64 sale(QDate day, const QString& form, const char* amount)
    {
        cardsales::CardSale s;
        s.data = day;
        s.comanda = QStringLiteral("00000007");
        s.cliente = QStringLiteral("D'ÁVILA");
        s.cartao = form;
        s.valor = Money::parseOrZero(QString::fromLatin1(amount));
        s.atendido = QStringLiteral("ANA");
        return cardsales::add(ctx.folder(), s);
    }

    // The window shown and active, where the keys go.
    template <class W> W* shown(const char* name)
    {
        // A function that returns a value can't use ASSERT, so a window that isn't found comes
        // back null and the caller has to check it before going on.
        auto* w = ctx.windows.get<W>(QString::fromLatin1(name));
        if (w) {
            w->show();
            EXPECT_TRUE(test::activate(w));
        }
        return w;
    }

    // Reads the model's display text, not what is painted, so rows scrolled out of sight count
    // too.
    static QStringList column(QAbstractItemView* grid, int c)
    {
        QStringList cells;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            cells << grid->model()->index(r, c).data().toString();
        return cells;
    }
};

TEST_F(CardAndFlowWindowsTest, CardSearchListsByPeriodAndPaymentForm)
{
    sale(QDate(2024, 2, 29), "VISA", "0,50");
    sale(QDate(2024, 3, 1), "MASTER", "1.250,00");
    sale(QDate(2024, 3, 1), "visa", "3,00");
    auto* w = shown<CARTOES>("CARTOES");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pesquisa venda com cartão"));
    auto* grid = child<QTableView>(w, "Grid1");
    auto* total = child<QLabel>(w, "D11");
    // Two, though three spellings are stored in the sales: the choices come from the forms in
    // fp.mdb, and "visa" doesn't add one.
    EXPECT_EQ(child<QComboBox>(w, "ff3")->count(), 2);
    EXPECT_TRUE(total->text().isEmpty());

    click(w, "Command1"); // today's card sales
    EXPECT_EQ(column(grid, 3), (QStringList{"MASTER", "visa"}));
    // 1.250,00 + 3,00: the sale of 29 February is outside the starting period and is not added.
    EXPECT_EQ(total->text(), QStringLiteral("1.253,00"));

    test::typeOver(child<QLineEdit>(w, "A2"), QStringLiteral("29022024"));
    click(w, "Command1");
    EXPECT_EQ(column(grid, 0), (QStringList{"29/02/2024", "01/03/2024", "01/03/2024"}));
    // The grid writes half a unit without its leading zero, while the total box below writes the
    // same amount as "0,50".
    EXPECT_EQ(column(grid, 4).first(), QStringLiteral(",50"));
    EXPECT_EQ(column(grid, 2).first(), QStringLiteral("D'ÁVILA"));

    test::typeOver(child<QComboBox>(w, "ff3"), QStringLiteral("VISA")); // exact: "visa" stays out
    click(w, "Command2");
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(total->text(), QStringLiteral("0,50"));

    // With no form chosen the second search refuses and leaves the earlier listing standing.
    test::typeOver(child<QComboBox>(w, "ff3"), QString());
    click(w, "Command2");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Selecione a forma de pagamento antes."));
    EXPECT_EQ(grid->model()->rowCount(), 1); // nothing changed

    // Dates that are not dates widen the period to every card sale.
    // Set, not typed: a date typed and left becomes today by the field's own exit, so only dates
    // given without leaving the fields reach the search as they are.
    child<QLineEdit>(w, "A2")->setText(QStringLiteral("31/02/2024"));
    child<QLineEdit>(w, "A3")->setText(QString());
    click(w, "Command1");
    EXPECT_EQ(child<QLineEdit>(w, "A2")->text(), QStringLiteral("01/01/1900"));
    EXPECT_EQ(child<QLineEdit>(w, "A3")->text(), QStringLiteral("30/12/2999"));
    EXPECT_EQ(grid->model()->rowCount(), 3);
}

TEST_F(CardAndFlowWindowsTest, DeletingAsksFirstAndListsEveryForm)
{
    sale(QDate(2024, 3, 1), "VISA", "10,00");
    const qint64 master = sale(QDate(2024, 3, 1), "MASTER", "20,00");
    auto* w = shown<CARTOES>("CARTOES");
    auto* grid = child<QTableView>(w, "Grid1");
    test::typeOver(child<QComboBox>(w, "ff3"), QStringLiteral("MASTER"));
    click(w, "Command2");
    ASSERT_EQ(grid->model()->rowCount(), 1);

    // The answer is set before the double click because the question is asked, and answered, while
    // the signal is being handled.
    ctx.messages.answer(MessageService::Answer::No);
    emit grid->doubleClicked(grid->model()->index(0, 0));
    EXPECT_EQ(ctx.messages.last(),
              QStringLiteral("Confirma exclusão do lançamento número: ") + QString::number(master));
    EXPECT_EQ(grid->model()->rowCount(), 1);
    // Read from the file, not the grid: after a No both sales must still be stored, including the
    // VISA one the filter hides.
    EXPECT_EQ(cardsales::listByPeriod(ctx.folder(), QDate(2024, 3, 1), QDate(2024, 3, 1)).size(), 2);

    ctx.messages.answer(MessageService::Answer::Yes);
    emit grid->doubleClicked(grid->model()->index(0, 0));
    EXPECT_EQ(column(grid, 3), QStringList{"VISA"}); // every form of the period again
    EXPECT_EQ(child<QLabel>(w, "D11")->text(), QStringLiteral("10,00"));
}

// A long period lists at once, reading only the rows on screen: the last one, made current.
TEST_F(CardAndFlowWindowsTest, ALongPeriodReadsOnlyTheRowsItShows)
{
    test::addManyCardSales(ctx.folder(), 2000);
    auto* w = ctx.windows.get<CARTOES>(QStringLiteral("CARTOES"));
    ASSERT_TRUE(w);
    w->show();
    ASSERT_TRUE(test::activate(w));
    // The box already holds 01/03/2024 and nothing clears it here. The later check for exactly
    // 10/03/2024 shows that the typed digits replaced that date instead of being added to it.
    w->A3->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w->A3, QStringLiteral("10032024"));
    click(w, "Command1");
    QApplication::processEvents();
    EXPECT_EQ(w->A3->text(), QStringLiteral("10/03/2024"));
    ASSERT_EQ(w->list()->rowCount(), 2000);
    EXPECT_EQ(child<QLabel>(w, "D11")->text(), QStringLiteral("20.010,00"));
    // The bound is two pages however many sales the period has; a model that read each row to
    // count or total them would go past it as the list grows.
    EXPECT_LE(w->list()->readRowCount(), 2 * PagedRowsModel::PageSize);
    EXPECT_EQ(w->Grid1->currentIndex().row(), 1999);

    ctx.messages.answer(MessageService::Answer::No);
    emit w->Grid1->doubleClicked(w->Grid1->currentIndex());
    // Row 1999 is the 2000th, counted from zero, yet its sale is number 1999: the question quotes
    // the sale's own number, not its place in the list.
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Confirma exclusão do lançamento número: 1999"));
    w->close();
}

TEST_F(CardAndFlowWindowsTest, ReportCopiesTheListedRows)
{
    auto* w = shown<CARTOES>("CARTOES");
    click(w, "Command3");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Faça a busca antes da impressão."));
    // Refusing before a search must also send nothing, not just show the message.
    EXPECT_TRUE(reports.sent().isEmpty());

    sale(QDate(2024, 3, 1), "VISA", "0,50");
    click(w, "Command1");
    test::typeOver(child<QLineEdit>(w, "A2"), QStringLiteral("01022024")); // changed after the search
    click(w, "Command3");
    ASSERT_EQ(reports.sent().size(), 1);
    DataFile tmp(ctx.folder(), QStringLiteral("TMP12.MDB"));
    // The start date is the one typed after the search, while the row is the one already listed.
    // In SQL, joining with || gives NULL if one part is NULL, so a field left unfilled would fail
    // the comparison too.
    EXPECT_EQ(tmp.column(QStringLiteral("SELECT DI || '|' || DF || '|' || C3 || '|' || T1 FROM A1")),
              QStringList{"01/02/2024|01/03/2024|D'ÁVILA|,50"});
    const QString printed = test::renderedText(*reports.last());
    EXPECT_TRUE(printed.contains(QStringLiteral("D'ÁVILA"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("01/02/2024 a 01/03/2024"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Controle"))) << printed.toStdString(); // heading whole
}

TEST_F(CardAndFlowWindowsTest, FlowShowsEveryDayAndTheTotals)
{
    {
        // The inner block destroys these file objects before the window opens. Amounts are stored
        // as Money's raw integers, not as text or decimals.
        DataFile caixa(ctx.folder(), QStringLiteral("Caixa.Mdb"));
        caixa.exec(
            QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES ('0000001', ?, 'Crédito', ?)"),
            {dates::bindable(QDate(2024, 2, 28)), qlonglong(Money::fromUnits(100).raw())});
        DataFile receber(ctx.folder(), QStringLiteral("Receber.mdb"));
        receber.exec(QStringLiteral("INSERT INTO CADA (CODIGO, TP, C2, C5) VALUES ('000001', 'A', ?, ?)"),
                     {dates::bindable(QDate(2024, 2, 29)), qlonglong(Money::fromUnits(50).raw())});
        DataFile pagar(ctx.folder(), QStringLiteral("Pagar.mdb"));
        pagar.exec(QStringLiteral("INSERT INTO CADA (CODIGO, TP, C2, C5) VALUES ('000001', 'A', ?, ?)"),
                   {dates::bindable(QDate(2024, 3, 1)), qlonglong(Money::fromUnits(20).raw())});
    }
    auto* w = shown<fluxo>("fluxo");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Fluxo de Caixa"));
    auto* grid = child<QTableWidget>(w, "Grid1");
    EXPECT_EQ(grid->columnCount(), 5);
    test::typeOver(child<QLineEdit>(w, "A2"), QStringLiteral("28022024"));
    for (int run = 0; run < 2; ++run) { // a second run gives the same rows
        click(w, "Command1");
        EXPECT_EQ(column(grid, 0), (QStringList{"28/02/2024", "29/02/2024", "01/03/2024"}));
        // The balance runs from day to day: 100 in cash, plus 50 to receive is 150, less 20 to pay
        // is 130.
        EXPECT_EQ(column(grid, 4), (QStringList{"100,00", "150,00", "130,00"}));
        // T1 counts the 50 to receive but not the 100 already in cash, so T3 is 50 - 20 = 30 and
        // differs from the last balance, 130.
        EXPECT_EQ(child<QLabel>(w, "T1")->text(), QStringLiteral("50,00"));
        EXPECT_EQ(child<QLabel>(w, "T2")->text(), QStringLiteral("20,00"));
        EXPECT_EQ(child<QLabel>(w, "T3")->text(), QStringLiteral("30,00"));
    }
    // The start, 2 March, is now after the end, still 1 March: the rows of the earlier run must go
    // and the totals return to zero.
    test::typeOver(child<QLineEdit>(w, "A2"), QStringLiteral("02032024"));
    click(w, "Command1");
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(child<QLabel>(w, "T1")->text(), QStringLiteral("0"));
    EXPECT_EQ(child<QLabel>(w, "T3")->text(), QStringLiteral("0,00"));
}

// Amounts another tool stored past the files' guards: a card sale of 12,5 ten-thousandths and an
// open account whose amount is the text "12,50". The card search still lists its sales (that one as
// "valor inválido") and the cash flow its period, but neither shows a total over them: the boxes
// stay empty, and the message names the file, the field and the row.
TEST_F(CardAndFlowWindowsTest, TotalsOverAnAmountTheFilesRefuseAreLeftEmpty)
{
    sale(QDate(2024, 3, 1), "VISA", "10,00");
    const qint64 refused = sale(QDate(2024, 3, 1), "VISA", "3,00");
    // Runs after both sales were added the normal way, so the row is an ordinary one except for
    // its amount.
    test::storeAsAnotherTool(ctx.temp.file(QStringLiteral("cartao.mdb")),
                             QStringLiteral("UPDATE cartao SET valor = 12.5 WHERE cd = %1").arg(refused));
    {
        DataFile receber(ctx.folder(), QStringLiteral("Receber.mdb"));
        receber.exec(QStringLiteral("INSERT INTO CADA (CODIGO, TP, C2, C5) VALUES ('000001', 'A', ?, ?)"),
                     {dates::bindable(QDate(2024, 3, 1)), qlonglong(Money::fromUnits(50).raw())});
    }
    test::storeAsAnotherTool(ctx.temp.file(QStringLiteral("Receber.mdb")),
                             QStringLiteral("UPDATE CADA SET C5 = '12,50' WHERE CODIGO = '000001'"));

    auto* cards = shown<CARTOES>("CARTOES");
    ASSERT_TRUE(cards);
    // Whatever opening the window told is dropped, so the comparison below covers the search alone
    // and fails if the message comes twice.
    ctx.messages.clear();
    click(cards, "Command1");
    EXPECT_EQ(column(child<QTableView>(cards, "Grid1"), 4), (QStringList{"10,00", "valor inválido"}));
    // Empty, not "10,00": a sum of just the readable sales would pass for the total of the period.
    EXPECT_EQ(child<QLabel>(cards, "D11")->text(), QString());
    EXPECT_EQ(ctx.messages.texts(),
              QStringList{storedamount::invalidMessage(QStringLiteral("cartao.mdb"), QStringLiteral("valor"),
                                                       QString::number(refused))});
    cards->close();

    auto* flow = shown<fluxo>("fluxo");
    ASSERT_TRUE(flow);
    ctx.messages.clear();
    click(flow, "Command1");
    EXPECT_EQ(ctx.messages.texts(),
              QStringList{storedamount::invalidMessage(QStringLiteral("Receber.mdb"), QStringLiteral("C5"),
                                                       QStringLiteral("000001"))});
    // Unlike the card list, which keeps the refused sale as a row, the flow puts up no row here: a
    // running balance would carry the unreadable amount into the days after it.
    EXPECT_EQ(child<QTableWidget>(flow, "Grid1")->rowCount(), 0);
    for (const char* total : {"T1", "T2", "T3"})
        EXPECT_EQ(child<QLabel>(flow, total)->text(), QString()) << total;
}

} // namespace
