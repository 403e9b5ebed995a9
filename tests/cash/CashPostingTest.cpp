/*
 * Checks that postings to the cash book and the card sales are written and undone as a whole,
 * together with the ticket or settlement they come from. A PostingSource, a kind with an optional
 * number, is stored with each row and is what ties it to its posting. The tests post through a
 * Transaction on FECHA.mdb with the other files attached, or add rows directly, and then read the
 * files back. They also cover bringing an older folder up to date and refusing to delete a single
 * row that belongs to a larger posting.
 */
#include "support/TempFolder.h"

#include "accounts/AccountEntryStore.h"
#include "accounts/AccountSettlement.h"
#include "cash/CardSales.h"
#include "cash/CashBook.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Transaction.h"
#include "payables/PayableSettlement.h"
#include "receivables/ReceivableSettlement.h"
#include "ticket/SaleRecorder.h"
#include "ticket/ServiceLineEditor.h"

#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// A ticket, a settlement and the cash window all write the cash book; each posting writes its
// cash rows and card sales through its own connection and transaction, and undoing one removes
// exactly its rows.
struct CashPostingTest : ::testing::Test
{
    test::TempFolder temp;
    const QDate day{2026, 3, 2};
    // The key stored with a row joins kind and number, here SER:00000123. The two tickets differ
    // only in the number, and the settlement has a kind of its own, so a removal that compared
    // just one half would take the wrong rows.
    const PostingSource ticket{QStringLiteral("SER"), QStringLiteral("00000123")};
    const PostingSource otherTicket{QStringLiteral("SER"), QStringLiteral("00000124")};
    const PostingSource settlement{QStringLiteral("recbus"), QStringLiteral("000045")};

    // Leaves the code and the source unset: add and post take the source as an argument and return
    // the code they gave.
    CashEntry credit(const QString& document, const char* amount,
                     const QString& history = QStringLiteral("ANA"))
    {
        CashEntry e;
        e.date = day;
        e.operation = CashEntry::credit();
        e.document = document;
        e.type = QStringLiteral("DINHEIRO");
        e.amount = Money::parse(QString::fromUtf8(amount)).value();
        e.history = history;
        return e;
    }
    // The apostrophe in the client's name would end an SQL string early if the value were pasted
    // into the statement instead of bound.
    cardsales::CardSale card(const QString& comanda, const char* amount)
    {
        cardsales::CardSale s;
        s.data = day;
        s.comanda = comanda;
        s.cliente = QStringLiteral("D'ÁVILA");
        s.cartao = QStringLiteral("VISA");
        s.valor = Money::parse(QString::fromUtf8(amount)).value();
        s.atendido = QStringLiteral("BIA");
        return s;
    }
    // The ticket's header in FECHA.mdb, the connection the ticket posts through.
    static void addHeader(DataFile& tickets, const QString& number)
    {
        tickets.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A2) VALUES (?, 'D''ÁVILA')"), {number});
    }
    // A table name cannot be a bound parameter, so it is put into the text. The count runs through
    // a DataFile of its own, after the posting's block has ended, and so shows what was really
    // committed.
    int count(const char* file, const char* table)
    {
        DataFile f(temp.folder(), QString::fromLatin1(file));
        return f.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
    }
    // One line per entry, as code|document|source key. A hand entry shows CAIXA as its key, and a
    // row without a source ends at the second bar.
    QStringList cashRows()
    {
        QStringList out;
        for (const CashEntry& e : CashBook(temp.folder()).allEntries())
            out << e.code + u'|' + e.document + u'|' + e.source.key();
        return out;
    }
    QStringList cardRows()
    {
        QStringList out;
        for (const auto& s : cardsales::listByPeriod(temp.folder(), day, day))
            out << s.comanda + u'|' + s.valor.toString() + u'|' + s.source.key();
        return out;
    }
};

