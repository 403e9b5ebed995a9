/*
 * Checks the cash book against files in a temporary folder: entries are added through CashBook,
 * then read back as lists and as totals summed in SQL, and the two are held against each other.
 * Where a test needs a state the book's own methods don't produce, or wants to see what was
 * stored, it opens the file itself through DataFile. The totals by payment form also draw on the
 * receivables and card sales files, which are filled that way. Amounts keep four decimals
 * throughout and are rounded only when turned into text.
 */
#include "support/TempFolder.h"

#include "cash/CashBook.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Dates.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Reads a literal with a comma for the decimals and optional points for the thousands. The text
// has to parse, as the value is taken without a check.
Money reais(const char* text)
{
    return Money::parse(QString::fromUtf8(text)).value();
}

// The fixed history holds an apostrophe and the LIKE wildcards % and _, so text that plain SQL
// could misread goes through the tests that use this helper. Document, plan and salon name keep
// their defaults.
CashEntry entry(const QDate& date, const QString& operation, const char* amount, const QString& type = {})
{
    CashEntry e;
    e.date = date;
    e.operation = operation;
    e.amount = reais(amount);
    e.type = type;
    e.history = QStringLiteral("D'Ávila 50%_");
    return e;
}

// The order of the members matters: book is built on the folder of temp, so temp has to be
// declared first, and it is also destroyed last.
struct CashBookTest : ::testing::Test
{
    test::TempFolder temp;
    CashBook book{temp.folder()};
    const QString C = CashEntry::credit();
    const QString D = CashEntry::debit();
};

TEST_F(CashBookTest, AnEntryIsRecordedWithItsFieldsAndDeletedByItsCode)
{
    CashEntry e = entry(QDate(2026, 12, 31), C, "1.234,56", QStringLiteral("DINHEIRO"));
    e.document = QStringLiteral("123");
    e.plan = QStringLiteral("Receita Serviço/Produto");
    e.salonName = QStringLiteral("Salão D'Ávila");
    EXPECT_EQ(book.add(e), QStringLiteral("0000001"));

    const QList<CashEntry> stored = book.allEntries();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].code, QStringLiteral("0000001"));
    EXPECT_EQ(stored[0].date, QDate(2026, 12, 31));
    EXPECT_EQ(stored[0].operation, C);
    EXPECT_EQ(stored[0].document, QStringLiteral("123"));
    EXPECT_EQ(stored[0].type, QStringLiteral("DINHEIRO"));
    // The same amount in two units: 123456 hundredths here, and 12345600 ten-thousandths in column
    // A5 below, the unit that Money::raw() gives and the file stores.
    EXPECT_EQ(stored[0].amount, Money::fromHundredths(123456));
    EXPECT_EQ(stored[0].history, QStringLiteral("D'Ávila 50%_"));
    EXPECT_EQ(stored[0].plan, QStringLiteral("Receita Serviço/Produto"));
    EXPECT_EQ(stored[0].salonName, QStringLiteral("Salão D'Ávila"));
    {
        DataFile f(temp.folder(), QStringLiteral("Caixa.Mdb"));
        EXPECT_EQ(f.scalar(QStringLiteral("SELECT A1 FROM CADA")).toString(), QStringLiteral("2026-12-31"));
        EXPECT_EQ(f.scalar(QStringLiteral("SELECT A5 FROM CADA")).toLongLong(), 12345600);
    }

    // An unknown code and an empty one delete nothing, and the entry is still there to be removed
    // by its own code on the line after.
    EXPECT_FALSE(book.remove(QStringLiteral("0000002")).removed);
    EXPECT_FALSE(book.remove(QString()).removed);
    EXPECT_TRUE(book.remove(QStringLiteral("0000001")).removed);
    EXPECT_TRUE(book.allEntries().isEmpty());
    EXPECT_FALSE(book.remove(QStringLiteral("0000001")).removed); // a second delete finds nothing
}

TEST_F(CashBookTest, CodesFollowTheLargestRemainingCode)
{
    // Nine entries take the codes 1 to 9, so the next one shows the step to two digits with the
    // padding still seven wide.
    for (int i = 0; i < 9; ++i)
        book.add(entry(QDate(2026, 1, 1), C, "1,00"));
    EXPECT_EQ(book.add(entry(QDate(2026, 1, 1), C, "1,00")), QStringLiteral("0000010"));

    // The largest code deleted is given again; one freed in the middle never is.
    EXPECT_TRUE(book.remove(QStringLiteral("0000010")).removed);
    // With 10 and 5 gone the largest code left is 9, so the next entries get 10 and then 11. The
    // gap at 5 stays open.
    EXPECT_TRUE(book.remove(QStringLiteral("0000005")).removed);
    EXPECT_EQ(book.add(entry(QDate(2026, 1, 1), C, "1,00")), QStringLiteral("0000010"));
    EXPECT_EQ(book.add(entry(QDate(2026, 1, 1), C, "1,00")), QStringLiteral("0000011"));
}

