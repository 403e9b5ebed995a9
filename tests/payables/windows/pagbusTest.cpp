#include "payables/windows/PayableWindowTest.h"
#include "support/RecordingReports.h"

#include "accounts/AccountEntryStore.h"
#include "data/DataFile.h"
#include "foundation/widgets/NameBox.h"
#include "payables/windows/PAGIMPE.h"
#include "payables/windows/Pagar.h"
#include "payables/windows/pagbus.h"
#include "ticket/ServiceLineEditor.h"
#include "ticket/TicketHeaderStore.h"
#include "ticket/TicketLineStore.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;
using test::money;

namespace {

struct pagbusTest : test::PayableWindowTest
{
    pagbus* window = nullptr;

    void SetUp() override
    {
        PayableWindowTest::SetUp();
        test::addMarchPayables(ctx.folder());
    }
    void open() { window = openWindow<pagbus>("pagbus"); }
    // The codes listed and the total, "000001 000002 = 230,00".
    QString listed()
    {
        QStringList codes;
        for (int r = 0; r < window->model()->rowCount(); ++r)
            codes << window->model()->codeAt(r);
        return codes.join(u' ') + QStringLiteral(" = ") + text("TL");
    }
    // Leaves the state list with the choice `downs` entries below the first.
    void chooseState(int downs)
    {
        get("A1")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(get("A1"), Qt::Key_Home);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(get("A1"), Qt::Key_Down);
        QTest::keyClick(get("A1"), Qt::Key_Tab);
    }
    // Types a control number into the panel and leaves it, as the Tab key does.
    void loadPanel(const QString& code)
    {
        get("CD")->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), code);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    void retype(const char* name, const QString& keys)
    {
        get(name)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTest::keyClicks(QApplication::focusWidget(), keys);
    }
    // Double-clicks the cell of a row, as the user does.
    void doubleClick(int row, int column) { test::doubleClickRow(get<QTableView>("DBGrid1"), row, column); }
};

} // namespace

TEST_F(pagbusTest, TheListsOfEachStateAndFilterWithTheirTotal)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pesquisa - Pagar"));
    EXPECT_EQ(text("A1"), QStringLiteral("BUSCA A PAGAR"));
    EXPECT_EQ(QApplication::focusWidget(), get("A1"));
    EXPECT_EQ(listed(), QStringLiteral("000006 000005 000004 000003 000002 000001 = 0,00"));
    // The name filter offers the suppliers, then the professionals: nothing is read until a name
    // is typed or its list drops down.
    auto* names = qobject_cast<NameBox*>(get<QComboBox>("c6"));
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->count(), 0);
    names->offer(QString());
    EXPECT_EQ(names->count(), 3);
    EXPECT_EQ(names->itemText(2), QStringLiteral("BIA"));

    // Leaving the state list lists that state, by due date, with its total.
    chooseState(0);
    EXPECT_EQ(listed(), QStringLiteral("000001 000006 000002 000005 = 305,50"));
    EXPECT_EQ(QApplication::focusWidget(), get("D1"));
    chooseState(1);
    EXPECT_EQ(text("A1"), QStringLiteral("BUSCA PAGAS"));
    EXPECT_EQ(listed(), QStringLiteral("000003 000004 = 1.210,00")); // the amounts paid

    // Paid in March, whatever the due date, and said so.
    type("D1", QStringLiteral("01032026"));
    type("D2", QStringLiteral("31032026"));
    click("Command1");
    EXPECT_EQ(listed(), QStringLiteral("000003 = 1.150,00"));
    EXPECT_EQ(ctx.messages.texts(),
              QStringList{QStringLiteral("A pesquisa é apresentada pela data do pagamento")});
    ctx.messages.clear();
    chooseState(0);
    click("Command1");
    EXPECT_EQ(listed(), QStringLiteral("000001 000006 000002 = 260,00"));
    EXPECT_TRUE(ctx.messages.texts().isEmpty());

    // Type, plan and name: prefixes within the period, typed characters taken literally.
    type("c4", QStringLiteral("lu")); // completed: LUZ
    EXPECT_EQ(text("c4"), QStringLiteral("LUZ"));
    click("Command2");
    EXPECT_EQ(listed(), QStringLiteral("000001 = 150,00"));
    type("C10", QStringLiteral("50%"));
    click("Command3");
    EXPECT_EQ(listed(), QStringLiteral("000002 = 80,00"));
    type("c6", QStringLiteral("d'")); // the name is not completed
    EXPECT_EQ(text("c6"), QStringLiteral("d'"));
    click("Command5");
    EXPECT_EQ(listed(), QStringLiteral("000002 = 80,00"));
    retype("c6", QStringLiteral("BIA")); // a professional's voucher
    click("Command5");
    EXPECT_EQ(listed(), QStringLiteral("000006 = 30,00"));
    // An empty filter does nothing and says nothing.
    retype("C10", QString());
    click("Command3");
    EXPECT_EQ(listed(), QStringLiteral("000006 = 30,00"));
    EXPECT_TRUE(ctx.messages.texts().isEmpty());
}