TEST_F(CashPostingTest, ATicketPostsItsCashRowsAndCardSalesWithItsOwnRowsOrNotAtAll)
{
    // Takes code 0000001, so the ticket's rows must follow with 0000002 and 0000003.
    CashBook(temp.folder()).add(credit(QStringLiteral("1"), "10,00"), CashBook::handEntry());
    // The failing pass comes first: the second pass can only get the same two codes if the first
    // left no rows behind.
    for (const bool failInTheMiddle : {true, false}) {
        SCOPED_TRACE(failInTheMiddle);
        try {
            DataFile tickets(temp.folder(), QStringLiteral("FECHA.mdb"));
            // The cash book and card files join the ticket's connection before the transaction
            // starts, so that one commit or rollback covers the three files. Posting to a cash
            // book that was not attached throws, as the next test shows.
            CashBook::attach(tickets);
            cardsales::attach(tickets);
            // Declared after the connection and therefore destroyed before it. When the block is
            // left without a commit, the rollback still has an open connection to work on.
            Transaction tx(tickets);
            addHeader(tickets, ticket.number);
            // The codes are read inside the transaction: the second row sees the first.
            EXPECT_EQ(CashBook::post(tx, credit(ticket.number, "30,00"), ticket), QStringLiteral("0000002"));
            EXPECT_EQ(CashBook::post(tx, credit(ticket.number, "0,50"), ticket), QStringLiteral("0000003"));
            EXPECT_GT(cardsales::post(tx, card(ticket.number, "1.250,00"), ticket), 0);
            // Thrown after the header, both cash rows and the card sale are written, so the
            // rollback has something to undo in each file.
            if (failInTheMiddle)
                throw DataError(QStringLiteral("falha no meio"));
            tx.commit();
        } catch (const DataError&) {
            // A DataError in the pass meant to succeed is a real failure, not the planned one.
            ASSERT_TRUE(failInTheMiddle);
        }
        // The hand entry stands in both passes, hence 1 + 2 * expected cash rows: 1 after the
        // failure, 3 after the commit.
        const int expected = failInTheMiddle ? 0 : 1;
        EXPECT_EQ(count("FECHA.mdb", "CADA"), expected);
        EXPECT_EQ(count("Caixa.Mdb", "CADA"), 1 + 2 * expected);
        EXPECT_EQ(count("cartao.mdb", "cartao"), expected);
    }
    EXPECT_EQ(cashRows(), QStringList({"0000001|1|CAIXA", "0000002|00000123|SER:00000123",
                                       "0000003|00000123|SER:00000123"}));
    EXPECT_EQ(cardRows(), QStringList({"00000123|1.250,00|SER:00000123"}));
}

TEST_F(CashPostingTest, APostingThatCannotBeWrittenWhereItBelongsFailsAndWritesNothing)
{
    {
        DataFile cash(temp.folder(), QStringLiteral("Caixa.Mdb"));
        // Written directly to put the book at its last code at once; the next one would need eight
        // digits.
        cash.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A2) VALUES ('9999999', ?)"),
                  {CashEntry::credit()});
    }
    struct Case
    {
        const char* what;
        bool attachFiles;
        bool commitFirst;
    };
    const Case cases[] = {
        {"the book holds its last seven-digit code", true, false},
        {"the cash book was not attached to the ticket's connection", false, false},
        {"the transaction was already committed", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataFile tickets(temp.folder(), QStringLiteral("FECHA.mdb"));
        if (c.attachFiles)
            CashBook::attach(tickets);
        // Unless the case commits, the transaction ends with the loop body and takes the ticket's
        // header with it, leaving FECHA.mdb empty for the next case.
        Transaction tx(tickets);
        addHeader(tickets, ticket.number);
        if (c.commitFirst)
            tx.commit();
        EXPECT_THROW(CashBook::post(tx, credit(ticket.number, "1,00"), ticket), DataError);
        // In this case the header was committed before the post failed, so no rollback removes it.
        // It is deleted here to let the final count of zero speak for the other two cases.
        if (c.commitFirst)
            tickets.exec(QStringLiteral("DELETE FROM CADA"));
    }
    EXPECT_EQ(count("FECHA.mdb", "CADA"), 0);
    // The one row is the 9999999 entry inserted at the start.
    EXPECT_EQ(count("Caixa.Mdb", "CADA"), 1);
}

