/*
 * Fills the Rela2.Mdb report buffer from a small cash book in Caixa.Mdb and compares the result
 * row by row, along with the balance, option and refusal rules around it. The fixture writes seven
 * entries, and the tests refer to them by codes that follow the order of that list, starting at
 * 0000001. Amounts go from Brazilian text to integers counted in ten-thousandths, so 3,25 is read
 * back as 32500. A report is built after its buffer has been filled, and a new fill replaces the
 * rows of the one before.
 */
#include "CashBookFixture.h"

#include "cash/CashReports.h"
#include "reports/ReportRunner.h"
#include "support/RecordingReports.h"
#include "support/RefusedAmounts.h"

#include <gtest/gtest.h>

using namespace tervix;
using test::CashRow;

namespace {

// Takes the day first, as the dates in the program's texts are written; QDate wants the year
// first.
QDate d(int day, int month, int year)
{
    return QDate(year, month, day);
}

// The expected codes depend on the position of the rows in SetUp: NOVEMBRO is 0000002 and FIM is
// 0000006. A row inserted in the middle shifts the codes in the tests below.
struct CashReportsTest : ::testing::Test
{
    test::TestContext ctx;

    void SetUp() override
    {
        // Across a month end and a year end, with an entry before the first counted day.
        test::addCashRows(
            ctx.folder(),
            {
                {d(31, 12, 1979), QStringLiteral("Crédito"), QStringLiteral("1.000,00"),
                 QStringLiteral("ANTES DE 1980")},
                {d(30, 11, 2025), QStringLiteral("Crédito"), QStringLiteral("10,00"),
                 QStringLiteral("NOVEMBRO")},
                {d(1, 12, 2025), QStringLiteral("Débito"), QStringLiteral("3,25"), QStringLiteral("INÍCIO")},
                {d(31, 12, 2025), QStringLiteral("Crédito"), QStringLiteral("1.234,50"),
                 QStringLiteral("CORTE D'ÁVILA 50%")},
                {d(31, 12, 2025), QStringLiteral("Estorno"), QStringLiteral("7,00"),
                 QStringLiteral("OUTRA OPERAÇÃO")},
                {d(1, 1, 2026), QStringLiteral("Débito"), QStringLiteral("0,50"), QStringLiteral("FIM")},
                {d(2, 1, 2026), QStringLiteral("Crédito"), QStringLiteral("99,00"), QStringLiteral("DEPOIS")},
            });
        DataFile cash(ctx.folder(), QStringLiteral("Caixa.Mdb"));
        // Gives the debits a plan of their own, so that the by-plan test can tell rows apart by
        // tag. The other entries keep VENDAS, which that test also expects.
        cash.exec(QStringLiteral("UPDATE CADA SET PLANO = 'DESPESAS' WHERE A2 = 'Débito'"));
    }

