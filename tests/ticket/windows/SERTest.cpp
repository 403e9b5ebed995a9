#include "receivables/ReceivableFixture.h"
#include "support/AnotherTool.h"
#include "support/PastTheGuards.h"
#include "support/Records.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "app/AllWindows.h"
#include "cash/windows/CAIXA.h"
#include "catalogue/windows/tabser.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/NamePageModel.h"
#include "data/StoredAmount.h"
#include "data/TextCollation.h"
#include "foundation/MenuCatalog.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/MenuActions.h"
#include "ticket/SaleRecorder.h"
#include "ticket/ServiceLineEditor.h"
#include "ticket/TicketHeaderStore.h"
#include "ticket/TicketLineStore.h"
#include "ticket/windows/SER.h"
#include "ticket/windows/bx.h"
#include "ticket/windows/vercoma.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tervix;
using test::child;
using test::click;
using test::textOf;
using test::typeThenTab;

namespace {

// A cell of a grid as shown, whether filled by hand or over a list model.
QString cell(const QAbstractItemView* grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

// A double-click on a row of a list, as the list reports it.
void doubleClick(QAbstractItemView* grid, int row)
{
    emit grid->doubleClicked(grid->model()->index(row, 0));
}

QStringList rowOf(const QAbstractItemView* grid, int row)
{
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        out << cell(grid, row, c);
    return out;
}

struct SERTest : ::testing::Test
{
    QTemporaryDir config; // the per-user settings (the receipt printer) live here, not in $HOME
    test::TestContext ctx;
    const QDate today{2026, 3, 2};

    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        QSettings().clear();
        ctx.clock.set(QDateTime(today, QTime(9, 15)));
        ctx.session.userName = QStringLiteral("BIA");
        ctx.session.salonName = QStringLiteral("SALAO BELA");
        ctx.session.permissions = {QStringLiteral("Comanda"), QStringLiteral("Caixa")};
        registerAllWindows(ctx.windows);
        DataFolder& f = ctx.folder();
        test::insertRow(f, "FILI.mdb", "FILI",
                        {{"A1", "CORTE"}, {"A2", QVariant::fromValue(test::money("50"))}});
        test::insertRow(f, "FILI.mdb", "FILI",
                        {{"A1", "ESCOVA"}, {"A2", QVariant::fromValue(test::money("30"))}});
        test::insertRow(f, "produ.mdb", "CLIENTE",
                        {{"CD", "00007"},
                         {"A1", "ESMALTE"},
                         {"A2", "789001"},
                         {"A8", QVariant::fromValue(test::money("10"))},
                         {"A9", QVariant::fromValue(test::money("5"))},
                         {"des", QVariant::fromValue(test::money("10"))}});
        test::insertRow(f, "profi.mdb", "CLIENTE", {{"A1", "BIA"}, {"CD", "00001"}});
        test::insertRow(f, "profi.mdb", "CLIENTE", {{"A1", "CAU"}, {"CD", "00002"}});
        test::addClient(f, "00001", "ANA");
        test::insertRow(f, "fp.mdb", "A1", {{"A1", "DINHEIRO"}});
        test::insertRow(f, "r3.mdb", "A1", {{"A1", "RECEITA"}});
    }

    SER* openShown()
    {
        auto* w = qobject_cast<SER*>(ctx.windows.open(QStringLiteral("SER")));
        EXPECT_TRUE(w && test::activate(w));
        return w;
    }

    // The files a visit touches, every row of each.
    QStringList salon()
    {
        QStringList out;
        for (const auto& [file, table] : QList<std::pair<QString, QString>>{{"FECHA.mdb", "CADA"},
                                                                            {"TABE.mdb", "TABE"},
                                                                            {"regi.mdb", "regi"},
                                                                            {"produ.mdb", "CLIENTE"},
                                                                            {"ponto3.mdb", "PONTO"},
                                                                            {"Caixa.Mdb", "CADA"},
                                                                            {"cartao.mdb", "cartao"},
                                                                            {"Receber.mdb", "CADA"},
                                                                            {"Pagar.mdb", "CADA"}})
            for (const QString& r : test::tableRows(ctx.folder(), file, table))
                out << file + u':' + r;
        return out;
    }

    QStringList column(const QString& file, const QString& sql)
    {
        DataFile f(ctx.folder(), file);
        return f.column(sql);
    }

    // "Grava operação" clicked and refused with exactly `message`: nothing stored anywhere.
    void expectRecordingRefused(SER* w, const QString& message)
    {
        const QStringList before = salon();
        ctx.messages.clear();
        click(w, "Command5");
        EXPECT_EQ(ctx.messages.texts(), QStringList({message}));
        EXPECT_EQ(salon(), before);
    }

    // Types into the combo as a person does and leaves it.
    void pick(QComboBox* combo, const QString& keys) { typeThenTab(combo, keys); }

    void SSTabTo(SER* w, int page) { test::clickTab(w->SSTab1, page); }

    // Opens the ticket for ANA and adds CORTE by BIA and ESCOVA by CAU, typing.
    void openVisit(SER* w)
    {
        pick(w->V2, QStringLiteral("ANA"));
        click(w, "Command20");
        EXPECT_EQ(ctx.messages.last(), TicketHeaderStore::openedMessage());
        EXPECT_EQ(textOf(w->C1), QStringLiteral("00000001"));
        EXPECT_EQ(textOf(w->C2), QStringLiteral("ANA"));
        EXPECT_EQ(QApplication::focusWidget(), w->SERVI);

        pick(w->SERVI, QStringLiteral("CORTE"));
        EXPECT_EQ(textOf(w->vl), QStringLiteral("50,00"));
        EXPECT_EQ(textOf(w->A3), QStringLiteral("BIA")); // the user's name
        typeThenTab(w->memo2, QStringLiteral("franja"));
        click(w, "Command1");
        pick(w->SERVI, QStringLiteral("ESCOVA"));
        pick(w->A3, QStringLiteral("CAU"));
        test::typeOver(w->memo2, QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        click(w, "Command1");
        ASSERT_EQ(w->Grid1->rowCount(), 2);
        EXPECT_EQ(rowOf(w->Grid1, 0), QStringList({"00000001", "ANA", "BIA", "CORTE", "09:15", "", "50,00"}));
        EXPECT_EQ(rowOf(w->Grid1, 1),
                  QStringList({"00000001", "ANA", "CAU", "ESCOVA", "09:15", "", "30,00"}));
        EXPECT_EQ(textOf(w->nr), QStringLiteral("2"));
        EXPECT_EQ(textOf(w->tt), QStringLiteral("80,00"));
    }
};

// One visit from the client's arrival to the recorded sale, typed as the front desk does: a ticket
// opened, two services (the first lowered 10 % in the line editor), a product, the payment, the
// recording. Then the cash book deletes the ticket and the salon is as it was before the visit.
TEST_F(SERTest, AVisitIsOpenedClosedPaidRecordedAndDeletedByTheCashBook)
{
    const QStringList before = salon();
    SER* w = openShown();
    ASSERT_TRUE(w);
    EXPECT_EQ(textOf(w->V1), QStringLiteral("00000001"));
    openVisit(w);

    // The line editor: the first line's value less 10 %.
    doubleClick(w->Grid1, 0);
    auto* editor = ctx.windows.find<bx>(QStringLiteral("bx"));
    ASSERT_TRUE(editor);
    ASSERT_TRUE(test::activate(editor));
    EXPECT_EQ(textOf(editor->A4), QStringLiteral("50,00"));
    typeThenTab(editor->A3, QStringLiteral("09:40"));
    typeThenTab(editor->dd1, QStringLiteral("10"));
    EXPECT_EQ(textOf(editor->A4), QStringLiteral("45,00"));
    typeThenTab(editor->dd1, QStringLiteral("10")); // again: still 10 % of the value received
    EXPECT_EQ(textOf(editor->A4), QStringLiteral("45,00"));
    click(editor, "Command1");
    ASSERT_TRUE(test::activate(w));
    EXPECT_EQ(rowOf(w->Grid1, 0),
              QStringList({"00000001", "ANA", "BIA", "CORTE", "09:15", "09:40", "45,00"}));
    EXPECT_EQ(textOf(w->tt), QStringLiteral("75,00"));

    // The closing: the services, then two of the product sold by BIA.
    click(w, "Command10");
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w->G1);
    EXPECT_EQ(textOf(w->TT1), QStringLiteral("75,00"));
    typeThenTab(w->G1, QStringLiteral("2"));
    pick(w->G2, QStringLiteral("ESMALTE"));
    EXPECT_EQ(textOf(w->p2), QStringLiteral("10,00"));
    EXPECT_EQ(textOf(w->cde), QStringLiteral("00007"));
    pick(w->G4, QStringLiteral("BIA"));
    click(w, "Command2");
    ASSERT_EQ(w->Grid3->rowCount(), 3);
    EXPECT_EQ(rowOf(w->Grid3, 0), QStringList({"1", "CORTE", "45,00", "45,00", "SERV", "BIA", "franja"}));
    EXPECT_EQ(rowOf(w->Grid3, 1), QStringList({"1", "ESCOVA", "30,00", "30,00", "SERV", "CAU", ""}));
    EXPECT_EQ(rowOf(w->Grid3, 2), QStringList({"2,000", "ESMALTE", "10,00", "20,00", "00007", "BIA", ""}));
    EXPECT_EQ(textOf(w->TT2), QStringLiteral("20,00"));
    EXPECT_EQ(textOf(w->TT3), QStringLiteral("95,00"));
    EXPECT_EQ(QApplication::focusWidget(), w->G1);

    // The payment: 100,00 received, 5,00 change, one cash line of the total.
    typeThenTab(w->ff1, QStringLiteral("100"));
    EXPECT_EQ(textOf(w->ff2), QStringLiteral("5,00"));
    pick(w->ff3, QStringLiteral("DIN"));
    EXPECT_EQ(textOf(w->ff3), QStringLiteral("DINHEIRO"));
    typeThenTab(w->S1, QStringLiteral("02032026"));
    typeThenTab(w->S2, QStringLiteral("95"));
    w->S4->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->S4, QStringLiteral("C"));
    EXPECT_EQ(textOf(w->S4), QStringLiteral("Caixa"));
    pick(w->C10, QStringLiteral("REC"));
    click(w, "Command4");
    ASSERT_EQ(w->Grid6->rowCount(), 1);
    EXPECT_EQ(rowOf(w->Grid6, 0), QStringList({"02/03/2026", "95,00", "", "Caixa", "RECEITA", "DINHEIRO"}));
    EXPECT_EQ(textOf(w->S2), QStringLiteral("0,00"));
    w->MEMO->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->MEMO, QStringLiteral("Volte sempre!"));

    ctx.messages.clear();
    click(w, "Command5");
    EXPECT_EQ(ctx.messages.texts(), QStringList({SaleRecorder::confirmed()}));
    EXPECT_FALSE(w->Command5->isEnabled());
    for (QPushButton* print : {w->Command6, w->Command7, w->Command8})
        EXPECT_TRUE(print->isEnabled());
    // Locked: the coupons print what was recorded.
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_FALSE(w->Command4->isEnabled());

    EXPECT_EQ(column("FECHA.mdb",
                     "SELECT CODIGO || '|' || A2 || '|' || TP || '|' || TOTAL || '|' || s || '|' || p "
                     "FROM CADA"),
              QStringList({"00000001|ANA|FECHADO|950000|750000|200000"}));
    EXPECT_EQ(column("TABE.mdb", "SELECT TP FROM TABE"), QStringList({"FECHADO", "FECHADO"}));
    EXPECT_EQ(column("regi.mdb",
                     "SELECT nr || '|' || NRF || '|' || CLI || '|' || produto || '|' || subtot || "
                     "'|' || cod || '|' || pagamento || '|' || NOME || '|' || memo FROM regi ORDER BY rowid"),
              QStringList({"000001|00000001|ANA|CORTE|450000|SERV|DINHEIRO|SALAO BELA|Volte sempre!",
                           "000001|00000001|ANA|ESCOVA|300000|SERV|DINHEIRO|SALAO BELA|Volte sempre!",
                           "000001|00000001|ANA|ESMALTE|200000|00007|DINHEIRO|SALAO BELA|Volte sempre!"}));
    EXPECT_EQ(column("produ.mdb", "SELECT A9 FROM CLIENTE"), QStringList({"30000"}));
    EXPECT_EQ(
        column("Caixa.Mdb", "SELECT A3 || '|' || A4 || '|' || A5 || '|' || A6 || '|' || PLANO FROM CADA"),
        QStringList({"00000001|DINHEIRO|950000|ANA|RECEITA"}));
    EXPECT_EQ(column("ponto3.mdb", "SELECT NOME || '|' || PONTO FROM PONTO"), QStringList({"ANA|950000"}));

    // The coupon on the receipt printer, here a file.
    const QString printer = config.filePath(QStringLiteral("lp0"));
    QSettings().setValue(QStringLiteral("receiptPrinter/device"), printer);
    ctx.messages.clear();
    click(w, "Command8");
    EXPECT_EQ(ctx.messages.texts(), QStringList({QStringLiteral("Confirma impressão?")}));
    QFile coupon(printer);
    ASSERT_TRUE(coupon.open(QIODevice::ReadOnly));
    const QString printed = QString::fromLatin1(coupon.readAll());
    for (const char* line :
         {" SALAO BELA", " Cliente:ANA", "CORTE", "ESCOVA", "ESMALTE", "Forma Pgto DINHEIRO",
          "Total Servicos75,00", "Total Produtos20,00", "Total..........95,00", "Valor Recebido.100,00",
          "Troco..........5,00", "Volte sempre!"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(line))) << line;
    EXPECT_TRUE(printed.contains(QStringLiteral("Comanda: 00000001")));

    // The closed tickets of the day, and the recorded sale in the viewer.
    test::clickTab(w->SSTab1, 2);
    click(w, "Command13");
    ASSERT_EQ(w->Grid8->model()->rowCount(), 1);
    EXPECT_EQ(rowOf(w->Grid8, 0), QStringList({"02/03/2026", "00000001", "ANA", "75,00", "20,00", "95,00"}));
    QStringList viewed;
    QTimer::singleShot(0, [&] {
        QPointer<vercoma> viewer = ctx.windows.find<vercoma>(QStringLiteral("vercoma"));
        ASSERT_TRUE(viewer);
        viewed << textOf(viewer->C1) << textOf(viewer->C2) << textOf(viewer->TT3)
               << QString::number(viewer->Grid3->rowCount());
        viewer->close();
    });
    doubleClick(w->Grid8, 0);
    EXPECT_EQ(viewed, QStringList({"00000001", "ANA", "95,00", "3"}));
    ASSERT_TRUE(test::activate(w));

    // The cash book deletes the ticket: the salon is as before the visit, stock included.
    auto* cash = qobject_cast<CAIXA*>(ctx.windows.open(QStringLiteral("CAIXA")));
    ASSERT_TRUE(cash && test::activate(cash));
    cash->n1->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(cash->n1, QStringLiteral("1"));
    ctx.messages.clear();
    click(cash, "Command2");
    EXPECT_EQ(ctx.messages.texts(), QStringList({SaleRecorder::confirmDeletion(QStringLiteral("00000001")),
                                                 SaleRecorder::deleted()}));
    EXPECT_EQ(salon(), before);
    cash->close();

    // "Nova comanda": an empty closing, unlocked, the print buttons off again.
    ASSERT_TRUE(test::activate(w));
    click(w, "Command19");
    EXPECT_TRUE(w->Command5->isEnabled());
    EXPECT_TRUE(w->Command2->isEnabled());
    for (QPushButton* print : {w->Command6, w->Command7, w->Command8})
        EXPECT_FALSE(print->isEnabled());
    EXPECT_EQ(w->Grid3->rowCount(), 0);
    EXPECT_EQ(w->Grid6->rowCount(), 0);
    EXPECT_EQ(QStringList({textOf(w->C1), textOf(w->TT3), textOf(w->ff1), textOf(w->ff2), textOf(w->V1)}),
              QStringList({"", "0", "0,00", "0,00", "00000001"}));
    w->close();
}

