/*
 * Checks the ABC curve of the items sold in a period. Sales are posted to a temporary salon,
 * abccurve::run reads them between two dates, and its ranking, curve and total are compared with
 * figures worked out by hand. The run also leaves rows in the tmp table of TMP4x.MDB, which the
 * tests open afterwards to see what the last run wrote.
 */
#include "CommissionFixture.h"

#include "commissions/AbcCurve.h"

#include <gtest/gtest.h>

using namespace tervix;
using namespace tervix::test;

namespace {

// Both days belong to the period: sales on First and on Last are counted, one on the day after
// Last is not.
const QDate First(2026, 11, 1);
const QDate Last(2026, 11, 30);

} // namespace

TEST(AbcCurve, RanksByQuantityWithSharesRunningTotalsAndClasses)
{
    CommissionSalon salon;
    // CORTE 50 (two professionals, first and last day), CREME 30, ESCOVA 15, GEL 5: 100 in all.
    salon.sale(QStringLiteral("000001"), First, QStringLiteral("ANA"), QStringLiteral("CORTE"), "10",
               QStringLiteral("SERV"), {}, "20");
    salon.sale(QStringLiteral("000002"), Last, QStringLiteral("BIA"), QStringLiteral("CORTE"), "10",
               QStringLiteral("SERV"), {}, "30");
    salon.sale(QStringLiteral("000003"), Last, QStringLiteral("ANA"), QStringLiteral("CREME"), "10",
               QStringLiteral("00004"), {}, "29,6");
    salon.sale(QStringLiteral("000003"), Last, QStringLiteral("ANA"), QStringLiteral("ESCOVA"), "10",
               QStringLiteral("SERV"), {}, "15");
    salon.sale(QStringLiteral("000004"), Last, QStringLiteral("ANA"), QStringLiteral("GEL"), "10",
               QStringLiteral("00009"), {}, "5");
    // One day past the period. If it were counted, GEL would lead with 505 and the total would be
    // 600.
    salon.sale(QStringLiteral("000005"), Last.addDays(1), QStringLiteral("ANA"), QStringLiteral("GEL"), "10",
               QStringLiteral("00009"), {}, "500");

    const auto r = abccurve::run(salon.folder(), First, Last);
    // A list of another size ends the test here, since the lines below index it.
    ASSERT_EQ(r.ranking.size(), 4);
    EXPECT_EQ(r.ranking[0].name, QStringLiteral("CORTE"));
    EXPECT_EQ(r.ranking[0].code, QStringLiteral("SERV"));
    EXPECT_EQ(r.ranking[1].quantity, 30); // 29,6 rounded
    EXPECT_EQ(r.ranking[1].code, QStringLiteral("00004"));
    EXPECT_EQ(r.total, 100);

    QStringList curve;
    for (const auto& row : r.curve)
        curve << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(row.share, abccurve::quantityText(row.item.quantity), row.item.name,
                          abccurve::quantityText(row.accumulated))
                     .arg(row.grade);
    // The grade follows the running total: 80 of 100 is still A, 95 is B and 100 is C. Shares are
    // padded to two whole digits and quantities to five.
    EXPECT_EQ(curve, (QStringList{QStringLiteral("50,00 %|00050|CORTE|00050|A"),
                                  QStringLiteral("30,00 %|00030|CREME|00080|A"),
                                  QStringLiteral("15,00 %|00015|ESCOVA|00095|B"),
                                  QStringLiteral("05,00 %|00005|GEL|00100|C")}));

    // The work table keeps the second filling, its codes behind ">".
    DataFile work(salon.folder(), QStringLiteral("TMP4x.MDB"));
    EXPECT_EQ(work.column(QStringLiteral("SELECT A2 FROM tmp ORDER BY A1 DESC")),
              (QStringList{QStringLiteral(">SERV"), QStringLiteral(">00004"), QStringLiteral(">SERV"),
                           QStringLiteral(">00009")}));
}

TEST(AbcCurve, OneItemIsAllAndAnEmptyPeriodShowsNothing)
{
    CommissionSalon salon;
    salon.sale(QStringLiteral("000001"), First, QStringLiteral("ANA"), QStringLiteral("CORTE"), "10");
    const auto one = abccurve::run(salon.folder(), First, First);
    ASSERT_EQ(one.curve.size(), 1);
    EXPECT_EQ(one.curve[0].share, QStringLiteral("100,00 %"));
    EXPECT_EQ(one.curve[0].accumulated, 1);
    // The running total is at 100 % here too, yet a single item is graded A, unlike GEL at the end
    // of the longer curve.
    EXPECT_EQ(one.curve[0].grade, u'A');

    const auto none = abccurve::run(salon.folder(), Last, Last);
    EXPECT_TRUE(none.ranking.isEmpty());
    EXPECT_TRUE(none.curve.isEmpty());
    DataFile work(salon.folder(), QStringLiteral("TMP4x.MDB"));
    // The run before left CORTE in this table, so a run that finds no sales still has to empty it.
    EXPECT_EQ(work.scalar(QStringLiteral("SELECT COUNT(*) FROM tmp")).toInt(), 0);
}
