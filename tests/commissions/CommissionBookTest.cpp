/*
 * Checks how the commission book turns stored sales lines into commissions and finds the vouchers
 * already paid to a professional. The fixture fills a temporary salon through the program's own
 * writers, and the book then reads the same folder by period, name, kind of line, mode and
 * collapsing. The last test spoils one stored value at a time with plain SQL and expects the read
 * that needs it to refuse, naming where the value lies.
 */
#include "CommissionFixture.h"
#include "support/AnotherTool.h"

#include "commissions/CommissionBook.h"
#include "data/StoredAmount.h"

#include <functional>

#include <gtest/gtest.h>

using namespace tervix;
using namespace tervix::test;

namespace {

// Both bounds are inside the period, so the tests place sales and vouchers on these days and one
// day outside them.
const QDate First(2026, 11, 1);
const QDate Last(2026, 11, 30);

// Writes a line as item=rate/commission with four decimals, so one comparison covers the order,
// the rate and the amount: CORTE at 30 % on 100 gives CORTE=30/30,0000.
QStringList items(const QList<CommissionLine>& lines)
{
    QStringList out;
    for (const CommissionLine& l : lines)
        out << l.item + u'=' + commission::rateText(l.rate) + u'/' + l.commission.toString(4);
    return out;
}

struct CommissionBookTest : ::testing::Test
{
    // Declared before the book because members are initialised in this order and the book is built
    // from the salon's folder.
    CommissionSalon salon;
    CommissionBook book{salon.folder()};

    CommissionBookTest()
    {
        // ANA's letter is B, so by service she earns 30 % on CORTE, while her fixed rate is 5 %.
        // The two differ so that a result shows which one was used.
        salon.professional(QStringLiteral("ANA"), "5", QStringLiteral("B"), QStringLiteral("Ana Souza"));
        salon.professional(QStringLiteral("BIA"), "10", QStringLiteral("A"));
        salon.service(QStringLiteral("CORTE"), "20", "30", "40");
        // Only letter A has a rate here. ANA, on letter B, therefore earns 0 on ESCOVA by service,
        // with no fall back to her fixed 5 %.
        salon.service(QStringLiteral("ESCOVA"), "10", "", "");
    }
};

} // namespace

TEST_F(CommissionBookTest, ListsTheProfessionalsLinesOfThePeriodWithEachRate)
{
    salon.sale(QStringLiteral("000001"), First, QStringLiteral("ANA"), QStringLiteral("CORTE"), "100");
    salon.sale(QStringLiteral("000001"), First, QStringLiteral("ANA"), QStringLiteral("ESCOVA"), "50");
    // The code makes this a product line although its name matches the service CORTE but for
    // letter case.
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
    // The fourth field of the query keeps product lines only, so CORTE and ESCOVA, sold as
    // services, drop out.
    EXPECT_EQ(items(products), QStringList{QStringLiteral("Corte=5/5,0000")});

    // Every professional, fixed mode: BIA's 10 % first; ANA's 5 % first as well.
    const auto all = book.lines({First, Last, QString(), false, commission::Mode::Fixed, false});
    // The lines come in the order they were posted, not grouped by professional. ESCOVA shows the
    // kept decimals: 5 % of 50 is 2,5000.
    EXPECT_EQ(items(all),
              (QStringList{QStringLiteral("CORTE=5/5,0000"), QStringLiteral("ESCOVA=5/2,5000"),
                           QStringLiteral("Corte=5/5,0000"), QStringLiteral("CORTE=10/10,0000")}));
}

TEST_F(CommissionBookTest, AnUnregisteredProfessionalEarnsNothing)
{
    salon.sale(QStringLiteral("000001"), First, QStringLiteral("GHOST"), QStringLiteral("CORTE"), "100");
    salon.sale(QStringLiteral("000001"), First, QStringLiteral("GHOST"), QStringLiteral("CREME"), "100",
               QStringLiteral("00003"));
    // Neither the mode nor the kind of line matters without a registered professional: the lines
    // are still listed, with rate and commission at 0.
    for (auto mode : {commission::Mode::Fixed, commission::Mode::ByService})
        EXPECT_EQ(items(book.lines({First, Last, QString(), false, mode, false})),
                  (QStringList{QStringLiteral("CORTE=0/0,0000"), QStringLiteral("CREME=0/0,0000")}));
}

