/*
 * Builds the receivables reports window from the report table: every entry of reports() becomes
 * one option, and the shared AccountReportsWindow receives the finished list.
 */
#include "receivables/windows/RECIMPE.h"

#include "receivables/ReceivableReports.h"

namespace tervix {

namespace {

// Control names count from one, so report value 0 becomes "Option1". The callback copies the
// report's value, not the loop's reference, so it can run after this function has returned.
QList<AccountReportOption> receivableOptions()
{
    using namespace receivablereports;
    QList<AccountReportOption> options;
    for (const ReportInfo& r : reports())
        options << AccountReportOption{
            QStringLiteral("Option%1").arg(static_cast<int>(r.report) + 1), r.caption,
            r.filter == Filter::None ? QString() : searchControl(r.filter), r.emptyMessage,
            [report = r.report](const QDate& from, const QDate& to, const QString& filter) {
                return request(report, from, to, filter);
            }};
    return options;
}

} // namespace

RECIMPE::RECIMPE(AppContext& context, QWidget* parent)
    : AccountReportsWindow(context, QStringLiteral("Contas a Receber -> Relatórios"),
                           QStringLiteral("recbus"), receivableOptions(), parent)
{
}

} // namespace tervix
