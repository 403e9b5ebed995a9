/*
 * Turns one row's stored value into a Money, or throws when the check shared with the sums refuses
 * it.
 */
#include "data/StoredValue.h"

#include "data/Schema.h"
#include "data/StoredAmount.h"

namespace tervix::storedvalue {

Money money(const QVariant& stored, const QString& fileName, const QString& field, const QString& code,
            const QString& refused)
{
    // An amount, held to the bound as a sum holds it (an integer within ±999.999.999,99).
    const FieldDef amount{field, FieldType::Decimal};
    bool outOfBounds = false;
    if (!storedamount::isSummable(stored, amount, &outOfBounds)) {
        // The message carries the schema's own spelling of the file name, or the caller's text
        // when the schema finds no such file.
        const FileDef* def = schema::findFile(fileName);
        const QString file = def ? def->name : fileName;
        throw UnsummableAmount(
            refused.isEmpty() ? storedamount::invalidMessage(file, field, code, outOfBounds)
                              : storedamount::invalidRowMessage(file, field, code, refused, outOfBounds));
    }
    // NULL passes the check above and becomes a default Money.
    return stored.isNull() ? Money() : Money::fromStored(stored);
}

} // namespace tervix::storedvalue
