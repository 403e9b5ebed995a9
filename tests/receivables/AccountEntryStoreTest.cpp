/*
 * Exercises the account store on real files in a temporary folder, for receivables and payables
 * alike. The second argument of save() decides what a save means: nullopt adds an account, while
 * the copy last shown to the user turns it into an update that is checked against what is stored.
 * Most tests build an entry, save it and compare the returned copy, then read the table past the
 * store to prove what was or was not written. Posting is different: it writes through a
 * transaction that the caller opens and commits.
 */
#include "receivables/ReceivableFixture.h"
#include "support/TempFolder.h"

#include "accounts/AccountEntryStore.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Transaction.h"

#include <gtest/gtest.h>

using namespace tervix;
using test::money;

namespace {

// GoogleTest builds a new fixture for each test, so each one starts on an empty folder and its
// first code is 000001. The store is built from temp.folder(), so temp has to stay declared before
// it.
struct AccountEntryStoreTest : ::testing::Test
{
    test::TempFolder temp;
    AccountEntryStore store{temp.folder(), AccountEntryStore::receivablesFile()};

    // Leaves code and state unset, because a save allots the first and derives the second from the
    // settlement date. Amounts are typed with a dot for thousands and a comma for decimals. Each
    // entry carries document "123", which the test of document numbers relies on.
    static AccountEntry typed(const QString& client, const char* amount)
    {
        AccountEntry e;
        e.issued = QDate(2026, 3, 1);
        e.due = QDate(2026, 3, 31);
        e.document = QStringLiteral("123");
        e.form = QStringLiteral("DINHEIRO");
        e.amount = money(amount);
        e.party = client;
        e.delivered = AccountEntry::yes();
        e.description = QStringLiteral("CORTE");
        e.plan = QStringLiteral("SERVIÇOS");
        return e;
    }
    AccountEntryStore::SaveResult add(const QString& client, const char* amount = "10,00")
    {
        return store.save(typed(client, amount), std::nullopt);
    }
    // Reads the table without going through the store's own load(), so a refused save can be shown
    // to have left the rows as they were.
    QStringList rows() { return test::tableRows(temp.folder(), store.fileName(), QStringLiteral("CADA")); }
};

} // namespace

