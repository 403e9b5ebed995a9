#include "CommissionFixture.h"

#include "commissions/CommissionBook.h"

#include <gtest/gtest.h>

using namespace tervix;
using namespace tervix::test;

namespace {

const QDate First(2026, 11, 1);
const QDate Last(2026, 11, 30);

QStringList items(const QList<CommissionLine>& lines)
{
    QStringList out;
    for (const CommissionLine& l : lines)
        out << l.item + u'=' + commission::rateText(l.rate) + u'/' + l.commission.toString(4);
    return out;
}

struct CommissionBookTest : ::testing::Test
{
    CommissionSalon salon;
    CommissionBook book{salon.folder()};

    CommissionBookTest()
    {
        salon.professional(QStringLiteral("ANA"), "5", QStringLiteral("B"), QStringLiteral("Ana Souza"));
        salon.professional(QStringLiteral("BIA"), "10", QStringLiteral("A"));
        salon.service(QStringLiteral("CORTE"), "20", "30", "40");
        salon.service(QStringLiteral("ESCOVA"), "10", "", "");
    }
};

} // namespace

TEST_F(CommissionBookTest, ListsTheProfessionalsLinesOfThePeriodWithEachRate)
{
    salon.sale(QStringLiteral("000001"), First, QStringLiteral("ANA"), QStringLiteral("CORTE"), "100");
    salon.sale(QStringLiteral("000001"), First, QStringLiteral("ANA"), QStringLiteral("ESCOVA"), "50");
    salon.sale(QStringLiteral("000002"), Last, QStringLiteral("ANA"), QStringLiteral("Corte"), "100",
               QStringLiteral("00007"));
    salon.sale(QStringLiteral("000003"), Last, QStringLiteral("BIA"), QStringLiteral("CORTE"), "100");
    salon.sale(QStringLiteral("000004"), Last.addDays(1), QStringLiteral("ANA"), QStringLiteral("CORTE"),
               "100");
    salon.sale(QStringLiteral("000005"), First.addDays(-1), QStringLiteral("ANA"), QStringLiteral("CORTE"),
               "100");

    // A name typed in another case finds the lines; a product named like a service takes the fixed 5 %.
    const auto ana =
        book.lines({First, Last, QStringLiteral("ana"), false, commission::Mode::ByService, false});
    EXPECT_EQ(items(ana), (QStringList{QStringLiteral("CORTE=30/30,0000"), QStringLiteral("ESCOVA=0/0,0000"),
                                       QStringLiteral("Corte=5/5,0000")}));
    EXPECT_EQ(ana[0].client, QStringLiteral("MARIA D'ÁVILA"));
    EXPECT_EQ(ana[0].state, QStringLiteral("A PAGAR"));

    const auto products =
        book.lines({First, Last, QStringLiteral("ANA"), true, commission::Mode::Fixed, false});
    EXPECT_EQ(items(products), QStringList{QStringLiteral("Corte=5/5,0000")});

    // Every professional, fixed mode: BIA's 10 % first; ANA's 5 % first as well.
    const auto all = book.lines({First, Last, QString(), false, commission::Mode::Fixed, false});
    EXPECT_EQ(items(all),
              (QStringList{QStringLiteral("CORTE=5/5,0000"), QStringLiteral("ESCOVA=5/2,5000"),
                           QStringLiteral("Corte=5/5,0000"), QStringLiteral("CORTE=10/10,0000")}));
}

TEST_F(CommissionBookTest, AnUnregisteredProfessionalEarnsNothing)
{
    salon.sale(QStringLiteral("000001"), First, QStringLiteral("GHOST"), QStringLiteral("CORTE"), "100");
    salon.sale(QStringLiteral("000001"), First, QStringLiteral("GHOST"), QStringLiteral("CREME"), "100",
               QStringLiteral("00003"));
    for (auto mode : {commission::Mode::Fixed, commission::Mode::ByService})
        EXPECT_EQ(items(book.lines({First, Last, QString(), false, mode, false})),
                  (QStringList{QStringLiteral("CORTE=0/0,0000"), QStringLiteral("CREME=0/0,0000")}));
}

TEST_F(CommissionBookTest, TheVoucherListCollapsesLinesEqualInEveryListedField)
{
    salon.sale(QStringLiteral("000001"), First, QStringLiteral("ANA"), QStringLiteral("CORTE"), "100");
    salon.sale(QStringLiteral("000001"), First, QStringLiteral("ANA"), QStringLiteral("CORTE"), "100");
    EXPECT_EQ(
        book.lines({First, Last, QStringLiteral("ANA"), false, commission::Mode::ByService, true}).size(), 1);
    EXPECT_EQ(
        book.lines({First, Last, QStringLiteral("ANA"), false, commission::Mode::ByService, false}).size(),
        2);
}

TEST_F(CommissionBookTest, VouchersPaidAreTheCashDebitsTaggedValeWithinThePeriodsBounds)
{
    salon.voucherPaid(QStringLiteral("0000001"), First.addDays(-1), "1", QStringLiteral("ANA"));
    salon.voucherPaid(QStringLiteral("0000002"), First, "10", QStringLiteral("ANA"));
    salon.voucherPaid(QStringLiteral("0000003"), Last, "0,50", QStringLiteral("ana"));
    salon.voucherPaid(QStringLiteral("0000004"), Last.addDays(1), "100", QStringLiteral("ANA"));
    salon.voucherPaid(QStringLiteral("0000005"), Last, "200", QStringLiteral("ANA"), QStringLiteral("vale"));
    salon.voucherPaid(QStringLiteral("0000006"), Last, "300", QStringLiteral("BIA"));
    salon.voucherPaid(QStringLiteral("0000007"), Last, "400", QStringLiteral("ANA CLARA"));
    salon.voucherPaid(QStringLiteral("0000008"), Last, "500", QStringLiteral("AN"));

    const auto paid = book.vouchersPaid(QStringLiteral("ANA"), First, Last);
    ASSERT_EQ(paid.size(), 2);
    EXPECT_EQ(paid[0].date, First);
    EXPECT_EQ(paid[1].date, Last);
    EXPECT_EQ(CommissionBook::total(paid), reais("10,50"));
    EXPECT_TRUE(book.vouchersPaid(QStringLiteral("ANA"), Last.addDays(2), Last.addDays(9)).isEmpty());
}

TEST_F(CommissionBookTest, FindsTheProfessionalIgnoringLetterCase)
{
    auto p = book.professional(QStringLiteral("ana"));
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->nickname, QStringLiteral("ANA"));
    EXPECT_EQ(p->fullName, QStringLiteral("Ana Souza"));
    EXPECT_EQ(p->terms.tableLetter, QStringLiteral("B"));
    EXPECT_FALSE(book.professional(QStringLiteral("AN")).has_value());
}