TEST_F(CommissionBookTest, TheVoucherListCollapsesLinesEqualInEveryListedField)
{
    // Two sales lines alike in what the list shows. With the query's last field true they count as
    // one; with it false both stay, so a commission total over the collapsed list would be lower.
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
    // The amounts differ widely, so a row wrongly let in would show in the total. This one lies a
    // day before the period.
    salon.voucherPaid(QStringLiteral("0000001"), First.addDays(-1), "1", QStringLiteral("ANA"));
    salon.voucherPaid(QStringLiteral("0000002"), First, "10", QStringLiteral("ANA"));
    // The name is matched without regard to letter case, so this voucher counts.
    salon.voucherPaid(QStringLiteral("0000003"), Last, "0,50", QStringLiteral("ana"));
    salon.voucherPaid(QStringLiteral("0000004"), Last.addDays(1), "100", QStringLiteral("ANA"));
    // The tag, unlike the name, is matched exactly: "vale" in lower case is no voucher.
    salon.voucherPaid(QStringLiteral("0000005"), Last, "200", QStringLiteral("ANA"), QStringLiteral("vale"));
    salon.voucherPaid(QStringLiteral("0000006"), Last, "300", QStringLiteral("BIA"));
    // With the next row, shows that the whole name is compared: neither a longer name that starts
    // with ANA nor a shorter one that ANA starts with is hers.
    salon.voucherPaid(QStringLiteral("0000007"), Last, "400", QStringLiteral("ANA CLARA"));
    salon.voucherPaid(QStringLiteral("0000008"), Last, "500", QStringLiteral("AN"));

    const auto paid = book.vouchersPaid(QStringLiteral("ANA"), First, Last);
    ASSERT_EQ(paid.size(), 2);
    EXPECT_EQ(paid[0].date, First);
    EXPECT_EQ(paid[1].date, Last);
    // 10 from the first day and 0,50 from the last; the other six rows add nothing.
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
    // The start of a nickname finds nobody; the whole nickname has to match.
    EXPECT_FALSE(book.professional(QStringLiteral("AN")).has_value());
}

