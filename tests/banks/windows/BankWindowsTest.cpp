/*
 * Drives the BANCOS and EXTRATO windows by keyboard and mouse, then checks what reached the files,
 * the boxes, the messages and the reports. The fixture fixes the date, registers the windows and
 * saves account AAA; open() then sets the window that the other helpers act on. Look-ups and
 * reformatting happen when a field loses focus, so type() always moves on to another field.
 * Statement tests enter a key in E1 before posting, as the movements belong to the account loaded
 * there. Message and report records accumulate, which is why tests clear the messages before
 * checking a single step.
 */
#include "support/AnotherTool.h"
#include "support/RecordingReports.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "banks/BankAccountStore.h"
#include "banks/BankMovements.h"
#include "banks/MovementListModel.h"
#include "banks/StatementPrint.h"
#include "banks/windows/BANCOS.h"
#include "banks/windows/BankWindows.h"
#include "banks/windows/EXTRATO.h"
#include "data/DataFile.h"
#include "data/StoredAmount.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Gives each test a fresh context with one account: key AAA, limit 1000, tax rate 1,5%. The
// balances expected below depend on these two figures.
struct BankWindows : ::testing::Test
{
    test::TestContext ctx;
    test::RecordingReports reports;
    // The window opened last, which get, click and type work on. It is null until open() has run,
    // so call that first.
    QWidget* window = nullptr;

    void SetUp() override
    {
        // The date is fixed before a window opens because the statement's period depends on it: it
        // ends on this day, 20/05/2026. With the real date the movements listed would vary from
        // run to run.
        ctx.clock.setDate(QDate(2026, 5, 20));
        ctx.context.reports = &reports;
        registerBankWindows(ctx.windows);
        BankAccountRecord a;
        a.code = QStringLiteral("0001");
        a.key = QStringLiteral("AAA");
        a.holder = QStringLiteral("MARIA D'ÁVILA");
        a.bank = QStringLiteral("BANCO UM");
        a.accountNumber = QStringLiteral("111-1");
        a.limit = Money::fromUnits(1000);
        a.taxes = *Percent::parse(QStringLiteral("1,5"));
        ASSERT_TRUE(BankAccountStore(ctx.folder()).save(a, {}).refusal.isEmpty());
    }
    void TearDown() override
    {
        // A test opens one of the two windows, so find may give null for the other. Closing here
        // and running the queued events finishes the windows' work while the context still exists.
        for (const char* name : {"BANCOS", "EXTRATO"})
            if (QWidget* w = ctx.windows.find(QString::fromLatin1(name)))
                w->close();
        QApplication::processEvents();
    }

    void open(const char* name)
    {
        // The window is handed over through the member because ASSERT macros need a function
        // returning void. Activation matters as the tests rely on focus moving between fields.
        window = ctx.windows.open(QString::fromLatin1(name));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(test::activate(window));
    }
    // Finds a child by object name. The type defaults to QLineEdit, so combo boxes and the grid
    // must be asked for with their own class.
    template <class W = QLineEdit> W* get(const char* name) { return test::child<W>(window, name); }
    void click(const char* name) { test::click(window, name); }
    // Enters the field as Tab does, types key by key over what it held and leaves for `next`.
    void type(const char* name, const QString& text, const char* next)
    {
        test::typeOver(get<QWidget>(name), text);
        // Moving the focus is what makes the field act: a key is looked up and an amount is
        // reformatted on leaving. Text typed without this step would stay unprocessed.
        get<QWidget>(next)->setFocus(Qt::TabFocusReason);
    }
    // Counts rows in the file itself and not in the grid, so it shows what was really stored. The
    // condition is put into the SQL as given; the default "1" is true for every row.
    int movements(const QString& where = QStringLiteral("1"))
    {
        DataFile ban(ctx.folder(), QStringLiteral("Ban.Mdb"));
        return ban.scalar(QStringLiteral("SELECT COUNT(*) FROM BAN WHERE ") + where).toInt();
    }
    // Loads the account of `key` into the statement and posts one movement.
    void postMovement(const QString& type, const QString& description, const QString& amount)
    {
        // The account must already be loaded through E1. The due date is left as the window has
        // it, so a test wanting another one types D4 beforehand.
        get<QComboBox>("D2")->setCurrentText(type);
        type_(description, amount);
    }
    // Leaves each field through D20 before clicking, so the window has processed the description
    // and the amount when Command1 posts them.
    void type_(const QString& description, const QString& amount)
    {
        type("D3", description, "D20");
        type("D5", amount, "D20");
        click("Command1");
    }
};

