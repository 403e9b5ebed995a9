/*
 * Exercises the data layer on real SQLite files in temporary folders: what opening a folder
 * creates, completes and repairs, how a transaction spans attached files, and how codes, dates and
 * names are stored, compared and ordered. Many tests take one path: change a file by raw SQL or as
 * another program, call prepare() on a new DataFolder over the same path, and read the file again.
 * prepare() returns messages, none when all is well. The later tests compare kept totals with the
 * rows they sum up. The statement observer is shared by the whole process, so a test that sets it
 * clears it.
 */
#include "support/KeptTotals.h"
#include "support/TempFolder.h"

#include "cash/CashBook.h"
#include "commissions/AbcCurve.h"
#include "data/CodeBrowser.h"
#include "data/Codes.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/Schema.h"
#include "data/TextCollation.h"
#include "data/Transaction.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tervix;
using tervix::test::TempFolder;

namespace {

// Takes the first column of the rows as text, so NULL and empty text both come back as an empty
// string. A test that must tell them apart asks in SQL.
QStringList names(DataFile& f, const QString& sql, const QVariantList& values)
{
    Rows q = f.query(sql, values);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Writes the code and the name by plain SQL and nothing else, so the folded copy of the name is
// not filled in here. A code that is already there makes exec() throw DataError, which a test
// below relies on.
void addClient(DataFile& f, const QString& code, const QString& name)
{
    f.exec(QStringLiteral("INSERT INTO CLIENTE (CD, A1) VALUES (?, ?)"), {code, name});
}

} // namespace

TEST(DataFolder, CreatesEveryDataFileWithItsTablesAndFields)
{
    TempFolder t;
    // The expectations come from the schema itself, so a table, field or index added there is
    // covered without a change to this test.
    for (const FileDef& def : schema::dataFiles()) {
        ASSERT_TRUE(QFile::exists(t.path() + u'/' + def.name)) << def.name.toStdString();
        DataFile f(t.folder(), def.name);
        for (const TableDef& table : def.tables) {
            Rows info = f.query(QStringLiteral("PRAGMA table_info(%1)").arg(schema::quoted(table.name)));
            QStringList cols;
            while (info.next())
                cols << info.value(1).toString();
            for (const FieldDef& field : table.fields)
                EXPECT_TRUE(cols.contains(field.name))
                    << def.name.toStdString() << " " << table.name.toStdString() << "."
                    << field.name.toStdString();
            // Releases the finished statement before the next query on the same connection.
            info.finish();
            const QStringList indexes = names(
                f, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?"),
                {table.name});
            // An index is looked up by a name built from ix_, the table and its fields, as in
            // ix_CLIENTE_NOMEORDEM_NOMEBUSCA_CD. A different order of the fields would be another
            // name.
            for (const QStringList& index : table.indexes)
                EXPECT_TRUE(indexes.contains(QStringLiteral("ix_%1_%2").arg(table.name, index.join(u'_'))))
                    << def.name.toStdString() << " " << index.join(u',').toStdString();
        }
    }
}

// A folder of an earlier version (or rows that another tool wrote) has names without their folded
// copy: the start gives every such row its copy, and leaves the copies in place alone.
TEST(DataFolder, NamesWrittenBeforeGetTheirFoldedCopyAtStart)
{
    TempFolder t;
    const QString select = QStringLiteral("SELECT NOMEBUSCA FROM regi ORDER BY rowid");
    {
        DataFile f(t.folder(), QStringLiteral("regi.mdb"));
        // The table is made again without NOMEBUSCA, so the start has to add the field before it
        // can fill it.
        f.exec(QStringLiteral("DROP TABLE regi"));
        f.exec(QStringLiteral("CREATE TABLE regi (data TEXT, CLI TEXT, produto TEXT)"));
        // The names cover an accent next to an apostrophe, plain capitals, an empty name, and a
        // letter whose capital lies outside Latin-1.
        for (const char* name : {"José D'Ávila", "JOSE", "CONCEIÇÃO", "", "ÿ Ÿ"})
            f.exec(QStringLiteral("INSERT INTO regi (CLI) VALUES (?)"), {QString::fromUtf8(name)});
        f.exec(QStringLiteral("INSERT INTO regi (CLI) VALUES (NULL)"));
        // Years of sale lines: the copies are filled in batches.
        f.exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 45000) "
                           "INSERT INTO regi (CLI) SELECT 'Cliente ' || i FROM n"));
    }
    DataFolder again(t.path());
    EXPECT_TRUE(again.prepare().isEmpty());
    DataFile f(again, QStringLiteral("regi.mdb"));
    EXPECT_EQ(names(f, select + QStringLiteral(" LIMIT 6"), {}),
              (QStringList{"josé d'ávila", "jose", "conceição", "", "ÿ ÿ", ""}));
    // The sixth row had a NULL name and must get an empty copy. names() shows NULL as empty too,
    // so the missing copies are counted in SQL. The row of client 45000 shows that the batches
    // reach the end of the table.
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT COUNT(*) FROM regi WHERE NOMEBUSCA IS NULL")).toInt(), 0);
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT NOMEBUSCA FROM regi WHERE CLI = 'Cliente 45000'")).toString(),
              QStringLiteral("cliente 45000"));

    // A row added without its copy, beside one whose copy is there.
    f.exec(QStringLiteral("INSERT INTO regi (CLI) VALUES ('MARIA')"));
    // 'kept' is a wrong copy on purpose: folding the names again would turn it into 'jose'. MARIA
    // has no copy at all, so one call to prepare() has to fill the one and leave the other.
    f.exec(QStringLiteral("UPDATE regi SET NOMEBUSCA = 'kept' WHERE CLI = 'JOSE'"));
    EXPECT_TRUE(DataFolder(t.path()).prepare().isEmpty());
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT NOMEBUSCA FROM regi WHERE CLI = 'MARIA'")).toString(),
              QStringLiteral("maria"));
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT NOMEBUSCA FROM regi WHERE CLI = 'JOSE'")).toString(),
              QStringLiteral("kept"));
}

