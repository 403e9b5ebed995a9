/*
 * Cuts an all-digit phone from the right into the pieces of "(##)####-####" and returns other text
 * untouched.
 */
#include "clients/PhonePattern.h"

namespace tervix {

QString phoneThroughPattern(const QString& phone)
{
    const QString number = phone.trimmed();
    if (number.isEmpty())
        return phone;
    for (QChar c : number)
        if (c < u'0' || c > u'9')
            return phone;
    qsizetype first = 0;
    while (first < number.size() && number[first] == u'0')
        ++first;
    // "01134567890" loses its zero, then splits into "7890", "3456" and "11", giving
    // "(11)3456-7890".
    QString digits = number.mid(first);
    const QString last = digits.right(4);
    digits.chop(last.size());
    const QString middle = digits.right(4);
    digits.chop(middle.size());
    return u'(' + digits + u')' + middle + u'-' + last;
}

} // namespace tervix
