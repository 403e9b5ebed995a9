#pragma once

#include "reports/ReportRequest.h"

#include <QString>

#include <optional>

namespace tervix {

class DataFolder;

// A discount cheque: one row of table cheque of Cheque.Mdb, numbered with five digits. A voucher
// made out to a payee, worth an amount, exchangeable only for what it says.
struct DiscountCheque
{
    QString number;     // CD "00012"
    QString amount;     // c1, as typed: "150" or "1234,56"
    QString words;      // c2 "( Cento e cinquenta reais.' )."
    QString exchange;   // c3
    QString payee;      // c4
    QString validUntil; // c5
    QString city;       // c6
    QString day;        // c7
    QString month;      // c8
    QString year;       // c9
};

// The two printed models of a cheque.
enum class ChequeModel { One, Two };

namespace discountcheques {

// The number a new cheque shows: the largest stored number plus one, "00001" for none.
QString nextNumber(const DataFolder& folder);

std::optional<DiscountCheque> load(const DataFolder& folder, const QString& number);

// "( " + AmountInWords of the amount with two decimals + "'" + " ).": "( Cento e cinquenta reais.' )."
// An empty amount leaves only the frame.
QString wordsFrame(const QString& amountText);

// Saves the cheque before a print, in one transaction: the row of its number is updated when the
// window showed that cheque (`shownNumber`), or added when the number is free. A new cheque whose
// number another cheque has taken meanwhile, or one without a number, is added under the next
// free number, read inside the same transaction, so no save overwrites another cheque. Place and
// date are always stored. Returns the number the cheque was stored under. Throws DataError.
QString save(const DataFolder& folder, const DiscountCheque& cheque, const QString& shownNumber);

// "\cheque.rpt" (model 1) or "\cheque2.rpt" (model 2) over "\Cheque.Mdb", the cheque of `number`,
// to the preview window.
ReportRequest printRequest(ChequeModel model, const QString& number);

} // namespace discountcheques
} // namespace tervix