// The refusals of the opening tab and of the recording, each with its message, in order; nothing
// is stored by a refused action.
TEST_F(SERTest, RefusalsSayWhatIsMissingAndStoreNothing)
{
    SER* w = openShown();
    ASSERT_TRUE(w);
    // A service line before the ticket is opened.
    pick(w->V2, QStringLiteral("ANA"));
    pick(w->SERVI, QStringLiteral("CORTE"));
    click(w, "Command1");
    // The history without a client.
    test::typeOver(w->V2->lineEdit(), QString());
    click(w, "Command9");
    EXPECT_EQ(QApplication::focusWidget(), w->V2);
    // A second ticket for a client who has one open.
    pick(w->V2, QStringLiteral("ANA"));
    click(w, "Command20");
    click(w, "Command19"); // "Nova comanda"
    EXPECT_EQ(textOf(w->V1), QStringLiteral("00000002"));
    EXPECT_TRUE(textOf(w->C1).isEmpty());
    pick(w->V2, QStringLiteral("ana"));
    click(w, "Command20");
    // Recording with no ticket in hand, then with a ticket without lines, nothing paid, no form.
    click(w, "Command5");
    pick(w->V2, QStringLiteral("ANA"));
    doubleClick(w->Grid2, 0);
    EXPECT_EQ(textOf(w->C1), QStringLiteral("00000001"));
    click(w, "Command10");
    click(w, "Command5");
    EXPECT_EQ(ctx.messages.texts(),
              QStringList({TicketLineStore::noTicket(),
                           QStringLiteral("O campo [Nome do cliente], não pode ficar em branco."),
                           TicketHeaderStore::openedMessage(), TicketHeaderStore::clientHasOpenTicket(),
                           SaleRecorder::noTicketInHand(), SaleRecorder::noLines()}));
    EXPECT_EQ(column("FECHA.mdb", "SELECT CODIGO || '|' || A2 || '|' || TP FROM CADA"),
              QStringList({"00000001|ANA|ABERTO"}));
    EXPECT_EQ(column("TABE.mdb", "SELECT COUNT(*) FROM TABE"), QStringList({"0"}));

    // With a line: nothing paid, then no payment form, then payments that do not make the total.
    ctx.messages.clear();
    SSTabTo(w, 0);
    pick(w->SERVI, QStringLiteral("CORTE"));
    pick(w->A3, QStringLiteral("BIA")); // "Nova comanda" emptied it
    click(w, "Command1");
    click(w, "Command10");
    click(w, "Command5");
    EXPECT_EQ(QApplication::focusWidget(), w->S1);
    typeThenTab(w->ff1, QStringLiteral("50"));
    click(w, "Command5");
    EXPECT_EQ(QApplication::focusWidget(), w->ff3);
    pick(w->ff3, QStringLiteral("DINHEIRO"));
    typeThenTab(w->S2, QStringLiteral("40"));
    w->S4->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->S4, QStringLiteral("C"));
    click(w, "Command4");
    click(w, "Command5");
    EXPECT_EQ(ctx.messages.texts(),
              QStringList({SaleRecorder::nothingPaid(), SaleRecorder::paymentFormMissing(),
                           SaleRecorder::paymentsDiffer(test::money("40"), test::money("50"))}));
    EXPECT_EQ(column("regi.mdb", "SELECT COUNT(*) FROM regi"), QStringList({"0"}));
    EXPECT_TRUE(w->Command5->isEnabled());
    w->close();
}

