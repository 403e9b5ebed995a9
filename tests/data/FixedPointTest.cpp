/*
 * Pins down the decimal arithmetic that amounts and quantities rest on: a value is an integer
 * count of ten-thousandths, so 1.234,56 is raw 12345600. Text is parsed into that integer,
 * arithmetic and rounding work on it, and formatting turns it back into Brazilian notation. The
 * tests share no state, and compare raw values where displayed text would hide the last two
 * decimals.
 */
#include "data/FixedPoint.h"

#include <gtest/gtest.h>

using namespace tervix;

TEST(Money, ParsesTheProgramsTexts)
{
    struct Case
    {
        const char* text;
        std::int64_t raw;
    };
    // A lone dot is read by the digits after it: "1.500" is fifteen hundred, since three digits
    // make a thousands group, while "12.5" is twelve and a half. Digits past the fourth decimal
    // round half away from zero, so 2,12345 becomes 21235 and -0,00005 becomes -1. Empty text
    // counts as zero, not as an error.
    const Case cases[] = {
        {"1.234,56", 12345600},
        {",50", 5000},
        {"-80,00", -800000},
        {"", 0},
        {"0,00", 0},
        {"1234,5", 12345000},
        {"12.5", 125000},
        {"1.500", 15000000},
        {"  7 ", 70000},
        {"R$ 10,00", 100000},
        {"2,12345", 21235},
        {"1.234.567,89", 12345678900},
        {"+3", 30000},
        {"0,0001", 1},
        {"-0,00005", -1},
    };
    for (const auto& c : cases) {
        auto m = Money::parse(QString::fromUtf8(c.text));
        // Must be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(m.has_value()) << c.text;
        EXPECT_EQ(m->raw(), c.raw) << c.text;
    }
}

TEST(Money, RefusesWhatIsNotANumberWithAClearMessage)
{
    for (const char* text : {"1,2,3", "abc", "12a", "1.23,4.5", "--5", "-", ",", "1,2.3", "12.34.5"}) {
        // Declared inside the loop so that a message left by one text cannot satisfy the check for
        // the next.
        QString error;
        EXPECT_FALSE(Money::parse(QString::fromUtf8(text), &error).has_value()) << text;
        EXPECT_TRUE(error.startsWith(QStringLiteral("Valor inválido"))) << text << " " << error.toStdString();
    }
    QString error;
    // About 1e21, beyond a 64-bit integer even before scaling by 10000; the message differs from
    // the one for malformed text.
    EXPECT_FALSE(Money::parse(QStringLiteral("999999999999999999999"), &error).has_value());
    EXPECT_TRUE(error.startsWith(QStringLiteral("Valor muito grande")));
}

TEST(Money, FormatsWithThousandsAndComma)
{
    EXPECT_EQ(Money::fromRaw(12345600).toString(), QStringLiteral("1.234,56"));
    EXPECT_EQ(Money::fromRaw(5000).toString(), QStringLiteral("0,50"));
    EXPECT_EQ(Money::fromRaw(-800000).toString(), QStringLiteral("-80,00"));
    EXPECT_EQ(Money().toString(), QStringLiteral("0,00"));
    EXPECT_EQ(Money::fromRaw(12345678900).toString(), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(Money::fromRaw(12345600).toPlainString(), QStringLiteral("1234,56"));
    EXPECT_EQ(Quantity::fromRaw(15000).toString(3), QStringLiteral("1,500"));
    // "###,##0.00" rounds half away from zero: 2,345 -> 2,35 and -2,345 -> -2,35
    EXPECT_EQ(Money::fromRaw(23450).toString(), QStringLiteral("2,35"));
    EXPECT_EQ(Money::fromRaw(-23450).toString(), QStringLiteral("-2,35"));
    // -0,0049 rounds to zero and must lose its minus sign.
    EXPECT_EQ(Money::fromRaw(-49).toString(), QStringLiteral("0,00"));
}

TEST(Money, RoundsByNamedMode)
{
    const Money v = Money::fromRaw(23450); // 2,345
    EXPECT_EQ(v.rounded(2, Rounding::HalfAwayFromZero).raw(), 23500);
    EXPECT_EQ(v.rounded(2, Rounding::HalfEven).raw(), 23400);
    EXPECT_EQ(v.rounded(2, Rounding::TowardZero).raw(), 23400);
    // Down goes toward negative infinity, not toward zero, so -2,345 becomes -2,35.
    EXPECT_EQ((-v).rounded(2, Rounding::Down).raw(), -23500);
    EXPECT_EQ((-v).rounded(2, Rounding::Up).raw(), -23400);
    // With line-up ties, HalfEven picks the even neighbour: 2,355 goes up to 2,36, while 2,345
    // above went down to 2,34.
    EXPECT_EQ(Money::fromRaw(23550).rounded(2, Rounding::HalfEven).raw(), 23600);
}

TEST(Money, ArithmeticAndPercentages)
{
    const Money price = *Money::parse(QStringLiteral("45,90"));
    const Quantity three = Quantity::fromUnits(3);
    EXPECT_EQ(price.times(three, Rounding::HalfAwayFromZero).toString(), QStringLiteral("137,70"));
    EXPECT_EQ(percentOf(*Money::parse(QStringLiteral("100,00")), *Percent::parse(QStringLiteral("12,5")),
                        Rounding::HalfAwayFromZero)
                  .toString(),
              QStringLiteral("12,50"));
    // 33,33% of 10,00 = 3,333 -> kept in four decimals
    EXPECT_EQ(
        percentOf(Money::fromUnits(10), *Percent::parse(QStringLiteral("33,33")), Rounding::HalfAwayFromZero)
            .raw(),
        33330);
    EXPECT_EQ(Money::fromUnits(10).dividedBy(Quantity::fromUnits(3), Rounding::HalfAwayFromZero).raw(),
              33333);
    EXPECT_THROW(Money::fromUnits(1).dividedBy(Quantity(), Rounding::HalfAwayFromZero), std::domain_error);
}

TEST(Money, OverflowIsRefusedNotWrapped)
{
    const Money huge = Money::fromRaw(INT64_MAX - 1);
    EXPECT_THROW(huge + Money::fromRaw(10), FixedPointOverflow);
    // The lowest 64-bit integer has no positive counterpart.
    EXPECT_THROW(-Money::fromRaw(INT64_MIN), FixedPointOverflow);
    EXPECT_THROW(huge.times(Quantity::fromUnits(2), Rounding::HalfAwayFromZero), FixedPointOverflow);
}
