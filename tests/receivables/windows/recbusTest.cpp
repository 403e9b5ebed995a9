#include "receivables/windows/ReceivableWindowTest.h"
#include "support/AnotherTool.h"
#include "support/KeptTotals.h"
#include "support/RecordingReports.h"

#include "accounts/AccountEntryStore.h"
#include "accounts/AccountSettlement.h"
#include "cash/CashBook.h"
#include "data/DataFile.h"
#include "data/StoredAmount.h"
#include "receivables/windows/RECIMPE.h"
#include "receivables/windows/Receber.h"
#include "receivables/windows/ReceivableDocumentWindows.h"
#include "receivables/windows/recbus.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;
using test::EarlierAccount;
using test::money;
using test::writtenEarlier;

namespace {

struct recbusTest : test::ReceivableWindowTest
{
    recbus* window = nullptr;

    void SetUp() override
    {
        ReceivableWindowTest::SetUp();
        // No plan of the list begins with "50%": the typed filter stays as typed.
        addList("r3.mdb", {"500 CLUBE", "SERVIÇOS"});
        addClients({"D'ÁVILA"});
        test::addMarchAccounts(ctx.folder());
    }
    void open() { window = openWindow<recbus>("recbus"); }
    // The codes listed and the total, "000001 000002 = 230,00".
    QString listed()
    {
        QStringList codes;
        for (int r = 0; r < window->model()->rowCount(); ++r)
            codes << window->model()->codeAt(r);
        return codes.join(u' ') + QStringLiteral(" = ") + text("TL");
    }
    // Types a control number into the panel and leaves it, as the Tab key does.
    void loadPanel(const QString& code)
    {
        get("CD")->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), code);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
};

} // namespace