// The client's open receivables on leaving the client field; the history tab with its note.
TEST_F(SERTest, TheClientsReceivablesAndHistoryShow)
{
    test::addReceivable(ctx.folder(), "000001", "ANA", today, test::money("30"), "A");
    test::addReceivable(ctx.folder(), "000002", "ANA", today, test::money("12,5"), "A");
    test::addReceivable(ctx.folder(), "000003", "ANA", today, test::money("99"), "B");
    test::addReceivable(ctx.folder(), "000004", "BETO", today, test::money("7"), "A");
    test::addSaleLine(ctx.folder(), "000002", "ANA", today, "ESCOVA", test::money("30"),
                      {{"profissi", "CAU"}, {"MEMO2", "pontas"}});
    test::addSaleLine(ctx.folder(), "000001", "ANA", today.addDays(-7), "CORTE", test::money("50"),
                      {{"profissi", "BIA"}});
    // The same line twice in one sale shows once.
    test::addSaleLine(ctx.folder(), "000001", "ANA", today.addDays(-7), "CORTE", test::money("50"),
                      {{"profissi", "BIA"}});
    SER* w = openShown();
    ASSERT_TRUE(w);
    pick(w->V2, QStringLiteral("ANA"));
    EXPECT_EQ(textOf(w->ttt), QStringLiteral("42,50"));
    click(w, "Command9");
    EXPECT_EQ(w->SSTab1->currentIndex(), 3);
    ASSERT_EQ(w->Grid11->model()->rowCount(), 2);
    EXPECT_EQ(rowOf(w->Grid11, 0), QStringList({"23/02/2026", "CORTE", "50,00", "BIA", ""}));
    EXPECT_EQ(rowOf(w->Grid11, 1), QStringList({"02/03/2026", "ESCOVA", "30,00", "CAU", "pontas"}));
    doubleClick(w->Grid11, 1);
    EXPECT_EQ(textOf(w->Label4), QStringLiteral("pontas"));
    w->close();
}

// The payment-form list: a new form typed in lower case is stored in upper case; an existing one
// typed in any case is deleted after the question; the field is emptied and its list read again.
TEST_F(SERTest, ThePaymentFormListIsEditedFromTheClosingTab)
{
    SER* w = openShown();
    ASSERT_TRUE(w);
    ctx.messages.answerInput(QStringLiteral("pix"));
    click(w, "Command3");
    EXPECT_EQ(column("fp.mdb", "SELECT A1 FROM A1 ORDER BY A1"), QStringList({"DINHEIRO", "PIX"}));
    EXPECT_EQ(w->ff3->count(), 2);
    EXPECT_TRUE(textOf(w->ff3).isEmpty());

    ctx.messages.answerInput(QStringLiteral("dinheiro"));
    ctx.messages.answer(MessageService::Answer::No);
    click(w, "Command3");
    EXPECT_EQ(column("fp.mdb", "SELECT A1 FROM A1 ORDER BY A1"), QStringList({"DINHEIRO", "PIX"}));
    ctx.messages.answerInput(QStringLiteral("dinheiro"));
    click(w, "Command3");
    EXPECT_EQ(column("fp.mdb", "SELECT A1 FROM A1 ORDER BY A1"), QStringList({"PIX"}));
    EXPECT_EQ(ctx.messages.prompts(),
              QStringList(3, QStringLiteral("Digite a nova forma de pagamento e clique no botão OK ")));
    EXPECT_EQ(ctx.messages.texts(),
              QStringList({"Confirma exclusão: dinheiro?", "Confirma exclusão: dinheiro?",
                           "Operação realizada com sucesso."}));
    EXPECT_EQ(w->ff3->count(), 1);
    w->close();
}

// The agenda's hand-over fills client, service and professional and opens nothing.
TEST_F(SERTest, TheAgendaHandsOverClientServiceAndProfessional)
{
    auto* w = ctx.windows.get<SER>(QStringLiteral("SER"));
    ASSERT_TRUE(w);
    w->receiveBooking(QStringLiteral("ANA"), QStringLiteral("ESCOVA"), QStringLiteral("CAU"));
    ASSERT_TRUE(test::activate(ctx.windows.open(QStringLiteral("SER"))));
    EXPECT_EQ(textOf(w->V2), QStringLiteral("ANA"));
    EXPECT_EQ(textOf(w->SERVI), QStringLiteral("ESCOVA"));
    EXPECT_EQ(textOf(w->A3), QStringLiteral("CAU"));
    EXPECT_EQ(column("FECHA.mdb", "SELECT COUNT(*) FROM CADA"), QStringList({"0"}));
    click(w, "Command20");
    click(w, "Command1");
    EXPECT_EQ(column("TABE.mdb", "SELECT A2 || '|' || A3 || '|' || A4 FROM TABE"),
              QStringList({"ANA|CAU|ESCOVA"}));
    w->close();
}

