/*
 * Drives the stores and editors that take a money amount with values on both sides of the bound of
 * 999.999.999,99, and checks both what they answer and what the data files then hold. Two tests
 * run over tables of lambdas that hide how differently the stores are called: a lambda gets a
 * folder and an amount and gives back a message, empty when the amount was taken. Refused amounts
 * run first and the largest allowed one last, in a temporary folder per case. A third test pushes
 * sums past the 64-bit limit by raw SQL, and there the order of dropped triggers and inserted rows
 * matters.
 */
#include "support/FixedClock.h"
#include "support/TempFolder.h"

#include "accounts/AccountEntryStore.h"
#include "banks/BankAccountStore.h"
#include "banks/BankMovements.h"
#include "cash/CardSales.h"
#include "cash/CashBook.h"
#include "cash/CashSearch.h"
#include "catalogue/Packages.h"
#include "catalogue/Services.h"
#include "commissions/VoucherEditor.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "products/ProductStore.h"
#include "products/StockMovements.h"
#include "receivables/DiscountCheques.h"
#include "receivables/Receipts.h"
#include "receivables/ReceivableSettlement.h"
#include "ticket/SaleClosing.h"
#include "ticket/SimpleTicketBook.h"
#include "ticket/SimpleTicketEditor.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

#include <gtest/gtest.h>

using namespace tervix;
using tervix::test::TempFolder;

