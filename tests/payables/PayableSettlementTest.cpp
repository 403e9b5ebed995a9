#include "payables/PayableFixture.h"
#include "support/KeptTotals.h"
#include "support/TempFolder.h"

#include "accounts/AccountEntryStore.h"
#include "cash/CashBook.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "payables/PayableSettlement.h"

#include <gtest/gtest.h>

using namespace tervix;
using test::money;

namespace {

struct PayableSettlementTest : ::testing::Test
{
    test::TempFolder temp;
    PayableSettlement settlement{temp.folder()};
    AccountEntryStore store{temp.folder(), AccountEntryStore::payablesFile()};

    void SetUp() override
    {
        test::addPayable(temp.folder(), {"000001",
                                         "A",
                                         {2026, 3, 1},
                                         {2026, 3, 10},
                                         "D'AVILA COSMETICOS",
                                         "150,00",
                                         "PRODUTOS",
                                         "REVENDA",
                                         {},
                                         "0",
                                         "NF 77",
                                         "SHAMPOO"});
        test::addPayable(temp.folder(), {"000002", "A", {2026, 3, 2}, {2026, 4, 2}, "ENERGIA SUL", "80,00"});
    }

    PaymentOrder order(const char* code, const char* amount, bool debitCash = true)
    {
        PaymentOrder o;
        o.code = QString::fromLatin1(code);
        o.paid = QDate(2026, 3, 9); // the day typed, not today
        o.amount =
            QString::fromLatin1(amount).isEmpty() ? std::nullopt : Money::parse(QString::fromLatin1(amount));
        o.debitCash = debitCash;
        return o;
    }
    QStringList payables()
    {
        return test::tableRows(temp.folder(), store.fileName(), QStringLiteral("CADA"));
    }
    QStringList cash()
    {
        return test::tableRows(temp.folder(), QStringLiteral("Caixa.Mdb"), QStringLiteral("CADA"));
    }
};

} // namespace

TEST_F(PayableSettlementTest, SettlingWithTheCashDebitWritesBothFiles)
{
    const QStringList otherBefore = payables().mid(1);
    const auto done = settlement.settle(order("000001", "140,00"));
    ASSERT_TRUE(done.ok) << done.message.toStdString();
    EXPECT_EQ(done.cashCode, QStringLiteral("0000001"));

    // The cash book, as its row was written.
    EXPECT_EQ(cash(), QStringList{QStringLiteral(
                          "CODIGO=0000001|A6=D'AVILA COSMETICOS|A5=1400000|A2=Débito|A1=2026-03-09|A3=NF 77|"
                          "A4=000001|PLANO=C.PAGA|NOME=|ORIGEM=pagbus:000001/1")});

    // The payable: paid in full at the amount paid, no remainder, the rest of it untouched.
    const auto paid = store.load(QStringLiteral("000001"));
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->state, QStringLiteral("B"));
    EXPECT_EQ(paid->settled, QDate(2026, 3, 9));
    EXPECT_EQ(paid->settledAmount, money("140,00"));
    EXPECT_EQ(paid->discount, Money());
    EXPECT_EQ(paid->surcharge, Money());
    EXPECT_EQ(paid->amount, money("150,00"));
    EXPECT_EQ(paid->party, QStringLiteral("D'AVILA COSMETICOS"));
    EXPECT_EQ(paid->form, QStringLiteral("PRODUTOS"));
    EXPECT_EQ(store.count(), 2);
    EXPECT_EQ(payables().mid(1), otherBefore);
}

TEST_F(PayableSettlementTest, SettlingWithoutTheCashDebitWritesThePayableOnly)
{
    test::addCashEntry(temp.folder(), QStringLiteral("0000001"), QDate(2026, 3, 1), QStringLiteral("Crédito"),
                       money("5,00"), QStringLiteral("abertura"));
    const QStringList book = cash();
    // Less than the amount due closes the payable all the same: there is no partial payment.
    const auto done = settlement.settle(order("000002", "72,40", false));
    ASSERT_TRUE(done.ok);
    EXPECT_TRUE(done.cashCode.isEmpty());
    EXPECT_EQ(cash(), book);
    const auto paid = store.load(QStringLiteral("000002"));
    EXPECT_EQ(paid->state, QStringLiteral("B"));
    EXPECT_EQ(paid->settled, QDate(2026, 3, 9));
    EXPECT_EQ(paid->settledAmount, money("72,40"));

    // With a cash book already written, the debit takes the next code.
    EXPECT_EQ(settlement.settle(order("000001", "150")).cashCode, QStringLiteral("0000002"));
}

TEST_F(PayableSettlementTest, APaidPayableIsNotSettledAgain)
{
    ASSERT_TRUE(settlement.settle(order("000001", "150,00")).ok);
    const QStringList accounts = payables();
    const QStringList book = cash();
    for (bool debit : {true, false}) {
        const auto twice = settlement.settle(order("000001", "150,00", debit));
        EXPECT_FALSE(twice.ok);
        EXPECT_EQ(twice.message,
                  QStringLiteral("A conta 000001 já foi paga em 09/03/2026 e não pode ser baixada "
                                 "de novo. Nada foi gravado."));
        EXPECT_EQ(settlement.refusal(order("000001", "150,00")), twice.message);
    }
    EXPECT_EQ(payables(), accounts);
    EXPECT_EQ(cash(), book);
}