TEST_F(AccountEntryStoreTest, EveryFieldIsStoredInTheTypeOfItsMeaningAndReadBack)
{
    // The apostrophe would end a quoted SQL text if it were not handled, and the four decimals use
    // the full precision of a stored amount.
    AccountEntry e = typed(QStringLiteral("D'ÁVILA"), "1.234,5678");
    e.extra = QStringLiteral("x");
    e.delivered = AccountEntry::no();
    e.settled = QDate(2026, 4, 2);
    e.discount = money("1,50");
    e.surcharge = money("2,25");
    e.settledAmount = money("1.235,00");
    e.remarks = QStringLiteral("primeira linha\nsegunda linha");
    // Percent and underscore are wildcards in an SQL LIKE; here they must come back as plain
    // characters.
    e.bank = QStringLiteral("BANCO 50%");
    e.bankAccount = QStringLiteral("12_34");
    e.company = QStringLiteral("EMPRESA");
    const auto saved = store.save(e, std::nullopt);
    ASSERT_TRUE(saved.ok) << saved.message.toStdString();
    EXPECT_EQ(saved.saved.code, QStringLiteral("000001"));
    EXPECT_EQ(saved.saved.state, QStringLiteral("B")); // a settlement date settles it
    // The store fills in the code and the state, so both are copied into the expected entry before
    // the two are compared as a whole.
    e.code = saved.saved.code;
    e.state = QStringLiteral("B");
    EXPECT_EQ(store.load(e.code), e);

    // What other programs read: ISO dates and ten-thousandths, so SQL compares and totals them.
    DataFile file(temp.folder(), store.fileName());
    // In order: issue date, due date, settlement date, amount, discount, surcharge and settled
    // amount.
    Rows q = file.query(QStringLiteral("SELECT C1, C2, C11, C5, C12, C13, C14 FROM CADA"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("2026-03-01"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("2026-03-31"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("2026-04-02"));
    // 1.234,5678 times 10,000 is 12345678; in the same way 1,50 is stored as 15000.
    EXPECT_EQ(q.value(3).toLongLong(), 12345678);
    EXPECT_EQ(q.value(4).toLongLong(), 15000);
    EXPECT_EQ(q.value(5).toLongLong(), 22500);
    EXPECT_EQ(q.value(6).toLongLong(), 12350000);
}

TEST_F(AccountEntryStoreTest, TheStateFollowsTheSettlementDateAndAnEmptiedDateIsStoredEmpty)
{
    AccountEntry e = typed(QStringLiteral("ANA"), "50,00");
    e.settled = QDate(2026, 3, 5);
    auto first = store.save(e, std::nullopt);
    ASSERT_TRUE(first.ok);
    EXPECT_TRUE(first.saved.isSettled());

    AccountEntry reopened = first.saved;
    // A default QDate is invalid, which is how an entry says that it has no settlement date.
    reopened.settled = QDate();
    auto second = store.save(reopened, first.saved);
    ASSERT_TRUE(second.ok) << second.message.toStdString();
    EXPECT_EQ(second.saved.state, QStringLiteral("A"));
    EXPECT_FALSE(second.saved.settled.isValid());
    DataFile file(temp.folder(), store.fileName());
    // The column holds NULL, not an empty text or a leftover date.
    EXPECT_TRUE(file.scalar(QStringLiteral("SELECT C11 FROM CADA")).isNull());
    // Still one row: the second save was given the shown copy and so updated the account instead
    // of adding another.
    EXPECT_EQ(store.count(), 1);
}

TEST_F(AccountEntryStoreTest, CodesAreTheLargestNumberPlusOne)
{
    // Asking for the next code reserves nothing: the save that follows gets the same one.
    EXPECT_EQ(store.nextCode(), QStringLiteral("000001"));
    EXPECT_EQ(add(QStringLiteral("ANA")).saved.code, QStringLiteral("000001"));
    EXPECT_EQ(add(QStringLiteral("BIA")).saved.code, QStringLiteral("000002"));
    // Compared as numbers over the six-digit codes: a code typed by hand in another width does not
    // break the sequence.
    test::addAccount(temp.folder(), {"000099", "A", {2026, 1, 1}, {2026, 1, 1}, "CAIO", "1,00"});
    // Compared as text, "7" would rank above "000099". As numbers the largest is 99, so the next
    // code is 000100.
    test::addAccount(temp.folder(), {"7", "A", {2026, 1, 1}, {2026, 1, 1}, "DORA", "1,00"});
    EXPECT_EQ(store.nextCode(), QStringLiteral("000100"));
    EXPECT_EQ(add(QStringLiteral("EVA")).saved.code, QStringLiteral("000100"));
    // Deleting the largest code gives it again; a lower gap is not filled.
    ASSERT_TRUE(store.remove(QStringLiteral("000100")).removed);
    EXPECT_EQ(add(QStringLiteral("FABI")).saved.code, QStringLiteral("000100"));
    ASSERT_TRUE(store.remove(QStringLiteral("000002")).removed);
    // FABI still holds 000100, so the next code is 101 even though 000002 is free.
    EXPECT_EQ(add(QStringLiteral("GAL")).saved.code, QStringLiteral("000101"));
    // ANA, CAIO, DORA, FABI and GAL remain; BIA and EVA were deleted.
    EXPECT_EQ(store.count(), 5);
}

TEST_F(AccountEntryStoreTest, ASaveNeverOverwritesAnotherAccount)
{
    const auto ana = add(QStringLiteral("ANA")).saved;
    const auto bia = add(QStringLiteral("BIA")).saved;
    // Taken once for all the cases: as each save must be refused, the same rows have to be there
    // after every pass.
    const QStringList before = rows();

    struct Case
    {
        const char* what;
        AccountEntry entry;
        // Passed as the second argument of save(): empty for a new account, otherwise the copy the
        // window had loaded.
        std::optional<AccountEntry> shown;
    };
    AccountEntry typedOverBia = typed(QStringLiteral("CAIO"), "1,00");
    typedOverBia.code = QStringLiteral("2"); // padded: BIA's code
    AccountEntry anaAsBia = ana;
    anaAsBia.code = bia.code; // the window showed ANA, yet the code is BIA's
    // The shown copy is under 000001 and the entry under 000007. This differs from putting back a
    // deleted account, where both carry the same code.
    AccountEntry anaAsGone = ana;
    anaAsGone.code = QStringLiteral("000007"); // an account deleted since a search listed it
    AccountEntry badCode = typed(QStringLiteral("CAIO"), "1,00");
    badCode.code = QStringLiteral("12A");
    const QList<Case> cases{{"a typed code of another account", typedOverBia, std::nullopt},
                            {"the shown account under another code", anaAsBia, ana},
                            {"the shown account under a code no account has", anaAsGone, ana},
                            {"a code that is no number", badCode, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = store.save(c.entry, c.shown);
        EXPECT_FALSE(result.ok);
        // The cases may word their reason differently, but each message must end by telling the
        // user that nothing was written.
        EXPECT_TRUE(result.message.endsWith(QStringLiteral("Nada foi gravado.")))
            << result.message.toStdString();
        EXPECT_EQ(rows(), before);
    }
}

TEST_F(AccountEntryStoreTest, AnAccountChangedOrReplacedSinceItWasShownIsNotOverwrittenNorDeleted)
{
    const auto shown = add(QStringLiteral("ANA"), "150,00").saved;
    AccountEntry edited = shown;
    edited.remarks = QStringLiteral("ligar antes");

    // Settled meanwhile by the search: saving the window's older copy would reopen it.
    {
        DataFile file(temp.folder(), store.fileName());
        // Settles the account with its full 150,00, which is 1500000 ten-thousandths. No WHERE is
        // needed, as the table has a single row.
        file.exec(QStringLiteral("UPDATE CADA SET TP = 'B', C11 = '2026-03-05', C14 = 1500000"));
    }
    const QStringList settled = rows();
    const auto refused = store.save(edited, shown);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("foi alterada")));
    EXPECT_EQ(rows(), settled);
    // Given the shown copy, remove() refuses when the stored account no longer matches it. With
    // the code alone, as in the test of codes, there is no copy to compare.
    const auto notRemoved = store.remove(shown.code, shown);
    EXPECT_FALSE(notRemoved.removed);
    EXPECT_TRUE(notRemoved.message.contains(QStringLiteral("Nada foi excluído")));
    EXPECT_EQ(rows(), settled);

    // Shown again, it saves; deleted elsewhere, the save puts it back under its code.
    const auto again = *store.load(shown.code);
    AccountEntry editedAgain = again;
    editedAgain.remarks = QStringLiteral("ligar antes");
    ASSERT_TRUE(store.save(editedAgain, again).ok);
    EXPECT_EQ(store.load(shown.code)->remarks, QStringLiteral("ligar antes"));
    // The save changed the remarks, so the account is loaded once more; the older copy would no
    // longer match.
    const auto current = *store.load(shown.code);
    ASSERT_TRUE(store.remove(shown.code, current).removed);
    const auto readded = store.save(current, current);
    ASSERT_TRUE(readded.ok);
    EXPECT_EQ(readded.saved.code, shown.code);
    EXPECT_EQ(store.count(), 1);
    // A code that no account has is reported through the result, not by an exception.
    EXPECT_FALSE(store.remove(QStringLiteral("000009")).removed);
}

TEST_F(AccountEntryStoreTest, AnUpdateKeepsWhatOtherWritersStoredInTheCompanyAndUserFields)
{
    AccountEntry e = typed(QStringLiteral("ANA"), "10,00");
    e.company = QStringLiteral("FILIAL");
    e.user = QStringLiteral("BIA");
    const auto first = store.save(e, std::nullopt).saved;
    AccountEntry edited = first;
    // Blank company and user in an update mean "leave as stored", so neither can be emptied this
    // way. The changed amount proves that the update itself was written.
    edited.company.clear();
    edited.user.clear();
    edited.amount = money("12,00");
    const auto second = store.save(edited, first);
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.saved.company, QStringLiteral("FILIAL"));
    EXPECT_EQ(second.saved.user, QStringLiteral("BIA"));
    EXPECT_EQ(second.saved.amount, money("12,00"));
}

TEST_F(AccountEntryStoreTest, AReissueIsTheAccountDueThirtyDaysLaterUnsettled)
{
    AccountEntry shown = typed(QStringLiteral("ANA"), "150,00");
    shown.code = QStringLiteral("000004");
    shown.state = QStringLiteral("B");
    shown.due = QDate(2026, 2, 10);
    shown.settled = QDate(2026, 2, 11);
    shown.discount = money("1,00");
    shown.surcharge = money("2,00");
    shown.settledAmount = money("151,00");
    shown.remarks = QStringLiteral("obs");
    shown.bank = QStringLiteral("BB");
    shown.company = QStringLiteral("FILIAL");

    // Starts from a full copy and lists only the differences, so issue date, amount, document,
    // remarks and bank must be carried over unchanged.
    AccountEntry expected = shown;
    // Without a code the reissue is a new account, and a save allots the next one instead of
    // meeting the old account's code.
    expected.code.clear();
    expected.state = QStringLiteral("A");
    // February 2026 has 28 days: 18 days take the 10th to the 28th, and the other 12 reach 12
    // March.
    expected.due = QDate(2026, 3, 12);
    expected.settled = QDate();
    expected.discount = Money();
    expected.surcharge = Money();
    expected.settledAmount = Money();
    expected.company.clear();
    EXPECT_EQ(AccountEntryStore::reissue(shown), expected);
}

TEST_F(AccountEntryStoreTest, ADocumentNumberInUseIsFoundExactlyAndNotOnTheAccountItself)
{
    const auto ana = add(QStringLiteral("ANA")).saved; // document "123"
    EXPECT_TRUE(store.documentInUse(QStringLiteral("123")));
    // The second argument names the account being edited, whose own number must not count as a
    // duplicate.
    EXPECT_FALSE(store.documentInUse(QStringLiteral("123"), ana.code));
    EXPECT_FALSE(store.documentInUse(QStringLiteral("12")));
    // Under a LIKE comparison "12%" would match the stored "123"; it must not.
    EXPECT_FALSE(store.documentInUse(QStringLiteral("12%")));
    add(QStringLiteral("BIA"));
    // BIA now has "123" too, so leaving ANA out no longer hides the duplicate.
    EXPECT_TRUE(store.documentInUse(QStringLiteral("123"), ana.code));
}

// The payables warn about a document number stored in any letter case, every letter and not the
// accents ("nfé" is "NFÉ", not "NFE"); the receivables compare it exactly. A number changed by a
// save is found under its new text only.
TEST(AccountDocumentNumberTest, PayablesIgnoreLetterCaseReceivablesCompareExactly)
{
    // Each typed number carries one expected answer per file, so a single table serves both rules.
    struct Case
    {
        const char* typed;
        bool payables;
        bool receivables;
    };
    // The answers hold after the rename below: "nf 12" is found in the payables, and "NF 11"
    // nowhere. "nf 1_" would match several numbers if the underscore worked as a wildcard.
    const Case cases[] = {
        {"NF 10", true, true},   {"nf 10", true, false}, {"Nf 10", true, false},  {"NF 100", false, false},
        {"NF10", false, false},  {"nfé 7", true, false}, {"NFÉ 7", true, true},   {"NFE 7", false, false},
        {"nf 1_", false, false}, {"nf 12", true, false}, {"NF 11", false, false}, {"", false, false},
    };
    test::TempFolder temp;
    // Both files live in one folder but number their accounts separately, so the codes used below
    // are the same in each pass.
    for (const QString& file : {AccountEntryStore::payablesFile(), AccountEntryStore::receivablesFile()}) {
        AccountEntryStore store(temp.folder(), file);
        for (const char* document : {"NF 10", "NFÉ 7", "NF 11"}) {
            // Issue date, form and plan stay empty: the save is accepted without them.
            AccountEntry e;
            e.due = QDate(2026, 3, 31);
            e.document = QString::fromUtf8(document);
            e.amount = money("10,00");
            e.party = QStringLiteral("ENERGIA SUL");
            e.description = QStringLiteral("LUZ");
            ASSERT_TRUE(store.save(e, std::nullopt).ok);
        }
        // The third one's number is changed to "NF 12".
        const auto shown = store.load(QStringLiteral("000003"));
        ASSERT_TRUE(shown);
        AccountEntry changed = *shown;
        changed.document = QStringLiteral("NF 12");
        ASSERT_TRUE(store.save(changed, shown).ok);

        const bool payables = file == AccountEntryStore::payablesFile();
        for (const Case& c : cases)
            EXPECT_EQ(store.documentInUse(QString::fromUtf8(c.typed)), payables ? c.payables : c.receivables)
                << file.toStdString() << " " << c.typed;
        // Not against the account itself.
        EXPECT_FALSE(store.documentInUse(QStringLiteral("nf 10"), QStringLiteral("000001")));
    }
}

TEST_F(AccountEntryStoreTest, BrowsingWalksTheCodesInOrder)
{
    // On an empty table there is no first code, and the result is an empty optional, as it is past
    // either end below.
    EXPECT_FALSE(store.first());
    for (const char* name : {"ANA", "BIA", "CAIO"})
        add(QString::fromLatin1(name));
    EXPECT_EQ(store.first(), QStringLiteral("000001"));
    EXPECT_EQ(store.last(), QStringLiteral("000003"));
    EXPECT_EQ(store.next(QStringLiteral("000001")), QStringLiteral("000002"));
    EXPECT_EQ(store.previous(QStringLiteral("000002")), QStringLiteral("000001"));
    EXPECT_FALSE(store.previous(QStringLiteral("000001")));
    EXPECT_FALSE(store.next(QStringLiteral("000003")));
    // 000009 is not stored itself; the search still looks for a larger code and finds none.
    EXPECT_FALSE(store.next(QStringLiteral("000009")));
}

TEST_F(AccountEntryStoreTest, ThePayablesUseTheSameStoreOverTheirOwnFile)
{
    AccountEntryStore payables(temp.folder(), AccountEntryStore::payablesFile());
    AccountEntry e = typed(QStringLiteral("FORNECEDOR D'ÁVILA"), "99,90");
    e.extra = QStringLiteral("campo 1");
    e.extra2 = QStringLiteral("campo 2");
    const auto saved = payables.save(e, std::nullopt);
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.saved.code, QStringLiteral("000001"));
    EXPECT_EQ(payables.load(saved.saved.code)->extra2, QStringLiteral("campo 2"));
    // The receivables in the same folder stay empty, and the payable still got 000001, so neither
    // rows nor numbering are shared.
    EXPECT_EQ(store.count(), 0);
    EXPECT_EQ(payables.count(), 1);
}