TEST(DataFolder, DataFilesAreForTheOwnerOnly)
{
    QTemporaryDir dir;
    // The data folder is a new one below the temporary directory, so the permissions checked are
    // those the program gives and not those of QTemporaryDir. The mask keeps the read bits of the
    // group and of others, and neither may be set.
    DataFolder folder(dir.path() + QStringLiteral("/salao"));
    folder.prepare();
    EXPECT_EQ(QFile::permissions(folder.path()) & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());
    EXPECT_EQ(QFile::permissions(folder.filePath(QStringLiteral("a5us.Mdb"))) &
                  (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());
}

TEST(DataFolder, CompletesAFileMadeByAnEarlierVersion)
{
    TempFolder t;
    {
        // An old client file with only two fields and one client.
        DataFile f(t.folder(), QStringLiteral("CLIENTE.Mdb"));
        // Dropping the table takes its indexes with it, so the one made next has two fields and no
        // rule that codes are unique.
        f.exec(QStringLiteral("DROP TABLE CLIENTE"));
        f.exec(QStringLiteral("CREATE TABLE CLIENTE (CD TEXT, A1 TEXT)"));
        addClient(f, QStringLiteral("00001"), QStringLiteral("ANA"));
    }
    DataFolder again(t.path());
    EXPECT_TRUE(again.prepare().isEmpty());
    DataFile f(again, QStringLiteral("cliente.MDB"));
    EXPECT_EQ(
        f.scalar(QStringLiteral("SELECT A1 FROM CLIENTE WHERE CD = ?"), {QStringLiteral("00001")}).toString(),
        QStringLiteral("ANA"));
    // A14 was not in the old table, so the update works because prepare() added the field. The
    // file is opened by a name in another case, which must lead to the same data.
    f.exec(QStringLiteral("UPDATE CLIENTE SET A14 = ? WHERE CD = ?"),
           {QStringLiteral("ana@x.com"), QStringLiteral("00001")});
    // Codes stay unique after completion.
    EXPECT_THROW(addClient(f, QStringLiteral("00001"), QStringLiteral("BIA")), DataError);
}

TEST(DataFolder, AFileThatIsNotADatabaseIsToldAsSuch)
{
    TempFolder t;
    QFile old(t.file(QStringLiteral("CLIENTE.Mdb")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // SQLite knows its files by their first 16 bytes, "SQLite format 3" and a zero byte. Another
    // beginning is told when the file is first read and not when it is opened, so the try below
    // holds both the opening and a query.
    old.write(QByteArray("Standard Jet DB").leftJustified(4096, '\0'));
    old.close();
    try {
        DataFile f(t.folder(), QStringLiteral("CLIENTE.Mdb"));
        f.scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE"));
        FAIL() << "an old Access file was read as a data file";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral(
                      "O arquivo CLIENTE.Mdb não é um arquivo de dados do programa ou está danificado."));
    }
    // Preparing the folder goes on with the other files and names the damaged one.
    DataFolder again(t.path());
    const QStringList failures = again.prepare();
    EXPECT_EQ(failures,
              QStringList{"O arquivo CLIENTE.Mdb não é um arquivo de dados do programa ou está danificado."});
    DataFile cash(again, QStringLiteral("Caixa.Mdb"));
    EXPECT_EQ(cash.scalar(QStringLiteral("SELECT COUNT(*) FROM CADA")).toInt(), 0);
    // Nothing was written over it.
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_TRUE(old.readAll().startsWith("Standard Jet DB"));
}

TEST(DataFolder, AFieldThatIsNoLongerACodeLosesItsUniqueIndex)
{
    TempFolder t;
    {
        DataFile f(t.folder(), QStringLiteral("movi.mdb"));
        // With this index in place the second row of code 000001 would be refused. The schema does
        // not ask for it, and opening the folder again has to take it away.
        f.exec(QStringLiteral("CREATE UNIQUE INDEX ux_movi_cd ON movi (cd)"));
    }
    DataFolder again(t.path());
    EXPECT_TRUE(again.prepare().isEmpty());
    DataFile f(again, QStringLiteral("movi.mdb"));
    f.exec(QStringLiteral("INSERT INTO movi (cd, a1) VALUES ('000001', 'ESMALTE')"));
    f.exec(QStringLiteral("INSERT INTO movi (cd, a1) VALUES ('000001', 'ACETONA')"));
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT COUNT(*) FROM movi WHERE cd = '000001'")).toInt(), 2);
}

TEST(DataFolder, FindsFilesWhateverTheirCase)
{
    TempFolder t;
    // A leading backslash is dropped, and the name is matched without regard to case. The path
    // returned uses the schema's spelling.
    EXPECT_EQ(t.folder().filePath(QStringLiteral("\\cliente.MDB")),
              t.path() + QStringLiteral("/CLIENTE.Mdb"));
    EXPECT_EQ(t.folder().filePath(QStringLiteral("FECHA.MDB")), t.path() + QStringLiteral("/FECHA.mdb"));
    // Here the spelling comes from the disk: the test makes Site.TXT itself and asks for site.txt.
    QFile other(t.path() + QStringLiteral("/Site.TXT"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    EXPECT_EQ(t.folder().filePath(QStringLiteral("site.txt")), t.path() + QStringLiteral("/Site.TXT"));
}

TEST(DataFolder, StockSqliteReadsAndWritesTheFiles)
{
    // A stock sqlite3 knows none of the collations or functions that the program registers on its
    // connections. If a trigger or an index touched by this insert used one, the tool would fail
    // and its exit code would show it.
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite.isEmpty())
        GTEST_SKIP() << "sqlite3 not installed";
    TempFolder t;
    QProcess p;
    p.start(sqlite,
            {t.file(QStringLiteral("CLIENTE.Mdb")),
             QStringLiteral(
                 "insert into CLIENTE (CD, A1) values ('00001','ANA'); select count(*) from CLIENTE;")});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.readAllStandardOutput().trimmed(), QByteArray("1"));
}

// The indexes, the partial ones over long codes included, use nothing that only the program
// registers: stock sqlite3 checks every file and every index entry.
TEST(DataFolder, StockSqliteChecksEveryFileAndItsIndexes)
{
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite.isEmpty())
        GTEST_SKIP() << "sqlite3 not installed";
    TempFolder t;
    {
        DataFile f(t.folder(), QStringLiteral("CLIENTE.Mdb"));
        // A code of seven digits, longer than the five of this table, puts an entry into the
        // partial index over long codes. With an empty table the check would have nothing to read
        // there.
        addClient(f, QStringLiteral("1234567"), QStringLiteral("JOSÉ"));
    }
    for (const FileDef& def : schema::dataFiles()) {
        QProcess p;
        p.start(sqlite, {t.file(def.name), QStringLiteral("PRAGMA integrity_check;")});
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.readAllStandardOutput().trimmed(), QByteArray("ok"))
            << def.name.toStdString() << p.readAllStandardError().toStdString();
    }
}

TEST(Transaction, AFailureInTheMiddleLeavesEveryFileAsItWas)
{
    TempFolder t;
    {
        DataFile cash(t.folder(), QStringLiteral("Caixa.Mdb"));
        cash.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A5) VALUES ('0000001', 100000)"));
    }
    {
        DataFile f(t.folder(), QStringLiteral("FECHA.mdb"));
        // Attaching the other two files lets one SQLite transaction cover the three. A table name
        // without a prefix then means the ticket file's, so `CADA` and `caixa.CADA` are different
        // tables.
        f.attach(QStringLiteral("regi.mdb"), QStringLiteral("regi"));
        f.attach(QStringLiteral("Caixa.Mdb"), QStringLiteral("caixa"));
        try {
            Transaction tx(f);
            f.exec(
                QStringLiteral("INSERT INTO CADA (CODIGO, A2, TOTAL) VALUES ('00000001', 'MARIA', 500000)"));
            f.exec(
                QStringLiteral("INSERT INTO regi.regi (nr, CLI, subtot) VALUES ('000001', 'MARIA', 500000)"));
            // This statement succeeds, which makes it the one to watch: the amount must be back at
            // 100000 after the next statement fails.
            f.exec(QStringLiteral("UPDATE caixa.CADA SET A5 = 0"));
            // The cash entry's code is taken: the posting must fail as a whole.
            f.exec(QStringLiteral("INSERT INTO caixa.CADA (CODIGO, A5) VALUES ('0000001', 500000)"));
            tx.commit();
            FAIL() << "the duplicate code was accepted";
        } catch (const DataError&) {
        }
    }
    // The exception leaves the try before commit(), and the destroyed Transaction rolls back. The
    // files are opened anew, one by one, to read what they hold by themselves.
    DataFile tickets(t.folder(), QStringLiteral("FECHA.mdb"));
    EXPECT_EQ(tickets.scalar(QStringLiteral("SELECT COUNT(*) FROM CADA")).toInt(), 0);
    DataFile sales(t.folder(), QStringLiteral("regi.mdb"));
    EXPECT_EQ(sales.scalar(QStringLiteral("SELECT COUNT(*) FROM regi")).toInt(), 0);
    DataFile cash(t.folder(), QStringLiteral("Caixa.Mdb"));
    EXPECT_EQ(cash.scalar(QStringLiteral("SELECT A5 FROM CADA")).toLongLong(), 100000);
}