// The line editor books a tip as a payable to the professional, for the ticket's client; "Não" to
// the deletion keeps the line and the editor; "Sim" deletes the line clicked, not its namesake.
TEST_F(SERTest, TheLineEditorBooksATipAndDeletesTheLineClicked)
{
    SER* w = openShown();
    ASSERT_TRUE(w);
    openVisit(w);
    pick(w->SERVI, QStringLiteral("CORTE"));
    pick(w->A3, QStringLiteral("CAU"));
    click(w, "Command1"); // a second CORTE, by CAU
    ASSERT_EQ(w->Grid1->rowCount(), 3);

    doubleClick(w->Grid1, 0);
    auto* editor = ctx.windows.find<bx>(QStringLiteral("bx"));
    ASSERT_TRUE(editor && test::activate(editor));
    typeThenTab(editor->CE, QStringLiteral("5"));
    typeThenTab(editor->A3, QStringLiteral("25:00"));
    click(editor, "Command1");
    EXPECT_EQ(ctx.messages.last(), ServiceLineEditor::badTime());
    EXPECT_EQ(column("Pagar.mdb", "SELECT COUNT(*) FROM CADA"), QStringList({"0"}));
    typeThenTab(editor->A3, QStringLiteral("10:00"));
    click(editor, "Command1");
    EXPECT_EQ(column("Pagar.mdb",
                     "SELECT C3 || '|' || C4 || '|' || C5 || '|' || C6 || '|' || C9 || '|' || C10 "
                     "FROM CADA"),
              QStringList({"00000001|ANA|50000|BIA|CORTE|CX EXTRA"}));

    ASSERT_TRUE(test::activate(w));
    doubleClick(w->Grid1, 2);
    editor = ctx.windows.find<bx>(QStringLiteral("bx"));
    ASSERT_TRUE(editor && test::activate(editor));
    EXPECT_EQ(textOf(editor->PR), QStringLiteral("CAU"));
    ctx.messages.answer(MessageService::Answer::No);
    click(editor, "Command2");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(column("TABE.mdb", "SELECT COUNT(*) FROM TABE"), QStringList({"3"}));
    click(editor, "Command2");
    EXPECT_EQ(column("TABE.mdb", "SELECT A3 || '|' || A4 FROM TABE ORDER BY ID"),
              QStringList({"BIA|CORTE", "CAU|ESCOVA"}));
    EXPECT_EQ(w->Grid1->rowCount(), 2);
    EXPECT_EQ(textOf(w->nr), QStringLiteral("2"));
    EXPECT_EQ(textOf(w->tt), QStringLiteral("80,00"));
    w->close();
}

