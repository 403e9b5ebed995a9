/*
 * Checks the receivables reports in two ways: the exact selection formula made from a report, a
 * period and a filter, and the accounts that really appear once the report is built and rendered.
 * Both use March 2024 periods. The fixture stores six accounts before each test, and each has its
 * own one-word description, so finding or missing that word in the rendered text tells whether the
 * account was selected.
 */
#include "support/RecordingReports.h"
#include "support/Records.h"
#include "support/TestContext.h"

#include "receivables/ReceivableReports.h"
#include "reports/ReportRunner.h"

#include <gtest/gtest.h>

using namespace tervix;
using namespace tervix::receivablereports;

namespace {

QDate d(int day, int month, int year)
{
    return QDate(year, month, day);
}

// One row to store. The accounts are written as positional lists, so the order of these fields
// matters; the QString fields are those whose values have accents, or stand beside them, while the
// plain char ones are read as Latin-1 and must stay ASCII.
struct Account
{
    const char* code;
    QString client;
    QDate due;
    const char* status;
    const char* form;
    QString plan;
    const char* description;
    QDate received;
};

struct ReceivableReportsTest : ::testing::Test
{
    test::TestContext ctx;

    void SetUp() override
    {
        // Each account tests a different edge of 01/03 to 31/03. 000003 is open but due in April.
        // 000004 was due in February and received on 05/03, so it counts as received in March;
        // 000005 is the reverse, due on 12/03 but received on 02/04. 000006 belongs to MARIA
        // SILVA, which a filter of MARIA must not match, as the comparison is for equality and not
        // for a prefix.
        const QList<Account> accounts{
            {"000001",
             QStringLiteral("MARIA"),
             d(10, 3, 2024),
             "A",
             "DINHEIRO",
             QStringLiteral("SERVIÇOS"),
             "CORTE",
             {}},
            {"000002",
             QStringLiteral("D'ÁVILA"),
             d(15, 3, 2024),
             "A",
             "CHEQUE",
             QStringLiteral("PRODUTOS"),
             "ESCOVA",
             {}},
            {"000003",
             QStringLiteral("MARIA"),
             d(10, 4, 2024),
             "A",
             "DINHEIRO",
             QStringLiteral("SERVIÇOS"),
             "FORA",
             {}},
            {"000004", QStringLiteral("MARIA"), d(20, 2, 2024), "B", "DINHEIRO", QStringLiteral("SERVIÇOS"),
             "RECMARCO", d(5, 3, 2024)},
            {"000005", QStringLiteral("D'ÁVILA"), d(12, 3, 2024), "B", "CHEQUE", QStringLiteral("PRODUTOS"),
             "RECABRIL", d(2, 4, 2024)},
            {"000006",
             QStringLiteral("MARIA SILVA"),
             d(11, 3, 2024),
             "A",
             "DINHEIRO",
             QStringLiteral("PRODUTOS"),
             "OUTRA",
             {}},
        };
        // The amount is always 100; C14 gets 90 when there is a received date and 0 when the date
        // is null.
        for (const Account& a : accounts)
            test::addReceivable(ctx.folder(), QString::fromLatin1(a.code), a.client, a.due,
                                Money::fromUnits(100), QString::fromLatin1(a.status),
                                {{QStringLiteral("C4"), QString::fromLatin1(a.form)},
                                 {QStringLiteral("C10"), a.plan},
                                 {QStringLiteral("C9"), QString::fromLatin1(a.description)},
                                 {QStringLiteral("C11"), a.received},
                                 {QStringLiteral("C14"),
                                  QVariant::fromValue(Money::fromUnits(a.received.isValid() ? 90 : 0))}});
    }

