#include "data/Codes.h"

#include "data/DataFile.h"
#include "data/Schema.h"

namespace tervix {

QString padCode(const QString& code, int width)
{
    const QString t = code.trimmed();
    if (t.isEmpty())
        return t;
    for (QChar c : t)
        if (!c.isDigit())
            return t;
    QString digits = t;
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits.rightJustified(width, u'0');
}

QString nextCode(DataFile& file, const QString& table, const QString& field, int width)
{
    // Only whole numbers count; compared as numbers, not as text ("100000" > "99999").
    const QString sql =
        QStringLiteral("SELECT MAX(CAST(trim(%1) AS INTEGER)) FROM %2 "
                       "WHERE trim(%1) <> '' AND trim(%1) NOT GLOB '*[^0-9]*' AND length(trim(%1)) <= 18")
            .arg(schema::quoted(field), schema::quoted(table));
    const QVariant max = file.scalar(sql);
    const qlonglong next = (max.isNull() ? 0 : max.toLongLong()) + 1;
    return QString::number(next).rightJustified(width, u'0');
}

QString nextCodeOfWidth(DataFile& file, const QString& schemaName, const QString& table, const QString& field,
                        int width)
{
    // A range on the code itself is a search on its index, walked from the top; the few codes in
    // the range that are not `width` digits are stepped over.
    const QString f = schema::quoted(field);
    const QString sql = QStringLiteral("SELECT %1 FROM %2.%3 WHERE %1 >= ? AND %1 <= ? AND length(%1) = ? "
                                       "AND %1 NOT GLOB '*[^0-9]*' ORDER BY %1 DESC LIMIT 1")
                            .arg(f, schema::quoted(schemaName), schema::quoted(table));
    const QVariant max = file.scalar(sql, {QString(width, u'0'), QString(width, u'9'), width});
    const qlonglong next = (max.isValid() ? max.toString().toLongLong() : 0) + 1;
    return QString::number(next).rightJustified(width, u'0');
}

} // namespace tervix
