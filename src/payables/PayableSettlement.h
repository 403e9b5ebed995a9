#pragma once

#include "data/FixedPoint.h"
#include "data/PostingSource.h"
#include "receivables/AccountEntry.h"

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
};

struct PaymentOutcome
{
    bool ok = false;
    QString message;  // Portuguese, when refused: why, and that nothing was written
    QString cashCode; // the cash entry written, when the cash was debited
};

// Settles one payable of Pagar.mdb in full, in one transaction over Pagar.mdb and Caixa.Mdb: the
// cash debit (when asked for: dated the day paid, the document, the control number as its tag,
// the amount paid, the payee as history, plan "C.PAGA") and the payable settled ("B" with the
// payment date and the amount paid; discount and surcharge zero). There is no partial payment:
// whatever amount is paid, the payable is closed. Either all of it is written or nothing is.
// Refused, writing nothing: a payable that does not exist or is paid already, a missing date, an
// amount paid that is empty or zero.
class PayableSettlement
{
public:
    explicit PayableSettlement(const DataFolder& folder) : m_folder(folder) {}

    // The control number as typed in the panel: "45" -> "000045"; text that is no number stays.
    static QString panelCode(const QString& typed);
    // The cash entries a settlement writes carry this source.
    static PostingSource source(const QString& code) { return {QStringLiteral("pagbus"), code}; }
    static QString cashPlan() { return QStringLiteral("C.PAGA"); }

    // The payable for the panel, or none. Throws DataError.
    std::optional<AccountEntry> load(const QString& code) const;
    // Why the order cannot be carried out as things stand, or an empty text: the window checks
    // before asking about the cash; settle() checks again inside its transaction. Throws DataError.
    QString refusal(const PaymentOrder& order) const;
    // Carries the order out. A data file that fails throws DataError with nothing written.
    PaymentOutcome settle(const PaymentOrder& order) const;

private:
    static QString refusal(const std::optional<AccountEntry>& payable, const PaymentOrder& order);

    const DataFolder& m_folder;
};

} // namespace tervix
