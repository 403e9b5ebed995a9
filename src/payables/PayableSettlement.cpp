#include "payables/PayableSettlement.h"

#include "cash/CashBook.h"
#include "data/Codes.h"
#include "data/DataFile.h"
#include "data/Transaction.h"
#include "receivables/AccountEntryStore.h"
#include "receivables/AccountSettlement.h"

namespace tervix {

QString PayableSettlement::panelCode(const QString& typed)
{
    return padCode(typed, AccountEntryStore::CodeWidth);
}

std::optional<AccountEntry> PayableSettlement::load(const QString& code) const
{
    return AccountEntryStore(m_folder, AccountEntryStore::payablesFile()).load(code);
}

QString PayableSettlement::refusal(const PaymentOrder& order) const
{
    return refusal(load(order.code), order);
}

QString PayableSettlement::refusal(const std::optional<AccountEntry>& payable, const PaymentOrder& order)
{
    return accountsettlement::refusal(
        payable, order.code, order.paid, order.amount,
        {QStringLiteral("paga"), QStringLiteral("do pagamento"), QStringLiteral("pago")});
}

PaymentOutcome PayableSettlement::settle(const PaymentOrder& order) const
{
    const QString file = AccountEntryStore::payablesFile();
    DataFile payables(m_folder, file);
    CashBook::attach(payables);
    Transaction transaction(payables);

    PaymentOutcome outcome;
    const auto payable = AccountEntryStore::read(payables, file, order.code);
    outcome.message = refusal(payable, order);
    if (!outcome.message.isEmpty())
        return outcome;
    const Money paid = *order.amount;

    if (order.debitCash) {
        CashEntry debit;
        debit.date = order.paid;
        debit.operation = CashEntry::debit();
        debit.document = payable->document;
        debit.type = payable->code;
        debit.amount = paid;
        debit.history = payable->party;
        debit.plan = cashPlan();
        outcome.cashCode = CashBook::post(transaction, debit, source(payable->code));
    }

    AccountEntry settled = *payable;
    settled.state = AccountEntry::settledState();
    settled.settled = order.paid;
    settled.discount = Money();
    settled.surcharge = Money();
    settled.settledAmount = paid;
    AccountEntryStore::rewrite(transaction, file, settled);

    transaction.commit();
    outcome.ok = true;
    return outcome;
}

} // namespace tervix
