#include "data/StoredValue.h"

#include "data/Schema.h"
#include "data/StoredAmount.h"

namespace tervix::storedvalue {

Money money(const QVariant& stored, const QString& fileName, const QString& field, const QString& code)
{
    // An amount, held to the bound as a sum holds it (an integer within ±999.999.999,99).
    const FieldDef amount{field, FieldType::Decimal};
    bool outOfBounds = false;
    if (!storedamount::isSummable(stored, amount, &outOfBounds)) {
        const FileDef* def = schema::findFile(fileName);
        throw UnsummableAmount(
            storedamount::invalidMessage(def ? def->name : fileName, field, code, outOfBounds));
    }
    return stored.isNull() ? Money() : Money::fromStored(stored);
}

} // namespace tervix::storedvalue
