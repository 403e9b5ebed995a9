/*
 * Checks how discount cheques are worded, numbered, stored and selected for printing. The number
 * handed to save() is a proposal: the third argument tells whether the window has already stored
 * this cheque, and the returned text is the number it really went under. Rows are read back both
 * through load() and straight from the file.
 */
#include "support/TestContext.h"

#include "data/DataFile.h"
#include "receivables/DiscountCheques.h"

#include <gtest/gtest.h>

using namespace tervix;
using namespace tervix::discountcheques;

namespace {

struct DiscountChequesTest : ::testing::Test
{
    test::TestContext ctx;

    // The values are given by position, so their order must follow the fields of DiscountCheque.
    // The words are made from the same figure as the amount, to keep the two in agreement.
    DiscountCheque cheque(const QString& number, const QString& payee) const
    {
        return {number,
                QStringLiteral("1234,56"),
                wordsFrame(QStringLiteral("1234,56")),
                QStringLiteral("UMA ESCOVA"),
                payee,
                QStringLiteral("31/12/2026"),
                QStringLiteral("SÃO PAULO"),
                QStringLiteral("14"),
                QStringLiteral("Dezembro"),
                QStringLiteral("2026")};
    }

    QStringList stored()
    {
        DataFile file(ctx.folder(), QStringLiteral("Cheque.Mdb"));
        // Shows number, payee, city and day of each cheque in one text, enough to tell which
        // cheque holds which number.
        return file.column(
            QStringLiteral("SELECT CD || ' ' || c4 || ' ' || c6 || ' ' || c7 FROM cheque ORDER BY CD"));
    }
};

TEST_F(DiscountChequesTest, AmountInWordsIsFramedAsTheChequePrintsIt)
{
    EXPECT_EQ(wordsFrame(QStringLiteral("1234,56")),
              QStringLiteral("( Hum mil,duzentos e trinta e quatro reais e cinquenta e seis centavos.' )."));
    // Without decimals the centavos are left out of the words.
    EXPECT_EQ(wordsFrame(QStringLiteral("150")), QStringLiteral("( Cento e cinquenta reais.' )."));
    // An empty amount gives the bare frame, not an error or a zero in words.
    EXPECT_EQ(wordsFrame(QString()), QStringLiteral("( ' )."));
}

TEST_F(DiscountChequesTest, NumbersAreNumericAndASaveNeverOverwritesAnotherCheque)
{
    EXPECT_EQ(nextNumber(ctx.folder()), QStringLiteral("00001"));
    // A new cheque under the proposed number; printing it again updates the same row.
    EXPECT_EQ(save(ctx.folder(), cheque(QStringLiteral("00001"), QStringLiteral("ANA")), {}),
              QStringLiteral("00001"));
    // The third argument is the number this cheque was stored under, which makes the save an
    // update instead of a clash with itself.
    EXPECT_EQ(save(ctx.folder(), cheque(QStringLiteral("00001"), QStringLiteral("ANA LUZ")),
                   QStringLiteral("00001")),
              QStringLiteral("00001"));
    // A typed number that is free is used as typed, padded.
    EXPECT_EQ(save(ctx.folder(), cheque(QStringLiteral("9"), QStringLiteral("BIA")), {}),
              QStringLiteral("00009"));
    // 9 is the largest number, so the next is 10, padded to five digits; the gap from 2 to 8 is
    // not filled.
    EXPECT_EQ(nextNumber(ctx.folder()), QStringLiteral("00010"));
    // Another window took 00001 for its new cheque: this one goes under the next number.
    EXPECT_EQ(save(ctx.folder(), cheque(QStringLiteral("00001"), QStringLiteral("D'ÁVILA")), {}),
              QStringLiteral("00010"));
    // ANA LUZ keeps 00001, although D'ÁVILA was saved with that number as well.
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("00001 ANA LUZ SÃO PAULO 14"),
                                     QStringLiteral("00009 BIA SÃO PAULO 14"),
                                     QStringLiteral("00010 D'ÁVILA SÃO PAULO 14")}));

    const auto loaded = load(ctx.folder(), QStringLiteral("00010"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->amount, QStringLiteral("1234,56"));
    EXPECT_EQ(loaded->payee, QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(loaded->month, QStringLiteral("Dezembro"));
    EXPECT_FALSE(load(ctx.folder(), QStringLiteral("00002")));
}

TEST_F(DiscountChequesTest, PrintSelectsTheNumberAsOneQuotedValue)
{
    EXPECT_EQ(printRequest(ChequeModel::One, QStringLiteral("00012")).selection,
              QStringLiteral("{cheque.cd} = '00012'"));
    const ReportRequest typed = printRequest(ChequeModel::Two, QStringLiteral("1' or '1' = '1"));
    // Each quote inside the number is doubled, so the whole text stays one literal and its "or" is
    // never read as part of the condition.
    EXPECT_EQ(typed.selection, QStringLiteral("{cheque.cd} = '1'' or ''1'' = ''1'"));
    EXPECT_EQ(typed.templateName, QStringLiteral("\\cheque2.rpt"));
}

} // namespace