TEST(Transaction, AFileLeftInWalModeIsTakenBackToTheRollbackJournal)
{
    TempFolder t;
    {
        DataFile sales(t.folder(), QStringLiteral("regi.mdb"));
        // WAL mode is written into the file and outlasts the connection that set it. In that mode
        // SQLite commits attached files one by one, so a crash could leave one changed and another
        // not; with rollback journals a commit over several files is atomic.
        sales.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    DataFile f(t.folder(), QStringLiteral("FECHA.mdb"));
    f.attach(QStringLiteral("regi.mdb"), QStringLiteral("regi"));
    EXPECT_EQ(f.scalar(QStringLiteral("PRAGMA regi.journal_mode")).toString(), QStringLiteral("delete"));
    EXPECT_EQ(f.scalar(QStringLiteral("PRAGMA main.journal_mode")).toString(), QStringLiteral("delete"));
}

TEST(Transaction, ACommitReachesEveryFile)
{
    TempFolder t;
    {
        DataFile f(t.folder(), QStringLiteral("FECHA.mdb"));
        f.attach(QStringLiteral("regi.mdb"), QStringLiteral("regi"));
        // The transaction and its connection end with this block, so the count below is read from
        // regi.mdb alone and not through the attachment.
        Transaction tx(f);
        f.exec(QStringLiteral("INSERT INTO CADA (CODIGO) VALUES ('00000001')"));
        f.exec(QStringLiteral("INSERT INTO regi.regi (nr) VALUES ('000001')"));
        tx.commit();
    }
    DataFile sales(t.folder(), QStringLiteral("regi.mdb"));
    EXPECT_EQ(sales.scalar(QStringLiteral("SELECT COUNT(*) FROM regi")).toInt(), 1);
}

TEST(TextRules, CaseIsIgnoredForEveryLetterButAccentsCount)
{
    TempFolder t;
    DataFile f(t.folder(), QStringLiteral("CLIENTE.Mdb"));
    addClient(f, QStringLiteral("00001"), QStringLiteral("JOSÉ"));
    addClient(f, QStringLiteral("00002"), QStringLiteral("CONCEIÇÃO"));
    addClient(f, QStringLiteral("00003"), QStringLiteral("JOSE"));
    // The COLLATE written after the parameter governs the comparison, whatever collation the
    // column was declared with.
    const QString byName = QStringLiteral("SELECT CD FROM CLIENTE WHERE A1 = ? COLLATE CASEFOLD ORDER BY CD");
    EXPECT_EQ(names(f, byName, {QStringLiteral("josé")}), QStringList{"00001"});
    EXPECT_EQ(names(f, byName, {QStringLiteral("JOSE")}), QStringList{"00003"});
    EXPECT_EQ(names(f, byName, {QStringLiteral("conceição")}), QStringList{"00002"});
    // SQLite's built-in LIKE ignores case for the 26 plain letters alone, so '%ção' finding
    // CONCEIÇÃO depends on the program's own rule. 'jos%' finds JOSÉ and JOSE because the accent
    // lies after the compared part, while 'jose' finds one of them.
    const QString like = QStringLiteral("SELECT CD FROM CLIENTE WHERE A1 LIKE ? ORDER BY CD");
    EXPECT_EQ(names(f, like, {QStringLiteral("jos%")}), (QStringList{"00001", "00003"}));
    EXPECT_EQ(names(f, like, {QStringLiteral("%ção")}), QStringList{"00002"});
    EXPECT_EQ(names(f, like, {QStringLiteral("jose")}), QStringList{"00003"});
    // Accented names sort beside their plain letters, not after Z.
    addClient(f, QStringLiteral("00004"), QStringLiteral("ÁLVARO"));
    addClient(f, QStringLiteral("00005"), QStringLiteral("BRUNO"));
    addClient(f, QStringLiteral("00006"), QStringLiteral("alice"));
    // By plain bytes the order would be BRUNO, alice, ÁLVARO: capitals first, then small letters,
    // then accented ones.
    EXPECT_EQ(names(f, QStringLiteral("SELECT A1 FROM CLIENTE WHERE CD >= ? ORDER BY A1 COLLATE CASEFOLD"),
                    {QStringLiteral("00004")}),
              (QStringList{"alice", "ÁLVARO", "BRUNO"}));
}

// The folded copy that the files keep of a name answers as COLLATE CASEFOLD: two names are equal
// ignoring case exactly when their copies are equal.
TEST(TextRules, FoldedNamesAreEqualExactlyWhenTheCollationSaysSo)
{
    TempFolder t;
    DataFile f(t.folder(), QStringLiteral("CLIENTE.Mdb"));
    struct Case
    {
        const char* a;
        const char* b;
        bool equal;
    };
    // The false rows set the limits of folding: an accent, a space at the end, and ß against SS
    // keep two names apart. The last pair is a single character that stands for two letters, with
    // a capital and a small form.
    const Case cases[] = {
        {"José", "JOSÉ", true},
        {"JOSE", "JOSÉ", false},
        {"conceição", "CONCEIÇÃO", true},
        {"D'ÁVILA", "d'ávila", true},
        {"ÁLVARO", "ALVARO", false},
        {"ANA ", "ANA", false},
        {"ÿ", "Ÿ", true},
        {"STRASSE", "straße", false},
        {"50% OFF", "50% off", true},
        {"", "", true},
        {"Ǆ", "ǆ", true},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        // The copy and the collation are held to the same expectation. A search by the copy and
        // one by COLLATE CASEFOLD would give different rows if only one of the two were changed.
        EXPECT_EQ(text::folded(a) == text::folded(b), c.equal) << c.a << " " << c.b;
        EXPECT_EQ(f.scalar(QStringLiteral("SELECT ? = ? COLLATE CASEFOLD"), {a, b}).toBool(), c.equal)
            << c.a << " " << c.b;
    }
    EXPECT_EQ(text::folded(QStringLiteral("JOSÉ D'ÁVILA Ç")), QStringLiteral("josé d'ávila ç"));
}

TEST(TextRules, ApostrophesPercentAndUnderscoreAreJustText)
{
    TempFolder t;
    DataFile f(t.folder(), QStringLiteral("CLIENTE.Mdb"));
    addClient(f, QStringLiteral("00001"), QStringLiteral("D'ÁVILA"));
    addClient(f, QStringLiteral("00002"), QStringLiteral("DESCONTO 50%"));
    addClient(f, QStringLiteral("00003"), QStringLiteral("DESCONTO 500"));
    addClient(f, QStringLiteral("00004"), QStringLiteral("ANA_MARIA"));
    addClient(f, QStringLiteral("00005"), QStringLiteral("ANAXMARIA"));
    EXPECT_EQ(names(f, QStringLiteral("SELECT CD FROM CLIENTE WHERE A1 = ? COLLATE CASEFOLD"),
                    {QStringLiteral("d'ávila")}),
              QStringList{"00001"});
    EXPECT_EQ(names(f, QStringLiteral("SELECT CD FROM CLIENTE WHERE A1 LIKE ?"), {QStringLiteral("%'á%")}),
              QStringList{"00001"});
    // SQL sees one backslash as the escape, doubled here for C++. The first pattern asks for text
    // that ends in 50 and a real percent sign, so DESCONTO 500 is left out; the second asks for a
    // real underscore, which leaves out ANAXMARIA.
    const QString escaped = QStringLiteral("SELECT CD FROM CLIENTE WHERE A1 LIKE ? ESCAPE '\\' ORDER BY CD");
    EXPECT_EQ(names(f, escaped, {QStringLiteral("%50\\%")}), QStringList{"00002"});
    EXPECT_EQ(names(f, escaped, {QStringLiteral("ana\\_%")}), QStringList{"00004"});
    f.exec(QStringLiteral("DELETE FROM CLIENTE WHERE A1 = ?"), {QStringLiteral("D'ÁVILA")});
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE")).toInt(), 4);
}

TEST(TextRules, AnEmptyFieldIsEmptyTextAndAMissingDateIsNull)
{
    TempFolder t;
    DataFile f(t.folder(), QStringLiteral("CLIENTE.Mdb"));
    // A null QString and an invalid date are bound side by side. The text has to arrive as '' and
    // the date as NULL: one comparison then finds the empty fields, and a missing date falls
    // outside a date range.
    f.exec(QStringLiteral("INSERT INTO CLIENTE (CD, A1, A2, A3) VALUES (?, ?, ?, ?)"),
           {QStringLiteral("00001"), QStringLiteral("ANA"), QString(), dates::bindable(QDate())});
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE A2 = '' AND A3 IS NULL")).toInt(),
              1);
}

