/*
 * Writes sale lines into a temporary data folder and reads them back as one client's purchase
 * history. Rows go in through addSaleLine, then PurchaseHistory is asked for a name and its answer
 * compared in order, which pins the name match, the date order and which repeats collapse. The
 * second test asks twice over the same rows, without and with notes.
 */
#include "support/Records.h"
#include "support/TempFolder.h"

#include "ticket/PurchaseHistory.h"

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Flattens each line to date|item|subtotal|professional so that a mismatch prints readable text.
// An absent subtotal becomes "-", which keeps it apart from a real zero: the BRINDE line below
// must read 0,00.
QStringList shown(const QList<PurchaseHistory::Line>& lines)
{
    QStringList out;
    for (const auto& l : lines)
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(l.date.toString(QStringLiteral("dd/MM/yyyy")), l.item,
                        l.subtotal ? l.subtotal->toString() : QStringLiteral("-"), l.professional);
    return out;
}

TEST(PurchaseHistory, LinesOfTheClientIgnoringCaseOldestFirstRepeatsOfOneSaleOnce)
{
    test::TempFolder temp;
    DataFolder& f = temp.folder();
    const auto line = [&](const char* sale, const QString& client, const QDate& date, const QString& item,
                          Money value, const char* professional) {
        test::addSaleLine(f, QString::fromLatin1(sale), client, date, item, value,
                          {{QStringLiteral("profissi"), QString::fromLatin1(professional)}});
    };
    // Written first although dated after sale 000001, so the expected order cannot come from the
    // order of writing.
    line("000002", QStringLiteral("Maria"), QDate(2024, 3, 10), QStringLiteral("ESCOVA"),
         Money::fromUnits(40), "ANA");
    // Two equal lines of one sale show once; the same service in another sale shows again.
    line("000001", QStringLiteral("MARIA"), QDate(2024, 2, 1), QStringLiteral("CORTE"), Money::fromUnits(50),
         "BIA");
    line("000001", QStringLiteral("MARIA"), QDate(2024, 2, 1), QStringLiteral("CORTE"), Money::fromUnits(50),
         "BIA");
    line("000003", QStringLiteral("MARIA"), QDate(2024, 4, 2), QStringLiteral("CORTE"), Money::fromUnits(50),
         "BIA");
    // Same sale and day as the line above but another item, so it is no repeat, and its zero value
    // must not hide it.
    line("000003", QStringLiteral("MARIA"), QDate(2024, 4, 2), QStringLiteral("BRINDE"), Money(), "BIA");
    line("000004", QStringLiteral("MARIA SILVA"), QDate(2024, 1, 5), QStringLiteral("UNHA"),
         Money::fromUnits(20), "ANA");
    // The lookup as d'ávila has to cope with the quote and match Á with á, not just the plain
    // letters.
    line("000005", QStringLiteral("D'ÁVILA"), QDate(2024, 1, 6), QStringLiteral("UNHA"), Money::fromUnits(20),
         "ANA");

    EXPECT_EQ(shown(PurchaseHistory(f).of(QStringLiteral("MARIA"))),
              (QStringList{"01/02/2024|CORTE|50,00|BIA", "10/03/2024|ESCOVA|40,00|ANA",
                           "02/04/2024|CORTE|50,00|BIA", "02/04/2024|BRINDE|0,00|BIA"}));
    EXPECT_EQ(shown(PurchaseHistory(f).of(QStringLiteral("d'ávila"))),
              QStringList{"06/01/2024|UNHA|20,00|ANA"});
    EXPECT_TRUE(PurchaseHistory(f).of(QStringLiteral("NINGUÉM")).isEmpty());
}

// The ticket's history and the agenda's answer by the same rule; the ticket's shows the notes, so
// two lines of one sale that differ in their note alone are two lines there and one in the agenda's.
TEST(PurchaseHistory, TheNoteTellsLinesOfOneSaleApartOnlyWhereItIsListed)
{
    test::TempFolder temp;
    DataFolder& f = temp.folder();
    // The first two notes differ in case alone and count as one even where notes are listed, the
    // first spelling staying; nuca is a real difference.
    for (const char* note : {"franja", "FRANJA", "nuca"})
        test::addSaleLine(f, QStringLiteral("000001"), QStringLiteral("MARIA"), QDate(2024, 2, 1),
                          QStringLiteral("CORTE"), Money::fromUnits(50),
                          {{QStringLiteral("profissi"), QStringLiteral("BIA")},
                           {QStringLiteral("MEMO2"), QString::fromLatin1(note)}});
    EXPECT_EQ(shown(PurchaseHistory(f).of(QStringLiteral("MARIA"))),
              QStringList{"01/02/2024|CORTE|50,00|BIA"});
    QStringList notes;
    for (const auto& l : PurchaseHistory(f).of(QStringLiteral("MARIA"), PurchaseHistory::Notes::Listed))
        notes << l.note;
    EXPECT_EQ(notes, (QStringList{"franja", "nuca"}));
}

} // namespace
