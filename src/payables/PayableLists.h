#pragma once

#include <QString>
#include <QStringList>

namespace tervix {

class DataFolder;

// The lists the payables windows offer (one-field lists, see picklist, and the registries' names).
namespace payables {

// The payable types ("TIPO:").
inline QString typesFile()
{
    return QStringLiteral("pp1.mdb");
}
// The payables' plans of accounts ("PLANO DE CONTAS:"); the cash book reads it too.
inline QString plansFile()
{
    return QStringLiteral("cp3.mdb");
}
inline QString typePrompt()
{
    return QStringLiteral("Digite o novo tipo e clique no botão OK ");
}
inline QString planPrompt()
{
    return QStringLiteral("Digite o novo plano de contas e clique no botão OK ");
}

// The supplier names of the entry window's payee list, in name order. Throws DataError.
QStringList supplierNames(const DataFolder& folder);
// The search's name filter: the suppliers' names in order, then the professionals' nicknames in
// order (vouchers and extra tips are owed to professionals). Throws DataError.
QStringList payeeNames(const DataFolder& folder);

} // namespace payables
} // namespace tervix
