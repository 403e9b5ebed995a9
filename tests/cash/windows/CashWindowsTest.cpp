#include "../CashBookFixture.h"
#include "support/AnotherTool.h"
#include "support/FileHolder.h"
#include "support/KeptTotals.h"
#include "support/RecordingReports.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "accounts/AccountEntryStore.h"
#include "accounts/AccountSettlement.h"
#include "cash/CardSaleListModel.h"
#include "cash/CardSales.h"
#include "cash/CashBook.h"
#include "cash/CashListModel.h"
#include "cash/windows/ABRECX.h"
#include "cash/windows/CAIXA.h"
#include "cash/windows/CARTOES.h"
#include "cash/windows/CardAndFlowWindows.h"
#include "cash/windows/CashWindows.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/StoredAmount.h"
#include "data/Transaction.h"
#include "payables/windows/PayableWindows.h"
#include "receivables/ReceivableFixture.h"
#include "receivables/windows/ReceivableWindows.h"
#include "support/KeptTotals.h"
#include "support/Records.h"
#include "ticket/SaleRecorder.h"
#include "ticket/ServiceLineEditor.h"
#include "ticket/TicketEditor.h"
#include "ticket/TicketHeaderStore.h"
#include "ticket/TicketLineStore.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tervix;
using test::child;
using test::click;

namespace {

struct CashWindowsTest : ::testing::Test
{
    test::TestContext ctx;
    const QDate today{2026, 1, 1};

    void SetUp() override
    {
        ctx.clock.set(QDateTime(today, QTime(9, 15, 30)));
        registerCashWindows(ctx.windows);
        DataFile fp(ctx.folder(), QStringLiteral("fp.mdb"));
        fp.exec(QStringLiteral("INSERT INTO A1 (A1) VALUES ('DINHEIRO'), ('CARTÃO')"));
        DataFile c15(ctx.folder(), QStringLiteral("C15.Mdb"));
        c15.exec(QStringLiteral("INSERT INTO C15 (NOME) VALUES ('SALÃO D''ÁVILA')"));
    }

    void add(const QDate& d, const QString& op, const char* amount, const QString& type = {})
    {
        CashEntry e;
        e.date = d;
        e.operation = op;
        e.amount = Money::parse(QString::fromUtf8(amount)).value();
        e.type = type;
        e.history = QStringLiteral("x");
        CashBook(ctx.folder()).add(e);
    }

    CAIXA* open() { return ctx.windows.get<CAIXA>(QStringLiteral("CAIXA")); }

    // The cash window on screen and active, for tests that type as a person does.
    CAIXA* openShown()
    {
        auto* w = qobject_cast<CAIXA*>(ctx.windows.open(QStringLiteral("CAIXA")));
        EXPECT_TRUE(w && test::activate(w));
        return w;
    }

    // Types the ticket's number under "EXCLUSÃO DE COMANDA PELO NÚMERO:" and clicks "EXCLUIR COMANDA".
    static void deleteTicket(CAIXA* w, const QString& typed)
    {
        w->n1->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(w->n1, typed);
        click(w, "Command2");
    }

    // A visit of 80,00 (CORTE by BIA) recorded for `client`: 50,00 in cash and 30,00 on account,
    // the account 000001, or the 30,00 by card when `rest` is destination::card() (the ticket's
    // card sale). Answers the ticket's number, or nothing when the recording failed.
    QString recordVisitPartOnAccount(const QString& client, const QString& rest = destination::receivable())
    {
        const bool byCard = rest == destination::card();
        const QString number = TicketHeaderStore(ctx.folder()).open(client, today).header.number;
        if (!TicketLineStore(ctx.folder())
                 .add(number, client, "BIA", "CORTE", "", QDateTime(today, QTime(10, 0)))
                 .added)
            return {};
        TicketEditor editor;
        editor.close(number, client, TicketLineStore(ctx.folder()).openLines(number));
        editor.setPaymentForm(QStringLiteral("DINHEIRO"));
        editor.setProfessional(QStringLiteral("BIA"));
        if (!editor
                 .addPayment({today,
                              test::money("50"),
                              {},
                              destination::cash(),
                              QStringLiteral("SERVIÇOS"),
                              QStringLiteral("DINHEIRO")})
                 .done ||
            !editor
                 .addPayment({byCard ? today : today.addDays(30),
                              test::money("30"),
                              {},
                              rest,
                              QStringLiteral("SERVIÇOS"),
                              byCard ? QStringLiteral("CARTÃO") : QStringLiteral("BOLETO")})
                 .done)
            return {};
        SaleRecorder recorder(ctx.folder());
        return editor.record(recorder, today, QStringLiteral("SALÃO")).recorded ? number : QString();
    }

    // CORTE, priced 80,00, in the services.
    void addCorte()
    {
        test::insertRow(ctx.folder(), QStringLiteral("FILI.mdb"), QStringLiteral("FILI"),
                        {{QStringLiteral("A1"), QStringLiteral("CORTE")},
                         {QStringLiteral("A2"), QVariant::fromValue(test::money("80"))}});
    }

