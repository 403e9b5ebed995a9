/*
 * Joins two registries into the payee list, suppliers first, without removing duplicates, so a
 * name in both appears twice.
 */
#include "payables/PayableLists.h"

#include "catalogue/Professionals.h"
#include "suppliers/SupplierStore.h"

namespace tervix::payables {

QStringList supplierNames(const DataFolder& folder)
{
    return SupplierStore(folder).names();
}

QStringList payeeNames(const DataFolder& folder)
{
    return supplierNames(folder) + professionalNicknames(folder);
}

} // namespace tervix::payables
