/*
 * Checks the arithmetic of commissions without reading a file: which percentage a line earns, what
 * it yields, and how the yields are added up for show. lineRate chooses from the mode, the
 * professional's terms, the service's rates and whether the line is a product; lineCommission
 * applies the percentage, and addToShownTotal rounds before it adds. A missing professional or
 * service is passed as an empty optional.
 */
#include "CommissionFixture.h"

#include "commissions/CommissionRule.h"

#include <gtest/gtest.h>

using namespace tervix;
using namespace tervix::commission;
using tervix::test::percent;
using tervix::test::reais;

namespace {

// One row of the table below, kept as text and parsed in the test. serviceFound and productLine
// are separate because a product may bear a service's name, and then the service's rate must not
// be used.
struct RuleCase
{
    const char* what;
    Mode mode;
    const char* fixed;  // the professional's A8
    const char* letter; // A12 as stored
    bool serviceFound;
    bool productLine;
    const char* expected;
};

// Services rated A 20 %, B 30 %, C 40 % unless a case says otherwise below.
const RuleCase Cases[] = {
    {"fixed: the fixed percentage on a service", Mode::Fixed, "10", "B", true, false, "10"},
    {"fixed: the fixed percentage on a product", Mode::Fixed, "10", "B", false, true, "10"},
    {"fixed, zero: the rate of letter A", Mode::Fixed, "0", "A", true, false, "20"},
    {"fixed, zero: the rate of letter B", Mode::Fixed, "0", "B", true, false, "30"},
    {"fixed, zero: the rate of letter C", Mode::Fixed, "0", "C", true, false, "40"},
    {"fixed, zero, lower-case letter: upper-cased", Mode::Fixed, "0", "b", true, false, "30"},
    {"fixed, zero, letter with blanks: trimmed", Mode::Fixed, "0", " c ", true, false, "40"},
    {"fixed, zero, no letter: nothing", Mode::Fixed, "0", "", true, false, "0"},
    {"fixed, zero, unknown service: nothing", Mode::Fixed, "0", "A", false, false, "0"},
    {"by service: the rate comes first", Mode::ByService, "5", "A", true, false, "20"},
    {"by service: letter B", Mode::ByService, "5", "B", true, false, "30"},
    {"by service: lower-case letter", Mode::ByService, "5", "a", true, false, "20"},
    {"by service: empty letter earns nothing on a service", Mode::ByService, "5", "", true, false, "0"},
    {"by service: unknown service earns nothing", Mode::ByService, "5", "C", false, false, "0"},
    {"by service: a product takes the fixed percentage", Mode::ByService, "5", "C", false, true, "5"},
    {"by service: a product bearing a service's name never takes its rate", Mode::ByService, "5", "A", true,
     true, "5"},
    {"fixed: a product bearing a service's name, fixed zero", Mode::Fixed, "0", "A", true, true, "0"},
    {"by service: a product with no fixed percentage", Mode::ByService, "0", "B", false, true, "0"},
    {"fixed: decimals of the fixed percentage", Mode::Fixed, "12,5", "A", true, false, "12,5"},
};

} // namespace

TEST(CommissionRule, PercentageOfALineByModeLetterAndKindOfLine)
{
    // Three different rates, so the result tells which letter was taken.
    const ServiceRates rates{percent("20"), percent("30"), percent("40")};
    for (const RuleCase& c : Cases) {
        SCOPED_TRACE(c.what);
        const ProfessionalTerms terms{percent(c.fixed), QString::fromUtf8(c.letter)};
        // An unknown service is passed as no rates at all, which is not the same as rates of zero.
        const auto service = c.serviceFound ? std::optional<ServiceRates>(rates) : std::nullopt;
        EXPECT_EQ(rateText(lineRate(c.mode, terms, service, c.productLine)), QString::fromUtf8(c.expected));
    }
}

TEST(CommissionRule, AServiceRateOfZeroOrNoProfessionalEarnsNothing)
{
    const ServiceRates zeroC{percent("20"), percent("30"), percent("0")};
    // A rate of zero for the letter is an answer in itself: by service, the fixed 5 % does not
    // step in.
    EXPECT_EQ(lineRate(Mode::ByService, ProfessionalTerms{percent("5"), QStringLiteral("C")}, zeroC, false),
              Percent());
    const ServiceRates rates{percent("20"), percent("30"), percent("40")};
    for (Mode mode : {Mode::Fixed, Mode::ByService}) {
        EXPECT_EQ(lineRate(mode, std::nullopt, rates, false), Percent());
        // Without a professional a product earns nothing either, as there is no fixed percentage
        // to take.
        EXPECT_EQ(lineRate(mode, std::nullopt, std::nullopt, true), Percent());
    }
}

TEST(CommissionRule, OnlyTheTextFixaIsTheFixedMode)
{
    EXPECT_EQ(modeFromText(QStringLiteral("FIXA")), Mode::Fixed);
    // The match is exact, so lower case, a trailing blank or an empty text all mean ByService.
    for (const char* other : {"POR SERVIÇO", "fixa", "FIXA ", ""})
        EXPECT_EQ(modeFromText(QString::fromUtf8(other)), Mode::ByService) << other;
}

TEST(CommissionRule, CommissionIsKeptToTheTenThousandthAndTheShownTotalRoundsEachLine)
{
    // Three lines of 33,33 at 10 %: 3,333 each, shown 3,33, totalled 3,33 -> 6,66 -> 9,99.
    const Money c = lineCommission(reais("33,33"), percent("10"));
    // Kept to four decimals here; rounding to cents is left to the shown total.
    EXPECT_EQ(c, reais("3,333"));
    Money total;
    QStringList shown;
    for (int i = 0; i < 3; ++i) {
        // Each commission is rounded to cents before it is added. Adding first would give 9,999,
        // shown as 10,00, which would not match three printed lines of 3,33.
        total = addToShownTotal(total, c);
        shown << total.toString();
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("3,33"), QStringLiteral("6,66"), QStringLiteral("9,99")}));
    // Three lines of 3,33 at 10 %: 0,333 each, 0,99 in all.
    Money small;
    // Here 0,333 counts as 0,33 each time; rounding the sum of 0,999 instead would give 1,00.
    for (int i = 0; i < 3; ++i)
        small = addToShownTotal(small, lineCommission(reais("3,33"), percent("10")));
    EXPECT_EQ(small, reais("0,99"));
    EXPECT_EQ(lineCommission(reais("150"), percent("12,5")), reais("18,75"));
}
