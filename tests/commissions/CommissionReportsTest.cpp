/*
 * Checks the printed side of commissions: the coupon's text and bytes, the TMP12.MDB buffer that
 * the report templates read, and the reports built from it. The lines arrive as text already
 * formatted for show, so these tests concern layout, storage and quoting, not the calculation.
 * fillBuffer has to run before a general or statement report is built, since those print whatever
 * the buffer holds; the voucher report takes its row from vale.mdb instead.
 */
#include "CommissionFixture.h"

#include "commissions/CommissionReports.h"
#include "commissions/VoucherEditor.h"
#include "data/DataError.h"
#include "reports/ReportRunner.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace tervix;
using namespace tervix::test;
using namespace tervix::commissionreports;

namespace {

// The values are given by position, so their order has to follow the fields of ShownLine.
const ShownLine Line1{QStringLiteral("000001"), QStringLiteral("02/11/2026"), QStringLiteral("MARIA D'ÁVILA"),
                      QStringLiteral("ANA"),    QStringLiteral("100,00"),     QStringLiteral("30"),
                      QStringLiteral("30,00"),  QStringLiteral("00000001"),   QStringLiteral("CORTE")};
// 12,5 % of 33,33 is 4,16625, shown as 4,17. With the 30,00 of the first line this gives the 34,17
// used as the total below.
const ShownLine Line2{QStringLiteral("000002"), QStringLiteral("03/11/2026"), QStringLiteral("JOÃO"),
                      QStringLiteral("ANA"),    QStringLiteral("33,33"),      QStringLiteral("12,5"),
                      QStringLiteral("4,17"),   QStringLiteral("00000002"),   QStringLiteral("CREME")};

// Joins the columns of a row with bars, in the order the rows were inserted. In SQL a NULL makes
// the whole joined text NULL, so the expected rows also prove that fields left blank are stored as
// empty text.
QStringList bufferRows(DataFolder& folder)
{
    DataFile buffer(folder, QStringLiteral("TMP12.MDB"));
    return buffer.column(
        QStringLiteral("SELECT DI||'|'||DF||'|'||X1||'|'||X2||'|'||X3||'|'||X4||'|'||X5||'|'||X6||'|'"
                       "||X7||'|'||X8||'|'||a1||'|'||T1||'|'||T2||'|'||T3||'|'||C1 FROM A1 "
                       "ORDER BY rowid"));
}

} // namespace

TEST(CommissionCoupon, TextByteForByte)
{
    // The first date comes without slashes, as it may be typed, and the coupon must still print
    // 01/11/2026. The totals are printed as given: ",50" gets no leading zero.
    CouponContent c{QStringLiteral("SALÃO BELA"),
                    QStringLiteral("01112026"),
                    QStringLiteral("30/11/2026"),
                    QStringLiteral("ANA"),
                    {Line1, Line2},
                    {QStringLiteral("34,17"), QStringLiteral(",50"), QStringLiteral("33,67")}};
    // Spelling, blanks and rules are part of the expected layout, so a change in couponText has to
    // be made here too. A sale takes two lines, client with commission and then item with value.
    // In the last string the hex escape ends before the "i", which is no hex digit.
    const QString expected = QStringLiteral(" \n"
                                            " \n"
                                            "      =====================================\n"
                                            "  SALÃO BELA\n"
                                            "  RELATORIO POR PROFISSIONAL\n"
                                            "  DATA INICIAL: 01/11/2026\n"
                                            "  DATA:FINAL 30/11/2026\n"
                                            "  NOME: ANA\n"
                                            "      =====================================\n"
                                            "       CLIENTE-COMISSÃO- SERVICO- VALOR\n"
                                            "      =====================================\n"
                                            "MARIA D'ÁVILA  -  30,00\n"
                                            "CORTE  -  100,00\n"
                                            "JOÃO  -  4,17\n"
                                            "CREME  -  33,33\n"
                                            "      =====================================\n"
                                            "  TOTAL COMISSAO  34,17\n"
                                            "  VALES PAGOS     ,50\n"
                                            "  SALDO           33,67\n"
                                            "      =====================================\n"
                                            " \n"
                                            " \n"
                                            " \n"
                                            " \n"
                                            "\x1bi\n");
    EXPECT_EQ(couponText(c), expected);
    const QByteArray bytes = couponBytes(c);
    // The letter takes a single byte, C3, where UTF-8 would need two. The accents therefore depend
    // on couponBytes converting the text, not just copying it.
    EXPECT_TRUE(bytes.contains(QByteArray("  SAL\xC3O BELA\n")));
    EXPECT_TRUE(bytes.contains(QByteArray("CLIENTE-COMISS\xC3O-")));
    EXPECT_TRUE(bytes.endsWith(QByteArray(" \n \n \n \n\x1bi\n")));

    // No line and no professional: the heading, the rules and the totals.
    c.lines.clear();
    // Both parts are cleared together to see that the coupon keeps its shape without them.
    c.professional.clear();
    const QStringList lines = couponText(c).split(u'\n');
    EXPECT_EQ(lines.value(7), QStringLiteral("  NOME: "));
    EXPECT_EQ(lines.value(11), QStringLiteral("      ====================================="));
}

