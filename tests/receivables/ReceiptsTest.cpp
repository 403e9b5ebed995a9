/*
 * Checks the receipts: the issuer lines printed on them, their numbering, the look-up of a payer
 * and the selection for printing. Adding and changing are separate calls here: include() refuses a
 * number already stored, and alter() refuses one that is not. Both answer with a Saved value
 * instead of throwing, and include() hands back the number used through its last argument. Payers
 * come from another file, the client records.
 */
#include "support/Records.h"
#include "support/TestContext.h"

#include "data/DataFile.h"
#include "foundation/SalonProfile.h"
#include "receivables/Receipts.h"

#include <gtest/gtest.h>

using namespace tervix;
using namespace tervix::receipts;

namespace {

struct ReceiptsTest : ::testing::Test
{
    test::TestContext ctx;

    // An empty number is allowed and leaves the choice to include().
    ReceiptRecord receipt(const QString& number, const QString& payer) const
    {
        ReceiptRecord r;
        r.number = number;
        r.payer = payer;
        r.taxNumber = QStringLiteral("123.456.789-09");
        r.date = QStringLiteral("14/12/2026");
        r.amount = QStringLiteral("1234,56");
        r.words = QStringLiteral("( Hum mil reais.' ).");
        r.reference = QStringLiteral("PACOTE NOIVA");
        r.receivedBy = QStringLiteral("JOANA");
        // The issuer is a list of seven lines with fixed places: the name at 0, the address at 3,
        // city and state at 5. Unused places stay as empty texts so that the others keep their
        // index.
        r.issuer = QStringList{QStringLiteral("SALÃO BELA"), {}, {}, QStringLiteral("RUA A, 10"), {}, {}, {}};
        return r;
    }

    QStringList stored()
    {
        DataFile file(ctx.folder(), QStringLiteral("RECI.Mdb"));
        // CODIGO is sorted as text, so 100000 comes before 99999 in the expected lists.
        return file.column(QStringLiteral("SELECT CODIGO || ' ' || R2 FROM RECI ORDER BY CODIGO"));
    }
};

TEST_F(ReceiptsTest, IssuerLinesComeFromTheAddressFieldsAlone)
{
    struct Case
    {
        SalonProfile salon;
        QString addressLine;
        QString cityLine;
    };
    SalonProfile full;
    full.name = QStringLiteral("SALÃO BELA");
    full.address = QStringLiteral("RUA A, 10");
    // A path that must not turn up in any of the checked lines; it is set so that a mix-up with
    // the address would show.
    full.mailFolder = QStringLiteral("C:\\Outlook");
    full.city = QStringLiteral("SANTOS");
    full.state = QStringLiteral("SP");
    SalonProfile noState = full;
    noState.state.clear();
    SalonProfile noCity = full;
    noCity.city.clear();
    // City and state are joined by two spaces only when both are present; with one missing, the
    // other stands alone without stray spaces.
    for (const Case& c : {Case{full, QStringLiteral("RUA A, 10"), QStringLiteral("SANTOS  SP")},
                          Case{noState, QStringLiteral("RUA A, 10"), QStringLiteral("SANTOS")},
                          Case{noCity, QStringLiteral("RUA A, 10"), QStringLiteral("SP")}}) {
        const QStringList issuer = issuerOf(c.salon);
        // Stops the test on a wrong size, since the checks below index into the list.
        ASSERT_EQ(issuer.size(), 7);
        EXPECT_EQ(issuer[0], QStringLiteral("SALÃO BELA"));
        EXPECT_EQ(issuer[3], c.addressLine);
        EXPECT_EQ(issuer[5], c.cityLine);
    }
}

TEST_F(ReceiptsTest, IncludeRefusesATakenNumberAndAlterChangesOnlyAStoredOne)
{
    EXPECT_EQ(nextNumber(ctx.folder()), QStringLiteral("00001"));
    QString number;
    EXPECT_EQ(include(ctx.folder(), receipt(QStringLiteral("00001"), QStringLiteral("ANA")), &number),
              Saved::Done);
    EXPECT_EQ(number, QStringLiteral("00001"));
    // "1" is padded to 00001 before the comparison, so it meets ANA's receipt.
    EXPECT_EQ(include(ctx.folder(), receipt(QStringLiteral("1"), QStringLiteral("BIA")), &number),
              Saved::NumberTaken);
    EXPECT_EQ(include(ctx.folder(), receipt(QStringLiteral("99999"), QStringLiteral("CAIO")), &number),
              Saved::Done);
    // Past 99999 the number grows to six digits instead of being cut or starting again.
    EXPECT_EQ(nextNumber(ctx.folder()), QStringLiteral("100000"));
    // With no number given, include() takes the next one and reports it. A largest number found by
    // text order would still be 99999 after this, and 100000 would be proposed twice.
    EXPECT_EQ(include(ctx.folder(), receipt({}, QStringLiteral("D'ÁVILA")), &number), Saved::Done);
    EXPECT_EQ(number, QStringLiteral("100000"));

    EXPECT_EQ(alter(ctx.folder(), receipt(QStringLiteral("00001"), QStringLiteral("ANA LUZ"))), Saved::Done);
    // Changing a receipt that is not stored must not create it; the list below has no 00002.
    EXPECT_EQ(alter(ctx.folder(), receipt(QStringLiteral("00002"), QStringLiteral("NINGUÉM"))),
              Saved::NotStored);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("00001 ANA LUZ"), QStringLiteral("100000 D'ÁVILA"),
                                     QStringLiteral("99999 CAIO")}));

    const auto loaded = load(ctx.folder(), QStringLiteral("00001"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->date, QStringLiteral("14/12/2026"));
    EXPECT_EQ(loaded->amount, QStringLiteral("1234,56"));
    EXPECT_EQ(loaded->issuer.value(3), QStringLiteral("RUA A, 10"));

    EXPECT_TRUE(remove(ctx.folder(), QStringLiteral("100000")));
    // The second removal finds no row and says so with false.
    EXPECT_FALSE(remove(ctx.folder(), QStringLiteral("100000")));
    // The largest number left is 99999, so the removed 100000 is given again.
    EXPECT_EQ(nextNumber(ctx.folder()), QStringLiteral("100000"));
}

