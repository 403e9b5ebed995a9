/*
 * Checks the period results: the list of cash debits, the password asked before a deletion, the
 * removal of one sales line and the marking of commissions as paid. Changes to the sales register
 * go by row id, taken from the file or from the lines the commission book listed, because a sale's
 * number and item do not single out a line. The register is read back after each change to see
 * that the other lines stayed as they were.
 */
#include "CommissionFixture.h"

#include "commissions/CashDebitListModel.h"
#include "commissions/CommissionBook.h"
#include "commissions/PeriodResults.h"
#include "foundation/PasswordHash.h"

#include <gtest/gtest.h>

using namespace tervix;
using namespace tervix::test;

namespace {

// Entries on either day count; those on the day after Last must stay out.
const QDate First(2026, 11, 1);
const QDate Last(2026, 11, 30);

// Shows the register as professional:item:payment state in the order of posting, so a test sees at
// once which lines are left and which are paid.
QStringList states(DataFolder& folder)
{
    DataFile regi(folder, QStringLiteral("regi.mdb"));
    return regi.column(
        QStringLiteral("SELECT profissi || ':' || produto || ':' || pcomi FROM regi ORDER BY rowid"));
}

} // namespace

TEST(PeriodResults, DebitsOfThePeriodIncludeBothBoundsAndNoCredit)
{
    CommissionSalon salon;
    salon.voucherPaid(QStringLiteral("0000001"), First, "10", QStringLiteral("ANA"));
    // Not tagged VALE and with its operation in lower case, yet still a debit: this list is wider
    // than that of vouchers paid.
    salon.voucherPaid(QStringLiteral("0000002"), Last, "0,50", QStringLiteral("LUZ"),
                      QStringLiteral("DINHEIRO"), QStringLiteral("débito"));
    // A credit inside the period. Its 99 would stand out in the total of 10,50 if it were taken.
    salon.voucherPaid(QStringLiteral("0000003"), Last, "99", QStringLiteral("VENDA"),
                      QStringLiteral("DINHEIRO"), QStringLiteral("Crédito"));
    salon.voucherPaid(QStringLiteral("0000004"), Last.addDays(1), "7", QStringLiteral("ANA"));

    CashDebitListModel debits(salon.folder());
    debits.showPeriod(First, Last);
    ASSERT_EQ(debits.rowCount(), 2);
    EXPECT_EQ(debits.cells(0)[CashDebitListModel::Code], QStringLiteral("0000001"));
    EXPECT_EQ(debits.cells(1)[CashDebitListModel::History], QStringLiteral("LUZ"));
    EXPECT_EQ(debits.total(), reais("10,50"));
    // Asking again gives the same, not its double.
    debits.showPeriod(First, Last);
    // The total starts from zero at each call; carried over, it would read 21,00.
    EXPECT_EQ(debits.total(), reais("10,50"));
}