    // Types the control number 1 into the receivables search's "NR DE CONTROLE:" and leaves it
    // with Tab, as the front desk does: the account 000001 comes into the panel.
    static void typeControlNumber(QWidget* search)
    {
        child<QComboBox>(search, "CD")->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    // The same visit for ANA, with CORTE priced 80,00 in the services first: the ticket's cash
    // credit 0000001 and its receivable 000001 on an empty salon.
    QString recordCorteVisit(const QString& rest = destination::receivable())
    {
        addCorte();
        return recordVisitPartOnAccount(QStringLiteral("ANA"), rest);
    }

    // Types `keys` into the opening or closing window as soon as it shows, where the focus is,
    // then Enter (to "01- CONFIRMA") and Enter again (presses it). The window that is still open
    // afterwards (the typing failed) is closed, so the test goes on.
    void typeWhenShown(const char* name, const QString& keys)
    {
        shownAmount.clear();
        QTimer::singleShot(0, [this, name, keys] {
            auto* w = ctx.windows.find<CashMovementDialog>(QString::fromLatin1(name));
            ASSERT_TRUE(w);
            QPointer<CashMovementDialog> guard(w);
            shownAmount = w->A1->text();
            if (test::becameActive(w)) {
                EXPECT_EQ(QApplication::focusWidget(), w->A1) << name;
                QTest::keyClicks(QApplication::focusWidget(), keys);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QApplication::processEvents(); // Enter moves on as Tab does, once the key is done
                EXPECT_EQ(QApplication::focusWidget(), w->Command28) << name;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            } else {
                ADD_FAILURE() << name << " never became active";
            }
            stayedOpen = guard && guard->isVisible();
            if (stayedOpen)
                guard->reject();
        });
    }
    QString shownAmount; // what the amount field of the last opening or closing window showed
    bool stayedOpen = false;

    // Types into the hand entry's history and amount as a person does, then saves with the
    // toolbar button or the menu's "Grava" (which leaves the focus where it is).
    void typeEntry(CAIXA* w, const QString& history, const QString& amountKeys, bool fromMenu = false)
    {
        w->A6->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(w->A6, history);
        QTest::keyClick(w->A6, Qt::Key_Tab);
        QTest::keyClicks(w->A5, amountKeys);
        if (fromMenu)
            w->findChild<QAction*>(QStringLiteral("gf"))->trigger();
        else
            click(w, "Command16");
    }

    static QString text(QWidget* w, const char* name) { return child<QLabel>(w, name)->text(); }
    // A cell of the entry list as it shows.
    static QString cell(CAIXA* w, int row, int column)
    {
        return w->Grid1->model()->index(row, column).data().toString();
    }

    // Confirms the opening or closing window as soon as it shows.
    void confirmWhenShown(const char* name, const QString& amount = {})
    {
        QTimer::singleShot(0, [this, name, amount] {
            auto* w = ctx.windows.find<CashMovementDialog>(QString::fromLatin1(name));
            ASSERT_TRUE(w);
            if (!amount.isNull())
                test::typeOver(w->A1, amount); // over the amount shown
            click(w, "Command28");
        });
    }
};

TEST_F(CashWindowsTest, TheDayViewShowsTodaysEntriesAndTheWholeBooksBalance)
{
    add(today, CashEntry::credit(), "100,00");
    add(today, CashEntry::debit(), "0,50");
    add(QDate(2025, 12, 31), CashEntry::credit(), "1.000,00"); // yesterday, across the year's end
    add(QDate(2026, 1, 2), CashEntry::debit(), "10,00");
    {
        DataFile r(ctx.folder(), QStringLiteral("Receber.mdb"));
        r.exec(QStringLiteral("INSERT INTO CADA (CODIGO, TP, C1, C5) VALUES ('000001', 'A', ?, ?), "
                              "('000002', 'B', ?, ?)"),
               {dates::bindable(today), qlonglong(Money::fromUnits(40).raw()), dates::bindable(today),
                qlonglong(Money::fromUnits(7).raw())});
    }
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Caixa"));
    ASSERT_EQ(w->Grid1->model()->rowCount(), 2);
    EXPECT_EQ(cell(w, 1, 4), QStringLiteral(",50"));
    EXPECT_EQ(cell(w, 1, 6), QStringLiteral("0000002"));
    EXPECT_EQ(cell(w, 1, 7), QStringLiteral("01/01/2026"));
    EXPECT_EQ(text(w, "A7"), QStringLiteral("0,50"));
    EXPECT_EQ(text(w, "A8"), QStringLiteral("100,00"));
    EXPECT_EQ(text(w, "A9"), QStringLiteral("99,50"));
    EXPECT_EQ(text(w, "AX"), QStringLiteral("1.089,50"));
    EXPECT_EQ(text(w, "VP"), QStringLiteral("40,00"));
    EXPECT_EQ(w->A1->text(), QStringLiteral("01/01/2026"));
    EXPECT_EQ(w->A4->count(), 2);
    EXPECT_EQ(w->Grid2->rowCount(), 2);

    // The date view of yesterday, then the whole book.
    test::typeOver(w->A1, QStringLiteral("31122025"));
    click(w, "Command3");
    ASSERT_EQ(w->Grid1->model()->rowCount(), 1);
    EXPECT_EQ(text(w, "A9"), QStringLiteral("1.000,00"));
    EXPECT_EQ(text(w, "AX"), QStringLiteral("1.089,50")); // left as it was
    click(w, "Command4");
    ASSERT_EQ(w->Grid1->model()->rowCount(), 4);
    EXPECT_EQ(cell(w, 0, 7), QStringLiteral("31/12/2025"));
    EXPECT_EQ(cell(w, 3, 7), QStringLiteral("02/01/2026"));
    EXPECT_EQ(text(w, "A9"), QStringLiteral("1.089,50"));
    w->close();
}

TEST_F(CashWindowsTest, SavingSelectingAndDeletingAnEntry)
{
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    w->A2->setCurrentIndex(w->A2->findText(CashEntry::credit()));
    test::typeThenTab(w->A5, QStringLiteral("12,34"));
    click(w, "Command16");
    EXPECT_EQ(ctx.messages.last(),
              QStringLiteral("O campo [Descritivo / Histórico], não pode ficar em branco."));
    EXPECT_TRUE(CashBook(ctx.folder()).allEntries().isEmpty());

    // Document, payment form and history in the Enter order, then the date below the list.
    test::typeThenTab(w->A3, QStringLiteral("77"));
    test::typeThenTab(w->A4, QStringLiteral("DINHEIRO"));
    test::typeThenTab(w->A6, QStringLiteral("Corte D'Ávila 50%"));
    test::typeOver(w->A1, QStringLiteral("31122025")); // saved with that date, the list stays on today
    click(w, "Command16");
    const QList<CashEntry> stored = CashBook(ctx.folder()).allEntries();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].date, QDate(2025, 12, 31));
    EXPECT_EQ(stored[0].operation, CashEntry::credit());
    EXPECT_EQ(stored[0].amount, Money::fromHundredths(1234));
    EXPECT_EQ(stored[0].history, QStringLiteral("Corte D'Ávila 50%"));
    EXPECT_EQ(stored[0].salonName, QStringLiteral("SALÃO D'ÁVILA"));
    EXPECT_EQ(w->NN->text(), QStringLiteral("0000001"));
    EXPECT_EQ(w->Grid1->model()->rowCount(), 0);
    EXPECT_EQ(w->A1->text(), QStringLiteral("01/01/2026"));
    EXPECT_EQ(w->A5->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(w->A6->text().isEmpty());
    EXPECT_EQ(text(w, "AX"), QStringLiteral("12,34"));

    // Select it from the full view: the fields take it and the row leaves the list.
    click(w, "Command4");
    ASSERT_EQ(w->Grid1->model()->rowCount(), 1);
    emit w->Grid1->doubleClicked(w->Grid1->model()->index(0, 0));
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Conta selecionada."));
    EXPECT_EQ(w->A6->text(), QStringLiteral("Corte D'Ávila 50%"));
    EXPECT_EQ(w->A5->text(), QStringLiteral("12,34"));
    EXPECT_EQ(w->A1->text(), QStringLiteral("31/12/2025"));
    EXPECT_EQ(w->Grid1->model()->rowCount(), 0);

    ctx.messages.answer(MessageService::Answer::No);
    w->findChild<QAction*>(QStringLiteral("fd"))->trigger(); // the menu's "Apaga"
    EXPECT_EQ(CashBook(ctx.folder()).allEntries().size(), 1);
    click(w, "Command11"); // answered Yes
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Exclusão realizada com sucesso."));
    EXPECT_TRUE(CashBook(ctx.folder()).allEntries().isEmpty());
    EXPECT_EQ(w->A4->count(), 2); // the lists are loaded again, each item once
    EXPECT_EQ(w->A2->count(), 2);
    ctx.messages.clear();
    click(w, "Command11"); // nothing left to delete: no message after the question
    EXPECT_EQ(ctx.messages.texts(), QStringList({"Deseja realmente apagar este lançamento?"}));
    w->close();
}

TEST_F(CashWindowsTest, OpeningAndClosingTheCashBringTheDayToZero)
{
    add(today, CashEntry::credit(), "10,00");
    add(today, CashEntry::debit(), "60,00");
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "A9"), QStringLiteral("-50,00"));

    confirmWhenShown("ABRECX", QStringLiteral("5,50"));
    click(w, "Command13");
    EXPECT_EQ(text(w, "A8"), QStringLiteral("15,50"));
    EXPECT_EQ(text(w, "A9"), QStringLiteral("-44,50"));

    // The closing opens with the day's balance, negative here, and debits it as it stands.
    confirmWhenShown("FECHACX");
    click(w, "Command12");
    EXPECT_EQ(text(w, "A9"), QStringLiteral("0,00"));
    const QList<CashEntry> e = CashBook(ctx.folder()).entriesOn(today);
    ASSERT_EQ(e.size(), 4);
    EXPECT_EQ(e[2].history, QStringLiteral("Abertura de cx - saldo inicial."));
    EXPECT_EQ(e[2].document, QStringLiteral("09:15:30"));
    EXPECT_EQ(e[3].history, QStringLiteral("Fechamento de cx - retirada."));
    EXPECT_EQ(e[3].operation, CashEntry::debit());
    EXPECT_EQ(e[3].amount, -Money::fromHundredths(4450));
    EXPECT_TRUE(ctx.messages.texts().isEmpty());
    w->close();
}

TEST_F(CashWindowsTest, TheOpeningIsTypedWithItsThousandsPointAndConfirmedWithEnter)
{
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    QTimer::singleShot(0, [this] {
        auto* opening = ctx.windows.find<CashMovementDialog>(QStringLiteral("ABRECX"));
        ASSERT_TRUE(opening);
        ASSERT_TRUE(test::becameActive(opening));
        test::typeOver(opening->A1, QStringLiteral("1.500,00"));
        QTest::keyClick(opening->A1, Qt::Key_Return); // to the button, as Tab
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), opening->Command28);
        QTest::keyClick(opening->Command28, Qt::Key_Return);
    });
    click(w, "Command13");
    const QList<CashEntry> e = CashBook(ctx.folder()).entriesOn(today);
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0].amount, Money::fromUnits(1500));
    EXPECT_TRUE(ctx.messages.texts().isEmpty());
    w->close();
}

TEST_F(CashWindowsTest, TotalsByPaymentFormForTheDateInTheField)
{
    add(today, CashEntry::credit(), "100,00", QStringLiteral("DINHEIRO"));
    add(today, CashEntry::debit(), "30,00", QStringLiteral("DINHEIRO"));
    {
        DataFile c(ctx.folder(), QStringLiteral("cartao.mdb"));
        c.exec(QStringLiteral("INSERT INTO cartao (data, cartao, valor) VALUES (?, 'CARTÃO', ?)"),
               {dates::bindable(today), qlonglong(Money::fromHundredths(2525).raw())});
    }
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    for (int pass = 0; pass < 2; ++pass) { // twice gives the same figures
        click(w, "Command6");
        ASSERT_EQ(w->Grid2->rowCount(), 2);
        EXPECT_EQ(w->Grid2->item(0, 1)->text(), QStringLiteral("CARTÃO"));
        EXPECT_EQ(w->Grid2->item(0, 0)->text(), QStringLiteral("25,25"));
        EXPECT_EQ(w->Grid2->item(1, 0)->text(), QStringLiteral("100,00"));
        EXPECT_EQ(text(w, "TT1"), QStringLiteral("125,25"));
    }
    test::typeOver(w->A1, QStringLiteral("31122025"));
    click(w, "Command6");
    EXPECT_EQ(w->Grid2->item(1, 0)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(text(w, "TT1"), QStringLiteral("0,00"));
    w->close();
}

// Entering an amount field selects what it shows, so what is typed replaces it: the opening's
// "0,00", the closing's proposed balance and the hand entry's "0,00".
TEST_F(CashWindowsTest, TypedAmountsReplaceWhatTheFieldShows)
{
    add(today, CashEntry::credit(), "80,00");
    CAIXA* w = openShown();
    ASSERT_TRUE(w);

    typeWhenShown("ABRECX", QStringLiteral("150,00"));
    click(w, "Command13");
    typeWhenShown("FECHACX", QStringLiteral("20.5"));
    click(w, "Command12");

    // The hand entry: its amount is reached with Tab from the history, as the Enter order goes.
    ASSERT_TRUE(test::activate(w));
    w->A6->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w->A6, QStringLiteral("Troco"));
    QTest::keyClick(w->A6, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->A5);
    QTest::keyClicks(w->A5, QStringLiteral("12,34"));
    QTest::keyClick(w->A5, Qt::Key_Return);
    QApplication::processEvents();
    click(w, "Command16");

    const QList<CashEntry> e = CashBook(ctx.folder()).entriesOn(today);
    ASSERT_EQ(e.size(), 4);
    struct Case
    {
        QString history, operation;
        const char* amount;
    };
    const Case cases[] = {
        {CashBook::openingHistory(), CashEntry::credit(), "150,00"},
        {CashBook::closingHistory(), CashEntry::debit(), "20,50"},
        {QStringLiteral("Troco"), CashEntry::debit(), "12,34"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].history.toStdString());
        EXPECT_EQ(e[i + 1].history, cases[i].history);
        EXPECT_EQ(e[i + 1].operation, cases[i].operation);
        EXPECT_EQ(e[i + 1].amount, Money::parse(QString::fromUtf8(cases[i].amount)).value());
    }
    EXPECT_TRUE(ctx.messages.texts().isEmpty()) << ctx.messages.texts().join(u'|').toStdString();
    w->close();
}

// The delete acts on the entry last saved or picked, once: afterwards nothing is held, so a later
// posting that takes the freed code (the opening here) is never deleted in its place.
TEST_F(CashWindowsTest, ADeleteLetsGoOfItsEntry)
{
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    typeEntry(w, QStringLiteral("Troco"), QStringLiteral("5"));
    ASSERT_EQ(w->NN->text(), QStringLiteral("0000001"));
    click(w, "Command11");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Exclusão realizada com sucesso."));
    EXPECT_TRUE(w->NN->text().isEmpty());

    typeWhenShown("ABRECX", QStringLiteral("150"));
    click(w, "Command13");
    const QList<CashEntry> opened = CashBook(ctx.folder()).allEntries();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].code, QStringLiteral("0000001")); // the freed code, given again
    ctx.messages.clear();
    click(w, "Command11");
    EXPECT_EQ(ctx.messages.texts(), QStringList({"Deseja realmente apagar este lançamento?"}));
    EXPECT_EQ(CashBook(ctx.folder()).allEntries().size(), 1);
    w->close();
}

