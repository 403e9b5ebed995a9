#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>

namespace tervix {

// How a value is brought to fewer decimals. Every rounding in the program names one.
enum class Rounding {
    HalfAwayFromZero, // 2,345 -> 2,35 and -2,345 -> -2,35 (the program's Format and Round on money)
    HalfEven,         // banker's rounding
    TowardZero,       // truncation (the program's Fix)
    Down,             // toward minus infinity (the program's Int)
    Up,               // toward plus infinity
};

// A sum or product that does not fit: refused, never wrapped around.
class FixedPointOverflow : public std::overflow_error
{
public:
    FixedPointOverflow() : std::overflow_error("Valor fora do limite permitido.") {}

protected:
    explicit FixedPointOverflow(const char* what) : std::overflow_error(what) {}
};

// A stored value that is none of the program's: a text ("12,50") or a fraction (12.5) where the
// files keep whole ten-thousandths, written before the files' guard or by a tool that dropped it.
// Refused where it is read, as a value out of bounds is: a list shows "valor inválido" in its
// cell, a total over it fails.
class StoredValueInvalid : public FixedPointOverflow
{
public:
    StoredValueInvalid() : FixedPointOverflow("Valor inválido guardado no arquivo de dados.") {}
};

namespace fixed {
constexpr std::int64_t Scale = 10000; // ten-thousandths: the program computes with four decimals

std::int64_t add(std::int64_t a, std::int64_t b);
std::int64_t sub(std::int64_t a, std::int64_t b);
// a * b / divisor, with the quotient rounded as asked; no intermediate overflow.
std::int64_t mulDiv(std::int64_t a, std::int64_t b, std::int64_t divisor, Rounding mode);
// Brings a raw value to `decimals` (0..4) decimals, still in ten-thousandths.
std::int64_t roundRaw(std::int64_t raw, int decimals, Rounding mode);
// A value as the files keep it, INTEGER ten-thousandths (NULL is zero, a text of digits its
// number). SQLite turns an integer sum that no longer fits (a kept total's "+", not SUM, which
// fails) into a REAL, and another program may write one: such a value throws FixedPointOverflow
// rather than being wrapped into a figure; a fraction or another text ("12,50") throws
// StoredValueInvalid rather than being read as a part of it.
std::int64_t fromStored(const QVariant& stored);

// The program's number texts: "1.234,56", ",50", "-80,00", "1234.5", "" (zero).
// Full stops are thousands separators when they group by three; a lone full stop with no
// comma is taken as the decimal point. More than four decimals are rounded half away from zero.
// Returns nullopt and a Portuguese message on text that is not a number.
std::optional<std::int64_t> parse(const QString& text, QString* error = nullptr);
// "1.234,56" with `decimals` decimals (rounded half away from zero), thousands grouped by full stops.
QString format(std::int64_t raw, int decimals, bool groupThousands = true);
} // namespace fixed

// A decimal value in ten-thousandths. Money, Quantity and Percent are distinct types built on it
// so that a quantity is never added to an amount by mistake.
template <class Tag> class FixedPoint
{
public:
    constexpr FixedPoint() = default;
    static constexpr FixedPoint fromRaw(std::int64_t raw) { return FixedPoint(raw); }
    static FixedPoint fromUnits(std::int64_t units)
    {
        return FixedPoint(fixed::mulDiv(units, fixed::Scale, 1, Rounding::TowardZero));
    }
    // Cents (or any hundredths) to the value: fromHundredths(12345) is 123,45.
    static FixedPoint fromHundredths(std::int64_t h)
    {
        return FixedPoint(fixed::mulDiv(h, 100, 1, Rounding::TowardZero));
    }

    static std::optional<FixedPoint> parse(const QString& text, QString* error = nullptr)
    {
        auto raw = fixed::parse(text, error);
        if (!raw)
            return std::nullopt;
        return FixedPoint(*raw);
    }
    // A value read from the files (see fixed::fromStored). Throws FixedPointOverflow.
    static FixedPoint fromStored(const QVariant& stored) { return FixedPoint(fixed::fromStored(stored)); }
    // For values the program itself wrote: an unreadable text counts as zero.
    static FixedPoint parseOrZero(const QString& text) { return parse(text).value_or(FixedPoint()); }

    constexpr std::int64_t raw() const { return m_raw; }
    constexpr bool isZero() const { return m_raw == 0; }
    constexpr bool isNegative() const { return m_raw < 0; }

    QString toString(int decimals = 2) const { return fixed::format(m_raw, decimals, true); }
    // Without thousands separators, as the program writes amounts for the cheque ("1234,56").
    QString toPlainString(int decimals = 2) const { return fixed::format(m_raw, decimals, false); }

    FixedPoint rounded(int decimals, Rounding mode) const
    {
        return FixedPoint(fixed::roundRaw(m_raw, decimals, mode));
    }
    FixedPoint abs() const { return m_raw < 0 ? FixedPoint(fixed::sub(0, m_raw)) : *this; }

    FixedPoint operator+(FixedPoint o) const { return FixedPoint(fixed::add(m_raw, o.m_raw)); }
    FixedPoint operator-(FixedPoint o) const { return FixedPoint(fixed::sub(m_raw, o.m_raw)); }
    FixedPoint operator-() const { return FixedPoint(fixed::sub(0, m_raw)); }
    FixedPoint& operator+=(FixedPoint o) { return *this = *this + o; }
    FixedPoint& operator-=(FixedPoint o) { return *this = *this - o; }

    // Multiplication and division by another fixed-point value keep four decimals, rounded as named.
    template <class OtherTag> FixedPoint times(FixedPoint<OtherTag> o, Rounding mode) const
    {
        return FixedPoint(fixed::mulDiv(m_raw, o.raw(), fixed::Scale, mode));
    }
    template <class OtherTag> FixedPoint dividedBy(FixedPoint<OtherTag> o, Rounding mode) const
    {
        if (o.raw() == 0)
            throw std::domain_error("Divisão por zero.");
        return FixedPoint(fixed::mulDiv(m_raw, fixed::Scale, o.raw(), mode));
    }
    FixedPoint timesInt(std::int64_t n) const
    {
        return FixedPoint(fixed::mulDiv(m_raw, n, 1, Rounding::TowardZero));
    }

    constexpr auto operator<=>(const FixedPoint&) const = default;

private:
    constexpr explicit FixedPoint(std::int64_t raw) : m_raw(raw) {}
    std::int64_t m_raw = 0;
};

struct MoneyTag;
struct QuantityTag;
struct PercentTag;
using Money = FixedPoint<MoneyTag>;       // reais
using Quantity = FixedPoint<QuantityTag>; // units of stock, points
using Percent = FixedPoint<PercentTag>;   // 10% is Percent::fromUnits(10)

// The one bound of every amount the program takes, typed or imported (a cash entry, an account
// to receive or to pay and its settlement, a bank movement, a voucher, a price or a cost, a
// ticket's value): 999.999.999,99 either way. Far above what a salon handles, and far enough below
// the largest sum that a million such amounts still add up exactly.
namespace amountlimit {
inline Money largest()
{
    return Money::fromHundredths(99'999'999'999); // 999.999.999,99
}
inline bool fits(Money amount)
{
    return amount <= largest() && amount >= -largest();
}
// The refusal of an amount beyond the bound, in the program's one wording.
inline QString tooLarge()
{
    return QStringLiteral("Valor grande demais: o programa aceita valores de até 999.999.999,99.");
}
// The refusal of a writer that tells its own messages: the bound, and that nothing was written.
inline QString refusal()
{
    return tooLarge() + QStringLiteral(" Nada foi gravado.");
}
// A store's last word before it writes amounts: one beyond the bound throws DataError with
// tooLarge(), so the caller's transaction rolls back and nothing is stored, whoever calls.
void require(std::initializer_list<Money> amounts);
} // namespace amountlimit

// amount x percent / 100, rounded as named (commissions, discounts, taxes).
Money percentOf(Money amount, Percent pct, Rounding mode);

} // namespace tervix

Q_DECLARE_METATYPE(tervix::Money)
