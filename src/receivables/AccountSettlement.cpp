/*
 * Judges a settlement and returns the first refusal that applies, or an empty text when it may go
 * ahead; it writes nothing itself. The order of the tests matters: the account must exist before
 * its state and amount are read, and the amount must be present before it is compared.
 */
#include "receivables/AccountSettlement.h"

#include "data/Dates.h"

namespace tervix::accountsettlement {

QString nothingWritten()
{
    return QStringLiteral("Nada foi gravado.");
}

namespace {

// Centavos, or every decimal typed when there are more: "150,0001" is not shown as "150,00".
QString amountText(Money m)
{
    return m.rounded(2, Rounding::HalfAwayFromZero) == m ? m.toString(2) : m.toString(4);
}

} // namespace

QString refusal(const std::optional<AccountEntry>& account, const QString& code, const QDate& date,
                const std::optional<Money>& amount, const Words& words)
{
    if (!account)
        return QStringLiteral("Não há conta com o número de controle %1. ").arg(code) + nothingWritten();
    if (!account->isOpen()) {
        // A settled account without a valid date is still refused; the message just leaves out the
        // day.
        const QString when = account->settled.isValid()
                                 ? QStringLiteral(" em %1").arg(dates::toDisplay(account->settled))
                                 : QString();
        return QStringLiteral("A conta %1 já foi %2%3 e não pode ser baixada de novo. ")
                   .arg(account->code, words.settled, when) +
               nothingWritten();
    }
    if (!date.isValid())
        return QStringLiteral("Informe a data %1. ").arg(words.date) + nothingWritten();
    if (!amount || amount->isZero() || amount->isNegative())
        return QStringLiteral("Informe o valor %1. ").arg(words.amount) + nothingWritten();
    // An amount equal to the account's passes. Against 150,00 an amount of 150,0001 is refused,
    // and amountText shows its four decimals so that the two figures differ visibly.
    if (*amount > account->amount)
        return QStringLiteral("O valor %1 (%2) é maior que o valor da conta (%3). ")
                   .arg(words.amount, amountText(*amount), amountText(account->amount)) +
               nothingWritten();
    return {};
}

} // namespace tervix::accountsettlement
