#include "receivables/ReceivableFixture.h"
#include "support/FileHolder.h"
#include "support/FixedClock.h"
#include "support/KeptTotals.h"
#include "support/TempFolder.h"

#include "accounts/AccountEntryStore.h"
#include "cash/CashBook.h"
#include "clients/ClientHistory.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "receivables/ReceivableSettlement.h"

#include <gtest/gtest.h>

using namespace tervix;
using test::EarlierAccount;
using test::EarlierCredit;
using test::money;
using test::writtenEarlier;

namespace {

struct ReceivableSettlementTest : ::testing::Test
{
    test::TempFolder temp;
    test::FixedClock clock{QDateTime(QDate(2026, 3, 12), QTime(9, 0))};
    ReceivableSettlement settlement{temp.folder(), clock};
    AccountEntryStore store{temp.folder(), AccountEntryStore::receivablesFile()};

    void SetUp() override
    {
        test::addAccount(temp.folder(), {"000001",
                                         "A",
                                         {2026, 3, 1},
                                         {2026, 3, 10},
                                         "ANA SOUZA",
                                         "150,00",
                                         "DINHEIRO",
                                         "SERVIÇOS",
                                         {},
                                         "0",
                                         "NF 77"});
        test::addAccount(temp.folder(), {"000002", "A", {2026, 3, 2}, {2026, 4, 2}, "D'ÁVILA", "80,00"});
    }

    SettlementOrder order(const char* code, const char* amount, bool creditCash = true)
    {
        SettlementOrder o;
        o.code = QString::fromLatin1(code);
        o.received = QDate(2026, 3, 11);
        o.form = QStringLiteral("PIX");
        o.amount =
            QString::fromLatin1(amount).isEmpty() ? std::nullopt : Money::parse(QString::fromLatin1(amount));
        o.creditCash = creditCash;
        return o;
    }
    QStringList receivables()
    {
        return test::tableRows(temp.folder(), store.fileName(), QStringLiteral("CADA"));
    }
    QStringList cash()
    {
        return test::tableRows(temp.folder(), QStringLiteral("Caixa.Mdb"), QStringLiteral("CADA"));
    }
    // The settlements standing, with what each overwrote.
    QStringList standing()
    {
        return test::tableRows(temp.folder(), store.fileName(), QStringLiteral("BAIXA"));
    }
    void exec(const QString& file, const char* sql)
    {
        DataFile f(temp.folder(), file);
        f.exec(QString::fromUtf8(sql));
    }
    // Makes every settlement in the files look as the versions before settlements had a number of
    // their own wrote it: the cash rows and rests carry the account's code ("recbus:000003"), or
    // nothing at all when `linked` is false.
    void asWrittenBefore(bool linked)
    {
        DataFile accounts(temp.folder(), store.fileName());
        if (linked) {
            accounts.exec(QStringLiteral("UPDATE CADA SET ORIGEM = substr(ORIGEM, 1, instr(ORIGEM, '/') - 1) "
                                         "WHERE ORIGEM LIKE 'recbus:%/%'"));
            DataFile book(temp.folder(), QStringLiteral("Caixa.Mdb"));
            book.exec(QStringLiteral("UPDATE CADA SET ORIGEM = substr(ORIGEM, 1, instr(ORIGEM, '/') - 1) "
                                     "WHERE ORIGEM LIKE 'recbus:%/%'"));
        } else {
            accounts.exec(QStringLiteral("UPDATE CADA SET ORIGEM = '' WHERE ORIGEM LIKE 'recbus:%'"));
            DataFile book(temp.folder(), QStringLiteral("Caixa.Mdb"));
            book.exec(QStringLiteral("UPDATE CADA SET ORIGEM = '' WHERE ORIGEM LIKE 'recbus:%'"));
        }
        accounts.exec(QStringLiteral("UPDATE CADA SET BAIXA = ''"));
        accounts.exec(QStringLiteral("DELETE FROM BAIXA"));
    }
};

} // namespace

TEST_F(ReceivableSettlementTest, APartPaymentSettlesTheAccountCreditsTheCashAndLeavesTheRestOpen)
{
    const auto done = settlement.settle(order("000001", "100,00"));
    ASSERT_TRUE(done.ok) << done.message.toStdString();
    EXPECT_EQ(done.cashCode, QStringLiteral("0000001"));
    EXPECT_EQ(done.balanceCode, QStringLiteral("000003"));

    const auto entries = CashBook(temp.folder()).allEntries();
    ASSERT_EQ(entries.size(), 1);
    const CashEntry& credit = entries.first();
    EXPECT_EQ(credit.date, QDate(2026, 3, 11));
    EXPECT_EQ(credit.operation, QStringLiteral("Crédito"));
    EXPECT_EQ(credit.document, QStringLiteral("NF 77"));
    EXPECT_EQ(credit.type, QStringLiteral("PIX"));
    EXPECT_EQ(credit.amount, money("100,00"));
    EXPECT_EQ(credit.history, QStringLiteral("CORTE-ANA SOUZA"));
    EXPECT_EQ(credit.plan, QStringLiteral("SERVIÇOS"));
    EXPECT_EQ(credit.salonName, QString());
    EXPECT_EQ(credit.source.key(), QStringLiteral("recbus:000001/1")); // the account and its settlement

    const auto account = store.load(QStringLiteral("000001"));
    EXPECT_EQ(account->state, QStringLiteral("B"));
    EXPECT_EQ(account->settled, QDate(2026, 3, 11));
    EXPECT_EQ(account->settledAmount, money("100,00"));
    EXPECT_EQ(account->discount, Money());
    EXPECT_EQ(account->surcharge, Money());
    EXPECT_EQ(account->form, QStringLiteral("PIX"));
    EXPECT_EQ(account->amount, money("150,00"));

    AccountEntry expected;
    expected.code = QStringLiteral("000003");
    expected.state = QStringLiteral("A");
    expected.issued = QDate(2026, 3, 12); // the day of the settlement
    expected.due = QDate(2026, 3, 10);    // the settled account's
    expected.document = QStringLiteral("NF 77");
    expected.form = QStringLiteral("SALDO");
    expected.amount = money("50,00");
    expected.party = QStringLiteral("ANA SOUZA");
    expected.delivered = QStringLiteral("SIM");
    expected.description = QStringLiteral("SALDO DEVEDOR EM RECEBIMENTO PARCIAL");
    expected.plan = QStringLiteral("SALDO");
    EXPECT_EQ(store.load(QStringLiteral("000003")), expected);
    EXPECT_EQ(store.count(), 3);

    // The rest is an ordinary open account: settled in part again, it leaves another balance.
    const auto again = settlement.settle(order("000003", "20,00", false));
    ASSERT_TRUE(again.ok);
    EXPECT_TRUE(again.cashCode.isEmpty());
    EXPECT_EQ(store.load(again.balanceCode)->amount, money("30,00"));
    EXPECT_EQ(store.load(again.balanceCode)->form, QStringLiteral("SALDO"));
    EXPECT_EQ(CashBook(temp.folder()).allEntries().size(), 1);
}

