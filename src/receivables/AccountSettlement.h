#pragma once

#include "data/FixedPoint.h"
#include "receivables/AccountEntry.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tervix::accountsettlement {

// How a settlement panel speaks of what it does: a receivable is "recebida" on the date "do
// recebimento" for the amount "recebido"; a payable "paga", "do pagamento", "pago".
struct Words
{
    QString settled;
    QString date;
    QString amount;
};

// The refusals every settlement shares, or an empty text: an account that does not exist or is
// settled already (a settled account is never settled again), a missing date, an amount that is
// empty, zero or negative, or above the amount due (a settlement closes the account: more than
// it owes would post money it never owed). Each message ends "Nada foi gravado.".
QString refusal(const std::optional<AccountEntry>& account, const QString& code, const QDate& date,
                const std::optional<Money>& amount, const Words& words);

QString nothingWritten();

} // namespace tervix::accountsettlement