TEST_F(CashBookTest, TheBookRefusesAnEighthDigit)
{
    {
        DataFile f(temp.folder(), QStringLiteral("Caixa.Mdb"));
        // The largest code that fits in seven digits, written straight into the file because
        // reaching it through add() would take millions of entries. The next code would be
        // 10000000, so add() has to throw and leave this row as the only one.
        f.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A2, A5) VALUES ('9999999', ?, 0)"), {C});
    }
    EXPECT_THROW(book.add(entry(QDate(2026, 1, 1), C, "1,00")), DataError);
    EXPECT_EQ(book.allEntries().size(), 1);
}

// Day balances and the whole book's balance, with days across month and year ends: 31/12 must
// not be mixed with 01/01 nor 30/11 with 01/12, as text comparisons of "dd/mm/yyyy" would.
TEST_F(CashBookTest, DayAndBookBalancesSplitCreditsAndDebitsByDate)
{
    const QDate newYearsEve(2025, 12, 31), newYear(2026, 1, 1), endOfNov(2025, 11, 30), decFirst(2025, 12, 1);
    book.add(entry(newYearsEve, C, "1.234,56"));
    book.add(entry(newYearsEve, D, "34,56"));
    book.add(entry(newYearsEve, QString(), "999,00")); // neither credit nor debit: counts nowhere
    book.add(entry(newYear, C, "0,50"));
    book.add(entry(newYear, D, "80,00"));
    book.add(entry(newYear, C, "0,00"));
    book.add(entry(endOfNov, D, "10,00"));
    book.add(entry(decFirst, C, "0,0050")); // four decimals are kept in the sums
    book.add(entry(decFirst, C, "0,0050"));
    book.add(entry(decFirst, QStringLiteral("crédito"), "5,00")); // the operation is compared exactly

    struct Case
    {
        QDate day;
        const char *debits, *credits, *balance;
    };
    // Worked out for New Year's Day: 0,50 in credits less 80,00 in debits gives -79,50, and the
    // credit of 0,00 changes nothing. The last day has no entries and must give zeros.
    const Case cases[] = {
        {newYearsEve, "34,56", "1.234,56", "1.200,00"}, {newYear, "80,00", "0,50", "-79,50"},
        {endOfNov, "10,00", "0,00", "-10,00"},          {decFirst, "0,00", "0,01", "0,01"},
        {QDate(2026, 1, 31), "0,00", "0,00", "0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        const CashTotals t = book.totalsOn(c.day);
        EXPECT_EQ(CashBook::totalAmount(t.debits), QString::fromUtf8(c.debits));
        EXPECT_EQ(CashBook::totalAmount(t.credits), QString::fromUtf8(c.credits));
        EXPECT_EQ(CashBook::totalAmount(t.balance()), QString::fromUtf8(c.balance));
        // The list of the day sums to the same figures.
        const CashTotals listed = CashTotals::of(book.entriesOn(c.day));
        EXPECT_EQ(listed.debits, t.debits);
        EXPECT_EQ(listed.credits, t.credits);
    }
    // Checked on the amount itself, not its text: 0,0050 twice is exactly 0,01, where rounding
    // each entry first would give 0,02.
    EXPECT_EQ(book.totalsOn(decFirst).credits, reais("0,01"));

    // Credits are 1.234,56 + 0,50 + 0,01 and debits 34,56 + 80,00 + 10,00. The 999,00 without an
    // operation and the 5,00 in lower case are in neither sum.
    const CashTotals all = book.bookTotals();
    EXPECT_EQ(all.credits, reais("1.235,07"));
    EXPECT_EQ(all.debits, reais("124,56"));
    EXPECT_EQ(all.balance(), reais("1.110,51"));
    EXPECT_EQ(CashTotals::of(book.allEntries()).balance(), all.balance());
}

// Sums made by SQLite over a period: every amount to the ten-thousandth, rounded only when shown
// (two credits of 10,0050 show 20,01, not 20,02), negative amounts and balances, no entry at all.
TEST_F(CashBookTest, PeriodTotalsKeepFourDecimalsAndRoundOnlyWhenShown)
{
    const QDate jan(2026, 1, 10), feb(2026, 2, 10), mar(2026, 3, 10);
    // Three times 0,3333 is 0,9999, and with the two credits of 10,0050 January comes to 21,0099,
    // shown as 21,01. Rounded one by one the entries would show 21,01 too for neither reason: 0,33
    // three times and 10,01 twice make 21,01, so the exact sum is compared as well as the text.
    for (int i = 0; i < 3; ++i)
        book.add(entry(jan, C, "0,3333"));
    book.add(entry(jan, C, "10,0050"));
    book.add(entry(jan, C, "10,0050"));
    book.add(entry(feb, D, "100,00"));
    book.add(entry(feb, D, "-20,00")); // a closing of a negative day balance
    book.add(entry(feb, QStringLiteral("crédito"), "5,00"));
    // Counts only when letter case is ignored. SQLite's own case folding covers ASCII letters
    // alone, so the accented É needs a comparison that goes further than that.
    book.add(entry(mar, QStringLiteral("DÉBITO"), "0,0001"));

    using Match = CashBook::OperationMatch;
    struct Case
    {
        QDate from, to;
        Match match;
        const char *debits, *credits, *balance, *shown;
    };
    // Ignoring case adds the 5,00 to the credits, giving 26,0099, and the 0,0001 to the debits,
    // giving 80,0001; the balance is then -53,9902. A missing start date selects nothing, not
    // everything up to March.
    const Case cases[] = {
        {jan, jan, Match::Exact, "0", "21,0099", "21,0099", "21,01"},
        {feb, feb, Match::Exact, "80,00", "0", "-80,00", "-80,00"},
        {jan, mar, Match::Exact, "80,00", "21,0099", "-58,9901", "-58,99"},
        {jan, mar, Match::IgnoringCase, "80,0001", "26,0099", "-53,9902", "-53,99"},
        {mar, jan, Match::Exact, "0", "0", "0", "0,00"},                              // end before start
        {QDate(2026, 4, 1), QDate(2026, 4, 30), Match::Exact, "0", "0", "0", "0,00"}, // nothing
        {QDate(), mar, Match::Exact, "0", "0", "0", "0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " " +
                     c.to.toString(Qt::ISODate).toStdString());
        const CashTotals t = book.totalsBetween(c.from, c.to, c.match);
        EXPECT_EQ(t.debits, reais(c.debits));
        EXPECT_EQ(t.credits, reais(c.credits));
        EXPECT_EQ(t.balance(), reais(c.balance));
        EXPECT_EQ(CashBook::totalAmount(t.balance()), QString::fromUtf8(c.shown));
    }
    // The day and the whole book, summed by SQLite, against the same entries summed one by one.
    EXPECT_EQ(book.totalsOn(jan).credits, CashTotals::of(book.entriesOn(jan)).credits);
    EXPECT_EQ(book.bookTotals().balance(), CashTotals::of(book.allEntries()).balance());
}

// The book's balance comes from the kept yearly totals and the undated entries: the same figures
// as one sum over every entry, whatever the dates (years ago, today, to come, none), after entries
// are added, moved to another year, changed and deleted.
TEST_F(CashBookTest, TheBookTotalsAreEveryEntryOfEveryDate)
{
    // The yardstick: one pass over the whole table, without the kept totals. CASE has no ELSE, so
    // entries with another operation give NULL, which SUM skips. An empty table gives NULL for
    // both sums, which toLongLong() turns into 0.
    const auto plainSum = [this] {
        DataFile file(temp.folder(), QStringLiteral("Caixa.Mdb"));
        Rows q = file.query(QStringLiteral("SELECT SUM(CASE WHEN A2 = ? THEN A5 END), "
                                                "SUM(CASE WHEN A2 = ? THEN A5 END) FROM CADA"),
                                 {D, C});
        q.next();
        return std::pair{Money::fromRaw(q.value(0).toLongLong()), Money::fromRaw(q.value(1).toLongLong())};
    };
    // Run after each round of changes, so a kept total that missed one shows up at the step that
    // caused it, named by the trace.
    const auto expectPlainSum = [&](const char* when) {
        SCOPED_TRACE(when);
        const CashTotals t = book.bookTotals();
        const auto [debits, credits] = plainSum();
        EXPECT_EQ(t.debits, debits);
        EXPECT_EQ(t.credits, credits);
    };
    const QDate today(2026, 12, 17); // the salon's today: the entries of today and to come count too
    expectPlainSum("empty book");
    EXPECT_EQ(book.bookTotals().balance(), Money());

    // The place in this list is also the index into codes further down. Credits come to 1.000,00 +
    // 0,0050 + 1.695,00 + 12,34 + 3,00 = 2.710,3450, and debits to 200,0050 - 20,00 + 45,00 +
    // 99,99 + 1,00 = 325,9950.
    const QList<CashEntry> entries{
        entry(QDate(2016, 1, 1), C, "1.000,00"),
        entry(QDate(2016, 12, 31), D, "200,0050"),
        entry(QDate(2019, 6, 15), D, "-20,00"),                       // a closing of a negative day
        entry(QDate(2023, 2, 28), QStringLiteral("crédito"), "5,00"), // counted nowhere
        entry(QDate(2023, 3, 1), QString(), "7,00"),                  // counted nowhere
        entry(today.addYears(-1), C, "0,0050"),
        entry(today, C, "1.695,00"),
        entry(today, D, "45,00"),
        entry(today.addDays(1), C, "12,34"),
        entry(today.addYears(3), D, "99,99"),
        entry(QDate(), C, "3,00"), // no date: in no year, still in the book
        entry(QDate(), D, "1,00"),
    };
    QStringList codes;
    for (const CashEntry& e : entries)
        codes << book.add(e);
    expectPlainSum("every date");
    EXPECT_EQ(book.bookTotals().credits, reais("2.710,3450"));
    EXPECT_EQ(book.bookTotals().debits, reais("325,9950"));

    {
        // These changes go to the file without passing through the book, so the totals must follow
        // the rows themselves. An entry that changes year has to leave the old year's total and
        // join the new one's, and one that loses or gains its date has to move between the years
        // and the undated entries.
        DataFile file(temp.folder(), QStringLiteral("Caixa.Mdb"));
        // Moved to another year, made a debit, its amount changed, its date emptied.
        file.exec(QStringLiteral("UPDATE CADA SET A1 = '2030-01-01' WHERE CODIGO = ?"), {codes[0]});
        file.exec(QStringLiteral("UPDATE CADA SET A2 = ? WHERE CODIGO = ?"), {D, codes[5]});
        file.exec(QStringLiteral("UPDATE CADA SET A5 = 10000 WHERE CODIGO = ?"), {codes[6]});
        file.exec(QStringLiteral("UPDATE CADA SET A1 = NULL WHERE CODIGO = ?"), {codes[7]});
        file.exec(QStringLiteral("UPDATE CADA SET A1 = '2016-05-05' WHERE CODIGO = ?"), {codes[10]});
    }
    // By now the credits should be 1.016,34 and the debits 326,00: the 0,0050 changed sides and
    // the 1.695,00 became 1,00.
    expectPlainSum("changed");
    // One entry each of a past year, of a date emptied above, of a day to come, and without a date
    // from the start. That leaves 1.004,00 in credits and 79,9950 in debits.
    for (const QString& code : {codes[1], codes[7], codes[8], codes[11]})
        EXPECT_TRUE(book.remove(code).removed);
    expectPlainSum("deleted");
}

TEST_F(CashBookTest, ListsComeInCodeOrderForADayAndInDateOrderForTheBook)
{
    // Added out of date order, so that sorting by code and sorting by date give different lists.
    // The two entries of 1 January 2026 share a date and must follow each other by code.
    book.add(entry(QDate(2026, 1, 1), C, "1,00"));   // 1
    book.add(entry(QDate(2025, 12, 31), C, "2,00")); // 2
    book.add(entry(QDate(2026, 1, 1), D, "3,00"));   // 3
    book.add(entry(QDate(2025, 2, 1), C, "4,00"));   // 4

    QStringList codes;
    for (const CashEntry& e : book.entriesOn(QDate(2026, 1, 1)))
        codes << e.code;
    EXPECT_EQ(codes, QStringList({"0000001", "0000003"}));
    codes.clear();
    for (const CashEntry& e : book.allEntries())
        codes << e.code;
    EXPECT_EQ(codes, QStringList({"0000004", "0000002", "0000001", "0000003"}));
}

TEST_F(CashBookTest, OpeningAndClosingAreTimedEntriesWithFixedHistories)
{
    // A time with single digits, to show that the document text is padded: 08:05:09. Both calls
    // get the same moment, so it is the codes that keep the opening before the closing.
    const QDateTime now(QDate(2026, 12, 17), QTime(8, 5, 9));
    const QString opening = book.openCash(reais("50,00"), now);
    const QString closing = book.closeCash(reais("-20,00"), now);
    const QList<CashEntry> e = book.entriesOn(now.date());
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[0].code, opening);
    EXPECT_EQ(e[0].operation, C);
    EXPECT_EQ(e[0].history, QStringLiteral("Abertura de cx - saldo inicial."));
    EXPECT_EQ(e[1].code, closing);
    EXPECT_EQ(e[1].operation, D);
    EXPECT_EQ(e[1].history, QStringLiteral("Fechamento de cx - retirada."));
    for (const CashEntry& x : e) {
        EXPECT_EQ(x.document, QStringLiteral("08:05:09"));
        EXPECT_TRUE(x.type.isEmpty());
        EXPECT_TRUE(x.plan.isEmpty());
        EXPECT_TRUE(x.salonName.isEmpty());
    }
    // Closing with a negative balance debits that negative amount: the day ends at 70,00.
    EXPECT_EQ(book.totalsOn(now.date()).balance(), reais("70,00"));
}