// A picked entry leaves the list while it is held; answering "Não" to its deletion puts it back
// where it was, and the book keeps it.
TEST_F(CashWindowsTest, AnsweringNoKeepsThePickedEntryInTheList)
{
    add(today, CashEntry::credit(), "10,00");
    add(today, CashEntry::debit(), "2,00");
    add(today, CashEntry::credit(), "3,00");
    CAIXA* w = open();
    ASSERT_TRUE(w);
    const auto codes = [w] {
        QStringList out;
        for (int r = 0; r < w->Grid1->model()->rowCount(); ++r)
            out << cell(w, r, 6);
        return out;
    };
    const QStringList all{"0000001", "0000002", "0000003"};
    ASSERT_EQ(codes(), all);
    emit w->Grid1->doubleClicked(w->Grid1->model()->index(1, 0));
    EXPECT_EQ(codes(), QStringList({"0000001", "0000003"}));
    ctx.messages.answer(MessageService::Answer::No);
    click(w, "Command11");
    EXPECT_EQ(codes(), all);
    EXPECT_EQ(cell(w, 1, 4), QStringLiteral("2,00"));
    EXPECT_EQ(CashBook(ctx.folder()).allEntries().size(), 3);
    EXPECT_EQ(w->NN->text(), QStringLiteral("0000002")); // still held: "Sim" deletes it now
    click(w, "Command11");
    EXPECT_EQ(codes(), QStringList({"0000001", "0000003"}));
    EXPECT_EQ(CashBook(ctx.folder()).allEntries().size(), 2);
    w->close();
}

// The closing proposes the balance of its own day, today, whatever list the window shows.
TEST_F(CashWindowsTest, TheClosingProposesTheBalanceOfItsOwnDay)
{
    add(QDate(2025, 12, 31), CashEntry::credit(), "1.000,00");
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    const char* views[] = {"Command4" /* VER TODOS */, "Command3" /* POR DATA, yesterday */, nullptr};
    for (const char* view : views) {
        SCOPED_TRACE(view ? view : "day view");
        add(today, CashEntry::credit(), "100,00");
        add(today, CashEntry::debit(), "30,00");
        w->CARREGA();
        test::typeOver(w->A1, QStringLiteral("31122025"));
        if (view)
            click(w, view);
        typeWhenShown("FECHACX", QString()); // confirmed as proposed
        click(w, "Command12");
        EXPECT_EQ(shownAmount, QStringLiteral("70,00"));
        EXPECT_EQ(CashBook(ctx.folder()).totalsOn(today).balance(), Money());
        EXPECT_EQ(text(w, "A9"), QStringLiteral("0,00"));
        ASSERT_TRUE(test::activate(w));
    }
    EXPECT_EQ(CashBook(ctx.folder()).totalsOn(QDate(2025, 12, 31)).balance(), Money::fromUnits(1000));
    w->close();
}

// An amount field left empty (every key typed was refused) is no amount: the entry is refused as
// a lone comma is, never stored as zero.
TEST_F(CashWindowsTest, AnEmptyAmountIsRefusedLikeALoneComma)
{
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    struct Case
    {
        const char* what;
        QString keys;
        bool fromMenu;
    };
    const Case cases[] = {
        {"letters over the selected amount, then the button", QStringLiteral("\babc"), false},
        {"letters over the selected amount, then the menu", QStringLiteral("\babc"), true},
        {"a lone comma", QStringLiteral(","), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctx.messages.clear();
        typeEntry(w, QStringLiteral("Troco"), c.keys, c.fromMenu);
        EXPECT_EQ(ctx.messages.texts(), QStringList({"Valor inválido."}));
        EXPECT_EQ(QApplication::focusWidget(), w->A5);
        w->A6->clear();
    }
    for (const char* window : {"ABRECX", "FECHACX"}) {
        SCOPED_TRACE(window);
        ctx.messages.clear();
        typeWhenShown(window, QStringLiteral("\babc"));
        click(w, window == QLatin1String("ABRECX") ? "Command13" : "Command12");
        EXPECT_EQ(ctx.messages.texts(), QStringList({"Valor inválido."}));
        EXPECT_TRUE(stayedOpen);
        ASSERT_TRUE(test::activate(w));
    }
    EXPECT_TRUE(CashBook(ctx.folder()).allEntries().isEmpty());
    w->close();
}

// An amount beyond what the program takes, typed in the hand entry, the opening or the closing:
// its message, and nothing in the book.
TEST_F(CashWindowsTest, AnAmountBeyondTheBoundIsRefusedWithItsMessage)
{
    // What "Contas a Receber" says of the same amount: the cash window says it in the same words.
    registerReceivableWindows(ctx.windows);
    QWidget* accounts = ctx.windows.open(QStringLiteral("Receber"));
    ASSERT_TRUE(accounts && test::activate(accounts));
    test::typeThenTab(child(accounts, "c5"), QStringLiteral("1000000000"));
    test::typeThenTab(child(accounts, "c6"), QStringLiteral("ANA"));
    test::typeThenTab(child(accounts, "c9"), QStringLiteral("CORTE"));
    click(accounts, "Command20");
    const QString refusal = ctx.messages.last();
    EXPECT_EQ(refusal, amountlimit::tooLarge() + QStringLiteral(" Nada foi gravado."));
    accounts->close();
    ctx.messages.clear();

    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    typeEntry(w, QStringLiteral("Troco"), QStringLiteral("\b1.000.000.000,00"));
    EXPECT_EQ(ctx.messages.texts(), QStringList{refusal});
    for (const char* window : {"ABRECX", "FECHACX"}) {
        SCOPED_TRACE(window);
        ctx.messages.clear();
        typeWhenShown(window, QStringLiteral("\b99.999.999.999.999,99"));
        click(w, window == QLatin1String("ABRECX") ? "Command13" : "Command12");
        EXPECT_EQ(ctx.messages.texts(), QStringList{refusal});
        ASSERT_TRUE(test::activate(w));
    }
    EXPECT_TRUE(CashBook(ctx.folder()).allEntries().isEmpty());
    w->close();
}

} // namespace

TEST_F(CashWindowsTest, TheDayPrintShowsTheDaysEntries)
{
    test::RecordingReports reports;
    ctx.context.reports = &reports;
    ctx.session.salonName = QStringLiteral("SALÃO D'ÁVILA");
    add(today, CashEntry::credit(), "100,00");
    add(QDate(2025, 12, 31), CashEntry::credit(), "1.000,00");
    CAIXA* w = open();
    click(w, "Command10");
    ASSERT_EQ(reports.sent().size(), 1);
    DataFile buffer(ctx.folder(), QStringLiteral("Rela2.Mdb"));
    EXPECT_EQ(buffer.scalar(QStringLiteral("SELECT COUNT(*) FROM Rela2")).toInt(), 1);
    const QString text = test::renderedText(*reports.last());
    EXPECT_TRUE(text.contains(QStringLiteral("SALÃO D'ÁVILA"))) << text.toStdString();
    // Every column heading whole on its line ("Controle", not "Control" over "e").
    for (const char* heading : {"Hora", "Controle", "Forma", "Histórico", "Débito", "Crédito"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading << "\n" << text.toStdString();
    w->close();
}

// "VER TODOS" lists the whole book at once; the list on screen reads only the rows it shows, and
// a far row picked with a double click fills the fields as a near one does.
TEST_F(CashWindowsTest, TheFullViewReadsOnlyTheRowsItShows)
{
    test::addManyCashRows(ctx.folder(), 3000);
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    click(w, "Command4");
    QApplication::processEvents();
    ASSERT_EQ(w->list()->rowCount(), 3000);
    EXPECT_GT(w->list()->readRowCount(), 0); // the rows on screen
    EXPECT_LE(w->list()->readRowCount(), PagedRowsModel::PageSize);
    EXPECT_EQ(text(w, "A8"), QStringLiteral("4.501.500,00"));
    EXPECT_EQ(text(w, "A9"), QStringLiteral("4.501.500,00"));

    w->Grid1->scrollToBottom();
    QApplication::processEvents();
    EXPECT_LE(w->list()->readRowCount(), 2 * PagedRowsModel::PageSize);
    emit w->Grid1->doubleClicked(w->Grid1->model()->index(2999, 0));
    EXPECT_EQ(w->NN->text(), QStringLiteral("0002987"));
    EXPECT_EQ(w->A6->text(), QStringLiteral("entrada 2987"));
    EXPECT_EQ(w->A5->text(), QStringLiteral("2.987,00"));
    EXPECT_EQ(w->A1->text(), QStringLiteral("30/01/2026"));
    EXPECT_EQ(w->list()->rowCount(), 2999);
    w->close();
}

// "EXCLUIR COMANDA": the number typed is padded and asked about; the ticket's own cash rows go,
// a hand entry with the same document number stays, and the field is emptied. A number with no
// ticket says so, without asking first, and deletes nothing.
TEST_F(CashWindowsTest, TheTicketDeletionTakesOnlyWhatTheTicketPosted)
{
    test::addTicket(ctx.folder(), QStringLiteral("00000042"), QStringLiteral("ANA"), today,
                    Money::parse(QStringLiteral("80,00")).value());
    CashEntry posted;
    posted.date = today;
    posted.operation = CashEntry::credit();
    posted.document = QStringLiteral("00000042");
    posted.amount = Money::parse(QStringLiteral("80,00")).value();
    posted.history = QStringLiteral("ANA");
    CashBook(ctx.folder()).add(posted, SaleRecorder::sourceOf(QStringLiteral("00000042")));
    CashEntry hand = posted;
    hand.history = QStringLiteral("Troco");
    CashBook(ctx.folder()).add(hand, CashBook::handEntry());

    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    ASSERT_TRUE(test::activate(w));
    deleteTicket(w, QStringLiteral("42"));
    EXPECT_EQ(ctx.messages.texts(), QStringList({SaleRecorder::confirmDeletion(QStringLiteral("00000042")),
                                                 QStringLiteral("Comanda excluida com sucesso.")}));
    EXPECT_TRUE(w->n1->text().isEmpty());
    const QList<CashEntry> left = CashBook(ctx.folder()).allEntries();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].history, QStringLiteral("Troco"));
    DataFile tickets(ctx.folder(), QStringLiteral("FECHA.mdb"));
    EXPECT_EQ(tickets.scalar(QStringLiteral("SELECT COUNT(*) FROM CADA")).toInt(), 0);

    ctx.messages.clear();
    deleteTicket(w, QStringLiteral("42"));
    EXPECT_EQ(ctx.messages.texts(), QStringList({SaleRecorder::nothingToDelete(QStringLiteral("00000042"))}));
    EXPECT_EQ(CashBook(ctx.folder()).allEntries().size(), 1);
    w->close();
}