TEST_F(recbusTest, TheListsOfEachStateAndFilterWithTheirTotal)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pesquisa - Receber"));
    EXPECT_EQ(text("A1"), QStringLiteral("BUSCA A RECEBER"));
    EXPECT_EQ(listed(), QStringLiteral("000008 000007 000006 000005 000004 000003 000002 000001 = 0,00"));
    // The type filter offers the payment forms, which is what an account's type holds.
    auto* types = get<QComboBox>("c4");
    EXPECT_GE(types->findText(QStringLiteral("PIX")), 0);
    EXPECT_GE(types->findText(QStringLiteral("SALDO")), 0);

    // Enter in the state list.
    get("A1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(get("A1"), Qt::Key_Return);
    EXPECT_EQ(listed(), QStringLiteral("000005 000001 000007 000002 000006 = 1.255,50"));
    QApplication::processEvents(); // Enter moves on as Tab, once the key has been handled
    EXPECT_EQ(QApplication::focusWidget(), get("D1"));
    get("A1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(get("A1"), Qt::Key_Down);
    EXPECT_EQ(text("A1"), QStringLiteral("BUSCA RECEBIDAS"));
    EXPECT_EQ(listed(), QStringLiteral("000005 000001 000007 000002 000006 = 1.255,50")); // only Enter lists
    QTest::keyClick(get("A1"), Qt::Key_Return);
    EXPECT_EQ(listed(), QStringLiteral("000003 000008 000004 = 280,00"));
    QApplication::processEvents();

    // Received in March, whatever the due date.
    type("D1", QStringLiteral("01032026"));
    type("D2", QStringLiteral("31032026"));
    click("Command6");
    EXPECT_EQ(listed(), QStringLiteral("000003 000008 = 220,00"));
    get<QRadioButton>("Option2")->click();
    click("Command6");
    EXPECT_EQ(listed(), QStringLiteral("000008 000004 = 90,00"));

    // Client, type and plan: prefixes within the period.
    get("A1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(get("A1"), Qt::Key_Up);
    QTest::keyClick(get("A1"), Qt::Key_Return);
    QApplication::processEvents();
    type("c6", QStringLiteral("d'")); // completed from the client list: D'ÁVILA
    EXPECT_EQ(text("c6"), QStringLiteral("D'ÁVILA"));
    click("Command1");
    EXPECT_EQ(listed(), QStringLiteral("000002 = 80,00"));
    type("C10", QStringLiteral("50%")); // not "500 CLUBE"
    EXPECT_EQ(text("C10"), QStringLiteral("50%"));
    click("Command3");
    EXPECT_EQ(listed(), QStringLiteral("000002 = 80,00"));
    type("c4", QStringLiteral("SAL"));
    EXPECT_EQ(text("c4"), QStringLiteral("SALDO"));
    click("Command2");
    EXPECT_EQ(listed(), QStringLiteral("000005 = -20,00"));
    // An empty filter does nothing and says nothing.
    get<QComboBox>("c6")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    click("Command1");
    EXPECT_EQ(listed(), QStringLiteral("000005 = -20,00"));
    EXPECT_TRUE(ctx.messages.texts().isEmpty());
    EXPECT_EQ(window->clientFilter(), QString());
    EXPECT_EQ(window->typeFilter(), QStringLiteral("SALDO"));
    EXPECT_EQ(window->planFilter(), QStringLiteral("50%"));
}

TEST_F(recbusTest, APeriodNeverFilledIsTodayAndAnInvalidDateToo)
{
    test::addAccount(ctx.folder(), {"000009", "A", {2026, 3, 12}, {2026, 3, 12}, "HOJE", "7,00"});
    open();
    click("Command6");
    EXPECT_EQ(text("D1"), QStringLiteral("12/03/2026"));
    EXPECT_EQ(text("D2"), QStringLiteral("12/03/2026"));
    EXPECT_EQ(listed(), QStringLiteral("000009 = 7,00"));
    type("D1", QStringLiteral("3102"));
    EXPECT_EQ(text("D1"), QStringLiteral("12/03/2026"));
}

TEST_F(recbusTest, TheListIsReadOnlyAndADoubleClickHandsTheAccountToTheEntryWindow)
{
    open();
    auto* grid = get<QTableView>("DBGrid1");
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid->model()->headerData(4, Qt::Horizontal).toString(),
              QStringLiteral("Valor a receber        "));
    // The client's cell of the third row: the row's code is handed over, not the name.
    const QModelIndex cell = grid->model()->index(2, 5);
    EXPECT_EQ(cell.data().toString(), QStringLiteral("MARCOS"));
    test::doubleClickRow(grid, 2, 5);
    EXPECT_EQ(ctx.windows.find(QStringLiteral("recbus")), nullptr);
    auto* entry = ctx.windows.find<Receber>(QStringLiteral("Receber"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->findChild<QLineEdit*>(QStringLiteral("CD"))->text(), QStringLiteral("000006"));
    EXPECT_EQ(entry->findChild<QComboBox*>(QStringLiteral("c6"))->currentText(), QStringLiteral("MARCOS"));
    EXPECT_EQ(AccountEntryStore(ctx.folder(), AccountEntryStore::receivablesFile()).load("000006")->party,
              QStringLiteral("MARCOS"));
}

// An account deleted since the search listed it: the double-click says so, and the entry window
// keeps the account it showed, which a save then updates alone, with no copy under the dead code.
TEST_F(recbusTest, AnAccountDeletedSinceTheListingIsNotHandedOver)
{
    auto* entry = openWindow<Receber>("Receber");
    click("Command9");
    ASSERT_EQ(text("CD"), QStringLiteral("000001"));
    open();
    // Listed and shown, then deleted elsewhere.
    ASSERT_EQ(get<QTableView>("DBGrid1")->model()->index(2, 5).data().toString(), QStringLiteral("MARCOS"));
    {
        DataFile file(ctx.folder(), QStringLiteral("Receber.mdb"));
        file.exec(QStringLiteral("DELETE FROM CADA WHERE CODIGO = '000006'"));
    }
    const QStringList before = rows("Receber.mdb");
    test::doubleClickRow(get<QTableView>("DBGrid1"), 2, 5);
    EXPECT_EQ(ctx.messages.last(), AccountEntryStore::gone(QStringLiteral("000006")));

    ASSERT_TRUE(test::activate(entry));
    shown = entry;
    EXPECT_EQ(text("CD"), QStringLiteral("000001"));
    EXPECT_EQ(get<QComboBox>("c6")->currentText(), QStringLiteral("ANA SOUZA"));
    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));
    EXPECT_EQ(rows("Receber.mdb").size(), before.size());
    EXPECT_FALSE(AccountEntryStore(ctx.folder(), AccountEntryStore::receivablesFile()).load("000006"));
}