TEST_F(ReceivableSettlementTest, ASettledAccountIsNotSettledAgain)
{
    ASSERT_TRUE(settlement.settle(order("000001", "100,00")).ok);
    const QStringList accounts = receivables();
    const QStringList book = cash();
    for (const char* amount : {"100,00", "50,00"}) {
        const auto twice = settlement.settle(order("000001", amount));
        EXPECT_FALSE(twice.ok);
        EXPECT_EQ(
            twice.message,
            QStringLiteral("A conta 000001 já foi recebida em 11/03/2026 e não pode ser baixada de novo. "
                           "Nada foi gravado."));
        EXPECT_EQ(settlement.refusal(order("000001", amount)), twice.message);
    }
    EXPECT_EQ(receivables(), accounts);
    EXPECT_EQ(cash(), book);
}

TEST_F(ReceivableSettlementTest, TheWholeAmountLeavesNoBalanceWhateverItsSpelling)
{
    for (const char* amount : {"150", "150,00", "150,0000"}) {
        SCOPED_TRACE(amount);
        test::TempFolder fresh;
        test::addAccount(fresh.folder(), {"000001", "A", {2026, 3, 1}, {2026, 3, 10}, "ANA", "150,00"});
        const auto done = ReceivableSettlement(fresh.folder(), clock).settle(order("000001", amount, false));
        ASSERT_TRUE(done.ok);
        EXPECT_TRUE(done.balanceCode.isEmpty());
        EXPECT_TRUE(done.cashCode.isEmpty());
        AccountEntryStore accounts(fresh.folder(), AccountEntryStore::receivablesFile());
        EXPECT_EQ(accounts.count(), 1);
        EXPECT_EQ(accounts.load(QStringLiteral("000001"))->settledAmount, money("150,00"));
        EXPECT_TRUE(CashBook(fresh.folder()).allEntries().isEmpty());
    }
}

TEST_F(ReceivableSettlementTest, AnOrderThatCannotBeCarriedOutIsRefusedAndWritesNothing)
{
    struct Case
    {
        const char* what;
        SettlementOrder order;
        const char* message;
    };
    SettlementOrder noDate = order("000001", "10,00");
    noDate.received = QDate();
    const QList<Case> cases{
        {"no amount", order("000001", ""), "Informe o valor recebido. Nada foi gravado."},
        {"zero", order("000001", "0,00"), "Informe o valor recebido. Nada foi gravado."},
        {"more than the account", order("000001", "170,00"),
         "O valor recebido (170,00) é maior que o valor da conta (150,00). Nada foi gravado."},
        {"a fraction above", order("000001", "150,0001"),
         "O valor recebido (150,0001) é maior que o valor da conta (150,00). Nada foi gravado."},
        {"no such account", order("000009", "10,00"),
         "Não há conta com o número de controle 000009. Nada foi gravado."},
        {"no date", noDate, "Informe a data do recebimento. Nada foi gravado."},
    };
    const QStringList accounts = receivables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settlement.refusal(c.order), QString::fromUtf8(c.message));
        const auto outcome = settlement.settle(c.order);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.message));
        EXPECT_EQ(receivables(), accounts);
        EXPECT_TRUE(cash().isEmpty());
    }
}

