/*
 * Binds the shared accounts search to the receivables file: query, sum and list model are the
 * general ones, and just the file and the column captions are supplied here.
 */
#include "receivables/ReceivableSearch.h"

#include "accounts/AccountEntryStore.h"

namespace tervix {

namespace receivablesearch {

Money total(const DataFolder& folder, const ReceivableQuery& query)
{
    return accountsearch::total(folder, AccountEntryStore::receivablesFile(), query);
}

} // namespace receivablesearch

// The captions go to the columns by position, so their order must follow the base model's columns.
// The blanks after the two amount captions make those headings wider.
ReceivableListModel::ReceivableListModel(const DataFolder& folder, QObject* parent)
    : AccountListModel(folder, AccountEntryStore::receivablesFile(),
                       {QStringLiteral("Controle"), QStringLiteral("Vencimento"), QStringLiteral("Emissão"),
                        QStringLiteral("Nº Doc."), QStringLiteral("Valor a receber        "),
                        QStringLiteral("Cliente"), QStringLiteral("Descritivo"),
                        QStringLiteral("Recebimento"), QStringLiteral("Vl.Recebido     "),
                        QStringLiteral("Entregue"), QStringLiteral("Tipo"), QStringLiteral("Plano"),
                        QStringLiteral("Controle")},
                       parent)
{
}

} // namespace tervix