TEST_F(pagbusTest, APeriodNeverFilledIsTodayAndLeavingTheEndDateCorrectsTheStart)
{
    test::addPayable(ctx.folder(), {"000007", "A", {2026, 3, 12}, {2026, 3, 12}, "ENERGIA SUL", "7,00"});
    open();
    click("Command1");
    EXPECT_EQ(listed(), QStringLiteral("000007 = 7,00"));
    type("D1", QStringLiteral("3102"));
    EXPECT_EQ(text("D1"), QStringLiteral("12/03/2026"));
    // Set, not typed: a start date typed and left is corrected by its own exit; this one is given
    // without leaving the field, so that leaving the end date corrects it.
    get<QLineEdit>("D1")->setText(QStringLiteral("31/02/2026"));
    type("D2", QStringLiteral("13032026"));
    EXPECT_EQ(text("D1"), QStringLiteral("12/03/2026"));
    EXPECT_EQ(text("D2"), QStringLiteral("13/03/2026"));
}

TEST_F(pagbusTest, TheListIsReadOnlyAndADoubleClickHandsThePayableToTheEntryWindow)
{
    open();
    auto* grid = get<QTableView>("DBGrid1");
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 5)) & Qt::ItemIsEditable);
    EXPECT_EQ(grid->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Valor a Pagar"));
    QTest::keyClicks(grid, QStringLiteral("x")); // typing changes nothing
    // Leaving the state list lists the paid payables by due date; the second is handed over.
    chooseState(1);
    EXPECT_EQ(grid->model()->index(1, 5).data().toString(), QStringLiteral("D'AVILA COSMETICOS"));
    doubleClick(1, 5);
    EXPECT_EQ(ctx.windows.find(QStringLiteral("pagbus")), nullptr);
    auto* entry = ctx.windows.find<Pagar>(QStringLiteral("Pagar"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->findChild<QLineEdit*>(QStringLiteral("CD"))->text(), QStringLiteral("000004"));
    EXPECT_EQ(entry->findChild<QComboBox*>(QStringLiteral("c9"))->currentText(),
              QStringLiteral("CONDICIONADOR"));
    EXPECT_EQ(AccountEntryStore(ctx.folder(), AccountEntryStore::payablesFile()).load("000004")->party,
              QStringLiteral("D'AVILA COSMETICOS"));
}

// The search opens with the focus in the state list, and a double-click's first press on the list
// takes it from there: the payable handed over is the one the user saw and double-clicked, whether
// the state list was left as it opened or changed by keys without leaving it.
TEST_F(pagbusTest, ADoubleClickFromTheStateListHandsOverTheRowClicked)
{
    for (int downs : {0, 1}) {
        SCOPED_TRACE(downs);
        open();
        ASSERT_EQ(QApplication::focusWidget(), get("A1"));
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(get("A1"), Qt::Key_Down);
        ASSERT_EQ(window->model()->codeAt(3), QStringLiteral("000003"));
        doubleClick(3, 5);
        EXPECT_EQ(ctx.windows.find(QStringLiteral("pagbus")), nullptr);
        auto* entry = ctx.windows.find<Pagar>(QStringLiteral("Pagar"));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(test::textOf(test::child(entry, "CD")), QStringLiteral("000003"));
        EXPECT_EQ(test::textOf(test::child(entry, "c6")), QStringLiteral("ALUGUEIS LTDA"));
        entry->close();
        QApplication::processEvents();
    }
}

// Leaving the state list lists its state only when the list shows another: tabbing through it
// keeps the list a search made, and a state chosen anew is listed.
TEST_F(pagbusTest, LeavingTheStateListListsOnlyAStateNotShown)
{
    open();
    chooseState(0);
    ASSERT_EQ(listed(), QStringLiteral("000001 000006 000002 000005 = 305,50"));
    type("D1", QStringLiteral("01032026"));
    type("D2", QStringLiteral("31032026"));
    type("c6", QStringLiteral("ENERGIA"));
    click("Command5");
    ASSERT_EQ(listed(), QStringLiteral("000001 = 150,00"));
    chooseState(0);
    EXPECT_EQ(listed(), QStringLiteral("000001 = 150,00"));
    chooseState(1);
    EXPECT_EQ(listed(), QStringLiteral("000003 000004 = 1.210,00"));
}

// A payable deleted since the search listed it: the double-click says so, and the entry window
// keeps the payable it showed, which a save then updates alone, with no copy under the dead code.
TEST_F(pagbusTest, APayableDeletedSinceTheListingIsNotHandedOver)
{
    auto* entry = openWindow<Pagar>("Pagar");
    click("Command9");
    ASSERT_EQ(text("CD"), QStringLiteral("000001"));
    const QString payee = get<QComboBox>("c6")->currentText();
    open();
    chooseState(1);
    const QString gone = window->model()->codeAt(1);
    ASSERT_NE(gone, QStringLiteral("000001"));
    {
        DataFile file(ctx.folder(), QStringLiteral("Pagar.mdb"));
        file.exec(QStringLiteral("DELETE FROM CADA WHERE CODIGO = ?"), {gone});
    }
    const QStringList before = rows("Pagar.mdb");
    doubleClick(1, 5);
    EXPECT_EQ(ctx.messages.last(), AccountEntryStore::gone(gone));

    ASSERT_TRUE(test::activate(entry));
    shown = entry;
    EXPECT_EQ(text("CD"), QStringLiteral("000001"));
    EXPECT_EQ(get<QComboBox>("c6")->currentText(), payee);
    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Operação gravada com sucesso."));
    EXPECT_EQ(rows("Pagar.mdb").size(), before.size());
    EXPECT_FALSE(AccountEntryStore(ctx.folder(), AccountEntryStore::payablesFile()).load(gone));
}

TEST_F(pagbusTest, ATipBookedOnATicketShowsLikeAnyOtherPayable)
{
    const QDate today{2026, 3, 12};
    const QString client = QStringLiteral("ROSA");
    const QString number = TicketHeaderStore(ctx.folder()).open(client, today).header.number;
    ServiceLineEditor editor(TicketLineStore(ctx.folder())
                                 .add(number, client, "BIA", "CORTE", {}, QDateTime(today, QTime(10, 0)))
                                 .line);
    ASSERT_TRUE(editor.setTip(QStringLiteral("10")).done);
    ASSERT_TRUE(editor.save(ctx.folder(), client, today).done);

    open();
    EXPECT_EQ(window->model()->codeAt(0), QStringLiteral("000007"));
    chooseState(0);
    type("D1", QStringLiteral("12032026"));
    type("D2", QStringLiteral("12032026"));
    click("Command1");
    EXPECT_EQ(listed(), QStringLiteral("000007 = 10,00"));
    type("c6", QStringLiteral("BIA"));
    click("Command5");
    EXPECT_EQ(listed(), QStringLiteral("000007 = 10,00"));
    type("C10", QStringLiteral("CX"));
    click("Command3");
    EXPECT_EQ(listed(), QStringLiteral("000007 = 10,00"));

    doubleClick(0, 0);
    auto* entry = ctx.windows.find<Pagar>(QStringLiteral("Pagar"));
    ASSERT_NE(entry, nullptr);
    const auto field = [entry](const char* name) { return test::textOf(test::child(entry, name)); };
    EXPECT_EQ(field("CD"), QStringLiteral("000007"));
    EXPECT_EQ(field("C1"), QStringLiteral("12/03/2026"));
    EXPECT_EQ(field("C2"), QStringLiteral("12/03/2026"));
    EXPECT_EQ(field("c3"), number);
    EXPECT_EQ(field("c4"), QStringLiteral("ROSA"));
    EXPECT_EQ(field("c5"), QStringLiteral("10,00"));
    EXPECT_EQ(field("c6"), QStringLiteral("BIA"));
    EXPECT_EQ(field("c9"), QStringLiteral("CORTE"));
    EXPECT_EQ(field("C10"), QStringLiteral("CX EXTRA"));
    EXPECT_EQ(field("C15"), QStringLiteral("Caixinha extra lançado pela ficha de cliente."));

    // Saved from the entry window, it stays what it was.
    const QString before =
        test::tableRows(ctx.folder(), QStringLiteral("Pagar.mdb"), QStringLiteral("CADA")).last();
    test::click(entry, "Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Operação gravada com sucesso."));
    EXPECT_EQ(test::tableRows(ctx.folder(), QStringLiteral("Pagar.mdb"), QStringLiteral("CADA")).last(),
              before);
}