namespace {

// A fixed day shared by the fixtures, so that dates worked out from it do not depend on when the
// tests run. The receipt helper spells the same day as the text 12/03/2026.
const QDate Today(2026, 3, 12);

// Opens a DataFile of its own for the count, so the number comes from the file and not from what a
// store remembers. The table name is put into the SQL text because SQLite cannot bind an
// identifier; the callers pass fixed names.
int rowsOf(DataFolder& folder, const QString& file, const QString& table)
{
    DataFile f(folder, file);
    return f.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

// What a store said of an amount: empty when it took it, its message (or its error's) when not.
QString said(const std::function<QString()>& store)
{
    // A store tells a refusal either by returning a message or by throwing DataError. Both end
    // here as one string, so the tests can compare them alike. An exception of another type passes
    // through and fails the test.
    try {
        return store();
    } catch (const DataError& e) {
        return e.message();
    }
}

AccountEntry account(Money amount)
{
    AccountEntry a;
    a.issued = Today;
    a.due = Today.addDays(30);
    a.party = QStringLiteral("ANA SOUZA");
    a.amount = amount;
    return a;
}

// Cost and price come apart so that one can carry the tested amount while the other keeps its
// default. The empty return stands for success: a refusal has to arrive as an exception, which
// said() turns into text.
QString saveProduct(DataFolder& folder, Money cost, Money price)
{
    ProductRecord p;
    p.code = QStringLiteral("00001");
    p.description = QStringLiteral("ESMALTE");
    p.cost = cost;
    p.price = price;
    ProductStore(folder).save(p, {});
    return QString();
}

// One row of the first test's table. `file` and `table` tell where rows are counted, which for a
// settlement is the cash book and not the receivables it starts from. The name is a label for
// failures.
struct Family
{
    const char* name;
    const char* file;
    const char* table;
    // Stores one amount the family takes; returns what it said.
    std::function<QString(DataFolder&, Money)> store;
};

} // namespace

// One bound for every amount the program takes, whoever types or posts it: 999.999.999,99 is
// stored, a centavo more (or less, below zero) is refused with the program's one message and
// nothing is written.
TEST(AmountLimit, EveryStoreRefusesAnAmountBeyondTheBoundAndWritesNothing)
{
    // The clock and `now` are captured by reference in some of the lambdas, so they are declared
    // before the table and live as long as it does. The settlement takes 9:00 from the clock;
    // opening and closing the cash get 18:30 as an argument.
    const test::FixedClock clock{QDateTime(Today, QTime(9, 0))};
    const QDateTime now(Today, QTime(18, 30));
    const Family families[] = {
        {"cash entry", "Caixa.Mdb", "CADA",
         [](DataFolder& f, Money m) {
             CashEntry e;
             e.date = Today;
             e.operation = CashEntry::credit();
             e.amount = m;
             e.history = QStringLiteral("VENDA");
             CashBook(f).add(e, CashBook::handEntry());
             return QString();
         }},
        {"cash opening", "Caixa.Mdb", "CADA",
         [&](DataFolder& f, Money m) {
             CashBook(f).openCash(m, now);
             return QString();
         }},
        {"cash closing", "Caixa.Mdb", "CADA",
         [&](DataFolder& f, Money m) {
             CashBook(f).closeCash(m, now);
             return QString();
         }},
        {"receivable", "Receber.mdb", "CADA",
         [](DataFolder& f, Money m) {
             return AccountEntryStore(f, AccountEntryStore::receivablesFile())
                 .save(account(m), std::nullopt)
                 .message;
         }},
        {"payable", "Pagar.mdb", "CADA",
         [](DataFolder& f, Money m) {
             return AccountEntryStore(f, AccountEntryStore::payablesFile())
                 .save(account(m), std::nullopt)
                 .message;
         }},
        {"settlement", "Caixa.Mdb", "CADA",
         [&](DataFolder& f, Money m) {
             // An account of that amount, written by an earlier version or another program, received whole.
             {
                 // The row goes in by SQL because AccountEntryStore refuses such an amount, as the
                 // receivable case shows. Old rows are deleted first: this lambda runs four times
                 // in one folder, with the code 000001 each time.
                 DataFile accounts(f, AccountEntryStore::receivablesFile());
                 accounts.exec(QStringLiteral("DELETE FROM CADA"));
                 accounts.exec(
                     QStringLiteral("INSERT INTO CADA (CODIGO, TP, C1, C2, C6, C5) VALUES ('000001', 'A', "
                                    "'2026-03-01', '2026-03-10', 'ANA SOUZA', ?)"),
                     {qlonglong(m.raw())});
             }
             // creditCash asks for the money to be posted to the cash book too, and that is the
             // table whose rows are counted. A refused settlement must add no entry there, while
             // the one of 999.999.999,99 must.
             SettlementOrder order;
             order.code = QStringLiteral("000001");
             order.received = Today;
             order.form = QStringLiteral("PIX");
             order.amount = m;
             order.creditCash = true;
             return ReceivableSettlement(f, clock).settle(order).message;
         }},
        {"bank movement", "Ban.Mdb", "BAN",
         [](DataFolder& f, Money m) {
             BankMovement b;
             b.key = QStringLiteral("1");
             b.operationDate = Today;
             b.type = BankMovement::Credit;
             b.description = QStringLiteral("DEPÓSITO");
             b.amount = m;
             BankMovements(f).post(b);
             return QString();
         }},
        {"voucher", "Caixa.Mdb", "CADA",
         [](DataFolder& f, Money m) {
             VoucherEditor voucher;
             // The picked service is worth 10,00 and its value is then typed over. The editor
             // accepts the text even beyond the bound, so setValueText() must return true for the
             // four amounts and the refusal has to come from record().
             voucher.pick(
                 {1, QStringLiteral("00000001"), QStringLiteral("CORTE"), Money::fromUnits(10), Today});
             EXPECT_TRUE(voucher.setValueText(m.toString()));
             return voucher
                 .record(f, QStringLiteral("BIA"), QStringLiteral("BIA LIMA"), VoucherEditor::toCash(), Today)
                 .message;
         }},
        {"product price", "PRODU.Mdb", "CLIENTE",
         [](DataFolder& f, Money m) { return saveProduct(f, {}, m); }},
        {"product cost", "PRODU.Mdb", "CLIENTE",
         [](DataFolder& f, Money m) { return saveProduct(f, m, {}); }},
        {"package price", "pacote.mdb", "pacote",
         [](DataFolder& f, Money m) {
             packages::save(f, QStringLiteral("NOIVA"), m,
                            {QStringLiteral("CORTE"), QStringLiteral("ESCOVA")});
             return QString();
         }},
        {"discount cheque", "Cheque.Mdb", "cheque",
         [](DataFolder& f, Money m) {
             DiscountCheque c;
             // The cheque carries its amount as text, so the bound has to hold for a value read
             // from a string and not just for a Money.
             c.amount = m.toPlainString();
             c.payee = QStringLiteral("ANA SOUZA");
             discountcheques::save(f, c, QString());
             return QString();
         }},
        {"bank account limit", "Bancos.Mdb", "Bancos",
         [](DataFolder& f, Money m) {
             BankAccountRecord r;
             r.key = QStringLiteral("ITAU");
             r.limit = m;
             return BankAccountStore(f).save(r, QString()).refusal;
         }},
        {"stock movement cost", "movi.mdb", "movi",
         [](DataFolder& f, Money m) {
             // The movement's line names product 00001, so the product is saved first, at an
             // ordinary 10,00 that cannot cause the refusal. With a quantity of one, the line's
             // two amounts and the movement's total are the same m.
             saveProduct(f, {}, Money::fromUnits(10));
             stock::StockMovement s;
             s.control = QStringLiteral("000001");
             s.operation = QStringLiteral("Entrada");
             s.date = Today;
             s.total = m;
             s.lines = {{QStringLiteral("ESMALTE"), QStringLiteral("00001"), Quantity::fromUnits(1), m, m}};
             stock::saveMovement(f, s);
             return QString();
         }},
        {"service price", "FILI.mdb", "FILI",
         [](DataFolder& f, Money m) {
             ServiceRecord s;
             s.name = QStringLiteral("CORTE");
             s.price = m;
             services::save(f, s);
             return QString();
         }},
    };
    const Money largest = Money::fromHundredths(99'999'999'999);
    const Money beyond = Money::fromHundredths(100'000'000'000);
    for (const Family& family : families) {
        SCOPED_TRACE(family.name);
        // A fresh folder per family, because several families count rows of the same table in
        // Caixa.Mdb. The count is taken once, before the first refusal, and must still be the same
        // after the third.
        TempFolder t;
        const QString file = QString::fromLatin1(family.file), table = QString::fromLatin1(family.table);
        const int before = rowsOf(t.folder(), file, table);
        for (Money m :
             {beyond, Money::fromRaw(beyond.raw() + 1), Money::fromHundredths(99'999'999'999'999)}) {
            const QString message = said([&] { return family.store(t.folder(), m); });
            // The beginning alone is compared, which leaves a store free to add words after the
            // shared sentence, as the cash closing does with " Nada foi gravado."
            EXPECT_TRUE(message.startsWith(
                QStringLiteral("Valor grande demais: o programa aceita valores de até 999.999.999,99.")))
                << m.toString().toStdString() << ": " << message.toStdString();
            EXPECT_EQ(rowsOf(t.folder(), file, table), before) << m.toString().toStdString();
        }
        // An empty answer would not prove that something was written, so the row count must also
        // have grown.
        EXPECT_EQ(said([&] { return family.store(t.folder(), largest); }), QString());
        EXPECT_GT(rowsOf(t.folder(), file, table), before);
    }
    // Below zero as above it: the closing of a cash that is short.
    TempFolder t;
    EXPECT_EQ(said([&] {
                  CashBook(t.folder()).closeCash(-beyond, now);
                  return QString();
              }),
              amountlimit::tooLarge() + QStringLiteral(" Nada foi gravado."));
    EXPECT_EQ(rowsOf(t.folder(), QStringLiteral("Caixa.Mdb"), QStringLiteral("CADA")), 0);
    CashBook(t.folder()).closeCash(-largest, now);
    EXPECT_EQ(rowsOf(t.folder(), QStringLiteral("Caixa.Mdb"), QStringLiteral("CADA")), 1);
}

// Sums never wrap: a kept year whose total no longer fits refuses the entry that would make it
// so, an amount beyond the bound is refused by the kept years' triggers too (in the guard's
// words), and rows beyond the bound written by another program make a balance an error told,
// never a figure.
TEST(AmountLimit, ASumThatNoLongerFitsIsAnErrorNotAWrappedFigure)
{
    // The steps of this test build on one file. A trigger dropped early stays dropped for the
    // inserts further down, and rows left by one step are part of the sums of the next.
    TempFolder t;
    {
        DataFile cash(t.folder(), QStringLiteral("Caixa.Mdb"));
        // The book's own guard refuses such an amount: a program that dropped it first.
        cash.exec(QStringLiteral("DROP TRIGGER CADA_amounts_insert"));
        // Another program's entries of 99.999.999.999.999,99: the kept years take none of them.
        for (int i = 1; i <= 3; ++i) {
            // The code is padded to seven digits and the day follows from i: i = 1 gives 0000001
            // on 2025-06-02. With the book's own guard gone, the refusal comes from the trigger
            // that adds the row to its year, and it must use the same message.
            const QString sql =
                QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES ('%1', '2025-06-0%2', "
                               "'Crédito', 999999999999999900)")
                    .arg(i, 7, 10, QChar(u'0'))
                    .arg(i % 9 + 1);
            try {
                cash.exec(sql);
                ADD_FAILURE() << "written";
            } catch (const DataError& e) {
                EXPECT_EQ(e.message(), amountlimit::tooLarge());
            }
        }
        EXPECT_EQ(cash.scalar(QStringLiteral("SELECT COUNT(*) FROM CADA")).toInt(), 0);
        // A year whose kept total is near the largest integer (another program's hand): the entry
        // that would make it no longer fit is refused, and the kept year never holds a REAL.
        cash.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES ('0000001', '2025-06-01', "
                                 "'Crédito', 9999999999900)"));
        // 9223372036854775000 is 807 below the largest 64-bit integer, so 9999999999900 more
        // cannot fit. A plain `+` in SQLite would turn the overflow into a REAL and lose digits;
        // the text "integer overflow" is what its SUM() raises instead.
        cash.exec(QStringLiteral("UPDATE CAIXAANO SET A5 = 9223372036854775000"));
        try {
            cash.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES ('0000002', '2025-06-02', "
                                     "'Crédito', 9999999999900)"));
            ADD_FAILURE() << "written";
        } catch (const DataError& e) {
            EXPECT_TRUE(e.detail().contains(QStringLiteral("integer overflow"))) << e.detail().toStdString();
        }
        // typeof tells an exact integer from a REAL that prints alike. The refused insert must
        // leave the kept column an integer and the book with its first row alone.
        EXPECT_EQ(cash.column(QStringLiteral("SELECT DISTINCT typeof(A5) FROM CAIXAANO")),
                  QStringList{QStringLiteral("integer")});
        EXPECT_EQ(cash.scalar(QStringLiteral("SELECT COUNT(*) FROM CADA")).toInt(), 1);
    }
    CashBook book(t.folder());
    // A REAL another program writes into a kept year is refused when read, not wrapped.
    {
        DataFile cash(t.folder(), QStringLiteral("Caixa.Mdb"));
        // 1e19 is above the 64-bit range, so SQLite keeps it as a REAL even in an integer column.
        // The period asked for next is a whole year, which is read from the kept years, so the bad
        // value is met.
        cash.exec(QStringLiteral("UPDATE CAIXAANO SET A5 = 1e19"));
    }
    EXPECT_THROW(book.totalsBetween(QDate(2025, 1, 1), QDate(2025, 12, 31)), DataError);
    // The whole book's balance ("SALDO GERAL:") is read from the kept years too.
    EXPECT_THROW(book.bookTotals(), DataError);
    // Rows of the book beyond the bound, written with every trigger dropped: a sum over them is an
    // error that names the row, never a figure.
    {
        DataFile cash(t.folder(), QStringLiteral("Caixa.Mdb"));
        cash.exec(QStringLiteral("DROP TRIGGER CAIXAANO_insert"));
        // Ten rows of 999999999999999900 add up to 9999999999999999000, past the 64-bit maximum of
        // about 9.22e18, where nine would still fit. Their codes run from 0000011 to 0000020.
        for (int i = 11; i <= 20; ++i)
            cash.exec(
                QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES (?, '2025-06-15', 'Crédito', "
                               "999999999999999900)"),
                {QString::number(i).rightJustified(7, u'0')});
    }
    try {
        // June is a part of a year, so this period is summed from the book's rows. The expected
        // text stops at 00000 because the codes share those digits and the test does not fix which
        // row is named.
        book.totalsBetween(QDate(2025, 6, 1), QDate(2025, 6, 30));
        ADD_FAILURE() << "summed into a figure";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Caixa.Mdb"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("campo A5 do registro 00000")))
            << e.message().toStdString();
    }
}

namespace {

// Every row of a file's table, as one text per row.
QStringList everyRow(DataFolder& folder, const QString& file, const QString& table)
{
    // Ordering by rowid makes two snapshots equal when nothing changed between them. NULL and
    // empty text come out as the same empty cell.
    DataFile f(folder, file);
    Rows q = f.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        out << cells.join(u'|');
    }
    return out;
}

// One row of the last test's table. Where Family counts the rows of one table, this compares the
// contents of up to four, since a writer may change a row in place. An empty list of tables marks
// an editor that works in memory and has nothing stored to compare.
struct Writer
{
    const char* name;
    // The tables it writes, as "file/table".
    QStringList tables;
    // Writes one amount; returns what the writer said when it refused (empty when it took it).
    std::function<QString(DataFolder&, Money)> write;
};

SimpleTicketLine simpleLine(Money value)
{
    return {QStringLiteral("CORTE"), Quantity::fromUnits(1), value, value, QStringLiteral("BIA"), false};
}

// An open simplified ticket of one service of 10,00, recorded as the window records it.
QString openSimpleTicket(DataFolder& folder)
{
    // The empty first field leaves the ticket without a number; record() gives it one and hands it
    // back, 00000001 in a fresh folder.
    const auto r = SimpleTicketBook(folder).record({{},
                                                    QStringLiteral("ANA"),
                                                    Today,
                                                    QStringLiteral("ABERTA"),
                                                    QStringLiteral("CAIXA"),
                                                    {simpleLine(Money::fromUnits(10))}},
                                                   QTime(9, 0));
    EXPECT_TRUE(r.recorded) << r.message.toStdString();
    return r.number;
}

ReceiptRecord receipt(Money amount)
{
    ReceiptRecord r;
    r.payer = QStringLiteral("ANA SOUZA");
    r.date = QStringLiteral("12/03/2026");
    r.amount = amount.toString();
    return r;
}

} // namespace

