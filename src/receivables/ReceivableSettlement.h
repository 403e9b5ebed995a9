#pragma once

#include "data/FixedPoint.h"
#include "data/PostingSource.h"
#include "accounts/AccountEntry.h"
#include "accounts/AccountSettlement.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tervix {

class Clock;
class DataFolder;

// What the settlement panel of the receivables search asks for.
struct SettlementOrder
{
    QString code;                // the account's control number
    QDate received;              // date received
    QString form;                // payment form of the settlement (written to the account and the cash)
    std::optional<Money> amount; // amount received; none when the field holds no number
    bool creditCash = false;     // credit the amount received to the cash book

    AccountSettlementOrder general() const { return {code, received, form, amount, creditCash}; }
};

using SettlementOutcome = AccountSettlementOutcome;

// Settles one receivable of Receber.mdb, in one transaction over Receber.mdb and Caixa.Mdb: the
// cash credit (when asked for: the payment form of the settlement, the description and the client
// as history, the account's plan), the account settled ("B" with the date, the payment form and
// the amount received; discount and surcharge zero) and, when less than the amount was received,
// one new open account for the rest ("SALDO"). Either all of it is written or nothing is.
// Refused, writing nothing: see AccountSettlement (a receivable never becomes negative).
class ReceivableSettlement : public AccountSettlementFor<SettlementOrder>
{
public:
    ReceivableSettlement(const DataFolder& folder, const Clock& clock);

    // The receivables as a book: Receber.mdb, credited to the cash, a balance left for the rest.
    static AccountBook book();
    // The cash entries a settlement writes carry this source.
    static PostingSource source(const QString& code) { return {QStringLiteral("recbus"), code}; }
    // The cash history of a settlement: "CORTE-ANA SOUZA".
    static QString cashHistory(const AccountEntry& account);
};

} // namespace tervix