// The main menu's "01-Comanda" opens the ticket window for a user with the right "Comanda" only.
TEST_F(SERTest, TheMainMenuOpensTheTicketWithTheRightComanda)
{
    const MenuEntry* entry = MenuCatalog::find(QStringLiteral("SENHA.menu"), QStringLiteral("trtrt"));
    ASSERT_TRUE(entry);
    ctx.session.permissions = {QStringLiteral("comanda"), QStringLiteral("Caixa")};
    EXPECT_FALSE(runMenuEntry(ctx.context, *entry));
    EXPECT_EQ(ctx.windows.find(QStringLiteral("SER")), nullptr);
    ctx.session.permissions = {QStringLiteral("Comanda")};
    EXPECT_TRUE(runMenuEntry(ctx.context, *entry));
    auto* w = ctx.windows.find<SER>(QStringLiteral("SER"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Comanda de Serviços e Produtos"));
    EXPECT_TRUE(ctx.messages.texts().isEmpty());
    w->close();
}

// "Tabela": the price picker's double-click hands the service and its price to the ticket, and
// "Lança" adds that service.
TEST_F(SERTest, ThePricePickerHandsItsPickToTheOpenTicket)
{
    SER* w = openShown();
    ASSERT_TRUE(w);
    pick(w->V2, QStringLiteral("ANA"));
    click(w, "Command20");
    QTimer::singleShot(0, [&] {
        auto* picker = ctx.windows.find<tabser>(QStringLiteral("tabser"));
        ASSERT_TRUE(picker);
        QTest::keyClicks(picker->Text1, QStringLiteral("ES"));
        ASSERT_EQ(picker->DBGrid1->rowCount(), 1);
        doubleClick(picker->DBGrid1, 0);
    });
    click(w, "Command15");
    EXPECT_EQ(textOf(w->SERVI), QStringLiteral("ESCOVA"));
    EXPECT_EQ(textOf(w->vl).trimmed(), QStringLiteral("30,00"));
    click(w, "Command1");
    EXPECT_EQ(column("TABE.mdb", "SELECT A4 || '|' || VL FROM TABE"), QStringList({"ESCOVA|300000"}));
    w->close();
}

// The closing tab's product block and payment fields: a discount above the product's maximum is
// refused, a surcharge is added, a product row goes on a double-click and a service row stays,
// a short amount received leaves the rest in the payment amount, and "Fecha comanda" again keeps
// the products and the payments.
TEST_F(SERTest, TheClosingTabTakesProductsAndPayments)
{
    SER* w = openShown();
    ASSERT_TRUE(w);
    openVisit(w);
    pick(w->V2, QStringLiteral("BETO")); // the sale stays the ticket's client's
    click(w, "Command10");
    EXPECT_EQ(textOf(w->C2), QStringLiteral("ANA"));

    const auto sell = [&](const char* quantity, const char* percent, bool surcharge) {
        typeThenTab(w->G1, QString::fromLatin1(quantity));
        typeThenTab(w->G3, QStringLiteral("789001")); // the bar code
        pick(w->G4, QStringLiteral("CAU"));
        typeThenTab(w->G5, QString::fromLatin1(percent));
        (surcharge ? w->Option2 : w->Option1)->setChecked(true);
        click(w, "Command2");
    };
    ctx.messages.clear();
    sell("1", "10,5", false);
    EXPECT_EQ(ctx.messages.texts(), QStringList({TicketEditor::discountTooHigh()}));
    EXPECT_EQ(QApplication::focusWidget(), w->G5);
    EXPECT_EQ(w->Grid3->rowCount(), 2);
    sell("1", "10", false);
    sell("6", "10", true);
    ASSERT_EQ(w->Grid3->rowCount(), 4);
    EXPECT_EQ(rowOf(w->Grid3, 2), QStringList({"1,000", "ESMALTE", "9,00", "9,00", "00007", "CAU", ""}));
    EXPECT_EQ(rowOf(w->Grid3, 3), QStringList({"6,000", "ESMALTE", "11,00", "66,00", "00007", "CAU", ""}));
    EXPECT_EQ(ctx.messages.last(), TicketEditor::stockShort()); // six asked, five in stock
    EXPECT_EQ(textOf(w->TT2), QStringLiteral("75,00"));
    EXPECT_EQ(textOf(w->TT3), QStringLiteral("155,00"));

    doubleClick(w->Grid3, 0); // a service: changed on the first tab only
    doubleClick(w->Grid3, 3);
    EXPECT_EQ(w->Grid3->rowCount(), 3);
    EXPECT_EQ(textOf(w->TT3), QStringLiteral("89,00"));

    typeThenTab(w->ff1, QStringLiteral("60"));
    EXPECT_EQ(textOf(w->ff2), QStringLiteral("0,00"));
    EXPECT_EQ(textOf(w->S2), QStringLiteral("29,00"));
    w->S4->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->S4, QStringLiteral("Co"));
    EXPECT_EQ(textOf(w->S4), QStringLiteral("Contas"));
    click(w, "Command4");
    ASSERT_EQ(w->Grid6->rowCount(), 1);
    EXPECT_EQ(cell(w->Grid6, 0, 1), QStringLiteral("29,00"));

    ASSERT_TRUE(test::activate(w));
    test::clickTab(w->SSTab1, 0);
    click(w, "Command10");
    EXPECT_EQ(w->Grid3->rowCount(), 3);
    EXPECT_EQ(rowOf(w->Grid3, 2), QStringList({"1,000", "ESMALTE", "9,00", "9,00", "00007", "CAU", ""}));
    EXPECT_EQ(textOf(w->TT2), QStringLiteral("9,00"));
    EXPECT_EQ(textOf(w->TT3), QStringLiteral("89,00"));
    EXPECT_EQ(w->Grid6->rowCount(), 1);
    w->close();
}

// A service added after "Fecha comanda" is not recorded unseen: "Grava operação" asks for the
// ticket to be closed again and writes nothing; closed again, the sale charges every line.
TEST_F(SERTest, ALineAddedAfterTheClosingSendsTheUserBackToFechaComanda)
{
    SER* w = openShown();
    ASSERT_TRUE(w);
    openVisit(w);
    click(w, "Command10");
    EXPECT_EQ(textOf(w->TT3), QStringLiteral("80,00"));
    typeThenTab(w->ff1, QStringLiteral("80"));
    pick(w->ff3, QStringLiteral("DINHEIRO"));
    SSTabTo(w, 0);
    pick(w->SERVI, QStringLiteral("CORTE"));
    click(w, "Command1");
    ASSERT_EQ(w->Grid1->rowCount(), 3);

    SSTabTo(w, 1);
    expectRecordingRefused(w, SaleRecorder::linesChanged(QStringLiteral("00000001")));
    EXPECT_TRUE(w->Command5->isEnabled());

    SSTabTo(w, 0);
    click(w, "Command10");
    EXPECT_EQ(textOf(w->TT3), QStringLiteral("130,00"));
    typeThenTab(w->ff1, QStringLiteral("130"));
    ctx.messages.clear();
    click(w, "Command5");
    EXPECT_EQ(ctx.messages.texts(), QStringList({SaleRecorder::confirmed()}));
    EXPECT_EQ(column("regi.mdb", "SELECT produto || '|' || subtot FROM regi ORDER BY rowid"),
              QStringList({"CORTE|500000", "ESCOVA|300000", "CORTE|500000"}));
    EXPECT_EQ(column("Caixa.Mdb", "SELECT A5 FROM CADA"), QStringList({"1300000"}));
    w->close();
}

// A product sold on the closing tab stays in the sale when the ticket is closed again: a service
// lowered in the line editor after "Fecha comanda" makes "Grava operação" ask for the closing
// again; closed again the product is still there, the payment line that no longer matches is
// refused, and once paid again the sale records the product and takes it out of stock.
TEST_F(SERTest, ClosingAgainAfterTheLineEditorKeepsTheProductSold)
{
    SER* w = openShown();
    ASSERT_TRUE(w);
    pick(w->V2, QStringLiteral("ANA"));
    click(w, "Command20");
    pick(w->SERVI, QStringLiteral("CORTE"));
    click(w, "Command1");
    ASSERT_EQ(w->Grid1->rowCount(), 1);

    click(w, "Command10");
    ASSERT_EQ(w->SSTab1->currentIndex(), 1);
    typeThenTab(w->G1, QStringLiteral("1"));
    pick(w->G2, QStringLiteral("ESMALTE"));
    pick(w->G4, QStringLiteral("BIA"));
    click(w, "Command2");
    ASSERT_EQ(w->Grid3->rowCount(), 2);
    EXPECT_EQ(textOf(w->TT3), QStringLiteral("60,00"));
    typeThenTab(w->ff1, QStringLiteral("60"));
    pick(w->ff3, QStringLiteral("DIN"));
    typeThenTab(w->S1, QStringLiteral("02032026"));
    typeThenTab(w->S2, QStringLiteral("60"));
    w->S4->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->S4, QStringLiteral("C"));
    pick(w->C10, QStringLiteral("REC"));
    click(w, "Command4");
    ASSERT_EQ(w->Grid6->rowCount(), 1);

    // The service lowered 10 % in the line editor, after the closing.
    SSTabTo(w, 0);
    test::doubleClickRow(w->Grid1, 0);
    auto* editor = ctx.windows.find<bx>(QStringLiteral("bx"));
    ASSERT_TRUE(editor && test::activate(editor));
    typeThenTab(editor->dd1, QStringLiteral("10"));
    EXPECT_EQ(textOf(editor->A4), QStringLiteral("45,00"));
    click(editor, "Command1");
    ASSERT_TRUE(test::activate(w));

    SSTabTo(w, 1);
    expectRecordingRefused(w, SaleRecorder::linesChanged(QStringLiteral("00000001")));

    SSTabTo(w, 0);
    click(w, "Command10");
    ASSERT_EQ(w->Grid3->rowCount(), 2);
    EXPECT_EQ(rowOf(w->Grid3, 0), QStringList({"1", "CORTE", "45,00", "45,00", "SERV", "BIA", ""}));
    EXPECT_EQ(rowOf(w->Grid3, 1), QStringList({"1,000", "ESMALTE", "10,00", "10,00", "00007", "BIA", ""}));
    EXPECT_EQ(QStringList({textOf(w->TT1), textOf(w->TT2), textOf(w->TT3)}),
              QStringList({"45,00", "10,00", "55,00"}));
    ASSERT_EQ(w->Grid6->rowCount(), 1);

    // The payment line of 60,00 no longer matches: refused, then placed again.
    expectRecordingRefused(w, SaleRecorder::paymentsDiffer(test::money("60"), test::money("55")));
    test::doubleClickRow(w->Grid6, 0);
    EXPECT_EQ(w->Grid6->rowCount(), 0);
    typeThenTab(w->ff1, QStringLiteral("55"));
    typeThenTab(w->S2, QStringLiteral("55"));
    EXPECT_EQ(textOf(w->S4), QStringLiteral("Caixa"));
    click(w, "Command4");
    ASSERT_EQ(w->Grid6->rowCount(), 1);

    ctx.messages.clear();
    click(w, "Command5");
    EXPECT_EQ(ctx.messages.texts(), QStringList({SaleRecorder::confirmed()}));
    EXPECT_EQ(
        column("regi.mdb",
               "SELECT produto || '|' || quant || '|' || subtot || '|' || cod || '|' || total FROM regi "
               "ORDER BY rowid"),
        QStringList({"CORTE|10000|450000|SERV|550000", "ESMALTE|10000|100000|00007|550000"}));
    EXPECT_EQ(column("produ.mdb", "SELECT A9 FROM CLIENTE"), QStringList({"40000"})); // 5 less the one sold
    EXPECT_EQ(column("FECHA.mdb", "SELECT TOTAL || '|' || s || '|' || p FROM CADA"),
              QStringList({"550000|450000|100000"}));
    EXPECT_EQ(column("Caixa.Mdb", "SELECT A5 FROM CADA"), QStringList({"550000"}));
    w->close();
}

