/*
 * Binds a window to a report destination and passes its requests to RunReport, along with the data
 * folder, salon name and current date taken from the application context.
 */
#include "reports/widgets/ReportControl.h"

#include "data/Clock.h"
#include "foundation/AppContext.h"
#include "foundation/UserSession.h"
#include "reports/widgets/QtReportOutput.h"

#include <QWidget>

namespace tervix {

ReportControl::ReportControl(AppContext& context, ReportDestination destination, const QString& name,
                             QWidget* window)
    : QObject(window), m_context(context), m_destination(destination), m_window(window),
      m_output(std::make_unique<QtReportOutput>(window))
{
    setObjectName(name);
}

// Defaulted here, where QtReportOutput is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
ReportControl::~ReportControl() = default;

ReportEnvironment ReportControl::environment() const
{
    return ReportEnvironment{m_context.folder, m_context.session.salonName, m_context.clock.today()};
}

ReportRun ReportControl::run(ReportRequest request, const QString& failure)
{
    // Only the two asking destinations survive; any other value in the request gives way to the
    // control's own.
    if (request.destination != ReportDestination::AskYesNo &&
        request.destination != ReportDestination::AskYesNoCancel)
        request.destination = m_destination;
    // An output supplied by the context takes precedence over the window's own.
    ReportOutput& output = m_context.reports ? *m_context.reports : *m_output;
    return RunReport(request, environment(), output, m_context.messages, failure);
}

} // namespace tervix