// The ticket's deletion removes what the ticket posted, and nothing that only shares its number:
// the settlement credited under the ticket's document, the entry typed by hand with that number,
// the card sale of another ticket.
TEST_F(CashPostingTest, RemovingAPostingTakesExactlyItsRows)
{
    // Codes follow the order of the calls, 0000001 to 0000006. Five of the six entries carry the
    // same document, so only the source can tell the ticket's own, 0000002 and 0000004, from the
    // rest.
    CashBook book(temp.folder());
    book.add(credit(ticket.number, "5,00", QStringLiteral("typed")), CashBook::handEntry());
    book.add(credit(ticket.number, "30,00"), ticket);
    book.add(credit(ticket.number, "20,00", QStringLiteral("RECEBIMENTO-ANA")), settlement);
    book.add(credit(ticket.number, "0,50"), ticket);
    book.add(credit(otherTicket.number, "7,00"), otherTicket);
    book.add(credit(ticket.number, "9,00")); // written before the sources were kept
    cardsales::add(temp.folder(), card(ticket.number, "12,00"), ticket);
    cardsales::add(temp.folder(), card(ticket.number, "13,00"), otherTicket); // same comanda typed
    cardsales::add(temp.folder(), card(ticket.number, "14,00"), ticket);

    {
        DataFile tickets(temp.folder(), QStringLiteral("FECHA.mdb"));
        CashBook::attach(tickets);
        cardsales::attach(tickets);
        Transaction tx(tickets);
        // The return value is the number of rows deleted.
        EXPECT_EQ(CashBook::removePosted(tx, ticket), 2);
        EXPECT_EQ(cardsales::removePosted(tx, ticket), 2);
        EXPECT_EQ(CashBook::removePosted(tx, ticket), 0); // a second time finds nothing
        // A source without a number would take every row of its kind (or of earlier versions).
        for (const PostingSource& whole : {CashBook::handEntry(), PostingSource{}}) {
            // The refusal does not end the transaction: the commit below still keeps the deletions
            // made before it.
            EXPECT_THROW(CashBook::removePosted(tx, whole), DataError);
            EXPECT_THROW(cardsales::removePosted(tx, whole), DataError);
        }
        tx.commit();
    }
    EXPECT_EQ(cashRows(), QStringList({"0000001|00000123|CAIXA", "0000003|00000123|recbus:000045",
                                       "0000005|00000124|SER:00000124", "0000006|00000123|"}));
    EXPECT_EQ(cardRows(), QStringList({"00000123|13,00|SER:00000124"}));

    // Through the cash book's own connection as well, and rolled back with it.
    {
        DataFile cash(temp.folder(), QStringLiteral("Caixa.Mdb"));
        Transaction tx(cash);
        // Here Caixa.Mdb is the connection's main file and nothing is attached; the removal must
        // find the table either way. The block ends without a commit, so the deleted row comes
        // back and four entries remain.
        EXPECT_EQ(CashBook::removePosted(tx, otherTicket), 1);
    }
    EXPECT_EQ(cashRows().size(), 4);
}

