#pragma once

#include "accounts/AccountReports.h"
#include "reports/ReportRequest.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace tervix::receivablereports {

// The nine reports of the receivables report window, in the order it lists them.
enum class Report {
    Open,
    OpenByClient,
    OpenByType,
    OpenByPlan,
    OpenGroupedByPlan,
    Received,
    ReceivedByClient,
    ReceivedByType,
    ReceivedByPlan
};

// Which filter field of the receivables search a report takes its value from.
using Filter = accountreports::Filter;
using accountreports::searchControl;

struct ReportInfo
{
    Report report;
    QString caption;      // "> RELATÓRIO DE CONTAS A RECEBER"
    bool received;        // settled accounts ("B") over the settlement date; else open ones ("A") by due date
    Filter filter;        // the search field it compares, or none
    QString emptyMessage; // told when the filter's field is empty
    QString templateName; // "\RG.rpt"
};

const QList<ReportInfo>& reports();
const ReportInfo& info(Report report);

// The selection formula of a report over a period, both days included: open accounts by their
// due date C2, received ones by the day they were received C11; the filter value compared for
// equality, quoted so that no typed text can change the formula:
//   ({CADA.TP} =  'A') and ({CADA.c6} =  'MARIA') and {CADA.C2} >= Date ( 2024,3,1) and  {CADA.C2} <= Date (
//   2024,3,31)
QString selection(Report report, const QDate& from, const QDate& to, const QString& filterValue = {});

// The run of a report over Receber.mdb; the destination asks "Deseja visualizar a impressão?".
ReportRequest request(Report report, const QDate& from, const QDate& to, const QString& filterValue = {});

} // namespace tervix::receivablereports