TEST_F(recbusTest, ASettlementIsTypedCreditsTheCashAndClearsThePanel)
{
    open();
    ASSERT_FALSE(listed().contains(QStringLiteral("000009")));
    loadPanel(QStringLiteral("1"));
    EXPECT_EQ(text("CD"), QStringLiteral("000001"));
    EXPECT_EQ(text("Q1"), QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(text("Q3"), QStringLiteral("150,00"));
    EXPECT_EQ(text("Q4"), QStringLiteral("10/03/2026"));
    EXPECT_EQ(text("PP"), QStringLiteral("SERVIÇOS"));
    EXPECT_EQ(text("c9"), QStringLiteral("CORTE"));
    EXPECT_EQ(text("tt"), QStringLiteral("DINHEIRO"));
    EXPECT_EQ(text("Q5"), QStringLiteral("12/03/2026"));
    EXPECT_EQ(text("Q6"), QStringLiteral("150,00"));
    EXPECT_EQ(QApplication::focusWidget(), get("Q5"));

    QTest::keyClicks(get("Q5"), QStringLiteral("11032026"));
    QTest::keyClick(get("Q5"), Qt::Key_Tab);
    type("tt", QStringLiteral("pi"));
    type("Q6", QStringLiteral("100"));
    ctx.messages.answer(MessageService::Answer::Yes);
    click("Command4");
    EXPECT_EQ(ctx.messages.texts(),
              (QStringList{"Deseja creditar o caixa?", "Operação realizada com sucesso."}));
    for (const char* cleared : {"CD", "Q1", "Q2", "Q3", "Q4", "PP", "c9", "tt", "Q6"})
        EXPECT_EQ(text(cleared), QString()) << cleared;
    // The list shown again: the balance left open is in it.
    EXPECT_TRUE(listed().contains(QStringLiteral("000009"))) << listed().toStdString();

    const auto cash = CashBook(ctx.folder()).allEntries();
    ASSERT_EQ(cash.size(), 1);
    EXPECT_EQ(cash[0].amount, money("100,00"));
    EXPECT_EQ(cash[0].type, QStringLiteral("PIX"));
    EXPECT_EQ(cash[0].history, QStringLiteral("CORTE-ANA SOUZA"));
    AccountEntryStore store(ctx.folder(), AccountEntryStore::receivablesFile());
    const auto settled = store.load(QStringLiteral("000001"));
    EXPECT_EQ(settled->state, QStringLiteral("B"));
    EXPECT_EQ(settled->settled, QDate(2026, 3, 11));
    EXPECT_EQ(settled->settledAmount, money("100,00"));
    const auto rest = store.load(QStringLiteral("000009"));
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->amount, money("50,00"));
    EXPECT_EQ(rest->form, QStringLiteral("SALDO"));

    // The same account again: refused, and said so.
    const QStringList accounts = rows("Receber.mdb");
    const QStringList book = rows("Caixa.Mdb");
    ctx.messages.clear();
    loadPanel(QStringLiteral("1"));
    click("Command4");
    EXPECT_EQ(ctx.messages.texts(),
              QStringList{"A conta 000001 já foi recebida em 11/03/2026 e não pode ser baixada de novo. "
                          "Nada foi gravado."});
    EXPECT_EQ(rows("Receber.mdb"), accounts);
    EXPECT_EQ(rows("Caixa.Mdb"), book);
}