TEST(CommissionBuffer, OneRowPerLineInOrderWhateverTheBufferHeld)
{
    CommissionSalon salon;
    // A row left by another use of the same buffer; it must be gone after the fill.
    insertRow(salon.folder(), QStringLiteral("TMP12.MDB"), QStringLiteral("A1"),
              {{QStringLiteral("C1"), QStringLiteral("card sale")}});

    // Again a start date without slashes, which has to be stored with them. The flag asks for the
    // item column, and the totals are repeated on each row.
    fillBuffer(salon.folder(),
               {QStringLiteral("01112026"),
                QStringLiteral("30/11/2026"),
                {Line1, Line2},
                true,
                ShownTotals{QStringLiteral("34,17"), QStringLiteral("0"), QStringLiteral("34,17")}});
    // The closing bar with nothing after it is the empty C1. Two rows and no "card sale" show that
    // the fill replaced the old contents and did not add to them.
    EXPECT_EQ(bufferRows(salon.folder()),
              (QStringList{
                  QStringLiteral("01/11/2026|30/11/2026|000001|02/11/2026|MARIA D'ÁVILA|ANA|100,00|30|30,00|"
                                 "00000001|CORTE|34,17|0|34,17|"),
                  QStringLiteral("01/11/2026|30/11/2026|000002|03/11/2026|JOÃO|ANA|33,33|12,5|4,17|"
                                 "00000002|CREME|34,17|0|34,17|")}));

    // The general report by professional: the same rows without the item and the totals.
    fillBuffer(salon.folder(),
               {QStringLiteral("01/11/2026"), QStringLiteral("30/11/2026"), {Line1}, false, {}});
    // The flag is false and no totals are given, so the item, T1 to T3 and C1 come out empty. The
    // two rows of the previous fill are gone.
    EXPECT_EQ(bufferRows(salon.folder()),
              QStringList{
                  QStringLiteral("01/11/2026|30/11/2026|000001|02/11/2026|MARIA D'ÁVILA|ANA|100,00|30|30,00|"
                                 "00000001|||||")});
}

TEST(CommissionBuffer, AFailedFillKeepsTheLastReportsRows)
{
    CommissionSalon salon;
    fillBuffer(salon.folder(),
               {QStringLiteral("01/11/2026"), QStringLiteral("30/11/2026"), {Line1}, true, {}});
    // Another connection holds the buffer locked for writing: the refill cannot finish.
    DataFile other(salon.folder(), QStringLiteral("TMP12.MDB"));
    // Applies to this connection alone: should the file be busy, the BEGIN below fails at once and
    // does not wait.
    other.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    // Holds the lock until the ROLLBACK, so the fill in between cannot write.
    other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    EXPECT_THROW(
        fillBuffer(salon.folder(),
                   {QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"), {Line1, Line2}, true, {}}),
        DataError);
    // Releases the lock before bufferRows opens the file to read.
    other.exec(QStringLiteral("ROLLBACK"));
    // One row starting in November means the old report is whole. A refill that had gone through
    // would have left two rows starting in December, and one that cleared before failing would
    // have left none.
    EXPECT_EQ(bufferRows(salon.folder()).size(), 1);
    EXPECT_TRUE(bufferRows(salon.folder()).value(0).startsWith(QStringLiteral("01/11/2026|")));
}

TEST(CommissionReports, TheTemplatesPrintTheBufferAndTheVoucherCarriesTheSalonsNameSafely)
{
    CommissionSalon salon;
    fillBuffer(salon.folder(),
               {QStringLiteral("01/11/2026"),
                QStringLiteral("30/11/2026"),
                {Line1, Line2},
                true,
                ShownTotals{QStringLiteral("34,17"), QStringLiteral(",50"), QStringLiteral("33,67")}});
    const ReportEnvironment env{salon.folder(), QStringLiteral("SALÃO BELA"), QDate(2026, 12, 17)};
    for (const ReportRequest& r : {generalReport(), statementReport()}) {
        auto doc = buildReport(r, env);
        // Ends the test on a null document, before it is dereferenced.
        ASSERT_TRUE(doc);
        // One printed row for each of the two lines in the buffer; both templates read the same
        // rows.
        EXPECT_EQ(doc->rowCount(), 2) << r.templateName.toStdString();
    }

    // The voucher report prints this row, so it has to exist before the report is built.
    insertRow(salon.folder(), QStringLiteral("vale.mdb"), QStringLiteral("vale"),
              {{QStringLiteral("profi"), QStringLiteral("ANA  (Ana Souza )")},
               {QStringLiteral("valor"), QVariant::fromValue(reais("30"))},
               {QStringLiteral("a1"), QStringLiteral("00000001")},
               {QStringLiteral("a2"), QStringLiteral("CORTE")},
               {QStringLiteral("a3"), QVariant::fromValue(reais("30"))},
               {QStringLiteral("a4"), QDate(2026, 11, 2)}});
    const ReportRequest voucher = voucherReport(QStringLiteral("SALÃO D'ÁVILA"));
    // The apostrophe is doubled because the name sits inside a quoted literal of the formula. Left
    // single, it would close the literal after the D.
    EXPECT_EQ(voucher.formulas.value(0).text, QStringLiteral("QUORIM = 'SALÃO D''ÁVILA'"));
    auto doc = buildReport(voucher, env);
    ASSERT_TRUE(doc);
    // On the page the name is back to one apostrophe: the doubling belongs to the formula only.
    EXPECT_TRUE(doc->pageHead().lines.contains(QStringLiteral("SALÃO D'ÁVILA")));
}