// The last writers of an amount: the cash search's grid, the simplified ticket and its closing,
// the receipt and the card sales. Each takes 999.999.999,99 and refuses a centavo more, or
// 5.000.000.000,00, with the one message, writing nothing.
TEST(AmountLimit, TheLastWritersRefuseAnAmountBeyondTheBoundAndWriteNothing)
{
    const Writer writers[] = {
        {"cash search grid",
         {QStringLiteral("Caixa.Mdb/CADA")},
         [](DataFolder& f, Money m) {
             CashSearchModel model(f);
             // Row 0 is the entry of 100,00 that the loop below puts in, and column 4 is the cell
             // given the new amount. The model tells a refusal by signal, so the texts are
             // collected, and setData() must return false exactly when there is one.
             model.showAll();
             QStringList said;
             QObject::connect(&model, &CashSearchModel::refused, [&](const QString& s) { said << s; });
             const bool taken = model.setData(model.index(0, 4), m.toString(), Qt::EditRole);
             EXPECT_EQ(taken, said.isEmpty());
             return said.join(u'\n');
         }},
        {"simplified ticket line",
         {},
         [](DataFolder&, Money m) {
             SimpleTicketEditor editor;
             const auto o = editor.addLine(QStringLiteral("CORTE"), QStringLiteral("1"), m.toString(),
                                           QStringLiteral("BIA"), false);
             EXPECT_EQ(o.done, editor.lines().size() == 1);
             return o.done ? QString() : o.message;
         }},
        {"simplified ticket, two lines",
         {},
         [](DataFolder&, Money m) {
             // The ticket's total is stored too: two lines that add up beyond the bound.
             SimpleTicketEditor editor;
             EXPECT_TRUE(editor
                             .addLine(QStringLiteral("CORTE"), QStringLiteral("1"), QStringLiteral("0,01"),
                                      QStringLiteral("BIA"), false)
                             .done);
             const auto o =
                 editor.addLine(QStringLiteral("ESCOVA"), QStringLiteral("1"),
                                (m - Money::fromHundredths(1)).toString(), QStringLiteral("BIA"), false);
             return o.done ? QString() : o.message;
         }},
        {"simplified ticket recorded open",
         {QStringLiteral("FECHA.mdb/CADA"), QStringLiteral("TABE.mdb/TABE")},
         [](DataFolder& f, Money m) {
             const auto r = SimpleTicketBook(f).record({{},
                                                        QStringLiteral("ANA"),
                                                        Today,
                                                        QStringLiteral("ABERTA"),
                                                        QStringLiteral("CAIXA"),
                                                        {simpleLine(m)}},
                                                       QTime(9, 0));
             return r.recorded ? QString() : r.message;
         }},
        {"simplified ticket recorded closed",
         {QStringLiteral("FECHA.mdb/CADA"), QStringLiteral("TABE.mdb/TABE"), QStringLiteral("regi.mdb/regi"),
          QStringLiteral("Caixa.Mdb/CADA")},
         [](DataFolder& f, Money m) {
             const auto r = SimpleTicketBook(f).record({{},
                                                        QStringLiteral("ANA"),
                                                        Today,
                                                        QStringLiteral("FECHADO"),
                                                        QStringLiteral("CAIXA"),
                                                        {simpleLine(m)}},
                                                       QTime(9, 0));
             return r.recorded ? QString() : r.message;
         }},
        {"sale closing to a card",
         {QStringLiteral("FECHA.mdb/CADA"), QStringLiteral("regi.mdb/regi"),
          QStringLiteral("cartao.mdb/cartao"), QStringLiteral("Caixa.Mdb/CADA")},
         [](DataFolder& f, Money m) {
             // This is the open ticket of 10,00 from the setup, asked for by its number without
             // zeros. Its line is raised to m in memory and the one payment is m as well, so line
             // and payment agree and the amount is what is left to refuse.
             auto ticket = SaleClosing(f).ticketOf(QStringLiteral("1"));
             EXPECT_TRUE(ticket);
             ticket->lines[0].unitPrice = ticket->lines[0].subtotal = m;
             SaleClosing::Fields fields;
             fields.professional = QStringLiteral("RITA");
             fields.paymentForm = QStringLiteral("VISA");
             fields.today = Today;
             fields.payments = {{Today, m, {}, destination::card(), {}, {}}};
             const auto r = SaleClosing(f).record(*ticket, fields);
             return r.recorded ? QString() : r.message;
         }},
        {"receipt included",
         {QStringLiteral("RECI.Mdb/RECI")},
         [](DataFolder& f, Money m) {
             return said([&] {
                 EXPECT_EQ(receipts::include(f, receipt(m)), receipts::Saved::Done);
                 return QString();
             });
         }},
        {"receipt altered",
         {QStringLiteral("RECI.Mdb/RECI")},
         [](DataFolder& f, Money m) {
             ReceiptRecord r = receipt(m);
             // 00001 is the receipt of 150,00 that the setup included. Altering it leaves the
             // number of rows as it was, so a count would not show the change.
             r.number = QStringLiteral("00001");
             return said([&] {
                 EXPECT_EQ(receipts::alter(f, r), receipts::Saved::Done);
                 return QString();
             });
         }},
        {"card sale",
         {QStringLiteral("cartao.mdb/cartao")},
         [](DataFolder& f, Money m) {
             return said([&] {
                 cardsales::add(f, {0,
                                    Today,
                                    QStringLiteral("00000001"),
                                    QStringLiteral("ANA"),
                                    QStringLiteral("VISA"),
                                    m,
                                    QStringLiteral("BIA"),
                                    {}});
                 return QString();
             });
         }},
    };
    const Money largest = Money::fromHundredths(99'999'999'999);
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        // The same setup serves the whole table of writers: those that change a record find it
        // there, and the refusals are checked against files that already hold something.
        TempFolder t;
        {
            // An entry for the cash search's grid to change.
            CashEntry e;
            e.date = Today;
            e.operation = CashEntry::credit();
            e.amount = Money::fromUnits(100);
            e.history = QStringLiteral("VENDA");
            CashBook(t.folder()).add(e, CashBook::handEntry());
            // A receipt to alter, and an open ticket to close.
            receipts::include(t.folder(), receipt(Money::fromUnits(150)));
            EXPECT_EQ(openSimpleTicket(t.folder()), QStringLiteral("00000001"));
        }
        // Splits "Caixa.Mdb/CADA" at the slash into file and table. The name goes into the list
        // ahead of its rows, so that a failure shows which table differs.
        const auto salon = [&] {
            QStringList out;
            for (const QString& table : writer.tables)
                out << table << everyRow(t.folder(), table.section(u'/', 0, 0), table.section(u'/', 1));
            return out;
        };
        for (Money m : {largest + Money::fromHundredths(1), Money::fromUnits(5'000'000'000)}) {
            SCOPED_TRACE(m.toString().toStdString());
            const QStringList before = salon();
            const QString message = writer.write(t.folder(), m);
            EXPECT_TRUE(message.contains(amountlimit::tooLarge())) << message.toStdString();
            EXPECT_FALSE(message.contains(QStringLiteral("sucesso")));
            EXPECT_EQ(salon(), before);
        }
        const QStringList before = salon();
        EXPECT_EQ(writer.write(t.folder(), largest), QString());
        const QStringList after = salon();
        // A writer without tables gives the same empty list before and after, so a difference
        // cannot be asked of it. For the others the raw figure 9999999999900 must be among the
        // stored cells, which shows that the amount was written whole.
        if (!writer.tables.isEmpty()) {
            EXPECT_NE(after, before);
            EXPECT_TRUE(after.join(u' ').contains(QString::number(largest.raw())))
                << after.join(u'\n').toStdString();
        }
    }
}