TEST_F(pagbusTest, ASettlementDebitsTheCashOnTheDayPaidAndIsNotRepeated)
{
    open();
    chooseState(0);
    ASSERT_EQ(listed(), QStringLiteral("000001 000006 000002 000005 = 305,50"));
    loadPanel(QStringLiteral("1"));
    EXPECT_EQ(text("CD"), QStringLiteral("000001"));
    EXPECT_EQ(text("Q1"), QStringLiteral("ENERGIA SUL"));
    EXPECT_EQ(text("Q2"), QStringLiteral("NF 10"));
    EXPECT_EQ(text("Q3"), QStringLiteral("150,00"));
    EXPECT_EQ(text("Q4"), QStringLiteral("05/03/2026"));
    EXPECT_EQ(text("Q5"), QStringLiteral("12/03/2026"));
    EXPECT_EQ(text("Q6"), QStringLiteral("150,00"));
    EXPECT_EQ(QApplication::focusWidget(), get("Q5"));

    QTest::keyClicks(get("Q5"), QStringLiteral("11032026"));
    QTest::keyClick(get("Q5"), Qt::Key_Tab);
    retype("Q6", QStringLiteral("140"));
    ctx.messages.answer(MessageService::Answer::Yes);
    click("Command4");
    EXPECT_EQ(ctx.messages.texts(),
              (QStringList{"Deseja debitar o caixa?", "Operação realizada com sucesso."}));
    for (const char* cleared : {"CD", "Q1", "Q2", "Q3", "Q4", "Q6"})
        EXPECT_EQ(text(cleared), QString()) << cleared;
    EXPECT_EQ(QApplication::focusWidget(), get("CD"));
    // The open payables listed again: the one paid is gone, and its amount from the total.
    EXPECT_EQ(listed(), QStringLiteral("000006 000002 000005 = 155,50"));

    EXPECT_EQ(rows("Caixa.Mdb"),
              QStringList{QStringLiteral("CODIGO=0000001|A6=ENERGIA SUL|A5=1400000|A2=Débito|"
                                         "A1=2026-03-11|A3=NF 10|A4=000001|PLANO=C.PAGA|NOME=|"
                                         "ORIGEM=pagbus:000001/1")});
    const auto paid = AccountEntryStore(ctx.folder(), AccountEntryStore::payablesFile()).load("000001");
    EXPECT_EQ(paid->state, QStringLiteral("B"));
    EXPECT_EQ(paid->settled, QDate(2026, 3, 11));
    EXPECT_EQ(paid->settledAmount, money("140,00"));

    // The same payable again: refused, and said so; nothing written.
    const QStringList payables = rows();
    const QStringList book = rows("Caixa.Mdb");
    ctx.messages.clear();
    loadPanel(QStringLiteral("1"));
    click("Command4");
    EXPECT_EQ(ctx.messages.texts(),
              QStringList{"A conta 000001 já foi paga em 11/03/2026 e não pode ser baixada de "
                          "novo. Nada foi gravado."});
    EXPECT_EQ(rows(), payables);
    EXPECT_EQ(rows("Caixa.Mdb"), book);

    // A zero amount is refused before the question.
    ctx.messages.clear();
    loadPanel(QStringLiteral("2"));
    retype("Q6", QStringLiteral("0"));
    click("Command4");
    EXPECT_EQ(ctx.messages.texts(), QStringList{"Informe o valor pago. Nada foi gravado."});
    EXPECT_EQ(rows(), payables);

    // No to the cash: the payable is paid, the cash book untouched.
    ctx.messages.clear();
    loadPanel(QStringLiteral("2"));
    ctx.messages.answer(MessageService::Answer::No);
    click("Command4");
    EXPECT_EQ(ctx.messages.texts(),
              (QStringList{"Deseja debitar o caixa?", "Operação realizada com sucesso."}));
    EXPECT_EQ(rows("Caixa.Mdb"), book);
    EXPECT_EQ(AccountEntryStore(ctx.folder(), AccountEntryStore::payablesFile()).load("000002")->settled,
              QDate(2026, 3, 12));

    // A control number nobody has: the button does nothing.
    ctx.messages.clear();
    loadPanel(QStringLiteral("99"));
    EXPECT_EQ(text("Q1"), QString());
    click("Command4");
    EXPECT_TRUE(ctx.messages.texts().isEmpty());
}

