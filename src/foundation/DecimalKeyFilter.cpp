/*
 * Filters keys for a decimal field and regroups an amount whose comma turns out to separate
 * thousands; both functions work only on their arguments.
 */
#include "foundation/DecimalKeyFilter.h"

#include <QRegularExpression>

namespace tervix {

int DecimalKeyFilter(const QString& text, int& keyCode)
{
    if (keyCode >= '0' && keyCode <= '9')
        return keyCode;
    if (keyCode == 8)
        return keyCode;
    if (keyCode == ',' || keyCode == '.')
        keyCode = text.contains(u',') ? 0 : ',';
    else
        keyCode = 0;
    return keyCode;
}

QString ThousandsPointBefore(const QString& text)
{
    static const QRegularExpression grouped(QStringLiteral("^[1-9]\\d{0,2}(\\.\\d{3})*,\\d{3}$"));
    if (!grouped.match(text).hasMatch())
        return {};
    QString regrouped = text;
    // "1.234,567" becomes "1.234.567"; the match guarantees exactly one comma, so indexOf finds
    // it.
    regrouped[regrouped.indexOf(u',')] = u'.';
    return regrouped;
}

} // namespace tervix
