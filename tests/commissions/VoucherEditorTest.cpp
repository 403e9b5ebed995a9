/*
 * Drives VoucherEditor directly, without windows: lines are picked, the amount may be typed over,
 * and record posts one voucher either to the cash book or to the payables. Results are read back
 * from the data files, partly through CashBook, AccountEntryStore and CommissionBook and partly by
 * plain SQL, so that a stray row or a half-done booking shows up. Recording can fail in two ways:
 * a refusal comes back with ok false and a message, while a failed write throws DataError. Stored
 * amounts are integers in ten-thousandths, so 34,17 is read as 341700.
 */
#include "CommissionFixture.h"

#include "cash/CashBook.h"
#include "commissions/CommissionBook.h"
#include "commissions/VoucherEditor.h"
#include "data/DataError.h"
#include "payables/PayableSettlement.h"
#include "accounts/AccountEntryStore.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tervix;
using namespace tervix::test;

namespace {

const QDate Today(2026, 12, 17);

// Ids must stay single digits: the id is appended to seven zeros, so 1 gives 00000001, but 10
// would give a nine-character code.
VoucherLine line(qint64 id, const char* commission)
{
    return {id, QStringLiteral("0000000%1").arg(id), QStringLiteral("CORTE"), reais(commission),
            QDate(2026, 12, 1)};
}

// Each row comes back as one joined string in insertion order, with amounts as the raw stored
// integers. A NULL in one column would turn the whole string into NULL, because SQL concatenation
// passes it on, and the comparison would fail.
QStringList printBuffer(DataFolder& folder)
{
    DataFile vale(folder, QStringLiteral("vale.mdb"));
    return vale.column(
        QStringLiteral("SELECT profi||'|'||valor||'|'||a1||'|'||a2||'|'||a3||'|'||a4 FROM vale "
                       "ORDER BY rowid"));
}

// The table name is pasted into the SQL because a name cannot be bound as a parameter; pass
// literals only.
int count(DataFolder& folder, const char* file, const char* table)
{
    DataFile f(folder, QString::fromLatin1(file));
    return f.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
}

} // namespace

TEST(VoucherEditor, ALineIsPickedOnceAndItsCommissionAddsToTheValue)
{
    VoucherEditor v;
    EXPECT_TRUE(v.pick(line(1, "30")));
    EXPECT_TRUE(v.pick(line(2, "4,17")));
    EXPECT_FALSE(v.pick(line(1, "30")));
    EXPECT_EQ(v.lines().size(), 2);
    EXPECT_EQ(v.value(), reais("34,17"));
    // Typed text replaces the sum 30 + 4,17 instead of adding to it; text that is no amount
    // returns false and leaves the last good value, 20.
    EXPECT_TRUE(v.setValueText(QStringLiteral("20,00")));
    EXPECT_EQ(v.value(), reais("20"));
    EXPECT_FALSE(v.setValueText(QStringLiteral("vinte")));
    EXPECT_EQ(v.value(), reais("20"));
}