TEST_F(CashBookTest, TotalsByPaymentFormAddCashCreditsOpenReceivablesAndCardSalesOfTheDay)
{
    const QDate day(2026, 1, 1), other(2025, 12, 31);
    book.add(entry(day, C, "100,00", QStringLiteral("DINHEIRO")));
    book.add(entry(day, C, "0,50", QStringLiteral("dinheiro")));  // the query ignores letter case
    book.add(entry(day, D, "40,00", QStringLiteral("DINHEIRO"))); // debits add nothing
    book.add(entry(other, C, "7,00", QStringLiteral("DINHEIRO")));
    book.add(entry(day, C, "9,00", QStringLiteral("CHEQUE D'ÁVILA")));
    {
        DataFile r(temp.folder(), QStringLiteral("Receber.mdb"));
        const QString sql =
            QStringLiteral("INSERT INTO CADA (CODIGO, TP, C1, C2, C4, C5) VALUES (?, ?, ?, ?, ?, ?)");
        // The two dates differ on purpose: C1 falls on the day asked about and C2 two months
        // later, so this row counts for the day only if C1 is the date used.
        r.exec(sql, {"000001", "A", dates::bindable(day), dates::bindable(QDate(2026, 3, 1)), "DINHEIRO",
                     qlonglong(reais("30,00").raw())});
        // Left out for its TP alone, as its dates and form would fit. The next row is left out for
        // C1, although its C2 is the day. Both are of 1.000,00, so letting either in would be
        // plain to see.
        r.exec(sql, {"000002", "B", dates::bindable(day), dates::bindable(day), "DINHEIRO",
                     qlonglong(reais("1.000,00").raw())});
        r.exec(sql, {"000003", "A", dates::bindable(other), dates::bindable(day), "DINHEIRO",
                     qlonglong(reais("1.000,00").raw())});
        r.exec(sql, {"000004", "A", dates::bindable(day), dates::bindable(day), "CARTÃO",
                     qlonglong(reais("12,00").raw())});
        DataFile c(temp.folder(), QStringLiteral("cartao.mdb"));
        const QString card = QStringLiteral("INSERT INTO cartao (data, cartao, valor) VALUES (?, ?, ?)");
        c.exec(card, {dates::bindable(day), "CARTÃO", qlonglong(reais("25,25").raw())});
        c.exec(card, {dates::bindable(other), "CARTÃO", qlonglong(reais("500,00").raw())});
    }

    const QStringList forms{"CARTÃO", "CHEQUE D'ÁVILA", "DINHEIRO", "PIX 50%"};
    const QList<PaymentFormTotal> totals = book.totalsByPaymentForm(day, forms);
    ASSERT_EQ(totals.size(), 4);
    // CARTÃO is 12,00 receivable + 25,25 in card sales; DINHEIRO is 100,00 + 0,50 in cash + 30,00
    // receivable. The last form has no entries but still gets its row, with zero.
    const char* expected[] = {"37,25", "9,00", "130,50", "0,00"};
    Money sum;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(totals[i].form, forms[i]);
        EXPECT_EQ(CashBook::totalAmount(totals[i].total()), QString::fromUtf8(expected[i]))
            << forms[i].toStdString();
        sum += totals[i].total();
    }
    EXPECT_EQ(totals[2].cash, reais("100,50"));
    EXPECT_EQ(totals[2].receivables, reais("30,00"));
    EXPECT_EQ(CashBook::totalAmount(sum), QStringLiteral("176,75"));

    // Covers the forms together: 30,00 in DINHEIRO and 12,00 in CARTÃO.
    EXPECT_EQ(book.openReceivablesOn(day), reais("42,00"));
    EXPECT_EQ(book.openReceivablesOn(QDate(2026, 3, 1)), Money()); // by issue date, not due date
}

