#include "receivables/ReceivableFixture.h"
#include "support/FixedClock.h"
#include "support/TempFolder.h"

#include "accounts/AccountEntryStore.h"
#include "cash/CashBook.h"
#include "clients/ClientHistory.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "receivables/ReceivableSettlement.h"

#include <gtest/gtest.h>

using namespace tervix;
using test::money;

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
    EXPECT_EQ(credit.source.key(), QStringLiteral("recbus:000001"));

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
    ASSERT_EQ(settlement.settle(part).balanceCode, QStringLiteral("000004"));
    {
        DataFile file(temp.folder(), store.fileName());
        file.exec(QStringLiteral("UPDATE CADA SET ORIGEM = '' WHERE CODIGO = '000004'"));
    }
    const auto done = settlement.reverse("000001");
    ASSERT_TRUE(done.ok) << done.message.toStdString();
    EXPECT_FALSE(store.load(QStringLiteral("000004")));
    EXPECT_TRUE(store.load(QStringLiteral("000003")));
    EXPECT_TRUE(store.load(QStringLiteral("000001"))->isOpen());
    EXPECT_TRUE(cash().isEmpty());
}
