/*
 * Runs the ticket print functions on visits stored in a temporary data folder and checks three
 * things: the result returned, the messages raised, and what reached the report recorder, a PDF or
 * a device file. The inherited fixture holds the recorded messages and reports, which add up
 * within a test, so a count covers the earlier calls too unless the messages are cleared. A
 * prepared No serves one question; the next print goes ahead. Files are read back only after their
 * writer has gone out of scope.
 */
#include "PrintoutWindowFixture.h"

#include "foundation/MessageService.h"
#include "reports/widgets/QtReportOutput.h"
#include "reports/widgets/ReportControl.h"
#include "ticket/TicketPrintouts.h"
#include "ticket/windows/TicketPrinting.h"

#include <QApplication>
#include <QFile>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QWidget>

using namespace tervix;
using namespace tervix::test;

namespace {

// The print buttons' actions over a recorded ticket: the question, the printout, the failures.
struct TicketPrintingTest : PrintoutWindowFixture
{
    QTemporaryDir dir;
    QWidget window;
    // Built after the window whose address it takes and destroyed before it, so the declaration
    // order matters.
    ReportControl control{context, ReportDestination::Window, QStringLiteral("Report1"), &window};

    // A file that cannot be opened gives the same empty array as an empty one, so compare the
    // result with bytes known to be non-empty.
    QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(TicketPrintingTest, TheServiceSheetTakesTheClientTheWindowShowsWithoutAQuestion)
{
    const QString number = openVisit();
    // The stored client is D'ÁVILA, so finding JOSÉ on the sheet proves that the name passed in
    // wins over the ticket's own.
    EXPECT_EQ(ticketprinting::printTicketSheet(context, control, number, "JOSÉ DA CONCEIÇÃO"),
              ReportRun::Previewed);
    EXPECT_TRUE(messages.texts().isEmpty());
    ASSERT_EQ(reports.sent().size(), 1);
    // Simplifying turns line breaks and runs of spaces into single spaces, so the expected text
    // does not depend on the layout.
    const QString sheet = renderedText(*reports.last()).simplified();
    EXPECT_TRUE(sheet.contains("Comanda: 00000001 Cliente: JOSÉ DA CONCEIÇÃO")) << sheet.toStdString();

    // Without a client shown, the ticket's own.
    EXPECT_EQ(ticketprinting::printTicketSheet(context, control, number, ""), ReportRun::Previewed);
    EXPECT_TRUE(renderedText(*reports.last()).simplified().contains("Cliente: D'ÁVILA"));
}

TEST_F(TicketPrintingTest, AServiceSheetThatCannotBeMadeSaysSo)
{
    QFile broken(temp.file("comando.rpt"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A lone bracket is not a complete template, so making the report fails before anything can be
    // sent.
    broken.write("[");
    broken.close();
    EXPECT_EQ(ticketprinting::printTicketSheet(context, control, openVisit(), ""), ReportRun::Failed);
    ASSERT_EQ(messages.texts().size(), 1);
    // Only the first line of the message is fixed; the reason follows it.
    EXPECT_TRUE(messages.last().startsWith("Erro ao gerar relatório.\n")) << messages.last().toStdString();
    EXPECT_TRUE(reports.sent().isEmpty());
}

TEST_F(TicketPrintingTest, TheSaleSheetAsksFirst)
{
    const QString number = recordVisit();
    messages.answer(MessageService::Answer::No);
    EXPECT_EQ(ticketprinting::printSaleSheet(context, control, number), ReportRun::Cancelled);
    EXPECT_TRUE(reports.sent().isEmpty());
    EXPECT_EQ(ticketprinting::printSaleSheet(context, control, number), ReportRun::Previewed);
    EXPECT_EQ(messages.texts(), (QStringList{"Confirma impressão?", "Confirma impressão?"}));
    ASSERT_EQ(reports.sent().size(), 1);
    // One row for each line of the recorded visit: CORTE, ESCOVA and ESMALTE.
    EXPECT_EQ(reports.last()->rowCount(), 3);
}

TEST_F(TicketPrintingTest, TheCouponGoesToThePrinterAfterTheQuestion)
{
    const QString number = recordVisit();
    const QString pdf = dir.filePath("cupom.pdf");
    {
        // The inner scope destroys the writer, which finishes the PDF before it is read back.
        QPdfWriter writer(pdf);
        messages.answer(MessageService::Answer::No);
        EXPECT_FALSE(ticketprinting::printCoupon(context, number, money("120"), &writer));
        EXPECT_TRUE(ticketprinting::printCoupon(context, number, money("120"), &writer));
    }
    EXPECT_EQ(messages.texts(), (QStringList{"Confirma impressão?", "Confirma impressão?"}));
    const QString text = pdfText(pdf).simplified();
    EXPECT_TRUE(text.contains("Cliente: D'AVILA")) << text.toStdString();
    // Change is the amount received less the sale's total: 120,00 - 100,00 = 20,00.
    EXPECT_TRUE(text.contains("Troco 20,00"));
    EXPECT_EQ(text.count("SALAO BELA"), 1); // one coupon: the No printed nothing
}

// A computer with no printer: the coupon is shown in the preview, to print or save as PDF, as the
// laser receipt is, instead of failing.
TEST_F(TicketPrintingTest, WithoutAPrinterTheCouponIsShownInThePreview)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this computer has a printer: the coupon would go to it";
    // Looks through the application's top-level widgets because the print calls return no pointer
    // to the preview they open. Gives null when none is visible.
    const auto shownPreview = [] {
        QPrintPreviewDialog* preview = nullptr;
        const auto shown = QApplication::topLevelWidgets();
        for (QWidget* w : shown)
            if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible())
                preview = d;
        return preview;
    };
    // A report sent to the printer ("No" to the preview question) is shown as well.
    const QString number = recordVisit();
    // Run here to get a finished report, which is then handed straight to the printing output.
    ASSERT_EQ(ticketprinting::printSaleSheet(context, control, number), ReportRun::Previewed);
    QtReportOutput(&window).print(reports.sent().last().report);
    QPrintPreviewDialog* preview = shownPreview();
    ASSERT_NE(preview, nullptr);
    preview->close();
    // Carries out pending deletions at once, since the test does not return to an event loop
    // between these steps.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(shownPreview(), nullptr);

    // Drops the sale sheet's question, so the list checked below holds the coupon's alone.
    messages.clear();
    EXPECT_TRUE(ticketprinting::printCoupon(context, number, money("120")));
    EXPECT_EQ(messages.texts(), QStringList{"Confirma impressão?"});
    preview = shownPreview();
    ASSERT_NE(preview, nullptr);
    // What it shows, saved as PDF: the coupon.
    const QString pdf = dir.filePath("cupom.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // The dialog asks for its pages through this signal, so raising it with a PDF printer
        // makes the same painting code draw into the file.
        emit preview->paintRequested(&printer);
    }
    const QString text = pdfText(pdf).simplified();
    EXPECT_TRUE(text.contains("Troco 20,00")) << text.toStdString();
    preview->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(TicketPrintingTest, TheDosCouponWritesItsBytesToTheReceiptPrinter)
{
    const QString number = recordVisit();
    const QString device = dir.filePath("lp0");
    messages.answer(MessageService::Answer::No);
    EXPECT_FALSE(ticketprinting::printDosCoupon(context, number, money("100"), device));
    EXPECT_FALSE(QFile::exists(device)); // nothing opened on No
    EXPECT_TRUE(ticketprinting::printDosCoupon(context, number, money("100"), device));
    // The expected bytes are built from the sales register with the same number, amount and date.
    // An ordinary file stands in for the device, so the comparison is exact.
    const auto coupon = printouts::recordedCoupon(temp.folder(), number, money("100"), today);
    ASSERT_TRUE(coupon);
    EXPECT_EQ(fileBytes(device), printouts::dosCouponBytes(*coupon));
}

// No sale recorded for the number, a receipt printer that cannot be opened: the user is told and
// nothing is printed.
TEST_F(TicketPrintingTest, ACouponThatCannotBePrintedSaysWhy)
{
    // Opened but not recorded, so the sales register has nothing for this number.
    const QString open = openVisit();
    const QString device = dir.filePath("lp0");
    EXPECT_FALSE(ticketprinting::printDosCoupon(context, open, money("100"), device));
    EXPECT_EQ(messages.last(), printouts::noRecordedSale(open));
    EXPECT_FALSE(QFile::exists(device));

    messages.clear();
    // Closing and recording the ticket removes the first cause of failure, which leaves the device
    // as the only reason for the next one.
    TicketEditor editor = closeVisit(open);
    editor.setReceived("100");
    SaleRecorder recorder(temp.folder());
    ASSERT_TRUE(editor.record(recorder, today, session.salonName).recorded);
    // Opening a file for writing does not create its missing parent folders, so this path cannot
    // be opened.
    EXPECT_FALSE(ticketprinting::printDosCoupon(context, open, money("100"), dir.filePath("no/such/lp0")));
    EXPECT_TRUE(messages.last().startsWith("Erro ao gerar impressão - verifique a impressora padrão.\n"))
        << messages.last().toStdString();
}

} // namespace
