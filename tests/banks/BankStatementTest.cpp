/*
 * Checks bank movements and account balances against data files written to a temporary folder.
 * StatementFixture saves two accounts and posts six movements. The tests built on it then list
 * them, sum them, alter them or delete their account through BankAccountStore, BankMovements and
 * MovementListModel. Expected figures are written as Brazilian texts and parsed to Money, so
 * comparisons are on amounts and not on strings. The tests without the fixture build their own
 * data, or call the tax, formatting and balance functions directly. The fixture's movements are
 * spaced around May 2026, so moving one date changes the counts and sums several tests expect.
 */
#include "support/AnotherTool.h"
#include "support/RefusedAmounts.h"
#include "support/TempFolder.h"

#include "banks/BankAccountStore.h"
#include "banks/BankMovements.h"
#include "banks/BankStatement.h"
#include "banks/MovementListModel.h"
#include "data/DataFile.h"
#include "data/StoredAmount.h"

#include <functional>

#include <gtest/gtest.h>

using namespace tervix;
using namespace tervix::bankstatement;

namespace {

// Parses with a comma as the decimal mark, as in "1,50". The result is dereferenced unchecked, so
// pass just texts that Money::parse accepts.
Money money(const char* text)
{
    return *Money::parse(QString::fromUtf8(text));
}

// Gives each test a complete account with a limit of 1000 and, unless told otherwise, a tax rate
// of 1,5%. The holder carries accents and an apostrophe, so tests comparing it after a load also
// cover how such text is written to the file. The rate is dereferenced unchecked, like the
// amounts.
BankAccountRecord account(const QString& code, const QString& key, const char* taxes = "1,5")
{
    BankAccountRecord a;
    a.code = code;
    a.key = key;
    a.holder = QStringLiteral("SALÃO D'ÁVILA");
    a.accountNumber = QStringLiteral("12345-6");
    a.bank = QStringLiteral("BANCO DO BRASIL");
    a.limit = money("1000");
    a.opened = QDate(2020, 1, 2);
    a.taxes = *Percent::parse(QString::fromUtf8(taxes));
    return a;
}

// Fills in what a user would enter. Tax and cleared mark are left unset, and no account is named
// here; callers pass the result through BankMovements::forAccount with an account before storing
// it.
BankMovement movement(const QString& type, const char* amount, const QDate& operation, const QDate& due,
                      const char* description = "tarifa")
{
    BankMovement m;
    m.type = type;
    m.amount = money(amount);
    m.operationDate = operation;
    m.dueDate = due;
    m.description = QString::fromUtf8(description);
    return m;
}

// These are the texts stored as a movement's type. MovementListModel::Debit and
// MovementListModel::Credit, used further down, are column numbers and not interchangeable with
// them.
const QString Debit = BankMovement::Debit;
const QString Credit = BankMovement::Credit;

// One account (taxes 1,5%, limit 1.000,00) and a neighbour, with movements around May 2026.
struct StatementFixture : ::testing::Test
{
    test::TempFolder temp;
    BankAccountRecord abc = account(QStringLiteral("0001"), QStringLiteral("ABC"));
    BankAccountRecord xyz = account(QStringLiteral("0002"), QStringLiteral("XYZ"));
    // Codes in the order of posting, so codes[0] is m1's. Keep new movements after the present
    // ones, or tests that index this list will act on another movement.
    QStringList codes;

    void post(BankMovement m, const BankAccountRecord& a, bool cleared)
    {
        // The mark is set explicitly for both values because a posted credit is cleared by itself.
        // Without setCleared(false), m4's 30 would enter the bank balance and turn the expected
        // 209,40 into 239,40.
        BankMovements store(temp.folder());
        const auto posted = store.post(BankMovements::forAccount(m, a));
        store.setCleared(posted.movement.code, cleared);
        codes << posted.movement.code;
    }

