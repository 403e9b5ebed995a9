/*
 * Drives the payables entry window as a user would, typing into fields and clicking buttons by
 * their object names, then compares the screen, the messages and the data files. The base fixture
 * supplies the context, the queued answers and the helpers that type, click and read fields; rows
 * are read back from the file, so a test sees what was really stored. The tests go from entering
 * and saving a payable, through stepping, reissue, deletion and the list editors, to the menus and
 * the tie with the cash book. Steps within a test build on each other: the payable on screen and
 * the recorded messages carry over until something clears them.
 */
#include "payables/windows/PayableWindowTest.h"

#include "accounts/AccountEntryStore.h"
#include "cash/CashBook.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "foundation/MenuCatalog.h"
#include "foundation/widgets/MenuActions.h"
#include "payables/PayableSettlement.h"
#include "payables/windows/Pagar.h"
#include "payables/windows/pagbus.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;
using test::money;

namespace {

// The window pointer is null until open() runs or a test finds the window itself, so a test that
// uses it directly must do one of these first.
struct PagarTest : test::PayableWindowTest
{
    Pagar* window = nullptr;

    void open() { window = openWindow<Pagar>("Pagar"); }
    AccountEntryStore store() { return AccountEntryStore(ctx.folder(), AccountEntryStore::payablesFile()); }
    // Reads one raw column, for fields where the test needs the stored value itself, such as a
    // null date. A column name cannot be bound in SQL and is put into the text; the code is bound
    // as a parameter.
    QVariant stored(const char* field, const char* code)
    {
        DataFile file(ctx.folder(), QStringLiteral("Pagar.mdb"));
        return file.scalar(
            QStringLiteral("SELECT %1 FROM CADA WHERE CODIGO = ?").arg(QString::fromLatin1(field)),
            {QString::fromLatin1(code)});
    }

    // A bill typed field by field: ENERGIA SUL, 150,00, CONTA DE LUZ.
    void typePayable()
    {
        // Needs an open window, and saves nothing. Dates are typed as eight digits, day first:
        // 01032026 is 01/03/2026. The short texts count on entries already in the lists: "lu"
        // becomes LUZ, "ener" ENERGIA SUL and "desp" DESPESAS FIXAS.
        type("C1", QStringLiteral("01032026"));
        type("C2", QStringLiteral("10032026"));
        type("c3", QStringLiteral("NF 77"));
        type("c4", QStringLiteral("lu"));  // completed from the types
        type("c5", QStringLiteral("150")); // shown as 150,00 once left
        type("c6", QStringLiteral("ener"));
        type("c9", QStringLiteral("CONTA DE LUZ"));
        type("C10", QStringLiteral("desp"));
    }
};

} // namespace

