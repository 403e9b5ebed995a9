/*
 * Checks the text of the printouts themselves, without the questions and windows around them.
 * Report requests are built against the temporary data folder, rendered and read back as one
 * simplified string, while the coupon is painted straight onto a PDF writer and compared line by
 * line. The visits must be recorded before a sheet is built, because its contents come from that
 * folder.
 */
#include "PrintoutWindowFixture.h"

#include "reports/ReportRunner.h"
#include "ticket/TicketPrintouts.h"

#include <QPdfWriter>
#include <QTemporaryDir>

using namespace tervix;
using namespace tervix::test;

namespace {

// The printouts as they come out of the printer: rendered to PDF and read back as text.
struct TicketPrintoutsRenderTest : PrintoutWindowFixture
{
    // Builds the report directly from the request, with the fixture's folder, salon name and fixed
    // date, so the dates and names expected in the tests stay the same on every run.
    QString rendered(const ReportRequest& request)
    {
        const ReportEnvironment environment{temp.folder(), session.salonName, today};
        return renderedText(*buildReport(request, environment)).simplified();
    }
};

TEST_F(TicketPrintoutsRenderTest, TheServiceSheetListsTheServicesUnderTheTicketsHead)
{
    // Stored before the sheet is built, since the address, city and CNPJ in its heading come from
    // this row.
    insertRow(temp.folder(), "C15.Mdb", "C15",
              {{"NOME", "SALÃO BELA"},
               {"END", "RUA DAS FLORES, 10"},
               {"CIDADE", "SANTOS"},
               {"CNPJ", "12.345/0001"}});
    const QString number = openVisit();
    const QString text =
        rendered(printouts::ticketSheet(printouts::ticketSheetOf(temp.folder(), number, session.salonName)));
    // The head is expected as one run of text: street, city and CNPJ come from separate fields and
    // are joined by the simplified spacing.
    for (const char* expected : {"Comanda de Serviços", "RUA DAS FLORES, 10 SANTOS CNPJ: 12.345/0001",
                                 "Comanda: 00000001 Cliente: D'ÁVILA", "CORTE 50,00", "ESCOVA 30,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// Each sheet holds its own ticket's sale and no other.
TEST_F(TicketPrintoutsRenderTest, TheSaleSheetPrintsTheRecordedLinesOfItsTicketOnly)
{
    const QString first = recordVisit();
    // Shares ESCOVA with the first ticket, so the checks for a leak between sheets use what only
    // one of them has: ANA on one side, CORTE and ESMALTE on the other.
    const QString second = recordOther("ANA", "ESCOVA");

    const QString text = rendered(printouts::saleSheet(first));
    // Each row reads quantity, description, unit price, subtotal, code and professional. The
    // product's 2,000 x 10,00 gives 20,00, and with services of 50,00 + 30,00 the total is 100,00.
    // Services carry SERV where the product has its code.
    for (const char* expected :
         {"Venda", "Comanda: 00000001 Cliente: D'ÁVILA", "Data: 02/03/2026 Forma de pagamento: DINHEIRO",
          "1,000 CORTE 50,00 50,00 SERV BIA", "1,000 ESCOVA 30,00 30,00 SERV CAU",
          "2,000 ESMALTE 10,00 20,00 00007 BIA", "Total Serviços: 80,00", "Total Produtos: 20,00",
          "Total: 100,00", "Volte sempre!"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("ANA"));

    const QString other = rendered(printouts::saleSheet(second));
    EXPECT_TRUE(other.contains("Comanda: 00000002 Cliente: ANA")) << other.toStdString();
    EXPECT_FALSE(other.contains("CORTE"));
    EXPECT_FALSE(other.contains("ESMALTE"));

    // A number without a sale: the sheet comes out without one.
    const QString none = rendered(printouts::saleSheet("00000099"));
    // The search is case-sensitive, so the label "Total Serviços" would not match; only the code
    // on a service line would.
    EXPECT_FALSE(none.contains("SERV")) << none.toStdString();
}

// "Imprime Cupom": the coupon's lines painted on the printer's page.
TEST_F(TicketPrintoutsRenderTest, TheCouponPrintsOnThePageLineByLine)
{
    const QString number = recordVisit();
    const auto coupon = printouts::recordedCoupon(temp.folder(), number, money("120"), today);
    ASSERT_TRUE(coupon);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("cupom.pdf");
    {
        QPdfWriter writer(pdf);
        // The result is the number of pages used: this coupon fits on one, while the long one
        // below needs more.
        EXPECT_EQ(printouts::paintCoupon(printouts::couponLines(*coupon), &writer), 1);
    }
    const QString text = pdfText(pdf);
    QStringList printed;
    // Splitting before simplifying keeps the order of the lines under test. Blank lines are
    // dropped and the padding between columns is reduced to one space.
    for (const QString& line : text.split(u'\n'))
        if (!line.trimmed().isEmpty())
            printed << line.simplified();
    // The coupon's text has no accents, unlike the sheets. Services show a whole quantity, "1",
    // and the product three decimals, "2,000". The change is 120,00 - 100,00 = 20,00.
    EXPECT_EQ(printed, (QStringList{QString(46, u'-'),
                                    "SALAO BELA",
                                    QString(46, u'-'),
                                    "Data: 02/03/2026 Comanda: 00000001",
                                    "Cliente: D'AVILA",
                                    QString(46, u'-'),
                                    "Produto(s)/Servico(s)",
                                    QString(46, u'-'),
                                    "CORTE",
                                    "1 x 50,00 = 50,00",
                                    "ESCOVA",
                                    "1 x 30,00 = 30,00",
                                    "ESMALTE",
                                    "2,000 x 10,00 = 20,00",
                                    "Forma Pgto: DINHEIRO",
                                    "Total Servicos 80,00",
                                    "Total Produtos 20,00",
                                    QString(46, u'-'),
                                    "Total 100,00",
                                    QString(46, u'-'),
                                    "Valor Recebido 120,00",
                                    "Troco 20,00",
                                    "Volte sempre!"}));

    // A coupon longer than the page goes on to the next one, losing no line.
    QStringList many;
    // Numbered lines make the first and last ones recognisable after the page breaks.
    for (int i = 1; i <= 200; ++i)
        many << QStringLiteral("linha %1").arg(i);
    const QString longPdf = dir.filePath("longo.pdf");
    {
        QPdfWriter writer(longPdf);
        EXPECT_GT(printouts::paintCoupon(many, &writer), 1);
    }
    const QString longText = pdfText(longPdf);
    // The line break after "linha 1" keeps "linha 10" or "linha 100" from passing for the first
    // line.
    EXPECT_TRUE(longText.contains("linha 1\n") && longText.contains("linha 200"));
}

} // namespace