// The amount received, proposed as the account's amount, clicked into with the mouse and typed
// over: the amount typed, not the keys added to the one proposed ("100.150,00").
TEST_F(recbusTest, TheProposedAmountClickedIntoIsTypedOver)
{
    open();
    loadPanel(QStringLiteral("1"));
    ASSERT_EQ(text("Q6"), QStringLiteral("150,00"));
    test::clickInto(get("Q6"));
    QTest::keyClicks(get("Q6"), QStringLiteral("100,00"));
    QTest::keyClick(get("Q6"), Qt::Key_Tab);
    EXPECT_EQ(text("Q6"), QStringLiteral("100,00"));
}

TEST_F(recbusTest, AnAmountThatCannotBeSettledIsRefusedBeforeTheQuestion)
{
    open();
    const QStringList accounts = rows("Receber.mdb");
    struct Case
    {
        const char* keys;
        const char* message;
    };
    for (const Case& c : {Case{"170", "O valor recebido (170,00) é maior que o valor da conta (150,00). "
                                      "Nada foi gravado."},
                          Case{"", "Informe o valor recebido. Nada foi gravado."},
                          Case{"0", "Informe o valor recebido. Nada foi gravado."}}) {
        SCOPED_TRACE(c.keys);
        ctx.messages.clear();
        loadPanel(QStringLiteral("000001"));
        get("Q6")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.keys));
        click("Command4");
        EXPECT_EQ(ctx.messages.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(text("Q1"), QStringLiteral("ANA SOUZA")); // the panel keeps the account
    }
    EXPECT_EQ(rows("Receber.mdb"), accounts);
    EXPECT_TRUE(rows("Caixa.Mdb").isEmpty());

    // An empty panel: nothing, and no message.
    ctx.messages.clear();
    loadPanel(QStringLiteral("99"));
    EXPECT_EQ(text("Q1"), QString());
    click("Command4");
    EXPECT_TRUE(ctx.messages.texts().isEmpty());
}