TEST_F(PagarTest, ANewPayableIsTypedAndSavedOpenUnderTheNextCode)
{
    // One row with the code 000041 tells the two numbers apart: the next code follows the highest
    // one and is 000042, while "nr" shows how many payables there are, 00001.
    test::addPayable(ctx.folder(), {"000041", "A", {2026, 1, 1}, {2026, 1, 1}, "ROSA", "1,00"});
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Contas a Pagar"));
    EXPECT_EQ(QApplication::focusWidget(), get("C1"));
    EXPECT_EQ(text("nr"), QStringLiteral("00001"));
    EXPECT_EQ(text("C1"), QStringLiteral("12/03/2026"));
    EXPECT_EQ(text("C2"), QStringLiteral("12/03/2026"));
    EXPECT_EQ(text("c5"), QStringLiteral("0,00"));
    EXPECT_EQ(text("c8"), QStringLiteral("SIM"));
    // An empty CD marks a payable not saved yet; the code appears there once the save has given
    // one.
    EXPECT_EQ(text("CD"), QString());
    // The payment data and the other hidden fields are not on the screen.
    for (const char* hidden : {"CD", "C11", "C12", "C13", "C14", "C20", "C21", "c7", "C22"})
        EXPECT_FALSE(get(hidden)->isVisible()) << hidden;

    // The two required fields, supplier first.
    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("O campo [Fornecedor], não pode ficar em branco."));
    EXPECT_EQ(QApplication::focusWidget(), get("c6"));
    type("c6", QStringLiteral("ener"));
    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("O campo [Histórico], não pode ficar em branco."));
    EXPECT_EQ(QApplication::focusWidget(), get("c9"));
    // The two refused saves wrote nothing: the only row is still the one added at the start.
    EXPECT_EQ(rows().size(), 1);

    typePayable();
    EXPECT_EQ(text("c4"), QStringLiteral("LUZ"));
    EXPECT_EQ(text("c6"), QStringLiteral("ENERGIA SUL"));
    EXPECT_EQ(text("C10"), QStringLiteral("DESPESAS FIXAS"));
    EXPECT_EQ(text("c5"), QStringLiteral("150,00"));
    // A point is a comma, a second comma is refused, an emptied amount is zero.
    type("c5", QStringLiteral("12.5,3"));
    // Key by key: the point enters as a comma, giving "12,5"; the typed comma is then a second one
    // and is dropped; the 3 follows, giving "12,53".
    EXPECT_EQ(text("c5"), QStringLiteral("12,53"));
    // Eight backspaces are more than the five characters of "12,53", so the field is certainly
    // empty when its value is formatted again.
    type("c5", QString(QChar(u'\b')).repeated(8));
    EXPECT_EQ(text("c5"), QStringLiteral("0,00"));
    type("c5", QStringLiteral("1234,5"));
    EXPECT_EQ(text("c5"), QStringLiteral("1.234,50"));
    // An impossible date becomes today; a real one stays.
    type("C2", QStringLiteral("31022024"));
    EXPECT_EQ(text("C2"), QStringLiteral("12/03/2026"));
    type("C2", QStringLiteral("15032024"));
    // A real date is kept even when it is long past, and here even before the issue date of
    // 01/03/2026; both are stored as typed.
    EXPECT_EQ(text("C2"), QStringLiteral("15/03/2024"));
    get<QPlainTextEdit>("C15")->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(get("C15"), QStringLiteral("pagar"));
    QTest::keyClick(get("C15"), Qt::Key_Return); // a new line, not the next field
    QTest::keyClicks(get("C15"), QStringLiteral("no banco"));

    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Operação gravada com sucesso."));
    EXPECT_EQ(text("CD"), QStringLiteral("000042"));
    const auto saved = store().load(QStringLiteral("000042"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->state, QStringLiteral("A"));
    EXPECT_EQ(saved->issued, QDate(2026, 3, 1));
    EXPECT_EQ(saved->due, QDate(2024, 3, 15));
    EXPECT_EQ(saved->document, QStringLiteral("NF 77"));
    EXPECT_EQ(saved->form, QStringLiteral("LUZ"));
    EXPECT_EQ(saved->amount, money("1.234,50"));
    EXPECT_EQ(saved->party, QStringLiteral("ENERGIA SUL"));
    EXPECT_EQ(saved->delivered, QStringLiteral("SIM"));
    EXPECT_EQ(saved->description, QStringLiteral("CONTA DE LUZ"));
    EXPECT_EQ(saved->plan, QStringLiteral("DESPESAS FIXAS"));
    EXPECT_EQ(saved->remarks, QStringLiteral("pagar\nno banco"));
    // An unpaid payable has a null payment date. The checks after this one are looser: a null
    // would also read as 0 or as an empty text, so this is the one that pins down null.
    EXPECT_TRUE(stored("C11", "000042").isNull());
    for (const char* amount : {"C12", "C13", "C14"})
        EXPECT_EQ(stored(amount, "000042").toLongLong(), 0) << amount;
    for (const char* empty : {"C7", "C20", "C21", "C22", "EMPE", "USU"})
        EXPECT_EQ(stored(empty, "000042").toString(), QString()) << empty;

    // Saved again from the menu, the same row changes: never a second one.
    type("c3", QStringLiteral("NF 78"));
    // CD now holds 000042, so the save updates that row. The count stays at 2 and the new document
    // number shows that the update reached the file.
    window->findChild<QAction*>(QStringLiteral("gh"))->trigger();
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Operação gravada com sucesso."));
    EXPECT_EQ(store().count(), 2);
    EXPECT_EQ(store().load(QStringLiteral("000042"))->document, QStringLiteral("NF 78"));

    // A supplier typed freely is kept as typed.
    click("Command19");
    // "nr" has moved to 00002 with the payable just saved, while the next code to be given is
    // 000043.
    EXPECT_EQ(text("nr"), QStringLiteral("00002"));
    type("c6", QStringLiteral("Feira livre"));
    type("c9", QStringLiteral("FLORES"));
    click("Command20");
    EXPECT_EQ(store().load(QStringLiteral("000043"))->party, QStringLiteral("Feira livre"));
}