TEST_F(ReceiptsTest, PayerLookUpPrefersTheSecondTaxNumberAndGroupsElevenDigits)
{
    // Has only the first tax number, A23, stored as eleven bare digits that the look-up groups as
    // 123.456.789-09.
    test::insertRow(ctx.folder(), QStringLiteral("CADA.Mdb"), QStringLiteral("CADA"),
                    {{QStringLiteral("A1"), QStringLiteral("D'ÁVILA")},
                     {QStringLiteral("A9"), QStringLiteral("RUA B")},
                     {QStringLiteral("A13"), QStringLiteral("SP")},
                     {QStringLiteral("A23"), QStringLiteral("12345678909")}});
    // Has both tax numbers, so A24 must win; it already has its punctuation and is returned as
    // stored.
    test::insertRow(ctx.folder(), QStringLiteral("CADA.Mdb"), QStringLiteral("CADA"),
                    {{QStringLiteral("A1"), QStringLiteral("LOJA")},
                     {QStringLiteral("A23"), QStringLiteral("12345678909")},
                     {QStringLiteral("A24"), QStringLiteral("12.345.678/0001-95")}});
    const auto avila = payer(ctx.folder(), QStringLiteral("D'ÁVILA"));
    ASSERT_TRUE(avila);
    EXPECT_EQ(avila->address, QStringLiteral("RUA B"));
    EXPECT_EQ(avila->state, QStringLiteral("SP"));
    EXPECT_EQ(avila->taxNumber, QStringLiteral("123.456.789-09"));
    EXPECT_EQ(payer(ctx.folder(), QStringLiteral("LOJA"))->taxNumber, QStringLiteral("12.345.678/0001-95"));
    // An unknown name gives an empty optional, which a caller has to check before reading the
    // payer.
    EXPECT_FALSE(payer(ctx.folder(), QStringLiteral("NINGUÉM")));
    EXPECT_EQ(payers(ctx.folder()), (QStringList{QStringLiteral("D'ÁVILA"), QStringLiteral("LOJA")}));
}

TEST_F(ReceiptsTest, PrintSelectsTheNumberAsOneQuotedValue)
{
    EXPECT_EQ(printRequest(QStringLiteral("00012")).selection, QStringLiteral("{RECI.CODIGO} = '00012'"));
    // The quote in the number is doubled, so it stays inside the literal instead of ending it.
    EXPECT_EQ(printRequest(QStringLiteral("D'1")).selection, QStringLiteral("{RECI.CODIGO} = 'D''1'"));
}

} // namespace
