#pragma once

#include "banks/BankAccountRecord.h"
#include "banks/BankMovement.h"
#include "banks/BankStatement.h"
#include "reports/ReportRunner.h"

#include <QDate>
#include <QList>

namespace tervix {

// What the statement window shows when it prints: the account, the period, the listed movements
// in list order and the six boxes.
struct StatementPrintout
{
    BankAccountRecord account;
    QDate from;
    QDate to;
    QList<BankMovement> rows;
    bankstatement::Balances boxes;
};

inline const QString PrintFailedMessage = QStringLiteral("Operação não realizada. Verifique a impressora.");

// Empties Rela2 of Rela5.Mdb and writes one row per listed movement. All or nothing. Throws DataError.
void fillStatementBuffer(const DataFolder& folder, const StatementPrintout& printout,
                         const QString& salonName);
// "\R8.rpt" over "\Rela5.Mdb", with the account, the period and the boxes as formulas (printed
// also for a period without movements), to `destination`.
ReportRequest bankStatementReport(const StatementPrintout& printout, ReportDestination destination);

} // namespace tervix
