/*
 * Builds the choices of the receivables windows from their one-field list files: two plain reads
 * and, on top of them, the merged type filter.
 */
#include "receivables/ReceivableLists.h"

#include "catalogue/PickList.h"
#include "data/TextCollation.h"
#include "accounts/AccountEntry.h"

namespace tervix::receivables {

QStringList plans(const DataFolder& folder)
{
    return picklist::read(folder, plansFile());
}

QStringList paymentForms(const DataFolder& folder)
{
    return picklist::read(folder, paymentFormsFile());
}

QStringList typeFilterChoices(const DataFolder& folder)
{
    QStringList choices;
    // The first spelling met stays: with "Dinheiro" in the list, a later "DINHEIRO" returns early
    // and is not added, so a payment form wins over an equal type of r1.mdb.
    const auto addOnce = [&choices](const QString& value) {
        for (const QString& c : std::as_const(choices))
            if (text::equalsIgnoringCase(c, value))
                return;
        choices << value;
    };
    for (const QString& form : paymentForms(folder))
        addOnce(form);
    addOnce(AccountEntry::balanceMark());
    for (const QString& type : picklist::read(folder, typesFile()))
        addOnce(type);
    return choices;
}

} // namespace tervix::receivables