TEST_F(PayableSettlementTest, AnOrderThatCannotBeCarriedOutIsRefusedAndWritesNothing)
{
    struct Case
    {
        const char* what;
        PaymentOrder order;
        const char* message;
    };
    PaymentOrder noDate = order("000001", "10,00");
    noDate.paid = QDate();
    const QList<Case> cases{
        {"no amount", order("000001", ""), "Informe o valor pago. Nada foi gravado."},
        {"zero", order("000001", "0,00"), "Informe o valor pago. Nada foi gravado."},
        {"negative", order("000001", "-5,00"), "Informe o valor pago. Nada foi gravado."},
        {"no such payable", order("000009", "10,00"),
         "Não há conta com o número de controle 000009. Nada foi gravado."},
        {"no date", noDate, "Informe a data do pagamento. Nada foi gravado."},
        {"above the amount due", order("000001", "1.500,00"),
         "O valor pago (1.500,00) é maior que o valor da conta (150,00). Nada foi gravado."},
        {"a ten-thousandth above", order("000001", "150,0001"),
         "O valor pago (150,0001) é maior que o valor da conta (150,00). Nada foi gravado."},
    };
    const QStringList accounts = payables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settlement.refusal(c.order), QString::fromUtf8(c.message));
        const auto outcome = settlement.settle(c.order);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.message));
        EXPECT_EQ(payables(), accounts);
        EXPECT_TRUE(cash().isEmpty());
    }
}

