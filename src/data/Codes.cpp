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

} // namespace tervix
