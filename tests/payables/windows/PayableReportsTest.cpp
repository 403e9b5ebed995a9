/*
 * Checks the payables reports from two sides: the selection formula and request built for a
 * report, and the text that comes out when that request is run over sample data. The fixture
 * refills a test folder with March payables before each test, and its helper takes a report and
 * filter through request, document and rendered text. The formula test needs only the returned
 * strings, while the printing test depends on which sample rows survive the selection.
 */
#include "payables/PayableFixture.h"
#include "support/RecordingReports.h"
#include "support/TestContext.h"

#include "payables/PayableReports.h"
#include "reports/ReportRunner.h"

#include <gtest/gtest.h>

using namespace tervix;
using namespace tervix::payablereports;

namespace {

// Both ends belong to the period: the expected formulas compare with >= and <=.
const QDate March1{2026, 3, 1};
const QDate March31{2026, 3, 31};

struct PayableReportsTest : ::testing::Test
{
    test::TestContext ctx;

    void SetUp() override { test::addMarchPayables(ctx.folder()); }

    // Uses a fixed salon name and day, so the rendered text does not vary with the date of the
    // run.
    QString printed(Report report, const QString& filter)
    {
        const ReportEnvironment environment{ctx.folder(), QStringLiteral("SALÃO BELA"), QDate(2026, 3, 12)};
        auto document = buildReport(request(report, March1, March31, filter), environment);
        return test::renderedText(*document);
    }
};

} // namespace

TEST_F(PayableReportsTest, FormulasKeepTheProgramsTextAndQuoteTheTypedValue)
{
    // The match is exact, double spaces included, and months and days carry no leading zero: 1
    // March becomes 2026,3,1. Open payables select TP 'A' by C2, paid ones TP 'B' by C11.
    EXPECT_EQ(selection(Report::Open, QDate(2025, 12, 1), QDate(2025, 12, 31)),
              QStringLiteral("({CADA.TP} =  'A') and {CADA.C2} >= Date ( 2025,12,1) and  {CADA.C2} <= Date ( "
                             "2025,12,31)"));
    EXPECT_EQ(
        selection(Report::Paid, March1, March31),
        QStringLiteral("({CADA.TP} =  'B') and {CADA.C11} >= Date ( 2026,3,1) and  {CADA.C11} <= Date ( "
                       "2026,3,31)"));
    EXPECT_EQ(
        selection(Report::ByName, March1, March31, QStringLiteral("D'AVILA")),
        QStringLiteral("({CADA.TP} =  'A') and ({CADA.c6} =  'D''AVILA') and {CADA.C2} >= Date ( 2026,3,1) "
                       "and  {CADA.C2} <= Date ( 2026,3,31)"));
    // Each of the four typed quotes is doubled, so the whole value stays one literal instead of
    // adding a condition.
    EXPECT_EQ(selection(Report::OpenByPlan, March1, March31, QStringLiteral("X') or ('1' = '1")),
              QStringLiteral("({CADA.TP} =  'A') and ({CADA.c10} =  'X'') or (''1'' = ''1') and {CADA.C2} >= "
                             "Date ( 2026,3,1) and  {CADA.C2} <= Date ( 2026,3,31)"));

    // Only the open payables report names its period, as the two date fields read.
    const auto open = request(Report::Open, QDate(2025, 12, 1), QDate(2025, 12, 31));
    // Stops the test here if the list is empty, before the index below reads it.
    ASSERT_EQ(open.formulas.size(), 1);
    EXPECT_EQ(open.formulas[0].number, 1);
    EXPECT_EQ(open.formulas[0].text, QStringLiteral("QUORIM = '01/12/2025 ATE 31/12/2025'"));
    EXPECT_EQ(open.dataFile, QStringLiteral("\\PAGAR.MDB"));
    for (const ReportInfo& r : reports())
        if (r.report != Report::Open)
            EXPECT_TRUE(request(r.report, March1, March31, QStringLiteral("X")).formulas.isEmpty())
                << r.option.toStdString();
}

TEST_F(PayableReportsTest, EachReportPrintsThePayablesItSelects)
{
    struct Case
    {
        Report report;
        QString filter;
        QStringList listed;
        QStringList left;
    };
    const auto l = [](const char* words) { return QString::fromLatin1(words).split(QLatin1Char(' ')); };
    // CONDICIONADOR is absent from Paid yet listed by PaidByType and PaidByPlan for the same
    // period, so the day-paid rule must not be assumed for those two.
    const QList<Case> cases{
        // Open in March, the overdue one included.
        {Report::Open,
         {},
         l("LUZMARCO SHAMPOO FUTURO 01/03/2026 ATE 31/03/2026"),
         l("ALUGUELFEV CONDICIONADOR LUZABRIL")},
        {Report::OpenByType, QStringLiteral("LUZ"), l("LUZMARCO"), l("SHAMPOO LUZABRIL FUTURO")},
        {Report::OpenByPlan, QStringLiteral("DESPESAS FIXAS"), l("LUZMARCO"),
         l("ALUGUELFEV LUZABRIL SHAMPOO")},
        {Report::OpenGroupedByPlan, {}, l("LUZMARCO SHAMPOO FUTURO"), l("ALUGUELFEV CONDICIONADOR LUZABRIL")},
        // Paid: by the day paid, not the due date.
        {Report::Paid, {}, l("ALUGUELFEV 1.150,00"), l("CONDICIONADOR LUZMARCO SHAMPOO")},
        {Report::PaidByType, QStringLiteral("PRODUTOS"), l("CONDICIONADOR"), l("SHAMPOO ALUGUELFEV")},
        {Report::PaidByPlan, {}, l("CONDICIONADOR"), l("ALUGUELFEV LUZMARCO SHAMPOO")},
        {Report::ByName, QStringLiteral("D'AVILA COSMETICOS"), l("SHAMPOO"),
         l("CONDICIONADOR LUZMARCO FUTURO")},
        {Report::ByName, QStringLiteral("BIA"), l("FUTURO"), l("SHAMPOO LUZMARCO")},
    };
    for (const Case& c : cases) {
        const QString text = printed(c.report, c.filter);
        const std::string where =
            info(c.report).caption.toStdString() + " / " + c.filter.toStdString() + "\n" + text.toStdString();
        // Blank output would pass every absence check below, so it is ruled out first.
        EXPECT_FALSE(text.isEmpty()) << where;
        for (const QString& word : c.listed)
            EXPECT_TRUE(text.contains(word)) << word.toStdString() << " missing in " << where;
        for (const QString& word : c.left)
            EXPECT_FALSE(text.contains(word)) << word.toStdString() << " listed in " << where;
    }
}