TEST(VoucherEditor, RecordingIsRefusedWithoutProfessionalLineOrAmount)
{
    CommissionSalon salon;
    // Each case breaks one condition and keeps the others valid, so the message must come from
    // that condition.
    struct Case
    {
        const char* what;
        QString professional;
        bool withLine;
        const char* value;
        QString destination;
        QString message;
    } cases[] = {
        {"no professional", QString(), true, "10", VoucherEditor::toCash(),
         QStringLiteral("Selecione o profissional antes.")},
        {"blank professional", QStringLiteral("  "), true, "10", VoucherEditor::toCash(),
         QStringLiteral("Selecione o profissional antes.")},
        {"no line", QStringLiteral("ANA"), false, "10", VoucherEditor::toCash(),
         QStringLiteral("Adicione ao vale um serviço da tabela acima.")},
        {"zero", QStringLiteral("ANA"), true, "0,00", VoucherEditor::toPayables(),
         QStringLiteral("Digite o valor do vale.")},
        {"negative", QStringLiteral("ANA"), true, "-5", VoucherEditor::toCash(),
         QStringLiteral("Digite o valor do vale.")},
        {"nowhere", QStringLiteral("ANA"), true, "10", QStringLiteral("BANCO"),
         QStringLiteral("Escolha onde lançar o vale: CAIXA ou CONTAS.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoucherEditor v;
        if (c.withLine)
            v.pick(line(1, "30"));
        // Set after the pick so that it replaces the 30 the line brought in; otherwise the zero
        // and negative cases could pass on the line's own commission.
        v.setValueText(QString::fromLatin1(c.value));
        const auto r = v.record(salon.folder(), c.professional, QString(), c.destination, Today);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
    }
    // One folder serves the whole loop, so a row written by a refused case would still be here.
    EXPECT_EQ(count(salon.folder(), "Caixa.Mdb", "CADA"), 0);
    EXPECT_EQ(count(salon.folder(), "Pagar.mdb", "CADA"), 0);
    EXPECT_TRUE(printBuffer(salon.folder()).isEmpty());
}

TEST(VoucherEditor, ToTheCashItIsADebitTaggedValeAndItIsBookedOnce)
{
    CommissionSalon salon;
    VoucherEditor v;
    v.pick(line(1, "30"));
    v.pick(line(2, "4,17"));
    const auto r = v.record(salon.folder(), QStringLiteral("D'ÁVILA"), QStringLiteral("Ana D'Ávila"),
                            VoucherEditor::toCash(), Today);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.code, QStringLiteral("0000001"));
    const auto entries = CashBook(salon.folder()).entriesOn(Today);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].operation, CashEntry::debit());
    EXPECT_EQ(entries[0].type, QStringLiteral("VALE"));
    EXPECT_EQ(entries[0].amount, reais("34,17"));
    EXPECT_EQ(entries[0].history, QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(entries[0].plan, QStringLiteral("Despesas com vale"));
    EXPECT_EQ(entries[0].document, QString());
    // One buffer row per picked line: the voucher's total, 341700, repeats on both, followed by
    // the line's own code, service, commission and date. The first column joins the professional,
    // two spaces and the full name in parentheses, with a blank before the closing one.
    EXPECT_EQ(
        printBuffer(salon.folder()),
        (QStringList{QStringLiteral("D'ÁVILA  (Ana D'Ávila )|341700|00000001|CORTE|300000|2026-12-01"),
                     QStringLiteral("D'ÁVILA  (Ana D'Ávila )|341700|00000002|CORTE|41700|2026-12-01")}));

    const auto again =
        v.record(salon.folder(), QStringLiteral("D'ÁVILA"), QString(), VoucherEditor::toCash(), Today);
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.message, QStringLiteral("Este vale já foi gravado."));
    EXPECT_EQ(count(salon.folder(), "Caixa.Mdb", "CADA"), 1);

    // The next pick starts the next voucher.
    EXPECT_TRUE(v.pick(line(1, "30")));
    EXPECT_EQ(v.lines().size(), 1);
    EXPECT_EQ(v.value(), reais("30"));
}

TEST(VoucherEditor, ToThePayablesItIsAnOpenPayableDueToday)
{
    CommissionSalon salon;
    VoucherEditor v;
    v.pick(line(1, "30"));
    const auto r =
        v.record(salon.folder(), QStringLiteral("ANA"), QString(), VoucherEditor::toPayables(), Today);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.code, QStringLiteral("000001"));
    const auto p = AccountEntryStore(salon.folder(), AccountEntryStore::payablesFile()).load(r.code);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->state, QStringLiteral("A"));
    EXPECT_EQ(p->issued, Today);
    EXPECT_EQ(p->due, Today);
    EXPECT_EQ(p->form, QStringLiteral("VALE"));
    EXPECT_EQ(p->amount, reais("30"));
    EXPECT_EQ(p->party, QStringLiteral("ANA"));
    EXPECT_EQ(p->delivered, QStringLiteral("SIM"));
    EXPECT_EQ(p->description, QStringLiteral("VALE P/ PGTO FUTURO"));
    EXPECT_FALSE(p->settled.isValid());
    EXPECT_EQ(p->remarks, QStringLiteral("0"));
    EXPECT_EQ(p->extra2, QStringLiteral("0"));
    // Booking to the payables leaves the cash book untouched; a debit can come later, with the
    // settlement.
    EXPECT_EQ(count(salon.folder(), "Caixa.Mdb", "CADA"), 0);
}