TEST(PeriodResults, TheDeletionPasswordIsTheUsersOwnCheckedAgainstItsHash)
{
    CommissionSalon salon;
    insertRow(salon.folder(), QStringLiteral("a5us.Mdb"), QStringLiteral("a1"),
              {{QStringLiteral("a1"), QStringLiteral("ANA")},
               {QStringLiteral("a2"), HashPassword(QStringLiteral("segredo"))},
               {QStringLiteral("A4"), QStringLiteral("Resultados")},
               {QStringLiteral("A5"), QStringLiteral("Sim")}});
    // A second user with another password, so that a check against the wrong user's row would
    // show.
    insertRow(salon.folder(), QStringLiteral("a5us.Mdb"), QStringLiteral("a1"),
              {{QStringLiteral("a1"), QStringLiteral("BIA")},
               {QStringLiteral("a2"), HashPassword(QStringLiteral("outra"))},
               {QStringLiteral("A4"), QStringLiteral("Resultados")},
               {QStringLiteral("A5"), QStringLiteral("Sim")}});
    DataFile users(salon.folder(), QStringLiteral("a5us.Mdb"));
    // Reads the hash back as the file holds it, to be typed as a password below.
    const QString stored =
        users.scalar(QStringLiteral("SELECT a2 FROM a1 WHERE a1 = ?"), {QStringLiteral("ANA")}).toString();

    // A user name, the text typed and whether it must be accepted. Only ANA with her own password,
    // in the right letter case, passes. The stored hash must fail, which it would not if the typed
    // text were compared directly with the column. An empty user and one without a row fail as
    // well.
    struct Case
    {
        const char* user;
        QString typed;
        bool right;
    } cases[] = {
        {"ANA", QStringLiteral("segredo"), true},
        {"ANA", QStringLiteral("SEGREDO"), false},
        {"ANA", QStringLiteral("outra"), false}, // another user's password
        {"ANA", QString(), false},
        {"ANA", stored, false}, // the stored hash typed as it is
        {"", QStringLiteral("segredo"), false},
        {"CAIO", QStringLiteral("segredo"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(periodresults::deletionPasswordRight(salon.folder(), QString::fromLatin1(c.user), c.typed),
                  c.right)
            << c.user << " " << c.typed.toStdString();
}

TEST(PeriodResults, RemovesTheLineClickedEvenWhenTheSaleHoldsItsItemTwice)
{
    CommissionSalon salon;
    salon.sale(QStringLiteral("000001"), First, QStringLiteral("ANA"), QStringLiteral("CORTE"), "10");
    // The same sale holds CORTE twice, so its number and item fit two lines and only the row id
    // tells them apart.
    salon.sale(QStringLiteral("000001"), First, QStringLiteral("BIA"), QStringLiteral("CORTE"), "20");
    salon.sale(QStringLiteral("000001"), First, QStringLiteral("ANA"), QStringLiteral("ESCOVA"), "30");
    salon.sale(QStringLiteral("000002"), First, QStringLiteral("ANA"), QStringLiteral("CORTE"), "40");
    // Row ids in the order of posting, so ids[0] to ids[3] stand for the four sales above.
    const QStringList ids = DataFile(salon.folder(), QStringLiteral("regi.mdb"))
                                .column(QStringLiteral("SELECT rowid FROM regi ORDER BY rowid"));
    // The calls below index up to ids[3].
    ASSERT_EQ(ids.size(), 4);

    // BIA's CORTE, the second line of the sale: ANA's CORTE before it stays.
    EXPECT_TRUE(periodresults::removeSaleLine(salon.folder(), ids[1].toLongLong(), QStringLiteral("000001"),
                                              QStringLiteral("corte")));
    // ANA's three lines remain. The item was given in lower case and still matched, so the check
    // on it ignores letter case.
    EXPECT_EQ(states(salon.folder()),
              (QStringList{QStringLiteral("ANA:CORTE:A PAGAR"), QStringLiteral("ANA:ESCOVA:A PAGAR"),
                           QStringLiteral("ANA:CORTE:A PAGAR")}));
    // A line gone already, or a row that is not that sale's line with that item: nothing goes.
    EXPECT_FALSE(periodresults::removeSaleLine(salon.folder(), ids[1].toLongLong(), QStringLiteral("000001"),
                                               QStringLiteral("CORTE")));
    // This row exists but belongs to sale 000002, so the number does not agree.
    EXPECT_FALSE(periodresults::removeSaleLine(salon.folder(), ids[3].toLongLong(), QStringLiteral("000001"),
                                               QStringLiteral("CORTE")));
    // Right sale, but the row's item is ESCOVA, so a row id that no longer fits what was clicked
    // removes nothing.
    EXPECT_FALSE(periodresults::removeSaleLine(salon.folder(), ids[2].toLongLong(), QStringLiteral("000001"),
                                               QStringLiteral("CORTE")));
    EXPECT_EQ(states(salon.folder()).size(), 3);
}

TEST(PeriodResults, MarkingPaidTouchesOnlyTheListedLinesOfThatProfessional)
{
    CommissionSalon salon;
    salon.professional(QStringLiteral("ANA"), "10", QStringLiteral("A"));
    salon.sale(QStringLiteral("000001"), First, QStringLiteral("ANA"), QStringLiteral("CORTE"), "10");
    salon.sale(QStringLiteral("000001"), First, QStringLiteral("BIA"), QStringLiteral("CORTE"), "20");
    // The only product of the four lines, and so the only one the list below returns.
    salon.sale(QStringLiteral("000001"), First, QStringLiteral("ANA"), QStringLiteral("CREME"), "30",
               QStringLiteral("00004"));
    // Same professional, but after the period, so it is not listed and must stay unpaid.
    salon.sale(QStringLiteral("000002"), Last.addDays(1), QStringLiteral("ANA"), QStringLiteral("CORTE"),
               "40");

    // "Só produtos": only the cream is listed, so only the cream is paid.
    const auto listed =
        CommissionBook(salon.folder())
            .lines({First, Last, QStringLiteral("ANA"), true, commission::Mode::Fixed, false});
    // markPaid is given these ids and nothing about the period or the filter, so what it touches
    // depends wholly on what was listed.
    QList<qint64> ids;
    for (const CommissionLine& l : listed)
        ids << l.id;
    // The result is the number of lines marked.
    EXPECT_EQ(periodresults::markPaid(salon.folder(), ids), 1);
    // ANA's CORTE in the same sale stays unpaid as well: neither a shared number nor a shared
    // professional spreads the mark.
    EXPECT_EQ(states(salon.folder()),
              (QStringList{QStringLiteral("ANA:CORTE:A PAGAR"), QStringLiteral("BIA:CORTE:A PAGAR"),
                           QStringLiteral("ANA:CREME:PAGO"), QStringLiteral("ANA:CORTE:A PAGAR")}));
}
