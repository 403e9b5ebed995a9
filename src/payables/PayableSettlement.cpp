/*
 * Describes the payables to the shared settlement code: their file, the words for its messages,
 * and how a payable fills the type, history and plan of its cash row.
 */
#include "payables/PayableSettlement.h"

#include "cash/CashEntry.h"
#include "accounts/AccountEntryStore.h"

namespace tervix {

PayableSettlement::PayableSettlement(const DataFolder& folder) : AccountSettlementFor(folder, nullptr, book())
{
}

AccountBook PayableSettlement::book()
{
    // Only the kind of source() is used here, which keeps the window name equal to the kind the
    // cash postings carry.
    return {.file = AccountEntryStore::payablesFile(),
            .searchWindow = source({}).kind,
            .entryCaption = QStringLiteral("Contas a Pagar"),
            .words = {QStringLiteral("paga"), QStringLiteral("do pagamento"), QStringLiteral("pago")},
            .cash = AccountBook::Cash::Debit,
            .leavesBalance = false,
            .describeCash = [](CashEntry& row, const AccountEntry& payable, const AccountSettlementOrder&) {
                row.type = payable.code;
                row.history = payable.party;
                row.plan = cashPlan();
            }};
}

} // namespace tervix