// The payment forms go into one grouped query: a form listed twice, or in another letter case,
// gets the same sums as asked on its own, and no form gives no row.
TEST_F(CashBookTest, TotalsByPaymentFormForRepeatedFormsAndNoForm)
{
    const QDate day(2026, 1, 1);
    book.add(entry(day, C, "100,0050", QStringLiteral("DINHEIRO")));
    book.add(entry(day, C, "0,0050", QStringLiteral("Dinheiro")));
    book.add(entry(day, C, "3,00", QStringLiteral("DINHEIRO ")));     // another form: the blank counts
    book.add(entry(day, C, "9,00", QStringLiteral("DINHEIRO 50%_"))); // and nothing is a pattern
    {
        DataFile c(temp.folder(), QStringLiteral("cartao.mdb"));
        c.exec(QStringLiteral("INSERT INTO cartao (data, cartao, valor) VALUES (?, 'dinheiro', ?)"),
               {dates::bindable(day), qlonglong(reais("-1,00").raw())});
    }
    // Each spelling of the first form gives 100,0050 + 0,0050 in cash less 1,00 in cards, so
    // 99,01. Being listed twice must neither double that sum nor leave one of the rows empty, and
    // each row keeps the spelling it was asked with.
    const QStringList forms{"dinheiro", "DINHEIRO", "DINHEIRO 50%_", "dinheiro", "DINHEIRO%"};
    const QList<PaymentFormTotal> totals = book.totalsByPaymentForm(day, forms);
    ASSERT_EQ(totals.size(), forms.size());
    const char* expected[] = {"99,01", "99,01", "9,00", "99,01", "0,00"};
    for (qsizetype i = 0; i < forms.size(); ++i) {
        EXPECT_EQ(totals[i].form, forms[i]);
        EXPECT_EQ(CashBook::totalAmount(totals[i].total()), QString::fromUtf8(expected[i])) << i;
    }
    EXPECT_EQ(totals[0].cash, reais("100,01"));
    EXPECT_EQ(totals[0].cards, reais("-1,00"));
    EXPECT_TRUE(book.totalsByPaymentForm(day, {}).isEmpty());
}

