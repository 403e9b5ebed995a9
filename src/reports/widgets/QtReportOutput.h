#pragma once

#include "reports/ReportOutput.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QPagedPaintDevice;
class QPrinter;

namespace tervix {

// Reports on screen and on paper: the preview window (QPrintPreviewDialog, which also prints
// and exports) and the printer the user chose with "&Seleciona".
class QtReportOutput : public ReportOutput
{
public:
    explicit QtReportOutput(QWidget* parent = nullptr) : m_parent(parent) {}
    void preview(std::shared_ptr<const ReportDocument> report) override;
    void print(std::shared_ptr<const ReportDocument> report) override;

    // The printer dialog of the report windows. The choice holds for every report of the run
    // and is remembered for the next start. Returns false when the user cancels.
    static bool choosePrinter(QWidget* parent);
    // A printer set up on the chosen printer (the system's default when none was chosen).
    static void setUpPrinter(QPrinter& printer);
    // True when `printer` has nothing to print on: no printer is installed, or none is the
    // default and none was chosen. What is sent there would be lost.
    static bool hasNoPrinter(const QPrinter& printer);
    // A printout the program draws itself (a coupon for the default printer): printed on the
    // chosen printer, or, where the computer has none, shown in the preview window as reports
    // are, which prints it once a printer is there and saves it as PDF. `paint` draws on the
    // device and returns the pages drawn (0: it could not). False when nothing could be printed.
    static bool printOrPreview(QWidget* parent, const QString& title,
                               std::function<int(QPagedPaintDevice*)> paint);

private:
    // Shows the preview of what `paint` draws; the dialog owns `printer` from here on.
    static void showPreview(QWidget* parent, QPrinter* printer, const QString& title,
                            std::function<int(QPagedPaintDevice*)> paint);

    QPointer<QWidget> m_parent;
};

} // namespace tervix
