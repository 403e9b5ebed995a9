/*
 * Checks the loyalty points: reading numbers typed by hand, showing points, taking them from a
 * balance, and keeping the gift rules. Balances are rows of PONTO in ponto3.mdb; addBalance writes
 * them directly, the loyalty functions change or list them, and storedBalances reads the table
 * again to show which rows were touched. Quantities travel as raw integers in the file and as text
 * with a decimal comma in the checks.
 */
#include "support/Records.h"
#include "support/TempFolder.h"

#include "clients/Loyalty.h"
#include "foundation/NumberReading.h"
#include "data/DataFile.h"

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Parses a literal with a decimal comma. The result is dereferenced without a check, so the text
// must be a valid quantity.
Quantity points(const char* text)
{
    return *Quantity::parse(QString::fromUtf8(text));
}

// Always inserts a new row, so calling it twice with one name gives two balances, which the test
// on finding names relies on.
void addBalance(DataFolder& folder, const QString& name, Quantity balance)
{
    test::insertRow(folder, QStringLiteral("ponto3.mdb"), QStringLiteral("PONTO"),
                    {{QStringLiteral("NOME"), name}, {QStringLiteral("PONTO"), qlonglong(balance.raw())}});
}

// Lists the balances as NAME=points in rowid order, so one comparison shows both the row that
// changed and those that must not.
QStringList storedBalances(DataFolder& folder)
{
    DataFile file(folder, QStringLiteral("ponto3.mdb"));
    Rows q = file.query(QStringLiteral("SELECT NOME, PONTO FROM PONTO ORDER BY rowid"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + u'=' + loyalty::pointsText(Quantity::fromRaw(q.value(1).toLongLong()));
    return out;
}

} // namespace

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfTheText)
{
    // Blanks are skipped even between digits, so " 3 0 " is 30. The dot is the decimal point,
    // while a comma ends the number: 150.5 gives 150,5 but 150,5 gives 150. A second dot also ends
    // it, text with no leading number gives 0, and decimals past the fourth are cut, not rounded,
    // as 2.123456 shows.
    const struct
    {
        const char* text;
        const char* value;
    } cases[] = {{"30", "30"},   {" 3 0 ", "30"},  {"150,5", "150"}, {"150.5", "150,5"},    {"12abc", "12"},
                 {"-10", "-10"}, {"+7", "7"},      {"", "0"},        {"abc", "0"},          {"1.2.3", "1,2"},
                 {".5", "0,5"},  {"\t4\n2", "42"}, {"0,99", "0"},    {"2.123456", "2,1234"}};
    for (const auto& c : cases)
        EXPECT_EQ(loyalty::pointsText(leadingNumber(QString::fromUtf8(c.text))), QString::fromUtf8(c.value))
            << c.text;
    EXPECT_GT(leadingNumber(QStringLiteral("99999999999999999999999")).raw(), 0); // stops, never wraps
    // The leading zero does not make the number octal.
    EXPECT_EQ(leadingWholeNumber(QStringLiteral("030")), 30);
}

TEST(Loyalty, PointsShowWithoutNeedlessDecimals)
{
    EXPECT_EQ(loyalty::pointsText(points("150")), QStringLiteral("150"));
    EXPECT_EQ(loyalty::pointsText(points("150,5")), QStringLiteral("150,5"));
    // There is no thousands separator, and only the decimals that are needed appear.
    EXPECT_EQ(loyalty::pointsText(points("1234,25")), QStringLiteral("1234,25"));
    EXPECT_EQ(loyalty::pointsText(points("-10")), QStringLiteral("-10"));
    EXPECT_EQ(loyalty::pointsText(Quantity()), QStringLiteral("0"));
}