    // Renders one report over the whole of March, both end days included. An empty filter is
    // passed for the reports that take none.
    QString printed(Report report, const QString& filter)
    {
        const ReportEnvironment environment{ctx.folder(), QStringLiteral("SALÃO BELA"), d(1, 4, 2024)};
        auto document = buildReport(request(report, d(1, 3, 2024), d(31, 3, 2024), filter), environment);
        return test::renderedText(*document);
    }
};

// The whole string is compared, so the double spaces, the mixed case of the field names and the
// months and days without leading zeros are part of what is expected.
TEST_F(ReceivableReportsTest, FormulaKeepsTheProgramsTextAndQuotesTheTypedValue)
{
    EXPECT_EQ(
        selection(Report::OpenByClient, d(1, 3, 2024), d(31, 3, 2024), QStringLiteral("MARIA")),
        QStringLiteral("({CADA.TP} =  'A') and ({CADA.c6} =  'MARIA') and {CADA.C2} >= Date ( 2024,3,1) "
                       "and  {CADA.C2} <= Date ( 2024,3,31)"));
    EXPECT_EQ(
        selection(Report::Received, d(1, 3, 2024), d(31, 3, 2024)),
        QStringLiteral("({CADA.TP} =  'B') and {CADA.C11} >= Date ( 2024,3,1) and  {CADA.C11} <= Date ( "
                       "2024,3,31)"));
    // Every quote in the typed value is doubled, so X') or ('1' = '1 becomes X'') or (''1'' = ''1
    // and remains a single literal compared with c4, instead of closing it and adding a condition.
    EXPECT_EQ(
        selection(Report::ReceivedByType, d(1, 3, 2024), d(2, 3, 2024), QStringLiteral("X') or ('1' = '1")),
        QStringLiteral("({CADA.TP} =  'B') and ({CADA.c4} =  'X'') or (''1'' = ''1') and {CADA.C11} >= "
                       "Date ( 2024,3,1) and  {CADA.C11} <= Date ( 2024,3,2)"));
}

TEST_F(ReceivableReportsTest, EachReportPrintsTheAccountsItSelects)
{
    // The words in listed must be printed and those in left must not; an account in neither is
    // simply not checked.
    struct Case
    {
        Report report;
        QString filter;
        QStringList listed;
        QStringList left;
    };
    // Splits on single spaces. A case that expects no account uses {} rather than an empty text,
    // which would split into one empty word, and every text contains that.
    const auto l = [](const char* words) { return QString::fromLatin1(words).split(QLatin1Char(' ')); };
    const QList<Case> cases{
        {Report::Open, {}, l("CORTE ESCOVA OUTRA"), l("FORA RECMARCO RECABRIL")},
        {Report::OpenByClient, QStringLiteral("MARIA"), l("CORTE"), l("OUTRA ESCOVA FORA RECMARCO")},
        {Report::OpenByClient, QStringLiteral("D'ÁVILA"), l("ESCOVA"), l("CORTE RECABRIL")},
        {Report::OpenByType, QStringLiteral("CHEQUE"), l("ESCOVA"), l("CORTE OUTRA RECABRIL")},
        {Report::OpenByPlan, QStringLiteral("SERVIÇOS"), l("CORTE"), l("ESCOVA OUTRA FORA RECMARCO")},
        {Report::OpenGroupedByPlan, {}, l("CORTE ESCOVA OUTRA"), l("FORA RECMARCO")},
        // Received: by the day received, not the due date.
        {Report::Received, {}, l("RECMARCO"), l("RECABRIL CORTE")},
        {Report::ReceivedByClient, QStringLiteral("MARIA"), l("RECMARCO"), l("CORTE RECABRIL")},
        {Report::ReceivedByClient, QStringLiteral("D'ÁVILA"), {}, l("RECMARCO ESCOVA RECABRIL")},
        {Report::ReceivedByType, QStringLiteral("DINHEIRO"), l("RECMARCO"), l("CORTE OUTRA")},
        {Report::ReceivedByPlan, QStringLiteral("SERVIÇOS"), l("RECMARCO"), l("CORTE")},
        {Report::ReceivedByPlan, QStringLiteral("PRODUTOS"), {}, l("RECMARCO RECABRIL ESCOVA")},
    };
    for (const Case& c : cases) {
        const QString text = printed(c.report, c.filter);
        // Put in front of each failure, since all the cases share one loop and the line number
        // alone would not tell which report and filter failed.
        const std::string where =
            info(c.report).caption.toStdString() + " / " + c.filter.toStdString() + "\n" + text.toStdString();
        // A blank rendering would satisfy every absence check, and the cases with nothing listed
        // would then pass without a report having been printed.
        EXPECT_FALSE(text.isEmpty()) << where;
        for (const QString& word : c.listed)
            EXPECT_TRUE(text.contains(word)) << word.toStdString() << " missing in " << where;
        for (const QString& word : c.left)
            EXPECT_FALSE(text.contains(word)) << word.toStdString() << " listed in " << where;
    }
}

} // namespace