TEST_F(pagbusTest, AnAmountTypedWithItsThousandsPointIsPaidWholeAndMoreThanIsDueIsRefused)
{
    test::addPayable(ctx.folder(), {"000009", "A", {2026, 3, 1}, {2026, 3, 20}, "ALUGUEIS LTDA", "1.500,00"});
    open();
    loadPanel(QStringLiteral("9"));
    EXPECT_EQ(text("Q3"), QStringLiteral("1.500,00"));
    retype("Q6", QStringLiteral("1.500,00"));
    EXPECT_EQ(text("Q6"), QStringLiteral("1.500,00"));
    ctx.messages.answer(MessageService::Answer::Yes);
    click("Command4");
    EXPECT_EQ(ctx.messages.texts(),
              (QStringList{"Deseja debitar o caixa?", "Operação realizada com sucesso."}));
    EXPECT_EQ(
        AccountEntryStore(ctx.folder(), AccountEntryStore::payablesFile()).load("000009")->settledAmount,
        money("1.500,00"));
    const QStringList book = rows("Caixa.Mdb");
    ASSERT_EQ(book.size(), 1);
    EXPECT_TRUE(book.first().contains(QStringLiteral("|A5=15000000|"))) << book.first().toStdString();

    // The same keys for the bill of 150,00: more than is due, refused before the question.
    const QStringList payables = rows();
    ctx.messages.clear();
    loadPanel(QStringLiteral("1"));
    retype("Q6", QStringLiteral("1.500,00"));
    click("Command4");
    EXPECT_EQ(
        ctx.messages.texts(),
        QStringList{"O valor pago (1.500,00) é maior que o valor da conta (150,00). Nada foi gravado."});
    EXPECT_EQ(rows(), payables);
    EXPECT_EQ(rows("Caixa.Mdb"), book);
}