    void SetUp() override
    {
        // The accounts are saved before the movements that refer to them. A failed ASSERT here
        // ends SetUp and keeps the test body from running on half the data.
        BankAccountStore accounts(temp.folder());
        ASSERT_TRUE(accounts.save(abc, {}).refusal.isEmpty());
        ASSERT_TRUE(accounts.save(xyz, {}).refusal.isEmpty());
        // m1: debit 100, tax 1,50, not cleared
        post(movement(Debit, "100", QDate(2026, 5, 10), QDate(2026, 5, 10)), abc, false);
        // m2: credit 250, cleared
        post(movement(Credit, "250", QDate(2026, 5, 12), QDate(2026, 5, 12)), abc, true);
        // m3: debit 40, tax 0,60, cleared, before the period
        post(movement(Debit, "40", QDate(2026, 4, 20), QDate(2026, 4, 20)), abc, true);
        // m4: credit 30, not cleared, operated in the period and due after it
        post(movement(Credit, "30", QDate(2026, 5, 18), QDate(2026, 5, 25)), abc, false);
        // m5: debit 10, tax 0,15, not cleared, operated in the period and due after it
        post(movement(Debit, "10", QDate(2026, 5, 15), QDate(2026, 5, 28)), abc, false);
        // another account's debit in the period
        post(movement(Debit, "500", QDate(2026, 5, 10), QDate(2026, 5, 10)), xyz, true);
    }
};

// Ties the rows listed to the figures under them: the list is bounded on both sides, while the
// balances reach back to HistoryStart. The two therefore differ on purpose, as when no row is
// listed but the balances are not zero.
TEST_F(StatementFixture, BalancesCountTaxesDebitsAndCreditsOverTheSameMovements)
{
    struct Case
    {
        // The amounts follow the member order of Balances: taxes, debits including their taxes,
        // credits, bank balance, real balance, and real balance plus limit.
        const char* name;
        DateField field;
        QDate from, to;
        int listed;
        const char *taxes, *debits, *credits, *bank, *real, *withLimit;
    };
    const QDate may1(2026, 5, 1);
    // In the first case the debits are 100 + 40 and the taxes 1,50 + 0,60, giving 142,10. The bank
    // balance takes cleared movements alone: 250 - 40 - 0,60 = 209,40. The real balance is 250 -
    // 142,10 = 107,90, and 1107,90 with the limit. By operation date m4 and m5 join in, so credits
    // rise to 280 and debits to 152,25, while the bank balance stays, as neither is cleared.
    const Case cases[] = {
        {"by due date, period inside", DateField::Due, may1, QDate(2026, 5, 20), 2, //
         "2,10", "142,10", "250", "209,40", "107,90", "1107,90"},
        {"by operation date counts what is operated up to the end", DateField::Operation, may1,
         QDate(2026, 5, 20), 4, "2,25", "152,25", "280", "209,40", "127,75", "1127,75"},
        {"by due date, period covering every movement", DateField::Due, may1, QDate(2026, 5, 31), 4, //
         "2,25", "152,25", "280", "209,40", "127,75", "1127,75"},
        {"start equals end on a day without movements", DateField::Due, QDate(2026, 5, 11),
         QDate(2026, 5, 11), 0, "2,10", "142,10", "0", "-40,60", "-142,10", "857,90"},
        {"end before every movement", DateField::Due, may1, QDate(2026, 4, 19), 0, //
         "0", "0", "0", "0", "0", "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovementListModel list(temp.folder());
        list.FillMovementList(QStringLiteral("ABC"), c.field, c.from, c.to, Order::DueDate);
        EXPECT_EQ(list.rowCount(), c.listed);
        // The sum starts at HistoryStart and not at c.from, which is how m3 of April counts in a
        // period starting in May. Passing c.from would lose its 40,60 from the debits.
        const Balances b = ComputeStatementBalances(
            sumMovements(temp.folder(), QStringLiteral("ABC"), c.field, HistoryStart, c.to), abc.limit);
        // The extra parentheses keep the commas of the braced list from being taken as separate
        // macro arguments.
        EXPECT_EQ(b, (Balances{money(c.taxes), money(c.debits), money(c.credits), money(c.bank),
                               money(c.real), money(c.withLimit)}));
    }
}

// Ordered by due date, the rows are m1, m2, m4 and m5; April's m3 falls outside the period.
TEST_F(StatementFixture, ListedRowsShowTheirAmountsInTheProgramsForms)
{
    MovementListModel list(temp.folder());
    list.FillMovementList(QStringLiteral("ABC"), DateField::Due, QDate(2026, 5, 1), QDate(2026, 5, 31),
                          Order::DueDate);
    // Fatal on purpose: the cells below are read by fixed row numbers.
    ASSERT_EQ(list.rowCount(), 4);
    const auto cell = [&](int row, int column) { return list.data(list.index(row, column)).toString(); };
    EXPECT_EQ(cell(0, MovementListModel::Due), QStringLiteral("10/05/2026"));
    EXPECT_EQ(cell(0, MovementListModel::Debit), QStringLiteral("100,00"));
    EXPECT_EQ(cell(0, MovementListModel::Tax), QStringLiteral("1,50"));
    EXPECT_EQ(cell(0, MovementListModel::Cleared), QString());
    EXPECT_EQ(cell(1, MovementListModel::Credit), QStringLiteral("250,00"));
    EXPECT_EQ(cell(1, MovementListModel::Tax), QString()); // a credit carries no tax
    EXPECT_EQ(cell(1, MovementListModel::Cleared), QStringLiteral("OK"));
    // Row 3 is m5: 1,5% of 10 is 0,15, and the list form drops the zero before the comma.
    EXPECT_EQ(cell(3, MovementListModel::Tax), QStringLiteral(",15"));
}

// Adds a large debit due in 2027 and a small credit, then fills one model twice with different
// orders. The wide period takes in April's m3 as well as the new debit.
TEST_F(StatementFixture, OrderingByAmountAndDateIsNumericAndChronological)
{
    BankMovements store(temp.folder());
    // Amounts and dates whose texts would sort otherwise: "1.000,00" < "200,00" and
    // "05/01/2027" < "10/05/2026" as text.
    store.post(BankMovements::forAccount(
        movement(Debit, "1000", QDate(2026, 5, 2), QDate(2027, 1, 5), "aluguel"), abc));
    store.post(BankMovements::forAccount(
        movement(Credit, "9,5", QDate(2026, 5, 3), QDate(2026, 5, 3), "estorno"), abc));
    MovementListModel list(temp.folder());
    // Captures the model by reference, so it reads whatever the latest FillMovementList left in
    // it.
    const auto column = [&](int c) {
        QStringList out;
        for (int r = 0; r < list.rowCount(); ++r)
            out << list.data(list.index(r, c)).toString();
        return out;
    };
    list.FillMovementList(QStringLiteral("ABC"), DateField::Due, QDate(2026, 1, 1), QDate(2027, 12, 31),
                          Order::Amount);
    QList<Money> amounts;
    // Compares the Money of each movement and not the cell text, in which "9,50" would come after
    // "1.000,00".
    for (int r = 0; r < list.rowCount(); ++r)
        amounts << list.movement(r)->amount;
    EXPECT_TRUE(std::is_sorted(amounts.begin(), amounts.end()));
    EXPECT_EQ(amounts.first(), money("9,5"));
    EXPECT_EQ(amounts.last(), money("1000"));

    // A second fill replaces the rows of the first, so the same model can be checked in the other
    // order.
    list.FillMovementList(QStringLiteral("ABC"), DateField::Due, QDate(2026, 1, 1), QDate(2027, 12, 31),
                          Order::DueDate);
    EXPECT_EQ(column(MovementListModel::Due).first(), QStringLiteral("20/04/2026"));
    EXPECT_EQ(column(MovementListModel::Due).last(), QStringLiteral("05/01/2027"));
}

// An unknown code gives false. Removing 0001 takes ABC's five movements with it and must leave the
// one of XYZ, which shows that the deletion is limited by account key.
TEST_F(StatementFixture, AccountDeletionTakesItsMovementsInOneTransaction)
{
    BankAccountStore accounts(temp.folder());
    EXPECT_FALSE(accounts.remove(QStringLiteral("0009")));
    ASSERT_TRUE(accounts.remove(QStringLiteral("0001")));
    DataFile ban(temp.folder(), QStringLiteral("Ban.Mdb"));
    EXPECT_EQ(ban.scalar(QStringLiteral("SELECT COUNT(*) FROM BAN WHERE E1 = 'ABC'")).toInt(), 0);
    EXPECT_EQ(ban.scalar(QStringLiteral("SELECT COUNT(*) FROM BAN WHERE E1 = 'XYZ'")).toInt(), 1);
    EXPECT_FALSE(accounts.load(QStringLiteral("0001")).has_value());
}

// A trigger makes the deletion of movements fail, and the exception must reach the caller with the
// account still in place. Otherwise its movements would remain without an account.
TEST_F(StatementFixture, AFailingMovementDeletionKeepsTheAccount)
{
    {
        // The inner block closes this DataFile before the removal starts. The trigger is part of
        // the file, so it also acts on the connection the store opens.
        DataFile ban(temp.folder(), QStringLiteral("Ban.Mdb"));
        ban.exec(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE DELETE ON BAN BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    }
    BankAccountStore accounts(temp.folder());
    EXPECT_ANY_THROW(accounts.remove(QStringLiteral("0001")));
    EXPECT_TRUE(accounts.load(QStringLiteral("0001")).has_value());
}

// Follows one movement, m1, through alteration and deletion. Once it is gone, remove, alter and
// setCleared each report false instead of creating or touching a row.
TEST_F(StatementFixture, MovementsAreAlteredClearedAndDeletedByCode)
{
    BankMovements store(temp.folder());
    const QString debit = codes[0];
    // A debit altered into a credit loses its tax and is marked as credits are.
    ASSERT_TRUE(store.alter(
        debit,
        BankMovements::forAccount(movement(Credit, "100", QDate(2026, 5, 10), QDate(2026, 5, 10)), abc)));
    auto altered = store.load(debit);
    ASSERT_TRUE(altered);
    EXPECT_FALSE(altered->tax.has_value());
    EXPECT_TRUE(altered->cleared);
    EXPECT_TRUE(store.remove(debit));
    EXPECT_FALSE(store.remove(debit));
    EXPECT_FALSE(store.alter(debit, *altered));
    EXPECT_FALSE(store.setCleared(debit, true));
}

// The second argument of save is the code of the account being shown, and an empty one means a new
// account. An existing code is rewritten just when both agree, which separates an edit from an
// accidental overwrite.
TEST(BankAccounts, KeysAreUniqueUpperCaseAndASaveAfterAMissNeverOverwrites)
{
    test::TempFolder temp;
    BankAccountStore accounts(temp.folder());
    EXPECT_EQ(accounts.nextCode(), QStringLiteral("0001"));
    auto first = account(QStringLiteral("0001"), QStringLiteral("conta1"));
    ASSERT_TRUE(accounts.save(first, {}).refusal.isEmpty());
    // Stored as "CONTA1" and searched as "Conta1": upper or lower case makes no difference to the
    // look-up.
    EXPECT_EQ(accounts.findByKey(QStringLiteral("Conta1")), QStringLiteral("0001"));
    EXPECT_EQ(accounts.load(QStringLiteral("0001"))->key, QStringLiteral("CONTA1"));

    // The same key under another code is refused.
    auto twin = account(QStringLiteral("0002"), QStringLiteral("CONTA1"));
    EXPECT_FALSE(accounts.save(twin, {}).refusal.isEmpty());
    EXPECT_EQ(accounts.count(), 1);

    // A key that found nothing, saved with the code the window still showed: refused.
    auto other = account(QStringLiteral("0001"), QStringLiteral("OUTRA"));
    other.holder = QStringLiteral("OUTRO TITULAR");
    EXPECT_FALSE(accounts.save(other, {}).refusal.isEmpty());
    EXPECT_EQ(accounts.load(QStringLiteral("0001"))->holder, first.holder);
    // The account shown may be rewritten, its key kept.
    first.holder = QStringLiteral("NOVO TITULAR");
    ASSERT_TRUE(accounts.save(first, QStringLiteral("0001")).refusal.isEmpty());
    EXPECT_EQ(accounts.load(QStringLiteral("0001"))->holder, QStringLiteral("NOVO TITULAR"));
}

// A movement's amount or tax, or an account's limit or tax rate, that another tool stored past the
// files' guards (beyond ±999.999.999,99, or the text "12,50") makes no box, no tax and no balance:
// loading it is refused naming the file, the field and the row, as a sum over it is.
TEST(BankAmountsRead, AnAmountTheFilesRefuseIsNamedInsteadOfAFigure)
{
    struct Case
    {
        const char* figure;
        const char* file;
        const char* sql; // as the other tool runs it
        const char* field;
        const char* row; // the row's code in the message
        std::function<void(DataFolder&)> read;
    };
    const auto loadMovement = [](DataFolder& f) { BankMovements(f).load(QStringLiteral("0000001")); };
    const QList<Case> cases{
        {"a movement's amount", "Ban.Mdb", "UPDATE BAN SET D5 = 9999999999901 WHERE CODIGO = '0000001'", "D5",
         "0000001", loadMovement},
        {"a debit's tax", "Ban.Mdb", "UPDATE BAN SET D7 = '12,50' WHERE CODIGO = '0000001'", "D7", "0000001",
         loadMovement},
        {"an account's limit", "Bancos.Mdb", "UPDATE Bancos SET B7 = 9999999999901 WHERE CODIGO = '0001'",
         "B7", "0001", [](DataFolder& f) { BankAccountStore(f).load(QStringLiteral("0001")); }},
        {"an account's tax rate, the statement's account", "Bancos.Mdb",
         "UPDATE Bancos SET B21 = '12,50' WHERE CODIGO = '0001'", "B21", "0001",
         [](DataFolder& f) { LoadStatementAccount(f, QStringLiteral("abc")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        test::TempFolder temp;
        const BankAccountRecord abc = account(QStringLiteral("0001"), QStringLiteral("ABC"));
        ASSERT_TRUE(BankAccountStore(temp.folder()).save(abc, {}).refusal.isEmpty());
        BankMovements(temp.folder())
            .post(BankMovements::forAccount(movement(Debit, "100", QDate(2026, 5, 10), QDate(2026, 5, 10)),
                                            abc));
        // Reading must work first, so that the refusal below can come from nothing but the altered
        // figure.
        EXPECT_NO_THROW(c.read(temp.folder()));
        test::storeAsAnotherTool(temp.file(QString::fromLatin1(c.file)), QString::fromLatin1(c.sql));
        test::expectRefusedNaming([&] { c.read(temp.folder()); }, QString::fromLatin1(c.file),
                                  QString::fromLatin1(c.field), QString::fromLatin1(c.row));
        // The account is still found by its key, to be shown or corrected.
        EXPECT_EQ(BankAccountStore(temp.folder()).findByKey(QStringLiteral("abc")), QStringLiteral("0001"));
    }
}

// Works through the pure functions without files. 1,5% of 100 is 1,50 and 10% of 0,40 is 0,04.
// List and box forms differ for values under one: ",50" against "0,50".
TEST(BankStatementRules, TaxesAndTheWorkedExample)
{
    EXPECT_EQ(taxOf(money("100"), *Percent::parse(QStringLiteral("1,5"))), money("1,50"));
    EXPECT_EQ(taxOf(money("0,40"), Percent::fromUnits(10)), money("0,04"));
    EXPECT_EQ(listAmount(money("0,5")), QStringLiteral(",50"));
    EXPECT_EQ(listAmount(money("-1234,5")), QStringLiteral("-1.234,50"));
    EXPECT_EQ(boxAmount(money("0,5")), QStringLiteral("0,50"));

    // Limit 1000; a debit of 100 with the tax 1,50 not cleared and a credit of 250 (posted cleared).
    Sums s{money("100"), money("250"), money("1,5"), Money(), money("250"), Money()};
    EXPECT_EQ(ComputeStatementBalances(s, money("1000")),
              (Balances{money("1,5"), money("101,5"), money("250"), money("250"), money("148,5"),
                        money("1148,5")}));
    // The debit marked "OK": the bank balance takes it with its tax.
    s.clearedDebits = money("100");
    s.clearedTaxes = money("1,5");
    // With both movements cleared, the bank balance equals the real one: 250 - 100 - 1,50 =
    // 148,50.
    EXPECT_EQ(ComputeStatementBalances(s, money("1000")).bank, money("148,5"));
}

} // namespace