// Unlike "12.5,3", which ends as 12,53, this text must keep its point as a thousands mark. Taken
// as a decimal comma it would drop the later one and leave 1,50000, a thousandth of the amount.
TEST_F(PagarTest, AnAmountTypedWithItsThousandsPointIsStoredAsTyped)
{
    open();
    typePayable();
    type("c5", QStringLiteral("1.500,00"));
    EXPECT_EQ(text("c5"), QStringLiteral("1.500,00"));
    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Operação gravada com sucesso."));
    EXPECT_EQ(store().load(QStringLiteral("000001"))->amount, money("1.500,00"));
}

TEST_F(PagarTest, APaidPayableSavedAgainStaysPaidAndOneChangedSinceShownIsNotOverwritten)
{
    // Paid at 148,00 against 150,00 due, so a save that recomputed the payment from the amount
    // would be noticed.
    test::addPayable(ctx.folder(), {"000001",
                                    "B",
                                    {2026, 2, 1},
                                    {2026, 2, 10},
                                    "ENERGIA SUL",
                                    "150,00",
                                    "LUZ",
                                    "DESPESAS FIXAS",
                                    {2026, 2, 9},
                                    "148,00",
                                    "NF 1",
                                    "LUZ FEV"});
    test::addPayable(ctx.folder(),
                     {"000002", "A", {2026, 3, 1}, {2026, 3, 20}, "D'AVILA COSMETICOS", "80,00"});
    open();
    click("Command9");
    EXPECT_EQ(text("CD"), QStringLiteral("000001"));
    type("c3", QStringLiteral("NF 1A"));
    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Operação gravada com sucesso."));
    // Only the document was edited, yet the window writes a whole payable: state, payment date and
    // amount paid must come through the save unchanged, though the user cannot see the payment
    // fields.
    auto paid = store().load(QStringLiteral("000001"));
    EXPECT_EQ(paid->state, QStringLiteral("B"));
    EXPECT_EQ(paid->settled, QDate(2026, 2, 9));
    EXPECT_EQ(paid->settledAmount, money("148,00"));
    EXPECT_EQ(paid->document, QStringLiteral("NF 1A"));

    // The next payable is paid in the search while this window shows it: the save refuses.
    click("Command11");
    EXPECT_EQ(text("CD"), QStringLiteral("000002"));
    // The payment goes straight to the settlement, without a cash debit, while the window still
    // holds the payable as open. Writing that older copy back could reopen a paid payable and lose
    // its payment.
    PaymentOrder order{QStringLiteral("000002"), QDate(2026, 3, 11), money("80,00"), false};
    ASSERT_TRUE(PayableSettlement(ctx.folder()).settle(order).ok);
    // Taken after the payment, so that a later difference can only come from the refused save.
    const QStringList before = rows();
    ctx.messages.clear();
    type("c3", QStringLiteral("NF 2"));
    click("Command20");
    EXPECT_TRUE(ctx.messages.last().contains(QStringLiteral("Nada foi gravado")))
        << ctx.messages.last().toStdString();
    EXPECT_FALSE(ctx.messages.texts().contains(QStringLiteral("Operação gravada com sucesso.")));
    EXPECT_EQ(rows(), before);

    // A file that refuses the write: said, and no success.
    {
        // The trigger aborts inserts and lets updates through, which is why the next step starts a
        // new payable. The block closes this connection before the window writes.
        DataFile file(ctx.folder(), QStringLiteral("Pagar.mdb"));
        file.exec(QStringLiteral("CREATE TRIGGER refuse_all BEFORE INSERT ON CADA "
                                 "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    }
    click("Command19");
    ctx.messages.clear();
    type("c6", QStringLiteral("ener"));
    type("c9", QStringLiteral("GAS"));
    click("Command20");
    // Only the ending is compared, as the text before it depends on the error the file reports.
    EXPECT_TRUE(ctx.messages.last().endsWith(QStringLiteral("\nA conta não foi gravada.")))
        << ctx.messages.last().toStdString();
    EXPECT_FALSE(ctx.messages.texts().contains(QStringLiteral("Operação gravada com sucesso.")));
    // The failed save leaves CD empty, so the window does not show a code for a payable that is
    // not in the file.
    EXPECT_EQ(text("CD"), QString());
    EXPECT_EQ(rows(), before);
}

TEST_F(PagarTest, NavigationStopsAtBothEndsAndStepsOverAGapInTheCodes)
{
    open();
    // An empty file: nothing to show.
    EXPECT_EQ(text("nr"), QStringLiteral("00000"));
    // The typed text is a witness: if a button loaded or cleared something on the empty file, it
    // would be gone.
    type("c9", QStringLiteral("TYPED"));
    for (const char* button : {"Command9", "Command12", "Command10", "Command11"})
        click(button);
    EXPECT_EQ(text("CD"), QString());
    EXPECT_EQ(text("c9"), QStringLiteral("TYPED"));

    // These are added with the window already open, so the steps below pass only if the buttons
    // look at the file as it is at the click. 000003 is left out to make the gap.
    for (const test::Account& a :
         {test::Account{"000001", "A", {2026, 3, 1}, {2026, 3, 1}, "ENERGIA SUL", "1,00"},
          test::Account{
              "000002", "B", {2026, 3, 1}, {2026, 3, 2}, "BIA", "2,00", "VALE", "", {2026, 3, 3}, "2,00"},
          test::Account{"000004", "A", {2026, 3, 1}, {2026, 3, 4}, "D'AVILA COSMETICOS", "4,00"}})
        test::addPayable(ctx.folder(), a);

    // A new payable on screen: previous and next have nothing to step from.
    click("Command10");
    click("Command11");
    EXPECT_EQ(text("CD"), QString());
    EXPECT_EQ(text("c9"), QStringLiteral("TYPED"));

    struct Step
    {
        const char* button;
        const char* code;
        const char* payee;
    };
    // Each step starts from the payable the one before it left on screen, so their order matters.
    // Command9 goes to the first, Command10 to the previous, Command11 to the next and Command12
    // to the last; past either end the payable stays.
    const Step steps[] = {
        {"Command9", "000001", "ENERGIA SUL"},
        {"Command10", "000001", "ENERGIA SUL"},        // first: stays
        {"Command11", "000002", "BIA"},                // a paid payable, shown like an open one
        {"Command11", "000004", "D'AVILA COSMETICOS"}, // over the gap
        {"Command11", "000004", "D'AVILA COSMETICOS"}, // last: stays
        {"Command10", "000002", "BIA"},
        {"Command12", "000004", "D'AVILA COSMETICOS"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        click(s.button);
        EXPECT_EQ(text("CD"), QString::fromLatin1(s.code));
        EXPECT_EQ(text("c6"), QString::fromUtf8(s.payee));
    }
    // Reaching an end is silent: none of the steps has left a message.
    EXPECT_TRUE(ctx.messages.texts().isEmpty());
    // The paid payable carries its payment date unseen.
    click("Command10");
    EXPECT_EQ(text("C11"), QStringLiteral("03/03/2026"));
    EXPECT_EQ(text("C14"), QStringLiteral("2,00"));

    // A control number nobody has (deleted since the search listed it): said, and the window stays
    // as it was, the payable shown, its code and the focus.
    get("c3")->setFocus(Qt::TabFocusReason);
    const QString shownCode = text("CD");
    // Called directly with the code missing from the gap, as a caller holding an outdated list
    // would do. The payable on screen must not be half replaced before the lookup fails.
    window->showAccount(QStringLiteral("000003"));
    EXPECT_EQ(ctx.messages.last(), AccountEntryStore::gone(QStringLiteral("000003")));
    EXPECT_EQ(text("c6"), QStringLiteral("BIA"));
    EXPECT_EQ(text("CD"), shownCode);
    EXPECT_EQ(QApplication::focusWidget(), get("c3"));
}

TEST_F(PagarTest, ReissueOfAPaidPayableGivesAnOpenCopyThirtyDaysLater)
{
    test::addPayable(ctx.folder(), {"000001",
                                    "B",
                                    {2025, 1, 2},
                                    {2025, 1, 10},
                                    "ENERGIA SUL",
                                    "150,00",
                                    "LUZ",
                                    "DESPESAS FIXAS",
                                    {2025, 1, 9},
                                    "150,00",
                                    "NF 1",
                                    "LUZ DEZ"});
    test::addPayable(ctx.folder(), {"000002", "A", {2026, 3, 1}, {2026, 3, 1}, "BIA", "9,00"});
    {
        DataFile file(ctx.folder(), QStringLiteral("Pagar.mdb"));
        // Amounts are stored in ten-thousandths, so these are 1,00 and 2,00. They are set to
        // values other than zero so that the zeros expected in the copy prove something; C15 and
        // C20 are there to be carried over.
        file.exec(QStringLiteral("UPDATE CADA SET C12 = 10000, C13 = 20000, C15 = 'obs', C20 = 'BB' "
                                 "WHERE CODIGO = '000001'"));
    }
    const QString original = rows().first();
    open();
    click("Command9"); // the payable on screen, not the newest
    click("Command37");
    // With CD emptied the copy counts as a new payable, so saving it adds 000003 and leaves the
    // paid 000001 alone.
    EXPECT_EQ(text("CD"), QString());
    EXPECT_EQ(QApplication::focusWidget(), get("C2"));
    // Thirty days after the old due date, not after today: from 10/01/2025, 21 days reach the end
    // of January and 9 more give 09/02/2025. The issue date is copied as it was.
    EXPECT_EQ(text("C2"), QStringLiteral("09/02/2025"));
    EXPECT_EQ(text("C1"), QStringLiteral("02/01/2025"));
    EXPECT_EQ(text("c6"), QStringLiteral("ENERGIA SUL"));
    EXPECT_EQ(text("c5"), QStringLiteral("150,00"));
    EXPECT_EQ(text("C15"), QStringLiteral("obs"));
    // Asks that the field holds no valid date, without fixing how an empty date field looks.
    EXPECT_FALSE(dates::fromDisplay(text("C11")).isValid()) << text("C11").toStdString();
    for (const char* amount : {"C12", "C13", "C14"})
        EXPECT_EQ(text(amount), QStringLiteral("0,00")) << amount;

    click("Command20");
    EXPECT_EQ(text("CD"), QStringLiteral("000003"));
    const auto copy = store().load(QStringLiteral("000003"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->state, QStringLiteral("A"));
    EXPECT_EQ(copy->due, QDate(2025, 2, 9));
    EXPECT_EQ(copy->document, QStringLiteral("NF 1"));
    // The bank is not visible in the window, yet it travels with the copy; the payment data do
    // not.
    EXPECT_EQ(copy->bank, QStringLiteral("BB"));
    EXPECT_FALSE(copy->settled.isValid());
    EXPECT_EQ(copy->settledAmount, Money());
    EXPECT_EQ(copy->discount, Money());
    EXPECT_EQ(rows().first(), original);
}

TEST_F(PagarTest, DeletingAsksFirstAndTheDocumentNumberOnlyWarns)
{
    // Only 000001 has the document 77, so typing it into 000002 meets another payable's number,
    // and typing it into 000001 meets its own.
    for (const test::Account& a :
         {test::Account{
              "000001", "A", {2026, 3, 1}, {2026, 3, 1}, "ENERGIA SUL", "1,00", "LUZ", "", {}, "0", "77"},
          test::Account{
              "000002", "B", {2026, 3, 1}, {2026, 3, 1}, "BIA", "2,00", "VALE", "", {2026, 3, 2}, "2,00"}})
        test::addPayable(ctx.folder(), a);
    open();
    // Another payable's document is warned about, its own is not; the text stays either way.
    click("Command12");
    type("c3", QStringLiteral("77"));
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Já existe uma conta com este número de documento."));
    EXPECT_EQ(text("c3"), QStringLiteral("77"));
    ctx.messages.clear();
    // Leaves 000002 without saving, so the 77 typed there never reached the file and cannot cause
    // a warning on 000001.
    click("Command9");
    type("c3", QStringLiteral("77"));
    EXPECT_TRUE(ctx.messages.texts().isEmpty());

    // No keeps the payable; Yes deletes it, paid or not, and clears the window.
    click("Command12");
    // A queued answer serves one question. The second click gets the message double's default,
    // which goes on with the deletion.
    ctx.messages.answer(MessageService::Answer::No);
    click("Command18");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Deseja realmente apagar este registro?"));
    EXPECT_EQ(store().count(), 2);
    click("Command18");
    EXPECT_EQ(store().count(), 1);
    // A paid payable can go like an open one here because no cash entry stands for its payment;
    // the last test covers the case where one does.
    EXPECT_FALSE(store().load(QStringLiteral("000002")));
    EXPECT_EQ(text("CD"), QString());
    EXPECT_EQ(text("c6"), QString());
    EXPECT_EQ(text("nr"), QStringLiteral("00001"));

    // A payable never saved: nothing deleted, the window emptied.
    type("c9", QStringLiteral("TYPED"));
    click("Command18");
    EXPECT_EQ(store().count(), 1);
    EXPECT_EQ(text("c9"), QString());
}

TEST_F(PagarTest, TheListEditorsAddAndDeleteButNeverOfferTheValueJustChosen)
{
    open();
    // A type chosen from the list is not proposed: confirming the box changes nothing.
    type("c4", QStringLiteral("alu"));
    EXPECT_EQ(text("c4"), QStringLiteral("ALUGUEL"));
    // No input is queued, so the box is confirmed with what it proposes. An existing type entered
    // there is offered for deletion, so proposing ALUGUEL would turn a plain OK into a request to
    // delete it.
    click("Command2");
    EXPECT_EQ(ctx.messages.prompts(),
              QStringList{QStringLiteral("Digite o novo tipo e clique no botão OK ")});
    EXPECT_TRUE(ctx.messages.texts().isEmpty());
    EXPECT_EQ(text("c4"), QStringLiteral("ALUGUEL"));
    EXPECT_NE(get<QComboBox>("c4")->findText(QStringLiteral("ALUGUEL")), -1);

    // A new type typed in small letters is proposed and added in capitals, without a message.
    get<QComboBox>("c4")->setFocus(Qt::TabFocusReason);
    // The keys go straight to the box, and the text is still "gas" in small letters when the
    // editor reads it; the capitals come from adding it.
    QTest::keyClicks(get("c4"), QStringLiteral("gas"));
    EXPECT_EQ(text("c4"), QStringLiteral("gas"));
    click("Command2");
    EXPECT_TRUE(ctx.messages.texts().isEmpty());
    auto* types = get<QComboBox>("c4");
    EXPECT_EQ(types->findText(QStringLiteral("GAS")), 1); // in its sorted place
    EXPECT_EQ(text("c4"), QString());
    EXPECT_EQ(QApplication::focusWidget(), types);

    // An existing type typed into the box is offered for deletion: No keeps it, Yes deletes it.
    ctx.messages.answerInput(QStringLiteral("luz"));
    ctx.messages.answer(MessageService::Answer::No);
    click("Command2");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Confirma exclusão: luz?"));
    EXPECT_NE(types->findText(QStringLiteral("LUZ")), -1);
    // The first input and answer are used up, so both are queued again for the second try.
    ctx.messages.answerInput(QStringLiteral("luz"));
    ctx.messages.answer(MessageService::Answer::Yes);
    click("Command2");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));
    EXPECT_EQ(types->findText(QStringLiteral("LUZ")), -1);

    // The plans the same way, over cp3.mdb.
    ctx.messages.clear();
    type("C10", QStringLiteral("desp"));
    click("Command4");
    EXPECT_EQ(ctx.messages.prompts(),
              QStringList{QStringLiteral("Digite o novo plano de contas e clique no botão OK ")});
    EXPECT_TRUE(ctx.messages.texts().isEmpty());
    EXPECT_NE(get<QComboBox>("C10")->findText(QStringLiteral("DESPESAS FIXAS")), -1);
    // The percent sign is an ordinary character in a plan name: it is stored and found as typed,
    // with the letters put in capitals.
    ctx.messages.answerInput(QStringLiteral("comissoes 10%"));
    click("Command4");
    EXPECT_NE(get<QComboBox>("C10")->findText(QStringLiteral("COMISSOES 10%")), -1);
}

TEST_F(PagarTest, TheMenusOpenTheWindowWithItsRightAndItOpensTheSearch)
{
    const MenuEntry* entry = MenuCatalog::find(QStringLiteral("SENHA.menu"), QStringLiteral("ggxc"));
    ASSERT_NE(entry, nullptr);
    // Without a user and the right, the entry reports false and must not leave a window behind.
    // The same entry works further down once the session has the right, so it is checked when run,
    // not when found.
    EXPECT_FALSE(runMenuEntry(ctx.context, *entry));
    EXPECT_EQ(ctx.windows.find(QStringLiteral("Pagar")), nullptr);
    ctx.session.userName = QStringLiteral("ANA");
    ctx.session.permissions = {QStringLiteral("Contas a pagar")};
    EXPECT_TRUE(runMenuEntry(ctx.context, *entry));
    window = ctx.windows.find<Pagar>(QStringLiteral("Pagar"));
    ASSERT_NE(window, nullptr);
    // A second menu leads to the same window; this one is checked by its target name and not run.
    const MenuEntry* financial = MenuCatalog::find(QStringLiteral("OPERA2"), QStringLiteral("Option11"));
    ASSERT_NE(financial, nullptr);
    EXPECT_EQ(financial->window, QStringLiteral("Pagar"));

    window->findChild<QAction*>(QStringLiteral("io"))->trigger();
    // Opening the search must leave the entry window visible; the last action is the one that
    // takes it off the screen.
    EXPECT_NE(ctx.windows.find<pagbus>(QStringLiteral("pagbus")), nullptr);
    EXPECT_TRUE(window->isVisible());
    window->findChild<QAction*>(QStringLiteral("yu"))->trigger();
    EXPECT_FALSE(window->isVisible());
}

// A payable paid with the cash debited is not deleted while that debit stands: the refusal says to
// reverse the payment in the search. Once it is reversed there, the payable is deleted.
TEST_F(PagarTest, APaidPayableIsDeletedOnlyOnceItsPaymentIsReversed)
{
    test::addPayable(ctx.folder(),
                     {"000001", "A", {2026, 3, 1}, {2026, 3, 10}, "ENERGIA SUL", "150,00", "LUZ"});
    auto* search = openWindow<pagbus>("pagbus");
    ASSERT_TRUE(search);
    // Loads 000001 into the search panel: typing "1" is enough, as the control number is padded to
    // six digits, and Tab leaves the field. The panel has to be loaded before either the payment
    // or the reversal button is clicked.
    const auto loadPanel = [this] {
        get("CD")->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    loadPanel();
    click("Command4");
    // Confirms the starting point: the payment did write a cash entry. Without it the deletion
    // below would not be refused.
    ASSERT_EQ(CashBook(ctx.folder()).allEntries().size(), 1);

    open();
    click("Command9");
    ASSERT_EQ(text("CD"), QStringLiteral("000001"));
    ctx.messages.clear();
    click("Command18");
    EXPECT_EQ(ctx.messages.last(),
              QStringLiteral(
                  "A conta 000001 tem o lançamento 0000001 do caixa da sua baixa: estorne a baixa antes de "
                  "excluir a conta (em \"Contas a Pagar\", \"Pesquisa\": informe 000001 em \"NR DE "
                  "CONTROLE:\" e clique em \"Estorna baixa\"). Nada foi excluído."));
    // The refusal touches neither file: the payable and its cash entry both stay.
    EXPECT_EQ(store().count(), 1);
    EXPECT_EQ(CashBook(ctx.folder()).allEntries().size(), 1);

    // Opening a window directs get() and click() to it, so the test reopens the one it needs
    // before using them. Command4, for instance, pays in the search but edits the plans in the
    // entry window.
    openWindow<pagbus>("pagbus");
    loadPanel();
    click("Estorno");
    ASSERT_TRUE(CashBook(ctx.folder()).allEntries().isEmpty());
    // Command9 loads the payable anew after this, so the deletion works on its reopened state and
    // not on the paid copy shown before.
    open();
    click("Command9");
    ctx.messages.clear();
    click("Command18");
    // The full list is compared: just the usual question, with no refusal after it. It is left to
    // the default answer, which deletes.
    EXPECT_EQ(ctx.messages.texts(), QStringList{"Deseja realmente apagar este registro?"});
    EXPECT_EQ(store().count(), 0);
}