TEST_F(AccountEntryStoreTest, APostingAddsAccountsInsideTheCallersTransactionOrNotAtAll)
{
    add(QStringLiteral("ANA"));
    // The failing round runs first. If it left anything behind, the second round would not get
    // codes 000002 and 000003 again.
    for (const bool fail : {true, false}) {
        SCOPED_TRACE(fail);
        try {
            DataFile tickets(temp.folder(), QStringLiteral("FECHA.mdb"));
            // Attaching the receivables to the tickets' connection lets one transaction cover both
            // files.
            AccountEntryStore::attach(tickets, AccountEntryStore::receivablesFile());
            Transaction tx(tickets);
            // This goes to the tickets' own CADA table, not to the attached one of the same name;
            // otherwise the final count would be 4 instead of 3.
            tickets.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A2) VALUES ('00000001', 'BIA')"));
            // Each code is read inside the transaction: the second posting sees the first.
            EXPECT_EQ(AccountEntryStore::post(tx, AccountEntryStore::receivablesFile(), typed("BIA", "1,00")),
                      QStringLiteral("000002"));
            EXPECT_EQ(AccountEntryStore::post(tx, AccountEntryStore::receivablesFile(), typed("BIA", "2,00")),
                      QStringLiteral("000003"));
            // Leaves the block before commit(), so the transaction is destroyed uncommitted and
            // both postings are undone.
            if (fail)
                throw DataError(QStringLiteral("falha"));
            tx.commit();
        } catch (const DataError&) {
            // Also catches an unexpected DataError in the committing round, which then fails here.
            EXPECT_TRUE(fail);
        }
        // Only ANA after the failure; ANA and the two postings after the commit.
        EXPECT_EQ(store.count(), fail ? 1 : 3);
    }
    // A transaction already closed takes nothing.
    DataFile file(temp.folder(), AccountEntryStore::receivablesFile());
    Transaction tx(file);
    tx.commit();
    EXPECT_THROW(AccountEntryStore::post(tx, AccountEntryStore::receivablesFile(), typed("CAIO", "1,00")),
                 DataError);
}
