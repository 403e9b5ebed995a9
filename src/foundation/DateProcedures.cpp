/*
 * Turns date texts typed day first into month-first or slashed text, and strips accents from
 * letters for a one-byte code page. DateToSql and NormalizeDate both branch on the length, 8 or 10
 * characters, and share the helper that puts the slashes in; only DateToSql checks the calendar.
 * Neither trims its input, so a stray space changes the branch taken.
 */
#include "foundation/DateProcedures.h"

#include "data/Clock.h"
#include "foundation/Cp1252.h"

#include <QDate>

namespace tervix {

namespace {

bool allDigits(const QString& t)
{
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    // The loop lets an empty text through, so emptiness is tested here.
    return !t.isEmpty();
}

// The number pattern "00/00/0000" over eight digits.
QString slashed(const QString& eight)
{
    return eight.left(2) + u'/' + eight.mid(2, 2) + u'/' + eight.mid(4, 4);
}

QDate readDayFirst(const QString& ten)
{
    // The size test comes first so that indexes 2 and 5 lie within the text.
    if (ten.size() != 10 || ten[2] != u'/' || ten[5] != u'/')
        return {};
    return QDate::fromString(ten, QStringLiteral("dd/MM/yyyy"));
}

} // namespace

std::optional<QString> DateToSql(const QString& input, const Clock& clock)
{
    QString text = input;
    if (text.isEmpty())
        text = clock.today().toString(QStringLiteral("dd/MM/yyyy"));
    if (text.size() == 8) {
        if (!allDigits(text))
            return text;
        // "14122026" becomes "14/12/2026", reads as 14 December and leaves as "12/14/2026";
        // "31022026" is no date and comes back without slashes.
        const QDate d = readDayFirst(slashed(text));
        return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : text;
    }
    if (text.size() == 10) {
        const QDate d = readDayFirst(text);
        return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : text;
    }
    return std::nullopt;
}

std::optional<QString> NormalizeDate(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    if (text.size() == 8)
        return allDigits(text) ? slashed(text) : text;
    if (text.size() == 10)
        return text;
    return std::nullopt;
}

QString RemoveAccents(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const int code = cp1252::codeOf(c);
        if (code < 0) {
            out.append(u'?');
            continue;
        }
        QChar r = c;
        // The ranges are Windows-1252 codes, which from 192 to 255 equal Latin-1. The
        // multiplication sign (215) and the division sign (247) fall in the gaps between the O and
        // U ranges and stay as they are.
        if (code >= 192 && code <= 197)
            r = u'A';
        else if (code >= 224 && code <= 229)
            r = u'a';
        else if (code >= 200 && code <= 203)
            r = u'E';
        else if (code >= 232 && code <= 235)
            r = u'e';
        else if (code >= 204 && code <= 207)
            r = u'I';
        else if (code >= 236 && code <= 239)
            r = u'i';
        else if (code >= 210 && code <= 214)
            r = u'O';
        else if (code >= 242 && code <= 246)
            r = u'o';
        else if (code >= 217 && code <= 220)
            r = u'U';
        else if (code >= 249 && code <= 252)
            r = u'u';
        else if (code == 231)
            r = u'c';
        else if (code == 199)
            r = u'C';
        else if (code == 209)
            r = u'N';
        else if (code == 241)
            r = u'n';
        out.append(r);
    }
    return out;
}

} // namespace tervix
