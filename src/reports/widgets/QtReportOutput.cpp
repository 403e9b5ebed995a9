/*
 * Each job builds its own QPrinter, named from the printer kept in QSettings, and either paints on
 * it at once or hands it to a preview window. Reports and self-drawn printouts share one preview
 * path, which needs only a function that paints on a device and returns a page count. Printing
 * falls back to that path when the printer has neither a name nor an output file. The printer
 * dialog writes only the setting, so a new choice takes effect when the next printer is set up.
 */
#include "reports/widgets/QtReportOutput.h"

#include "reports/ReportDocument.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>

#include <memory>

namespace tervix {

namespace {
const char* const PrinterKey = "relatorios/impressora";
}

void QtReportOutput::setUpPrinter(QPrinter& printer)
{
    // The remembered printer may have been removed since. Its name is applied only if the system
    // still knows it; otherwise the printer keeps Qt's default.
    const QString chosen = QSettings().value(QLatin1String(PrinterKey)).toString();
    if (!chosen.isEmpty() && !QPrinterInfo::printerInfo(chosen).isNull())
        printer.setPrinterName(chosen);
}

bool QtReportOutput::choosePrinter(QWidget* parent)
{
    QPrinter printer;
    setUpPrinter(printer);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QSettings().setValue(QLatin1String(PrinterKey), printer.printerName());
    return true;
}

bool QtReportOutput::hasNoPrinter(const QPrinter& printer)
{
    // Without a print system Qt falls back to PDF output, which needs a file: nothing either.
    return printer.printerName().isEmpty() && printer.outputFileName().isEmpty();
}

void QtReportOutput::showPreview(QWidget* parent, QPrinter* printer, const QString& title,
                                 std::function<int(QPagedPaintDevice*)> paint)
{
    // The preview keeps its own printer and document; the calling window stays open and usable.
    auto* dialog = new QPrintPreviewDialog(printer, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title.isEmpty() ? QStringLiteral("Visualização") : title);
    // The signal comes when the preview is generated and again when the user prints from it, so
    // `paint` must be able to run more than once. Its page count is ignored here.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [paint = std::move(paint)](QPrinter* p) { paint(p); });
    // QPrintPreviewDialog does not own a printer passed to it. Waiting for destroyed keeps the
    // printer alive until the dialog's own destructor has run.
    QObject::connect(dialog, &QObject::destroyed, [printer]() { delete printer; });
    dialog->resize(900, 700);
    dialog->show();
}

void QtReportOutput::preview(std::shared_ptr<const ReportDocument> report)
{
    auto* printer = new QPrinter(QPrinter::HighResolution);
    setUpPrinter(*printer);
    printer->setPageLayout(report->pageLayout());
    printer->setDocName(report->title());
    // The lambda holds a share of the report, so the document lives as long as the window even
    // after the caller drops it.
    showPreview(m_parent, printer, report->title(),
                [report](QPagedPaintDevice* device) { return report->paint(device); });
}

void QtReportOutput::print(std::shared_ptr<const ReportDocument> report)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer);
    // Without a printer the report would be lost: it is shown instead, to print or save as PDF.
    if (hasNoPrinter(printer)) {
        preview(std::move(report));
        return;
    }
    printer.setPageLayout(report->pageLayout());
    printer.setDocName(report->title());
    report->paint(&printer);
}

bool QtReportOutput::printOrPreview(QWidget* parent, const QString& title,
                                    std::function<int(QPagedPaintDevice*)> paint)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    setUpPrinter(*printer);
    printer->setDocName(title);
    // On a real printer, zero pages drawn gives false. On the preview path, true means only that
    // the window was opened.
    if (!hasNoPrinter(*printer))
        return paint(printer.get()) > 0;
    showPreview(parent, printer.release(), title, std::move(paint));
    return true;
}

} // namespace tervix
