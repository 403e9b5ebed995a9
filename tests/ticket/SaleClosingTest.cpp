/*
 * Closes simplified tickets in a temporary data folder and compares the rows left in each file,
 * then checks the receipt printed for a sale. Most closing tests take the same path: openTicket
 * records an open ticket and reads it back, fields supplies what the user would fill in, and
 * SaleClosing::record either posts everything or refuses. Refusals and failures are judged by
 * comparing salon() snapshots taken before and after. The points text and the two receipt layouts
 * need no data folder and are tested on fixed values.
 */
#include "TicketFixture.h"

#include "ticket/SaleClosing.h"
#include "ticket/SaleClosingReceipts.h"
#include "ticket/SimpleTicketBook.h"

using namespace tervix;
using namespace tervix::test;

namespace {

struct SaleClosingTest : TicketFixture
{
    // An open simplified ticket: a service of 30,00 and two ESMALTE at 10,00, the second line
    // without a professional of its own.
    ClosingTicket openTicket()
    {
        // The last argument separates the two kinds of line: the false one comes back with the
        // code SERV and counts as service, the true one comes back as product 00007 and moves the
        // stock.
        SimpleTicketEditor e;
        EXPECT_TRUE(e.addLine("CORTE FEMININO", "1", "30", "BIA", false).done);
        EXPECT_TRUE(e.addLine("ESMALTE", "2", "10", "CAU", true).done);
        QList<SimpleTicketLine> lines = e.lines();
        const auto r = SimpleTicketBook(temp.folder())
                           .record({{}, client, today, "ABERTA", "CAIXA", lines}, QTime(9, 0));
        EXPECT_TRUE(r.recorded) << r.message.toStdString();
        // Read back from the folder instead of being built by hand, so the tests close what a
        // stored ticket really yields, its number and line codes included.
        auto ticket = SaleClosing(temp.folder()).ticketOf(r.number);
        EXPECT_TRUE(ticket);
        // Emptied only in the copy in memory. Recording has to fill the gap with the sale's own
        // professional, which is why the ESMALTE row is expected under RITA while CORTE FEMININO
        // keeps BIA.
        ticket->lines[1].professional.clear();
        return *ticket;
    }
    // Valid input for a closing, which each test then alters. An empty buyer stands for a sale
    // without a client. The date is one day after the ticket's, so a row that took the wrong one
    // of the two shows up: the header keeps 2026-03-02, the sale rows carry 2026-03-03.
    SaleClosing::Fields fields(const QString& buyer = {})
    {
        SaleClosing::Fields f;
        f.professional = "RITA";
        f.paymentForm = "DINHEIRO";
        f.client = buyer;
        f.message = "Obrigada!";
        f.salonName = "SALÃO BELA";
        f.salonLine = "SALÃO BELA - (11)3333-4444";
        f.today = today.addDays(1);
        return f;
    }
};

// No payment line, no client: the whole total to the cash book with the sale's payment form and
// the salon line, the sale under "Consumidor final.", no points; every file's rows.
TEST_F(SaleClosingTest, WithoutPaymentLinesTheTotalGoesToTheCash)
{
    const ClosingTicket ticket = openTicket();
    EXPECT_EQ(ticket.number, "00000001");
    EXPECT_EQ(ticket.total(), money("50"));
    ASSERT_EQ(ticket.lines.size(), 2);
    EXPECT_EQ(ticket.lines[0].code, "SERV");
    EXPECT_EQ(ticket.lines[1].code, "00007");

    const auto r = SaleClosing(temp.folder()).record(ticket, fields());
    ASSERT_TRUE(r.recorded) << r.message.toStdString();
    EXPECT_EQ(r.message, "Operação confirmada.");
    EXPECT_EQ(r.client, "Consumidor final.");
    EXPECT_EQ(r.saleNumber, "000001");
    EXPECT_FALSE(r.balance);

    // Amounts are stored times 10000, so 50,00 reads 500000, split into 30,00 of services (s) and
    // 20,00 of products (p). The header keeps the client the ticket was opened for, even though
    // the sale itself goes to "Consumidor final.".
    EXPECT_EQ(
        rows("FECHA.mdb/CADA"),
        QStringList{"A2=D'ÁVILA|DATA=2026-03-02|TOTAL=500000|CODIGO=00000001|TP=FECHADO|s=300000|p=200000|"
                    "NOMEBUSCA=d'ávila|PONTOS=0"});
    EXPECT_EQ(field("TABE.mdb/TABE", "TP"), (QStringList{"FECHADO", "FECHADO"}));
    // Every row of a sale repeats the number, the total of the whole sale and the payment form;
    // only subtot belongs to the row. The two subtotals, 300000 and 200000, add up to that total.
    const QString shared = "nr=000001|total=500000|pagamento=DINHEIRO|";
    EXPECT_EQ(
        rows("regi.mdb/regi"),
        (QStringList{
            "data=2026-03-03|CLI=Consumidor final.|produto=CORTE FEMININO|subtot=300000|profissi=BIA|" +
                shared +
                "quant=10000|cod=SERV|NRF=00000001|vlunit=300000|NOME=SALÃO BELA|pcomi=A PAGAR|"
                "tt1=300000|tt2=200000|memo=Obrigada!|MEMO2=|NOMEBUSCA=consumidor final.",
            "data=2026-03-03|CLI=Consumidor final.|produto=ESMALTE|subtot=200000|profissi=RITA|" + shared +
                "quant=20000|cod=00007|NRF=00000001|vlunit=100000|NOME=SALÃO BELA|pcomi=A PAGAR|"
                "tt1=300000|tt2=200000|memo=Obrigada!|MEMO2=|NOMEBUSCA=consumidor final."}));
    // Quantities use the same scale: 5 in stock less the 2 sold leaves 3, stored as 30000.
    EXPECT_EQ(field("produ.mdb/CLIENTE", "A9"), QStringList{"30000"});
    EXPECT_EQ(
        rows("Caixa.Mdb/CADA"),
        QStringList{"CODIGO=0000001|A6=Consumidor final.|A5=500000|A2=Crédito|A1=2026-03-03|A3=00000001|"
                    "A4=DINHEIRO|PLANO=Receita|NOME=SALÃO BELA - (11)3333-4444|ORIGEM=SER:00000001"});
    EXPECT_TRUE(rows("ponto3.mdb/PONTO").isEmpty());
    EXPECT_TRUE(rows("Receber.mdb/CADA").isEmpty());
    EXPECT_TRUE(rows("cartao.mdb/cartao").isEmpty());

    // Closed once: a second confirmation is refused and writes nothing.
    const QStringList after = salon();
    // The ticket in memory is unchanged since it was opened, so the refusal has to come from the
    // state stored in the folder.
    EXPECT_EQ(SaleClosing(temp.folder()).record(ticket, fields()).message,
              "A comanda 00000001 já foi gravada.");
    EXPECT_EQ(salon(), after);
}

// Payment lines to the cash book, a card and the receivables, each posted where it belongs with
// the sale's payment form (a receivable with its own type), and the client's points credited.
TEST_F(SaleClosingTest, CashCardAndAccountLinesPostWhereTheyBelong)
{
    // The points are held under MARIA while the sale is made to "maria": the credit must find this
    // row ignoring case and add to it, not start a second one. 100 plus the 50 of this sale gives
    // 150.
    insertRow(temp.folder(), "ponto3.mdb", "PONTO",
              {{"NOME", "MARIA"}, {"PONTO", QVariant::fromValue(money("100"))}});
    const ClosingTicket ticket = openTicket();
    SaleClosing::Fields f = fields("maria");
    const QDate due = today.addDays(30);
    // The three amounts add up to the ticket's 50,00, as the recording demands. The last value of
    // each line is its own payment form: IGNORADO must not reach the cash book, which shows
    // DINHEIRO, while BOLETO must reach the receivable. DOC9 is not kept either, since C3 holds
    // the ticket's number.
    f.payments = {{f.today, money("20"), "12", destination::cash(), {}, "IGNORADO"},
                  {f.today, money("10"), "", destination::card(), {}, {}},
                  {due, money("20"), "DOC9", destination::receivable(), {}, "BOLETO"}};
    const auto r = SaleClosing(temp.folder()).record(ticket, f);
    ASSERT_TRUE(r.recorded) << r.message.toStdString();
    ASSERT_TRUE(r.balance);
    EXPECT_EQ(*r.balance, Quantity::fromUnits(150));

    EXPECT_EQ(field("Caixa.Mdb/CADA", "A4 || '|' || A5 || '|' || PLANO || '|' || A6"),
              QStringList{"DINHEIRO|200000|Receita|maria"});
    EXPECT_EQ(rows("cartao.mdb/cartao"),
              QStringList{"cd=1|data=2026-03-03|comanda=00000001|cliente=maria|cartao=DINHEIRO|valor=100000|"
                          "atendido=RITA|origem=SER:00000001"});
    EXPECT_EQ(
        rows("Receber.mdb/CADA"),
        QStringList{"C6=maria|TP=A|C2=2026-04-01|C3=00000001|C5=200000|C1=2026-03-03|C4=BOLETO|"
                    "CODIGO=000001|C7=|C8=SIM|C9=REC. SERVIÇO/PRODUTO|C10=Receita|C11=|C12=0|C13=0|C14=0|"
                    "C15=|C20=|C21=|EMPE=|USU=|C22=|NOMEBUSCA=maria|ORIGEM=SER:00000001|BAIXA="});
    EXPECT_EQ(rows("ponto3.mdb/PONTO"), QStringList{"NOME=MARIA|PONTO=1500000|NOMEBUSCA=maria"});
    EXPECT_EQ(field("FECHA.mdb/CADA", "PONTOS"), QStringList{"500000"});

    // The ticket's deletion takes it all back, the points included.
    EXPECT_TRUE(SaleRecorder(temp.folder()).deleteTicket("1").deleted);
    EXPECT_EQ(field("ponto3.mdb/PONTO", "PONTO"), QStringList{"1000000"});
    EXPECT_EQ(field("produ.mdb/CLIENTE", "A9"), QStringList{"50000"});
    for (const char* t : {"Caixa.Mdb/CADA", "cartao.mdb/cartao", "Receber.mdb/CADA", "regi.mdb/regi"})
        EXPECT_TRUE(rows(t).isEmpty()) << t;
}

// The checks, in order; nothing is written by a refusal.
TEST_F(SaleClosingTest, RefusalsWriteNothing)
{
    const ClosingTicket ticket = openTicket();
    struct Case
    {
        // Damages one aspect of an otherwise valid closing. Where it breaks two things at once,
        // the expected message tells which check runs first.
        std::function<void(SaleClosing::Fields&, ClosingTicket&)> spoil;
        QString message;
        SaleClosing::Field focus;
    };
    const QList<Case> cases = {
        {[](auto& f, auto& t) {
             // The missing professional would be refused too, so getting the ticket's message
             // proves that the ticket is checked earlier. The next two cases use the same device.
             f.professional.clear();
             t.number.clear();
         },
         "Nenhuma comanda para fechar.", SaleClosing::Field::None},
        {[](auto& f, auto& t) {
             f.professional.clear();
             t.lines.clear();
         },
         "A comanda não tem serviço nem produto: nada a gravar.", SaleClosing::Field::None},
        {[](auto& f, auto&) {
             f.professional.clear();
             f.paymentForm.clear();
         },
         "Preencha o campo Atendido por.", SaleClosing::Field::Professional},
        {[](auto& f, auto&) { f.paymentForm.clear(); }, "Preencha o campo Forma de Pagamento.",
         SaleClosing::Field::PaymentForm},
        {[&](auto& f, auto&) {
             // One cent short of 50,00: the sum must match exactly, with no tolerance.
             f.payments = {{today, money("49,99"), "", destination::cash(), {}, {}}};
         },
         "A soma dos pagamentos lançados (49,99) não confere com o total da comanda (50,00).",
         SaleClosing::Field::Payments},
        {[&](auto& f, auto&) {
             f.payments = {{today, money("50"), "", "Banco", {}, {}}};
         },
         SaleRecorder::destinationMissing(), SaleClosing::Field::Payments},
        // A payment line of nothing (one "<<" too many) or less, even where the lines add up.
        {[&](auto& f, auto&) {
             // 50 plus 0 matches the total, so the sum check alone would let this pass.
             f.payments = {{today, money("50"), "", destination::cash(), {}, {}},
                           {today.addDays(30), money("0"), "", destination::receivable(), {}, "BOLETO"}};
         },
         SaleRecorder::paymentWithoutAmount(), SaleClosing::Field::Payments},
        {[&](auto& f, auto&) {
             // 60 less 10 is again 50, with the negative line hidden by the larger one.
             f.payments = {{today, money("60"), "", destination::cash(), {}, {}},
                           {today, money("-10"), "", destination::card(), {}, {}}};
         },
         SaleRecorder::paymentWithoutAmount(), SaleClosing::Field::Payments},
        {[](auto&, auto& t) { t.number = "00000077"; },
         "A comanda 00000077 não existe: primeiro clique em Abrir comanda.", SaleClosing::Field::None},
    };
    const QStringList before = salon();
    for (const Case& c : cases) {
        // Fresh copies for each case, or the damage done by one would carry into the next and
        // change which check answers.
        SaleClosing::Fields f = fields("MARIA");
        ClosingTicket t = ticket;
        c.spoil(f, t);
        const auto r = SaleClosing(temp.folder()).record(t, f);
        EXPECT_FALSE(r.recorded);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.focus, c.focus) << c.message.toStdString();
    }
    EXPECT_EQ(salon(), before);
}

