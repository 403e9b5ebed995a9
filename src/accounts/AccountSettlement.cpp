#include "accounts/AccountSettlement.h"

#include "accounts/AccountEntryStore.h"
#include "cash/CashBook.h"
#include "data/Clock.h"
#include "data/Codes.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/Transaction.h"

namespace tervix {

namespace accountsettlement {

QString nothingWritten()
{
    return QStringLiteral("Nada foi gravado.");
}

} // namespace accountsettlement

namespace {

using accountsettlement::nothingWritten;

// Centavos, or every decimal typed when there are more: "150,0001" is not shown as "150,00".
QString amountText(Money m)
{
    return m.rounded(2, Rounding::HalfAwayFromZero) == m ? m.toString(2) : m.toString(4);
}

} // namespace

AccountSettlement::AccountSettlement(const DataFolder& folder, const Clock* clock, AccountBook book)
    : m_folder(folder), m_clock(clock), m_book(std::move(book))
{
}

QString AccountSettlement::panelCode(const QString& typed)
{
    return padCode(typed, AccountEntryStore::CodeWidth);
}

std::optional<AccountEntry> AccountSettlement::load(const QString& code) const
{
    return AccountEntryStore(m_folder, m_book.file).load(code);
}

QString AccountSettlement::refusal(const AccountSettlementOrder& order) const
{
    return refusal(load(order.code), order);
}

QString AccountSettlement::refusal(const std::optional<AccountEntry>& account,
                                   const AccountSettlementOrder& order) const
{
    const accountsettlement::Words& words = m_book.words;
    if (!account)
        return QStringLiteral("Não há conta com o número de controle %1. ").arg(order.code) +
               nothingWritten();
    if (!account->isOpen()) {
        const QString when = account->settled.isValid()
                                 ? QStringLiteral(" em %1").arg(dates::toDisplay(account->settled))
                                 : QString();
        return QStringLiteral("A conta %1 já foi %2%3 e não pode ser baixada de novo. ")
                   .arg(account->code, words.settled, when) +
               nothingWritten();
    }
    if (!order.date.isValid())
        return QStringLiteral("Informe a data %1. ").arg(words.date) + nothingWritten();
    const auto& amount = order.amount;
    if (!amount || amount->isZero() || amount->isNegative())
        return QStringLiteral("Informe o valor %1. ").arg(words.amount) + nothingWritten();
    if (!amountlimit::fits(*amount))
        return amountlimit::tooLarge() + u' ' + nothingWritten();
    if (*amount > account->amount)
        return QStringLiteral("O valor %1 (%2) é maior que o valor da conta (%3). ")
                   .arg(words.amount, amountText(*amount), amountText(account->amount)) +
               nothingWritten();
    return {};
}

AccountSettlementOutcome AccountSettlement::settle(const AccountSettlementOrder& order) const
{
    const QString& file = m_book.file;
    DataFile accounts(m_folder, file);
    CashBook::attach(accounts);
    Transaction transaction(accounts);

    AccountSettlementOutcome outcome;
    const auto account = AccountEntryStore::read(accounts, file, order.code);
    outcome.message = refusal(account, order);
    if (!outcome.message.isEmpty())
        return outcome;
    const Money amount = *order.amount;

    if (order.postCash) {
        CashEntry row;
        row.date = order.date;
        row.operation = m_book.cash == AccountBook::Cash::Credit ? CashEntry::credit() : CashEntry::debit();
        row.document = account->document;
        row.amount = amount;
        m_book.describeCash(row, *account, order);
        outcome.cashCode = CashBook::post(transaction, row, {m_book.searchWindow, account->code});
    }

    AccountEntry settled = *account;
    settled.state = AccountEntry::settledState();
    settled.settled = order.date;
    settled.discount = Money();
    settled.surcharge = Money();
    settled.settledAmount = amount;
    if (order.form)
        settled.form = *order.form;
    AccountEntryStore::rewrite(transaction, file, settled);

    if (m_book.leavesBalance && amount != account->amount) {
        AccountEntry balance;
        balance.state = AccountEntry::open();
        balance.issued = m_clock->today();
        balance.due = account->due;
        balance.document = account->document;
        balance.form = AccountEntry::balanceMark();
        balance.amount = account->amount - amount;
        balance.party = account->party;
        balance.delivered = AccountEntry::yes();
        balance.description = AccountEntry::balanceDescription();
        balance.plan = AccountEntry::balanceMark();
        outcome.balanceCode = AccountEntryStore::post(transaction, file, balance);
    }

    transaction.commit();
    outcome.ok = true;
    return outcome;
}

} // namespace tervix
