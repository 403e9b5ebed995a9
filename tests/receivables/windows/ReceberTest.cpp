/*
 * Drives the receivable account window by keys and clicks, then checks the fields on screen, the
 * messages shown and the rows left in Receber.mdb. The fixture seeds the lists the window
 * completes from, a test opens the window, and what is typed goes to the file when Command20 is
 * clicked. Rows are also written behind the window's back, to show how it treats an account that
 * was changed, removed or made unreadable. Answers to questions are set before the click that
 * raises them, because the click runs through to its result. The longer test moves between this
 * window and the search, which share the accounts and the cash file.
 */
#include "receivables/windows/ReceivableWindowTest.h"
#include "support/AnotherTool.h"

#include "accounts/AccountEntryStore.h"
#include "accounts/AccountSettlement.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/StoredAmount.h"
#include "foundation/MenuCatalog.h"
#include "foundation/widgets/MenuActions.h"
#include "receivables/windows/Receber.h"
#include "receivables/windows/recbus.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;
using test::money;

namespace {

// Adds to the base fixture the lists this window completes from and short ways to its file.
// Helpers such as get, type and click name a field or button by its object name.
struct ReceberTest : test::ReceivableWindowTest
{
    // Null until open() runs or a test assigns it, so a test must do one of the two before it uses
    // the pointer.
    Receber* window = nullptr;

    // The base setup comes first, since the lists and clients are added to what it prepares.
    void SetUp() override
    {
        ReceivableWindowTest::SetUp();
        // The one plan on offer at the start: "ser" typed in C10 is completed to it, and the plan
        // editor test later removes it.
        addList("r3.mdb", {"SERVIÇOS"});
        // "ana" is completed to the first name. The second carries an apostrophe and an accent,
        // which have to survive the trip through the file.
        addClients({"ANA SOUZA", "D'ÁVILA"});
    }
    // Opening also decides which window the helpers work on: after openWindow<recbus> they reach
    // the search, and another open() brings them back here.
    void open() { window = openWindow<Receber>("Receber"); }
    AccountEntryStore store()
    {
        // Built anew for each call, so a check does not depend on a store object created before
        // the window saved.
        return AccountEntryStore(ctx.folder(), AccountEntryStore::receivablesFile());
    }
    // Hides the base function of the same name, so a test that wants another file, such as
    // Caixa.Mdb, has to call ReceivableWindowTest::rows by its full name.
    QStringList rows() { return ReceivableWindowTest::rows("Receber.mdb"); }

    // A new account typed field by field: ANA SOUZA, 150,00, CORTE.
    void typeAccount()
    {
        // Dates are typed as eight digits, day, month and year, without separators: 01032026 is 1
        // March 2026.
        type("C1", QStringLiteral("01032026"));
        type("C2", QStringLiteral("10032026"));
        type("c3", QStringLiteral("NF 77"));
        type("c4", QStringLiteral("pi"));  // completed from the payment forms
        type("c5", QStringLiteral("150")); // shown as 150,00 once left
        type("c6", QStringLiteral("ana"));
        type("c9", QStringLiteral("CORTE"));
        // Completed to "SERVIÇOS" from the list filled in SetUp. Field c8 is not typed here, so a
        // saved account keeps the "SIM" the window opened with.
        type("C10", QStringLiteral("ser"));
    }
};

} // namespace