// Walks from a key that is found to one that is not, and saves. The danger is that code 0001 stays
// behind in B1 after the miss, which would write JOANA over MARIA.
TEST_F(BankWindows, AKeyThatFindsNothingNeverLetsASaveOverwriteTheAccountShownBefore)
{
    open("BANCOS");
    type("B2", QStringLiteral("aaa"), "B3"); // lower case finds the account
    EXPECT_EQ(get("B1")->text(), QStringLiteral("0001"));
    EXPECT_EQ(get("B2")->text(), QStringLiteral("AAA"));
    EXPECT_EQ(get("B3")->text(), QStringLiteral("MARIA D'ÁVILA"));
    EXPECT_EQ(get("B2")->echoMode(), QLineEdit::Normal); // a look-up key, not a password

    type("B2", QStringLiteral("bbb"), "B3"); // nothing found: a new account
    // The miss must bring the next free code and clear the old holder. With one account saved,
    // that code is 0002.
    EXPECT_EQ(get("B1")->text(), QStringLiteral("0002"));
    EXPECT_TRUE(get("B3")->text().isEmpty());
    type("B3", QStringLiteral("JOANA"), "B4");
    type("B4", QStringLiteral("222-2"), "B5");
    type("B6", QStringLiteral("BANCO DOIS"), "B7");
    click("Command16");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));

    BankAccountStore store(ctx.folder());
    EXPECT_EQ(store.load(QStringLiteral("0001"))->holder, QStringLiteral("MARIA D'ÁVILA"));
    EXPECT_EQ(store.load(QStringLiteral("0002"))->key, QStringLiteral("BBB"));

    // Typing the first account's code back over the new one is refused too.
    type("B1", QStringLiteral("1"), "B3");
    // Clears the success message of the earlier save, as the check below looks through the texts
    // recorded from here on.
    ctx.messages.clear();
    click("Command16");
    EXPECT_EQ(store.load(QStringLiteral("0001"))->holder, QStringLiteral("MARIA D'ÁVILA"));
    EXPECT_FALSE(ctx.messages.texts().contains(QStringLiteral("Operação realizada com sucesso.")))
        << ctx.messages.texts().join(u'|').toStdString() << get("B1")->text().toStdString();
}