TEST_F(ReceivableSettlementTest, AFailureAtTheLastWriteLeavesBothFilesAsTheyWere)
{
    test::addCashEntry(temp.folder(), QStringLiteral("0000001"), QDate(2026, 3, 1), QStringLiteral("Crédito"),
                       money("5,00"), QStringLiteral("abertura"));
    {
        // The partial balance, written last, is refused by the file.
        DataFile file(temp.folder(), store.fileName());
        file.exec(QStringLiteral("CREATE TRIGGER refuse_balance BEFORE INSERT ON CADA WHEN NEW.C4 = 'SALDO' "
                                 "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    }
    const QStringList accounts = receivables();
    const QStringList book = cash();
    EXPECT_THROW(settlement.settle(order("000001", "100,00")), DataError);
    EXPECT_EQ(receivables(), accounts);
    EXPECT_EQ(cash(), book);
    // Without a balance to write, the same file takes the settlement.
    EXPECT_TRUE(settlement.settle(order("000001", "150,00")).ok);
    EXPECT_EQ(cash().size(), 2);
}

// The cash book is open in an SQLite browser with a change not yet written: the receipt with its
// cash credit names that file (not the accounts' own) and writes nothing; once the browser lets go
// the same receipt goes through.
TEST_F(ReceivableSettlementTest, AReceiptMeetingACashBookAnotherProgramHoldsNamesItAndWritesNothing)
{
    const test::ShortBusyWait shortWait;
    const QStringList accounts = receivables();
    const QStringList book = cash();
    test::FileHolder browser(temp.file(QStringLiteral("Caixa.Mdb")),
                             QStringLiteral("BEGIN; UPDATE CADA SET A6 = A6;"));
    try {
        settlement.settle(order("000001", "100,00"));
        ADD_FAILURE() << "the receipt went through a held cash book";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), "O arquivo de dados Caixa.Mdb está em uso por outro programa. "
                               "Feche esse arquivo no outro programa e tente de novo.");
    }
    browser.release();
    EXPECT_EQ(receivables(), accounts);
    EXPECT_EQ(cash(), book);
    EXPECT_TRUE(standing().isEmpty());
    EXPECT_TRUE(settlement.settle(order("000001", "100,00")).ok);
    EXPECT_EQ(cash().size(), book.size() + 1);
}

TEST_F(ReceivableSettlementTest, ThePanelCodeIsPaddedToSixDigits)
{
    EXPECT_EQ(ReceivableSettlement::panelCode(QStringLiteral("45")), QStringLiteral("000045"));
    EXPECT_EQ(ReceivableSettlement::panelCode(QStringLiteral("000001")), QStringLiteral("000001"));
    EXPECT_EQ(ReceivableSettlement::panelCode(QStringLiteral("4x")), QStringLiteral("4x"));
    EXPECT_EQ(ReceivableSettlement::panelCode(QString()), QString());
}

TEST_F(ReceivableSettlementTest, TheClientsTotalsSeeTheAccountsItWritesWhateverTheCase)
{
    // The client registry finds a client's receivables by the folded copy of the name that
    // every writer of an account keeps beside it.
    AccountEntry typed;
    typed.issued = QDate(2026, 3, 1);
    typed.due = QDate(2026, 3, 20);
    typed.amount = money("30,00");
    typed.party = QStringLiteral("d'ávila");
    typed.description = QStringLiteral("ESCOVA");
    ASSERT_TRUE(store.save(typed, std::nullopt).ok);
    ASSERT_TRUE(settlement.settle(order("000002", "60,00", false)).ok);

    const auto totals = ClientHistory(temp.folder()).totals(QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(totals.toReceive, money("50,00")); // 30,00 typed and the 20,00 left open
    EXPECT_EQ(totals.received, money("80,00"));  // the registry counts a settled account's amount
    EXPECT_EQ(totals.open.size(), 2);
}

// "Estorna baixa" undoes a settlement exactly: the cash credit and the open rest it wrote are
// deleted and the account is open again, so both files are row for row as before it. A rest that
// was settled in its turn is reversed first; until then nothing is written.
TEST_F(ReceivableSettlementTest, AReversalLeavesBothFilesAsBeforeTheSettlement)
{
    const QStringList accountsBefore = receivables(), cashBefore = cash();
    SettlementOrder part = order("000001", "100,00");
    part.form = QStringLiteral("DINHEIRO"); // the account's own
    ASSERT_TRUE(settlement.settle(part).ok);
    ASSERT_TRUE(settlement.settle(order("000003", "20,00", false)).ok); // the rest, in part again
    const QStringList accountsSettled = receivables(), cashSettled = cash();

    EXPECT_EQ(settlement.reversalRefusal("000001"),
              QStringLiteral("A conta 000003, saldo da conta 000001, já foi recebida em 11/03/2026: estorne "
                             "antes a baixa da conta 000003. Nada foi gravado."));
    EXPECT_FALSE(settlement.reverse("000001").ok);
    EXPECT_EQ(receivables(), accountsSettled);
    EXPECT_EQ(cash(), cashSettled);

    const auto rest = settlement.reverse("000003");
    ASSERT_TRUE(rest.ok) << rest.message.toStdString();
    EXPECT_EQ(rest.message, QStringLiteral("Baixa estornada: a conta 000003 está em aberto de novo, o saldo "
                                           "000004 foi excluído; não havia lançamento da baixa no caixa."));
    const auto first = settlement.reverse("000001");
    ASSERT_TRUE(first.ok) << first.message.toStdString();
    EXPECT_EQ(first.message,
              QStringLiteral("Baixa estornada: a conta 000001 está em aberto de novo, o saldo "
                             "000003 foi excluído e o lançamento da baixa foi excluído do caixa."));
    EXPECT_EQ(receivables(), accountsBefore);
    EXPECT_EQ(cash(), cashBefore);

    // Nothing to reverse: an open account, a code nobody has.
    EXPECT_EQ(settlement.reverse("000001").message,
              QStringLiteral("A conta 000001 está em aberto: não há baixa a estornar. Nada foi gravado."));
    EXPECT_EQ(settlement.reverse("000099").message,
              QStringLiteral("Não há conta com o número de controle 000099. Nada foi gravado."));
    EXPECT_EQ(receivables(), accountsBefore);
}

// A rest written before rests named their settlement is the open "SALDO" account of the same
// document, client and due date for the amount left; another client's rest stays.
TEST_F(ReceivableSettlementTest, AReversalFindsTheRestOfAnOlderSettlement)
{
    test::addAccount(temp.folder(), {"000003",
                                     "A",
                                     {2026, 3, 5},
                                     {2026, 3, 10},
                                     "BIA",
                                     "50,00",
                                     "SALDO",
                                     "SALDO",
                                     {},
                                     "0",
                                     "NF 77",
                                     "SALDO DEVEDOR EM RECEBIMENTO PARCIAL"});
    SettlementOrder part = order("000001", "100,00");
    part.form = QStringLiteral("DINHEIRO");
    part.received = clock.today(); // the rest is written the day the account is settled
    ASSERT_EQ(settlement.settle(part).balanceCode, QStringLiteral("000004"));
    asWrittenBefore(false);
    const auto done = settlement.reverse("000001");
    ASSERT_TRUE(done.ok) << done.message.toStdString();
    EXPECT_FALSE(store.load(QStringLiteral("000004")));
    EXPECT_TRUE(store.load(QStringLiteral("000003")));
    EXPECT_TRUE(store.load(QStringLiteral("000001"))->isOpen());
    EXPECT_TRUE(cash().isEmpty());
}

// A settlement keeps what it overwrites on the account (payment form, discount, surcharge, state,
// date and amount settled) and its reversal puts it back: the accounts file is row for row as
// before the settlement, whatever was typed in the panel.
TEST_F(ReceivableSettlementTest, AReversalPutsBackEverythingTheSettlementOverwrote)
{
    struct Case
    {
        const char* name;
        const char* state; // as another program may have written it
        const char* discount;
        const char* surcharge;
        const char* form; // typed in the panel
        const char* amount;
        bool creditCash;
    };
    const Case cases[] = {
        {"another form, a discount and a surcharge, in part, cash credited", "A", "5,00", "2,50", "PIX",
         "100,00", true},
        {"a discount only, the whole amount, no cash", "a", "5,00", "0", "CHEQUE", "150,00", false},
        {"the account's own form, a surcharge only", "A", "0", "2,50", "DINHEIRO", "150,00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            DataFile file(temp.folder(), store.fileName());
            file.exec(QStringLiteral("UPDATE CADA SET TP = ?, C12 = ?, C13 = ? WHERE CODIGO = '000001'"),
                      {QString::fromLatin1(c.state), qlonglong(money(c.discount).raw()),
                       qlonglong(money(c.surcharge).raw())});
        }
        const QStringList accountsBefore = receivables(), cashBefore = cash();
        SettlementOrder o = order("000001", c.amount, c.creditCash);
        o.form = QString::fromLatin1(c.form);
        ASSERT_TRUE(settlement.settle(o).ok);
        EXPECT_EQ(store.load(QStringLiteral("000001"))->form, QString::fromLatin1(c.form));
        EXPECT_EQ(standing().size(), 1);

        const auto done = settlement.reverse("000001");
        ASSERT_TRUE(done.ok) << done.message.toStdString();
        EXPECT_EQ(receivables(), accountsBefore);
        EXPECT_EQ(cash(), cashBefore);
        EXPECT_TRUE(standing().isEmpty());
    }
}

// A rest settled with another form and then reversed reads "SALDO" again, so it is still the rest
// of its account, also for a settlement written before rests were linked to it.
TEST_F(ReceivableSettlementTest, ARestWhoseOwnReceiptWasReversedIsARestAgain)
{
    const QStringList accountsBefore = receivables(), cashBefore = cash();
    SettlementOrder part = order("000001", "110,00");
    part.form = QStringLiteral("DINHEIRO");
    part.received = clock.today();
    ASSERT_EQ(settlement.settle(part).balanceCode, QStringLiteral("000003"));
    asWrittenBefore(false); // the settlement of 000001 is an older one, its rest unlinked
    ASSERT_TRUE(settlement.settle(order("000003", "40,00")).ok); // the rest, received by PIX
    const auto rest = settlement.reverse("000003");
    ASSERT_TRUE(rest.ok) << rest.message.toStdString();
    EXPECT_EQ(store.load(QStringLiteral("000003"))->form, QStringLiteral("SALDO"));

    const auto first = settlement.reverse("000001");
    ASSERT_TRUE(first.ok) << first.message.toStdString();
    EXPECT_FALSE(store.load(QStringLiteral("000003"))) << "40,00 would be owed twice";
    EXPECT_EQ(receivables(), accountsBefore);
    EXPECT_EQ(cash(), cashBefore);
}

// An account's code is given again once the account holding the highest one is deleted. The
// reversal of the new account's settlement takes its own rows only; the cash the earlier account
// received stays in the book, whichever version wrote either settlement. Where an older
// settlement's rows cannot be told apart, nothing is removed and the refusal names them.
TEST_F(ReceivableSettlementTest, ACodeGivenAgainNeverTakesAnotherSettlementsRows)
{
    struct Case
    {
        const char* name;
        bool earlierWrittenBefore; // the deleted account's settlement by an earlier version
        bool laterWrittenBefore;   // the new account's too
        const char* laterAmount;
        const char* refusal; // empty: reversed, the earlier credit kept
    };
    const Case cases[] = {
        {"both settled by this version", false, false, "40,00", ""},
        {"the earlier by an older version", true, false, "40,00", ""},
        {"both by an older version, other amounts", true, true, "40,00", ""},
        {"both by an older version, alike", true, true, "80,00",
         "A baixa da conta 000003 não pode ser estornada com certeza: os lançamentos 0000001, 0000002 do "
         "caixa são da baixa dela, mas não há um só com a data (11/03/2026) e o valor (80,00) da baixa; "
         "confira-os antes. Nada foi gravado."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(store.fileName(), "DELETE FROM CADA WHERE CODIGO > '000002'");
        exec(store.fileName(), "DELETE FROM BAIXA");
        exec(QStringLiteral("Caixa.Mdb"), "DELETE FROM CADA");
        test::addAccount(temp.folder(), {"000003", "A", {2026, 3, 2}, {2026, 4, 2}, "BIA", "80,00"});
        ASSERT_TRUE(settlement.settle(order("000003", "80,00")).ok);
        if (c.earlierWrittenBefore)
            asWrittenBefore(true);
        exec(store.fileName(), "DELETE FROM CADA WHERE CODIGO = '000003'"); // deleted as before
        test::addAccount(temp.folder(), {"000003", "A", {2026, 3, 2}, {2026, 4, 2}, "BIA", c.laterAmount});
        ASSERT_TRUE(settlement.settle(order("000003", c.laterAmount)).ok);
        if (c.laterWrittenBefore)
            asWrittenBefore(true);
        const QStringList accountsSettled = receivables(), cashSettled = cash();
        ASSERT_EQ(cashSettled.size(), 2);

        const auto done = settlement.reverse("000003");
        if (*c.refusal) {
            EXPECT_FALSE(done.ok);
            EXPECT_EQ(done.message, QString::fromUtf8(c.refusal));
            EXPECT_EQ(receivables(), accountsSettled);
            EXPECT_EQ(cash(), cashSettled);
            continue;
        }
        ASSERT_TRUE(done.ok) << done.message.toStdString();
        const auto entries = CashBook(temp.folder()).allEntries();
        ASSERT_EQ(entries.size(), 1) << "the 80,00 received on the deleted account stays";
        EXPECT_EQ(entries.first().code, QStringLiteral("0000001"));
        EXPECT_EQ(entries.first().amount, money("80,00"));
        EXPECT_TRUE(store.load(QStringLiteral("000003"))->isOpen());
    }
}

// Two lines of one ticket on account make two accounts alike in document, client, due date and
// amount. Settled in part before settlements were linked to their rows, neither reversal can tell
// its rest (or its cash credit) from the other's: nothing is removed and the refusal names the rows
// to check. Alone of its kind, an older settlement's rows are taken; a cash credit not found is
// said as not found, never as not made.
TEST_F(ReceivableSettlementTest, AnOlderSettlementsRowsAreTakenOnlyWhenCertainlyItsOwn)
{
    for (const char* code : {"000003", "000004"})
        test::addAccount(temp.folder(), {code,
                                         "A",
                                         {2026, 3, 5},
                                         {2026, 4, 5},
                                         "BIA",
                                         "50,00",
                                         "DINHEIRO",
                                         "SERVIÇOS",
                                         {},
                                         "0",
                                         "00000007"});
    const QStringList accountsBefore = receivables(), cashBefore = cash();
    struct Case
    {
        const char* name;
        bool secondSettled;
        bool creditCash;
        bool cashRowKept; // false: the older cash credit was deleted by hand since
        const char* message;
    };
    const Case cases[] = {
        {"both settled, cash credited", true, true, true,
         "A baixa da conta 000004 não pode ser estornada com certeza: os lançamentos 0000001, 0000002 do "
         "caixa "
         "têm a data, o documento e o valor dela; confira-os antes. Nada foi gravado."},
        {"both settled, no cash", true, false, true,
         "A baixa da conta 000004 não pode ser estornada com certeza: as contas 000005, 000006 são todas "
         "saldos "
         "de 20,00 de BIA como o dela; confira-as antes. Nada foi gravado."},
        {"only one settled", false, true, true,
         "Baixa estornada: a conta 000004 está em aberto de novo, o saldo 000005 foi excluído e o lançamento "
         "da "
         "baixa foi excluído do caixa."
         " Esta baixa foi feita antes de o programa guardar o que ela mudava na conta: confira a forma de "
         "pagamento (DINHEIRO), o desconto (0,00) e o acréscimo (0,00) da conta 000004, que podem não ser os "
         "de antes da baixa, e corrija-os em \"Contas a Receber\" se for preciso."},
        {"only one settled, its credit gone", false, true, false,
         "Baixa estornada: a conta 000004 está em aberto de novo, o saldo 000005 foi excluído; nenhum "
         "lançamento "
         "desta baixa foi encontrado no caixa (confira o caixa de 12/03/2026)."
         " Esta baixa foi feita antes de o programa guardar o que ela mudava na conta: confira a forma de "
         "pagamento (DINHEIRO), o desconto (0,00) e o acréscimo (0,00) da conta 000004, que podem não ser os "
         "de antes da baixa, e corrija-os em \"Contas a Receber\" se for preciso."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettlementOrder o = order("000003", "30,00", c.creditCash);
        o.form = QStringLiteral("DINHEIRO");
        o.received = clock.today();
        if (c.secondSettled)
            ASSERT_TRUE(settlement.settle(o).ok);
        o.code = QStringLiteral("000004");
        ASSERT_TRUE(settlement.settle(o).ok);
        asWrittenBefore(false);
        if (!c.cashRowKept)
            exec(QStringLiteral("Caixa.Mdb"), "DELETE FROM CADA");
        const QStringList accountsSettled = receivables(), cashSettled = cash();

        const auto done = settlement.reverse("000004");
        EXPECT_EQ(done.message, QString::fromUtf8(c.message));
        if (!done.ok) {
            EXPECT_EQ(receivables(), accountsSettled);
            EXPECT_EQ(cash(), cashSettled);
        } else {
            EXPECT_EQ(receivables(), accountsBefore);
            EXPECT_EQ(cash(), cashBefore);
        }
        // Back to both open for the next case.
        exec(store.fileName(), "DELETE FROM CADA WHERE CODIGO > '000004'");
        exec(store.fileName(), "UPDATE CADA SET TP = 'A', C11 = NULL, C14 = 0 WHERE CODIGO > '000002'");
        exec(QStringLiteral("Caixa.Mdb"), "DELETE FROM CADA");
    }
}

// "DT.RECEBIMENTO" emptied and saved in the entry window opens the account again, but its
// settlement's cash credit and rest are still there: the account is not settled again until that
// settlement is reversed, and "Estorna baixa" takes its rows away and puts back what it overwrote.
// When those rows are gone already, the reversal says so.
TEST_F(ReceivableSettlementTest, AnAccountReopenedByHandHasItsSettlementReversedWithEveryRow)
{
    exec(store.fileName(), "UPDATE CADA SET C12 = 50000 WHERE CODIGO = '000001'");
    const QStringList accountsBefore = receivables(), cashBefore = cash();
    for (const bool rowsGone : {false, true}) {
        SCOPED_TRACE(rowsGone ? "its rows deleted by another program" : "its rows in the files");
        ASSERT_TRUE(settlement.settle(order("000001", "100,00")).ok);
        if (rowsGone) {
            exec(QStringLiteral("Caixa.Mdb"), "DELETE FROM CADA");
            exec(store.fileName(), "DELETE FROM CADA WHERE CODIGO = '000003'");
        }
        AccountEntry reopened = *store.load(QStringLiteral("000001"));
        const AccountEntry shown = reopened;
        reopened.settled = QDate();
        ASSERT_TRUE(store.save(reopened, shown).ok);
        ASSERT_TRUE(store.load(QStringLiteral("000001"))->isOpen());

        const QStringList accountsReopened = receivables(), cashReopened = cash();
        const auto again = settlement.settle(order("000001", "150,00"));
        EXPECT_FALSE(again.ok);
        EXPECT_EQ(again.message,
                  QStringLiteral("A conta 000001 foi reaberta sem estornar a sua baixa: clique em "
                                 "\"Estorna baixa\" antes de baixá-la de novo. Nada foi gravado."));
        EXPECT_EQ(receivables(), accountsReopened);
        EXPECT_EQ(cash(), cashReopened);

        const auto done = settlement.reverse("000001");
        ASSERT_TRUE(done.ok) << done.message.toStdString();
        EXPECT_EQ(
            done.message,
            rowsGone ? QStringLiteral("A conta 000001 já estava em aberto e a sua baixa não tinha mais "
                                      "lançamentos no caixa nem saldo: ela voltou a ser como antes da baixa.")
                     : QStringLiteral("Baixa estornada: a conta 000001, reaberta sem estorno, volta a ser "
                                      "como antes da baixa, o saldo 000003 foi excluído e o lançamento da "
                                      "baixa foi excluído do caixa."));
        EXPECT_EQ(receivables(), accountsBefore);
        EXPECT_EQ(cash(), cashBefore);
        EXPECT_TRUE(standing().isEmpty());
        EXPECT_EQ(
            settlement.reverse("000001").message,
            QStringLiteral("A conta 000001 está em aberto: não há baixa a estornar. Nada foi gravado."));
    }
}

// 000003 received 70,00 in cash with the earlier version on 05/03/2026; its description corrected
// in "Contas a Receber" since. The credit that names it, dated that day and of that amount, the
// only one, is its own whatever its history says: the reversal takes it, and tells what the
// earlier version did not keep (the form, the discount and the surcharge it overwrote). Where
// credits name it and none is certainly its own, nothing is written and they are named.
TEST_F(ReceivableSettlementTest, AnEarlierReceiptIsReversedWholeOrRefusedNamingItsRows)
{
    struct Case
    {
        const char* name;
        const char* credits; // besides the hand entry 0000002
        const char* message;
    };
    const Case cases[] = {
        {"its credit, of an older history", "('0000001', '2026-03-05', 700000, 'CORTE-BIA')",
         "Baixa estornada: a conta 000003 está em aberto de novo e o lançamento da baixa foi excluído do "
         "caixa. "
         "Esta baixa foi feita antes de o programa guardar o que ela mudava na conta: confira a forma de "
         "pagamento (DINHEIRO), o desconto (0,00) e o acréscimo (0,00) da conta 000003, que podem não ser os "
         "de "
         "antes da baixa, e corrija-os em \"Contas a Receber\" se for preciso."},
        {"two credits alike",
         "('0000001', '2026-03-05', 700000, 'CORTE-BIA'), ('0000003', '2026-03-05', 700000, 'X')",
         "A baixa da conta 000003 não pode ser estornada com certeza: os lançamentos 0000001, 0000003 do "
         "caixa são "
         "da baixa dela, mas não há um só com a data (05/03/2026) e o valor (70,00) da baixa; confira-os "
         "antes. "
         "Nada foi gravado."},
        {"a credit of another amount", "('0000001', '2026-03-05', 600000, 'CORTE-BIA')",
         "A baixa da conta 000003 não pode ser estornada com certeza: o lançamento 0000001 do caixa é da "
         "baixa "
         "dela, mas não tem a data (05/03/2026) e o valor (70,00) da baixa; confira-o antes. Nada foi "
         "gravado."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writtenEarlier(temp, store.fileName(),
                       QStringLiteral("DELETE FROM CADA WHERE CODIGO = '000003';") +
                           EarlierAccount.arg("000003", "B", "2026-03-01", "DINHEIRO", "700000",
                                              "CORTE E ESCOVA", "SERVIÇOS", "'2026-03-05'", "700000", ""));
        QString credits = QString::fromUtf8(c.credits);
        credits.replace(QStringLiteral(")"), QStringLiteral(", 'recbus:000003')"));
        writtenEarlier(
            temp, QStringLiteral("Caixa.Mdb"),
            QStringLiteral("DELETE FROM CADA; INSERT INTO CADA (CODIGO, A1, A5, A6, ORIGEM) VALUES %1; "
                           "INSERT INTO CADA (CODIGO, A1, A2, A5, A6, ORIGEM) VALUES ('0000002', "
                           "'2026-03-05', 'Crédito', 700000, 'TROCO', 'CAIXA')")
                .arg(credits));
        writtenEarlier(temp, QStringLiteral("Caixa.Mdb"), QStringLiteral("UPDATE CADA SET A2 = 'Crédito'"));
        const QStringList accountsSettled = receivables(), cashSettled = cash();

        const auto done = settlement.reverse(QStringLiteral("000003"));
        EXPECT_EQ(done.message, QString::fromUtf8(c.message));
        if (!done.ok) {
            EXPECT_EQ(receivables(), accountsSettled);
            EXPECT_EQ(cash(), cashSettled);
            continue;
        }
        const auto entries = CashBook(temp.folder()).allEntries();
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries.first().code, QStringLiteral("0000002")) << "the hand entry stays";
        const auto reopened = store.load(QStringLiteral("000003"));
        ASSERT_TRUE(reopened);
        EXPECT_TRUE(reopened->isOpen());
        EXPECT_FALSE(reopened->settled.isValid());
        EXPECT_TRUE(reopened->settledAmount.isZero());
        EXPECT_EQ(reopened->description, QStringLiteral("CORTE E ESCOVA"));
    }
}

// 000005 received 60,00 of 100,00 with the earlier version (rest 000011), then 000011 received 25,00
// in its turn (rest 000012), both before this version; the rests name the account they are the rest
// of, or nothing. Reversing 000011 gives it back its form "SALDO", so the reversal of 000005 finds it
// and the chain is undone link by link: the accounts and the cash as before either receipt.
TEST_F(ReceivableSettlementTest, AnEarlierChainOfReceiptsIsUndoneLinkByLink)
{
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "rests naming their account" : "rests naming nothing");
        writtenEarlier(temp, store.fileName(),
                       QStringLiteral("DELETE FROM CADA;") +
                           EarlierAccount.arg("000005", "A", "2026-03-01", "DINHEIRO", "1000000", "CORTE",
                                              "SERVIÇOS", "NULL", "0", ""));
        writtenEarlier(temp, QStringLiteral("Caixa.Mdb"), QStringLiteral("DELETE FROM CADA"));
        const QStringList accountsBefore = receivables(), cashBefore = cash();
        const QString balance = AccountEntry::balanceDescription();
        writtenEarlier(temp, store.fileName(),
                       QStringLiteral("DELETE FROM CADA;") +
                           EarlierAccount.arg("000005", "B", "2026-03-01", "DINHEIRO", "1000000", "CORTE",
                                              "SERVIÇOS", "'2026-03-05'", "600000", "") +
                           EarlierAccount.arg("000011", "B", "2026-03-05", "DINHEIRO", "400000", balance,
                                              "SALDO", "'2026-03-08'", "250000",
                                              linked ? "recbus:000005" : "") +
                           EarlierAccount.arg("000012", "A", "2026-03-08", "SALDO", "150000", balance,
                                              "SALDO", "NULL", "0", linked ? "recbus:000011" : ""));
        writtenEarlier(
            temp, QStringLiteral("Caixa.Mdb"),
            EarlierCredit.arg("0000001", "2026-03-05", "600000", "CORTE-BIA", "recbus:000005") +
                EarlierCredit.arg("0000002", "2026-03-08", "250000", balance + "-BIA", "recbus:000011"));

        const auto rest = settlement.reverse(QStringLiteral("000011"));
        ASSERT_TRUE(rest.ok) << rest.message.toStdString();
        EXPECT_EQ(store.load(QStringLiteral("000011"))->form, QStringLiteral("SALDO"));
        EXPECT_FALSE(store.load(QStringLiteral("000012")));
        EXPECT_FALSE(rest.message.contains(QStringLiteral("forma de pagamento")))
            << "a rest's form is known: " << rest.message.toStdString();

        const auto first = settlement.reverse(QStringLiteral("000005"));
        ASSERT_TRUE(first.ok) << first.message.toStdString();
        EXPECT_EQ(receivables(), accountsBefore);
        EXPECT_EQ(cash(), cashBefore);
    }
}

// 000009 received 30,00 of 100,00 with the earlier version, leaving the rest 000010 (70,00, naming
// 000009), itself received 25,00 in its turn (rest 000011, naming 000010). The rest was corrected
// since in "Contas a Receber": its description, its client's name, its due date. A rest that names
// its receipt is that receipt's rest whatever it says since: reversing 000010 gives it back its form
// "SALDO", the reversal of 000009 takes it, and both files are as before either receipt, with no row
// left that no action removes.
TEST_F(ReceivableSettlementTest, AnEarlierRestThatNamesItsReceiptIsItsOwnWhateverItSaysSince)
{
    struct Case
    {
        const char* name;
        void (*correct)(AccountEntry& rest);
    };
    const Case cases[] = {
        {"its description corrected",
         [](AccountEntry& rest) { rest.description = QStringLiteral("RESTANTE DO CORTE E ESCOVA"); }},
        {"its client's name corrected",
         [](AccountEntry& rest) { rest.party = QStringLiteral("BEATRIZ LIMA"); }},
        {"its due date put off", [](AccountEntry& rest) { rest.due = QDate(2026, 4, 20); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writtenEarlier(temp, store.fileName(),
                       QStringLiteral("DELETE FROM CADA;") +
                           EarlierAccount.arg("000009", "A", "2026-03-01", "DINHEIRO", "1000000", "CORTE",
                                              "SERVIÇOS", "NULL", "0", ""));
        writtenEarlier(temp, QStringLiteral("Caixa.Mdb"), QStringLiteral("DELETE FROM CADA"));
        const QStringList accountsBefore = receivables(), cashBefore = cash();
        const QString balance = AccountEntry::balanceDescription();
        writtenEarlier(temp, store.fileName(),
                       QStringLiteral("DELETE FROM CADA;") +
                           EarlierAccount.arg("000009", "B", "2026-03-01", "DINHEIRO", "1000000", "CORTE",
                                              "SERVIÇOS", "'2026-03-05'", "300000", "") +
                           EarlierAccount.arg("000010", "B", "2026-03-05", "DINHEIRO", "700000", balance,
                                              "SALDO", "'2026-03-08'", "250000", "recbus:000009") +
                           EarlierAccount.arg("000011", "A", "2026-03-08", "SALDO", "450000", balance,
                                              "SALDO", "NULL", "0", "recbus:000010"));
        writtenEarlier(
            temp, QStringLiteral("Caixa.Mdb"),
            EarlierCredit.arg("0000001", "2026-03-05", "300000", "CORTE-BIA", "recbus:000009") +
                EarlierCredit.arg("0000002", "2026-03-08", "250000", balance + "-BIA", "recbus:000010"));
        // Corrected as "Contas a Receber" saves it.
        const auto shown = store.load(QStringLiteral("000010"));
        ASSERT_TRUE(shown);
        AccountEntry corrected = *shown;
        c.correct(corrected);
        const auto saved = store.save(corrected, shown);
        ASSERT_TRUE(saved.ok) << saved.message.toStdString();

        const auto rest = settlement.reverse(QStringLiteral("000010"));
        EXPECT_TRUE(rest.ok) << rest.message.toStdString();
        if (!rest.ok)
            continue;
        EXPECT_EQ(store.load(QStringLiteral("000010"))->form, QStringLiteral("SALDO"));
        EXPECT_FALSE(store.load(QStringLiteral("000011")));
        EXPECT_FALSE(rest.message.contains(QStringLiteral("forma de pagamento")))
            << "a rest's form is known: " << rest.message.toStdString();

        const auto first = settlement.reverse(QStringLiteral("000009"));
        EXPECT_TRUE(first.ok) << first.message.toStdString();
        if (!first.ok)
            continue;
        EXPECT_TRUE(first.message.startsWith(QStringLiteral(
            "Baixa estornada: a conta 000009 está em aberto de novo, o saldo 000010 foi excluído e o "
            "lançamento da baixa foi excluído do caixa.")))
            << first.message.toStdString();
        EXPECT_EQ(receivables(), accountsBefore);
        EXPECT_EQ(cash(), cashBefore);
    }
}

// A receipt of this version whose account lost its mark: a tool rebuilt CADA without its column
// BAIXA, which the next opening adds back empty. The receipt's record (naming the account) and the
// source of its rows still say which rows are its own: it is undone whole, in full or in part, with
// the cash credited or not (a record with no row at all fits the account too), the account is row for
// row as before it (its form, discount and surcharge from the record) and no record stays behind.
TEST_F(ReceivableSettlementTest, AReceiptWhoseAccountLostItsMarkIsUndoneWhole)
{
    struct Case
    {
        const char* amount;
        bool creditCash;
    };
    for (const Case& c : {Case{"150,00", true}, Case{"100,00", true}, Case{"150,00", false}}) {
        SCOPED_TRACE(std::string(c.amount) + (c.creditCash ? ", credited to the cash" : ", no cash credit"));
        writtenEarlier(temp, store.fileName(),
                       QStringLiteral("UPDATE CADA SET C12 = 50000, C13 = 15000 WHERE CODIGO = '000001'"));
        const QStringList accountsBefore = receivables(), cashBefore = cash();
        ASSERT_TRUE(settlement.settle(order("000001", c.amount, c.creditCash)).ok);
        writtenEarlier(temp, store.fileName(), QStringLiteral("ALTER TABLE CADA DROP COLUMN BAIXA"));
        DataFolder(temp.path()).prepare(); // the next start

        const auto done = settlement.reverse(QStringLiteral("000001"));
        ASSERT_TRUE(done.ok) << done.message.toStdString();
        EXPECT_EQ(receivables(), accountsBefore);
        EXPECT_EQ(cash(), cashBefore);
        EXPECT_TRUE(standing().isEmpty());
    }
}

// 000009 (100,00) received 60,00 in cash with the earlier version on 05/03/2026, which left the
// rest 000010 of 40,00 naming it and then let "Exclui" delete that rest. The reversal is no dead
// end: in one transaction it takes the credit and opens the account again, saying that the rest
// was gone already and what the earlier version did not keep (the form it wrote over CHEQUE), so
// every data file is as before the receipt once that form is set back as told. A rest changed
// since (its amount, or naming nothing and put off) is no longer certainly the rest: it is not
// taken but named, and goes in "Contas a Receber" as the message says. A failure at the last
// write leaves every file as it was.
TEST_F(ReceivableSettlementTest, AnEarlierReceiptWhoseRestIsGoneIsReversedSayingSo)
{
    struct Case
    {
        const char* name;
        const char* form;      // the account's own before the receipt
        const char* sinceThen; // what became of the rest: run on Receber.mdb
        const char* rest;      // what the reversal says of it
        bool restStays;        // left for the user to check
    };
    const Case cases[] = {
        {"deleted, the account's own form typed", "DINHEIRO", "DELETE FROM CADA WHERE CODIGO = '000010'",
         "o saldo de 40,00 que ela deixou em aberto já tinha sido excluído", false},
        {"deleted, another form typed", "CHEQUE", "DELETE FROM CADA WHERE CODIGO = '000010'",
         "o saldo de 40,00 que ela deixou em aberto já tinha sido excluído", false},
        {"its amount changed", "DINHEIRO", "UPDATE CADA SET C5 = 350000 WHERE CODIGO = '000010'",
         "o saldo de 40,00 que ela deixou em aberto não foi encontrado (confira a conta 000010, em aberto, "
         "que "
         "pode ser ele, e exclua-a em \"Contas a Receber\" se for)",
         true},
        {"naming nothing, put off", "DINHEIRO",
         "UPDATE CADA SET ORIGEM = '', C2 = '2026-04-20' WHERE CODIGO = '000010'",
         "o saldo de 40,00 que ela deixou em aberto não foi encontrado (confira a conta 000010, em aberto, "
         "que "
         "pode ser ele, e exclua-a em \"Contas a Receber\" se for)",
         true},
    };
    bool failedOnce = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writtenEarlier(temp, store.fileName(),
                       QStringLiteral("DELETE FROM CADA;") + EarlierAccount.arg("000009", "A", "2026-03-01",
                                                                                c.form, "1000000", "CORTE",
                                                                                "SERVIÇOS", "NULL", "0", ""));
        writtenEarlier(temp, QStringLiteral("Caixa.Mdb"), QStringLiteral("DELETE FROM CADA"));
        const QStringList before = test::everyDataFile(temp.folder());
        test::receivedInPartEarlier(temp, QStringLiteral("000009"), QStringLiteral("000010"),
                                    QStringLiteral("0000001"));
        writtenEarlier(temp, store.fileName(), QString::fromUtf8(c.sinceThen));
        EXPECT_EQ(settlement.reversalRefusal(QStringLiteral("000009")), QString());

        if (!failedOnce) {
            // The account's file refuses the last write: the credit, taken first, stays.
            failedOnce = true;
            const QStringList settled = test::everyDataFile(temp.folder());
            writtenEarlier(temp, store.fileName(),
                           QStringLiteral("CREATE TRIGGER refuses BEFORE UPDATE ON CADA BEGIN SELECT "
                                          "RAISE(ABORT, 'refused'); END"));
            EXPECT_THROW(settlement.reverse(QStringLiteral("000009")), DataError);
            writtenEarlier(temp, store.fileName(), QStringLiteral("DROP TRIGGER refuses"));
            EXPECT_EQ(test::everyDataFile(temp.folder()), settled);
        }

        const auto done = settlement.reverse(QStringLiteral("000009"));
        ASSERT_TRUE(done.ok) << done.message.toStdString();
        EXPECT_EQ(
            done.message,
            QStringLiteral("Baixa estornada: a conta 000009 está em aberto de novo, %1 e o lançamento da "
                           "baixa foi excluído do caixa. Esta baixa foi feita antes de o programa guardar o "
                           "que ela mudava na conta: confira a forma de pagamento (DINHEIRO), o desconto "
                           "(0,00) e o acréscimo (0,00) da conta 000009, que podem não ser os de antes da "
                           "baixa, e corrija-os em \"Contas a Receber\" se for preciso.")
                .arg(QString::fromUtf8(c.rest)));
        EXPECT_TRUE(cash().isEmpty());
        EXPECT_EQ(store.load(QStringLiteral("000010")).has_value(), c.restStays);

        // As the message says: the rest checked and deleted, the form set back, in "Contas a
        // Receber" (whose deletion asks the settlement as its window does).
        if (c.restStays) {
            const auto removed = store.remove(QStringLiteral("000010"), std::nullopt,
                                              [this](DataFile& connection, const AccountEntry& stored) {
                                                  return settlement.removalRefusal(
                                                      connection, stored, QStringLiteral("Contas a Receber"));
                                              },
                                              {&settlement});
            EXPECT_TRUE(removed.removed) << removed.message.toStdString();
        }
        const auto reopened = store.load(QStringLiteral("000009"));
        ASSERT_TRUE(reopened);
        AccountEntry corrected = *reopened;
        corrected.form = QString::fromUtf8(c.form);
        ASSERT_TRUE(store.save(corrected, reopened).ok);
        EXPECT_EQ(test::everyDataFile(temp.folder()), before);
    }
}