TEST(Codes, NextCodeIsTheLargestNumberPlusOne)
{
    TempFolder t;
    DataFile f(t.folder(), QStringLiteral("CLIENTE.Mdb"));
    // The steps build on one another: a call reads the codes added so far. An empty table gives
    // 00001, and the gap between 00001 and 00041 is not filled.
    const auto next = [&] { return nextCode(f, QStringLiteral("CLIENTE"), QStringLiteral("CD"), 5); };
    EXPECT_EQ(next(), QStringLiteral("00001"));
    addClient(f, QStringLiteral("00001"), QStringLiteral("A"));
    addClient(f, QStringLiteral("00041"), QStringLiteral("B")); // a gap
    EXPECT_EQ(next(), QStringLiteral("00042"));
    addClient(f, QStringLiteral("X12"), QStringLiteral("C")); // typed by hand, not a number
    addClient(f, QStringLiteral("9"), QStringLiteral("D"));   // typed without zeros
    EXPECT_EQ(next(), QStringLiteral("00042"));
    addClient(f, QStringLiteral("99999"), QStringLiteral("E"));
    EXPECT_EQ(next(), QStringLiteral("100000")); // compared as numbers, not as text
    // padCode() trims and then pads whole numbers with zeros, so " 007 " becomes 00007. A code
    // with a letter comes back as it was.
    EXPECT_EQ(padCode(QStringLiteral("7"), 5), QStringLiteral("00007"));
    EXPECT_EQ(padCode(QStringLiteral(" 007 "), 5), QStringLiteral("00007"));
    EXPECT_EQ(padCode(QStringLiteral("A7"), 5), QStringLiteral("A7"));
}

// The program's own codes, all of one width, read from the code's index through any connection
// the file is reachable from: shorter codes, longer ones with leading zeros and codes with letters
// do not count.
TEST(Codes, NextCodeThroughAnAttachedFileFollowsTheLargestCodeOfItsWidth)
{
    TempFolder t;
    DataFile tickets(t.folder(), QStringLiteral("FECHA.mdb"));
    tickets.attach(QStringLiteral("\\caixa.MDB"), QStringLiteral("caixa"));
    tickets.attach(QStringLiteral("Caixa.Mdb"), QStringLiteral("caixa")); // already there: nothing
    // schemaOf() gives the alias under which a file can be named in SQL: main for the file the
    // connection was opened on, the given alias for an attached one, and an error for a file that
    // is not attached.
    const QString book = tickets.schemaOf(QStringLiteral("CAIXA.MDB"));
    EXPECT_EQ(book, QStringLiteral("caixa"));
    EXPECT_EQ(tickets.schemaOf(QStringLiteral("fecha.mdb")), QStringLiteral("main"));
    EXPECT_THROW(tickets.schemaOf(QStringLiteral("regi.mdb")), DataError);
    const auto next = [&] {
        return nextCode(tickets, QStringLiteral("CADA"), QStringLiteral("CODIGO"), 7, book);
    };
    struct Case
    {
        const char* added;
        const char* next;
    };
    // The codes pile up from case to case, so an expected value depends on those before it. At
    // width seven, 0000009 leads to 0000010; 999999 is larger but has six digits and changes
    // nothing, and neither does 00000999 with eight. After 9999999 the numbering grows to eight
    // digits.
    const Case cases[] = {
        {nullptr, "0000001"},    {"0000009", "0000010"}, {"12", "0000010"},      {"0000A99", "0000010"},
        {"00000999", "0000010"}, {"999999", "0000010"},  {"0000100", "0000101"}, {"9999999", "10000000"},
    };
    for (const Case& c : cases) {
        if (c.added)
            tickets.exec(QStringLiteral("INSERT INTO caixa.CADA (CODIGO) VALUES (?)"),
                         {QString::fromLatin1(c.added)});
        EXPECT_EQ(next(), QString::fromLatin1(c.next)) << (c.added ? c.added : "empty");
    }
}

// Codes longer than the table's width continue the numbering when they are whole numbers (typed by
// hand, or past the width's last code); other odd codes are left out.
TEST(Codes, LongerNumbersContinueTheNumbering)
{
    TempFolder t;
    DataFile clients(t.folder(), QStringLiteral("CLIENTE.Mdb"));
    struct Case
    {
        const char* added;
        const char* next;
    };
    // These pile up too, at width five. 0001234 is longer but starts with zeros, and the number of
    // twenty digits does not fit in 64 bits, so both leave 00042 in place. 1234567 moves the
    // numbering to 1234568, and 999999, being smaller, does not pull it back.
    const Case cases[] = {
        {nullptr, "00001"},     {"00041", "00042"},    {"0001234", "00042"},
        {"12A4567", "00042"},   {"123", "00042"},      {"12345678901234567890", "00042"},
        {"1234567", "1234568"}, {"999999", "1234568"}, {"10000000", "10000001"},
    };
    for (const Case& c : cases) {
        if (c.added)
            addClient(clients, QString::fromLatin1(c.added), QStringLiteral("X"));
        EXPECT_EQ(nextCode(clients, QStringLiteral("CLIENTE"), QStringLiteral("CD"), 5),
                  QString::fromLatin1(c.next))
            << (c.added ? c.added : "empty");
    }
    // Past the last code of six digits the suppliers go on in seven.
    DataFile suppliers(t.folder(), QStringLiteral("FORNEX.Mdb"));
    // As text 999999 sorts after 1000000, so the largest code has to be found by length or value
    // for the answer to be 1000001.
    for (const char* code : {"999999", "1000000"})
        suppliers.exec(QStringLiteral("INSERT INTO CLI (a1) VALUES (?)"), {QString::fromLatin1(code)});
    EXPECT_EQ(nextCode(suppliers, QStringLiteral("CLI"), QStringLiteral("a1"), 6), QStringLiteral("1000001"));
}

TEST(Codes, BrowsingFollowsTheCodesAsNumbers)
{
    TempFolder t;
    DataFile f(t.folder(), QStringLiteral("CLIENTE.Mdb"));
    // The codes go in out of order. The expected walk puts shorter codes ahead of longer ones and
    // follows the digits within a length: 7 comes before 00002, and 99999 before 100000, which
    // plain text order would turn round.
    for (const char* code : {"00002", "100000", "00010", "99999", "7"})
        addClient(f, QString::fromLatin1(code), QStringLiteral("X"));
    const CodeBrowser codes(t.folder(), QStringLiteral("CLIENTE.Mdb"), QStringLiteral("CLIENTE"),
                            QStringLiteral("CD"));
    EXPECT_EQ(codes.first(), QStringLiteral("7"));
    EXPECT_EQ(codes.last(), QStringLiteral("100000"));
    QStringList forward{*codes.first()};
    // next() starts from the code it is given and answers nothing after the last one, which ends
    // the walk. The browser keeps no position of its own: it is const, and the caller passes the
    // current code.
    while (auto n = codes.next(forward.last()))
        forward << *n;
    EXPECT_EQ(forward, (QStringList{"7", "00002", "00010", "99999", "100000"}));
    EXPECT_EQ(codes.previous(QStringLiteral("00002")), QStringLiteral("7"));
    EXPECT_EQ(codes.previous(QStringLiteral("7")), std::nullopt);
    EXPECT_EQ(codes.next(QStringLiteral("00003")), std::nullopt); // no record has that code
    EXPECT_EQ(codes.next(QString()), std::nullopt);
    // The product file has a table called CLIENTE as well. It is empty here, so there is no first
    // code to give.
    const CodeBrowser none(t.folder(), QStringLiteral("produ.mdb"), QStringLiteral("CLIENTE"),
                           QStringLiteral("CD"));
    EXPECT_EQ(none.first(), std::nullopt);
}

