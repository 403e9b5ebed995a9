/*
 * Checks the day's cash coupon from its content to the printer: couponText lays it out,
 * couponBytes gives the bytes to send, and writeToReceiptPrinter writes them to a device path. The
 * layout is compared byte by byte, so a change in spacing or line order shows up here.
 */
#include "support/TempFolder.h"

#include "cash/DayCashPrint.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tervix;
using namespace tervix::daycashprint;

namespace {

const char* const Rule = "      =====================================\n";

TEST(DayCashPrint, CouponByteForByte)
{
    CouponContent c;
    c.salonName = QStringLiteral("SALÃO D'ÁVILA");
    c.day = QDate(2026, 1, 2);
    // Debits and credits alternate here but print in separate sections, each in list order, debits
    // first. The Estorno entry appears in neither. The amount ",50" gains its leading zero in
    // print.
    c.entries = {
        {QStringLiteral("Crédito"), QStringLiteral("CORTE 50%"), QStringLiteral("1.234,50")},
        {QStringLiteral("Débito"), QStringLiteral("CAFÉ"), QStringLiteral(",50")},
        {QStringLiteral("Estorno"), QStringLiteral("FORA"), QStringLiteral("9,00")},
        {QStringLiteral("Débito"), QStringLiteral("LUZ"), QStringLiteral("80,00")},
    };
    c.debits = QStringLiteral("80,50");
    c.credits = QStringLiteral("1.234,50");
    // Given without decimals, the balance prints as -80,00.
    c.balance = QStringLiteral("-80");

    QByteArray expected;
    expected += " \n \n";
    expected += Rule;
    // Accented letters are single Latin-1 bytes, not UTF-8 pairs. A hex escape runs on while hex
    // digits follow, so the letter after it matters: O and V end it here.
    expected += "  SAL\xC3O D'\xC1VILA\n";
    expected += "  RELATORIO DE CAIXA\n";
    expected += "  DATA: 02/01/2026\n";
    expected += Rule;
    expected += "       SAIDAS - DESCRITIVO    VALOR\n";
    expected += Rule;
    expected += "CAF\xC9  -  0,50\n";
    expected += "LUZ  -  80,00\n";
    expected += Rule;
    expected += "      ENTRADAS - DESCRITIVO    VALOR\n";
    expected += Rule;
    expected += "CORTE 50%  -  1.234,50\n";
    expected += Rule;
    expected += "  DEBITOS  80,50\n";
    expected += "  CREDITOS 1.234,50\n";
    expected += "  SALDO    -80,00\n";
    expected += Rule;
    expected += " \n \n \n \n";
    expected += "\x1bi\n";
    EXPECT_EQ(couponBytes(c), expected);
}

TEST(DayCashPrint, EmptyListStillPrintsTheWholeCoupon)
{
    CouponContent c;
    c.salonName = QStringLiteral("SALÃO");
    c.day = QDate(2025, 12, 31);
    c.debits = c.credits = c.balance = QStringLiteral("0,00");
    const QString text = couponText(c);
    // With no debits the two rules around that section meet with nothing between them.
    EXPECT_TRUE(text.contains(QStringLiteral("       SAIDAS - DESCRITIVO    VALOR\n") +
                              QString::fromLatin1(Rule) + QString::fromLatin1(Rule) +
                              QStringLiteral("      ENTRADAS")));
    // The 22 line ends belong to the fixed layout; the coupon above has three more, one for each
    // printed entry.
    EXPECT_EQ(text.count(u'\n'), 22);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\x1bi\n")));
}

TEST(DayCashPrint, WritesRawBytesToTheReceiptPrinterAndTellsWhenItCannot)
{
    test::TempFolder temp(false);
    // A path in the temporary folder takes the printer's place, so what was written can be read
    // back.
    const QString device = temp.path() + QStringLiteral("/lp0");
    // The length is given because the bytes are raw data: ESC, i, a line end and 0xC1, which is
    // not valid UTF-8 and must arrive unchanged.
    const QByteArray bytes("\x1bi\n\xC1", 4);
    QString error;
    ASSERT_TRUE(writeToReceiptPrinter(device, bytes, &error)) << error.toStdString();
    QFile f(device);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);

    // The parent folder does not exist, so opening fails; the message is compared just by its
    // beginning.
    EXPECT_FALSE(writeToReceiptPrinter(temp.path() + QStringLiteral("/missing/lp0"), bytes, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Não foi possível abrir a impressora de cupons")));
}

} // namespace