TEST(VoucherEditor, ABookingThatFailsLeavesThePrintBufferAndTheBooksAsTheyWere)
{
    CommissionSalon salon;
    VoucherEditor first;
    first.pick(line(1, "30"));
    ASSERT_TRUE(
        first.record(salon.folder(), QStringLiteral("ANA"), QString(), VoucherEditor::toCash(), Today).ok);
    // The first voucher gives the buffer something to lose: an empty one could not show whether
    // the failed booking had cleared it.
    const QStringList before = printBuffer(salon.folder());
    // The book's last code leaves no seven-digit code for the next entry: its posting fails.
    salon.voucherPaid(QStringLiteral("9999999"), Today, "1", QStringLiteral("OUTRO"));

    VoucherEditor second;
    second.pick(line(5, "12"));
    EXPECT_THROW(
        second.record(salon.folder(), QStringLiteral("BIA"), QString(), VoucherEditor::toCash(), Today),
        DataError);
    // Not being booked, the editor may try again with the line it holds, which the payables
    // attempt below relies on.
    EXPECT_FALSE(second.booked());
    EXPECT_EQ(printBuffer(salon.folder()), before);
    EXPECT_EQ(count(salon.folder(), "Caixa.Mdb", "CADA"), 2);

    // Booked to the payables, the payable's row is refused: the buffer is not rewritten either.
    {
        // The trigger is stored in the database itself, so it also stops inserts made through
        // another connection after this handle is gone.
        DataFile payables(salon.folder(), QStringLiteral("Pagar.mdb"));
        payables.exec(QStringLiteral(
            "CREATE TRIGGER full_disk BEFORE INSERT ON CADA BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    }
    // A throw here also shows that the picked line is still held: an editor without lines would be
    // refused with a message instead.
    EXPECT_THROW(
        second.record(salon.folder(), QStringLiteral("BIA"), QString(), VoucherEditor::toPayables(), Today),
        DataError);
    EXPECT_FALSE(second.booked());
    EXPECT_EQ(printBuffer(salon.folder()), before);
    EXPECT_EQ(count(salon.folder(), "Pagar.mdb", "CADA"), 0);
    EXPECT_EQ(count(salon.folder(), "Caixa.Mdb", "CADA"), 2);
}

// However the voucher was booked and paid, the commission statement counts it once, on the day it
// was paid: a debit of the cash book, or a payable settled in the payables search (with or without
// a cash debit) or in the entry window. A voucher on the payables not yet paid is not paid.
TEST(VoucherEditor, AVoucherCountsOnceAgainstTheCommissionWhicheverWayItWasBookedAndPaid)
{
    // The period asked for below runs from Today to paidOn, so the cash debit falls on its first
    // day and the later payments on its last.
    const QDate paidOn = Today.addDays(2);
    struct Case
    {
        const char* what;
        QString destination;
        // Left empty where nothing follows the booking; otherwise it receives the code that record
        // returned.
        std::function<void(DataFolder&, const QString&)> pay;
        Money counted;
    };
    const auto search = [&](bool debitCash) {
        // Captures by value because the returned function outlives this call and its debitCash
        // argument.
        return [=](DataFolder& folder, const QString& code) {
            const auto done = PayableSettlement(folder).settle({code, paidOn, reais("20"), debitCash});
            ASSERT_TRUE(done.ok) << done.message.toStdString();
        };
    };
    const Case cases[] = {
        {"to the cash", VoucherEditor::toCash(), {}, reais("20")},
        {"to the payables, not paid yet", VoucherEditor::toPayables(), {}, Money()},
        {"paid in the search, debiting the cash", VoucherEditor::toPayables(), search(true), reais("20")},
        {"paid in the search, not through the cash", VoucherEditor::toPayables(), search(false), reais("20")},
        {"paid in the entry window", VoucherEditor::toPayables(),
         [=](DataFolder& folder, const QString& code) {
             AccountEntryStore payables(folder, AccountEntryStore::payablesFile());
             const auto shown = payables.load(code);
             ASSERT_TRUE(shown);
             AccountEntry paid = *shown;
             paid.settled = paidOn;
             ASSERT_TRUE(payables.save(paid, shown).ok);
         },
         reais("20")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommissionSalon salon;
        VoucherEditor v;
        v.pick(line(1, "20"));
        const auto r = v.record(salon.folder(), QStringLiteral("D'ÁVILA"), QString(), c.destination, Today);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        // Calling an empty std::function would throw std::bad_function_call.
        if (c.pay)
            c.pay(salon.folder(), r.code);

        // Asked in lower case for a voucher booked as D'ÁVILA: the match has to ignore case for
        // the accented letter too.
        const auto paid =
            CommissionBook(salon.folder()).vouchersPaid(QStringLiteral("d'ávila"), Today, paidOn);
        // When the settlement also debits the cash, one voucher leaves both a settled payable and
        // a cash debit, and the total must be 20, not 40.
        EXPECT_EQ(CommissionBook::total(paid), c.counted);
        EXPECT_TRUE(CommissionBook(salon.folder())
                        .vouchersPaid(QStringLiteral("D'ÁVILA"), Today.addDays(3), Today.addDays(9))
                        .isEmpty());
    }
}