TEST(Dates, StoredDatesCompareRightAcrossMonthAndYearEnds)
{
    TempFolder t;
    DataFile f(t.folder(), QStringLiteral("Caixa.Mdb"));
    // The oldest day stands last, so the order of the results has to come from ORDER BY and not
    // from the order of insertion.
    const QList<QDate> days = {QDate(2025, 12, 31), QDate(2026, 1, 1), QDate(2026, 1, 31), QDate(2026, 2, 1),
                               QDate(2026, 2, 28),  QDate(2026, 3, 1), QDate(2024, 2, 29)};
    int n = 0;
    for (const QDate& d : days)
        f.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1) VALUES (?, ?)"),
               {QString::number(++n).rightJustified(7, u'0'), dates::bindable(d)});
    const auto between = [&](QDate a, QDate b) {
        QStringList out;
        // Comparing text is enough because a stored date runs from year to day at a fixed width:
        // 2025-12-31 is less than 2026-01-01. Both ends belong to the range, so February 2026
        // keeps its 1st and its 28th and leaves out 31 January and 1 March.
        Rows q = f.query(QStringLiteral("SELECT A1 FROM CADA WHERE A1 >= ? AND A1 <= ? ORDER BY A1"),
                              {dates::bindable(a), dates::bindable(b)});
        while (q.next())
            out << dates::storedToDisplay(q.value(0).toString());
        return out;
    };
    EXPECT_EQ(between(QDate(2025, 12, 1), QDate(2026, 1, 31)),
              (QStringList{"31/12/2025", "01/01/2026", "31/01/2026"}));
    EXPECT_EQ(between(QDate(2026, 2, 1), QDate(2026, 2, 28)), (QStringList{"01/02/2026", "28/02/2026"}));
    EXPECT_EQ(between(QDate(2024, 1, 1), QDate(2025, 12, 31)), (QStringList{"29/02/2024", "31/12/2025"}));
}

TEST(Dates, ReadsTypedDatesAndRefusesOthers)
{
    EXPECT_EQ(dates::fromDisplay(QStringLiteral("14/12/2026")), QDate(2026, 12, 14));
    EXPECT_EQ(dates::fromDisplay(QStringLiteral("14122026")), QDate(2026, 12, 14));
    // Refused are an empty text, a day that February does not have, an input mask left unfilled,
    // parts that are too short, the stored form with the year first, and letters.
    for (const char* bad : {"", "31/02/2026", "__/__/____", "1/2/26", "2026-12-14", "aa/bb/cccc"})
        EXPECT_FALSE(dates::fromDisplay(QString::fromUtf8(bad)).isValid()) << bad;
    // The same invalid date is an empty text for toStored() and a null for bindable(). Writes use
    // the second, so that the column holds NULL and not ''.
    EXPECT_EQ(dates::toStored(QDate()), QString());
    EXPECT_TRUE(dates::bindable(QDate()).isNull());
}

TEST(Dates, StoredDatesAreShownAsTheirDateOrNotAtAll)
{
    // Spaces around a date and a time after it are accepted. A day or month that the calendar does
    // not have gives an empty text, such as 2025-02-29 in a year that is not a leap year, and so
    // do slashes or a letter in the place of a digit.
    const struct
    {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"2026-12-14", "14/12/2026"},
        {"2024-02-29", "29/02/2024"},
        {"1900-01-01", "01/01/1900"},
        {"2999-12-30", "30/12/2999"},
        {" 2026-03-05 ", "05/03/2026"},
        {"2026-03-05 10:30", "05/03/2026"},
        {"2025-02-29", ""},
        {"2026-13-01", ""},
        {"2026-00-10", ""},

        {"2026/03/05", ""},
        {"2026-03-0a", ""},
        {"", ""},
        {"abcd-ef-gh", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dates::storedToDisplay(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown))
            << c.stored;
}

// The first start makes some fifty files: each is made whole in one transaction (one sync of the
// disk for the file, not one per table and index), and an existing file is completed as before.
TEST(DataFolder, MakesEachNewFileInOneTransaction)
{
    QTemporaryDir dir;
    QHash<QString, QStringList> statements;
    // Groups the statements by file and keeps their first two words, enough to know BEGIN
    // IMMEDIATE; COMMIT is a single word. It is set before the DataFolder is built, so that
    // nothing of the first start is missed.
    DataFile::setStatementObserver([&](DataFile& file, const QString& sql, const QVariantList&) {
        statements[file.fileName()] << sql.section(u' ', 0, 1);
    });
    DataFolder folder(dir.path() + QStringLiteral("/salao"));
    const QStringList failures = folder.prepare();
    // Cleared before the first check: the lambda refers to the local `statements`, and a failed
    // ASSERT returns from the test, which would leave the observer pointing at a destroyed object.
    DataFile::setStatementObserver({});
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    ASSERT_EQ(statements.size(), schema::dataFiles().size());
    for (auto it = statements.cbegin(); it != statements.cend(); ++it) {
        const QStringList& made = it.value();
        // Three is the least that makes sense: the beginning, one statement that makes something,
        // and the commit. A single COMMIT in last place leaves no room for a second transaction on
        // the file.
        ASSERT_GE(made.size(), 3) << it.key().toStdString();
        EXPECT_EQ(made.first(), QStringLiteral("BEGIN IMMEDIATE")) << it.key().toStdString();
        EXPECT_EQ(made.last(), QStringLiteral("COMMIT")) << it.key().toStdString();
        EXPECT_EQ(made.count(QStringLiteral("COMMIT")), 1) << it.key().toStdString();
    }
    // Every table is there, as stock sqlite3 sees it.
    DataFile clients(folder, QStringLiteral("CLIENTE.Mdb"));
    EXPECT_TRUE(clients
                    .scalar(QStringLiteral(
                        "SELECT 1 FROM sqlite_master WHERE name = 'ix_CLIENTE_NOMEORDEM_NOMEBUSCA_CD'"))
                    .isValid());
}

