#pragma once

#include "data/FixedPoint.h"
#include "data/PostingSource.h"
#include "receivables/AccountEntry.h"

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
};

struct SettlementOutcome
{
    bool ok = false;
    QString message;     // Portuguese, when refused: why, and that nothing was written
    QString cashCode;    // the cash entry written, when the cash was credited
    QString balanceCode; // the open partial-balance account added, when part of the amount stays open
};

// Settles one receivable of Receber.mdb, in one transaction over Receber.mdb and Caixa.Mdb: the
// cash credit (when asked for), the account settled ("B" with the date, the payment form and the
// amount received; discount and surcharge zero) and, when less than the amount was received, one
// new open account for the rest ("SALDO"). Either all of it is written or nothing is.
// Refused, writing nothing: an account that does not exist or is settled already, a missing date,
// an amount received that is empty, zero or more than the account's amount (a receivable never
// becomes negative).
class ReceivableSettlement
{
public:
    ReceivableSettlement(const DataFolder& folder, const Clock& clock) : m_folder(folder), m_clock(clock) {}

    // The control number as typed in the panel: "45" -> "000045"; text that is no number stays.
    static QString panelCode(const QString& typed);
    // The cash entries a settlement writes carry this source.
    static PostingSource source(const QString& code) { return {QStringLiteral("recbus"), code}; }
    // The cash history of a settlement: "CORTE-ANA SOUZA".
    static QString cashHistory(const AccountEntry& account);

    // The account for the panel, or none. Throws DataError.
    std::optional<AccountEntry> load(const QString& code) const;
    // Why the order cannot be carried out as things stand, or an empty text: the window checks
    // before asking about the cash; settle() checks again inside its transaction. Throws DataError.
    QString refusal(const SettlementOrder& order) const;
    // Carries the order out. A data file that fails throws DataError with nothing written.
    SettlementOutcome settle(const SettlementOrder& order) const;

private:
    static QString refusal(const std::optional<AccountEntry>& account, const SettlementOrder& order);

    const DataFolder& m_folder;
    const Clock& m_clock;
};

} // namespace tervix
