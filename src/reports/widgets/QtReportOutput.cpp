#include "reports/widgets/QtReportOutput.h"

#include "reports/ReportDocument.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>

namespace tervix {

namespace {
const char* const PrinterKey = "relatorios/impressora";
}

void QtReportOutput::setUpPrinter(QPrinter& printer)
{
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

void QtReportOutput::preview(std::shared_ptr<const ReportDocument> report)
{
    // The preview keeps its own printer and document; the calling window stays open and usable.
    auto* printer = new QPrinter(QPrinter::HighResolution);
    setUpPrinter(*printer);
    printer->setPageLayout(report->pageLayout());
    printer->setDocName(report->title());
    auto* dialog = new QPrintPreviewDialog(printer, m_parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(report->title().isEmpty() ? QStringLiteral("Visualização") : report->title());
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [report](QPrinter* p) { report->paint(p); });
    QObject::connect(dialog, &QObject::destroyed, [printer]() { delete printer; });
    dialog->resize(900, 700);
    dialog->show();
}

void QtReportOutput::print(std::shared_ptr<const ReportDocument> report)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer);
    printer.setPageLayout(report->pageLayout());
    printer.setDocName(report->title());
    report->paint(&printer);
}

} // namespace tervix