TEST_F(CashBookTest, AmountsAreShownInTheListAndTotalForms)
{
    struct Case
    {
        const char *amount, *list, *total;
    };
    // The list form drops a lone zero before the comma but keeps the sign, hence -,50. Both forms
    // round to two decimals in the same way.
    const Case cases[] = {
        {"0,50", ",50", "0,50"},
        {"0,00", ",00", "0,00"},
        {"1.234,5", "1.234,50", "1.234,50"},
        {"-0,50", "-,50", "-0,50"},
        {"2,345", "2,35", "2,35"},
        {"-2,345", "-2,35", "-2,35"}, // half away from zero
        {"1234567,8", "1.234.567,80", "1.234.567,80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CashBook::listAmount(reais(c.amount)), QString::fromUtf8(c.list)) << c.amount;
        EXPECT_EQ(CashBook::totalAmount(reais(c.amount)), QString::fromUtf8(c.total)) << c.amount;
    }
}

TEST_F(CashBookTest, ATypedAmountLeftEmptyIsNoAmount)
{
    struct Case
    {
        const char* typed;
        std::optional<Money> amount;
    };
    // Zero typed out is an amount and must stay distinct from no amount, which is why the result
    // is optional. A lone comma has no digits and counts as empty, while ,5 is read as 0,50.
    const Case cases[] = {
        {"", std::nullopt},    {"  ", std::nullopt},        {",", std::nullopt},
        {"0,00", Money()},     {"12,5", reais("12,50")},    {"1.234,56", reais("1.234,56")},
        {",5", reais("0,50")}, {"-80,00", reais("-80,00")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CashBook::typedAmount(QString::fromUtf8(c.typed)), c.amount) << '"' << c.typed << '"';
}

} // namespace
