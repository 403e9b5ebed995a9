/*
 * Turns the payables report table into the options of the shared report window, one per row and in
 * table order. Each option carries a function that builds its print request once the period and
 * filter text are known.
 */
#include "payables/windows/PAGIMPE.h"

#include "payables/PayableReports.h"

namespace tervix {

namespace {

QList<AccountReportOption> payableOptions()
{
    using namespace payablereports;
    QList<AccountReportOption> options;
    for (const ReportInfo& r : reports())
        options << AccountReportOption{
            r.option, r.caption, r.filter == Filter::None ? QString() : searchControl(r.filter),
            r.emptyMessage, [report = r.report](const QDate& from, const QDate& to, const QString& filter) {
                // The report is captured by value, so the function does not depend on the loop
                // variable.
                return request(report, from, to, filter);
            }};
    return options;
}

} // namespace

PAGIMPE::PAGIMPE(AppContext& context, QWidget* parent)
    : AccountReportsWindow(context, QStringLiteral("Contas a Pagar -> Relatórios"), QStringLiteral("pagbus"),
                           payableOptions(), parent)
{
}

} // namespace tervix