// The ticket named on screen is the one recorded: picking another open ticket after "Fecha
// comanda" empties the closing, "Grava operação" then asks for that ticket's closing and writes
// nothing, and its own closing records it while the first ticket stays open.
TEST_F(SERTest, PickingAnotherTicketClearsTheClosing)
{
    SER* w = openShown();
    ASSERT_TRUE(w);
    openVisit(w); // ANA's ticket 00000001
    click(w, "Command19");
    pick(w->V2, QStringLiteral("BETO"));
    click(w, "Command20");
    pick(w->SERVI, QStringLiteral("ESCOVA"));
    pick(w->A3, QStringLiteral("CAU"));
    click(w, "Command1");
    ASSERT_EQ(w->Grid2->rowCount(), 2);

    doubleClick(w->Grid2, 0);
    click(w, "Command10");
    EXPECT_EQ(textOf(w->C1), QStringLiteral("00000001"));
    EXPECT_EQ(textOf(w->TT3), QStringLiteral("80,00"));
    typeThenTab(w->ff1, QStringLiteral("80"));
    pick(w->ff3, QStringLiteral("DINHEIRO"));

    SSTabTo(w, 0);
    doubleClick(w->Grid2, 1);
    SSTabTo(w, 1);
    EXPECT_EQ(textOf(w->C1), QStringLiteral("00000002"));
    EXPECT_EQ(textOf(w->C2), QStringLiteral("BETO"));
    EXPECT_EQ(w->Grid3->rowCount(), 0);
    EXPECT_EQ(textOf(w->TT3), QStringLiteral("0"));
    expectRecordingRefused(w, TicketEditor::closeFirst(QStringLiteral("00000002")));

    SSTabTo(w, 0);
    click(w, "Command10");
    typeThenTab(w->ff1, QStringLiteral("30"));
    pick(w->ff3, QStringLiteral("DINHEIRO"));
    ctx.messages.clear();
    click(w, "Command5");
    EXPECT_EQ(ctx.messages.texts(), QStringList({SaleRecorder::confirmed()}));
    EXPECT_EQ(column("FECHA.mdb", "SELECT CODIGO || '|' || A2 || '|' || TP FROM CADA ORDER BY CODIGO"),
              QStringList({"00000001|ANA|ABERTO", "00000002|BETO|FECHADO"}));
    EXPECT_EQ(column("regi.mdb", "SELECT NRF || '|' || CLI || '|' || produto FROM regi"),
              QStringList({"00000002|BETO|ESCOVA"}));
    w->close();
}

// A bar code read into the quantity field is refused with a message, typed as the reader types
// it and the button clicked through the program's event dispatch: the program goes on, the
// ticket's closing as it was, and the next product is taken.
TEST_F(SERTest, AHugeQuantityIsRefusedAndTheTicketGoesOn)
{
    SER* w = openShown();
    ASSERT_TRUE(w);
    openVisit(w);
    click(w, "Command10");
    w->G1->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(w->G1, QStringLiteral("7891234567895"));
    QTest::keyClick(w->G1, Qt::Key_Tab);
    pick(w->G2, QStringLiteral("ESMALTE"));
    pick(w->G4, QStringLiteral("BIA"));
    ctx.messages.clear();
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(ctx.messages.texts(), QStringList({salelimits::quantityTooLarge()}));
    EXPECT_EQ(QApplication::focusWidget(), w->G1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Grid3->rowCount(), 2);
    EXPECT_EQ(textOf(w->TT3), QStringLiteral("80,00"));

    test::typeOver(w->G1, QStringLiteral("2"));
    QTest::keyClick(w->G1, Qt::Key_Tab);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(w->Grid3->rowCount(), 3);
    EXPECT_EQ(textOf(w->TT3), QStringLiteral("100,00"));
    w->close();
}

// A payment line of 0,00 is refused where it is launched; with no payment line, an amount received
// short of the total is refused naming the rest to launch to "Contas".
TEST_F(SERTest, APaymentOfNothingAndAShortAmountReceivedAreRefused)
{
    SER* w = openShown();
    ASSERT_TRUE(w);
    openVisit(w);
    click(w, "Command10");
    pick(w->ff3, QStringLiteral("DINHEIRO"));
    w->S4->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->S4, QStringLiteral("C"));
    EXPECT_EQ(textOf(w->S4), QStringLiteral("Caixa"));
    ctx.messages.clear();
    click(w, "Command4"); // the amount is 0,00
    EXPECT_EQ(ctx.messages.texts(), QStringList({SaleRecorder::paymentWithoutAmount()}));
    EXPECT_EQ(w->Grid6->rowCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w->S2);

    typeThenTab(w->ff1, QStringLiteral("60"));
    EXPECT_EQ(textOf(w->S2), QStringLiteral("20,00"));
    const QStringList before = salon();
    ctx.messages.clear();
    click(w, "Command5");
    EXPECT_EQ(ctx.messages.texts(),
              QStringList({SaleRecorder::receivedShort(test::money("60"), test::money("80"))}));
    EXPECT_TRUE(ctx.messages.last().contains(QStringLiteral("20,00")));
    EXPECT_EQ(salon(), before);
    EXPECT_EQ(QApplication::focusWidget(), w->S1);

    // What was received to "Caixa" and the rest to "Contas": the sale is recorded.
    typeThenTab(w->S2, QStringLiteral("60"));
    click(w, "Command4");
    typeThenTab(w->S2, QStringLiteral("20"));
    w->S4->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->S4, Qt::Key_Down);
    EXPECT_EQ(textOf(w->S4), QStringLiteral("Contas"));
    click(w, "Command4");
    ASSERT_EQ(w->Grid6->rowCount(), 2);
    ctx.messages.clear();
    click(w, "Command5");
    EXPECT_EQ(ctx.messages.texts(), QStringList({SaleRecorder::confirmed()}));
    EXPECT_EQ(column("Receber.mdb", "SELECT C5 FROM CADA"), QStringList({"200000"}));
    EXPECT_EQ(column("Caixa.Mdb", "SELECT A5 FROM CADA"), QStringList({"600000"}));
    w->close();
}

// The number field takes digits only and shows eight; "Abre comanda" on a number that exists is
// refused and adds nothing, and a new ticket takes the next number whatever was typed.
TEST_F(SERTest, TheNumberFieldTakesDigitsAndAnExistingNumberIsNotOpenedAgain)
{
    SER* w = openShown();
    ASSERT_TRUE(w);
    pick(w->V2, QStringLiteral("ANA"));
    click(w, "Command20");
    typeThenTab(w->V1, QStringLiteral("x1y"));
    EXPECT_EQ(textOf(w->V1), QStringLiteral("00000001"));
    pick(w->V2, QStringLiteral("BETO"));
    ctx.messages.clear();
    click(w, "Command20");
    EXPECT_EQ(ctx.messages.texts(),
              QStringList({TicketHeaderStore::numberExists(QStringLiteral("00000001"))}));
    typeThenTab(w->V1, QStringLiteral("42"));
    EXPECT_EQ(textOf(w->V1), QStringLiteral("00000042"));
    click(w, "Command20");
    EXPECT_EQ(textOf(w->V1), QStringLiteral("00000002"));
    EXPECT_EQ(textOf(w->C1), QStringLiteral("00000002"));
    EXPECT_EQ(column("FECHA.mdb", "SELECT CODIGO || '|' || A2 FROM CADA ORDER BY CODIGO"),
              QStringList({"00000001|ANA", "00000002|BETO"}));
    EXPECT_EQ(w->Grid2->rowCount(), 2);
    EXPECT_EQ(textOf(w->n2), QStringLiteral("2"));
    w->close();
}

struct SERRefusedValueTest : SERTest, ::testing::WithParamInterface<test::PastTheGuards>
{
    // The other tool stores the value in `field` of `file`'s row `where` (a statement's condition),
    // and the next start makes the guards again. What the window tells of it: the file, the field
    // and the row's `code`, or its `rowid` when the file's rows have no code, and the `line` among
    // those that share the code.
    QString store(const QString& file, const QString& table, const QString& field, const QString& where,
                  const QString& code, qint64 rowid = 0, const QString& line = {})
    {
        test::storeAsAnotherTool(ctx.temp.file(file),
                                 QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4")
                                     .arg(table, field, QString::fromLatin1(GetParam().sql), where));
        DataFolder(ctx.temp.path()).prepare();
        return storedamount::invalidMessage(file, field, code, GetParam().outOfBounds, rowid, line);
    }
    // The same on the ESCOVA line of `ticket`, the file's line `rowid`, named by its ticket, its
    // service and its date.
    QString storeOnEscova(const QString& ticket, qint64 rowid)
    {
        const QString date = column(QStringLiteral("TABE.mdb"),
                                    QStringLiteral("SELECT DATA FROM TABE WHERE rowid = %1").arg(rowid))
                                 .value(0);
        return store(QStringLiteral("TABE.mdb"), QStringLiteral("TABE"), QStringLiteral("VL"),
                     QStringLiteral("A1 = '%1' AND A4 = 'ESCOVA'").arg(ticket), ticket, rowid,
                     storedamount::lineName(QStringLiteral("ESCOVA"), date, rowid));
    }
};

