#include "receivables/ReceivableSettlement.h"

#include "cash/CashBook.h"
#include "data/Clock.h"
#include "data/Codes.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/Transaction.h"
#include "receivables/AccountEntryStore.h"
#include "receivables/AccountSettlement.h"

namespace tervix {

QString ReceivableSettlement::panelCode(const QString& typed)
{
    return padCode(typed, AccountEntryStore::CodeWidth);
}

QString ReceivableSettlement::cashHistory(const AccountEntry& account)
{
    return account.description + u'-' + account.party;
}

std::optional<AccountEntry> ReceivableSettlement::load(const QString& code) const
{
    return AccountEntryStore(m_folder, AccountEntryStore::receivablesFile()).load(code);
}

QString ReceivableSettlement::refusal(const SettlementOrder& order) const
{
    return refusal(load(order.code), order);
}

QString ReceivableSettlement::refusal(const std::optional<AccountEntry>& account,
                                      const SettlementOrder& order)
{
    return accountsettlement::refusal(
        account, order.code, order.received, order.amount,
        {QStringLiteral("recebida"), QStringLiteral("do recebimento"), QStringLiteral("recebido")});
}

SettlementOutcome ReceivableSettlement::settle(const SettlementOrder& order) const
{
    const QString file = AccountEntryStore::receivablesFile();
    DataFile receivables(m_folder, file);
    CashBook::attach(receivables);
    Transaction transaction(receivables);

    SettlementOutcome outcome;
    const auto account = AccountEntryStore::read(receivables, file, order.code);
    outcome.message = refusal(account, order);
    if (!outcome.message.isEmpty())
        return outcome;
    const Money received = *order.amount;

    if (order.creditCash) {
        CashEntry credit;
        credit.date = order.received;
        credit.operation = CashEntry::credit();
        credit.document = account->document;
        credit.type = order.form;
        credit.amount = received;
        credit.history = cashHistory(*account);
        credit.plan = account->plan;
        outcome.cashCode = CashBook::post(transaction, credit, source(account->code));
    }

    AccountEntry settled = *account;
    settled.state = AccountEntry::settledState();
    settled.settled = order.received;
    settled.discount = Money();
    settled.surcharge = Money();
    settled.settledAmount = received;
    settled.form = order.form;
    AccountEntryStore::rewrite(transaction, file, settled);

    if (received != account->amount) {
        AccountEntry balance;
        balance.state = AccountEntry::open();
        balance.issued = m_clock.today();
        balance.due = account->due;
        balance.document = account->document;
        balance.form = AccountEntry::balanceMark();
        balance.amount = account->amount - received;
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