// A fraction of a centavo typed is not paid: the payable and the cash debit hold whole centavos.
TEST_F(pagbusTest, AnAmountTypedWithAFractionOfACentavoIsPaidInCentavos)
{
    open();
    loadPanel(QStringLiteral("1"));
    retype("Q6", QStringLiteral("10,005"));
    ctx.messages.answer(MessageService::Answer::Yes);
    click("Command4");
    EXPECT_EQ(
        AccountEntryStore(ctx.folder(), AccountEntryStore::payablesFile()).load("000001")->settledAmount,
        money("10,01"));
    const QStringList book = rows("Caixa.Mdb");
    ASSERT_EQ(book.size(), 1);
    EXPECT_TRUE(book.first().contains(QStringLiteral("|A5=100100|"))) << book.first().toStdString();
}

TEST_F(pagbusTest, TheReportsOpenWithThePeriodAndPrintWithTheFiltersTypedHere)
{
    test::RecordingReports reports;
    ctx.context.reports = &reports;
    open();
    type("D1", QStringLiteral("01032026"));
    type("D2", QStringLiteral("31032026"));
    click("Command17");
    auto* printing = ctx.windows.find<PAGIMPE>(QStringLiteral("PAGIMPE"));
    ASSERT_NE(printing, nullptr);
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(test::activate(printing));
    EXPECT_EQ(printing->windowTitle(), QStringLiteral("Contas a Pagar -> Relatórios"));
    EXPECT_EQ(printing->D1->text(), QStringLiteral("01/03/2026"));
    EXPECT_EQ(printing->D2->text(), QStringLiteral("31/03/2026"));
    EXPECT_EQ(printing->findChild<QWidget*>(QStringLiteral("Option2")), nullptr); // there is none

    // Nothing marked: nothing asked, nothing run.
    test::click(printing, "SSCommand7");
    EXPECT_TRUE(ctx.messages.texts().isEmpty());

    // By name with the search's name empty: told, and the window stays.
    test::child<QRadioButton>(printing, "Option7")->click();
    test::click(printing, "SSCommand7");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Selecione o NOME, na tela de busca antes da impressão."));
    EXPECT_TRUE(printing->isVisible());
    EXPECT_TRUE(reports.sent().isEmpty());

    // The name typed in the search afterwards is the one printed.
    QTest::keyClicks(get("c6"), QStringLiteral("D'AVILA COSMETICOS"));
    EXPECT_EQ(text("c6"), QStringLiteral("D'AVILA COSMETICOS"));
    ctx.messages.answer(MessageService::Answer::Yes);
    test::click(printing, "SSCommand7");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Deseja visualizar a impressão?"));
    ASSERT_EQ(reports.sent().size(), 1);
    EXPECT_FALSE(reports.sent().last().printed);
    QString text = test::renderedText(*reports.last());
    EXPECT_TRUE(text.contains(QStringLiteral("SHAMPOO"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("LUZMARCO"))) << text.toStdString();

    // The open payables: Cancel runs nothing, No prints, with the period in the heading.
    test::child<QRadioButton>(printing, "Option1")->click();
    ctx.messages.answer(MessageService::Answer::Cancel);
    test::click(printing, "SSCommand7");
    EXPECT_EQ(reports.sent().size(), 1);
    ctx.messages.answer(MessageService::Answer::No);
    test::click(printing, "SSCommand7");
    ASSERT_EQ(reports.sent().size(), 2);
    EXPECT_TRUE(reports.sent().last().printed);
    text = test::renderedText(*reports.last());
    EXPECT_TRUE(text.contains(QStringLiteral("01/03/2026 ATE 31/03/2026"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("LUZMARCO"))) << text.toStdString();
}

TEST_F(pagbusTest, AFailingFileLeavesBothFilesAsTheyWereAndSaysSo)
{
    {
        // The payable's update, written after the cash debit, is refused by the file.
        DataFile file(ctx.folder(), QStringLiteral("Pagar.mdb"));
        file.exec(QStringLiteral("CREATE TRIGGER refuse_payment BEFORE UPDATE ON CADA "
                                 "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    }
    open();
    const QStringList payables = rows();
    loadPanel(QStringLiteral("1"));
    ctx.messages.answer(MessageService::Answer::Yes);
    click("Command4");
    const QString last = ctx.messages.last();
    EXPECT_TRUE(last.endsWith(QStringLiteral("A conta não foi baixada; nada foi gravado.")))
        << last.toStdString();
    EXPECT_FALSE(ctx.messages.texts().contains(QStringLiteral("Operação realizada com sucesso.")));
    EXPECT_EQ(rows(), payables);
    EXPECT_TRUE(rows("Caixa.Mdb").isEmpty());
    EXPECT_EQ(text("Q1"), QStringLiteral("ENERGIA SUL")); // the panel keeps the payable
}
