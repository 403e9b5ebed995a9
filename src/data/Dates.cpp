/*
 * Turns dates and times into the text the files keep or the screen shows, and back. Nothing here
 * throws: an invalid date gives an empty text or NULL, and text that can't be read gives an
 * invalid QDate or QTime, so callers test isValid().
 */
#include "data/Dates.h"

namespace tervix::dates {

QString toStored(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QDate fromStored(const QString& text)
{
    // Anything after the tenth character is dropped, so "2026-12-14T08:00" still reads as its
    // date.
    return QDate::fromString(text.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
}

QVariant bindable(const QDate& d)
{
    return d.isValid() ? QVariant(toStored(d)) : QVariant();
}

QString toDisplay(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString storedToDisplay(const QString& iso)
{
    // Lists show a date per row: a stored date in its own form is turned around by its digits,
    // without parsing a format. Anything else goes the long way.
    const auto digits = [&](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = iso[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    if (iso.size() == 10 && iso[4] == u'-' && iso[7] == u'-') {
        const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
        // digits() gives -1 for a non-digit, which these bounds turn away. "2026-02-31" passes
        // them but fails isValid(), and the long way then gives an empty text.
        if (y >= 1000 && m >= 0 && d >= 0 && QDate(y, m, d).isValid()) {
            // Starting from ten slashes, only the digits are filled in; positions 2 and 5 keep
            // theirs.
            QString out(10, u'/');
            for (int i = 0; i < 2; ++i) {
                out[i] = iso[8 + i];
                out[3 + i] = iso[5 + i];
            }
            for (int i = 0; i < 4; ++i)
                out[6 + i] = iso[i];
            return out;
        }
    }
    return toDisplay(fromStored(iso));
}

QDate fromDisplay(const QString& input)
{
    const QString text = input.trimmed();
    if (text.size() == 8) {
        for (QChar c : text)
            if (!c.isDigit())
                return {};
        // "14122026" becomes QDate(2026, 12, 14).
        return QDate(text.mid(4, 4).toInt(), text.mid(2, 2).toInt(), text.left(2).toInt());
    }
    if (text.size() == 10 && text[2] == u'/' && text[5] == u'/')
        return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    return {};
}

QString timeToStored(const QTime& t)
{
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
}

QTime timeFromStored(const QString& text)
{
    // Seconds are cut off: "09:30:15" reads as 09:30.
    return QTime::fromString(text.trimmed().left(5), QStringLiteral("HH:mm"));
}

} // namespace tervix::dates