// "SALDO GERAL:" and "VENDAS À PRAZO:" show the files as they stand after every posting the window
// makes: two tickets deleted (one paid in cash, one sold on credit), an entry saved after a
// receivable was typed elsewhere, an entry deleted, the opening and the closing of the cash.
TEST_F(CashWindowsTest, TheBalancesFollowEveryPostingOfTheWindow)
{
    const Money cash = Money::parse(QStringLiteral("45,00")).value();
    const Money credit = Money::parse(QStringLiteral("30,00")).value();
    add(today.addDays(-2), CashEntry::credit(), "1.650,00");
    test::addTicket(ctx.folder(), QStringLiteral("00000042"), QStringLiteral("ANA"), today, cash);
    test::addTicket(ctx.folder(), QStringLiteral("00000043"), QStringLiteral("BIA"), today, credit);
    CashEntry paid;
    paid.date = today;
    paid.operation = CashEntry::credit();
    paid.document = QStringLiteral("00000042");
    paid.amount = cash;
    paid.history = QStringLiteral("ANA");
    CashBook(ctx.folder()).add(paid, SaleRecorder::sourceOf(QStringLiteral("00000042")));
    const auto postReceivable = [this](const QString& document, Money amount, const PostingSource& source) {
        AccountEntry account;
        account.state = AccountEntry::open();
        account.issued = today;
        account.due = today.addDays(30);
        account.document = document;
        account.amount = amount;
        account.party = QStringLiteral("BIA");
        DataFile receivables(ctx.folder(), AccountEntryStore::receivablesFile());
        Transaction tx(receivables);
        AccountEntryStore::post(tx, AccountEntryStore::receivablesFile(), account, source);
        tx.commit();
    };
    postReceivable(QStringLiteral("00000043"), credit, SaleRecorder::sourceOf(QStringLiteral("00000043")));

    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    const auto expectBalances = [this, w](const char* after, const char* general, const char* onCredit) {
        SCOPED_TRACE(after);
        EXPECT_EQ(text(w, "AX"), QString::fromUtf8(general));
        EXPECT_EQ(text(w, "VP"), QString::fromUtf8(onCredit));
        // What the book itself holds now.
        EXPECT_EQ(text(w, "AX"),
                  CashBook::totalAmount(CashTotals::of(CashBook(ctx.folder()).allEntries()).balance()));
    };
    expectBalances("opening the window", "1.695,00", "30,00");

    deleteTicket(w, QStringLiteral("42"));
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Comanda excluida com sucesso."));
    expectBalances("deleting the ticket paid in cash", "1.650,00", "30,00");

    deleteTicket(w, QStringLiteral("43"));
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Comanda excluida com sucesso."));
    expectBalances("deleting the ticket sold on credit", "1.650,00", "0,00");

    // A package sold on credit in "Contas a Receber" while the cash window stays open.
    postReceivable(QStringLiteral("PACOTE 7"), Money::parse(QStringLiteral("25,00")).value(), {});
    typeEntry(w, QStringLiteral("Troco"), QStringLiteral("10"));
    expectBalances("saving a debit", "1.640,00", "25,00");

    ctx.messages.clear();
    click(w, "Command11"); // the entry just saved, answered Yes
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Exclusão realizada com sucesso."));
    expectBalances("deleting it", "1.650,00", "25,00");

    confirmWhenShown("ABRECX", QStringLiteral("100"));
    click(w, "Command13");
    expectBalances("opening the cash", "1.750,00", "25,00");
    confirmWhenShown("FECHACX");
    click(w, "Command12"); // the day's balance taken out
    expectBalances("closing the cash", "1.650,00", "25,00");
    w->close();
}

// The cash window stays open all day while the other windows post: a receipt taken in the
// receivables search, a sale on credit. Brought back to the front, its balances are the book's.
TEST_F(CashWindowsTest, TheBalancesAreTheBooksWhenTheWindowComesBackToTheFront)
{
    add(today.addDays(-2), CashEntry::credit(), "1.650,00");
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "AX"), QStringLiteral("1.650,00"));
    EXPECT_EQ(text(w, "VP"), QStringLiteral("0,00"));

    QWidget elsewhere;
    elsewhere.show();
    ASSERT_TRUE(test::activate(&elsewhere));
    add(today, CashEntry::credit(), "20,00");
    AccountEntry account;
    account.state = AccountEntry::open();
    account.issued = today;
    account.due = today.addDays(30);
    account.document = QStringLiteral("PACOTE 7");
    account.amount = Money::parse(QStringLiteral("25,00")).value();
    account.party = QStringLiteral("BIA");
    {
        DataFile receivables(ctx.folder(), AccountEntryStore::receivablesFile());
        Transaction tx(receivables);
        AccountEntryStore::post(tx, AccountEntryStore::receivablesFile(), account, {});
        tx.commit();
    }

    // Opened again from the menu: the single window comes forward.
    ASSERT_EQ(ctx.windows.open(QStringLiteral("CAIXA")), w);
    ASSERT_TRUE(test::activate(w));
    EXPECT_EQ(text(w, "AX"), QStringLiteral("1.670,00"));
    EXPECT_EQ(text(w, "VP"), QStringLiteral("25,00"));
    w->close();
}

// A ticket whose account was received is not deleted: the message names the account and its
// settlement, with no question asked before, and the ticket, its cash credit and the received
// account stay.
TEST_F(CashWindowsTest, ATicketWhoseAccountWasReceivedIsNotDeleted)
{
    test::addTicket(ctx.folder(), QStringLiteral("00000042"), QStringLiteral("ANA"), today,
                    Money::parse(QStringLiteral("80,00")).value());
    AccountEntry account;
    account.state = AccountEntry::settledState();
    account.document = QStringLiteral("00000042");
    account.amount = Money::parse(QStringLiteral("80,00")).value();
    account.settledAmount = account.amount;
    account.settled = today;
    account.party = QStringLiteral("ANA");
    {
        DataFile receivables(ctx.folder(), AccountEntryStore::receivablesFile());
        Transaction tx(receivables);
        account.code = AccountEntryStore::post(tx, AccountEntryStore::receivablesFile(), account,
                                               SaleRecorder::sourceOf(QStringLiteral("00000042")));
        tx.commit();
    }
    const QStringList before = test::everyDataFile(ctx.folder());

    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    ASSERT_TRUE(test::activate(w));
    ctx.messages.clear();
    deleteTicket(w, QStringLiteral("42"));
    EXPECT_EQ(ctx.messages.texts(),
              QStringList({SaleRecorder::receivableSettled(QStringLiteral("00000042"), account)}));
    EXPECT_EQ(test::everyDataFile(ctx.folder()), before);
    w->close();
}

// The whole case at the front desk: a visit of 80,00 paid 50,00 in cash and 30,00 on account, the
// account received in part (20,00) in the receivables search, "EXCLUIR COMANDA" refused with the
// way to reverse the receipt; the receipt reversed as the refusal says ("Estorna baixa" in the
// search), the deletion then takes the visit away: every data file as before the visit.
TEST_F(CashWindowsTest, ATicketWhoseAccountWasReceivedIsDeletedOnceTheReceiptIsReversedAsTold)
{
    registerReceivableWindows(ctx.windows);
    addCorte();
    const QStringList before = test::everyDataFile(ctx.folder());

    const QString client = QStringLiteral("ANA");
    const QString number = recordVisitPartOnAccount(client);
    ASSERT_FALSE(number.isEmpty());

    // Received in part in the search: the cash credited, the rest of 10,00 left open.
    QWidget* search = ctx.windows.open(QStringLiteral("recbus"));
    ASSERT_TRUE(search && test::activate(search));
    typeControlNumber(search);
    ASSERT_EQ(test::textOf(child(search, "Q1")), client);
    test::typeOver(child(search, "Q6"), QStringLiteral("20"));
    click(search, "Command4");
    ASSERT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));
    const AccountEntry received =
        *AccountEntryStore(ctx.folder(), AccountEntryStore::receivablesFile()).load(QStringLiteral("000001"));
    ASSERT_TRUE(received.isSettled());
    const QStringList settled = test::everyDataFile(ctx.folder());

    // The deletion refused, naming where the receipt is reversed.
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    ctx.messages.clear();
    deleteTicket(w, number);
    EXPECT_EQ(ctx.messages.last(), SaleRecorder::receivableSettled(number, received));
    EXPECT_TRUE(ctx.messages.last().contains(
        QStringLiteral("em \"Contas a Receber\", \"Pesquisa\": informe 000001 em \"NR DE CONTROLE:\" e "
                       "clique em \"Estorna baixa\"")))
        << ctx.messages.last().toStdString();
    EXPECT_EQ(test::everyDataFile(ctx.folder()), settled);

    // Reversed as told.
    ASSERT_TRUE(test::activate(search));
    ctx.messages.clear();
    typeControlNumber(search);
    click(search, "Estorno");
    EXPECT_EQ(
        ctx.messages.texts(),
        (QStringList{AccountSettlement::reversalQuestion(QStringLiteral("000001")),
                     QStringLiteral("Baixa estornada: a conta 000001 está em aberto de novo, o saldo 000002 "
                                    "foi excluído e o lançamento da baixa foi excluído do caixa.")}));

    // Now the ticket goes, and with it everything the visit wrote.
    ASSERT_TRUE(test::activate(w));
    ctx.messages.clear();
    deleteTicket(w, number);
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Comanda excluida com sucesso."));
    EXPECT_EQ(test::everyDataFile(ctx.folder()), before);
    w->close();
    search->close();
}