// The totals a file keeps (the cash book's by year, the register's quantities by month) follow
// every write of their book, by the program or any other tool, and a file of an earlier version
// gets them added up from its rows when it is opened.
TEST(DataFolder, KeptTotalsFollowEveryWriteOfTheirBook)
{
    TempFolder t;
    DataFile cash(t.folder(), QStringLiteral("Caixa.Mdb"));
    DataFile regi(t.folder(), QStringLiteral("regi.mdb"));
    // Builds one text from the rows of a book and one from its kept table, and compares them. The
    // start of the stored date is the key, four characters for a year and seven for a month. Rows
    // without a date are left out, since they belong to no period.
    const auto keptMatchesBooks = [&] {
        const QString cashBook =
            cash
                .column(QStringLiteral(
                    "SELECT group_concat(y || '|' || A2 || '|' || s || '|' || n, ';') FROM (SELECT "
                    "substr(A1, 1, 4) y, A2, "
                    "SUM(A5) s, COUNT(*) n FROM CADA WHERE A1 IS NOT NULL GROUP BY 1, 2 ORDER BY 1, 2)"))
                .join(u',');
        // A group whose rows are all gone may stay in the kept table with N = 0. The book has no
        // group to set against it, so such lines are skipped.
        const QString cashKept =
            cash.column(QStringLiteral("SELECT group_concat(ANO || '|' || A2 || '|' || A5 || '|' || N, ';') "
                                       "FROM (SELECT * FROM CAIXAANO "
                                       "WHERE N > 0 ORDER BY ANO, A2)"))
                .join(u',');
        EXPECT_EQ(cashKept, cashBook);
        const QString regiBook =
            regi.column(QStringLiteral("SELECT group_concat(m || '|' || produto || '|' || cod || '|' || s, "
                                       "';') FROM (SELECT substr(data, 1, 7) "
                                       "m, produto, cod, SUM(quant) s FROM regi WHERE data IS NOT NULL GROUP "
                                       "BY 1, 2, 3 ORDER BY 1, 2, 3)"))
                .join(u',');
        const QString regiKept =
            regi.column(QStringLiteral("SELECT group_concat(MES || '|' || produto || '|' || cod || '|' || "
                                       "quant, ';') FROM (SELECT * FROM "
                                       "REGIMES WHERE N > 0 ORDER BY MES, produto, cod)"))
                .join(u',');
        EXPECT_EQ(regiKept, regiBook);
    };
    // Ten dated entries of code times 10000. In 2023 Débito has codes 1 and 3, so its kept total
    // is 40000 with N = 2. The register takes the operation's text as its item code, which gives
    // it two groups on each day.
    int code = 0;
    for (const char* day : {"2023-05-02", "2023-12-31", "2024-01-01", "2025-07-19", "2025-07-20"})
        for (const char* operation : {"Débito", "Crédito"}) {
            ++code;
            cash.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES (?, ?, ?, ?)"),
                      {QString::number(code).rightJustified(7, u'0'), QString::fromLatin1(day),
                       QString::fromUtf8(operation), qlonglong(code * 10000)});
            regi.exec(QStringLiteral("INSERT INTO regi (data, produto, cod, quant) VALUES (?, ?, ?, ?)"),
                      {QString::fromLatin1(day), QStringLiteral("CORTE"), QString::fromUtf8(operation),
                       qlonglong(code * 10000)});
        }
    cash.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A2, A5) VALUES ('0000099', 'Débito', 5)")); // no date
    keptMatchesBooks();
    // Moved to another year, another operation, another amount; deleted.
    cash.exec(QStringLiteral("UPDATE CADA SET A1 = '2022-01-05' WHERE CODIGO = '0000001'"));
    cash.exec(QStringLiteral("UPDATE CADA SET A2 = 'Crédito', A5 = 7 WHERE CODIGO = '0000003'"));
    cash.exec(QStringLiteral("UPDATE CADA SET A1 = NULL WHERE CODIGO = '0000004'"));
    cash.exec(QStringLiteral("DELETE FROM CADA WHERE A1 >= '2025-07-19'"));
    regi.exec(QStringLiteral("UPDATE regi SET data = '2023-06-01', produto = 'ESCOVA' WHERE rowid = 1"));
    regi.exec(QStringLiteral("DELETE FROM regi WHERE data = '2024-01-01'"));
    keptMatchesBooks();

    // The balance of a period read from the kept years and the rows of its edges is the rows' own.
    CashBook book(t.folder());
    // The periods mix whole years with cut ones. From 01/03/2022 to 30/06/2024 there is one whole
    // year between two edges. The last period is two days across a year end: credits of 7 + 60000
    // less debits of 50000 give a raw balance of 10007.
    for (const auto& [from, to] :
         {std::pair{QDate(1980, 1, 1), QDate(2025, 12, 31)}, std::pair{QDate(2022, 3, 1), QDate(2024, 6, 30)},
          std::pair{QDate(2023, 1, 1), QDate(2023, 12, 31)},
          std::pair{QDate(2023, 12, 31), QDate(2024, 1, 1)}}) {
        const QVariantList period{dates::bindable(from), dates::bindable(to)};
        const qint64 credits =
            cash.scalar(
                    QStringLiteral(
                        "SELECT COALESCE(SUM(A5), 0) FROM CADA WHERE A2 = 'Crédito' AND A1 BETWEEN ? AND ?"),
                    period)
                .toLongLong();
        const qint64 debits =
            cash.scalar(
                    QStringLiteral(
                        "SELECT COALESCE(SUM(A5), 0) FROM CADA WHERE A2 = 'Débito' AND A1 BETWEEN ? AND ?"),
                    period)
                .toLongLong();
        EXPECT_EQ(book.totalsBetween(from, to).balance().raw(), credits - debits)
            << from.toString().toStdString();
    }

    // A file of an earlier version, without the kept totals, gets them from its rows.
    cash.exec(QStringLiteral("DROP TABLE CAIXAANO"));
    // The triggers belong to CADA, so dropping CAIXAANO leaves them behind, pointing at a table
    // that is gone. They go too, to make the file like one that never had kept totals.
    for (const char* trigger : {"CAIXAANO_insert", "CAIXAANO_delete", "CAIXAANO_update"})
        cash.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QString::fromLatin1(trigger)));
    EXPECT_TRUE(DataFolder(t.path()).prepare().isEmpty());
    keptMatchesBooks();
    // A write after the completion shows that the triggers were made again, and not the totals
    // alone.
    cash.exec(QStringLiteral(
        "INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES ('0000100', '2021-02-02', 'Débito', 3)"));
    keptMatchesBooks();
}

namespace {

// A few rows of the cash book and of the sales register, written by the program (the triggers
// keep their totals as they go).
void addBookRows(DataFolder& folder)
{
    DataFile cash(folder, QStringLiteral("Caixa.Mdb"));
    DataFile regi(folder, QStringLiteral("regi.mdb"));
    const char* days[] = {"2023-05-02", "2024-01-01", "2024-01-02", "2025-07-19"};
    // Codes 1 to 4 alternate between Crédito and Débito, with amounts of 125000, 250000, 375000
    // and 500000; the quantities run from 10000 to 40000. The register's rows get their rowid by
    // hand because the tests below name rows 2 and 3 by it.
    for (int i = 0; i < 4; ++i) {
        cash.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES (?, ?, ?, ?)"),
                  {QString::number(i + 1).rightJustified(7, u'0'), QString::fromLatin1(days[i]),
                   i % 2 ? QStringLiteral("Débito") : QStringLiteral("Crédito"),
                   qlonglong((i + 1) * 125000)});
        regi.exec(
            QStringLiteral("INSERT INTO regi (rowid, data, produto, cod, quant) VALUES (?, ?, ?, ?, ?)"),
            {i + 1, QString::fromLatin1(days[i]), QStringLiteral("ESMALTE"), QStringLiteral("0001"),
             qlonglong((i + 1) * 10000)});
    }
}

} // namespace

