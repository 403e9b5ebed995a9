/*
 * Describes the receivables to the general settlement as an AccountBook; the base class does the
 * settling, and describeCash supplies the type, history and plan of the cash row.
 */
#include "receivables/ReceivableSettlement.h"

#include "cash/CashEntry.h"
#include "accounts/AccountEntryStore.h"

namespace tervix {

ReceivableSettlement::ReceivableSettlement(const DataFolder& folder, const Clock& clock)
    : AccountSettlementFor(folder, &clock, book())
{
}

AccountBook ReceivableSettlement::book()
{
    // The kind does not depend on the code, so source() with an empty code yields the same
    // "recbus" that the cash entries carry.
    return {
        .file = AccountEntryStore::receivablesFile(),
        .searchWindow = source({}).kind,
        .entryCaption = QStringLiteral("Contas a Receber"),
        .words = {QStringLiteral("recebida"), QStringLiteral("do recebimento"), QStringLiteral("recebido")},
        .writesForm = true,
        .cash = AccountBook::Cash::Credit,
        .leavesBalance = true,
        .describeCash = [](CashEntry& row, const AccountEntry& account, const AccountSettlementOrder& order) {
            // An order that names no form gives the cash row an empty type.
            row.type = order.form.value_or(QString());
            row.history = cashHistory(account);
            row.plan = account.plan;
        }};
}

QString ReceivableSettlement::cashHistory(const AccountEntry& account)
{
    return account.description + u'-' + account.party;
}

} // namespace tervix
