#pragma once

#include "data/FixedPoint.h"

#include <QString>

#include <optional>

namespace tervix::commission {

// How the results window and the professional's own search compute a line's percentage: "FIXA"
// puts the professional's fixed percentage first; any other text ("POR SERVIÇO") the service's
// rate for the professional's table letter. The voucher window has no choice: it works as
// ByService.
enum class Mode { Fixed, ByService };

inline const QString FixedModeText = QStringLiteral("FIXA");
inline const QString ByServiceModeText = QStringLiteral("POR SERVIÇO");
// Exactly "FIXA" is the fixed mode; every other text counts as per service.
Mode modeFromText(const QString& text);

// What the professional's record says about commissions (profi.mdb: A8 and A12).
struct ProfessionalTerms
{
    Percent fixed;       // A8: the fixed percentage; empty counts as zero
    QString tableLetter; // A12: "A", "B" or "C"
};

// The service's three commission rates (FILI.mdb: A3, A4 and A5).
struct ServiceRates
{
    Percent a;
    Percent b;
    Percent c;
};

// The letter as the rates are chosen by: blanks around it dropped and upper case, so a letter
// stored "b " or "b" by another tool still finds the rate of table "B".
QString normalizedLetter(const QString& letter);
// The service's rate for a table letter; zero for any letter but A, B and C.
Percent rateForLetter(const ServiceRates& rates, const QString& letter);

// The percentage of one sales-register line:
// - Fixed mode: the professional's fixed percentage; when it is zero, the service's rate for the
//   professional's table letter.
// - ByService: the service's rate for the letter.
// - A product line still at zero takes the professional's fixed percentage. A product line never
//   takes a service's rate, even when the product bears a service's name.
// No professional: zero (no letter, no fixed percentage). No service of that name: no rate.
Percent lineRate(Mode mode, const std::optional<ProfessionalTerms>& professional,
                 const std::optional<ServiceRates>& service, bool productLine);

// rate x subtotal / 100, kept to the ten-thousandth (the program computes with four decimals;
// only what is shown is rounded).
Money lineCommission(Money subtotal, Percent rate);

// A running total of commissions as the windows show it: rounded to centavos after every line,
// so three lines of 3,333 give 9,99 and not the 10,00 of the unrounded sum.
Money addToShownTotal(Money shownTotal, Money commission);

// The percentage as the lists show it: "10", "12,5"; "0" when none applies.
QString rateText(Percent rate);

} // namespace tervix::commission