namespace {

// Picks the cash entry of `code` in the list with a double click and presses "Apaga" (answered
// as the messages are scripted).
void pickAndDelete(CAIXA* w, const QString& code)
{
    for (int row = 0; row < w->list()->rowCount(); ++row)
        if (w->list()->cells(row).value(CashListModel::Code) == code) {
            test::doubleClickRow(w->Grid1, row);
            ASSERT_EQ(w->NN->text(), code);
            click(w, "Command11");
            return;
        }
    ADD_FAILURE() << "no entry " << code.toStdString() << " in the list";
}

} // namespace

// A recorded visit posted a cash credit and a receivable; received in part in the search, its
// account posted a cash credit and an open rest. None of these rows is deleted alone: the cash
// window's "Apaga" and "Contas a Receber"'s "Exclui" refuse each, naming where its posting is
// undone ("EXCLUIR COMANDA", "Estorna baixa"), before any question is asked, and every data file
// stays as it was.
TEST_F(CashWindowsTest, ARowOfATicketOrOfASettlementLeavesOnlyWithItsPosting)
{
    registerReceivableWindows(ctx.windows);
    const QString number = recordCorteVisit();
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    QWidget* entry = ctx.windows.open(QStringLiteral("Receber"));
    ASSERT_TRUE(entry);

    // What each refusal says: a settlement's row names the account whose receipt is reversed.
    const auto refusalOf = [](const PostingSource& source, const QString& row) {
        if (source.undoneBy() != PostingUndo::SettlementReversal)
            return posting::singleDeletionRefusal(source, row);
        const QString account = AccountSettlement::accountOf(source);
        return QStringLiteral("%1 é do recebimento da conta %2 e só sai com o estorno dele: %3. Nada foi "
                              "excluído.")
            .arg(row, account,
                 AccountSettlement::whereToReverse(QStringLiteral("Contas a Receber"), account));
    };
    // Each refused in the cash window and in the entry window: what they say, and nothing changed.
    const auto refused = [&](const QString& cashCode, const char* browse, const QString& accountCode,
                             const PostingSource& source) {
        const QStringList before = test::everyDataFile(ctx.folder());
        ASSERT_TRUE(test::activate(w));
        click(w, "Command3"); // "POR DATA": today's entries as they stand
        const int listed = w->list()->rowCount();
        ctx.messages.clear();
        pickAndDelete(w, cashCode);
        EXPECT_EQ(ctx.messages.texts(),
                  (QStringList{QStringLiteral("Conta selecionada."),
                               refusalOf(source, QStringLiteral("O lançamento %1 do caixa").arg(cashCode))}));
        EXPECT_EQ(test::everyDataFile(ctx.folder()), before);
        EXPECT_EQ(w->list()->rowCount(), listed); // the refused entry is listed again

        ASSERT_TRUE(test::activate(entry));
        click(entry, browse);
        ASSERT_EQ(test::textOf(child(entry, "CD")), accountCode);
        ctx.messages.clear();
        click(entry, "Command18");
        EXPECT_EQ(ctx.messages.texts(),
                  QStringList{refusalOf(source, QStringLiteral("A conta %1").arg(accountCode))});
        EXPECT_EQ(test::everyDataFile(ctx.folder()), before);
        EXPECT_EQ(test::textOf(child(entry, "CD")), accountCode); // still shown
    };

    {
        SCOPED_TRACE("the ticket's cash credit and receivable");
        refused(QStringLiteral("0000001"), "Command9", QStringLiteral("000001"),
                SaleRecorder::sourceOf(number));
        EXPECT_TRUE(ctx.messages.last().contains(
            QStringLiteral(
                "informe %1 em \"EXCLUSÃO DE COMANDA PELO NÚMERO:\" e clique em \"EXCLUIR COMANDA\"")
                .arg(number)))
            << ctx.messages.last().toStdString();
    }

    // Received in part (20,00) in the search: the cash credit 0000002 and the open rest 000002.
    QWidget* search = ctx.windows.open(QStringLiteral("recbus"));
    ASSERT_TRUE(search && test::activate(search));
    typeControlNumber(search);
    test::typeOver(child(search, "Q6"), QStringLiteral("20"));
    click(search, "Command4");
    ASSERT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));
    search->close();
    {
        SCOPED_TRACE("the receipt's cash credit and open rest");
        const QList<CashEntry> cash = CashBook(ctx.folder()).entriesOn(today);
        ASSERT_EQ(cash.size(), 2);
        refused(QStringLiteral("0000002"), "Command12", QStringLiteral("000002"), cash[1].source);
        EXPECT_TRUE(ctx.messages.last().contains(
            QStringLiteral("em \"Contas a Receber\", \"Pesquisa\": informe 000001 em \"NR DE CONTROLE:\" e "
                           "clique em \"Estorna baixa\"")))
            << ctx.messages.last().toStdString();
    }
    entry->close();
    w->close();
}

// What no action undoes as a whole goes alone, as it always did: an entry typed in the cash
// window, the opening, a voucher's cash debit; in "Contas a Pagar" a voucher paid later and a tip
// booked on a ticket's line.
TEST_F(CashWindowsTest, HandEntriesVouchersAndTipsAreDeletedAsBefore)
{
    registerPayableWindows(ctx.windows);
    const PostingSource voucher{QStringLiteral("vales"), {}};
    for (const PostingSource& source : {CashBook::handEntry(), CashBook::opening(), voucher}) {
        CashEntry e;
        e.date = today;
        e.operation = CashEntry::debit();
        e.amount = test::money("10");
        e.history = source.kind;
        CashBook(ctx.folder()).add(e, source);
    }
    for (const PostingSource& source : {voucher, ServiceLineEditor::tipSource(QStringLiteral("00000001"))}) {
        AccountEntry payable;
        payable.state = AccountEntry::open();
        payable.issued = payable.due = today;
        payable.amount = test::money("10");
        payable.party = QStringLiteral("BIA");
        DataFile payables(ctx.folder(), AccountEntryStore::payablesFile());
        Transaction tx(payables);
        AccountEntryStore::post(tx, AccountEntryStore::payablesFile(), payable, source);
        tx.commit();
    }

    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    for (const char* code : {"0000003", "0000002", "0000001"}) {
        SCOPED_TRACE(code);
        ctx.messages.clear();
        pickAndDelete(w, QString::fromLatin1(code));
        EXPECT_EQ(ctx.messages.texts(),
                  (QStringList{QStringLiteral("Conta selecionada."),
                               QStringLiteral("Deseja realmente apagar este lançamento?"),
                               QStringLiteral("Exclusão realizada com sucesso.")}));
    }
    EXPECT_TRUE(CashBook(ctx.folder()).allEntries().isEmpty());

    QWidget* entry = ctx.windows.open(QStringLiteral("Pagar"));
    ASSERT_TRUE(entry && test::activate(entry));
    for (int left : {1, 0}) {
        click(entry, "Command9");
        ctx.messages.clear();
        click(entry, "Command18");
        EXPECT_EQ(ctx.messages.texts(),
                  QStringList{QStringLiteral("Deseja realmente apagar este registro?")});
        EXPECT_EQ(AccountEntryStore(ctx.folder(), AccountEntryStore::payablesFile()).count(), left);
    }
    entry->close();
    w->close();
}

// The cash window fits the front desk's 1366x768 screen whatever the salon typed into its lists: a
// long payment form or plan of accounts neither widens it past the screen nor takes the toolbar's
// last buttons ("02- FECHA CAIXA", "03- IMPRIME CAIXA") off it, with the program's font and with a
// font a quarter larger (as a 120 DPI display draws it). The lists still show those names whole.
TEST_F(CashWindowsTest, TheCashWindowFitsTheScreenWhateverItsListsHold)
{
    const QString form = QStringLiteral("CARTÃO DE CRÉDITO PARCELADO EM ATÉ DOZE VEZES");
    const QString plan =
        QStringLiteral("DESPESAS COM MANUTENÇÃO DE EQUIPAMENTOS, MÓVEIS E INSTALAÇÕES DO SALÃO");
    test::insertRow(ctx.folder(), QStringLiteral("fp.mdb"), QStringLiteral("A1"),
                    {{QStringLiteral("A1"), form}});
    test::insertRow(ctx.folder(), QStringLiteral("cp3.mdb"), QStringLiteral("A1"),
                    {{QStringLiteral("A1"), plan}});

    const QFont programs = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(programs); });
    for (const qreal larger : {1.0, 1.25}) {
        SCOPED_TRACE(larger);
        QFont font = programs;
        font.setPointSizeF(programs.pointSizeF() * larger);
        QApplication::setFont(font);
        CAIXA* w = openShown();
        ASSERT_TRUE(w);
        QApplication::processEvents();
        const QRect screen = w->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(w->frameGeometry()))
            << "window at " << w->frameGeometry().x() << " measures " << w->frameGeometry().width();
        for (const char* name : {"Command12", "Command10"}) {
            SCOPED_TRACE(name);
            auto* button = child<QPushButton>(w, name);
            EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint()), button->size())));
            EXPECT_GE(button->width(), button->sizeHint().width()); // its caption whole
        }
        // The lists open as wide as their longest name.
        for (auto [box, longest] : {std::pair{w->A4, form}, std::pair{w->Combo1, plan}}) {
            box->showPopup();
            QApplication::processEvents();
            EXPECT_GE(box->view()->viewport()->width(), box->view()->fontMetrics().horizontalAdvance(longest))
                << longest.toStdString();
            box->hidePopup();
        }
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The card sales that "Cartão" lists are deleted one at a time with a double-click, but the card
// sale a recorded ticket posted leaves only with its ticket: refused before any question, naming
// "EXCLUIR COMANDA", and every data file stays as it was. A card sale without a posting number (one
// written before card sales kept their posting) is asked about and deleted as always.
TEST_F(CashWindowsTest, ATicketsCardSaleLeavesOnlyWithItsTicket)
{
    registerCardAndFlowWindows(ctx.windows);
    const QString number = recordCorteVisit(destination::card());
    cardsales::CardSale before;
    before.data = today;
    before.comanda = number;
    before.cliente = QStringLiteral("ANA");
    before.cartao = QStringLiteral("CARTÃO");
    before.valor = test::money("12");
    const qint64 alone = cardsales::add(ctx.folder(), before);
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    click(w, "Command9"); // "Cartão"
    auto* cards = ctx.windows.find<CARTOES>(QStringLiteral("CARTOES"));
    ASSERT_TRUE(cards && test::activate(cards));
    click(cards, "Command1"); // today's card sales, of every payment form
    const auto listed = [cards] {
        QList<qint64> numbers;
        for (int row = 0; row < cards->list()->rowCount(); ++row)
            numbers << cards->list()->cells(row).value(CardSaleListModel::Number).toLongLong();
        return numbers;
    };
    const QList<qint64> both = listed();
    ASSERT_EQ(both.size(), 2);
    ASSERT_EQ(both[1], alone);
    const qint64 posted = both[0];

    const QStringList files = test::everyDataFile(ctx.folder());
    ctx.messages.clear();
    test::doubleClickRow(cards->Grid1, 0);
    EXPECT_EQ(ctx.messages.texts(), QStringList{posting::singleDeletionRefusal(
                                        SaleRecorder::sourceOf(number),
                                        QStringLiteral("A venda no cartão número %1").arg(posted))});
    EXPECT_TRUE(ctx.messages.last().contains(QStringLiteral("clique em \"EXCLUIR COMANDA\"")))
        << ctx.messages.last().toStdString();
    EXPECT_EQ(test::everyDataFile(ctx.folder()), files);
    EXPECT_EQ(listed(), both);

    ctx.messages.clear();
    test::doubleClickRow(cards->Grid1, 1);
    EXPECT_EQ(ctx.messages.texts(),
              QStringList{QStringLiteral("Confirma exclusão do lançamento número: %1").arg(alone)});
    EXPECT_EQ(listed(), QList<qint64>{posted});
    EXPECT_EQ(cardsales::listByPeriod(ctx.folder(), today, today).size(), 1);
    cards->close();
    w->close();
}

