#pragma once

#include "reports/ReportOutput.h"

#include <QPointer>
#include <QWidget>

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

private:
    QPointer<QWidget> m_parent;
};

} // namespace tervix
