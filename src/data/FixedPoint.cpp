/*
 * Does the arithmetic, rounding, reading and writing of the FixedPoint types on 64-bit counts of
 * ten-thousandths. Products and quotients are worked out in 128 bits, where divRound settles the
 * remainder by the named mode, and narrow throws if the result no longer fits 64. Typed text comes
 * in through parse, which answers failure with a message; stored values come in through
 * fromStored, which throws.
 */
#include "data/FixedPoint.h"

#include "data/DataError.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace tervix::fixed {

std::int64_t add(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    // Signed overflow is undefined in C++, so the builtin detects it instead of a test on the
    // finished sum.
    if (__builtin_add_overflow(a, b, &r))
        throw FixedPointOverflow();
    return r;
}

std::int64_t sub(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    if (__builtin_sub_overflow(a, b, &r))
        throw FixedPointOverflow();
    return r;
}

namespace {

using i128 = __int128;

// The divisor must not be zero; dividedBy tests for that before it calls mulDiv.
i128 divRound(i128 n, i128 d, Rounding mode)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    i128 q = n / d; // truncates toward zero
    i128 r = n % d;
    if (r == 0)
        return q;
    // The sign comes from n because q may have lost it: -1 / 3 gives q = 0, yet Down must answer
    // -1.
    const bool negative = n < 0;
    // Doubling the remainder finds the half without fractions: 23450 / 100 leaves 50, and twice
    // that equals the divisor.
    const i128 twice = (r < 0 ? -r : r) * 2;
    switch (mode) {
    case Rounding::TowardZero:
        return q;
    case Rounding::Down:
        return negative ? q - 1 : q;
    case Rounding::Up:
        return negative ? q : q + 1;
    case Rounding::HalfAwayFromZero:
        if (twice >= d)
            return negative ? q - 1 : q + 1;
        return q;
    case Rounding::HalfEven:
        // An exact half moves only an odd q: 23450 / 100 stays 234, 23550 / 100 becomes 236. An
        // odd negative q leaves -1, hence the test against zero.
        if (twice > d || (twice == d && (q % 2 != 0)))
            return negative ? q - 1 : q + 1;
        return q;
    }
    return q;
}

std::int64_t narrow(i128 v)
{
    if (v > INT64_MAX || v < INT64_MIN)
        throw FixedPointOverflow();
    return static_cast<std::int64_t>(v);
}

} // namespace

std::int64_t mulDiv(std::int64_t a, std::int64_t b, std::int64_t divisor, Rounding mode)
{
    // The cast comes before the product, so two 64-bit factors can't overflow; only the quotient
    // has to fit.
    return narrow(divRound(static_cast<i128>(a) * b, divisor, mode));
}

std::int64_t roundRaw(std::int64_t raw, int decimals, Rounding mode)
{
    if (decimals >= 4)
        return raw;
    if (decimals < 0)
        decimals = 0;
    std::int64_t unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    // For two decimals unit is 100, so 23450 becomes 235 * 100 = 23500. The product stays in 128
    // bits until narrow checks it, since rounding can pass the 64-bit limit.
    return narrow(divRound(raw, unit, mode) * unit);
}