// Tries the same deletion three times: declined, failing in the file, and succeeding. The account
// and its movement must survive the first two.
TEST_F(BankWindows, DeletingAnAccountAsksTakesItsMovementsAndReportsAFailure)
{
    BankMovement m;
    m.type = BankMovement::Debit;
    m.description = QStringLiteral("tarifa");
    m.amount = Money::fromUnits(10);
    BankMovements(ctx.folder())
        .post(BankMovements::forAccount(m, *BankAccountStore(ctx.folder()).load("0001")));
    open("BANCOS");
    type("B2", QStringLiteral("aaa"), "B3");

    // The prepared No serves one question. Later clicks prepare nothing and are taken as
    // confirmed, which is why the next Command11 goes on to the deletion.
    ctx.messages.answer(MessageService::Answer::No);
    click("Command11");
    // The question is still the last message, so nothing was reported after the refusal.
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Deseja realmente apagar está conta?"));
    EXPECT_EQ(movements(), 1);

    {
        // Makes each deletion from BAN fail. The block closes this connection before the window
        // works on the file.
        DataFile ban(ctx.folder(), QStringLiteral("Ban.Mdb"));
        ban.exec(
            QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON BAN BEGIN SELECT RAISE(ABORT, 'x'); END"));
    }
    ctx.messages.clear();
    click("Command11");
    EXPECT_FALSE(ctx.messages.texts().contains(QStringLiteral("Exclusão realizada com sucesso.")));
    EXPECT_EQ(ctx.messages.shown().size(), 2); // the question, then the failure
    EXPECT_TRUE(BankAccountStore(ctx.folder()).load(QStringLiteral("0001")).has_value());

    {
        DataFile ban(ctx.folder(), QStringLiteral("Ban.Mdb"));
        ban.exec(QStringLiteral("DROP TRIGGER refuse"));
    }
    // Works without typing the key again: the failed attempt left the account loaded in the
    // window.
    click("Command11");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Exclusão realizada com sucesso."));
    EXPECT_FALSE(BankAccountStore(ctx.folder()).load(QStringLiteral("0001")).has_value());
    EXPECT_EQ(movements(), 0);
}

// Follows two movements from the fields to the file, the grid and the totals, and back into the
// fields. Grid columns used here are 5 for debits, 6 for credits, 7 for tax and 8 for the cleared
// mark.
TEST_F(BankWindows, StatementPostsSelectsAndReadsAmountsBack)
{
    open("EXTRATO");
    type("E1", QStringLiteral("aaa"), "D2");
    EXPECT_EQ(get("E3")->text(), QStringLiteral("BANCO UM"));
    EXPECT_EQ(get("E1")->text(), QStringLiteral("AAA"));

    // A lone comma is no amount: said, nothing stored.
    postMovement(BankMovement::Debit, QStringLiteral("aluguel"), QStringLiteral(","));
    EXPECT_TRUE(ctx.messages.last().startsWith(QStringLiteral("Valor inválido")));
    EXPECT_EQ(movements(), 0);

    postMovement(BankMovement::Debit, QStringLiteral("aluguel"), QStringLiteral("1234,50"));
    postMovement(BankMovement::Credit, QStringLiteral("estorno"), QStringLiteral(",50"));
    EXPECT_EQ(movements(QStringLiteral("E1 = 'AAA'")), 2);
    auto* grid = get<QTableView>("Grid1");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(0, 5).data().toString(), QStringLiteral("1.234,50"));
    // 1,5% of 1234,50 is 18,5175, rounded to 18,52 for the movement itself. The totals add up that
    // rounded tax.
    EXPECT_EQ(grid->model()->index(0, 7).data().toString(), QStringLiteral("18,52"));
    EXPECT_EQ(grid->model()->index(1, 6).data().toString(), QStringLiteral(",50"));
    EXPECT_EQ(get("D12")->text(), QStringLiteral("18,52"));
    // D8 holds debits with tax: 1234,50 + 18,52 = 1253,02. D11 is then 0,50 - 1253,02 = -1252,52,
    // and SL adds the limit of 1000 to reach -252,52.
    EXPECT_EQ(get("D8")->text(), QStringLiteral("1.253,02"));
    EXPECT_EQ(get("D9")->text(), QStringLiteral("0,50"));
    EXPECT_EQ(get("D10")->text(), QStringLiteral("0,50")); // the debit is not cleared
    EXPECT_EQ(get("D11")->text(), QStringLiteral("-1.252,52"));
    EXPECT_EQ(get("SL")->text(), QStringLiteral("-252,52"));

    // Picks a row as a user would, with Return on the current cell. The focus has to be on the
    // grid for that.
    const auto select = [&](int row) {
        grid->setFocus(Qt::MouseFocusReason);
        grid->setCurrentIndex(grid->model()->index(row, 0));
        QTest::keyClick(grid, Qt::Key_Return);
    };
    select(0);
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Lançamento selecionado."));
    EXPECT_EQ(get("D5")->text(), QStringLiteral("1.234,50"));
    select(1);
    // The same amount reads ",50" in the grid and "0,50" in the box, so the box is not simply a
    // copy of the cell text.
    EXPECT_EQ(get("D5")->text(), QStringLiteral("0,50"));

    // Clearing the debit: the bank balance takes it with its tax.
    const QPoint mark = grid->visualRect(grid->model()->index(0, 8)).center();
    // The events go to the viewport because visualRect gives its coordinates. The double click
    // follows a plain click at the same point, the centre of the cleared column in the debit's
    // row.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, mark);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, mark);
    EXPECT_EQ(movements(QStringLiteral("D6 = 'OK' AND D2 = 'Débito'")), 1);
    EXPECT_EQ(grid->model()->index(0, 8).data().toString(), QStringLiteral("OK"));
    // With both movements cleared, the bank balance now equals the real balance in D11.
    EXPECT_EQ(get("D10")->text(), QStringLiteral("-1.252,52"));
}

