#include "data/StoredValue.h"

#include "data/DataFile.h"
#include "data/Schema.h"
#include "data/StoredAmount.h"

#include <QSqlQuery>

#include <cmath>

namespace tervix::storedvalue {

Money money(const QVariant& stored, const QString& fileName, const QString& field, const QString& code)
{
    const auto refused = [&] {
        const FileDef* def = schema::findFile(fileName);
        return UnsummableAmount(storedamount::invalidMessage(def ? def->name : fileName, field, code));
    };
    if (stored.isNull())
        return Money();
    if (!storedamount::isSummable(stored))
        throw refused();
    Money value;
    try {
        value = Money::fromStored(stored);
    } catch (const FixedPointOverflow&) {
        throw refused();
    }
    if (!amountlimit::fits(value))
        throw refused();
    return value;
}

Money keptTotal(DataFile& file, const QString& keptTable, const QString& field, const QVariant& stored)
{
    // The mark is an infinite REAL (see the kept totals' schema); any other value is read as a
    // sum is (another REAL is refused by fromStored, a sum past the bound of one amount is a sum).
    const bool marked = (stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::Float) &&
                        std::isinf(stored.toDouble());
    if (!marked)
        return Money::fromStored(stored);
    const FileDef* def = schema::findFile(file.fileName());
    const TableDef* table = def ? def->table(keptTable) : nullptr;
    if (table && !table->unsummable.isEmpty()) {
        QSqlQuery q = file.query(table->unsummable);
        if (q.next())
            throw UnsummableAmount(storedamount::invalidMessage(def->name, field, q.value(0).toString()));
    }
    // The row was mended since the totals were marked: they are added up again at the next start.
    return Money::fromStored(stored);
}

} // namespace tervix::storedvalue