// ANA's open ticket (CORTE 50,00, ESCOVA 30,00) whose ESCOVA another tool changed, picked from the
// open tickets: the refusal names the line, and the window stays on BETO's ticket that it showed,
// with its number, client, line and total; "Lança" there shows BETO's total as the ticket holds it.
// Once BETO's ESCOVA is changed so too, the next "Lança", or BETO's ticket picked again, shows no
// line, no total and no closing made of them, the tips saying why, and nothing is launched, closed,
// printed or recorded over the ticket until one is whole again (picked once mended, "Nova comanda").
TEST_P(SERRefusedValueTest, ATicketWhoseLinesAreRefusedIsNeitherTakenNorMixedWithAnother)
{
    SER* w = openShown();
    ASSERT_TRUE(w);
    openVisit(w); // 00000001: CORTE (the file's line 1), ESCOVA (line 2)
    click(w, "Command19");
    pick(w->V2, QStringLiteral("BETO"));
    click(w, "Command20");
    pick(w->SERVI, QStringLiteral("ESCOVA")); // line 3
    pick(w->A3, QStringLiteral("BIA"));
    click(w, "Command1");
    ASSERT_EQ(textOf(w->V1), QStringLiteral("00000002"));
    ASSERT_EQ(w->Grid2->rowCount(), 2);

    const QString anasRefused = storeOnEscova(QStringLiteral("00000001"), 2);
    ctx.messages.clear();
    test::doubleClickRow(w->Grid2, 0);
    EXPECT_EQ(ctx.messages.texts(), QStringList{anasRefused});
    EXPECT_EQ(textOf(w->V1), QStringLiteral("00000002"));
    EXPECT_EQ(textOf(w->C1), QStringLiteral("00000002"));
    EXPECT_EQ(textOf(w->V2), QStringLiteral("BETO"));
    EXPECT_EQ(textOf(w->C2), QStringLiteral("BETO"));
    ASSERT_EQ(w->Grid1->rowCount(), 1);
    EXPECT_EQ(rowOf(w->Grid1, 0), QStringList({"00000002", "BETO", "BIA", "ESCOVA", "09:15", "", "30,00"}));
    EXPECT_EQ(textOf(w->nr), QStringLiteral("1"));
    EXPECT_EQ(textOf(w->tt), QStringLiteral("30,00"));

    pick(w->SERVI, QStringLiteral("CORTE")); // line 4
    click(w, "Command1");
    EXPECT_EQ(w->Grid1->rowCount(), 2);
    EXPECT_EQ(textOf(w->tt), QStringLiteral("80,00"));

    // BETO's ticket closed, then its ESCOVA changed so too; the ticket in hand meets it at a line
    // launched (written, but not shown) or when picked again. Each time the value is mended first
    // and the ticket picked again, whole.
    const std::pair<const char*, std::function<void()>> meetings[] = {
        {"a line launched",
         [&] {
             pick(w->SERVI, QStringLiteral("CORTE"));
             click(w, "Command1");
             EXPECT_EQ(column("TABE.mdb", "SELECT A4 FROM TABE WHERE A1 = '00000002' ORDER BY ID"),
                       QStringList({"ESCOVA", "CORTE", "CORTE"}));
         }},
        {"the ticket picked again", [&] { test::doubleClickRow(w->Grid2, 1); }},
    };
    for (const auto& [meeting, meet] : meetings) {
        SCOPED_TRACE(meeting);
        test::storeAsAnotherTool(ctx.temp.file(QStringLiteral("TABE.mdb")),
                                 QStringLiteral("UPDATE TABE SET VL = 300000 WHERE rowid = 3"));
        DataFolder(ctx.temp.path()).prepare();
        test::doubleClickRow(w->Grid2, 1);
        for (QPushButton* b : {w->Command1, w->Command10, w->Command17})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_EQ(w->tt->toolTip(), QString());
        click(w, "Command10");
        EXPECT_EQ(textOf(w->C1), QStringLiteral("00000002"));
        EXPECT_FALSE(textOf(w->TT3).isEmpty());

        SSTabTo(w, 0);
        const QString betosRefused = storeOnEscova(QStringLiteral("00000002"), 3);
        ctx.messages.clear();
        meet();
        EXPECT_EQ(ctx.messages.texts(), QStringList{betosRefused});
        EXPECT_EQ(textOf(w->V1), QStringLiteral("00000002"));
        EXPECT_EQ(w->Grid1->rowCount(), 0);
        for (QLabel* figure : {w->nr, w->tt, w->TT1, w->TT2, w->TT3}) {
            EXPECT_EQ(textOf(figure), QString()) << figure->objectName().toStdString();
            EXPECT_EQ(figure->toolTip(), betosRefused) << figure->objectName().toStdString();
        }
        for (QPushButton* b : {w->Command1, w->Command10, w->Command17})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        SSTabTo(w, 1);
        EXPECT_EQ(w->Grid3->rowCount(), 0);
        expectRecordingRefused(w, TicketEditor::closeFirst(QStringLiteral("00000002")));
        SSTabTo(w, 0);
    }

    click(w, "Command19");
    for (QPushButton* b : {w->Command1, w->Command10, w->Command17})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    for (QLabel* figure : {w->nr, w->tt, w->TT3}) {
        EXPECT_EQ(textOf(figure), QStringLiteral("0")) << figure->objectName().toStdString();
        EXPECT_EQ(figure->toolTip(), QString()) << figure->objectName().toStdString();
    }
    w->close();
}

// The open tickets' count and the client's receivables beside the client's name are made whole or
// not at all: over a value another tool stored past the guards the figure is empty, its tip and the
// message naming the row, never the count or the figure the window showed before.
TEST_P(SERRefusedValueTest, TheOpenTicketsAndTheClientsReceivablesShowNoFigureOverARefusedValue)
{
    test::addReceivable(ctx.folder(), "000001", "ANA", today, test::money("30"), "A");
    test::addReceivable(ctx.folder(), "000002", "BETO", today, test::money("7"), "A");
    SER* w = openShown();
    ASSERT_TRUE(w);
    openVisit(w);
    EXPECT_EQ(textOf(w->ttt), QStringLiteral("30,00"));
    click(w, "Command19");
    pick(w->V2, QStringLiteral("BETO"));
    EXPECT_EQ(textOf(w->ttt), QStringLiteral("7,00"));
    EXPECT_EQ(textOf(w->n2), QStringLiteral("1"));

    const QString receivable =
        store(QStringLiteral("Receber.mdb"), QStringLiteral("CADA"), QStringLiteral("C5"),
              QStringLiteral("CODIGO = '000001'"), QStringLiteral("000001"));
    ctx.messages.clear();
    pick(w->V2, QStringLiteral("ANA"));
    EXPECT_EQ(ctx.messages.texts(), QStringList{receivable});
    EXPECT_EQ(textOf(w->ttt), QString());
    EXPECT_EQ(w->ttt->toolTip(), receivable);
    pick(w->V2, QStringLiteral("BETO"));
    EXPECT_EQ(textOf(w->ttt), QStringLiteral("7,00"));
    EXPECT_EQ(w->ttt->toolTip(), QString());

    const QString ticket = store(QStringLiteral("FECHA.mdb"), QStringLiteral("CADA"), QStringLiteral("TOTAL"),
                                 QStringLiteral("CODIGO = '00000001'"), QStringLiteral("00000001"));
    ctx.messages.clear();
    click(w, "Command19");
    EXPECT_EQ(ctx.messages.texts(), QStringList{ticket});
    EXPECT_EQ(w->Grid2->rowCount(), 0);
    EXPECT_EQ(textOf(w->n2), QString());
    EXPECT_EQ(w->n2->toolTip(), ticket);
    w->close();
}

