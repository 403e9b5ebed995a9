/*
 * Reads numbers from text in integer arithmetic, counting ten-thousandths, and builds the
 * whole-number reading on the same parser.
 */
#include "foundation/NumberReading.h"

#include <limits>

namespace tervix {

Quantity leadingNumber(const QString& text)
{
    QString t = text;
    t.removeIf([](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; });
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    // The ceiling lies far enough below the qint64 maximum that the decimals, at most 9999, can
    // still be added without overflow.
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 10 - 9;
    qint64 raw = 0;    // ten-thousandths
    int decimals = -1; // -1: before the decimal point
    bool full = false; // no more room for digits
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (!(c.unicode() >= u'0' && c.unicode() <= u'9'))
            break;
        const int digit = c.unicode() - u'0';
        if (decimals < 0) {
            // Once one digit is refused, the later ones are too; otherwise a 0 after a refused 9
            // might fit and the result would skip a digit.
            if (full || raw > (limit - digit * fixed::Scale) / 10) {
                full = true;
                continue;
            }
            raw = raw * 10 + qint64(digit) * fixed::Scale;
        } else if (decimals < 4) {
            static constexpr qint64 place[] = {1000, 100, 10, 1};
            // For "12.5", raw is 120000 after the 2, and the 5 adds 5 * 1000, giving 125000.
            raw += qint64(digit) * place[decimals];
            ++decimals;
        }
    }
    return Quantity::fromRaw(negative ? -raw : raw);
}

qint64 leadingWholeNumber(const QString& text)
{
    // Integer division drops the fraction towards zero: "-1.9" is -19000 raw and gives -1.
    return leadingNumber(text).raw() / fixed::Scale;
}

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

} // namespace tervix