// Another tool's REPLACE takes the replaced row of the book away without its delete trigger, so
// the kept totals count a row the book no longer has: the next opening of the folder finds them
// apart from their book and adds them up again.
TEST(DataFolder, KeptTotalsAreAddedUpAgainAfterAnotherToolsReplace)
{
    // SQLite fires delete triggers for rows that REPLACE removes only when recursive_triggers is
    // on, and by default it is off. In the first case the old Débito of 250000 stays counted in
    // 2024 while 990000 is added to 2025: the kept counts come to 5 for a book of 4 rows.
    const struct
    {
        const char* file;
        const char* sql;
    } cases[] = {
        {"Caixa.Mdb", "INSERT OR REPLACE INTO CADA (CODIGO, A1, A2, A5) VALUES ('0000002', '2025-03-04', "
                      "'Crédito', 990000)"},
        {"Caixa.Mdb", "REPLACE INTO CADA (CODIGO, A1, A2, A5) VALUES ('0000002', '2024-01-01', 'Débito', 7)"},
        {"Caixa.Mdb", "UPDATE OR REPLACE CADA SET CODIGO = '0000002' WHERE CODIGO = '0000003'"},
        {"Caixa.Mdb", "REPLACE INTO CADA (CODIGO, A2, A5) VALUES ('0000004', 'Débito', 7)"}, // no date now
        {"regi.mdb",
         "INSERT OR REPLACE INTO regi (rowid, data, produto, cod, quant) VALUES (2, '2025-03-04', "
         "'ESCOVA', '0002', 30000)"},
        {"regi.mdb",
         "REPLACE INTO regi (rowid, data, produto, cod, quant) VALUES (2, '2024-01-31', 'ESMALTE', "
         "'0001', 5)"},
        {"regi.mdb", "UPDATE OR REPLACE regi SET rowid = 2 WHERE rowid = 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        TempFolder t;
        addBookRows(t.folder());
        const bool cash = QString::fromLatin1(c.file) == QLatin1String("Caixa.Mdb");
        const auto totals = [&](DataFolder& folder) {
            return cash ? test::cashYears(folder) : test::registerMonths(folder);
        };
        // Both sides must agree before the other tool comes in, or a difference seen afterwards
        // would prove nothing about REPLACE.
        ASSERT_EQ(totals(t.folder()).kept, totals(t.folder()).book);

        test::runAsAnotherProgram(t.file(QString::fromLatin1(c.file)), c.sql);
        const test::KeptAndBook replaced = totals(t.folder());
        ASSERT_NE(replaced.kept, replaced.book) << "the tool left the totals as they were";

        DataFolder reopened(t.path());
        EXPECT_TRUE(reopened.prepare().isEmpty());
        const test::KeptAndBook after = totals(reopened);
        EXPECT_EQ(after.kept, after.book);
        // The book is the tool's: nothing of it was undone.
        EXPECT_EQ(after.book, replaced.book);
    }
}

// Opening a folder checks the kept totals against their books through the books' indexes (the
// count of a whole index is read from its pages, not its rows): a cheap check at ten years.
TEST(DataFolder, TheKeptTotalsCheckCountsTheBooksThroughTheirIndexes)
{
    TempFolder t;
    addBookRows(t.folder());
    for (const FileDef& def : schema::dataFiles())
        for (const TableDef& table : def.tables) {
            // Tables with a `fill` are those added up from a book. Such a table must also have a
            // `check`, a query that answers 1 when the two agree, as they do here after ordinary
            // inserts.
            if (table.fill.isEmpty())
                continue;
            SCOPED_TRACE(table.name.toStdString());
            ASSERT_FALSE(table.check.isEmpty());
            DataFile file(t.folder(), def.name);
            EXPECT_EQ(file.scalar(table.check).toInt(), 1);
            QStringList plan;
            // Column 3 of the plan is the readable step. A covering index holds the columns the
            // query needs, so SQLite does not go to the table's rows. Steps that are neither SCAN
            // nor SEARCH, such as the headings of subqueries, are passed over.
            Rows q = file.query(QStringLiteral("EXPLAIN QUERY PLAN ") + table.check);
            while (q.next())
                plan << q.value(3).toString();
            ASSERT_FALSE(plan.isEmpty());
            for (const QString& line : plan) {
                if (line.startsWith(QStringLiteral("SCAN ") + table.name) ||
                    line == QLatin1String("SCAN CONSTANT ROW"))
                    continue; // the kept table itself, a few rows per period
                if (line.startsWith(QStringLiteral("SCAN ")) || line.startsWith(QStringLiteral("SEARCH ")))
                    EXPECT_TRUE(line.contains(QStringLiteral("USING COVERING INDEX"))) << line.toStdString();
            }
        }
    // Totals that agree are left as they are.
    QStringList written;
    // Adding the totals up again means writing rows. The observer keeps the statements that begin
    // with DELETE or INSERT, and a start that finds the totals right must run none.
    DataFile::setStatementObserver([&written](DataFile&, const QString& sql, const QVariantList&) {
        if (sql.startsWith(QStringLiteral("DELETE")) || sql.startsWith(QStringLiteral("INSERT")))
            written << sql;
    });
    DataFolder reopened(t.path());
    EXPECT_TRUE(reopened.prepare().isEmpty());
    DataFile::setStatementObserver({});
    EXPECT_EQ(written, QStringList());
}

namespace {

// Both lists end in a semicolon so that another statement can follow. Besides the triggers that
// keep the totals they drop the guards on amounts; with those in place the later cases could not
// store values beyond the bounds.
const char* const DropCashTriggers =
    "DROP TRIGGER CAIXAANO_insert; DROP TRIGGER CAIXAANO_delete; DROP TRIGGER CAIXAANO_update; "
    "DROP TRIGGER CADA_amounts_insert; DROP TRIGGER CADA_amounts_update; ";
const char* const DropRegisterTriggers =
    "DROP TRIGGER REGIMES_insert; DROP TRIGGER REGIMES_delete; DROP TRIGGER REGIMES_update; "
    "DROP TRIGGER regi_amounts_insert; DROP TRIGGER regi_amounts_update; ";

// "SALDO GERAL:" as the cash window reads it, and the same balance summed from the book's rows.
std::pair<qint64, qint64> bookBalances(DataFolder& folder)
{
    // CASE without ELSE gives NULL for the other operation, which SUM passes over, and COALESCE
    // turns a sum of nothing into 0. For the rows of addBookRows() the result is 500000 less
    // 750000, a raw balance of -250000.
    DataFile cash(folder, QStringLiteral("Caixa.Mdb"));
    const qint64 rows =
        cash.scalar(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN A2 = 'Crédito' THEN A5 END), 0) - "
                                   "COALESCE(SUM(CASE WHEN A2 = 'Débito' THEN A5 END), 0) FROM CADA"))
            .toLongLong();
    return {CashBook(folder).bookTotals().balance().raw(), rows};
}

} // namespace

