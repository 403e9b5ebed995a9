#include "data/StoredValue.h"

#include "data/Schema.h"
#include "data/StoredAmount.h"

namespace tervix::storedvalue {

Money money(const QVariant& stored, const QString& fileName, const QString& field, const QString& code)
{
    const auto refused = [&](bool outOfBounds = false) {
        const FileDef* def = schema::findFile(fileName);
        return UnsummableAmount(
            storedamount::invalidMessage(def ? def->name : fileName, field, code, outOfBounds));
    };
    if (stored.isNull())
        return Money();
    // Only an integer is an amount of the program (a text "12,50" or a fraction is not).
    switch (stored.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UInt:
        break;
    default:
        throw refused();
    }
    Money value;
    try {
        value = Money::fromStored(stored);
    } catch (const FixedPointOverflow&) {
        throw refused(true);
    }
    if (!amountlimit::fits(value))
        throw refused(true);
    return value;
}

} // namespace tervix::storedvalue