TEST_F(recbusTest, AFailingFileLeavesBothFilesAsTheyWereAndSaysSo)
{
    {
        DataFile file(ctx.folder(), QStringLiteral("Receber.mdb"));
        file.exec(QStringLiteral("CREATE TRIGGER refuse_balance BEFORE INSERT ON CADA WHEN NEW.C4 = 'SALDO' "
                                 "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    }
    open();
    const QStringList accounts = rows("Receber.mdb");
    loadPanel(QStringLiteral("1"));
    type("Q6", QStringLiteral("100"));
    click("Command4");
    const QString last = ctx.messages.last();
    EXPECT_TRUE(last.endsWith(QStringLiteral("A conta não foi baixada; nada foi gravado.")))
        << last.toStdString();
    EXPECT_FALSE(ctx.messages.texts().contains(QStringLiteral("Operação realizada com sucesso.")));
    EXPECT_EQ(rows("Receber.mdb"), accounts);
    EXPECT_TRUE(rows("Caixa.Mdb").isEmpty());
    EXPECT_EQ(text("Q1"), QStringLiteral("ANA SOUZA"));
}

TEST_F(recbusTest, TheReportsOpenFromHereAndPrintWithTheFiltersTypedHere)
{
    test::RecordingReports reports;
    ctx.context.reports = &reports;
    registerReceivableDocumentWindows(ctx.windows);
    open();
    type("c6", QStringLiteral("d'")); // completed: D'ÁVILA
    click("Command17");
    auto* printing = ctx.windows.find<RECIMPE>(QStringLiteral("RECIMPE"));
    ASSERT_NE(printing, nullptr);
    ASSERT_TRUE(test::activate(printing));
    test::typeThenTab(printing->D1, QStringLiteral("01032026"));
    test::typeThenTab(printing->D2, QStringLiteral("31032026"));
    printing->Options[1]->click(); // open accounts of the client
    ctx.messages.answer(MessageService::Answer::Yes);
    test::click(printing, "SSCommand7");
    ASSERT_EQ(reports.sent().size(), 1);
    const QString printed = test::renderedText(*reports.last());
    EXPECT_TRUE(printed.contains(QStringLiteral("80,00"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("150,00"))) << printed.toStdString();
}

// An open account whose amount another tool stored as a text, with the file's guards dropped: the
// list shows it ("valor inválido") with the others, but "TOTAL:" shows no figure, and the message
// names the file, the field and the account. A list without it has its total.
// The search opens on every account, open and received, with no total summed ("0,00"); beside a
// row whose amount the start named (another tool stored it with the guards dropped), that "0,00"
// would read as a figure: the box stays empty, its tip naming the row, until the row is mended.
TEST_F(recbusTest, TheListItOpensOnShowsNoTotalBesideAnAmountTheStartNamed)
{
    test::storeAsAnotherTool(ctx.temp.file(QStringLiteral("Receber.mdb")),
                             QStringLiteral("UPDATE CADA SET C5 = '12,50' WHERE CODIGO = '000002'"));
    // The next start, on the same folder.
    const QStringList told = DataFolder(ctx.folder().path()).prepare();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QStringLiteral("000002"))) << told.first().toStdString();
    open();
    EXPECT_EQ(listed(), QStringLiteral("000008 000007 000006 000005 000004 000003 000002 000001 = "));
    EXPECT_EQ(get("TL")->toolTip(),
              storedamount::invalidMessage(QStringLiteral("Receber.mdb"), QStringLiteral("C5"),
                                           QStringLiteral("000002")));
    closeWindows({"recbus"});

    // Mended, and the next start finds nothing: the search opens as it always did.
    test::runAsAnotherProgram(ctx.temp.file(QStringLiteral("Receber.mdb")),
                              "UPDATE CADA SET C5 = 125000 WHERE CODIGO = '000002'");
    EXPECT_EQ(DataFolder(ctx.folder().path()).prepare(), QStringList());
    open();
    EXPECT_EQ(listed(), QStringLiteral("000008 000007 000006 000005 000004 000003 000002 000001 = 0,00"));
}

// The amount of account 000002 stored past the guards by another tool, as a text or beyond the
// program's bound: the panel ("< Ver", or the control number left with Tab) shows none of its
// fields, and the message names the file, the field and the account and says the account cannot
// be shown.
TEST_F(recbusTest, AnAccountWithAnAmountTheFilesRefuseIsNotShownInThePanel)
{
    struct Case
    {
        const char* stored;
        const char* message;
    };
    const Case cases[] = {
        {"'12,50'",
         "O arquivo Receber.mdb tem um valor inválido no campo C5 do registro 000002: a conta não pode ser "
         "mostrada enquanto o valor não for corrigido (os valores são guardados como números inteiros, em "
         "décimos de milésimo: 12,50 é 125000)."},
        {"9999999999901",
         "O arquivo Receber.mdb tem um valor fora dos limites do programa no campo C5 do registro 000002: a "
         "conta não pode ser mostrada enquanto o valor não for corrigido (o programa aceita valores de até "
         "999.999.999,99)."},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        test::storeAsAnotherTool(ctx.temp.file(QStringLiteral("Receber.mdb")),
                                 QStringLiteral("UPDATE CADA SET C5 = %1 WHERE CODIGO = '000002'")
                                     .arg(QString::fromLatin1(c.stored)));
        ctx.messages.clear();
        loadPanel(QStringLiteral("2"));
        EXPECT_EQ(ctx.messages.texts(), QStringList{QString::fromUtf8(c.message)});
        ctx.messages.clear();
        click("Command5"); // "< Ver"
        EXPECT_EQ(ctx.messages.texts(), QStringList{QString::fromUtf8(c.message)});
        for (const char* empty : {"Q1", "Q2", "Q3", "Q4", "Q6"})
            EXPECT_EQ(text(empty), QString()) << empty;
    }
}

TEST_F(recbusTest, AListOverAnAmountTheFilesRefuseShowsNoTotal)
{
    test::storeAsAnotherTool(ctx.temp.file(QStringLiteral("Receber.mdb")),
                             QStringLiteral("UPDATE CADA SET C5 = '12,50' WHERE CODIGO = '000002'"));
    open();
    ctx.messages.clear();
    get("A1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(get("A1"), Qt::Key_Return);
    EXPECT_EQ(listed(), QStringLiteral("000005 000001 000007 000002 000006 = "));
    EXPECT_EQ(ctx.messages.texts(),
              QStringList{storedamount::invalidMessage(QStringLiteral("Receber.mdb"), QStringLiteral("C5"),
                                                       QStringLiteral("000002"))});
    EXPECT_EQ(window->model()->index(3, ReceivableListModel::Amount).data().toString(),
              QStringLiteral("valor inválido"));
    QApplication::processEvents();

    // The received accounts do not hold it.
    ctx.messages.clear();
    get("A1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(get("A1"), Qt::Key_Down);
    QTest::keyClick(get("A1"), Qt::Key_Return);
    EXPECT_EQ(listed(), QStringLiteral("000003 000008 000004 = 280,00"));
    EXPECT_TRUE(ctx.messages.texts().isEmpty()) << ctx.messages.texts().join(u'|').toStdString();
}

// BIA's 100,00 received 60,00 in cash by the version before settlements kept a record, the rest
// of 40,00 it left deleted since with that version's "Exclui". "Estorna baixa" in the panel, as
// the cash window's "Apaga" and the entry window's "Exclui" point to, undoes the receipt and says
// that the rest was gone already: every data file is as before the receipt.
TEST_F(recbusTest, AnEarlierReceiptWhoseRestWasDeletedIsReversedInThePanel)
{
    writtenEarlier(ctx.temp, QStringLiteral("Receber.mdb"),
                   EarlierAccount.arg("000009", "A", "2026-03-01", "DINHEIRO", "1000000", "CORTE", "SERVIÇOS",
                                      "NULL", "0", ""));
    const QStringList before = test::everyDataFile(ctx.folder());
    test::receivedInPartEarlier(ctx.temp, QStringLiteral("000009"), QStringLiteral("000010"),
                                QStringLiteral("0000001"));
    writtenEarlier(ctx.temp, QStringLiteral("Receber.mdb"),
                   QStringLiteral("DELETE FROM CADA WHERE CODIGO = '000010'"));

    open();
    loadPanel(QStringLiteral("9"));
    ASSERT_EQ(text("Q1"), QStringLiteral("BIA"));
    ctx.messages.clear();
    click("Estorno");
    EXPECT_EQ(
        ctx.messages.texts(),
        (QStringList{
            AccountSettlement::reversalQuestion(QStringLiteral("000009")),
            QStringLiteral("Baixa estornada: a conta 000009 está em aberto de novo, o saldo de 40,00 que ela "
                           "deixou em aberto já tinha sido excluído e o lançamento da baixa foi excluído do "
                           "caixa. Esta baixa foi feita antes de o programa guardar o que ela mudava na "
                           "conta: confira a forma de pagamento (DINHEIRO), o desconto (0,00) e o acréscimo "
                           "(0,00) da conta 000009, que podem não ser os de antes da baixa, e corrija-os em "
                           "\"Contas a Receber\" se for preciso.")}));
    EXPECT_EQ(text("CD"), QString());
    EXPECT_EQ(test::everyDataFile(ctx.folder()), before);
}