TEST_F(ReceberTest, ANewAccountIsTypedAndSavedUnderTheNextCode)
{
    // The code 000041 is far above the number of rows, so the 000042 expected later shows that the
    // next code follows the highest one and not the count.
    test::addAccount(ctx.folder(), {"000041", "A", {2026, 1, 1}, {2026, 1, 1}, "ROSA", "1,00"});
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Contas a Receber"));
    // This follows the number of accounts stored, not their codes: one account gives 00001
    // although its code is 000041.
    EXPECT_EQ(text("nr"), QStringLiteral("00001"));
    EXPECT_EQ(text("C1"), QStringLiteral("12/03/2026"));
    EXPECT_EQ(text("c5"), QStringLiteral("0,00"));
    EXPECT_EQ(text("c8"), QStringLiteral("SIM"));
    // A new account has no code until it is saved, and an empty CD is how the tests recognise one.
    EXPECT_EQ(text("CD"), QString());

    // The two required fields, client first.
    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("O campo [Cliente], não pode ficar em branco."));
    EXPECT_EQ(QApplication::focusWidget(), get("c6"));
    // With the client filled in, the next click gets past the first check and reaches the second
    // required field.
    type("c6", QStringLiteral("ana"));
    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("O campo [Histórico], não pode ficar em branco."));
    // Still the seeded row alone: neither refused save wrote anything.
    EXPECT_EQ(rows().size(), 1);

    typeAccount();
    EXPECT_EQ(text("c4"), QStringLiteral("PIX"));
    EXPECT_EQ(text("c6"), QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(text("C10"), QStringLiteral("SERVIÇOS"));
    EXPECT_EQ(text("c5"), QStringLiteral("150,00"));
    // The amount is formatted again when the field is left: 1234,5 gains its thousands point and
    // second decimal and reads 1.234,50.
    type("c5", QStringLiteral("1234,5"));
    EXPECT_EQ(text("c5"), QStringLiteral("1.234,50"));
    // An invalid date becomes today; an emptied amount zero.
    type("C2", QStringLiteral("31022026"));
    EXPECT_EQ(text("C2"), QStringLiteral("12/03/2026"));
    // Six backspaces are more than the four characters of "0,00", so the field is empty when Tab
    // leaves it.
    type("C12", QString(QChar(u'\b')).repeated(6));
    EXPECT_EQ(text("C12"), QStringLiteral("0,00"));
    // Entering the amount received while it is zero proposes the amount.
    get("C14")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(text("C14"), QStringLiteral("1.234,50"));
    // The 0 replaces the proposed 1.234,50 instead of being added to it, as the zero settled
    // amount read back below confirms.
    QTest::keyClicks(get("C14"), QStringLiteral("0"));
    QTest::keyClick(get("C14"), Qt::Key_Tab);
    get<QPlainTextEdit>("C15")->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(get("C15"), QStringLiteral("ligar"));
    QTest::keyClick(get("C15"), Qt::Key_Return); // a new line, not the next field
    QTest::keyClicks(get("C15"), QStringLiteral("antes"));

    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));
    // The window takes on the code it was saved under, which is what makes the second save below
    // an update.
    EXPECT_EQ(text("CD"), QStringLiteral("000042"));
    const auto saved = store().load(QStringLiteral("000042"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->state, QStringLiteral("A"));
    EXPECT_EQ(saved->issued, QDate(2026, 3, 1));
    // The due date typed first was invalid and had been replaced, so the stored one is 12 March
    // and not the 10 March of typeAccount().
    EXPECT_EQ(saved->due, QDate(2026, 3, 12));
    EXPECT_EQ(saved->document, QStringLiteral("NF 77"));
    EXPECT_EQ(saved->form, QStringLiteral("PIX"));
    EXPECT_EQ(saved->amount, money("1.234,50"));
    EXPECT_EQ(saved->party, QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(saved->delivered, QStringLiteral("SIM"));
    EXPECT_EQ(saved->description, QStringLiteral("CORTE"));
    EXPECT_EQ(saved->plan, QStringLiteral("SERVIÇOS"));
    // C11 was left empty, so there is no settlement date and the state above is "A".
    EXPECT_FALSE(saved->settled.isValid());
    EXPECT_EQ(saved->settledAmount, Money());
    EXPECT_EQ(saved->remarks, QStringLiteral("ligar\nantes"));

    // Saved again, the same row changes: never a second one.
    type("C20", QStringLiteral("BANCO"));
    window->findChild<QAction*>(QStringLiteral("aa"))->trigger(); // the menu saves as the button does
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));
    // The two rows are the seeded 000041 and the account saved here.
    EXPECT_EQ(store().count(), 2);
    EXPECT_EQ(store().load(QStringLiteral("000042"))->bank, QStringLiteral("BANCO"));
}

