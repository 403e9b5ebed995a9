#pragma once

#include "data/FixedPoint.h"
#include "data/PostingSource.h"
#include "accounts/AccountEntry.h"
#include "accounts/AccountSettlement.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tervix {

class DataFolder;

// What the panel "BAIXA DE CONTA A PAGAR:" asks for.
struct PaymentOrder
{
    QString code;                // the payable's control number
    QDate paid;                  // payment date
    std::optional<Money> amount; // amount paid; none when the field holds no number
    bool debitCash = false;      // debit the amount paid to the cash book

    // A payable keeps its type.
    AccountSettlementOrder general() const { return {code, paid, std::nullopt, amount, debitCash}; }
};

using PaymentOutcome = AccountSettlementOutcome;

// Settles one payable of Pagar.mdb in full, in one transaction over Pagar.mdb and Caixa.Mdb: the
// cash debit (when asked for: dated the day paid, the document, the control number as its tag,
// the amount paid, the payee as history, plan "C.PAGA") and the payable settled ("B" with the
// payment date and the amount paid; discount and surcharge zero). There is no partial payment:
// whatever amount is paid, the payable is closed. Either all of it is written or nothing is.
// Refused, writing nothing: see AccountSettlement.
class PayableSettlement : public AccountSettlementFor<PaymentOrder>
{
public:
    explicit PayableSettlement(const DataFolder& folder);

    // The payables as a book: Pagar.mdb, debited to the cash, closed whatever is paid.
    static AccountBook book();
    // The cash entries a settlement writes carry this source.
    static PostingSource source(const QString& code) { return {QStringLiteral("pagbus"), code}; }
    static QString cashPlan() { return QStringLiteral("C.PAGA"); }
};

} // namespace tervix
