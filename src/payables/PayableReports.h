#pragma once

#include "accounts/AccountReports.h"
#include "reports/ReportRequest.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tervix::payablereports {

// The eight reports of the payables report window, in the order it lists them.
enum class Report { Open, OpenByType, OpenByPlan, OpenGroupedByPlan, Paid, PaidByType, PaidByPlan, ByName };

// Which filter field of the payables search a report takes its value from (the name is the
// payee's, C6).
using Filter = accountreports::Filter;
using accountreports::searchControl;

struct ReportInfo
{
    Report report;
    QString option;       // the option button: "Option1", "Option3" … "Option9" (there is no Option2)
    QString caption;      // "> RELATÓRIO DE CONTAS A PAGAR"
    bool paid;            // settled payables ("B"); else open ones ("A")
    bool byPaymentDate;   // the period bounds the payment date C11; else the due date C2
    Filter filter;        // the search field it compares, or none
    QString emptyMessage; // told when the filter's field is empty
    QString templateName; // "\PG.rpt"
};

const QList<ReportInfo>& reports();
const ReportInfo& info(Report report);

// The selection formula of a report over a period, both days included, the filter value compared
// for equality and quoted:
//   ({CADA.TP} =  'A') and ({CADA.c6} =  'D''ÁVILA') and {CADA.C2} >= Date ( 2025,12,1) and
//   {CADA.C2} <= Date ( 2025,12,31)
QString selection(Report report, const QDate& from, const QDate& to, const QString& filterValue = {});
// The period the open-payables report prints in its heading (formula QUORIM): the two date
// fields' texts joined by " ATE ": "01/12/2025 ATE 31/12/2025".
QString period(const QDate& from, const QDate& to);

// The run of a report over Pagar.mdb; the destination asks "Deseja visualizar a impressão?".
ReportRequest request(Report report, const QDate& from, const QDate& to, const QString& filterValue = {});

} // namespace tervix::payablereports