// A tool that rebuilds a table the usual SQLite way (a new table, the rows copied, the old one
// dropped) drops the triggers that keep the totals, and every change it makes then is missed,
// even when the kept counts still agree with the book: a kept table whose triggers are missing
// at the opening is added up again from its book, and gets its triggers back.
TEST(DataFolder, KeptTotalsWhoseTriggersWentMissingAreAddedUpAgain)
{
    // The number of rows stays the same in these cases, so counting cannot show the change; the
    // fourth takes one entry out and puts another in. In a rebuild the triggers follow the renamed
    // table and go when it is dropped, and CREATE TABLE AS copies neither triggers nor indexes.
    const struct
    {
        const char* file;
        std::string sql;
    } cases[] = {
        {"Caixa.Mdb", std::string(DropCashTriggers) + "UPDATE CADA SET A5 = A5 * 10"},
        {"Caixa.Mdb", "DROP TRIGGER CAIXAANO_update; UPDATE CADA SET A5 = A5 * 10 WHERE CODIGO = '0000003'"},
        {"Caixa.Mdb", "ALTER TABLE CADA RENAME TO CADA_velho; CREATE TABLE CADA AS SELECT * FROM CADA_velho; "
                      "DROP TABLE CADA_velho; UPDATE CADA SET A5 = A5 * 10"},
        {"Caixa.Mdb", std::string(DropCashTriggers) +
                          "DELETE FROM CADA WHERE CODIGO = '0000001'; INSERT INTO CADA (CODIGO, A1, A2, A5) "
                          "VALUES ('0000009', '2022-08-08', 'Débito', 70000)"},
        {"regi.mdb", std::string(DropRegisterTriggers) + "UPDATE regi SET quant = quant * 10"},
        {"regi.mdb", "ALTER TABLE regi RENAME TO regi_velho; CREATE TABLE regi AS SELECT * FROM regi_velho; "
                     "DROP TABLE regi_velho; UPDATE regi SET quant = quant * 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        TempFolder t;
        addBookRows(t.folder());
        const bool cash = QString::fromLatin1(c.file) == QLatin1String("Caixa.Mdb");
        const auto totals = [&](DataFolder& folder) {
            return cash ? test::cashYears(folder) : test::registerMonths(folder);
        };
        test::runAsAnotherProgram(t.file(QString::fromLatin1(c.file)), c.sql.c_str());
        const test::KeptAndBook changed = totals(t.folder());
        ASSERT_NE(changed.kept, changed.book) << "the tool left the totals as they were";

        DataFolder reopened(t.path());
        // The repair is made without a message. The book is then compared with its state before
        // the start, because the other tool's figures are to be kept and the totals brought to
        // them.
        EXPECT_EQ(reopened.prepare(), QStringList());
        const test::KeptAndBook after = totals(reopened);
        EXPECT_EQ(after.kept, after.book);
        EXPECT_EQ(after.book, changed.book);
        // The balance shown is read from the kept years, so it is set against a sum of the rows.
        // In the register's cases the cash file was not touched, and the two agree from the start.
        const auto [shown, summed] = bookBalances(reopened);
        EXPECT_EQ(shown, summed);

        // The triggers are back: the next write of another tool is kept as it goes.
        test::runAsAnotherProgram(t.file(QString::fromLatin1(c.file)),
                                  cash ? "UPDATE CADA SET A5 = A5 + 3" : "UPDATE regi SET quant = quant + 3");
        // Equal sides show that the trigger ran, and a book that differs from before shows that
        // the write itself took place.
        const test::KeptAndBook later = totals(reopened);
        EXPECT_EQ(later.kept, later.book);
        EXPECT_NE(later.book, after.book);
    }
}

// A book whose rows cannot be added up (an amount beyond the program's bounds, or one that is no
// integer, written while a tool had dropped the triggers): every start says which file holds it
// and where, once, without adding the totals up again each time; the balances over it are errors,
// never the figures kept from before; once the row is mended the next start adds them up.
TEST(DataFolder, ABookThatCannotBeAddedUpIsToldAtEveryStartAndItsBalancesAreErrors)
{
    // These two endings belong to the messages about a value that is no integer. A value that is
    // an integer but out of bounds has other wording, which can list several rows.
    const QString after = QStringLiteral(
        ": os totais e saldos que o incluem não podem ser calculados até que ele seja corrigido. ");
    const QString howStored = QStringLiteral(
        "Os valores são guardados como números inteiros, em décimos de milésimo (12,50 é 125000).");
    // The first case adds two entries of 9000000000000000000, together 1.8e19 and past the 64-bit
    // limit, and both must be listed. An integer column does not keep out 12.5 or '12,50': SQLite
    // stores what it cannot convert as it came, a REAL and a text.
    const struct
    {
        const char* file;
        std::string sql;
        QString message;
        const char* mend;
    } cases[] = {
        {"Caixa.Mdb",
         std::string(DropCashTriggers) +
             "INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES ('0000005', '2025-03-01', 'Crédito', "
             "9000000000000000000), ('0000006', '2025-03-01', 'Crédito', 9000000000000000000)",
         QStringLiteral(
             "O arquivo de dados Caixa.Mdb tem valores que o programa não aceita: os totais e saldos "
             "que os incluem não podem ser calculados até que eles sejam corrigidos. O programa "
             "aceita valores de até 999.999.999,99.\n"
             "- no campo A5 do registro 0000005, um valor fora dos limites do programa "
             "(900.000.000.000.000,0000)\n"
             "- no campo A5 do registro 0000006, um valor fora dos limites do programa "
             "(900.000.000.000.000,0000)"),
         "UPDATE CADA SET A5 = 10000 WHERE CODIGO IN ('0000005', '0000006')"},
        {"Caixa.Mdb", std::string(DropCashTriggers) + "UPDATE CADA SET A5 = 12.5 WHERE CODIGO = '0000003'",
         QStringLiteral("O arquivo de dados Caixa.Mdb tem no campo A5 do registro 0000003 um valor inválido "
                        "(12.5)") +
             after + howStored,
         "UPDATE CADA SET A5 = 125000 WHERE CODIGO = '0000003'"},
        {"Caixa.Mdb", std::string(DropCashTriggers) + "UPDATE CADA SET A5 = '12,50' WHERE CODIGO = '0000002'",
         QStringLiteral("O arquivo de dados Caixa.Mdb tem no campo A5 do registro 0000002 um valor inválido "
                        "('12,50')") +
             after + howStored,
         "UPDATE CADA SET A5 = 125000 WHERE CODIGO = '0000002'"},
        {"regi.mdb",
         std::string(DropRegisterTriggers) + "UPDATE regi SET quant = 2.5, nr = '000042' WHERE rowid = 2",
         // The lines of a ticket share its number: the line is told apart by its item, date and rowid.
         QStringLiteral("O arquivo de dados regi.mdb tem no campo quant do registro 000042 (ESMALTE, "
                        "01/01/2024, linha 2) um valor inválido (2.5)") +
             after + howStored,
         "UPDATE regi SET quant = 20000 WHERE rowid = 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        TempFolder t;
        addBookRows(t.folder());
        const bool cash = QString::fromLatin1(c.file) == QLatin1String("Caixa.Mdb");
        test::runAsAnotherProgram(t.file(QString::fromLatin1(c.file)), c.sql.c_str());

        // The first start makes the triggers again and adds up what it can. The second finds the
        // file as the first left it and must give the same message without writing.
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            QStringList written;
            DataFile::setStatementObserver([&written](DataFile&, const QString& sql, const QVariantList&) {
                if (sql.startsWith(QStringLiteral("DELETE")) || sql.startsWith(QStringLiteral("INSERT")))
                    written << sql;
            });
            DataFolder folder(t.path());
            const QStringList told = folder.prepare();
            // Cleared before the balances are asked for, and before `written`, which the lambda
            // refers to, goes out of scope.
            DataFile::setStatementObserver({});
            EXPECT_EQ(told, QStringList{c.message});
            // Added up once, with the row that cannot be summed marked: not again at each start.
            if (start > 1)
                EXPECT_EQ(written, QStringList());
            if (cash) {
                // The whole book and the years 2023 to 2025 both take in the bad row, so both must
                // fail. The register has no balance; its quantities are read by the ABC curve,
                // which must fail over the same years.
                EXPECT_ANY_THROW(CashBook(folder).bookTotals());
                EXPECT_ANY_THROW(CashBook(folder).totalsBetween(QDate(2023, 1, 1), QDate(2025, 12, 31)));
            } else {
                EXPECT_ANY_THROW(abccurve::run(folder, QDate(2023, 1, 1), QDate(2025, 12, 31)));
            }
        }

        // The row mended (the triggers are back since the first start): the next start adds the
        // totals up again and says nothing.
        test::runAsAnotherProgram(t.file(QString::fromLatin1(c.file)), c.mend);
        DataFolder mended(t.path());
        EXPECT_EQ(mended.prepare(), QStringList());
        // A mended figure need not be the one that was there at first: 0000003 held 375000 and now
        // holds 125000. The kept totals are compared with the book as it stands after the mending.
        const test::KeptAndBook totals = cash ? test::cashYears(mended) : test::registerMonths(mended);
        EXPECT_EQ(totals.kept, totals.book);
        if (cash) {
            const auto [shown, summed] = bookBalances(mended);
            EXPECT_EQ(shown, summed);
        } else {
            EXPECT_NO_THROW(abccurve::run(mended, QDate(2023, 1, 1), QDate(2025, 12, 31)));
        }
    }
}
