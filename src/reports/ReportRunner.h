#pragma once

#include "reports/ReportDocument.h"
#include "reports/ReportRequest.h"

#include <memory>

namespace tervix {

class MessageService;
class ReportOutput;

enum class ReportRun { Previewed, Printed, Cancelled, Failed };

// The one way a window runs a report template: asks where to when the request says so
// ("Deseja visualizar a impressão?"; Cancel runs nothing), reads the template, selects the rows
// of the data file through the selection formula, fills the formulas and hands the report to
// the preview or the printer. A missing template, an unreadable formula or a data file that
// cannot be read is told to the user in Portuguese; the calling window stays usable and a
// report buffer keeps the rows just written. A window whose failure has its own text (the ticket's
// "Erro ao gerar relatório.") gives it as `failure`: the reason then follows it on the next line.
ReportRun RunReport(const ReportRequest& request, const ReportEnvironment& environment, ReportOutput& output,
                    MessageService& messages, const QString& failure = {});

// The report of a request, without asking or showing anything. Throws ReportError or DataError.
std::shared_ptr<ReportDocument> buildReport(const ReportRequest& request,
                                            const ReportEnvironment& environment);

} // namespace tervix