// The cash window stays open all day while the account search and the ticket post and undo. Each
// time it comes back to the front its list, its day totals and its balances are the book's: a
// receipt and a ticket recorded elsewhere show, a receipt reversed elsewhere is gone. The entry
// picked into the fields stays there and out of the list, and goes back in on a "Não".
TEST_F(CashWindowsTest, TheListAndItsTotalsAreTheBooksWhenTheWindowComesBackToTheFront)
{
    registerReceivableWindows(ctx.windows);
    add(today, CashEntry::credit(), "50,00");
    test::addAccount(ctx.folder(), {"000001", "A", today, today, "ROSA", "30,00"});
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    test::doubleClickRow(w->Grid1, 0);
    ASSERT_EQ(w->NN->text(), QStringLiteral("0000001"));
    ASSERT_EQ(w->list()->rowCount(), 0);
    test::typeOver(w->A3, QStringLiteral("77")); // the user goes on typing over the entry picked

    const auto cameBack = [&](const char* after, QStringList codes, const char* credits) {
        SCOPED_TRACE(after);
        ASSERT_EQ(ctx.windows.open(QStringLiteral("CAIXA")), w); // chosen again from the menu
        ASSERT_TRUE(test::activate(w));
        QStringList listed;
        for (int row = 0; row < w->list()->rowCount(); ++row)
            listed << cell(w, row, CashListModel::Code);
        EXPECT_EQ(listed, codes);
        EXPECT_EQ(text(w, "A8"), QString::fromUtf8(credits));
        EXPECT_EQ(text(w, "A9"), QString::fromUtf8(credits));
        EXPECT_EQ(text(w, "AX"), QString::fromUtf8(credits));
        EXPECT_EQ(w->NN->text(), QStringLiteral("0000001"));
        EXPECT_EQ(w->A3->text(), QStringLiteral("77"));
        EXPECT_EQ(w->A5->text(), QStringLiteral("50,00"));
    };

    // Received in the search, with the cash credited.
    QWidget* search = ctx.windows.open(QStringLiteral("recbus"));
    ASSERT_TRUE(search && test::activate(search));
    typeControlNumber(search);
    test::typeOver(child(search, "Q6"), QStringLiteral("30"));
    click(search, "Command4");
    ASSERT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));
    cameBack("a receipt", {QStringLiteral("0000002")}, "80,00");

    // A visit recorded at the ticket while the cash window is behind.
    ASSERT_TRUE(test::activate(search));
    recordCorteVisit();
    cameBack("a ticket", {QStringLiteral("0000002"), QStringLiteral("0000003")}, "130,00");

    // The receipt reversed in the search.
    ASSERT_TRUE(test::activate(search));
    typeControlNumber(search);
    click(search, "Estorno");
    ASSERT_TRUE(ctx.messages.last().startsWith(QStringLiteral("Baixa estornada")))
        << ctx.messages.last().toStdString();
    cameBack("the receipt reversed", {QStringLiteral("0000003")}, "100,00");

    // "Não" to the deletion of the entry picked: it is listed again, where it stands.
    ctx.messages.answer(MessageService::Answer::No);
    click(w, "Command11");
    ASSERT_EQ(w->list()->rowCount(), 2);
    EXPECT_EQ(cell(w, 0, CashListModel::Code), QStringLiteral("0000001"));
    EXPECT_EQ(cell(w, 1, CashListModel::Code), QStringLiteral("0000003"));
    search->close();
    w->close();
}

// The account of a visit received in part and then reopened by emptying "DT.RECEBIMENTO" in
// "Contas a Receber": the receipt's cash credit and rest are still in the files, so
// "EXCLUIR COMANDA" is refused and says to reverse the receipt; "Estorna baixa" on the reopened
// account takes them away, and the deletion then leaves every data file as before the visit.
TEST_F(CashWindowsTest, ATicketWhoseAccountWasReopenedByHandIsDeletedOnceTheReceiptIsReversed)
{
    registerReceivableWindows(ctx.windows);
    addCorte();
    const QStringList before = test::everyDataFile(ctx.folder());
    const QString number = recordVisitPartOnAccount(QStringLiteral("ANA"));
    ASSERT_FALSE(number.isEmpty());

    // Received in part (20,00) in the search.
    QWidget* search = ctx.windows.open(QStringLiteral("recbus"));
    ASSERT_TRUE(search && test::activate(search));
    typeControlNumber(search);
    test::typeOver(child(search, "Q6"), QStringLiteral("20"));
    click(search, "Command4");
    ASSERT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));

    // Reopened by hand in "Contas a Receber".
    QWidget* entry = ctx.windows.open(QStringLiteral("Receber"));
    ASSERT_TRUE(entry && test::activate(entry));
    click(entry, "Command9");
    ASSERT_EQ(test::textOf(child(entry, "CD")), QStringLiteral("000001"));
    child(entry, "C11")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    click(entry, "Command20");
    ASSERT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));
    const AccountEntry reopened =
        *AccountEntryStore(ctx.folder(), AccountEntryStore::receivablesFile()).load(QStringLiteral("000001"));
    ASSERT_TRUE(reopened.isOpen());
    const QStringList reopenedFiles = test::everyDataFile(ctx.folder());

    // The deletion refused, naming the rows and where the receipt is reversed.
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    ctx.messages.clear();
    deleteTicket(w, number);
    EXPECT_EQ(
        ctx.messages.last(),
        QStringLiteral("A comanda %1 tem a conta a receber 000001 de ANA (30,00) reaberta sem estornar a sua "
                       "baixa, que ainda tem o lançamento 0000002 do caixa e o saldo 000002: estorne a baixa "
                       "antes de excluir a comanda (em \"Contas a Receber\", \"Pesquisa\": informe 000001 em "
                       "\"NR DE CONTROLE:\" e clique em \"Estorna baixa\"). Nada foi excluído.")
            .arg(number));
    EXPECT_EQ(test::everyDataFile(ctx.folder()), reopenedFiles);

    // Reversed as told, on the account already open.
    ASSERT_TRUE(test::activate(search));
    ctx.messages.clear();
    typeControlNumber(search);
    click(search, "Estorno");
    ASSERT_EQ(ctx.messages.texts().size(), 2) << ctx.messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(ctx.messages.last(),
              QStringLiteral("Baixa estornada: a conta 000001, reaberta sem estorno, volta a "
                             "ser como antes da baixa, o saldo 000002 foi excluído e o "
                             "lançamento da baixa foi excluído do caixa."));

    ASSERT_TRUE(test::activate(w));
    ctx.messages.clear();
    deleteTicket(w, number);
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Comanda excluida com sucesso."));
    EXPECT_EQ(test::everyDataFile(ctx.folder()), before);
    w->close();
    entry->close();
    search->close();
}

