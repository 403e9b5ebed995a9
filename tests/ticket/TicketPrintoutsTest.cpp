/*
 * Checks the papers printed for a ticket: the coupon as text lines and as receipt printer bytes,
 * and the requests for the service and sale sheets. The coupon tests mostly record a real sale
 * through the fixture, have recordedCoupon read it back from the files, and compare the rendered
 * result with literal text; one fills a Coupon by hand to reach cases the recorded sale lacks. The
 * service sheet needs only an open ticket, and the sale sheet only a number.
 */
#include "TicketFixture.h"

#include "support/Records.h"

#include "cash/DayCashPrint.h"
#include "ticket/TicketPrintouts.h"

#include <QFile>
#include <QTemporaryDir>

using namespace tervix;
using namespace tervix::test;

namespace {

// The printouts of the worked example's ticket, recorded by SaleRecorder: two services and two of
// a product for D'ÁVILA at SALÃO BELA, paid 100,00 in cash.
struct TicketPrintoutsTest : TicketFixture
{
    // One day after the fixture's today, so a coupon dated 03/03/2026 shows that it carries the
    // day of printing and not the day of the sale.
    const QDate printDay{2026, 3, 3};

    QString recordVisit()
    {
        // The order matters: closeVisit takes its services from the ticket's open lines, which
        // openVisit has to store first.
        const QString number = openVisit();
        TicketEditor editor = closeVisit(number);
        // 100 is the whole sale: 50 and 30 of services plus 2 x 10 of the product, whose 10 %
        // discount is a maximum that closeVisit leaves unused.
        EXPECT_TRUE(
            editor.addPayment(payment(today, "100", destination::cash(), "SERVIÇOS", "DINHEIRO")).done);
        SaleRecorder recorder(temp.folder());
        const auto result = editor.record(recorder, today, QStringLiteral("SALÃO BELA"));
        EXPECT_TRUE(result.recorded) << result.message.toStdString();
        return number;
    }

    // The space after the 46 dashes is part of the printed line, and the comparisons fail without
    // it.
    static QString rule() { return QString(46, u'-') + u' '; }
    // A print on the receipt printer: ESC SI, the text, CR LF.
    static QByteArray dos(const QByteArray& text) { return QByteArray("\x1b\x0f") + text + "\r\n"; }
};

// Fixes the whole layout, blank lines included, so any change to the coupon's wording or spacing
// has to be made here as well.
TEST_F(TicketPrintoutsTest, TheCouponPrintsTheRecordedSaleWithoutAccents)
{
    const QString number = recordVisit();
    const auto coupon = printouts::recordedCoupon(temp.folder(), number, money("120"), printDay);
    ASSERT_TRUE(coupon);
    // Services show a plain quantity (1) and products one with three decimals (2,000). The change
    // is 120 - 100 = 20, and the closing message is the one closeVisit set.
    EXPECT_EQ(printouts::couponLines(*coupon), (QStringList{" ",
                                                            " ",
                                                            " ",
                                                            " ",
                                                            rule(),
                                                            " SALAO BELA",
                                                            rule(),
                                                            " Data: 03/03/2026        Comanda: 00000001",
                                                            " Cliente: D'AVILA",
                                                            rule(),
                                                            " Produto(s)/Servico(s)",
                                                            rule(),
                                                            "CORTE",
                                                            "1 x           50,00 = 50,00",
                                                            "ESCOVA",
                                                            "1 x           30,00 = 30,00",
                                                            "ESMALTE",
                                                            "2,000 x           10,00 = 20,00",
                                                            " ",
                                                            "Forma Pgto: DINHEIRO",
                                                            "     Total Servicos 80,00",
                                                            "     Total Produtos 20,00",
                                                            rule(),
                                                            "     Total 100,00",
                                                            rule(),
                                                            "     Valor Recebido 120,00",
                                                            "     Troco 20,00",
                                                            " ",
                                                            "Volte sempre!",
                                                            " ",
                                                            " ",
                                                            " ",
                                                            " ",
                                                            " "}));
}

// Byte for byte as the receipt printer gets them, written to the printer's device (a file here).
TEST_F(TicketPrintoutsTest, TheDosCouponGoesToTheReceiptPrinterByteForByte)
{
    const QString number = recordVisit();
    const auto coupon = printouts::recordedCoupon(temp.folder(), number, money("120"), printDay);
    ASSERT_TRUE(coupon);
    const QByteArray r = rule().toLatin1();
    const QByteArray blanks(20, ' ');
    // The layout is not that of couponLines: no space after "Data:", dots before the last three
    // amounts, 20 blanks before the totals. The payment form and the message carry a second ESC SI
    // inside the one dos() adds, and the coupon ends in three ESC SI with no line end. The literal
    // is split before "Forma" because F is a hex digit and would be read as part of \x0f.
    const QByteArray expected =
        dos(" ") + dos(" SALAO BELA") + dos(r) + dos(" ") + dos(" Data:03/03/2026        Comanda: 00000001") +
        dos(" Cliente:D'AVILA") + dos(" ") + dos(r) + dos(" Produto(s)/Servico(s)") + dos("CORTE") +
        dos("1 x           50,00 = 50,00") + dos("ESCOVA") + dos("1 x           30,00 = 30,00") +
        dos("ESMALTE") + dos("2,000 x           10,00 = 20,00") + dos(r) +
        dos("\x1b\x0f"
            "Forma Pgto DINHEIRO") +
        dos(blanks + "Total Servicos80,00") + dos(blanks + "Total Produtos20,00") +
        dos(blanks + "Total..........100,00") + dos(blanks + "Valor Recebido.120,00") +
        dos(blanks + "Troco..........20,00") + dos(r) +
        dos("\x1b\x0f"
            "Volte sempre!") +
        QByteArray("\x1b\x0f\x1b\x0f\x1b\x0f");
    EXPECT_EQ(printouts::dosCouponBytes(*coupon), expected);

    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("lp0"));
    QString error;
    ASSERT_TRUE(daycashprint::writeToReceiptPrinter(device, printouts::dosCouponBytes(*coupon), &error))
        << error.toStdString();
    // Opened without the Text flag, so Qt leaves each CR LF as it was written and the comparison
    // covers the line ends too.
    QFile printed(device);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_EQ(printed.readAll(), expected);
}

