#pragma once

#include "accounts/AccountSearch.h"

namespace tervix {

class DataFolder;

// What the receivables search lists (see AccountQuery).
using ReceivableQuery = AccountQuery;

namespace receivablesearch {

using Sql = accountsearch::Sql;
using accountsearch::currencyText;
using accountsearch::sqlOf;
using accountsearch::totalText;
// The total of a list of Receber.mdb. Throws DataError.
Money total(const DataFolder& folder, const ReceivableQuery& query);

} // namespace receivablesearch

// The receivables the search lists, under the receivables' column captions: "Controle",
// "Vencimento", "Emissão", "Nº Doc.", "Valor a receber", "Cliente", "Descritivo", "Recebimento",
// "Vl.Recebido", "Entregue", "Tipo", "Plano" and "Controle" again.
class ReceivableListModel : public AccountListModel
{
    Q_OBJECT
public:
    explicit ReceivableListModel(const DataFolder& folder, QObject* parent = nullptr);
};

} // namespace tervix