TEST(Loyalty, RedemptionTakesThePointsFromTheNamedBalance)
{
    const struct
    {
        const char* balance;
        const char* redeemed;
        const char* after;
    } cases[] = {
        {"150", "30", "120"},
        {"20", "30", "-10"},      // not compared with the balance: it may go below zero
        {"150,5", "30", "120,5"}, // the stored fraction is kept
        {"150,5", "0", "150,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        // Each case gets its own folder, so a redemption never starts from the balance the
        // previous case left.
        test::TempFolder temp;
        addBalance(temp.folder(), QStringLiteral("MARIA"), points(c.balance));
        // This name begins with MARIA, so a match by prefix could take the points from the wrong
        // client. Its 500 must stay as it is.
        addBalance(temp.folder(), QStringLiteral("MARIANA"), points("500"));
        const auto after = loyalty::redeem(temp.folder(), QStringLiteral("MARIA"), points(c.redeemed));
        ASSERT_TRUE(after);
        EXPECT_EQ(loyalty::pointsText(*after), QString::fromUtf8(c.after));
        EXPECT_EQ(storedBalances(temp.folder()),
                  (QStringList{QStringLiteral("MARIA=") + QString::fromUtf8(c.after),
                               QStringLiteral("MARIANA=500")}));
    }
}

TEST(Loyalty, RedemptionFindsTheClientByNameIgnoringCaseOnly)
{
    test::TempFolder temp;
    addBalance(temp.folder(), QStringLiteral("JOSÉ D'ÁVILA"), points("100"));
    addBalance(temp.folder(), QStringLiteral("ANA_50%"), points("100"));
    addBalance(temp.folder(), QStringLiteral("ANA"), points("100"));
    addBalance(temp.folder(), QStringLiteral("ANA"), points("70")); // a second row of the name

    EXPECT_TRUE(loyalty::redeem(temp.folder(), QStringLiteral("josé d'ávila"), points("10")));
    // Accents count, and the name is text, not a pattern.
    EXPECT_FALSE(loyalty::redeem(temp.folder(), QStringLiteral("JOSE D'AVILA"), points("10")));
    // As a LIKE pattern, ANA_5% would match ANA_50%. The trailing blank in "ANA " below is not
    // trimmed either.
    EXPECT_FALSE(loyalty::redeem(temp.folder(), QStringLiteral("ANA_5%"), points("10")));
    EXPECT_FALSE(loyalty::redeem(temp.folder(), QStringLiteral("AN%"), points("10")));
    EXPECT_FALSE(loyalty::redeem(temp.folder(), QStringLiteral("ANA "), points("10")));
    // Only the first row of a name changes.
    EXPECT_TRUE(loyalty::redeem(temp.folder(), QStringLiteral("Ana"), points("40")));
    // 100 - 10 leaves 90 and 100 - 40 leaves 60. The refused redemptions changed nothing, and the
    // second ANA keeps her 70.
    EXPECT_EQ(storedBalances(temp.folder()),
              (QStringList{QStringLiteral("JOSÉ D'ÁVILA=90"), QStringLiteral("ANA_50%=100"),
                           QStringLiteral("ANA=60"), QStringLiteral("ANA=70")}));
}

TEST(Loyalty, BalancesAreListedByNameAndDeletedTogether)
{
    test::TempFolder temp;
    addBalance(temp.folder(), QStringLiteral("bruna"), points("5"));
    addBalance(temp.folder(), QStringLiteral("ANA"), points("12,5"));
    addBalance(temp.folder(), QStringLiteral("CARLA"), points("0"));
    // Names are sorted without regard to case: by byte values bruna would come after CARLA. A
    // balance of zero is listed too.
    const auto listed = loyalty::balances(temp.folder());
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed[0].name, QStringLiteral("ANA"));
    EXPECT_EQ(listed[0].points, points("12,5"));
    EXPECT_EQ(listed[1].name, QStringLiteral("bruna"));
    EXPECT_EQ(listed[2].name, QStringLiteral("CARLA"));

    loyalty::deleteAllBalances(temp.folder());
    EXPECT_TRUE(loyalty::balances(temp.folder()).isEmpty());
}

TEST(Loyalty, GiftRulesAreKeptAsTypedAndDeletedByTheExactPair)
{
    test::TempFolder temp;
    // Products also live in a table called CLIENTE, but in produ.mdb. This client must not appear
    // among the product names.
    test::addClient(temp.folder(), QStringLiteral("00001"), QStringLiteral("ANA")); // not a product
    test::insertRow(
        temp.folder(), QStringLiteral("produ.mdb"), QStringLiteral("CLIENTE"),
        {{QStringLiteral("CD"), QStringLiteral("00002")}, {QStringLiteral("A1"), QStringLiteral("Shampoo")}});
    test::insertRow(
        temp.folder(), QStringLiteral("produ.mdb"), QStringLiteral("CLIENTE"),
        {{QStringLiteral("CD"), QStringLiteral("00001")}, {QStringLiteral("A1"), QStringLiteral("ESCOVA")}});
    EXPECT_EQ(loyalty::productNames(temp.folder()), (QStringList{"ESCOVA", "Shampoo"}));

    const loyalty::GiftRule hydration{QStringLiteral(" 100 "), QStringLiteral("Hidratação")};
    loyalty::addGiftRule(temp.folder(), hydration);
    loyalty::addGiftRule(temp.folder(), {QStringLiteral("50"), QStringLiteral("ESCOVA")});
    loyalty::addGiftRule(temp.folder(), hydration);
    loyalty::addGiftRule(temp.folder(), {QStringLiteral("100"), QStringLiteral("hidratação")});

    auto rules = loyalty::giftRules(temp.folder());
    // Adding does not look for duplicates: the identical rule is stored twice.
    ASSERT_EQ(rules.size(), 4);
    EXPECT_EQ(rules[0].gift, QStringLiteral("ESCOVA"));
    EXPECT_EQ(rules[1], hydration); // kept with its blanks

    // Both identical rules go; the one differing only in case and blanks stays.
    EXPECT_EQ(loyalty::deleteGiftRule(temp.folder(), hydration), 2);
    rules = loyalty::giftRules(temp.folder());
    ASSERT_EQ(rules.size(), 2);
    EXPECT_EQ(rules[1], (loyalty::GiftRule{QStringLiteral("100"), QStringLiteral("hidratação")}));
}
