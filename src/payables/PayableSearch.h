#pragma once

#include "accounts/AccountSearch.h"

namespace tervix {

class DataFolder;

// What the payables search lists: open ("BUSCA A PAGAR") or paid ("BUSCA PAGAS") payables of
// Pagar.mdb, the whole file or a period, by type, plan of accounts or payee (see AccountQuery).
using PayableQuery = AccountQuery;

namespace payablesearch {

// The total under the list: the amounts due of the open payables, the amounts paid of the paid
// ones. Throws DataError.
Money total(const DataFolder& folder, const PayableQuery& query);

} // namespace payablesearch

// The payables the search lists, read-only, under the payables' captions: "Controle",
// "Vencimento", "Emissão", "Nº Doc.", "Valor a Pagar", "Fornecedor", "Descritivo", "Data Pgto.",
// "Valor Pago", "Entregue", "Tipo", "Plano" and "Controle" again.
class PayableListModel : public AccountListModel
{
    Q_OBJECT
public:
    explicit PayableListModel(const DataFolder& folder, QObject* parent = nullptr);
};

} // namespace tervix
