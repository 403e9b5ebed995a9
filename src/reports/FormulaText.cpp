/*
 * Builds selection and value texts for reports, with literal() doing the quoting for the others,
 * and reads a "name = 'value'" text back by undoing that quoting.
 */
#include "reports/FormulaText.h"

namespace tervix::formula {

QString literal(const QString& value)
{
    QString v = value;
    v.replace(u'\'', QStringLiteral("''"));
    return u'\'' + v + u'\'';
}

QString fieldEquals(const QString& table, const QString& field, const QString& value)
{
    return QStringLiteral("{%1.%2} = ").arg(table, field) + literal(value);
}

QString date(const QDate& d)
{
    return QStringLiteral("Date ( %1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
}

QString dateRange(const QString& table, const QString& field, const QDate& from, const QDate& to)
{
    // Both ends are included, so a range with the same date twice selects that one day.
    const QString ref = QStringLiteral("{%1.%2}").arg(table, field);
    return ref + QStringLiteral(" >= ") + date(from) + QStringLiteral(" and  ") + ref +
           QStringLiteral(" <= ") + date(to);
}

QString allOf(const QStringList& terms)
{
    if (terms.size() == 1)
        return terms.first();
    // Parentheses keep a term that contains its own "or" together once joined. An empty list gives
    // an empty text.
    QStringList parts;
    for (const QString& t : terms)
        parts << u'(' + t + u')';
    return parts.join(QStringLiteral(" and "));
}

QString named(const QString& name, const QString& value)
{
    return name + QStringLiteral(" = ") + literal(value);
}

std::optional<NamedValue> readNamed(const QString& text)
{
    const qsizetype eq = text.indexOf(u'=');
    // The first equals sign splits the text, so the value may contain others; none at all, or one
    // at the very start, is refused.
    if (eq <= 0)
        return std::nullopt;
    const QString name = text.left(eq).trimmed();
    const QString rest = text.mid(eq + 1).trimmed();
    if (name.isEmpty() || rest.size() < 2 || !rest.startsWith(u'\'') || !rest.endsWith(u'\''))
        return std::nullopt;
    // Braces and dots are refused, so a fieldEquals() text such as {fili.A6} = 'CABELO' gives
    // nullopt.
    for (QChar c : name)
        if (!c.isLetterOrNumber() && c != u'_')
            return std::nullopt;
    QString value;
    // The loop skips the outer quotes, and 'D''ÁVILA' reads as D'ÁVILA. The bound on i + 1 keeps
    // the closing quote from counting as half of a pair: 'a'' is refused.
    for (qsizetype i = 1; i < rest.size() - 1; ++i) {
        if (rest[i] == u'\'') {
            // Inside the literal a quote only stands doubled.
            if (i + 1 < rest.size() - 1 && rest[i + 1] == u'\'') {
                value += u'\'';
                ++i;
                continue;
            }
            return std::nullopt;
        }
        value += rest[i];
    }
    return NamedValue{name, value};
}

} // namespace tervix::formula