// The change is what the amount received exceeds the total by; paid exactly, or by payment lines
// alone (nothing received), it is zero.
TEST_F(TicketPrintoutsTest, TheChangeIsWhatTheAmountReceivedExceedsTheTotalBy)
{
    const QString number = recordVisit();
    const struct
    {
        // The recorded sale stays at 100 and only the amount received varies. With 80 the
        // difference would be -20, and the change still has to be zero.
        const char* received;
        const char* change;
    } cases[] = {{"120", "20,00"}, {"100", "0,00"}, {"0", "0,00"}, {"80", "0,00"}};
    for (const auto& c : cases) {
        const auto coupon = printouts::recordedCoupon(temp.folder(), number, money(c.received), printDay);
        ASSERT_TRUE(coupon);
        EXPECT_EQ(coupon->change.toString(), QString::fromLatin1(c.change)) << c.received;
        EXPECT_EQ(coupon->received, money(c.received));
    }
}

// Covers both ways of having no sale: a ticket that exists with two services but was never
// recorded, and a number that was never opened.
TEST_F(TicketPrintoutsTest, ATicketWithoutARecordedSaleHasNoCoupon)
{
    const QString number = openVisit(); // open, its lines not recorded
    EXPECT_FALSE(printouts::recordedCoupon(temp.folder(), number, money("10"), printDay));
    EXPECT_FALSE(printouts::recordedCoupon(temp.folder(), "00000099", money("10"), printDay));
}