std::optional<std::int64_t> parse(const QString& input, QString* error)
{
    auto fail = [&](const QString& msg) -> std::optional<std::int64_t> {
        if (error)
            *error = msg;
        return std::nullopt;
    };
    QString text = input.trimmed();
    text.remove(QLatin1String("R$"));
    text = text.trimmed();
    if (text.isEmpty())
        return 0;

    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.startsWith(u'-');
        text = text.mid(1).trimmed();
    }
    const QString invalid =
        QStringLiteral("Valor inválido: \"%1\". Digite um número como 1.234,56.").arg(input.trimmed());
    if (text.isEmpty())
        return fail(invalid);
    for (QChar c : text)
        if (!c.isDigit() && c != u',' && c != u'.')
            return fail(invalid);
    if (text.count(u',') > 1)
        return fail(invalid);

    QString intPart, fracPart;
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0) {
        intPart = text.left(comma);
        fracPart = text.mid(comma + 1);
        if (fracPart.contains(u'.'))
            return fail(invalid);
        if (intPart.contains(u'.')) {
            // Full stops before the comma must group thousands: 1.234.567,89
            static const QRegularExpression grouped(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$"));
            if (!grouped.match(intPart).hasMatch())
                return fail(invalid);
            intPart.remove(u'.');
        }
    } else if (text.contains(u'.')) {
        static const QRegularExpression grouped(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$"));
        // Grouping is tried first, so "1.234" is 1234, while "1.23" falls through to the decimal
        // point.
        if (grouped.match(text).hasMatch()) {
            intPart = text;
            intPart.remove(u'.');
        } else if (text.count(u'.') == 1) {
            // "12.5": no comma and not thousands, so the full stop is the decimal point.
            const qsizetype dot = text.indexOf(u'.');
            intPart = text.left(dot);
            fracPart = text.mid(dot + 1);
        } else {
            return fail(invalid);
        }
    } else {
        intPart = text;
    }
    if (intPart.isEmpty() && fracPart.isEmpty())
        return fail(invalid);

    // Leading zeros don't count towards the 14-digit limit, which keeps the scaled value below
    // 10^18. One digit stays, so "000" is zero.
    while (intPart.size() > 1 && intPart.startsWith(u'0'))
        intPart.remove(0, 1);
    if (intPart.size() > 14)
        return fail(QStringLiteral("Valor muito grande: \"%1\".").arg(input.trimmed()));

    i128 value = 0;
    for (QChar c : intPart)
        value = value * 10 + c.digitValue();
    value *= Scale;
    // Four decimals kept, the fifth rounds half away from zero.
    i128 frac = 0;
    int used = 0;
    for (QChar c : fracPart) {
        if (used < 4) {
            frac = frac * 10 + c.digitValue();
            ++used;
        } else if (used == 4) {
            // The carry may fill the fraction: "0,99996" makes frac 10000, which the sum below
            // turns into 1,0000. Later digits are ignored.
            if (c.digitValue() >= 5)
                frac += 1;
            ++used;
        }
    }
    for (; used < 4; ++used)
        frac *= 10;
    value += frac;
    // The sign goes on last, so both signs round away from zero.
    if (negative)
        value = -value;
    if (value > INT64_MAX || value < INT64_MIN)
        return fail(QStringLiteral("Valor muito grande: \"%1\".").arg(input.trimmed()));
    return static_cast<std::int64_t>(value);
}

std::int64_t fromStored(const QVariant& stored)
{
    if (stored.isNull())
        return 0;
    switch (stored.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UInt:
        return stored.toLongLong();
    case QMetaType::ULongLong: {
        const qulonglong u = stored.toULongLong();
        if (u > qulonglong(std::numeric_limits<std::int64_t>::max()))
            throw FixedPointOverflow();
        return std::int64_t(u);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // Only a whole number that an integer holds exactly is a value of the program.
        const double d = stored.toDouble();
        // The upper bound is 2^63 itself, excluded, because a double can't hold INT64_MAX. Written
        // as a negation, the test also refuses NaN.
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
            throw FixedPointOverflow();
        if (d != std::trunc(d))
            throw StoredValueInvalid();
        return std::int64_t(d);
    }
    default: {
        bool ok = false;
        const qlonglong value = stored.toLongLong(&ok);
        if (!ok)
            throw StoredValueInvalid();
        return value;
    }
    }
}

QString format(std::int64_t raw, int decimals, bool groupThousands)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    // Rounding before the split lets a carry reach the whole part: 1,999 with two decimals gives
    // "2,00".
    const std::int64_t r = roundRaw(raw, decimals, Rounding::HalfAwayFromZero);
    const bool negative = r < 0;
    // Widened before negation, as the lowest 64-bit value has no positive counterpart.
    const unsigned __int128 mag = negative ? static_cast<unsigned __int128>(-static_cast<i128>(r)) : r;
    const auto whole = static_cast<unsigned long long>(mag / Scale);
    const auto frac = static_cast<unsigned long long>(mag % Scale);

    QString digits = QString::number(whole);
    if (groupThousands) {
        // Working from the right keeps the remaining positions valid: "1234567", "1234.567",
        // "1.234.567".
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, u'.');
    }
    QString out = negative ? QStringLiteral("-") + digits : digits;
    if (decimals > 0) {
        // Padding to four digits keeps leading zeros: 500 becomes "0500", shown as "05".
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        out += u',' + f.left(decimals);
    }
    return out;
}

} // namespace tervix::fixed

namespace tervix {

void amountlimit::require(std::initializer_list<Money> amounts)
{
    for (Money amount : amounts)
        if (!fits(amount))
            throw DataError(tooLarge());
}

Money percentOf(Money amount, Percent pct, Rounding mode)
{
    // The divisor removes both the percent's scale and its hundred, with one rounding: 10% of
    // 200,00 is 2000000 * 100000 / 1000000 = 200000, or 20,00.
    return Money::fromRaw(fixed::mulDiv(amount.raw(), pct.raw(), fixed::Scale * 100, mode));
}

} // namespace tervix