// Codes are given out again: deleting 0000002 frees it for the next movement. A window that kept
// the old selection would delete "terceiro" in place of "segundo", so a successful deletion has to
// drop the selection.
TEST_F(BankWindows, ASecondDeleteNeverTakesANewerMovementThatReusedTheCode)
{
    open("EXTRATO");
    type("E1", QStringLiteral("AAA"), "D2");
    postMovement(BankMovement::Debit, QStringLiteral("primeiro"), QStringLiteral("10"));
    postMovement(BankMovement::Debit, QStringLiteral("segundo"), QStringLiteral("20"));
    auto* grid = get<QTableView>("Grid1");
    // Selects row 1, "segundo", whose code is the highest and so the one that will be reused.
    grid->setFocus(Qt::MouseFocusReason);
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QTest::keyClick(grid, Qt::Key_Return);

    // The No holds for this click alone; the second click is confirmed and removes one movement.
    ctx.messages.answer(MessageService::Answer::No);
    click("Command11");
    EXPECT_EQ(movements(), 2);
    click("Command11");
    EXPECT_EQ(movements(), 1);

    postMovement(BankMovement::Debit, QStringLiteral("terceiro"), QStringLiteral("30"));
    // Confirms that the code was really reused, without which the rest of the test would prove
    // nothing.
    EXPECT_EQ(movements(QStringLiteral("CODIGO = '0000002' AND D3 = 'terceiro'")), 1);
    ctx.messages.clear();
    click("Command11");
    EXPECT_TRUE(ctx.messages.last().startsWith(QStringLiteral("Para apagar um lançamento")));
    EXPECT_EQ(movements(), 2);
}

