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

QString nextCode(DataFile& file, const QString& table, const QString& field, int width,
                 const QString& schemaName)
{
    const QString f = schema::quoted(field);
    const QString t = schema::quoted(schemaName) + u'.' + schema::quoted(table);
    const QString digitsOnly = QStringLiteral("%1 NOT GLOB '*[^0-9]*'").arg(f);
    // The longer codes first: any of them is a larger number than every code of `width` digits.
    // The condition repeats the schema's own, so SQLite reads the small index that holds only them.
    const FieldDef def{field, FieldType::Code, width, {}};
    const QVariant longer = file.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND length(%1) <= 18 AND %4 AND %1 NOT GLOB '0*' "
                       "ORDER BY length(%1) DESC, %1 DESC LIMIT 1")
            .arg(f, t, schema::longerThanWidth(def), digitsOnly));
    if (longer.isValid())
        return QString::number(longer.toString().toLongLong() + 1);
    // A range on the code itself is a search on its index, walked from the top; the few codes in
    // the range that are not `width` digits are stepped over.
    const QVariant max =
        file.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ? AND %1 <= ? AND length(%1) = ? "
                                   "AND %3 ORDER BY %1 DESC LIMIT 1")
                        .arg(f, t, digitsOnly),
                    {QString(width, u'0'), QString(width, u'9'), width});
    const qlonglong next = (max.isValid() ? max.toString().toLongLong() : 0) + 1;
    return QString::number(next).rightJustified(width, u'0');
}

} // namespace tervix