INSTANTIATE_TEST_SUITE_P(PastTheGuards, SERRefusedValueTest, test::valuesPastTheGuards(), test::nameOf);

} // namespace

// A salon of thousands of clients: no box of the ticket holds more than a page of rows, the
// client box completes what is typed from the file (letter case ignored, accents not), its list
// shows the names beginning with what was typed a page at a time, and the name picked opens the
// ticket.
TEST_F(SERTest, TheClientBoxCompletesFromTheFileAPageAtATime)
{
    {
        DataFile clients(ctx.folder(), QStringLiteral("CLIENTE.Mdb"));
        clients.exec(QStringLiteral("BEGIN"));
        for (int i = 1; i <= 5000; ++i) {
            const QString name = QStringLiteral("CLIENTE %1").arg(i, 5, 10, QChar(u'0'));
            clients.exec(QStringLiteral("INSERT INTO CLIENTE (CD, A1, NOMEBUSCA) VALUES (?, ?, ?)"),
                         {QStringLiteral("%1").arg(i + 1, 5, 10, QChar(u'0')), name, text::folded(name)});
        }
        clients.exec(QStringLiteral("COMMIT"));
    }
    test::addClient(ctx.folder(), QStringLiteral("09001"), QStringLiteral("JOSÉ D'ÁVILA"));
    test::addClient(ctx.folder(), QStringLiteral("09002"), QStringLiteral("JOSE SILVA"));
    test::addClient(ctx.folder(), QStringLiteral("09003"), QStringLiteral("Çarina 50%_x"));

    SER* w = openShown();
    ASSERT_TRUE(w);
    const auto noBoxHoldsMoreThanAPage = [&] {
        for (const QComboBox* box : w->findChildren<QComboBox*>())
            EXPECT_LE(box->count(), NamePageModel::PageSize) << box->objectName().toStdString();
    };
    noBoxHoldsMoreThanAPage();
    EXPECT_EQ(w->V2->count(), 0); // nothing read at the opening

    const struct
    {
        QString typed;
        QString shown;
    } cases[] = {
        {QStringLiteral("josé"), QStringLiteral("JOSÉ D'ÁVILA")},
        {QStringLiteral("jose"), QStringLiteral("JOSE SILVA")},
        {QStringLiteral("JOSÉ D'"), QStringLiteral("JOSÉ D'ÁVILA")},
        {QStringLiteral("çarina 50%_"), QStringLiteral("Çarina 50%_x")},
        {QStringLiteral("cliente 0420"), QStringLiteral("CLIENTE 04200")},
        {QStringLiteral("ZÉLIA"), QStringLiteral("ZÉLIA")}, // not a client: stays as typed
    };
    for (const auto& c : cases) {
        test::typeOver(w->V2, c.typed);
        EXPECT_EQ(textOf(w->V2), c.shown) << c.typed.toStdString();
        noBoxHoldsMoreThanAPage();
    }

    // The list dropped down: the names beginning with what was typed, the next page when scrolled
    // to its end; a click on one puts it in the box.
    test::typeOver(w->V2, QStringLiteral("cliente 01"));
    QTest::keyClick(w->V2, Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->V2->view()->isVisible(); }));
    EXPECT_EQ(w->V2->count(), NamePageModel::PageSize);
    EXPECT_EQ(w->V2->itemText(0), QStringLiteral("CLIENTE 01000"));
    w->V2->view()->scrollToBottom();
    QApplication::processEvents();
    EXPECT_EQ(w->V2->count(), 2 * NamePageModel::PageSize);
    EXPECT_EQ(w->V2->itemText(2 * NamePageModel::PageSize - 1), QStringLiteral("CLIENTE 01199"));
    const QModelIndex picked = w->V2->model()->index(5, 0);
    w->V2->view()->scrollTo(picked);
    QTest::mouseClick(w->V2->view()->viewport(), Qt::LeftButton, {},
                      w->V2->view()->visualRect(picked).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->V2->view()->isVisible(); }));
    EXPECT_EQ(textOf(w->V2), QStringLiteral("CLIENTE 01005"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    click(w, "Command20");
    EXPECT_EQ(ctx.messages.last(), TicketHeaderStore::openedMessage());
    EXPECT_EQ(column(QStringLiteral("FECHA.mdb"), QStringLiteral("SELECT A2 FROM CADA")),
              QStringList{QStringLiteral("CLIENTE 01005")});
    w->close();
}

// Picking a product, however long its description, moves nothing of the product panel: the
// quantity keeps its width and the product box its place, on the window as a 1366x768 screen shows
// it; the description is shown whole.
TEST_F(SERTest, APickedProductMovesNothingInTheProductPanel)
{
    const QString longName = QStringLiteral("ESMALTE CINTILANTE VERMELHO PAIXÃO 8ML");
    test::insertRow(ctx.folder(), "produ.mdb", "CLIENTE",
                    {{"CD", "00008"}, {"A1", longName}, {"A8", QVariant::fromValue(test::money("12"))}});
    SER* w = openShown();
    ASSERT_TRUE(w);
    w->resize(1366, 700);
    openVisit(w);
    click(w, "Command10");
    QApplication::processEvents();
    const auto places = [&] {
        QList<QRect> out;
        for (QWidget* c : {static_cast<QWidget*>(w->G1), static_cast<QWidget*>(w->G2),
                           static_cast<QWidget*>(w->G3), static_cast<QWidget*>(w->G4)})
            out << QRect(c->mapTo(w, QPoint()), c->size());
        return out;
    };
    const QList<QRect> before = places();
    for (const char* typed : {"esm", "ESMALTE C"}) {
        SCOPED_TRACE(typed);
        test::typeOver(w->G2, QString::fromUtf8(typed));
        QApplication::processEvents();
        EXPECT_EQ(places(), before);
    }
    EXPECT_EQ(textOf(w->p1), longName);
    EXPECT_GE(w->p1->contentsRect().width(), w->p1->fontMetrics().horizontalAdvance(longName));
    w->close();
}

// The product panel shows the product the box names: empty while the box is empty, and
// "< Lança" with no product chosen adds nothing and says so.
TEST_F(SERTest, TheProductPanelFollowsTheProductBox)
{
    SER* w = openShown();
    ASSERT_TRUE(w);
    openVisit(w);
    click(w, "Command10");
    ASSERT_EQ(w->Grid3->rowCount(), 2);
    const auto panel = [&] {
        return QStringList{textOf(w->cde), textOf(w->p1), textOf(w->p2), textOf(w->nes)};
    };
    const QStringList empty{QString(), QString(), QString(), QString()};
    EXPECT_EQ(panel(), empty);
    EXPECT_EQ(textOf(w->G2), QString());

    pick(w->G2, QStringLiteral("esm"));
    EXPECT_EQ(textOf(w->G2), QStringLiteral("ESMALTE"));
    EXPECT_EQ(panel(), QStringList({"00007", "ESMALTE", "10,00", "5,000"}));
    test::typeOver(w->G2, QString());
    EXPECT_EQ(panel(), empty);

    const struct
    {
        QString product; // typed into the box
        QString barCode;
    } nothingChosen[] = {
        {QString(), QString()},                // the seller alone (the user, already there)
        {QStringLiteral("XAMPU"), QString()},  // no product of that description
        {QString(), QStringLiteral("000000")}, // no product of that bar code
    };
    for (const auto& c : nothingChosen) {
        test::typeOver(w->G2, c.product);
        test::typeOver(w->G3, c.barCode);
        ctx.messages.clear();
        click(w, "Command2");
        EXPECT_EQ(ctx.messages.texts(), QStringList{TicketEditor::productMissing()})
            << c.product.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), w->G2);
        EXPECT_EQ(w->Grid3->rowCount(), 2);
        EXPECT_EQ(textOf(w->TT2), QStringLiteral("0"));
    }
    w->close();
}