// Another tool rebuilt Caixa.Mdb without its guards and stored today's credit as the text "12,50";
// the next start made the triggers and the kept totals again. The cash window lists the day's rows
// (that amount as "valor inválido") but shows no figure over it: the day's debits, credits and
// balance and the whole book's balance stay empty, the message naming the file, the field and the
// row, once. The open credit sales, which do not read it, still show. A day without the row keeps
// its figures; the totals by payment form and the day's printouts over it give none either. Once
// the row is mended, every figure is back.
TEST_F(CashWindowsTest, AnAmountNoSumTakesLeavesTheFiguresOverItEmptyAndIsNamedWithItsRow)
{
    add(today, CashEntry::credit(), "100,00", QStringLiteral("DINHEIRO")); // 0000001
    add(today, CashEntry::debit(), "0,50", QStringLiteral("DINHEIRO"));    // 0000002
    add(QDate(2025, 12, 31), CashEntry::credit(), "1.000,00");             // 0000003
    test::storeAsAnotherTool(ctx.temp.file(QStringLiteral("Caixa.Mdb")),
                             QStringLiteral("UPDATE CADA SET A5 = '12,50' WHERE CODIGO = '0000001'"));
    DataFolder(ctx.temp.path()).prepare();
    const QString told = storedamount::invalidMessage(QStringLiteral("Caixa.Mdb"), QStringLiteral("A5"),
                                                      QStringLiteral("0000001"));
    ctx.messages.clear();

    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    EXPECT_EQ(ctx.messages.texts(), QStringList{told});
    ASSERT_EQ(w->Grid1->model()->rowCount(), 2);
    EXPECT_EQ(cell(w, 0, CashListModel::Amount), QStringLiteral("valor inválido"));
    EXPECT_EQ(cell(w, 1, CashListModel::Amount), QStringLiteral(",50"));
    for (const char* figure : {"A8", "A9", "AX"}) {
        SCOPED_TRACE(figure);
        EXPECT_EQ(text(w, figure), QString());
        EXPECT_EQ(child<QLabel>(w, figure)->toolTip(), told);
    }
    // The day's debits do not hold it; nor do the open credit sales.
    EXPECT_EQ(text(w, "A7"), QStringLiteral("0,50"));
    EXPECT_EQ(text(w, "VP"), QStringLiteral("0,00"));

    // Yesterday has its figures; the whole book has none.
    ctx.messages.clear();
    test::typeOver(w->A1, QStringLiteral("31122025"));
    click(w, "Command3");
    EXPECT_EQ(text(w, "A8"), QStringLiteral("1.000,00"));
    EXPECT_EQ(text(w, "A9"), QStringLiteral("1.000,00"));
    EXPECT_TRUE(ctx.messages.texts().isEmpty()) << ctx.messages.texts().join(u'|').toStdString();
    click(w, "Command4");
    EXPECT_EQ(ctx.messages.texts(), QStringList{told});
    for (const char* figure : {"A7", "A8", "A9"})
        EXPECT_EQ(text(w, figure), QString()) << figure;
    // Back to today: the debits again, from the day's own rows.
    test::typeOver(w->A1, QStringLiteral("01012026"));
    click(w, "Command3");
    EXPECT_EQ(text(w, "A7"), QStringLiteral("0,50"));
    EXPECT_EQ(text(w, "A8"), QString());

    // Today by payment form: no total, no form's figure; the day's printouts are refused with it.
    ctx.messages.clear();
    click(w, "Command6");
    EXPECT_EQ(ctx.messages.texts(), QStringList{told});
    EXPECT_EQ(text(w, "TT1"), QString());
    for (int r = 0; r < w->Grid2->rowCount(); ++r)
        EXPECT_EQ(w->Grid2->item(r, 0)->text(), QString()) << w->Grid2->item(r, 1)->text().toStdString();
    ctx.messages.clear();
    click(w, "Command10");
    EXPECT_EQ(ctx.messages.texts(), QStringList{told});

    // Mended: the figures are the book's again as the window comes back to the front.
    test::runAsAnotherProgram(ctx.temp.file(QStringLiteral("Caixa.Mdb")),
                              "UPDATE CADA SET A5 = 1250000 WHERE CODIGO = '0000001'");
    DataFolder(ctx.temp.path()).prepare();
    ctx.messages.clear();
    click(w, "Command7");
    w = openShown();
    ASSERT_TRUE(w);
    EXPECT_TRUE(ctx.messages.texts().isEmpty()) << ctx.messages.texts().join(u'|').toStdString();
    EXPECT_EQ(text(w, "A7"), QStringLiteral("0,50"));
    EXPECT_EQ(text(w, "A8"), QStringLiteral("125,00"));
    EXPECT_EQ(text(w, "A9"), QStringLiteral("124,50"));
    EXPECT_EQ(text(w, "AX"), QStringLiteral("1.124,50"));
    EXPECT_EQ(child<QLabel>(w, "AX")->toolTip(), QString());
}

// "Totalizar >" reads the day's sums form by form, the cash book's groups before the accounts'.
// An account of the day whose amount no sum takes stops that read after the cash book's groups:
// the grid shows no figure at all (not the groups read before it as if they were the day's), and
// the message names the account.
TEST_F(CashWindowsTest, TotalizingShowsNoFigureWhenALaterGroupMeetsAValueNoSumTakes)
{
    test::insertRow(ctx.folder(), QStringLiteral("fp.mdb"), QStringLiteral("A1"),
                    {{QStringLiteral("A1"), QStringLiteral("A PRAZO")}});
    add(today, CashEntry::credit(), "50,00", QStringLiteral("DINHEIRO"));
    test::addAccount(ctx.folder(), {"000007", "A", today, today.addDays(30), "ANA", "12,50", "A PRAZO"});
    test::storeAsAnotherTool(ctx.temp.file(QStringLiteral("Receber.mdb")),
                             QStringLiteral("UPDATE CADA SET C5 = '12,50' WHERE CODIGO = '000007'"));
    const QString told = storedamount::invalidMessage(QStringLiteral("Receber.mdb"), QStringLiteral("C5"),
                                                      QStringLiteral("000007"));
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    ctx.messages.clear();
    w->Command6->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->Command6, Qt::Key_Space);
    EXPECT_EQ(ctx.messages.texts(), QStringList{told});
    ASSERT_EQ(w->Grid2->rowCount(), 3);
    for (int r = 0; r < w->Grid2->rowCount(); ++r) {
        SCOPED_TRACE(w->Grid2->item(r, 1)->text().toStdString());
        EXPECT_EQ(w->Grid2->item(r, 0)->text(), QString());
        EXPECT_EQ(w->Grid2->item(r, 0)->toolTip(), told);
    }
    EXPECT_EQ(text(w, "TT1"), QString());
    EXPECT_EQ(child<QLabel>(w, "TT1")->toolTip(), told);

    // Mended, the same click shows the day's figures.
    test::runAsAnotherProgram(ctx.temp.file(QStringLiteral("Receber.mdb")),
                              "UPDATE CADA SET C5 = 125000 WHERE CODIGO = '000007'");
    ctx.messages.clear();
    QTest::keyClick(w->Command6, Qt::Key_Space);
    EXPECT_TRUE(ctx.messages.texts().isEmpty()) << ctx.messages.texts().join(u'|').toStdString();
    EXPECT_EQ(w->Grid2->item(0, 1)->text(), QStringLiteral("A PRAZO"));
    EXPECT_EQ(w->Grid2->item(0, 0)->text(), QStringLiteral("12,50"));
    EXPECT_EQ(w->Grid2->item(2, 0)->text(), QStringLiteral("50,00"));
    EXPECT_EQ(text(w, "TT1"), QStringLiteral("62,50"));
}

// Caixa.Mdb taken out of the folder while the cash window is open: "Grava" names the file and the
// folder, keeps what was typed, and makes no new Caixa.Mdb for the entry to go into as 0000001.
// Once the file is back, the same click saves the entry after the first one, and the next start
// has nothing to say.
TEST_F(CashWindowsTest, ACashBookGoneWhileTheWindowIsOpenIsNamedAndNotMadeAgain)
{
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    typeEntry(w, QStringLiteral("Troco"), QStringLiteral("80"));
    ASSERT_EQ(w->NN->text(), QStringLiteral("0000001"));
    ASSERT_EQ(text(w, "AX"), QStringLiteral("-80,00"));

    const QString cash = ctx.temp.file(QStringLiteral("Caixa.Mdb"));
    QTemporaryDir elsewhere;
    const QString away = elsewhere.filePath(QStringLiteral("Caixa.Mdb"));
    ASSERT_TRUE(QFile::rename(cash, away));
    ctx.messages.clear();
    typeEntry(w, QStringLiteral("Vale"), QStringLiteral("40"));
    EXPECT_EQ(
        ctx.messages.texts(),
        QStringList{
            QStringLiteral("O arquivo de dados Caixa.Mdb não está mais na pasta do programa (%1): foi "
                           "apagado, movido ou levado por um programa de sincronização enquanto o programa "
                           "estava aberto. Nada foi gravado. Feche o programa, coloque o arquivo de volta "
                           "na pasta (ou, se ele se perdeu, a cópia do último backup) e abra o programa de "
                           "novo.")
                .arg(QDir::toNativeSeparators(ctx.temp.path()))});
    EXPECT_FALSE(QFile::exists(cash));
    EXPECT_EQ(w->A6->text(), QStringLiteral("Vale"));
    EXPECT_EQ(w->A5->text(), QStringLiteral("40"));
    EXPECT_EQ(text(w, "AX"), QStringLiteral("-80,00"));

    ASSERT_TRUE(QFile::rename(away, cash));
    ctx.messages.clear();
    click(w, "Command16");
    EXPECT_TRUE(ctx.messages.texts().isEmpty()) << ctx.messages.texts().join(u'|').toStdString();
    EXPECT_EQ(w->NN->text(), QStringLiteral("0000002"));
    EXPECT_EQ(text(w, "AX"), QStringLiteral("-120,00"));
    EXPECT_EQ(CashBook(ctx.folder()).allEntries().size(), 2);
    EXPECT_EQ(DataFolder(ctx.temp.path()).prepare(), QStringList());
    w->close();
}