// The header is the last row written: its failure leaves every file as before, the points too.
TEST_F(SaleClosingTest, AFailureAtTheLastWriteLeavesEveryFileAsItWas)
{
    const ClosingTicket ticket = openTicket();
    {
        DataFile tickets(temp.folder(), "FECHA.mdb");
        // Closing updates the ticket's existing header row, so a trigger on UPDATE stops just that
        // write and lets the earlier postings go through first.
        tickets.exec(
            "CREATE TRIGGER full_disk BEFORE UPDATE ON CADA BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    }
    // Taken once the trigger is in place, so the comparison covers only what the recording did.
    const QStringList before = salon();
    SaleClosing::Fields f = fields("MARIA");
    // A named client and a receivable give the failed recording more to take back: points and an
    // account besides the sale rows and the stock.
    f.payments = {{today, money("50"), "", destination::receivable(), {}, "BOLETO"}};
    const auto r = SaleClosing(temp.folder()).record(ticket, f);
    EXPECT_FALSE(r.recorded);
    EXPECT_TRUE(r.message.startsWith("A operação não foi gravada:")) << r.message.toStdString();
    EXPECT_EQ(salon(), before);
}

// The text has no thousands separator and no trailing zeros, so 1.234,50 becomes 1234,5 and 150,00
// becomes 150, while -20 loses its sign.
TEST(SaleClosingPoints, TheTotalWithoutSignAsAPlainNumber)
{
    for (const auto& [total, shown] : QList<std::pair<const char*, const char*>>{
             {"1.234,50", "1234,5"}, {"150,00", "150"}, {"150,75", "150,75"}, {"-20", "20"}, {"0", "0"}})
        EXPECT_EQ(SaleClosing::pointsText(money(total)), shown) << total;
}

// A receipt whose figures agree: 2 at 25,00 make 50, and 1000 received leaves 950 of change.
// Total, received and change are plain text here, and the layouts have to format them, "1000"
// becoming 1.000,00.
closingreceipts::Receipt receipt()
{
    closingreceipts::Receipt r;
    r.salonLine = "SALÃO BELA - (11)3333-4444";
    r.date = QDate(2025, 12, 14);
    r.saleNumber = "000123";
    r.client = "MARIA";
    r.lines = {{Quantity::fromUnits(2), "CORTE", money("25"), money("50"), "SERV", "BIA", {}}};
    r.paymentForm = "DINHEIRO";
    r.total = "50";
    r.received = "1000";
    r.change = "950";
    r.message = "Volte sempre";
    return r;
}

TEST(SaleClosingReceipts, DefaultPrinterLines)
{
    // The three amounts at the foot are pushed right by exactly 30 spaces, put before the label
    // whatever its length.
    const QString gap30(30, u' ');
    EXPECT_EQ(closingreceipts::printerLines(receipt()), (QStringList{" ",
                                                                     " ",
                                                                     " ",
                                                                     " ",
                                                                     " ",
                                                                     " SALÃO BELA - (11)3333-4444",
                                                                     " ",
                                                                     " Data:14/12/2025        Ficha: 000123",
                                                                     " Cliente:MARIA",
                                                                     " ",
                                                                     " Produto(s)/Serviço(s)",
                                                                     "CORTE",
                                                                     "2 x           25,00 = 50,00",
                                                                     " ",
                                                                     "Forma Pgto DINHEIRO",
                                                                     gap30 + "Total 50,00",
                                                                     gap30 + "Valor Recebido 1.000,00",
                                                                     gap30 + "Troco 950,00",
                                                                     " ",
                                                                     "Volte sempre",
                                                                     " ",
                                                                     " ",
                                                                     " ",
                                                                     " ",
                                                                     " "}));
}

TEST(SaleClosingReceipts, PrinterPortBytes)
{
    closingreceipts::Receipt r = receipt();
    // Without items the heading "Produto(s)/Serviço(s)" is still printed, with nothing under it.
    r.lines.clear();
    r.saleNumber.clear(); // printed before the recording
    r.change.clear();     // never computed
    // This pair of bytes opens each row, and also stands alone, with no line break, between
    // sections and at the end. The length is given so that exactly two bytes are taken.
    const QByteArray e("\x1b\x0f", 2);
    const QByteArray gap30(30, ' ');
    // Text goes out with one byte per accented letter, Ã as C3 and ç as E7, where UTF-8 would need
    // two. Labels at the foot are filled with dots to 15 characters, so "Total" gets ten and
    // "Valor Recebido" one; the empty change leaves its dots with no amount. When editing, keep a
    // hex digit from directly following a \x escape, as it would be read as part of it.
    const QByteArray expected = e + " \r\n" + e + " SAL\xC3O BELA - (11)3333-4444\r\n" + e + " \r\n" + e +
                                " Data:14/12/2025        Ficha: \r\n" + e + " Cliente:MARIA\r\n" + e +
                                " \r\n" + e + " Produto(s)/Servi\xE7o(s)\r\n" + e + e +
                                "Forma Pgto DINHEIRO\r\n" + e + gap30 + "Total..........50,00\r\n" + e +
                                gap30 + "Valor Recebido.1.000,00\r\n" + e + gap30 + "Troco..........\r\n" +
                                e + e + "Volte sempre\r\n" + e + e + e;
    EXPECT_EQ(closingreceipts::portBytes(r), expected);
}

} // namespace