// A subtotal, a rate or a voucher that another tool stored past the files' guards (beyond
// ±999.999.999,99, or the text "12,50") makes no commission and no voucher total: the read is
// refused naming the file, the field and the row, as a sum over the value is, and no figure is
// made of it.
TEST(CommissionFigures, AnAmountOrRateTheFilesRefuseIsNamedInsteadOfAFigure)
{
    // Builds a new book for the read and drops the result, since only whether the read throws
    // matters here.
    const auto lines = [](CommissionSalon& s, commission::Mode mode, bool collapse) {
        CommissionBook(s.folder()).lines({First, Last, QStringLiteral("ANA"), false, mode, collapse});
    };
    const auto vouchers = [](CommissionSalon& s) {
        CommissionBook(s.folder()).vouchersPaid(QStringLiteral("ANA"), First, Last);
    };
    // One way to spoil a stored value: the statement that does it, the read that has to meet it,
    // and the file, field and row the message must name.
    struct Case
    {
        const char* figure;
        const char* file;
        QString sql; // as the other tool runs it
        const char* field;
        QString row; // the row's code in the message; empty where the table has none
        // The lambdas stored here capture the helpers above by reference, so the cases must not
        // outlive this test's body.
        std::function<void(CommissionSalon&)> read;
    };
    const QString anaCode = QStringLiteral("00001");
    // Each read is chosen so that it needs the spoiled value. Fixed mode uses A8 because ANA's
    // rate is not zero, and ByService goes to the service's rate. In the last case C14 is set to
    // 0, so the voucher's amount has to come from C5, and it is C5 that must be named.
    const QList<Case> cases{
        {"a line's subtotal beyond the bound", "regi.mdb",
         QStringLiteral("UPDATE regi SET subtot = 9999999999901 WHERE nr = '000001'"), "subtot",
         QStringLiteral("000001"), [&](CommissionSalon& s) { lines(s, commission::Mode::ByService, false); }},
        {"a line's subtotal written as text, equal lines collapsed", "regi.mdb",
         QStringLiteral("UPDATE regi SET subtot = '12,50' WHERE nr = '000001'"), "subtot",
         QStringLiteral("000001"), [&](CommissionSalon& s) { lines(s, commission::Mode::ByService, true); }},
        {"the professional's fixed rate", "profi.mdb",
         QStringLiteral("UPDATE CLIENTE SET A8 = 9999999999901 WHERE CD = '%1'").arg(anaCode), "A8", anaCode,
         [&](CommissionSalon& s) { lines(s, commission::Mode::Fixed, false); }},
        {"the service's rate of a letter", "FILI.mdb",
         QStringLiteral("UPDATE FILI SET A4 = '12,50' WHERE A1 = 'CORTE'"), "A4", QString(),
         [&](CommissionSalon& s) { lines(s, commission::Mode::ByService, false); }},
        {"a voucher paid in cash", "Caixa.Mdb",
         QStringLiteral("UPDATE CADA SET A5 = 9999999999901 WHERE CODIGO = '0000001'"), "A5",
         QStringLiteral("0000001"), vouchers},
        {"a voucher settled in the payables", "Pagar.mdb",
         QStringLiteral("UPDATE CADA SET C14 = 9999999999901 WHERE CODIGO = '000001'"), "C14",
         QStringLiteral("000001"), vouchers},
        {"a voucher settled with no amount typed", "Pagar.mdb",
         QStringLiteral("UPDATE CADA SET C14 = 0, C5 = '12,50' WHERE CODIGO = '000001'"), "C5",
         QStringLiteral("000001"), vouchers},
    };
    // A fresh salon for each case, so a value spoiled in one cannot make the next one fail.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        CommissionSalon s;
        s.professional(QStringLiteral("ANA"), "5", QStringLiteral("B"));
        s.service(QStringLiteral("CORTE"), "20", "30", "40");
        s.sale(QStringLiteral("000001"), First, QStringLiteral("ANA"), QStringLiteral("CORTE"), "100");
        s.voucherPaid(QStringLiteral("0000001"), First, "10", QStringLiteral("ANA"));
        // A second voucher, settled in the payables instead of the cash. Both kinds must be
        // present and inside the period, or the cases that spoil them would have nothing to read.
        insertRow(s.folder(), QStringLiteral("Pagar.mdb"), QStringLiteral("CADA"),
                  {{QStringLiteral("CODIGO"), QStringLiteral("000001")},
                   {QStringLiteral("TP"), QStringLiteral("B")},
                   {QStringLiteral("C11"), First},
                   {QStringLiteral("C4"), CommissionBook::tag()},
                   {QStringLiteral("C6"), QStringLiteral("ANA")},
                   {QStringLiteral("C5"), QVariant::fromValue(reais("20"))},
                   {QStringLiteral("C14"), QVariant::fromValue(reais("20"))}});
        // The A8 statement looks for this code. With another one it would match no row, nothing
        // would be spoiled, and the case would fail for the wrong reason.
        ASSERT_EQ(ProfessionalStore(s.folder()).findByNickname(QStringLiteral("ANA")), anaCode);
        // Read as stored, the figures are made.
        EXPECT_NO_THROW(c.read(s));
        storeAsAnotherTool(s.folder().filePath(QString::fromLatin1(c.file)), c.sql);
        // Reaching the line after the read means no exception came, which is itself the failure.
        try {
            c.read(s);
            ADD_FAILURE() << "a figure was made over the refused value";
        } catch (const UnsummableAmount& e) {
            for (const QString& named : {QString::fromLatin1(c.file), QString::fromLatin1(c.field), c.row})
                EXPECT_TRUE(e.message().contains(named)) << qPrintable(e.message()) << " names no " << qPrintable(named);
        } catch (const std::exception& e) {
            // Handlers are tried in order, so this general one stands last and reports an error of
            // another kind with its own text.
            ADD_FAILURE() << "refused without naming the file, the field and the row: " << e.what();
        }
    }
}
