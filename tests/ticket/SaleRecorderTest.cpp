#include "TicketFixture.h"

#include "support/FileHolder.h"
#include "support/FixedClock.h"

#include "accounts/AccountEntryStore.h"
#include "cash/CardSales.h"
#include "cash/CashBook.h"
#include "data/Transaction.h"
#include "payables/PayableSettlement.h"
#include "receivables/ReceivableSettlement.h"
#include "ticket/SaleLineStore.h"
#include "ticket/ServiceLineEditor.h"

#include <functional>

using namespace tervix;
using namespace tervix::test;

namespace {

using SaleRecorderTest = TicketFixture;

// Two services (50,00 and 30,00) and two of a product at 10,00, paid by one cash line of 100,00:
// every row of every file the sale touches.
TEST_F(SaleRecorderTest, TheWorkedExampleWritesEveryRowOfEveryFile)
{
    const QString number = openVisit();
    EXPECT_EQ(number, "00000001");
    TicketEditor editor = closeVisit(number);
    ASSERT_TRUE(editor.addPayment(payment(today, "100", destination::cash(), "SERVIÇOS", "PIX")).done);
    EXPECT_EQ(editor.services(), money("80"));
    EXPECT_EQ(editor.products(), money("20"));
    EXPECT_EQ(editor.total(), money("100"));

    SaleRecorder recorder(temp.folder());
    const auto result = editor.record(recorder, today, "SALÃO BELA");
    ASSERT_TRUE(result.recorded) << result.message.toStdString();
    EXPECT_EQ(result.message, "Operação confirmada.");
    EXPECT_EQ(result.saleNumber, "000001");

    EXPECT_EQ(
        rows("FECHA.mdb/CADA"),
        QStringList{"A2=D'ÁVILA|DATA=2026-03-02|TOTAL=1000000|CODIGO=00000001|TP=FECHADO|s=800000|p=200000|"
                    "NOMEBUSCA=d'ávila|PONTOS=1000000"});
    EXPECT_EQ(rows("TABE.mdb/TABE"),
              (QStringList{"A1=00000001|A2=D'ÁVILA|HI=09:15|HF=|VL=500000|A3=BIA|A4=CORTE|QT=0|TP=FECHADO|"
                           "DATA=2026-03-02|memo2=franja curta|ID=1",
                           "A1=00000001|A2=D'ÁVILA|HI=09:15|HF=|VL=300000|A3=CAU|A4=ESCOVA|QT=0|TP=FECHADO|"
                           "DATA=2026-03-02|memo2=|ID=2"}));
    const QString shared = "nr=000001|total=1000000|pagamento=DINHEIRO|";
    EXPECT_EQ(
        rows("regi.mdb/regi"),
        (QStringList{"data=2026-03-02|CLI=D'ÁVILA|produto=CORTE|subtot=500000|profissi=BIA|" + shared +
                         "quant=10000|cod=SERV|NRF=00000001|vlunit=500000|NOME=SALÃO BELA|pcomi=A PAGAR|"
                         "tt1=800000|tt2=200000|memo=Volte sempre!|MEMO2=franja curta|NOMEBUSCA=d'ávila",
                     "data=2026-03-02|CLI=D'ÁVILA|produto=ESCOVA|subtot=300000|profissi=CAU|" + shared +
                         "quant=10000|cod=SERV|NRF=00000001|vlunit=300000|NOME=SALÃO BELA|pcomi=A PAGAR|"
                         "tt1=800000|tt2=200000|memo=Volte sempre!|MEMO2=|NOMEBUSCA=d'ávila",
                     "data=2026-03-02|CLI=D'ÁVILA|produto=ESMALTE|subtot=200000|profissi=BIA|" + shared +
                         "quant=20000|cod=00007|NRF=00000001|vlunit=100000|NOME=SALÃO BELA|pcomi=A PAGAR|"
                         "tt1=800000|tt2=200000|memo=Volte sempre!|MEMO2=|NOMEBUSCA=d'ávila"}));
    EXPECT_EQ(field("produ.mdb/CLIENTE", "A9"), QStringList{"30000"}); // 5 less the 2 sold
    EXPECT_EQ(rows("ponto3.mdb/PONTO"), QStringList{"NOME=D'ÁVILA|PONTO=1000000|NOMEBUSCA=d'ávila"});
    EXPECT_EQ(rows("Caixa.Mdb/CADA"),
              QStringList{"CODIGO=0000001|A6=D'ÁVILA|A5=1000000|A2=Crédito|A1=2026-03-02|A3=00000001|A4=PIX|"
                          "PLANO=SERVIÇOS|NOME=|ORIGEM=SER:00000001"});
    EXPECT_TRUE(rows("cartao.mdb/cartao").isEmpty());
    EXPECT_TRUE(rows("Receber.mdb/CADA").isEmpty());
}

// A "Contas" line becomes an open receivable with the plan in its plan field, a "Cartão" line a card
// sale with its own payment form and the ticket's number and client; 87,50 of points stay 87,5.
TEST_F(SaleRecorderTest, ReceivableAndCardLinesPostWhereTheyBelong)
{
    insertRow(temp.folder(), "ponto3.mdb", "PONTO",
              {{"NOME", client}, {"PONTO", QVariant::fromValue(money("120"))}});
    const QString number = openVisit();
    TicketEditor editor;
    editor.close(number, client, TicketLineStore(temp.folder()).openLines(number));
    TicketEditor::Product esmalte{"00007", "ESMALTE", money("10"), std::nullopt, Percent::fromUnits(10)};
    ASSERT_TRUE(editor.addProduct("0,75", esmalte, "BIA", "", TicketEditor::Adjustment::Discount).done);
    EXPECT_EQ(editor.total(), money("87,50"));
    editor.setPaymentForm("DINHEIRO");
    editor.setProfessional("CAU");
    const QDate due = today.addDays(30);
    ASSERT_TRUE(editor.addPayment(payment(due, "50", destination::receivable(), "SERVIÇOS", "BOLETO")).done);
    ASSERT_TRUE(editor.addPayment(payment(today, "37,50", destination::card(), "", "VISA")).done);

    SaleRecorder recorder(temp.folder());
    ASSERT_TRUE(editor.record(recorder, today, "SALÃO BELA").recorded);

    EXPECT_EQ(rows("cartao.mdb/cartao"),
              QStringList{"cd=1|data=2026-03-02|comanda=00000001|cliente=D'ÁVILA|cartao=VISA|valor=375000|"
                          "atendido=CAU|origem=SER:00000001"});
    EXPECT_EQ(rows("Receber.mdb/CADA"),
              QStringList{"C6=D'ÁVILA|TP=A|C2=2026-04-01|C3=00000001|C5=500000|C1=2026-03-02|C4=BOLETO|"
                          "CODIGO=000001|C7=|C8=SIM|C9=Comanda 00000001|C10=SERVIÇOS|C11=|C12=0|C13=0|C14=0|"
                          "C15=|C20=|C21=|EMPE=|USU=|C22=|NOMEBUSCA=d'ávila|ORIGEM=SER:00000001|BAIXA="});
    EXPECT_TRUE(rows("Caixa.Mdb/CADA").isEmpty());
    EXPECT_EQ(field("ponto3.mdb/PONTO", "PONTO"), QStringList{"2075000"}); // 120 + 87,5
    EXPECT_EQ(field("produ.mdb/CLIENTE", "A9"), QStringList{"42500"});     // 5 less 0,75
}

TEST_F(SaleRecorderTest, WithoutPaymentLinesTheWholeTotalGoesToTheCashBook)
{
    const QString number = openVisit();
    TicketEditor editor = closeVisit(number);
    ASSERT_TRUE(editor.setReceived("120").done);
    EXPECT_EQ(editor.change(), money("20"));
    SaleRecorder recorder(temp.folder());
    ASSERT_TRUE(editor.record(recorder, today, "SALÃO BELA").recorded);
    EXPECT_EQ(field("Caixa.Mdb/CADA", "A5 || '|' || A4 || '|' || PLANO"),
              QStringList{"1000000|DINHEIRO|Receita Serviço/Produto"});
}

// The last posting fails (the cash book refuses its row): every file stays as it was, the ticket
// stays open, and once the fault is gone the same ticket records normally.
TEST_F(SaleRecorderTest, AFailureAtTheLastPostingLeavesEveryFileAsItWas)
{
    const QString number = openVisit();
    TicketEditor editor = closeVisit(number);
    ASSERT_TRUE(editor.addPayment(payment(today, "100", destination::cash(), "SERVIÇOS", "PIX")).done);
    {
        DataFile cash(temp.folder(), "Caixa.Mdb");
        cash.exec(
            "CREATE TRIGGER full_disk BEFORE INSERT ON CADA BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    }
    const QStringList before = salon();

    SaleRecorder recorder(temp.folder());
    const auto failed = editor.record(recorder, today, "SALÃO BELA");
    EXPECT_FALSE(failed.recorded);
    EXPECT_TRUE(failed.message.startsWith("A operação não foi gravada:")) << failed.message.toStdString();
    EXPECT_TRUE(failed.message.contains("Nenhum arquivo foi alterado")) << failed.message.toStdString();
    EXPECT_FALSE(editor.isRecorded());
    EXPECT_EQ(salon(), before);

    {
        DataFile cash(temp.folder(), "Caixa.Mdb");
        cash.exec("DROP TRIGGER full_disk");
    }
    EXPECT_TRUE(editor.record(recorder, today, "SALÃO BELA").recorded);
    EXPECT_EQ(field("FECHA.mdb/CADA", "TP"), QStringList{"FECHADO"});
}

// The checks, in their order: each case fails only the check it names, after passing the ones
// before it; nothing is written by a refusal.
TEST_F(SaleRecorderTest, RefusalsComeInOrderAndWriteNothing)
{
    const QString number = openVisit();
    Sale good = closeVisit(number).sale(today, "SALÃO BELA");
    good.received = money("100");
    struct Case
    {
        const char* name;
        std::function<void(Sale&)> spoil;
        QString message;
        SaleRecorder::Field focus;
    };
    const PaymentLine short90 = payment(today, "90", destination::cash(), "", "PIX");
    const QList<Case> cases = {
        {"no ticket in hand",
         [](Sale& s) {
             s.ticket.clear();
             s.lines.clear();
         },
         SaleRecorder::noTicketInHand(), SaleRecorder::Field::None},
        {"no lines",
         [](Sale& s) {
             s.lines.clear();
             s.received = Money();
         },
         SaleRecorder::noLines(), SaleRecorder::Field::None},
        {"nothing paid",
         [](Sale& s) {
             s.received = Money();
             s.paymentForm.clear();
         },
         "Se não teve valor pago a vista é necessário lançar em contas o valor total.",
         SaleRecorder::Field::DueDate},
        {"no payment form",
         [&](Sale& s) {
             s.paymentForm.clear();
             s.payments = {short90};
         },
         "Preencha o campo Forma de Pagamento.", SaleRecorder::Field::PaymentForm},
        {"a payment without destination",
         [&](Sale& s) {
             s.payments = {short90, payment(QDate(2026, 3, 2), "10", "", "", "PIX")};
             s.payments[0].amount = money("1");
         },
         SaleRecorder::destinationMissing(), SaleRecorder::Field::Payments},
        {"nothing placed for what was not received",
         [](Sale& s) {
             s.received = money("60");
             s.payments.clear();
         },
         "O valor recebido (60,00) é menor que o total da comanda (100,00): lance a diferença de 40,00 "
         "para \"Contas\" em \"Lançar para:\".",
         SaleRecorder::Field::DueDate},
        {"a payment of nothing",
         [&](Sale& s) {
             s.payments = {payment(today, "100", destination::cash(), "", "PIX"),
                           payment(today, "0", destination::receivable(), "", "BOLETO")};
         },
         SaleRecorder::paymentWithoutAmount(), SaleRecorder::Field::Payments},
        {"payments short of the total", [&](Sale& s) { s.payments = {short90}; },
         "A soma dos pagamentos lançados (90,00) não confere com o total da comanda (100,00).",
         SaleRecorder::Field::Payments},
        {"a ticket that does not exist", [](Sale& s) { s.ticket = "00000099"; },
         "A comanda 00000099 não existe: primeiro clique em Abrir comanda.", SaleRecorder::Field::None},
    };
    const QStringList before = salon();
    SaleRecorder recorder(temp.folder());
    for (const Case& c : cases) {
        Sale s = good;
        c.spoil(s);
        const auto r = recorder.record(s);
        EXPECT_FALSE(r.recorded) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
        EXPECT_EQ(r.focus, c.focus) << c.name;
    }
    EXPECT_EQ(salon(), before);
}

// The closing is made at "Fecha comanda"; a service added, lowered in the line editor or deleted
// there afterwards makes the recording refuse, every file as it was, until the ticket is closed
// again: then exactly its lines are charged and closed. A change that charges nothing different
// (the end time) records as closed.
TEST_F(SaleRecorderTest, WhatIsRecordedIsTheTicketsLinesAsTheyStandWhenRecording)
{
    struct Case
    {
        const char* name;
        std::function<void(const QList<TicketLine>& open)> change;
        bool refused;
        QStringList services; // the sale's service lines once recorded
        const char* total;
    };
    const QList<Case> cases = {
        {"a service added",
         [&](const QList<TicketLine>& open) {
             ASSERT_TRUE(
                 TicketLineStore(temp.folder()).add(open[0].ticket, client, "BIA", "ESCOVA", "", now).added);
         },
         true,
         {"CORTE|500000", "ESCOVA|300000", "ESCOVA|300000"},
         "130"},
        {"a line lowered in the line editor",
         [&](const QList<TicketLine>& open) {
             ServiceLineEditor lowered(open[0]);
             ASSERT_TRUE(lowered.applyDiscount("10").done);
             ASSERT_TRUE(lowered.save(temp.folder(), client, today).done);
         },
         true,
         {"CORTE|450000", "ESCOVA|300000"},
         "95"},
        {"a line deleted in the line editor",
         [&](const QList<TicketLine>& open) {
             ASSERT_TRUE(ServiceLineEditor(open[1]).remove(temp.folder()).done);
         },
         true,
         {"CORTE|500000"},
         "70"},
        {"the end time set",
         [&](const QList<TicketLine>& open) {
             ServiceLineEditor ended(open[0]);
             ASSERT_TRUE(ended.setTimes("09:15", "09:50").done);
             ASSERT_TRUE(ended.save(temp.folder(), client, today).done);
         },
         false,
         {"CORTE|500000", "ESCOVA|300000"},
         "100"},
    };
    SaleRecorder recorder(temp.folder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString number = openVisit();
        TicketEditor editor = closeVisit(number); // the two services and 20,00 of product
        ASSERT_TRUE(editor.setReceived("200").done);
        c.change(TicketLineStore(temp.folder()).openLines(number));
        const QStringList before = salon();
        const auto first = editor.record(recorder, today, "SALÃO BELA");
        if (c.refused) {
            EXPECT_FALSE(first.recorded);
            EXPECT_EQ(first.message, SaleRecorder::linesChanged(number));
            EXPECT_EQ(salon(), before);
            EXPECT_FALSE(editor.isRecorded());
            editor = closeVisit(number);
            ASSERT_TRUE(editor.setReceived("200").done);
            const auto again = editor.record(recorder, today, "SALÃO BELA");
            ASSERT_TRUE(again.recorded) << again.message.toStdString();
        } else {
            ASSERT_TRUE(first.recorded) << first.message.toStdString();
        }
        const QString ofTicket = "NRF = '" + number + "' AND cod = 'SERV'";
        EXPECT_EQ(field("regi.mdb/regi", "produto || '|' || subtot", ofTicket), c.services);
        EXPECT_EQ(field("FECHA.mdb/CADA", "TOTAL", "CODIGO = '" + number + "'"),
                  QStringList{QString::number(money(c.total).raw())});
        EXPECT_EQ(field("Caixa.Mdb/CADA", "A5", "A3 = '" + number + "'"),
                  QStringList{QString::number(money(c.total).raw())});
        EXPECT_EQ(field("TABE.mdb/TABE", "TP", "A1 = '" + number + "'"),
                  QStringList(c.services.size(), "FECHADO"));
    }
}

// "Fecha comanda" pressed again, as the recording asks after a service changed, reads the services
// again and keeps the products sold: the totals are summed again, the payment lines stay (a sum that
// no longer matches is refused as before), and once paid the sale records the product and takes it
// out of stock. A product put on another ticket's closing is not carried to this one.
TEST_F(SaleRecorderTest, ClosingAgainKeepsTheProductsSold)
{
    struct Case
    {
        const char* name;
        std::function<void(const QList<TicketLine>& open)> change;
        QStringList lines; // the closing's lines after "Fecha comanda" again: description|subtotal
        const char* total;
    };
    const QList<Case> cases = {
        {"nothing changed",
         [](const QList<TicketLine>&) {},
         {"CORTE|500000", "ESCOVA|300000", "ESMALTE|200000"},
         "100"},
        {"a line lowered in the line editor",
         [&](const QList<TicketLine>& open) {
             ServiceLineEditor lowered(open[0]);
             ASSERT_TRUE(lowered.applyDiscount("10").done);
             ASSERT_TRUE(lowered.save(temp.folder(), client, today).done);
         },
         {"CORTE|450000", "ESCOVA|300000", "ESMALTE|200000"},
         "95"},
        {"a service added",
         [&](const QList<TicketLine>& open) {
             ASSERT_TRUE(
                 TicketLineStore(temp.folder()).add(open[0].ticket, client, "BIA", "ESCOVA", "", now).added);
         },
         {"CORTE|500000", "ESCOVA|300000", "ESCOVA|300000", "ESMALTE|200000"},
         "130"},
    };
    SaleRecorder recorder(temp.folder());
    const auto shown = [](const TicketEditor& e) {
        QStringList out;
        for (const ClosingLine& l : e.lines())
            out << l.description + u'|' + QString::number(l.subtotal.raw());
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString number = openVisit();
        const qint64 stockBefore = field("produ.mdb/CLIENTE", "A9").value(0).toLongLong();
        TicketEditor editor = closeVisit(number); // the two services and two ESMALTE at 10,00
        ASSERT_TRUE(editor.addPayment(payment(today, "100", destination::cash(), "SERVIÇOS", "PIX")).done);
        c.change(TicketLineStore(temp.folder()).openLines(number));

        ASSERT_TRUE(editor.close(number, client, TicketLineStore(temp.folder()).openLines(number)).done);
        EXPECT_EQ(shown(editor), c.lines);
        EXPECT_EQ(editor.products(), money("20"));
        EXPECT_EQ(editor.total(), money(c.total));
        ASSERT_EQ(editor.payments().size(), 1);

        if (editor.total() != money("100")) {
            const QStringList before = salon();
            const auto refused = editor.record(recorder, today, "SALÃO BELA");
            EXPECT_FALSE(refused.recorded);
            EXPECT_EQ(refused.message, SaleRecorder::paymentsDiffer(money("100"), money(c.total)));
            EXPECT_EQ(salon(), before);
            ASSERT_TRUE(editor.removePayment(0).done);
            ASSERT_TRUE(
                editor.addPayment(payment(today, c.total, destination::cash(), "SERVIÇOS", "PIX")).done);
        }
        const auto recorded = editor.record(recorder, today, "SALÃO BELA");
        ASSERT_TRUE(recorded.recorded) << recorded.message.toStdString();
        const QString ofTicket = "NRF = '" + number + "'";
        EXPECT_EQ(field("regi.mdb/regi", "produto || '|' || subtot", ofTicket), c.lines);
        EXPECT_EQ(field("regi.mdb/regi", "DISTINCT tt2", ofTicket), QStringList{"200000"});
        EXPECT_EQ(field("FECHA.mdb/CADA", "TOTAL || '|' || p", "CODIGO = '" + number + "'"),
                  QStringList{QString::number(money(c.total).raw()) + "|200000"});
        EXPECT_EQ(stockBefore - field("produ.mdb/CLIENTE", "A9").value(0).toLongLong(),
                  Quantity::fromUnits(2).raw());
    }

    // The products of one ticket's closing do not follow the user to another ticket.
    const QString first = openVisit();
    TicketEditor editor = closeVisit(first);
    ASSERT_EQ(editor.products(), money("20"));
    const auto other = TicketHeaderStore(temp.folder()).open(QStringLiteral("BETO"), today);
    ASSERT_TRUE(other.opened);
    ASSERT_TRUE(editor.close(other.header.number, "BETO", {}).done);
    EXPECT_TRUE(editor.lines().isEmpty());
    EXPECT_EQ(editor.total(), Money());
}

// A recorded ticket is not recorded again, not even through another closing of it, and takes no
// new line.
TEST_F(SaleRecorderTest, ARecordedTicketIsNeitherRecordedAgainNorGivenNewLines)
{
    const QString number = openVisit();
    TicketEditor editor = closeVisit(number);
    editor.setReceived("100");
    SaleRecorder recorder(temp.folder());
    ASSERT_TRUE(editor.record(recorder, today, "SALÃO BELA").recorded);
    const QStringList after = salon();

    EXPECT_EQ(editor.record(recorder, today, "SALÃO BELA").message, TicketEditor::locked());
    EXPECT_EQ(editor.addPayment(payment(today, "1", destination::cash(), "", "PIX")).message,
              TicketEditor::locked());
    EXPECT_EQ(editor.removeLine(2).message, TicketEditor::locked());
    TicketEditor again = closeVisit(number);
    again.setReceived("100");
    EXPECT_EQ(again.record(recorder, today, "SALÃO BELA").message, "A comanda 00000001 já foi gravada.");
    const auto line = TicketLineStore(temp.folder()).add(number, client, "BIA", "CORTE", "", now);
    EXPECT_FALSE(line.added);
    EXPECT_EQ(line.message, TicketLineStore::ticketClosed());
    EXPECT_EQ(salon(), after);
}

// Deleting the ticket from the cash book takes the salon back to where it was before the visit,
// the stock and the points included, and keeps what others wrote under the same number: a cash
// entry typed by hand, a settlement's credit, a receivable typed in its window.
TEST_F(SaleRecorderTest, DeletingTheTicketLeavesTheSalonAsBeforeTheVisit)
{
    // Under the ticket's number: an entry typed by hand and a settlement's credit.
    const auto credit = [](const char* amount, const char* history) {
        CashEntry e;
        e.date = QDate(2026, 3, 1);
        e.operation = CashEntry::credit();
        e.document = "00000001";
        e.amount = money(amount);
        e.history = history;
        return e;
    };
    CashBook(temp.folder()).add(credit("15", "TROCO"));
    CashBook(temp.folder()).add(credit("40", "RECEBIMENTO"), {"recbus", "000009"});
    insertRow(temp.folder(), "Receber.mdb", "CADA",
              {{"CODIGO", "000001"},
               {"TP", "A"},
               {"C3", "00000001"},
               {"C6", "OUTRA"},
               {"C5", QVariant::fromValue(money("9"))}});
    const QStringList before = salon();

    recordVisitPaidThreeWays();
    SaleRecorder recorder(temp.folder());
    const QStringList recorded = salon();
    ASSERT_NE(recorded, before);

    // Only asked whether it may go: yes (no refusal), and nothing written.
    const auto check = recorder.deleteTicket("1", SaleRecorder::Deletion::Check);
    EXPECT_FALSE(check.deleted);
    EXPECT_TRUE(check.message.isEmpty()) << check.message.toStdString();
    EXPECT_EQ(salon(), recorded);

    const auto r = recorder.deleteTicket("1");
    EXPECT_TRUE(r.deleted);
    EXPECT_EQ(r.message, "Comanda excluida com sucesso.");
    EXPECT_EQ(salon(), before);

    const auto again = recorder.deleteTicket("00000001");
    EXPECT_FALSE(again.deleted);
    EXPECT_EQ(again.message, "Não existe a comanda 00000001: nada foi excluído.");
    EXPECT_EQ(recorder.deleteTicket("00000001", SaleRecorder::Deletion::Check).message, again.message);
    EXPECT_EQ(salon(), before);
}

// The deletion's last write fails (the header refuses to go): the lines, sales, stock, points,
// card sale, receivable and cash rows it had already removed all come back; once the fault is
// gone the same deletion goes through.
TEST_F(SaleRecorderTest, AFailureAtTheDeletionsLastWriteLeavesEveryFileAsItWas)
{
    const QString number = recordVisitPaidThreeWays();
    SaleRecorder recorder(temp.folder());
    {
        DataFile tickets(temp.folder(), "FECHA.mdb");
        tickets.exec(
            "CREATE TRIGGER full_disk BEFORE DELETE ON CADA BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    }
    const QStringList recorded = salon();

    const auto failed = recorder.deleteTicket(number);
    EXPECT_FALSE(failed.deleted);
    EXPECT_TRUE(failed.message.startsWith("A comanda não foi excluída:")) << failed.message.toStdString();
    EXPECT_TRUE(failed.message.contains("Nenhum arquivo foi alterado")) << failed.message.toStdString();
    EXPECT_EQ(salon(), recorded);

    {
        DataFile tickets(temp.folder(), "FECHA.mdb");
        tickets.exec("DROP TRIGGER full_disk");
    }
    EXPECT_TRUE(recorder.deleteTicket(number).deleted);
    EXPECT_TRUE(field("FECHA.mdb/CADA", "CODIGO").isEmpty());
}

// "EXCLUIR COMANDA" while the cash book is open in an SQLite browser with a change not yet
// written: the refusal names the cash book (not the tickets' own file) and every file stays as it
// was; once the browser lets go the deletion goes through.
TEST_F(SaleRecorderTest, ADeletionMeetingACashBookAnotherProgramHoldsNamesItAndWritesNothing)
{
    const QString number = recordVisitPaidThreeWays();
    SaleRecorder recorder(temp.folder());
    const QStringList recorded = salon();
    const test::ShortBusyWait shortWait;
    test::FileHolder browser(temp.file("Caixa.Mdb"), "BEGIN; UPDATE CADA SET A6 = A6;");

    const auto failed = recorder.deleteTicket(number);
    EXPECT_FALSE(failed.deleted);
    EXPECT_EQ(failed.message,
              "A comanda não foi excluída: O arquivo de dados Caixa.Mdb está em uso por outro "
              "programa. Feche esse arquivo no outro programa e tente de novo.\n"
              "Nenhum arquivo foi alterado.");
    browser.release();
    EXPECT_EQ(salon(), recorded);
    EXPECT_TRUE(recorder.deleteTicket(number).deleted);
}

// An open ticket (no sale yet) goes with its lines; no points or stock move.
TEST_F(SaleRecorderTest, DeletingAnOpenTicketRemovesItsHeaderAndLines)
{
    insertRow(temp.folder(), "ponto3.mdb", "PONTO",
              {{"NOME", client}, {"PONTO", QVariant::fromValue(money("7"))}});
    const QStringList before = salon();
    openVisit();
    EXPECT_TRUE(SaleRecorder(temp.folder()).deleteTicket("00000001").deleted);
    EXPECT_EQ(salon(), before);
}

// A visit whose first service was given a tip of 5,00 in the line editor, paid 70,00 in cash and
// 30,00 on account: its number.
QString recordVisitWithTipPaidPartlyOnAccount(TicketFixture& f)
{
    const QString number = f.openVisit();
    ServiceLineEditor tip(TicketLineStore(f.temp.folder()).openLines(number).first());
    EXPECT_TRUE(tip.setTip("5,00").done);
    EXPECT_TRUE(tip.save(f.temp.folder(), f.client, f.today).done);
    TicketEditor editor = f.closeVisit(number);
    editor.addPayment(TicketFixture::payment(f.today, "70", destination::cash(), "SERVIÇOS", "DINHEIRO"));
    editor.addPayment(
        TicketFixture::payment(f.today.addDays(30), "30", destination::receivable(), "SERVIÇOS", "BOLETO"));
    SaleRecorder recorder(f.temp.folder());
    EXPECT_TRUE(editor.record(recorder, f.today, "SALÃO BELA").recorded);
    return number;
}

// Before anything of it was received or paid, the deletion takes the whole visit away, the tip
// booked for its professional included: every data file as before the visit. A tip of another
// ticket and a payable typed by hand under the same document stay.
TEST_F(SaleRecorderTest, DeletingAnUnsettledTicketTakesItsTipAndLeavesEveryFileAsBeforeTheVisit)
{
    AccountEntry other;
    other.state = AccountEntry::open();
    other.document = "00000001";
    other.amount = money("12");
    other.party = "BIA";
    other.description = "CORTE";
    {
        DataFile payables(temp.folder(), AccountEntryStore::payablesFile());
        Transaction tx(payables);
        AccountEntryStore::post(tx, AccountEntryStore::payablesFile(), other);
        AccountEntryStore::post(tx, AccountEntryStore::payablesFile(), other,
                                ServiceLineEditor::tipSource("00000077"));
        tx.commit();
    }
    const QStringList before = everyDataFile(temp.folder());

    const QString number = recordVisitWithTipPaidPartlyOnAccount(*this);
    ASSERT_EQ(field("Pagar.mdb/CADA", "C10"), QStringList({"", "", "CX EXTRA"}));
    ASSERT_EQ(field("Receber.mdb/CADA", "C5"), QStringList{"300000"});

    const auto r = SaleRecorder(temp.folder()).deleteTicket(number);
    EXPECT_TRUE(r.deleted) << r.message.toStdString();
    EXPECT_EQ(everyDataFile(temp.folder()), before);
}

// Once its receivable was received, in whole or in part, or its tip paid, the ticket is not
// deleted: the refusal names the account and its settlement and where to reverse it, and every
// data file stays row for row as it was (the settlement's cash credit and the open rest of a
// partial one included). Once the settlement is reversed as the refusal says, the deletion takes
// the whole visit away: every data file as before the visit.
struct Settlement
{
    const char* name;
    const char* received; // of the 30,00 on account; none: the tip is paid instead
    const char* message;
};

class SettledTicketTest : public TicketFixture, public ::testing::WithParamInterface<Settlement>
{
};

TEST_P(SettledTicketTest, IsNotDeletedAndEveryFileStaysAsItWas)
{
    const Settlement& c = GetParam();
    const QStringList beforeTheVisit = everyDataFile(temp.folder());
    const QString number = recordVisitWithTipPaidPartlyOnAccount(*this);
    const QDate paidOn = today.addDays(3);
    if (c.received) {
        const test::FixedClock clock(QDateTime(paidOn, QTime(10, 0)));
        const auto done = ReceivableSettlement(temp.folder(), clock)
                              .settle({"000001", paidOn, "PIX", money(c.received), true});
        ASSERT_TRUE(done.ok) << done.message.toStdString();
    } else {
        const auto done = PayableSettlement(temp.folder()).settle({"000001", paidOn, money("5"), true});
        ASSERT_TRUE(done.ok) << done.message.toStdString();
    }
    const QStringList settled = everyDataFile(temp.folder());

    const auto r = SaleRecorder(temp.folder()).deleteTicket(number);
    EXPECT_FALSE(r.deleted);
    EXPECT_EQ(r.message, QString::fromUtf8(c.message));
    EXPECT_EQ(everyDataFile(temp.folder()), settled);

    const test::FixedClock clock(QDateTime(paidOn, QTime(11, 0)));
    const auto reversed = c.received ? ReceivableSettlement(temp.folder(), clock).reverse("000001")
                                     : PayableSettlement(temp.folder()).reverse("000001");
    ASSERT_TRUE(reversed.ok) << reversed.message.toStdString();
    const auto deleted = SaleRecorder(temp.folder()).deleteTicket(number);
    EXPECT_TRUE(deleted.deleted) << deleted.message.toStdString();
    EXPECT_EQ(everyDataFile(temp.folder()), beforeTheVisit);
}

INSTANTIATE_TEST_SUITE_P(
    SaleRecorderTest, SettledTicketTest,
    ::testing::Values(
        Settlement{
            "ReceivedInPart", "20",
            "A comanda 00000001 tem a conta a receber 000001 de D'ÁVILA (30,00) recebida em 05/03/2026, "
            "20,00 recebidos: estorne o recebimento antes de excluir a comanda (em \"Contas a Receber\", "
            "\"Pesquisa\": informe 000001 em \"NR DE CONTROLE:\" e clique em \"Estorna baixa\"). Nada foi "
            "excluído."},
        Settlement{
            "ReceivedInWhole", "30",
            "A comanda 00000001 tem a conta a receber 000001 de D'ÁVILA (30,00) recebida em 05/03/2026, "
            "30,00 recebidos: estorne o recebimento antes de excluir a comanda (em \"Contas a Receber\", "
            "\"Pesquisa\": informe 000001 em \"NR DE CONTROLE:\" e clique em \"Estorna baixa\"). Nada foi "
            "excluído."},
        Settlement{
            "TipPaid", nullptr,
            "A comanda 00000001 tem a caixinha de BIA (conta a pagar 000001, 5,00) paga em 05/03/2026: "
            "estorne o pagamento antes de excluir a comanda (em \"Contas a Pagar\", \"Pesquisa\": informe "
            "000001 em \"NR DE CONTROLE:\" e clique em \"Estorna baixa\"). Nada foi excluído."}),
    [](const ::testing::TestParamInfo<Settlement>& info) { return std::string(info.param.name); });

} // namespace