// The state follows the settlement date at each save: a date in C11 stores "B", an empty field
// stores "A" again, so clearing the date reopens the account.
TEST_F(ReceberTest, ASettlementDateSettlesTheAccountAndEmptiedItIsStoredEmpty)
{
    open();
    typeAccount();
    type("C11", QStringLiteral("11032026"));
    click("Command20");
    // With no account in the file the first code given is 000001.
    auto saved = store().load(QStringLiteral("000001"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->state, QStringLiteral("B"));
    EXPECT_EQ(saved->settled, QDate(2026, 3, 11));

    // A date half typed is no date: the field empties on leaving it.
    type("C11", QStringLiteral("1103"));
    // Checked by parsing and not by comparing text, so the test does not rest on what an emptied
    // date field displays.
    EXPECT_FALSE(dates::fromDisplay(text("C11")).isValid()) << text("C11").toStdString();
    click("Command20");
    saved = store().load(QStringLiteral("000001"));
    EXPECT_EQ(saved->state, QStringLiteral("A"));
    EXPECT_FALSE(saved->settled.isValid());
    DataFile file(ctx.folder(), QStringLiteral("Receber.mdb"));
    // Read straight from the column, because an invalid QDate from the store would not tell a NULL
    // from a text that is no date.
    EXPECT_TRUE(file.scalar(QStringLiteral("SELECT C11 FROM CADA")).isNull());
}

// A reissue starts a new, open account from the one on screen. The client, amount, document,
// remarks and bank are carried over, while the code, settlement date and the amounts C12 to C14
// start afresh.
TEST_F(ReceberTest, ReissueCopiesTheAccountOnScreenDueThirtyDaysLaterAndUnsettled)
{
    test::addAccount(ctx.folder(), {"000001",
                                    "B",
                                    {2026, 2, 1},
                                    {2026, 2, 10},
                                    "ANA SOUZA",
                                    "150,00",
                                    "PIX",
                                    "SERVIÇOS",
                                    {2026, 2, 11},
                                    "150,00",
                                    "NF 1",
                                    "CORTE"});
    // A second, newer account makes the choice of the first one matter, and pushes the code of the
    // copy to 000003.
    test::addAccount(ctx.folder(), {"000002", "A", {2026, 3, 1}, {2026, 3, 1}, "ROSA", "9,00"});
    {
        DataFile file(ctx.folder(), QStringLiteral("Receber.mdb"));
        // Values are stored in ten-thousandths, so these are 1,00 and 2,00. They must differ from
        // zero, or the reset to 0,00 checked below would prove nothing.
        file.exec(QStringLiteral("UPDATE CADA SET C12 = 10000, C13 = 20000, C15 = 'obs', C20 = 'BB' "
                                 "WHERE CODIGO = '000001'"));
    }
    open();
    click("Command9"); // the first account, not the newest
    EXPECT_EQ(text("CD"), QStringLiteral("000001"));
    click("Command37");
    // The copy exists on screen alone until Command20 saves it.
    EXPECT_EQ(text("CD"), QString());
    EXPECT_EQ(QApplication::focusWidget(), get("C2"));
    // The original was due on 10 February 2026. Thirty days on, with 28 days in that month, is 12
    // March.
    EXPECT_EQ(text("C2"), QStringLiteral("12/03/2026"));
    EXPECT_EQ(text("c6"), QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(text("c5"), QStringLiteral("150,00"));
    EXPECT_EQ(text("C15"), QStringLiteral("obs"));
    EXPECT_EQ(text("C20"), QStringLiteral("BB"));
    EXPECT_FALSE(dates::fromDisplay(text("C11")).isValid());
    for (const char* amount : {"C12", "C13", "C14"})
        EXPECT_EQ(text(amount), QStringLiteral("0,00")) << amount;

    click("Command20");
    // Saved under a code of its own, after the 000001 and 000002 already there.
    const auto copy = store().load(QStringLiteral("000003"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->state, QStringLiteral("A"));
    EXPECT_EQ(copy->due, QDate(2026, 3, 12));
    EXPECT_EQ(copy->document, QStringLiteral("NF 1"));
    EXPECT_FALSE(copy->settled.isValid());
    EXPECT_EQ(copy->settledAmount, Money());
    // The original stays as it was.
    EXPECT_EQ(store().load(QStringLiteral("000001"))->state, QStringLiteral("B"));
}

// Command9 and Command12 go to the first and last account, Command10 and Command11 to the one
// before and after. The codes expected at each step follow from the three accounts seeded here.
TEST_F(ReceberTest, BrowsingDeletingAndTheDocumentWarning)
{
    // The last value of the first account is its document number, 77. The other two have none,
    // which sets up the duplicate check.
    for (const test::Account& a :
         {test::Account{
              "000001", "A", {2026, 3, 1}, {2026, 3, 1}, "ANA SOUZA", "1,00", "PIX", "X", {}, "0", "77"},
          test::Account{"000002", "A", {2026, 3, 1}, {2026, 3, 1}, "D'ÁVILA", "2,00"},
          test::Account{"000003", "A", {2026, 3, 1}, {2026, 3, 1}, "ROSA", "3,00"}})
        test::addAccount(ctx.folder(), a);
    open();
    click("Command10"); // nothing shown yet: nothing to go back from
    click("Command11");
    EXPECT_EQ(text("CD"), QString());
    click("Command12");
    EXPECT_EQ(text("CD"), QStringLiteral("000003"));
    click("Command11"); // the last: stays, without a message
    EXPECT_EQ(text("CD"), QStringLiteral("000003"));
    click("Command10");
    EXPECT_EQ(text("CD"), QStringLiteral("000002"));
    EXPECT_EQ(text("c6"), QStringLiteral("D'ÁVILA"));
    // Reaching either end of the list, or browsing from a new account, stays silent.
    EXPECT_TRUE(ctx.messages.texts().isEmpty());

    // The account's own document is no warning; another's is, and the text stays.
    click("Command9");
    type("c3", QStringLiteral("77"));
    EXPECT_TRUE(ctx.messages.texts().isEmpty());
    // Moves on to 000002, where the same number now belongs to another account.
    click("Command11");
    type("c3", QStringLiteral("77"));
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Já existe uma conta com este número de documento."));
    EXPECT_EQ(text("c3"), QStringLiteral("77"));

    // No to the question keeps it; Yes deletes it and clears the window.
    ctx.messages.answer(MessageService::Answer::No);
    // The No set above serves this one question. The next click has no answer set, and its
    // question goes through as Yes.
    click("Command18");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Deseja realmente apagar este registro?"));
    EXPECT_EQ(store().count(), 3);
    click("Command18");
    EXPECT_EQ(store().count(), 2);
    EXPECT_FALSE(store().load(QStringLiteral("000002")));
    EXPECT_EQ(text("CD"), QString());
    // Two accounts remain, so the count shown drops with the deletion.
    EXPECT_EQ(text("nr"), QStringLiteral("00002"));
    EXPECT_EQ(text("c6"), QString());

    // A code that is gone: "Avança" starts again from the first.
    window->showAccount(QStringLiteral("000003"));
    {
        // The inner scope closes this connection before the window goes to the file again.
        DataFile file(ctx.folder(), QStringLiteral("Receber.mdb"));
        file.exec(QStringLiteral("DELETE FROM CADA WHERE CODIGO = '000003'"));
    }
    click("Command11");
    // 000002 was deleted above and 000003 just now, so 000001 is the one account left to show.
    EXPECT_EQ(text("CD"), QStringLiteral("000001"));
}

// Saving and deleting both compare the stored row with what was shown. If it differs, neither goes
// ahead, so a settlement made elsewhere is not undone by an old screen.
TEST_F(ReceberTest, AnAccountChangedSinceItWasShownIsNotOverwritten)
{
    test::addAccount(ctx.folder(), {"000001", "A", {2026, 3, 1}, {2026, 3, 10}, "ANA SOUZA", "150,00"});
    open();
    click("Command9");
    {
        // Settled in the search meanwhile.
        DataFile file(ctx.folder(), QStringLiteral("Receber.mdb"));
        // Settles the account behind the window: 1500000 is 150,00 in ten-thousandths.
        file.exec(QStringLiteral("UPDATE CADA SET TP = 'B', C11 = '2026-03-11', C14 = 1500000"));
    }
    // Taken after the outside change, so equal rows later mean that the settlement survived, not
    // that the older state came back.
    const QStringList before = rows();
    type("C20", QStringLiteral("BB"));
    click("Command20");
    EXPECT_TRUE(ctx.messages.last().contains(QStringLiteral("Nada foi gravado")));
    EXPECT_FALSE(ctx.messages.texts().contains(QStringLiteral("Operação realizada com sucesso.")));
    EXPECT_EQ(rows(), before);
    click("Command18");
    EXPECT_TRUE(ctx.messages.last().contains(QStringLiteral("Nada foi excluído")));
    EXPECT_EQ(rows(), before);
    // The refused deletion leaves the account on screen instead of clearing the window.
    EXPECT_EQ(text("CD"), QStringLiteral("000001"));
}

// One button both adds and removes: a name not in the list is added, while one already there leads
// to a question about deleting it.
TEST_F(ReceberTest, ThePlanEditorAddsInUpperCaseAndOffersAnExistingPlanForDeletion)
{
    open();
    ctx.messages.answerInput(QStringLiteral("produtos 50%"));
    click("Command4");
    EXPECT_EQ(ctx.messages.prompts().last(),
              QStringLiteral("Digite o novo plano de contas e clique no botão OK "));
    auto* plans = get<QComboBox>("C10");
    // The new plan comes first because the list is in alphabetical order. The percent sign is kept
    // as plain text.
    EXPECT_EQ(plans->findText(QStringLiteral("PRODUTOS 50%")), 0);
    EXPECT_EQ(QApplication::focusWidget(), plans);

    ctx.messages.answerInput(QStringLiteral("serviços"));
    ctx.messages.answer(MessageService::Answer::Yes);
    click("Command4");
    // The question repeats the name as typed, in lower case, though the stored plan it matched is
    // "SERVIÇOS". The match has to cover the accented letter too.
    EXPECT_TRUE(ctx.messages.texts().contains(QStringLiteral("Confirma exclusão: serviços?")));
    EXPECT_EQ(plans->findText(QStringLiteral("SERVIÇOS")), -1);
    EXPECT_EQ(plans->count(), 1);
}

TEST_F(ReceberTest, TheMenusOpenTheWindowWithItsRightAndItOpensTheSearch)
{
    const MenuEntry* entry = MenuCatalog::find(QStringLiteral("SENHA.menu"), QStringLiteral("ffsere"));
    ASSERT_NE(entry, nullptr);
    // Without a user and the permission set below, the entry reports false and opens nothing.
    EXPECT_FALSE(runMenuEntry(ctx.context, *entry));
    EXPECT_EQ(ctx.windows.find(QStringLiteral("Receber")), nullptr);
    ctx.session.userName = QStringLiteral("ANA");
    ctx.session.permissions = {QStringLiteral("Contas a receber")};
    EXPECT_TRUE(runMenuEntry(ctx.context, *entry));
    // The window was opened by the menu and not by open(), so it is looked up in the registry by
    // name.
    window = ctx.windows.find<Receber>(QStringLiteral("Receber"));
    ASSERT_NE(window, nullptr);
    // The second menu entry is checked for the window it names, without being run.
    const MenuEntry* financial = MenuCatalog::find(QStringLiteral("OPERA2"), QStringLiteral("Option4"));
    ASSERT_NE(financial, nullptr);
    EXPECT_EQ(financial->window, QStringLiteral("Receber"));

    // Opens the search beside this window, which stays visible.
    window->findChild<QAction*>(QStringLiteral("gg"))->trigger();
    EXPECT_NE(ctx.windows.find<recbus>(QStringLiteral("recbus")), nullptr);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ReceberTest, AFileThatRefusesTheSaveSaysWhatWasNotDone)
{
    {
        DataFile file(ctx.folder(), QStringLiteral("Receber.mdb"));
        // The abort makes SQLite reject the insert itself, so the failure arises at the write,
        // after the window's own field checks have passed.
        file.exec(QStringLiteral("CREATE TRIGGER refuse_all BEFORE INSERT ON CADA "
                                 "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    }
    open();
    typeAccount();
    click("Command20");
    const QString last = ctx.messages.last();
    // Just the ending is compared, since the text before the line break comes from the database
    // error.
    EXPECT_TRUE(last.endsWith(QStringLiteral("\nA conta não foi gravada."))) << last.toStdString();
    EXPECT_FALSE(ctx.messages.texts().contains(QStringLiteral("Operação realizada com sucesso.")));
    // No code is taken on after a failed save, so the window still holds a new account.
    EXPECT_EQ(text("CD"), QString());
    EXPECT_EQ(store().count(), 0);
}

// An account received in part (a cash credit and an open rest) is not deleted in "Contas a
// Receber": the refusal names those rows and where the receipt is reversed. Reopened by emptying
// "DT.RECEBIMENTO", it keeps them, and is still not deleted; "Estorna baixa" in the search then
// takes them away and gives back what the receipt overwrote (its form and discount), and the
// deletion goes through.
TEST_F(ReceberTest, AnAccountWithItsReceiptsRowsIsDeletedOnlyOnceTheReceiptIsReversed)
{
    // The form is DINHEIRO while the receipt below is made by PIX, so the reversal has a form to
    // give back.
    test::addAccount(ctx.folder(), {"000001",
                                    "A",
                                    {2026, 3, 1},
                                    {2026, 3, 10},
                                    "ANA SOUZA",
                                    "150,00",
                                    "DINHEIRO",
                                    "SERVIÇOS",
                                    {},
                                    "0",
                                    "NF 77"});
    {
        DataFile file(ctx.folder(), QStringLiteral("Receber.mdb"));
        file.exec(QStringLiteral("UPDATE CADA SET C12 = 50000 WHERE CODIGO = '000001'")); // 5,00 off
    }
    // Taken before the receipt and compared after its reversal, to show that both files return to
    // this state.
    const QStringList accountsBefore = rows(), cashBefore = ReceivableWindowTest::rows("Caixa.Mdb");

    // Received in part in the search: 100,00 by PIX, the cash credited.
    openWindow<recbus>("recbus");
    // Loads account 000001 into the search panel. Leaving the field with Tab is what completes the
    // typed 1 to the full code and reads the account.
    const auto loadPanel = [this] {
        get("CD")->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    loadPanel();
    type("tt", QStringLiteral("pi"));
    type("Q6", QStringLiteral("100"));
    click("Command4");
    // The later steps need the receipt to have gone through, so the test stops here if it did not.
    ASSERT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));
    const QStringList accountsSettled = rows(), cashSettled = ReceivableWindowTest::rows("Caixa.Mdb");
    ASSERT_EQ(cashSettled.size(), 1);

    const QString refusal = QStringLiteral("A conta 000001 tem o lançamento 0000001 do caixa e o saldo "
                                           "000002 da sua baixa: estorne a baixa antes de "
                                           "excluir a conta (em \"Contas a Receber\", \"Pesquisa\": informe "
                                           "000001 em \"NR DE CONTROLE:\" e clique "
                                           "em \"Estorna baixa\"). Nada foi excluído.");
    open();
    click("Command9"); // the first account
    ASSERT_EQ(text("CD"), QStringLiteral("000001"));
    ctx.messages.clear();
    click("Command18");
    // Comparing the full list proves that the deletion question was not asked before the refusal.
    EXPECT_EQ(ctx.messages.texts(), QStringList{refusal}) << "refused before any question";
    EXPECT_EQ(rows(), accountsSettled);
    EXPECT_EQ(ReceivableWindowTest::rows("Caixa.Mdb"), cashSettled);
    EXPECT_EQ(text("CD"), QStringLiteral("000001")) << "the account stays on screen";

    // Reopened by hand: "DT.RECEBIMENTO" emptied and saved.
    get("C11")->setFocus(Qt::MouseFocusReason);
    // The field is selected and deleted by hand, since type() sends keys without clearing what the
    // field already holds.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    click("Command20");
    ASSERT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));
    ASSERT_TRUE(store().load(QStringLiteral("000001"))->isOpen());
    ctx.messages.clear();
    click("Command18");
    // The account is open again, yet the refusal is the same: it depends on the cash entry and the
    // balance account still there, not on the state.
    EXPECT_EQ(ctx.messages.last(), refusal);
    EXPECT_EQ(ReceivableWindowTest::rows("Caixa.Mdb"), cashSettled);
    EXPECT_TRUE(store().load(QStringLiteral("000002")));

    // Reversed as told: the rows go, the form and discount come back.
    openWindow<recbus>("recbus");
    ctx.messages.clear();
    loadPanel();
    click("Estorno");
    // The list was cleared before the panel was loaded, so it holds the question and the result,
    // in that order.
    EXPECT_EQ(
        ctx.messages.texts(),
        (QStringList{AccountSettlement::reversalQuestion(QStringLiteral("000001")),
                     QStringLiteral("Baixa estornada: a conta 000001, reaberta sem estorno, volta a ser como "
                                    "antes da baixa, o saldo 000002 foi excluído e o lançamento da baixa foi "
                                    "excluído do caixa.")}));
    // Matching the first snapshot covers the form, the discount of 5,00 and the absence of account
    // 000002.
    EXPECT_EQ(rows(), accountsBefore);
    EXPECT_EQ(ReceivableWindowTest::rows("Caixa.Mdb"), cashBefore);

    // Now it is deleted.
    open();
    click("Command9");
    ASSERT_EQ(text("CD"), QStringLiteral("000001"));
    ctx.messages.clear();
    click("Command18");
    // This time the question is asked, and with no answer set it goes through as Yes. No message
    // follows a deletion.
    EXPECT_EQ(ctx.messages.texts(), QStringList{"Deseja realmente apagar este registro?"});
    EXPECT_EQ(store().count(), 0);
}

// Another tool, with the file's guards dropped, stored the amount of account 000001 as a text and
// the discount of 000003 as a fraction. Browsing never shows such an account: the message names the
// file, the field and the account and says the account cannot be shown (no total is in question),
// and the window keeps the account it showed (or the new one) with its own code, so a save writes
// no defaults over the account that could not be read.
TEST_F(ReceberTest, AnAccountWithAnAmountTheFilesRefuseIsNamedAndNotShown)
{
    // 000002 stays readable between two accounts that will not be, so browsing from it meets a bad
    // value in both directions.
    for (const test::Account& a :
         {test::Account{"000001", "A", {2026, 3, 1}, {2026, 3, 1}, "ANA SOUZA", "1,00"},
          test::Account{"000002", "A", {2026, 3, 1}, {2026, 3, 1}, "D'ÁVILA", "2,00"},
          test::Account{"000003", "A", {2026, 3, 1}, {2026, 3, 1}, "ROSA", "3,00"}})
        test::addAccount(ctx.folder(), a);
    test::storeAsAnotherTool(ctx.temp.file(QStringLiteral("Receber.mdb")),
                             QStringLiteral("UPDATE CADA SET C5 = '12,50' WHERE CODIGO = '000001';"
                                            "UPDATE CADA SET C12 = 2.5 WHERE CODIGO = '000003';"));
    // Builds the full message expected for one field and account, so the tests below check that
    // the right pair is named.
    const auto told = [](const char* field, const char* code) {
        return QStringLiteral(
                   "O arquivo Receber.mdb tem um valor inválido no campo %1 do registro %2: a conta "
                   "não pode ser mostrada enquanto o valor não for corrigido (os valores são "
                   "guardados como números inteiros, em décimos de milésimo: 12,50 é 125000).")
            .arg(QString::fromLatin1(field), QString::fromLatin1(code));
    };
    open();
    // Kept to show that a failed read does not give the window the code of the unreadable account.
    const QString newCode = text("CD");
    click("Command9"); // "Primeiro"
    EXPECT_EQ(ctx.messages.texts(), QStringList{told("C5", "000001")});
    EXPECT_EQ(text("CD"), newCode);
    EXPECT_EQ(text("c6"), QString());

    ctx.messages.clear();
    click("Command12"); // "Último"
    EXPECT_EQ(ctx.messages.texts(), QStringList{told("C12", "000003")});
    EXPECT_EQ(text("CD"), newCode);

    // From the one account that reads, neither neighbour is shown in its place.
    window->showAccount(QStringLiteral("000002"));
    ASSERT_EQ(text("CD"), QStringLiteral("000002"));
    // Going back from 000002 meets the text in C5, going forward meets the fraction in C12.
    for (const auto& [button, field, code] :
         {std::tuple{"Command10", "C5", "000001"}, std::tuple{"Command11", "C12", "000003"}}) {
        SCOPED_TRACE(button);
        ctx.messages.clear();
        click(button);
        EXPECT_EQ(ctx.messages.texts(), QStringList{told(field, code)});
        EXPECT_EQ(text("CD"), QStringLiteral("000002"));
        EXPECT_EQ(text("c6"), QStringLiteral("D'ÁVILA"));
        EXPECT_EQ(text("c5"), QStringLiteral("2,00"));
    }
    ctx.messages.clear();
    click("Command20"); // "Grava" writes the account shown, over itself
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));
    // Selecting typeof shows that the bad values kept their type as well as their content, while
    // 2,00 was written back as the integer 20000. The ifnull is needed because joining a NULL with
    // || would make the whole line NULL.
    EXPECT_EQ(
        DataFile(ctx.folder(), QStringLiteral("Receber.mdb"))
            .column(QStringLiteral("SELECT CODIGO || '|' || C6 || '|' || C5 || '|' || typeof(C5) || '|' || "
                                   "ifnull(C12, '') FROM CADA ORDER BY CODIGO")),
        QStringList({"000001|ANA SOUZA|12,50|text|0", "000002|D'ÁVILA|20000|integer|0",
                     "000003|ROSA|30000|integer|2.5"}));
}