// A folder of an earlier version gets the source columns and their indexes when the program
// starts; its rows read as written by no known posting, and stock sqlite3 still opens the files.
TEST_F(CashPostingTest, AnEarlierFolderGetsTheSourceColumnsAtStart)
{
    // Every file of the folder is there; the cash book and the card sales as the earlier version
    // made them.
    test::TempFolder old;
    {
        // The current tables are dropped and made again without their source columns, ORIGEM in
        // CADA and origem in cartao. The block closes both files before the folder is prepared.
        DataFile cash(old.folder(), QStringLiteral("Caixa.Mdb"));
        cash.exec(QStringLiteral("DROP TABLE CADA"));
        cash.exec(QStringLiteral("CREATE TABLE CADA (CODIGO TEXT, A1 TEXT, A2 TEXT, A3 TEXT, A4 TEXT, A5 "
                                 "INTEGER, A6 TEXT, PLANO TEXT, NOME TEXT)"));
        // The code 0000007 on a lone row shows how the next one is chosen: it must be 0000008, one
        // above the highest, where counting rows would give 0000002.
        cash.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A3, A5) VALUES ('0000007', ?, ?, "
                                 "'00000123', 100000)"),
                  {day.toString(Qt::ISODate), CashEntry::credit()});
        DataFile cards(old.folder(), QStringLiteral("cartao.mdb"));
        cards.exec(QStringLiteral("DROP TABLE cartao"));
        cards.exec(QStringLiteral("CREATE TABLE cartao (cd INTEGER PRIMARY KEY AUTOINCREMENT, data TEXT, "
                                  "comanda TEXT, cliente TEXT, cartao TEXT, valor INTEGER, atendido TEXT)"));
        cards.exec(QStringLiteral("INSERT INTO cartao (data, comanda, valor) VALUES (?, '00000123', 10000)"),
                   {day.toString(Qt::ISODate)});
    }
    DataFolder started(old.path());
    // An empty answer means there is nothing to report; the test stops here otherwise, since the
    // reads below need the new columns.
    ASSERT_TRUE(started.prepare().isEmpty());
    const QList<CashEntry> cash = CashBook(started).allEntries();
    ASSERT_EQ(cash.size(), 1);
    EXPECT_EQ(cash[0].source, PostingSource());
    EXPECT_EQ(CashBook(started).add(credit(ticket.number, "1,00"), ticket), QStringLiteral("0000008"));
    const auto cards = cardsales::listByPeriod(started, day, day);
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0].source, PostingSource());

    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    // Skipping leaves the test at this point, after the checks on the upgraded rows have run.
    if (sqlite.isEmpty())
        GTEST_SKIP() << "sqlite3 not installed";
    struct Case
    {
        const char* file;
        const char* sql;
        const char* output;
    };
    // The first script also deletes through the new column: the entry added above goes and the old
    // one stays, hence the 1 after the index names. The names are sorted in the query, so the
    // order in which the indexes were made does not matter.
    const Case cases[] = {
        {"Caixa.Mdb",
         "select name from sqlite_master where name like 'ix_CADA%' order by name;"
         "delete from CADA where ORIGEM = 'SER:00000123'; select count(*) from CADA;",
         "ix_CADA_A1\nix_CADA_A1_A2_A5\nix_CADA_A3\nix_CADA_A6\nix_CADA_CODIGO_over7\nix_CADA_ORIGEM\n1"},
        {"cartao.mdb",
         "select name from sqlite_master where name like 'ix_cartao%' order by name;"
         "select count(*) from cartao where origem = '';",
         "ix_cartao_comanda\nix_cartao_data\nix_cartao_origem\n1"},
    };
    for (const Case& c : cases) {
        QProcess p;
        // The arguments go to the program as a list, without a shell, so quotes and spaces in the
        // SQL or the path need no escaping.
        p.start(sqlite, {old.file(QString::fromLatin1(c.file)), QString::fromLatin1(c.sql)});
        // Waits up to ten seconds; a program that fails to start also ends the test here.
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // Trimmed because sqlite3 ends its output with a line break.
        EXPECT_EQ(p.readAllStandardOutput().trimmed(), QByteArray(c.output)) << c.file;
    }
}

} // namespace