// Caixa.Mdb held by another program (an SQLite browser in the middle of a write): opening the cash
// window waits for it once and says so once, instead of once per figure; the book's figures are left
// empty with that reason and the list is empty, while the open credit sales (another file) show.
// Coming back to the front does not wait again; a button of the window, the person's next action,
// waits once more. Once the other program lets go, the next refresh shows the book's figures.
TEST_F(CashWindowsTest, AHeldCashBookCostsTheWindowOneWaitAndOneMessage)
{
    add(today, CashEntry::credit(), "100,00");
    add(today, CashEntry::debit(), "0,50");
    add(QDate(2025, 12, 31), CashEntry::credit(), "1.000,00");
    const test::ShortBusyWait shortWait;
    QStringList waits;
    DataFile::setWaitObserver([&waits](DataFile& file) { waits << file.fileName(); });
    const auto stopCounting = qScopeGuard([] { DataFile::setWaitObserver({}); });
    const QString held = QStringLiteral("O arquivo de dados Caixa.Mdb está em uso por outro programa. "
                                        "Feche esse arquivo no outro programa e tente de novo.");
    const auto expectHeld = [&](const char* after, const QStringList& waited, const QStringList& told) {
        SCOPED_TRACE(after);
        EXPECT_EQ(waits, waited);
        EXPECT_EQ(ctx.messages.texts(), told);
        waits.clear();
        ctx.messages.clear();
    };
    QWidget elsewhere;
    test::FileHolder other(ctx.temp.file(QStringLiteral("Caixa.Mdb")), QStringLiteral("BEGIN EXCLUSIVE;"));
    ctx.messages.clear();

    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    expectHeld("opening the window", {QStringLiteral("Caixa.Mdb")}, {held});
    for (const char* figure : {"A7", "A8", "A9", "AX"}) {
        SCOPED_TRACE(figure);
        EXPECT_EQ(text(w, figure), QString());
        EXPECT_EQ(child<QLabel>(w, figure)->toolTip(), held);
    }
    EXPECT_EQ(text(w, "VP"), QStringLiteral("0,00"));
    EXPECT_EQ(w->Grid1->model()->rowCount(), 0);

    elsewhere.show();
    ASSERT_TRUE(test::activate(&elsewhere));
    ASSERT_TRUE(test::activate(w));
    expectHeld("coming back to the front", {}, {});
    EXPECT_EQ(child<QLabel>(w, "AX")->toolTip(), held);

    click(w, "Command4");
    expectHeld("the whole book", {QStringLiteral("Caixa.Mdb")}, {held});
    EXPECT_EQ(text(w, "A9"), QString());

    other.release();
    test::typeOver(w->A1, QStringLiteral("01012026"));
    click(w, "Command3");
    expectHeld("the day, let go", {}, {});
    EXPECT_EQ(w->Grid1->model()->rowCount(), 2);
    EXPECT_EQ(text(w, "A7"), QStringLiteral("0,50"));
    EXPECT_EQ(text(w, "A8"), QStringLiteral("100,00"));
    EXPECT_EQ(text(w, "A9"), QStringLiteral("99,50"));
    ASSERT_TRUE(test::activate(&elsewhere));
    ASSERT_TRUE(test::activate(w));
    expectHeld("back to the front, let go", {}, {});
    EXPECT_EQ(text(w, "AX"), QStringLiteral("1.099,50"));
    EXPECT_EQ(child<QLabel>(w, "AX")->toolTip(), QString());
    w->close();
}

// The front desk's 1366x768 screen shows the day's amounts as the cash window opens: the list's
// "Valor" column, heading and cells, lies within the list's view without scrolling sideways.
TEST_F(CashWindowsTest, TheDaysAmountsShowAsTheCashWindowOpens)
{
    add(today, CashEntry::credit(), "1.234,56", QStringLiteral("DINHEIRO"));
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    QApplication::processEvents();
    ASSERT_EQ(w->screen()->geometry(), QRect(0, 0, 1366, 768));
    EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()));
    EXPECT_EQ(w->Grid1->horizontalScrollBar()->value(), 0);
    const QRect amount = w->Grid1->visualRect(w->Grid1->model()->index(0, CashListModel::Amount));
    EXPECT_EQ(cell(w, 0, CashListModel::Amount), QStringLiteral("1.234,56"));
    EXPECT_TRUE(w->Grid1->viewport()->rect().contains(amount))
        << "the amount at " << amount.x() << ".." << amount.right() << " of a list "
        << w->Grid1->viewport()->width() << " wide";
    w->close();
}

// "Exclui" on a ticket's account that was received: the account leaves only with its ticket, and
// the ticket's deletion waits for the receipt's reversal. The refusal names both steps in their
// order, and following them ("Estorna baixa" in the search, then "EXCLUIR COMANDA") takes the visit
// away; no step answers that it has nothing to do.
TEST_F(CashWindowsTest, DeletingAReceivedTicketsAccountNamesBothStepsInTheirOrder)
{
    registerReceivableWindows(ctx.windows);
    addCorte();
    const QStringList before = test::everyDataFile(ctx.folder());
    const QString number = recordVisitPartOnAccount(QStringLiteral("ANA"));
    ASSERT_FALSE(number.isEmpty());

    // Received in full in the search: the account 000001 settled, its credit in the cash.
    QWidget* search = ctx.windows.open(QStringLiteral("recbus"));
    ASSERT_TRUE(search && test::activate(search));
    typeControlNumber(search);
    click(search, "Command4");
    ASSERT_EQ(ctx.messages.last(), QStringLiteral("Operação realizada com sucesso."));
    const QStringList received = test::everyDataFile(ctx.folder());

    QWidget* entry = ctx.windows.open(QStringLiteral("Receber"));
    ASSERT_TRUE(entry && test::activate(entry));
    click(entry, "Command9"); // "Primeiro": the ticket's account
    ASSERT_EQ(test::textOf(child(entry, "CD")), QStringLiteral("000001"));
    ctx.messages.clear();
    click(entry, "Command18");
    EXPECT_EQ(
        ctx.messages.texts(),
        QStringList{
            QStringLiteral("A conta 000001 é da comanda %1 e só sai com a comanda inteira, depois do estorno "
                           "da sua baixa: primeiro, em \"Contas a Receber\", \"Pesquisa\": informe 000001 em "
                           "\"NR DE CONTROLE:\" e clique em \"Estorna baixa\"; depois, no \"Caixa\", informe "
                           "%1 em \"EXCLUSÃO DE COMANDA PELO NÚMERO:\" e clique em \"EXCLUIR COMANDA\". "
                           "Nada foi excluído.")
                .arg(number)});
    EXPECT_EQ(test::everyDataFile(ctx.folder()), received);
    entry->close();

    // First step.
    ASSERT_TRUE(test::activate(search));
    ctx.messages.clear();
    typeControlNumber(search);
    click(search, "Estorno");
    ASSERT_EQ(ctx.messages.texts().size(), 2);
    EXPECT_TRUE(ctx.messages.last().startsWith(QStringLiteral("Baixa estornada")))
        << ctx.messages.last().toStdString();
    search->close();
    // Second step.
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    ctx.messages.clear();
    deleteTicket(w, number);
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Comanda excluida com sucesso."));
    EXPECT_EQ(test::everyDataFile(ctx.folder()), before);
    w->close();
}

// A cash credit the earlier version wrote for a receipt names the account ("recbus:000003"). Once
// that receipt no longer stands (its account open again, with no record of a settlement) or its
// reversal would not take the credit (another day, another amount), "Apaga" deletes it after its
// question: no refusal sends the user to an "Estorna baixa" that has nothing to do with it. While
// the receipt stands and the credit is certainly its own, "Apaga" still refuses it.
TEST_F(CashWindowsTest, AnEarlierReceiptsCreditLeavesAloneOnceItsReceiptNoLongerStands)
{
    struct Case
    {
        const char* name;
        const char* account; // as the earlier version left it, then corrected by hand
        const char* amount;  // of the cash credit, in ten-thousandths
        bool refused;
    };
    const Case cases[] = {
        {"the account reopened by hand", "'A', NULL, 700000", "700000", false},
        {"a credit of another amount", "'B', '2026-03-05', 700000", "600000", false},
        {"the receipt standing, the credit its own", "'B', '2026-03-05', 700000", "700000", true},
    };
    CAIXA* w = openShown();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::runAsAnotherProgram(
            ctx.folder().filePath(QStringLiteral("Receber.mdb")),
            QStringLiteral("DELETE FROM CADA; INSERT INTO CADA (CODIGO, TP, C11, C14, C1, C2, "
                           "C3, C4, C5, C6, C8, C9, C10, C12, C13, ORIGEM) VALUES ('000003', "
                           "%1, '2026-03-01', '2026-03-05', 'NF 9', 'DINHEIRO', 700000, 'BIA', "
                           "'SIM', 'CORTE E ESCOVA', 'SERVIÇOS', 0, 0, '')")
                .arg(QString::fromLatin1(c.account))
                .toUtf8()
                .constData());
        test::runAsAnotherProgram(
            ctx.folder().filePath(QStringLiteral("Caixa.Mdb")),
            QStringLiteral("DELETE FROM CADA; INSERT INTO CADA (CODIGO, A1, A2, A3, A4, A5, A6, "
                           "PLANO, NOME, ORIGEM) VALUES ('0000001', '%1', 'Crédito', 'NF 9', "
                           "'DINHEIRO', %2, 'CORTE-BIA', 'SERVIÇOS', '', 'recbus:000003')")
                .arg(dates::bindable(today).toString(), QString::fromLatin1(c.amount))
                .toUtf8()
                .constData());
        if (c.refused) // the receipt's day is the day shown
            test::runAsAnotherProgram(ctx.folder().filePath(QStringLiteral("Receber.mdb")),
                                      QStringLiteral("UPDATE CADA SET C11 = '%1'")
                                          .arg(dates::bindable(today).toString())
                                          .toUtf8()
                                          .constData());
        const QStringList before = test::everyDataFile(ctx.folder());
        ASSERT_TRUE(test::activate(w));
        click(w, "Command3"); // "POR DATA": today's entries as they stand
        ctx.messages.clear();
        pickAndDelete(w, QStringLiteral("0000001"));
        if (c.refused) {
            EXPECT_EQ(ctx.messages.texts(),
                      (QStringList{
                          QStringLiteral("Conta selecionada."),
                          QStringLiteral("O lançamento 0000001 do caixa é do recebimento da conta 000003 e "
                                         "só sai com o estorno dele: em \"Contas a Receber\", \"Pesquisa\": "
                                         "informe 000003 em \"NR DE CONTROLE:\" e clique em \"Estorna "
                                         "baixa\". Nada foi excluído.")}));
            EXPECT_EQ(test::everyDataFile(ctx.folder()), before);
        } else {
            EXPECT_EQ(ctx.messages.texts(),
                      (QStringList{QStringLiteral("Conta selecionada."),
                                   QStringLiteral("Deseja realmente apagar este lançamento?"),
                                   QStringLiteral("Exclusão realizada com sucesso.")}));
            EXPECT_TRUE(CashBook(ctx.folder()).allEntries().isEmpty());
        }
    }
    w->close();
}
