#pragma once

#include "data/FixedPoint.h"
#include "reports/ReportRequest.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace tervix {

class DataFolder;

// The printed cash book: the period report of `Impecx` and the day print of the cash window.
// Both empty the cash report buffer Rela2.Mdb (table Rela2) and refill it from the cash book
// (Caixa.Mdb, table CADA) right before their template runs.
namespace cashreports {

// The four choices of the period report, in the order the window lists them.
enum class PeriodOption { Complete, DebitsOnly, CreditsOnly, ByAccountPlan };

QStringList optionTexts(); // "COMPLETO", "SOMENTE DÉBITOS", "SOMENTE CRÉDITOS", "POR PLANO DE CONTAS GERAL"
// The option of a text, compared exactly; nothing chosen (empty text) is "COMPLETO".
std::optional<PeriodOption> optionFromText(const QString& text);

// The first day that the period report's balance counts.
inline QDate balanceStart()
{
    return QDate(1980, 1, 1);
}

// Credits less debits of the entries dated from `from` through `to`, both days included. Only the
// operations "Crédito" and "Débito", written exactly so, count.
Money balanceBetween(const DataFolder& folder, const QDate& from, const QDate& to);

// The balance as the window keeps it: a decimal comma, no thousands separator, no trailing zero
// decimals ("1234,5", "-20", "0").
QString plainNumberText(Money amount);

// Empties Rela2 and writes one row per entry of the period (both days included) that the option
// takes, in date order. `balanceText` is the window's balance text, the same in every row (empty:
// no SALDO). Returns the rows written. Throws DataError; the buffer then keeps its last rows. A debit
// or credit whose amount the cash book refuses (see storedamount::checked) is an UnsummableAmount
// naming Caixa.Mdb, A5 and the entry: no buffer row holds an amount the report could not add up.
int fillPeriodBuffer(const DataFolder& folder, const QDate& from, const QDate& to, PeriodOption option,
                     const QString& balanceText);

// "\R5.rpt" (or "\PLAX.rpt" by account plan) over "\Rela2.MDB", no selection formula.
ReportRequest periodReport(PeriodOption option);

// What the cash window shows at the moment of the day print.
struct DayCaptions
{
    QString dayBalance;  // the caption under "SALDO DO CAIXA:" ("1.234,56")
    QString creditSales; // the caption under "VENDAS À PRAZO:"
    QString salonName;   // the main screen's salon name
};

// Empties Rela2 and writes one row per entry dated `day`, in date order, stamped with `writtenAt`.
// Returns the rows written. Throws DataError (an amount refused as fillPeriodBuffer says); the
// buffer then keeps its last rows.
int fillDayBuffer(const DataFolder& folder, const QDate& day, const DayCaptions& captions,
                  const QTime& writtenAt);

// "\cx.rpt" over "\Rela2.MDB", no selection formula.
ReportRequest dayReport();

} // namespace cashreports
} // namespace tervix