// The cash window's "Apaga" takes an entry alone only when no posting over several files wrote it:
// a ticket's payment and a settlement's credit or debit leave with their posting, refused here with
// where it is undone; what every other writer posts goes as a single row. The card-sale search's
// deletion holds the same rule. Asked first, each gives the same refusal and deletes nothing.
TEST_F(CashPostingTest, AnEntryOrACardSaleLeavesAloneOnlyWhenNoPostingOverSeveralFilesWroteIt)
{
    const struct
    {
        const char* writer;
        PostingSource source;
        PostingUndo undo;
        // Null for a source whose rows may leave alone; the checks below use that to tell the two
        // outcomes apart.
        const char* where; // in the refusal
    } cases[] = {
        {"a service ticket", SaleRecorder::sourceOf(QStringLiteral("00000042")), PostingUndo::TicketDeletion,
         "informe 00000042 em \"EXCLUSÃO DE COMANDA PELO NÚMERO:\" e clique em \"EXCLUIR COMANDA\""},
        {"a receipt", ReceivableSettlement::source(QStringLiteral("000007")), PostingUndo::SettlementReversal,
         "em \"Contas a Receber\", \"Pesquisa\": informe 000007 em \"NR DE CONTROLE:\" e clique em \"Estorna "
         "baixa\""},
        {"a payment", PayableSettlement::source(QStringLiteral("000008")), PostingUndo::SettlementReversal,
         "em \"Contas a Pagar\", \"Pesquisa\": informe 000008 em \"NR DE CONTROLE:\" e clique em \"Estorna "
         "baixa\""},
        {"the cash window", CashBook::handEntry(), PostingUndo::Alone, nullptr},
        {"the opening", CashBook::opening(), PostingUndo::Alone, nullptr},
        {"the closing", CashBook::closing(), PostingUndo::Alone, nullptr},
        {"a voucher", {QStringLiteral("vales"), {}}, PostingUndo::Alone, nullptr},
        {"a tip", ServiceLineEditor::tipSource(QStringLiteral("00000042")), PostingUndo::Alone, nullptr},
        {"a row of before", {}, PostingUndo::Alone, nullptr},
    };
    // The receipt and the payment stand: their accounts were settled that day, for that amount.
    for (const auto& [file, code] : {std::pair{AccountEntryStore::receivablesFile(), "000007"},
                                     std::pair{AccountEntryStore::payablesFile(), "000008"}}) {
        DataFile accounts(temp.folder(), file);
        // The date and amount agree with the entry built in the loop below: 2026-01-01 and 100000,
        // which is ten units with four decimals. TP is 'B', a settled account.
        accounts.exec(QStringLiteral("INSERT INTO CADA (CODIGO, TP, C5, C11, C14) VALUES (?, 'B', 100000, "
                                     "'2026-01-01', 100000)"),
                      {QString::fromLatin1(code)});
    }
    const AccountSettlement receipts(temp.folder(), nullptr, ReceivableSettlement::book());
    const AccountSettlement payments(temp.folder(), nullptr, PayableSettlement::book());
    // Holds pointers to the two settlements, which must outlive it; receipts come first, payments
    // second.
    const posting::SettlementBooks books{&receipts, &payments};
    CashBook book(temp.folder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer);
        EXPECT_EQ(c.source.undoneBy(), c.undo);
        CashEntry e;
        e.date = QDate(2026, 1, 1);
        // A payment takes money out, so its entry is a debit; the other sources are entered as
        // credits.
        e.operation = c.source.kind == QLatin1String("pagbus") ? CashEntry::debit() : CashEntry::credit();
        e.amount = Money::fromUnits(10);
        const QString code = book.add(e, c.source);
        // Asking must not change anything: the entry is still counted on the next line, and remove
        // then has to give the very same text.
        const QString asked = book.removalRefusal(code, books);
        EXPECT_EQ(book.allEntries().size(), 1);
        const CashBook::Removal removal = book.remove(code, books);
        EXPECT_EQ(removal.refusal, asked);
        // Refusal and removal exclude each other: the row goes exactly when the case names no
        // other place to undo it.
        EXPECT_EQ(removal.removed, c.where == nullptr);
        EXPECT_EQ(book.allEntries().size(), c.where ? 1 : 0);
        if (c.where) {
            EXPECT_TRUE(removal.refusal.startsWith(QStringLiteral("O lançamento %1 do caixa").arg(code)))
                << removal.refusal.toStdString();
            EXPECT_TRUE(removal.refusal.contains(QString::fromUtf8(c.where)))
                << removal.refusal.toStdString();
            EXPECT_TRUE(removal.refusal.endsWith(QStringLiteral("Nada foi excluído.")));
            // A refused entry is still in the book. It is cleared by hand so that the next case
            // again starts from none and its count of one holds.
            DataFile cash(temp.folder(), QStringLiteral("Caixa.Mdb"));
            cash.exec(QStringLiteral("DELETE FROM CADA"));
        }

        // The same source now goes through the card sales, with the same steps: ask, check that
        // the sale is still there, remove, compare.
        cardsales::CardSale sale;
        sale.data = e.date;
        sale.valor = e.amount;
        const qint64 cd = cardsales::add(temp.folder(), sale, c.source);
        const QString cardAsked = cardsales::removalRefusal(temp.folder(), cd);
        EXPECT_EQ(cardsales::listByPeriod(temp.folder(), e.date, e.date).size(), 1);
        const posting::SingleRemoval card = cardsales::remove(temp.folder(), cd);
        EXPECT_EQ(card.refusal, cardAsked);
        EXPECT_EQ(card.removed, c.where == nullptr);
        EXPECT_EQ(cardsales::listByPeriod(temp.folder(), e.date, e.date).size(), c.where ? 1 : 0);
        if (c.where) {
            // The card refusal is compared whole with the shared text built from the source and
            // the name of the row, whereas the cash refusal above is checked by its beginning,
            // middle and end.
            EXPECT_EQ(card.refusal, posting::singleDeletionRefusal(
                                        c.source, QStringLiteral("A venda no cartão número %1").arg(cd)));
            // Clears the refused sale for the next case, as was done for the cash entry.
            DataFile cards(temp.folder(), QStringLiteral("cartao.mdb"));
            cards.exec(QStringLiteral("DELETE FROM cartao"));
        }
    }
    // An empty refusal therefore does not prove that the row exists. Unknown codes give the same
    // answer in the cash book and in the card sales.
    EXPECT_TRUE(book.removalRefusal(QStringLiteral("0000099")).isEmpty()); // no such entry
    EXPECT_TRUE(cardsales::removalRefusal(temp.folder(), 99).isEmpty());
}
