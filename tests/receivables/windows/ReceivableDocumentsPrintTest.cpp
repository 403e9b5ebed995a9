/*
 * Stores two cheques, or two receipts, in the fixture's folder, prints the second one and looks
 * for its fields in the text rendered from the report. The print request carries only the number,
 * plus the model for a cheque, so the other fields have to come from the stored row, which is
 * reached through the same folder held in the environment. The first record acts as a control: its
 * name must be absent from the output.
 */
#include "support/RecordingReports.h"
#include "support/TestContext.h"

#include "receivables/DiscountCheques.h"
#include "receivables/Receipts.h"
#include "reports/ReportRunner.h"

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// The cheque and the receipt as printed: the stored row of the number asked for, read back from
// the PDF.
struct ReceivableDocumentsPrintTest : ::testing::Test
{
    test::TestContext ctx;
    // Has to stay below ctx: members are built in declaration order, and this one takes its folder
    // from ctx.
    const ReportEnvironment environment{ctx.folder(), QStringLiteral("SALÃO BELA"), QDate(2026, 12, 14)};

    DiscountCheque cheque(const QString& number, const QString& payee) const
    {
        // The words are derived from the same 1234,56 as the figure, so a change of amount has to
        // be made in both places.
        return {number,
                QStringLiteral("1234,56"),
                discountcheques::wordsFrame(QStringLiteral("1234,56")),
                QStringLiteral("UMA ESCOVA"),
                payee,
                QStringLiteral("31/12/2026"),
                QStringLiteral("SÃO PAULO"),
                QStringLiteral("14"),
                QStringLiteral("Dezembro"),
                QStringLiteral("2026")};
    }

    ReceiptRecord receipt(const QString& number, const QString& payer) const
    {
        ReceiptRecord r;
        r.number = number;
        r.payer = payer;
        r.date = QStringLiteral("14/12/2026");
        r.amount = QStringLiteral("1234,56");
        r.receivedBy = QStringLiteral("JOANA");
        // Seven places, the empty ones keeping the name first and the address fourth.
        r.issuer = QStringList{QStringLiteral("SALÃO BELA"), {}, {}, QStringLiteral("RUA A, 10"), {}, {}, {}};
        return r;
    }
};

TEST_F(ReceivableDocumentsPrintTest, BothChequeModelsPrintTheStoredChequeWithItsAmountInWords)
{
    discountcheques::save(ctx.folder(), cheque(QStringLiteral("00001"), QStringLiteral("ANA")), {});
    discountcheques::save(ctx.folder(), cheque(QStringLiteral("00002"), QStringLiteral("D'ÁVILA")), {});
    for (ChequeModel model : {ChequeModel::One, ChequeModel::Two}) {
        // Runs of spaces and line breaks become one space, so a phrase that the page lays out over
        // two lines still matches.
        const QString text =
            test::renderedText(
                *buildReport(discountcheques::printRequest(model, QStringLiteral("00002")), environment))
                .simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("D'ÁVILA"))) << text.toStdString();
        // Stored as 1234,56 and printed with the thousands separated.
        EXPECT_TRUE(text.contains(QStringLiteral("1.234,56"))) << text.toStdString();
        EXPECT_TRUE(
            text.contains(QStringLiteral("Hum mil,duzentos e trinta e quatro reais e cinquenta e seis")))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("ANA"))) << text.toStdString();
        if (model == ChequeModel::Two)
            EXPECT_TRUE(text.contains(QStringLiteral("SÃO PAULO, 14 de Dezembro de 2026")))
                << text.toStdString();
    }
}

TEST_F(ReceivableDocumentsPrintTest, ReceiptPrintShowsTheStoredReceiptOfItsNumber)
{
    // BEATRIZ occurs in no other field of these receipts; a payer called ANA would also be found
    // inside JOANA, the receiver, and the absence check below would fail.
    receipts::include(ctx.folder(), receipt(QStringLiteral("00001"), QStringLiteral("BEATRIZ")));
    receipts::include(ctx.folder(), receipt(QStringLiteral("00002"), QStringLiteral("D'ÁVILA")));
    const QString text =
        test::renderedText(*buildReport(receipts::printRequest(QStringLiteral("00002")), environment))
            .simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("RECIBO Nº 00002"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Recebemos de D'ÁVILA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1.234,56"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("RUA A, 10"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Data: 14/12/2026"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("BEATRIZ"))) << text.toStdString();

    // A number that was never stored still gives a document to render, but one without the
    // receipt's sentence.
    const QString none =
        test::renderedText(*buildReport(receipts::printRequest(QStringLiteral("00009")), environment));
    EXPECT_FALSE(none.contains(QStringLiteral("Recebemos de"))) << none.toStdString();
}

} // namespace