// Covers three prints: before an account is loaded, with two movements listed, and with a buffer
// that cannot be written.
TEST_F(BankWindows, ThePrintoutPrintsTheListedRowsWithTheTotalsAndAFailureOnce)
{
    open("EXTRATO");
    click("Command2");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Realize a consulta antes da impressão."));
    EXPECT_TRUE(reports.sent().isEmpty());

    type("E1", QStringLiteral("AAA"), "D2");
    postMovement(BankMovement::Debit, QStringLiteral("aluguel da sala"), QStringLiteral("100"));
    postMovement(BankMovement::Credit, QStringLiteral("deposito"), QStringLiteral("250"));
    click("Command2");
    // Fatal because the report is dereferenced next. The printed totals follow from 100 + 1,50 =
    // 101,50 for debits and 250 - 101,50 = 148,50 for the real balance; the uncleared debit leaves
    // the bank balance at 250,00.
    ASSERT_EQ(reports.sent().size(), 1);
    const QString printed = test::renderedText(*reports.last());
    for (const char* expected :
         {"aluguel da sala", "deposito", "100,00", "250,00", "1,50", "BANCO UM", "Débitos: 101,50",
          "Créditos: 250,00", "Saldo no banco: 250,00", "Saldo real: 148,50", "Saldo + limite: 1.148,50"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << printed.toStdString();

    // A buffer that cannot be written: told once, nothing printed.
    const QString buffer = ctx.folder().path() + QStringLiteral("/Rela5.Mdb");
    // A folder takes the place of the buffer file under the same name, so it cannot be opened as a
    // file. The count of reports staying at 1 shows that nothing was sent after the failure.
    QFile::remove(buffer);
    QDir().mkpath(buffer);
    ctx.messages.clear();
    click("Command2");
    EXPECT_EQ(ctx.messages.texts(), QStringList{PrintFailedMessage});
    EXPECT_EQ(reports.sent().size(), 1);
}

// A movement whose amount another tool stored as the text "12,50", past the file's guards: the
// statement lists it ("valor inválido") but shows none of its balances, the message naming the file,
// the field and the row, and prints no statement without them.
TEST_F(BankWindows, TheStatementShowsNoBalanceOverAnAmountTheFilesRefuse)
{
    open("EXTRATO");
    type("E1", QStringLiteral("AAA"), "D2");
    postMovement(BankMovement::Debit, QStringLiteral("aluguel da sala"), QStringLiteral("100"));
    postMovement(BankMovement::Credit, QStringLiteral("deposito"), QStringLiteral("250"));
    // The code is read from the file because the expected message has to name that row. The
    // temporary DataFile is closed at the end of this statement, before the other tool writes.
    const QString code = DataFile(ctx.folder(), QStringLiteral("Ban.Mdb"))
                             .scalar(QStringLiteral("SELECT CODIGO FROM BAN WHERE D3 = 'deposito'"))
                             .toString();
    test::storeAsAnotherTool(ctx.temp.file(QStringLiteral("Ban.Mdb")),
                             QStringLiteral("UPDATE BAN SET D5 = '12,50' WHERE CODIGO = '%1'").arg(code));
    const QString told = storedamount::invalidMessage(QStringLiteral("Ban.Mdb"), QStringLiteral("D5"), code);

    ctx.messages.clear();
    // Entering the key again reloads the statement, now with the altered amount. The comparison
    // with a list of one text also checks that the message comes once and not for each empty box.
    type("E1", QStringLiteral("AAA"), "D2");
    EXPECT_EQ(ctx.messages.texts(), QStringList{told});
    EXPECT_EQ(get<QTableView>("Grid1")->model()->rowCount(), 2);
    for (const char* box : {"D12", "D8", "D9", "D10", "D11", "SL"})
        EXPECT_EQ(get(box)->text(), QString()) << box;
    ctx.messages.clear();
    click("Command2");
    EXPECT_EQ(ctx.messages.texts(), QStringList{told});
    EXPECT_TRUE(reports.sent().isEmpty());

    // The movement itself shows "valor inválido" across its row; picking it names the row instead
    // of putting an amount made up in the box.
    auto* grid = get<QTableView>("Grid1");
    // Looks for the row by its text, so the test does not depend on where the movement is listed.
    // The ASSERT below stops it if the loop ran off the end.
    int row = 0;
    while (row < grid->model()->rowCount() &&
           grid->model()->index(row, MovementListModel::Credit).data().toString() !=
               QStringLiteral("valor inválido"))
        ++row;
    ASSERT_LT(row, grid->model()->rowCount());
    // Kept for comparison at the end: a refused pick must leave the amount box as it was.
    const QString shownBefore = get("D5")->text();
    ctx.messages.clear();
    grid->setFocus(Qt::MouseFocusReason);
    grid->setCurrentIndex(grid->model()->index(row, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(ctx.messages.texts().size(), 1);
    for (const QString& named : {QStringLiteral("Ban.Mdb"), QStringLiteral("D5"), code})
        EXPECT_TRUE(ctx.messages.texts().first().contains(named))
            << ctx.messages.texts().first().toStdString();
    EXPECT_EQ(get("D5")->text(), shownBefore);
}

// 33,335 is rounded to 33,34 before it is stored, so three rows add up to 100,02. Stored unrounded
// they would come to 100,005, which does not match three lines of 33,34.
TEST_F(BankWindows, AValueIsTakenInWholeCentavosSoTheTotalsAddUpAsListed)
{
    open("EXTRATO");
    type("E1", QStringLiteral("AAA"), "D2");
    for (int i = 0; i < 3; ++i)
        postMovement(BankMovement::Credit, QStringLiteral("deposito"), QStringLiteral("33,335"));
    DataFile ban(ctx.folder(), QStringLiteral("Ban.Mdb"));
    // Amounts are kept in ten-thousandths: 33,34 is 333400.
    EXPECT_EQ(ban.scalar(QStringLiteral("SELECT SUM(D5) FROM BAN")).toLongLong(), 3 * 333400);
    EXPECT_EQ(get("D9")->text(), QStringLiteral("100,02"));
    auto* grid = get<QTableView>("Grid1");
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(grid->model()->index(row, 6).data().toString(), QStringLiteral("33,34"));

    // Left with more decimals, the field shows the centavos it will post.
    type("D5", QStringLiteral("1.500,005"), "D20");
    EXPECT_EQ(get("D5")->text(), QStringLiteral("1.500,01"));
}

// Changes the order through the combo box and then prints, checking that grid, boxes and paper
// agree. April's debit of 1.000,00 must stay out of the rows and of the totals checked here.
TEST_F(BankWindows, AfterSortingThePrintoutPrintsTheRowsAndTotalsTheWindowShows)
{
    open("EXTRATO");
    type("E1", QStringLiteral("AAA"), "D2");
    // A debit due before the period, then one inside it (the period runs 05/05 to 20/05/2026).
    type("D4", QStringLiteral("01042026"), "D20");
    postMovement(BankMovement::Debit, QStringLiteral("reforma de abril"), QStringLiteral("1.000,00"));
    postMovement(BankMovement::Debit, QStringLiteral("aluguel da sala"), QStringLiteral("100"));
    postMovement(BankMovement::Credit, QStringLiteral("deposito"), QStringLiteral("50"));

    auto* order = get<QComboBox>("Combo1");
    order->setFocus(Qt::MouseFocusReason);
    // End jumps to the last entry of the list; the ASSERT after it guards against that entry being
    // another one.
    QTest::keyClick(order, Qt::Key_End);
    ASSERT_EQ(order->currentText(), QStringLiteral("VALOR"));
    auto* grid = get<QTableView>("Grid1");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // Ascending by amount puts the credit of 50 before the debit of 100, the reverse of the order
    // of posting.
    EXPECT_EQ(grid->model()->index(0, 6).data().toString(), QStringLiteral("50,00"));
    EXPECT_EQ(grid->model()->index(1, 5).data().toString(), QStringLiteral("100,00"));
    // 100 + 1,50 for the debit inside the period. April's debit with its tax of 15,00 would have
    // made it 1.116,50.
    EXPECT_EQ(get("D8")->text(), QStringLiteral("101,50"));
    EXPECT_EQ(get("D12")->text(), QStringLiteral("1,50"));
    EXPECT_EQ(get("D9")->text(), QStringLiteral("50,00"));

    click("Command2");
    ASSERT_EQ(reports.sent().size(), 1);
    const QString printed = test::renderedText(*reports.last());
    // The real balance is taken from the window's own box, so this line checks agreement between
    // the two and not a fixed figure.
    const QStringList expected{QStringLiteral("Impostos: 1,50"), QStringLiteral("Débitos: 101,50"),
                               QStringLiteral("Créditos: 50,00"),
                               QStringLiteral("Saldo real: ") + get("D11")->text()};
    for (const QString& box : expected)
        EXPECT_TRUE(printed.contains(box)) << box.toStdString() << "\n" << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("reforma de abril"))) << printed.toStdString();
    // The position in the text shows the row order: sorted by amount, the deposit is printed
    // before the rent although it was posted after it.
    EXPECT_LT(printed.indexOf(QStringLiteral("deposito")),
              printed.indexOf(QStringLiteral("aluguel da sala")));
}

} // namespace