    // The buffer, one line per row: CODIGO|A1|A2|A6|DI|DF|NOME|SALDO|DE|CR|L|hora|A4|limi|sl
    QStringList buffer()
    {
        DataFile rela(ctx.folder(), QStringLiteral("Rela2.Mdb"));
        // Ordering by rowid returns the rows as they were inserted, so comparing the lists also
        // checks the order in which the fill wrote them.
        Rows q =
            rela.query(QStringLiteral("SELECT CODIGO, A1, A2, A6, DI, DF, NOME, SALDO, DE, CR, L, hora, "
                                      "A4, limi, sl FROM Rela2 ORDER BY rowid"));
        QStringList rows;
        while (q.next()) {
            QStringList f;
            // The bound must match the number of columns in the SELECT. A null becomes "-" while
            // an empty text stays empty, so "||-|" in an expected row means an empty L followed by
            // a null hora.
            for (int i = 0; i < 15; ++i)
                f << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
            rows << f.join(QLatin1Char('|'));
        }
        return rows;
    }
};

TEST_F(CashReportsTest, BalanceCountsFromTheFirstDayThroughTheEndDateIncluded)
{
    // The start day has to fall after 31/12/1979, or the 1.000,00 credit of that day would enter
    // each sum below.
    const QDate first = cashreports::balanceStart();
    // 10,00 - 3,25 + 1.234,50 - 0,50; the 1979 credit, the other operation and the later day count for
    // nothing.
    EXPECT_EQ(cashreports::balanceBetween(ctx.folder(), first, d(1, 1, 2026)),
              Money::parse(QStringLiteral("1240,75")));
    // One day less leaves out the 0,50 debit of 1 January: 10,00 - 3,25 + 1.234,50 = 1.241,25. The
    // entries of the end date itself are in.
    EXPECT_EQ(cashreports::balanceBetween(ctx.folder(), first, d(31, 12, 2025)),
              Money::parse(QStringLiteral("1241,25")));
    EXPECT_EQ(cashreports::balanceBetween(ctx.folder(), first, d(30, 11, 2025)),
              Money::parse(QStringLiteral("10")));
    // The day before the first counted entry: the sum over nothing equals a default Money.
    EXPECT_EQ(cashreports::balanceBetween(ctx.folder(), first, d(29, 11, 2025)), Money());
}

// The text has no thousands points and no padding zeros, and keeps up to four decimals, unlike the
// two-decimal amounts of the cash book.
TEST_F(CashReportsTest, BalanceTextIsThePlainNumber)
{
    // The pair "-0,5" guards the sign when the whole part is zero, where it cannot come from the
    // integer part.
    const QList<std::pair<const char*, const char*>> cases{
        {"1234,5", "1234,5"}, {"-20", "-20"},   {"0", "0"},
        {"0,0001", "0,0001"}, {"-0,5", "-0,5"}, {"1.000.000,25", "1000000,25"}};
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(cashreports::plainNumberText(*Money::parse(QString::fromUtf8(amount))),
                  QString::fromUtf8(text))
            << amount;
}

TEST_F(CashReportsTest, OptionsAreComparedExactlyAndNothingChosenIsComplete)
{
    // A null text stands for no choice made and gives Complete; a text that differs just in case,
    // as below, gives no option at all.
    EXPECT_EQ(cashreports::optionFromText(QString()), cashreports::PeriodOption::Complete);
    EXPECT_EQ(cashreports::optionFromText(QStringLiteral("SOMENTE CRÉDITOS")),
              cashreports::PeriodOption::CreditsOnly);
    EXPECT_FALSE(cashreports::optionFromText(QStringLiteral("somente créditos")).has_value());
    EXPECT_EQ(cashreports::periodReport(cashreports::PeriodOption::ByAccountPlan).templateName,
              QStringLiteral("\\PLAX.rpt"));
    EXPECT_EQ(cashreports::periodReport(cashreports::PeriodOption::DebitsOnly).templateName,
              QStringLiteral("\\R5.rpt"));
}

TEST_F(CashReportsTest, PeriodBufferTakesBothEndsAcrossTheYearEnd)
{
    // The period takes codes 0000003 to 0000006. The entries of 30 November and 2 January lie one
    // day outside each end and must stay out.
    EXPECT_EQ(cashreports::fillPeriodBuffer(ctx.folder(), d(1, 12, 2025), d(1, 1, 2026),
                                            cashreports::PeriodOption::Complete, QStringLiteral("1240,75")),
              4);
    // The part shared by the four rows: DI, DF, NOME and SALDO. The balance is passed in as the
    // text "1240,75" and stored as 12407500; it is not computed from the rows.
    const QString tail = QStringLiteral("|2025-12-01|2026-01-01|SALÃO D'ÁVILA|12407500|");
    // After the tail come DE, CR and L. A debit fills DE and is tagged D, a credit fills CR and is
    // tagged C. The Estorno entry is still listed, but with both amounts zero and an empty tag, so
    // its 7,00 adds to neither side.
    EXPECT_EQ(buffer(), (QStringList{
                            QStringLiteral("0000003|2025-12-01|Débito|INÍCIO") + tail +
                                QStringLiteral("32500|0|D|-|DINHEIRO|0|0"),
                            QStringLiteral("0000004|2025-12-31|Crédito|CORTE D'ÁVILA 50%") + tail +
                                QStringLiteral("0|12345000|C|-|DINHEIRO|0|0"),
                            QStringLiteral("0000005|2025-12-31|Estorno|OUTRA OPERAÇÃO") + tail +
                                QStringLiteral("0|0||-|DINHEIRO|0|0"),
                            QStringLiteral("0000006|2026-01-01|Débito|FIM") + tail +
                                QStringLiteral("5000|0|D|-|DINHEIRO|0|0"),
                        }));
}

TEST_F(CashReportsTest, OptionsChooseTheRowsAndTheirTag)
{
    struct Case
    {
        cashreports::PeriodOption option;
        // The code and the L tag of each expected row, joined by a space as the SELECT below
        // builds them.
        QStringList codesAndTags;
    };
    // Debits and credits leave out the Estorno entry 0000005, whereas the account plan run lists
    // it. In that run L holds the entry's plan instead of D or C.
    const QList<Case> cases{
        {cashreports::PeriodOption::DebitsOnly, {QStringLiteral("0000003 D"), QStringLiteral("0000006 D")}},
        {cashreports::PeriodOption::CreditsOnly, {QStringLiteral("0000002 C"), QStringLiteral("0000004 C")}},
        {cashreports::PeriodOption::ByAccountPlan,
         {QStringLiteral("0000002 VENDAS"), QStringLiteral("0000003 DESPESAS"),
          QStringLiteral("0000004 VENDAS"), QStringLiteral("0000005 VENDAS"),
          QStringLiteral("0000006 DESPESAS")}},
    };
    for (const Case& c : cases) {
        // The buffer is not cleared between cases: a fill that left the previous option's rows
        // behind would fail the comparison. The period starts on 30 November here, which brings in
        // 0000002.
        cashreports::fillPeriodBuffer(ctx.folder(), d(30, 11, 2025), d(1, 1, 2026), c.option,
                                      QStringLiteral("0,00"));
        DataFile rela(ctx.folder(), QStringLiteral("Rela2.Mdb"));
        // In SQL a null joined with || makes the whole text null, so a row with a null L would not
        // match its expected text.
        EXPECT_EQ(rela.column(QStringLiteral("SELECT CODIGO || ' ' || L FROM Rela2 ORDER BY rowid")),
                  c.codesAndTags);
        // A debits-only run has no credit amount, and the reverse.
        if (c.option == cashreports::PeriodOption::DebitsOnly)
            EXPECT_EQ(rela.scalar(QStringLiteral("SELECT COUNT(*) FROM Rela2 WHERE CR <> 0")).toInt(), 0);
        if (c.option == cashreports::PeriodOption::CreditsOnly)
            EXPECT_EQ(rela.scalar(QStringLiteral("SELECT COUNT(*) FROM Rela2 WHERE DE <> 0")).toInt(), 0);
    }
}

TEST_F(CashReportsTest, EmptyPeriodOrReversedDatesEmptyTheBufferAndTheReportStillRuns)
{
    // Puts two rows in the buffer first; without them, finding it empty afterwards would prove
    // nothing.
    cashreports::fillDayBuffer(ctx.folder(), d(31, 12, 2025), {}, QTime(10, 0));
    ASSERT_EQ(buffer().size(), 2);
    // Reversed dates count as an empty period and are not swapped: swapped, they would find the
    // entries of 1 and 2 January.
    EXPECT_EQ(cashreports::fillPeriodBuffer(ctx.folder(), d(2, 1, 2026), d(1, 1, 2026),
                                            cashreports::PeriodOption::Complete, QStringLiteral("0")),
              0);
    EXPECT_TRUE(buffer().isEmpty());
    ReportEnvironment env{ctx.folder(), QStringLiteral("SALÃO"), d(1, 1, 2026)};
    // Building must cope with a buffer without rows, for both the plain template and the account
    // plan one.
    for (auto option : {cashreports::PeriodOption::Complete, cashreports::PeriodOption::ByAccountPlan})
        EXPECT_NO_THROW(buildReport(cashreports::periodReport(option), env));
}

TEST_F(CashReportsTest, DayBufferCarriesTheWindowCaptionsAndTheDocumentInTheHistory)
{
    // The captions arrive as window text. The first, 1.241,25, is stored as 12412500 in both SALDO
    // and limi; the second, 0,50, becomes 5000 in sl; the third goes to NOME.
    EXPECT_EQ(cashreports::fillDayBuffer(
                  ctx.folder(), d(31, 12, 2025),
                  {QStringLiteral("1.241,25"), QStringLiteral("0,50"), QStringLiteral("SALÃO D'ÁVILA")},
                  QTime(18, 5)),
              2);
    // Unlike the period rows, these leave DI and DF null, carry the time as 18:05, put "Forma: "
    // before the payment form and append the document number 00000001 to the history.
    EXPECT_EQ(buffer(),
              (QStringList{
                  QStringLiteral("0000004|2025-12-31|Crédito|CORTE D'ÁVILA 50% 00000001|-|-|SALÃO "
                                 "D'ÁVILA|12412500|0|12345000|C|18:05|Forma: DINHEIRO|12412500|5000"),
                  QStringLiteral("0000005|2025-12-31|Estorno|OUTRA OPERAÇÃO 00000001|-|-|SALÃO "
                                 "D'ÁVILA|12412500|0|0||18:05|Forma: DINHEIRO|12412500|5000"),
              }));
    ReportEnvironment env{ctx.folder(), QStringLiteral("SALÃO"), d(31, 12, 2025)};
    EXPECT_NO_THROW(buildReport(cashreports::dayReport(), env));
}

// A debit of 3,00 another tool stored past the guards (beyond the bound, or the text "12,50"): the
// period report, whatever its option, and the day report are refused naming the cash book's file,
// field and entry, instead of a total made of the value as the buffer would hold it.
TEST(CashReportsOverARefusedAmount, NameTheCashBooksEntryInsteadOfATotal)
{
    const QDate day = d(5, 3, 2026);
    // The debit is added second and so gets code 0000002, the entry that the store statement
    // spoils and the refusal must name.
    const auto fill = [day](DataFolder& f) {
        test::addCashRows(
            f, {{day, QStringLiteral("Crédito"), QStringLiteral("10,00"), QStringLiteral("CORTE")},
                {day, QStringLiteral("Débito"), QStringLiteral("3,00"), QStringLiteral("ESMALTE")}});
    };
    // The %1 is left open for the refused value, so that one statement serves each kind of bad
    // amount.
    const QString store = QStringLiteral("UPDATE CADA SET A5 = %1 WHERE CODIGO = '0000002'");
    const auto period = [day](cashreports::PeriodOption option) {
        // Captures day and option by value, because this function is called after the outer one
        // has returned.
        return [day, option](DataFolder& f) {
            cashreports::fillPeriodBuffer(f, day, day, option, QStringLiteral("7"));
            buildReport(cashreports::periodReport(option), {f, QStringLiteral("SALÃO"), day});
        };
    };
    // The debits-only case matters because the bad entry is itself a debit and falls within the
    // rows that option selects.
    test::expectRefused({
        {"the complete period report", fill, QStringLiteral("Caixa.Mdb"), store, QStringLiteral("A5"),
         QStringLiteral("0000002"), period(cashreports::PeriodOption::Complete)},
        {"the period's debits", fill, QStringLiteral("Caixa.Mdb"), store, QStringLiteral("A5"),
         QStringLiteral("0000002"), period(cashreports::PeriodOption::DebitsOnly)},
        {"the period by account plan", fill, QStringLiteral("Caixa.Mdb"), store, QStringLiteral("A5"),
         QStringLiteral("0000002"), period(cashreports::PeriodOption::ByAccountPlan)},
        {"the day report", fill, QStringLiteral("Caixa.Mdb"), store, QStringLiteral("A5"),
         QStringLiteral("0000002"),
         [day](DataFolder& f) {
             // Filling and building form a single action here too, so the case does not depend on
             // which of the two steps refuses the amount.
             cashreports::fillDayBuffer(f, day, {QStringLiteral("7,00"), {}, QStringLiteral("SALÃO")},
                                        QTime(18, 0));
             buildReport(cashreports::dayReport(), {f, QStringLiteral("SALÃO"), day});
         }},
    });
}

} // namespace