TEST_F(PayableSettlementTest, AFailureAfterTheCashDebitLeavesBothFilesAsTheyWere)
{
    test::addCashEntry(temp.folder(), QStringLiteral("0000001"), QDate(2026, 3, 1), QStringLiteral("Crédito"),
                       money("5,00"), QStringLiteral("abertura"));
    {
        // The payable's update, written after the cash debit, is refused by the file.
        DataFile file(temp.folder(), store.fileName());
        file.exec(QStringLiteral("CREATE TRIGGER refuse_payment BEFORE UPDATE ON CADA "
                                 "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    }
    const QStringList accounts = payables();
    const QStringList book = cash();
    EXPECT_THROW(settlement.settle(order("000001", "150,00")), DataError);
    EXPECT_EQ(payables(), accounts);
    EXPECT_EQ(cash(), book);
}

TEST(PayableSettlement, ThePanelPadsATypedControlNumber)
{
    EXPECT_EQ(PayableSettlement::panelCode(QStringLiteral("45")), QStringLiteral("000045"));
    EXPECT_EQ(PayableSettlement::panelCode(QString()), QString());
    EXPECT_EQ(PayableSettlement::panelCode(QStringLiteral("4x")), QStringLiteral("4x"));
}

// "Estorna baixa" on a payable: its cash debit deleted, the payable open again, both files as
// before the payment.
TEST_F(PayableSettlementTest, AReversalLeavesBothFilesAsBeforeThePayment)
{
    const QStringList payablesBefore = payables(), cashBefore = cash();
    ASSERT_TRUE(settlement.settle(order("000001", "140,00")).ok);
    const auto done = settlement.reverse("000001");
    ASSERT_TRUE(done.ok) << done.message.toStdString();
    EXPECT_EQ(done.message, QStringLiteral("Baixa estornada: a conta 000001 está em aberto de novo e o "
                                           "lançamento da baixa foi excluído do caixa."));
    EXPECT_EQ(payables(), payablesBefore);
    EXPECT_EQ(cash(), cashBefore);
    EXPECT_FALSE(settlement.reverse("000001").ok);
}

// A payment zeroes the payable's discount and surcharge; its reversal puts them back. A payable
// whose code was given again after the paid one was deleted has its own payment reversed, and the
// money really paid on the deleted one stays in the book.
TEST_F(PayableSettlementTest, AReversalPutsBackWhatThePaymentOverwroteAndTakesOnlyItsOwnRows)
{
    {
        DataFile file(temp.folder(), store.fileName());
        file.exec(QStringLiteral("UPDATE CADA SET C12 = 50000, C13 = 25000 WHERE CODIGO = '000001'"));
    }
    const QStringList payablesBefore = payables(), cashBefore = cash();
    ASSERT_TRUE(settlement.settle(order("000001", "142,50")).ok);
    EXPECT_EQ(store.load(QStringLiteral("000001"))->discount, Money());
    ASSERT_TRUE(settlement.reverse("000001").ok);
    EXPECT_EQ(payables(), payablesBefore);
    EXPECT_EQ(cash(), cashBefore);

    test::addPayable(temp.folder(), {"000003", "A", {2026, 3, 2}, {2026, 4, 2}, "ENERGIA SUL", "80,00"});
    ASSERT_TRUE(settlement.settle(order("000003", "80,00")).ok);
    {
        DataFile file(temp.folder(), store.fileName());
        file.exec(QStringLiteral("DELETE FROM CADA WHERE CODIGO = '000003'"));
    }
    test::addPayable(temp.folder(), {"000003", "A", {2026, 3, 2}, {2026, 4, 2}, "ENERGIA SUL", "40,00"});
    ASSERT_TRUE(settlement.settle(order("000003", "40,00")).ok);
    ASSERT_TRUE(settlement.reverse("000003").ok);
    const auto entries = CashBook(temp.folder()).allEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().amount, money("80,00"));
}

// The payables share the settlement's rules: a payment of the earlier version (no record, its cash
// debit naming the payable), whose payee was corrected since, is reversed with its debit, and the
// message names what the earlier version did not keep (a payment writes no type: the discount and
// the surcharge only); a payment of this version whose payable lost its mark (a tool rebuilt CADA
// without BAIXA) is found through its record and undone whole.
TEST_F(PayableSettlementTest, AnEarlierPaymentOrOneWhoseAccountLostItsMarkIsUndoneWhole)
{
    const QStringList payablesBefore = payables(), cashBefore = cash();
    for (const bool earlier : {true, false}) {
        SCOPED_TRACE(earlier ? "paid with the earlier version" : "its mark lost");
        ASSERT_TRUE(settlement.settle(order("000001", "140,00")).ok);
        if (earlier) {
            test::runAsAnotherProgram(
                temp.file(QStringLiteral("Pagar.mdb")),
                "UPDATE CADA SET BAIXA = ''; UPDATE CADA SET C6 = 'D''AVILA COSMÉTICOS LTDA' "
                "WHERE CODIGO = '000001'; DELETE FROM BAIXA");
            test::runAsAnotherProgram(temp.file(QStringLiteral("Caixa.Mdb")),
                                      "UPDATE CADA SET ORIGEM = 'pagbus:000001'");
        } else {
            test::runAsAnotherProgram(temp.file(QStringLiteral("Pagar.mdb")),
                                      "ALTER TABLE CADA DROP COLUMN BAIXA");
            DataFolder(temp.path()).prepare(); // the next start gives the column back, empty
        }
        const auto done = settlement.reverse(QStringLiteral("000001"));
        ASSERT_TRUE(done.ok) << done.message.toStdString();
        EXPECT_EQ(cash(), cashBefore);
        if (earlier) {
            EXPECT_EQ(done.message,
                      QStringLiteral(
                          "Baixa estornada: a conta 000001 está em aberto de novo e o lançamento da baixa "
                          "foi excluído do caixa. Esta baixa foi feita antes de o programa guardar o que "
                          "ela mudava na conta: confira o desconto (0,00) e o acréscimo (0,00) da conta "
                          "000001, que podem não ser os de antes da baixa, e corrija-os em \"Contas a "
                          "Pagar\" se for preciso."));
            test::runAsAnotherProgram(
                temp.file(QStringLiteral("Pagar.mdb")),
                "UPDATE CADA SET C6 = 'D''AVILA COSMETICOS', NOMEBUSCA = 'd''avila cosmeticos' "
                "WHERE CODIGO = '000001'");
        }
        EXPECT_EQ(payables(), payablesBefore);
    }
}

// A payment of this version made without the cash debit, whose payable then lost its mark (a tool
// rebuilt CADA without BAIXA): its record, which no row of the cash book names, is still its own.
// The reversal puts back the surcharge and the discount the payment zeroed, and the record goes
// with it.
TEST_F(PayableSettlementTest, APaymentWithoutTheCashDebitWhoseAccountLostItsMarkGetsBackWhatItOverwrote)
{
    test::runAsAnotherProgram(temp.file(QStringLiteral("Pagar.mdb")),
                              "UPDATE CADA SET C12 = 20000, C13 = 15000 WHERE CODIGO = '000001'");
    const QStringList payablesBefore = payables(), cashBefore = cash();
    ASSERT_TRUE(settlement.settle(order("000001", "150,00", false)).ok);
    test::runAsAnotherProgram(temp.file(QStringLiteral("Pagar.mdb")), "ALTER TABLE CADA DROP COLUMN BAIXA");
    DataFolder(temp.path()).prepare(); // the next start gives the column back, empty

    const auto done = settlement.reverse(QStringLiteral("000001"));
    ASSERT_TRUE(done.ok) << done.message.toStdString();
    EXPECT_EQ(done.message,
              QStringLiteral("Baixa estornada: a conta 000001 está em aberto de novo; não havia "
                             "lançamento da baixa no caixa."));
    const auto reopened = store.load(QStringLiteral("000001"));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->surcharge, money("1,50"));
    EXPECT_EQ(payables(), payablesBefore);
    EXPECT_EQ(cash(), cashBefore);
    EXPECT_TRUE(test::tableRows(temp.folder(), store.fileName(), QStringLiteral("BAIXA")).isEmpty());
}
