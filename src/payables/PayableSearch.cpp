/*
 * Ties the shared account search to the payables file. The total and the list model name the same
 * file, so the sum and the rows come from one book.
 */
#include "payables/PayableSearch.h"

#include "accounts/AccountEntryStore.h"

namespace tervix {

namespace payablesearch {

Money total(const DataFolder& folder, const PayableQuery& query)
{
    return accountsearch::total(folder, AccountEntryStore::payablesFile(), query);
}

} // namespace payablesearch

// The blanks after "Valor Pago" are part of the caption, so code that looks a column up by its
// text must include them.
PayableListModel::PayableListModel(const DataFolder& folder, QObject* parent)
    : AccountListModel(folder, AccountEntryStore::payablesFile(),
                       {QStringLiteral("Controle"), QStringLiteral("Vencimento"), QStringLiteral("Emissão"),
                        QStringLiteral("Nº Doc."), QStringLiteral("Valor a Pagar"),
                        QStringLiteral("Fornecedor"), QStringLiteral("Descritivo"),
                        QStringLiteral("Data Pgto."), QStringLiteral("Valor Pago         "),
                        QStringLiteral("Entregue"), QStringLiteral("Tipo"), QStringLiteral("Plano"),
                        QStringLiteral("Controle")},
                       parent)
{
}

} // namespace tervix