// A coupon filled by its caller (a sale recorded elsewhere): no lines, totals of 0 and 1.250,
// accents and a message of several lines.
TEST_F(TicketPrintoutsTest, ACouponFilledByItsCallerPrintsTheSameWay)
{
    // The lines, the products total and the change are left as the Coupon's defaults; the products
    // then have to print as 0,00.
    printouts::Coupon c;
    c.salonName = QStringLiteral("ESPAÇO BELEZA");
    c.date = printDay;
    c.ticket = QStringLiteral("00000042");
    c.client = QStringLiteral("JOSÉ DA CONCEIÇÃO");
    c.paymentForm = QStringLiteral("CARTÃO");
    c.services = money("1250");
    c.total = money("1250");
    c.received = money("1250");
    c.message = QStringLiteral("Obrigada!\r\nAté a próxima");

    const QStringList lines = printouts::couponLines(c);
    // indexOf gives -1 when the heading is missing, so this check has to come before head is used
    // as a position.
    const qsizetype head = lines.indexOf(QStringLiteral(" Produto(s)/Servico(s)"));
    ASSERT_GT(head, 0);
    // With no lines to list, the rule under the heading is followed at once by the blank line and
    // the payment form.
    EXPECT_EQ(lines.mid(head + 1, 3), (QStringList{rule(), " ", "Forma Pgto: CARTAO"}));
    EXPECT_TRUE(lines.contains(" Cliente: JOSE DA CONCEICAO"));
    EXPECT_TRUE(lines.contains(" ESPACO BELEZA"));
    EXPECT_TRUE(lines.contains("     Total Servicos 1.250,00"));
    EXPECT_TRUE(lines.contains("     Total Produtos 0,00"));
    // Five blank lines close the coupon, so the two lines of the message start seven from the end.
    // The CR LF inside the message has split it into separate entries.
    EXPECT_EQ(lines.mid(lines.size() - 7, 2), (QStringList{"Obrigada!", "Ate a proxima"}));

    const QByteArray bytes = printouts::dosCouponBytes(c);
    EXPECT_TRUE(bytes.contains(dos(" Produto(s)/Servico(s)") + dos(rule().toLatin1())));
    EXPECT_TRUE(bytes.contains(dos(" Cliente:JOSE DA CONCEICAO")));
    // Here the message stays one piece: its own CR LF is kept, and the second line gets no ESC SI
    // of its own.
    EXPECT_TRUE(bytes.contains(dos("\x1b\x0f"
                                   "Obrigada!\r\nAte a proxima")));
    EXPECT_TRUE(bytes.contains(dos(QByteArray(20, ' ') + "Total Produtos0,00")));
    // The cast is needed because char may be signed: an accented byte would then be negative and
    // pass the comparison.
    for (char b : bytes)
        EXPECT_LT(static_cast<unsigned char>(b), 0x80) << "an accent reached the receipt printer";
}

// "Imprime comanda": the services with the ticket's number and client and the salon's address,
// city and CNPJ, each value one quoted text.
TEST_F(TicketPrintoutsTest, TheServiceSheetNamesTheTicketTheClientAndTheSalon)
{
    insertRow(temp.folder(), "C15.Mdb", "C15",
              {{"NOME", "SALÃO BELA"}, {"END", "RUA D'ÁGUA, 10"}, {"CIDADE", "SANTOS"}, {"CNPJ", "12.345"}});
    const QString number = openVisit();
    const auto sheet = printouts::ticketSheetOf(temp.folder(), number, QStringLiteral("SALÃO BELA"));
    EXPECT_EQ(sheet.client, client);
    const ReportRequest r = printouts::ticketSheet(sheet);
    EXPECT_EQ(r.dataFile, "\\fili.mdb");
    EXPECT_EQ(r.templateName, "\\comando.rpt");
    EXPECT_TRUE(r.selection.isEmpty());
    QStringList formulas;
    for (const ReportFormula& f : r.formulas)
        formulas << QString::number(f.number) + u' ' + f.text;
    // A quote inside a value is doubled so that it does not end the quoted text: D'ÁVILA becomes
    // 'D''ÁVILA'. Accents stay, unlike on the coupon.
    EXPECT_EQ(formulas, (QStringList{"1 nome = 'SALÃO BELA'", "2 cli = 'D''ÁVILA'", "3 NR = '00000001'",
                                     "4 A10 = 'RUA D''ÁGUA, 10'", "5 A11 = 'SANTOS'", "6 A12 = '12.345'"}));

    // No ticket of that number yet, no salon profile: the window's client is given by the window.
    TempFolder empty;
    // The number asked for comes back even though nothing is stored under it, and what the files
    // would have supplied is empty.
    const auto blank = printouts::ticketSheetOf(empty.folder(), "00000007", "SALÃO");
    EXPECT_EQ(blank.ticket, "00000007");
    EXPECT_TRUE(blank.client.isEmpty() && blank.address.isEmpty() && blank.city.isEmpty() &&
                blank.taxNumber.isEmpty());
}

// The request is built from the number alone, so no sale has to be recorded first.
TEST_F(TicketPrintoutsTest, TheSaleSheetSelectsTheTicketsLinesOnly)
{
    const ReportRequest r = printouts::saleSheet(QStringLiteral("00000001"));
    EXPECT_EQ(r.dataFile, "\\regi.mdb");
    EXPECT_EQ(r.templateName, "\\venda.rpt");
    EXPECT_EQ(r.selection, "{regi.NRF} = '00000001'");
    EXPECT_TRUE(r.formulas.isEmpty());
    // An empty number still gives a filter, not the empty selection that the service sheet has.
    EXPECT_EQ(printouts::saleSheet(QString()).selection, "{regi.NRF} = ''");
}

} // namespace
