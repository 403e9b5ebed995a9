#pragma once

#include "reports/ReportRequest.h"
#include "reports/ReportRunner.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

namespace tervix {

struct AppContext;
class QtReportOutput;

// The report control of a window that prints: `Report1` goes to the preview window,
// `Report2` to the printer. Its destination is fixed when the window is built; a request
// asking "Deseja visualizar a impressão?" decides for itself.
class ReportControl : public QObject
{
    Q_OBJECT
public:
    ReportControl(AppContext& context, ReportDestination destination, const QString& name, QWidget* window);
    ~ReportControl() override;

    ReportDestination destination() const { return m_destination; }
    // Runs the request through this control (the request's own destination is replaced by the
    // control's unless it asks). `failure`: the window's own text for a report that cannot be made,
    // shown above the reason.
    ReportRun run(ReportRequest request, const QString& failure = {});
    ReportEnvironment environment() const;

private:
    AppContext& m_context;
    ReportDestination m_destination;
    QPointer<QWidget> m_window;
    std::unique_ptr<QtReportOutput> m_output;
};

} // namespace tervix
