/*
 * Stores a client and a cash entry through the test builders, then reads their columns back with
 * plain SQL to see the form each value took.
 */
#include "support/Records.h"
#include "support/TempFolder.h"

#include "data/DataFile.h"

#include <gtest/gtest.h>

using namespace tervix;

// The builders store money and dates in the types the schema gives them.
TEST(Records, BuildersStoreTypedValues)
{
    test::TempFolder t;
    test::addClient(t.folder(), QStringLiteral("00001"), QStringLiteral("D'ÁVILA"),
                    {{QStringLiteral("A9"), QStringLiteral("0503")}});
    test::addCashEntry(t.folder(), QStringLiteral("0000001"), QDate(2026, 1, 31), QStringLiteral("Crédito"),
                       *Money::parse(QStringLiteral("1.234,56")), QStringLiteral("D'ÁVILA"));
    DataFile cash(t.folder(), QStringLiteral("Caixa.Mdb"));
    Rows q = cash.query(QStringLiteral("SELECT A1, A5 FROM CADA"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("2026-01-31"));
    // Raw money counts ten-thousandths: 1.234,56 is 1234.56 x 10000 = 12345600.
    EXPECT_EQ(q.value(1).toLongLong(), 12345600);
    DataFile clients(t.folder(), QStringLiteral("CLIENTE.Mdb"));
    // The name goes in as a bound value, so its apostrophe needs no doubling in the SQL.
    EXPECT_EQ(
        clients.scalar(QStringLiteral("SELECT A9 FROM CLIENTE WHERE A1 = ?"), {QStringLiteral("D'ÁVILA")})
            .toString(),
        QStringLiteral("0503"));
}
