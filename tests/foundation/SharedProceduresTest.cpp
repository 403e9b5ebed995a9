/*
 * Table-driven checks of the procedures that turn typed text into dates, taxpayer numbers, amounts
 * in words and filtered keys. Most tests walk a list of inputs beside the exact text expected
 * back, and print the input when a row fails. Two helpers supply what the procedures would
 * otherwise take from outside: a fixed clock for today's date and a recorder for the messages
 * meant for the user. The tests share no state and can run in any order.
 */
#include "support/FixedClock.h"
#include "support/RecordingMessages.h"

#include "foundation/AmountInWords.h"
#include "foundation/DateProcedures.h"
#include "foundation/DecimalKeyFilter.h"
#include "foundation/TaxpayerNumbers.h"

#include <gtest/gtest.h>

using namespace tervix;

namespace {
// Stands in for an empty optional in the tables, so that "no answer" and "an empty text" fail
// differently.
const char* const NoValue = "<no value>";
QString shown(const std::optional<QString>& v)
{
    return v ? *v : QString::fromLatin1(NoValue);
}
} // namespace

TEST(DateToSql, WritesMonthFirstOrGivesTheTextBack)
{
    // Only the empty input depends on the clock: it gives today, 17 December 2026, as
    // "12/17/2026".
    test::FixedClock clock(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    // The length decides first: 0, 8 or 10 characters get an answer, while 6, 7 or 11 (a trailing
    // space is enough) give no value. A text of the right length that is no real date, such as
    // 31/02/2026 or a blank mask, comes back unchanged, so a returned value is not proof of a
    // valid date.
    const std::pair<const char*, const char*> cases[] = {
        {"14122026", "12/14/2026"},   {"01022026", "02/01/2026"},   {"14/12/2026", "12/14/2026"},
        {"01/02/2026", "02/01/2026"}, {"29/02/2028", "02/29/2028"}, {"31/02/2026", "31/02/2026"},
        {"", "12/17/2026"},           {"1/2/26", NoValue},          {"14/12/2026 ", NoValue},
        {"__/__/____", "__/__/____"}, {"1234567", NoValue},         {"99999999", "99999999"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(shown(DateToSql(QString::fromUtf8(in), clock)), QString::fromUtf8(out)) << in;
}

TEST(NormalizeDate, SlashesEightDigitsAndKeepsTen)
{
    // Here an empty text gives no value, unlike in DateToSql. "14/12/26" also has eight characters
    // but is left alone, since slashes go only into eight digits.
    const std::pair<const char*, const char*> cases[] = {
        {"14122026", "14/12/2026"},
        {"01012026", "01/01/2026"},
        {"14/12/2026", "14/12/2026"},
        {"1234567", NoValue},
        {"", NoValue},
        {"14/12/26", "14/12/26"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(shown(NormalizeDate(QString::fromUtf8(in))), QString::fromUtf8(out)) << in;
}

TEST(RemoveAccents, MakesLettersPlainAndKeepsTheRest)
{
    // Not every accented letter is replaced: ý and ÿ stay as they are. Characters such as 日 become
    // one "?" each, while € is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"AÇÃO", "ACAO"},     {"Ñandu", "Nandu"}, {"ünico", "unico"},
        {"1º × 2", "1º × 2"}, {"", ""},           {"àéîõü ÀÉÎÕÜ", "aeiou AEIOU"},
        {"Øý÷ÿ", "Øý÷ÿ"},     {"€ ok", "€ ok"},   {"日本", "??"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(RemoveAccents(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(TaxpayerNumbers, CheckDigitsOfCpfAndCnpj)
{
    // For 111444777 the weights 10 down to 2 add up to 162, which leaves 8 over 11, so the first
    // digit is 11 - 8 = 3. With that 3 appended, weights 11 down to 2 give 204, which leaves 6, so
    // the second is 5.
    EXPECT_EQ(CheckCpf(QStringLiteral("11144477735")), QStringLiteral("True"));
    EXPECT_EQ(CheckCpf(QStringLiteral("111444777-35")), QStringLiteral("True"));
    // The first check digit is wrong here and the second in the next line, so both have to be
    // compared.
    EXPECT_EQ(CheckCpf(QStringLiteral("11144477745")), QStringLiteral("False"));
    EXPECT_EQ(CheckCpf(QStringLiteral("11144477736")), QStringLiteral("False"));
    EXPECT_EQ(CheckCpf(QStringLiteral("52998224725")), QStringLiteral("True"));
    // The first sum is 210, which leaves 1 over 11; 11 - 1 would be ten, and the digit is then 0.
    EXPECT_EQ(CheckCpf(QStringLiteral("12345678909")), QStringLiteral("True"));
    EXPECT_EQ(CheckCpf(QStringLiteral("00000000000")),
              QStringLiteral("True")); // the rule alone, as the program
    EXPECT_EQ(CheckCnpj(QStringLiteral("11222333/0001-81")), QStringLiteral("True"));
    EXPECT_EQ(CheckCnpj(QStringLiteral("11222333/0001-82")), QStringLiteral("False"));
}

TEST(TaxpayerNumbers, CheckCnpjReadsLettersInRootAndBranch)
{
    struct Case
    {
        const char* shown; // as the CNPJ field shows it
        const char* answer;
        bool message; // a character no CNPJ holds is told once
    };
    // A letter counts as its character code less 48, so A is 17 and E is 21. For 12ABC34501DE the
    // first weighted sum is 459, which leaves 8 over 11 and gives 3; the second is 424, which
    // leaves 6 and gives 5.
    const Case cases[] = {
        {"12ABC345/01DE-35", "True", false},  // the Receita's own example
        {"12ABC345/01DE-36", "False", false}, // wrong check digit
        {"12ABD345/01DE-35", "False", false}, // a letter changed: its check digits are 50
        {"12ABD345/01DE-50", "True", false},
        {"ABCDEFGH/IJKL-80", "True", false},
        {"12abc345/01de-35", "False", true}, // a CNPJ's letters are upper case
        {"12ABC345/01DE-3A", "False", true}, // the check digits stay digits
        {"12ABC34Ç/01DE-35", "False", true},
        {"11222333/0001-81", "True", false}, // every numeric CNPJ answers as it always did
        {"11222333/0001-82", "False", false},
        {"11444777/0001-61", "True", false},
        {"11444777/0001-62", "False", false},
    };
    for (const Case& c : cases) {
        // A new recorder for each row keeps the count to that row's messages. The count is what
        // tells a malformed number from a wrong check digit, as both answer "False".
        test::RecordingMessages messages;
        EXPECT_EQ(CheckCnpj(QString::fromUtf8(c.shown), &messages), QString::fromLatin1(c.answer)) << c.shown;
        EXPECT_EQ(messages.texts().size(), c.message ? 1 : 0) << c.shown;
    }
    // A CPF stays digits only.
    test::RecordingMessages messages;
    EXPECT_EQ(CheckCpf(QStringLiteral("1114447773A"), &messages), QStringLiteral("False"));
    EXPECT_EQ(messages.last(), QStringLiteral("CPF inválido: digite apenas números."));
}

TEST(TaxpayerNumbers, ANonDigitGivesFalseAndOneMessage)
{
    // The fully dotted form is refused although the hyphen alone is accepted, so dots have to be
    // stripped before the check. Too few digits are told in the same way as a wrong character.
    for (const char* bad : {"111.444.777-35", "", "abc", "1114447773_", "111444"}) {
        test::RecordingMessages messages;
        EXPECT_EQ(CheckCpf(QString::fromUtf8(bad), &messages), QStringLiteral("False")) << bad;
        EXPECT_EQ(messages.texts().size(), 1) << bad;
    }
    test::RecordingMessages messages;
    EXPECT_EQ(CheckCnpj(QStringLiteral("11.222.333/0001-81"), &messages), QStringLiteral("False"));
    EXPECT_EQ(messages.texts().size(), 1);
    // The recorder may be left out; the answer is the same.
    EXPECT_EQ(CheckCnpj(QStringLiteral("________/____-__")), QStringLiteral("False"));
}

TEST(TaxpayerNumbers, StripAndFormat)
{
    // The first argument is a set of single characters to drop, not a sequence to look for, and
    // case matters.
    EXPECT_EQ(StripChars(QStringLiteral(".,/-"), QStringLiteral("111.444.777-35")),
              QStringLiteral("11144477735"));
    EXPECT_EQ(StripChars(QStringLiteral(".,/-"), QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(StripChars(QStringLiteral("a"), QStringLiteral("aAa")), QStringLiteral("A"));
    EXPECT_EQ(FormatCpf(QStringLiteral("111.444.777-35")), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(FormatCpf(QStringLiteral("11144477735")), QStringLiteral("111.444.777-35"));
    // The digits are cut into groups of 3, 3, 3 and 2, and the punctuation is written even around
    // empty groups: "111", "4", "" and "" give "111.4.-". Digits after the eleventh are dropped.
    EXPECT_EQ(FormatCpf(QStringLiteral("1114")), QStringLiteral("111.4.-"));
    EXPECT_EQ(FormatCpf(QStringLiteral("1114447773512")), QStringLiteral("111.444.777-35"));
}

TEST(AmountInWords, TheChequesExamples)
{
    // "Hum" is used for a one that opens the amount as a single real, thousand or million, but not
    // inside 21 or for centavos. Groups are joined by a comma without a space, and "de" appears
    // only when nothing follows the millions. A zero part is left out, so "0,01" names only the
    // centavo.
    const std::pair<const char*, const char*> cases[] = {
        {"1,00", "Hum real."},
        {"1,01", "Hum real e um centavo."},
        {"2,50", "Dois reais e cinquenta centavos."},
        {"21,00", "Vinte e um reais."},
        {"100,00", "Cem reais."},
        {"101,10", "Cento e um reais e dez centavos."},
        {"1234,56", "Hum mil,duzentos e trinta e quatro reais e cinquenta e seis centavos."},
        {"1001,00", "Hum mil,um reais."},
        {"2345678,90",
         "Dois milhões,trezentos e quarenta e cinco mil,seiscentos e setenta e oito reais e noventa "
         "centavos."},
        {"1000000,00", "Hum milhão de reais."},
        {"21000000,00", "Vinte e um milhões de reais."},
        {"1000,00", "Hum mil reais."},
        {"2000,05", "Dois mil reais e cinco centavos."},
        {"1000001,00", "Hum milhão,um reais."},
        {",50", "Cinquenta centavos."},
        {"0,01", "Um centavo."},
        {"115,15", "Cento e quinze reais e quinze centavos."},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(AmountInWords(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(AmountInWords, HundredsAndMonths)
{
    EXPECT_EQ(HundredsInWords(QStringLiteral("123")), QStringLiteral("cento e vinte e três"));
    EXPECT_EQ(HundredsInWords(QStringLiteral("205")), QStringLiteral("duzentos e cinco"));
    EXPECT_EQ(HundredsInWords(QStringLiteral("115")), QStringLiteral("cento e quinze"));
    EXPECT_EQ(HundredsInWords(QStringLiteral("100")), QStringLiteral("cem"));
    EXPECT_EQ(HundredsInWords(QStringLiteral("000")), QString());
    // Without a hundreds digit the words start with a space, which the caller has to expect.
    EXPECT_EQ(HundredsInWords(QStringLiteral("021")), QStringLiteral(" vinte e um"));
    EXPECT_EQ(MonthName(1), QStringLiteral("Janeiro"));
    EXPECT_EQ(MonthName(3), QStringLiteral("Março"));
    EXPECT_EQ(MonthName(12), QStringLiteral("Dezembro"));
    EXPECT_EQ(MonthName(13), QString());
}

TEST(DecimalKeyFilter, DigitsAndOneComma)
{
    struct Case
    {
        const char* text;
        int key;
        int result;
    };
    // A result of 0 swallows the key. A point is turned into the decimal comma, and either one is
    // refused once the text has a comma. Of the control codes listed, only Backspace (8) passes;
    // Enter (13), Esc (27), Ctrl+C (3) and Ctrl+V (22) do not.
    const Case cases[] = {
        {"12", '5', '5'}, {"125", '.', ','}, {"12,5", '.', 0}, {"12,5", ',', 0}, {"", ',', ','},
        {"1", 8, 8},      {"1", '-', 0},     {"1", 'a', 0},    {"1", 13, 0},     {"1", 27, 0},
        {"1", 3, 0},      {"1", 22, 0},      {"1", ' ', 0},
    };
    for (const auto& c : cases) {
        // The key is passed by reference and rewritten to the value returned, so it needs a
        // variable of its own.
        int key = c.key;
        EXPECT_EQ(DecimalKeyFilter(QString::fromUtf8(c.text), key), c.result) << c.text << " " << c.key;
        EXPECT_EQ(key, c.result);
    }
}

TEST(DecimalKeyFilter, ACommaBeforeThreeFinalDigitsIsTheThousandsPointOfTheAmountTyped)
{
    // The text is what stands in the field before another separator is typed. In "1.500,00" the
    // first point has already become a comma, giving "1,500"; the next separator shows it was a
    // thousands point, so the text becomes "1.500". An empty result means no regrouping: the comma
    // lacks exactly three digits after it, or the part before it is no properly grouped number, as
    // with "0", "1234" or "1.50".
    const std::pair<const char*, const char*> cases[] = {
        {"1,500", "1.500"}, {"12,500", "12.500"}, {"123,456", "123.456"}, {"1.500,000", "1.500.000"},
        {"1,50", ""},       {"1,5000", ""},       {"0,500", ""},          {",500", ""},
        {"1234,500", ""},   {"1500", ""},         {"1.500,00", ""},       {"", ""},
        {"1.50,000", ""},
    };
    for (const auto& [text, regrouped] : cases)
        EXPECT_EQ(ThousandsPointBefore(QString::fromUtf8(text)), QString::fromUtf8(regrouped)) << text;
}
