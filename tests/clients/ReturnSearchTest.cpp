/*
 * Checks the search for clients without a sale between two dates, from the phone text it lists to
 * the rows it leaves in the TMP12.MDB buffer. The search tests build a temporary data folder,
 * register clients and sale lines in it, and compare the names that come back. Sales are tied to
 * clients by name, so the cases vary letter case, accents, apostrophes and longer forms of a name.
 * The buffer test fills the table twice, because a second fill must leave nothing of the first.
 */
#include "support/Records.h"
#include "support/TempFolder.h"

#include "clients/ReturnSearch.h"
#include "data/DataFile.h"

#include <gtest/gtest.h>

using namespace tervix;

namespace {

QStringList names(const QList<returnsearch::Client>& clients)
{
    QStringList out;
    for (const auto& c : clients)
        out << c.name;
    return out;
}

} // namespace

// Eight or more bare digits are cut from the right: four after the dash, four before it, and the
// rest in the parentheses. 0113456789 first loses its leading zero, so 113456789 gives 6789, 1345
// and 1. Text with punctuation and empty text come back unchanged.
TEST(ReturnSearch, PhonesFillThePatternFromTheRight)
{
    const struct
    {
        const char* stored;
        const char* listed;
    } cases[] = {
        {"1198765432", "(11)9876-5432"},
        {"12345678", "()1234-5678"},
        {"11987654321", "(119)8765-4321"},
        {"0113456789", "(1)1345-6789"},
        {"(11) 9876-5432", "(11) 9876-5432"},
        {"", ""},
        {"98-76", "98-76"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(returnsearch::phoneAsListed(QString::fromUtf8(c.stored)), QString::fromUtf8(c.listed))
            << c.stored;
}

TEST(ReturnSearch, ListsClientsWithNoSaleInThePeriodBothDaysIncluded)
{
    test::TempFolder temp;
    // The reference points into temp, so temp has to stay alive as long as f is used.
    DataFolder& f = temp.folder();
    // Registered out of name order: the list follows the code.
    test::addClient(f, QStringLiteral("00004"), QStringLiteral("DORA"));
    // ANA alone gets a phone and an e-mail, which the checks on found[0] read back.
    test::addClient(f, QStringLiteral("00001"), QStringLiteral("ANA"),
                    {{QStringLiteral("A2"), QStringLiteral("12345678")},
                     {QStringLiteral("A14"), QStringLiteral("ana@x.com")}});
    test::addClient(f, QStringLiteral("00002"), QStringLiteral("BIA"));
    test::addClient(f, QStringLiteral("00003"), QStringLiteral("CAIO"));
    test::addClient(f, QStringLiteral("00005"), QStringLiteral("JOSÉ D'ÁVILA"));
    test::addClient(f, QStringLiteral("00006"), QStringLiteral("EVA"));

    const QDate first(2026, 11, 17), last(2026, 12, 17);
    test::addSaleLine(f, QStringLiteral("000001"), QStringLiteral("BIA"), first, QStringLiteral("CORTE"),
                      Money::fromUnits(50)); // the first day counts
    test::addSaleLine(f, QStringLiteral("000002"), QStringLiteral("caio"), last, QStringLiteral("ESCOVA"),
                      Money::fromUnits(40)); // the last day counts, in any case of letters
    test::addSaleLine(f, QStringLiteral("000002"), QStringLiteral("caio"), last, QStringLiteral("UNHA"),
                      Money::fromUnits(20));
    test::addSaleLine(f, QStringLiteral("000003"), QStringLiteral("ANA"), first.addDays(-1),
                      QStringLiteral("CORTE"),
                      Money::fromUnits(50)); // the day before does not
    test::addSaleLine(f, QStringLiteral("000004"), QStringLiteral("DORA"), last.addDays(1),
                      QStringLiteral("CORTE"),
                      Money::fromUnits(50)); // nor the day after
    test::addSaleLine(f, QStringLiteral("000005"), QStringLiteral("JOSÉ D'ÁVILA"), QDate(2026, 12, 1),
                      QStringLiteral("CORTE"), Money::fromUnits(50));
    test::addSaleLine(f, QStringLiteral("000006"), QStringLiteral("EVA MARIA"), QDate(2026, 12, 1),
                      QStringLiteral("CORTE"), Money::fromUnits(50)); // another form of the name

    const auto found = returnsearch::clientsNotReturned(f, first, last);
    // BIA, CAIO and JOSÉ bought within the period. ANA's sale is on 16/11 and DORA's on 18/12, one
    // day outside at either end, and EVA stays listed because EVA MARIA is not her whole name.
    EXPECT_EQ(names(found), (QStringList{"ANA", "DORA", "EVA"}));
    // Stops the test here if the list is empty, since found[0] below needs an element.
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(found[0].phone, QStringLiteral("()1234-5678"));
    EXPECT_EQ(found[0].email, QStringLiteral("ana@x.com"));

    // A period in which nobody bought: everyone, in code order.
    EXPECT_EQ(names(returnsearch::clientsNotReturned(f, QDate(2020, 1, 1), QDate(2020, 1, 31))),
              (QStringList{"ANA", "BIA", "CAIO", "DORA", "JOSÉ D'ÁVILA", "EVA"}));
}

TEST(ReturnSearch, TheBufferHoldsOnlyTheLastList)
{
    test::TempFolder temp;
    DataFolder& f = temp.folder();
    returnsearch::fillReportBuffer(f, {{"OLD", "", ""}}, QStringLiteral("5"));
    returnsearch::fillReportBuffer(
        f,
        {{QStringLiteral("ANA"), QStringLiteral("()1234-5678"), QStringLiteral("a@x.com")},
         {QStringLiteral("D'ÁVILA"), QString(), QString()}},
        QStringLiteral("030"));
    DataFile buffer(f, QStringLiteral("TMP12.MDB"));
    // Ordering by rowid gives the rows as they were inserted. The 030 must keep its leading zero,
    // so it is stored as text.
    Rows q = buffer.query(QStringLiteral("SELECT X1, X2, X3, X8, C1, DI FROM A1 ORDER BY rowid"));
    QStringList rows;
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toString(), q.value(5).toString()}
                    .join(u'|');
    EXPECT_EQ(rows, (QStringList{"ANA|()1234-5678|a@x.com|030||", "D'ÁVILA|||030||"}));
}
