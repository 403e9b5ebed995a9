/*
 * Checks that repairing a data file either replaces it with a compacted, verified copy or leaves
 * its bytes untouched and says why. The tests build real SQLite files in a temporary folder,
 * change them as a foreign tool would, run the repair and compare rows, bytes and folder listings.
 * A hook called at named stages lets a test break the temporary copy, or write to the original, in
 * the middle of a repair. The later tests cover the totals kept beside the books: they are added
 * up again from the rows, and their triggers are put back. Connections are closed by scope before
 * a repair, because an open one makes it refuse the file.
 */
#include "support/KeptTotals.h"
#include "support/TempFolder.h"

#include "communication/DataRepair.h"
#include "data/DataFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// A data file with rows and an index, most of its rows deleted again: free pages that the
// compaction gives back. The program makes no file while it runs: another tool makes it.
void makeFile(DataFolder& folder, const QString& name)
{
    // The accent and the apostrophe in the names, and the index on them, give the copy something
    // to get wrong beyond plain numbers.
    test::runAsAnotherProgram(folder.filePath(name),
                              "CREATE TABLE cli (id INTEGER PRIMARY KEY, nome TEXT, obs TEXT);"
                              "CREATE INDEX cli_nome ON cli (nome);");
    DataFile file(folder, name);
    // One transaction around the 1500 inserts; otherwise SQLite would commit each one separately,
    // which is far slower.
    file.exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < 1500; ++i)
        file.exec(
            QStringLiteral("INSERT INTO cli (nome, obs) VALUES (?, ?)"),
            {QStringLiteral("D'Ávila %1").arg(i, 4, 10, QChar(u'0')), QString(300, QChar(u'a' + i % 26))});
    file.exec(QStringLiteral("COMMIT"));
    // Keeps the ids divisible by 5, so 300 of the 1500 rows stay: 5, 10 and so on up to 1500. A
    // later test deletes id 5 from a copy and relies on that row being there.
    file.exec(QStringLiteral("DELETE FROM cli WHERE id % 5 <> 0"));
}

// What must survive a compaction: every row as it was.
QStringList rowsOf(DataFolder& folder, const QString& name)
{
    // The connection ends with this function. If it stayed open, a repair that follows would find
    // the file in use.
    DataFile file(folder, name);
    return file.column(QStringLiteral("SELECT id || '|' || nome || '|' || obs FROM cli ORDER BY id"));
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    // A file that can't be opened gives an empty array, so a vanished file fails the comparison
    // with the contents saved earlier.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes, qint64 at = 0, bool truncate = false)
{
    // WriteOnly empties the file first, while ReadWrite keeps what is there and overwrites from
    // the given position. Both create a missing file. The ASSERT leaves only this helper, not the
    // test that called it.
    QFile f(path);
    ASSERT_TRUE(f.open(truncate ? QIODevice::WriteOnly : QIODevice::ReadWrite));
    f.seek(at);
    f.write(bytes);
}

// Every file of the folder, hidden ones too.
QStringList everything(const QString& folder)
{
    // Hidden files count because the repair's temporary copy has a name that starts with a dot; a
    // plain listing would miss one left behind.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(DataRepair, CompactsTheHealthyFileLeavesTheDamagedOneAndRemovesLeftovers)
{
    struct Damage
    {
        const char* what;
        std::function<void(const QString& path)> apply;
    };
    // Three kinds of damage: foreign bytes over content in the middle with the header intact, a
    // file that ends too early, and a header that isn't SQLite's. The last overwrites the first 15
    // bytes of the 16-byte signature and leaves everything after it alone.
    const QList<Damage> damages{
        {"garbage in the middle",
         [](const QString& p) { writeBytes(p, QByteArray(8192, '\xA5'), QFileInfo(p).size() / 2); }},
        {"cut to half", [](const QString& p) { QFile::resize(p, QFileInfo(p).size() / 2); }},
        {"not a database", [](const QString& p) { writeBytes(p, QByteArray("Standard Jet DB"), 0); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // With false the folder starts without the program's own data files, which the exact
        // listings in this test depend on.
        test::TempFolder temp(false);
        makeFile(temp.folder(), QStringLiteral("Saude.Mdb"));
        // The damaged file starts as a copy of the healthy one, so the damage is the only
        // difference between the two.
        QFile::copy(temp.file(QStringLiteral("Saude.Mdb")),
                    QDir(temp.path()).filePath(QStringLiteral("quebrado.mdb")));
        damage.apply(QDir(temp.path()).filePath(QStringLiteral("quebrado.mdb")));
        // What an interrupted run leaves: a half-written copy, with its journal.
        writeBytes(QDir(temp.path()).filePath(QStringLiteral(".Saude.Mdb.reparo")), "SQLite format 3", 0,
                   true);
        writeBytes(QDir(temp.path()).filePath(QStringLiteral(".Saude.Mdb.reparo-journal")), "x", 0, true);
        writeBytes(QDir(temp.path()).filePath(QStringLiteral("TMP.Mdb")), "SQLite format 3", 0, true);

        const QString healthy = temp.file(QStringLiteral("Saude.Mdb"));
        const QString broken = QDir(temp.path()).filePath(QStringLiteral("quebrado.mdb"));
        const QStringList rowsBefore = rowsOf(temp.folder(), QStringLiteral("Saude.Mdb"));
        // Size, rows and permissions are read before the repair, since the healthy file is then
        // replaced by another one.
        const qint64 sizeBefore = QFileInfo(healthy).size();
        const QByteArray brokenBefore = bytesOf(broken);
        const QFile::Permissions permissions = QFileInfo(healthy).permissions();

        DataRepair repair(temp.folder());
        // The leftovers are still in the folder at this point, so this also shows that neither the
        // hidden copy nor TMP.Mdb is listed as a data file.
        EXPECT_EQ(repair.listedFiles(), QStringList({"Saude.Mdb", "quebrado.mdb"}));
        // Three leftover files were planted but the result is 2, so the number isn't a plain count
        // of files. The listing at the end shows that all three are gone.
        EXPECT_EQ(repair.removeLeftovers(), 2);
        const DataRepair::FileResult good = repair.repair(QStringLiteral("Saude.Mdb"));
        const DataRepair::FileResult bad = repair.repair(QStringLiteral("quebrado.mdb"));

        EXPECT_TRUE(good.repaired) << good.problem.toStdString();
        EXPECT_LT(QFileInfo(healthy).size(), sizeBefore);
        // The repaired file is a new one renamed into place, so the permissions have to be carried
        // over; a fresh file would get the defaults.
        EXPECT_EQ(QFileInfo(healthy).permissions(), permissions);
        EXPECT_EQ(rowsOf(temp.folder(), QStringLiteral("Saude.Mdb")), rowsBefore);
        EXPECT_FALSE(bad.repaired);
        EXPECT_TRUE(bad.problem.startsWith(QStringLiteral("quebrado.mdb: o arquivo está danificado")))
            << bad.problem.toStdString();
        // Compared byte for byte: a damaged file must not be altered even in part, as it may be
        // all the user has of that data.
        EXPECT_EQ(bytesOf(broken), brokenBefore);
        EXPECT_EQ(everything(temp.path()), QStringList({"Saude.Mdb", "quebrado.mdb"}));
    }
}

TEST(DataRepair, AFailureOnTheWayLeavesTheFileAsItWas)
{
    struct Case
    {
        const char* what;
        // The fault runs when the repair reaches this stage, and it is given the path of the
        // temporary copy, not of the original.
        DataRepair::Stage stage;
        std::function<void(const QString& temporary)> fault;
    };
    // The faults follow the course of a repair: before the copy, after it and before the rename.
    // Two of them leave a perfectly sound database that lacks a row or an index, which an
    // integrity check of the copy alone can't notice; only a comparison with the original can.
    const QList<Case> cases{
        // The engine refuses to write its copy over a file that is there.
        {"copy cannot be written", DataRepair::Stage::BeforeCopy,
         [](const QString& t) { writeBytes(t, QByteArray(100, 'x'), 0, true); }},
        {"copy damaged", DataRepair::Stage::AfterCopy,
         [](const QString& t) { writeBytes(t, QByteArray(8192, '\xA5'), QFileInfo(t).size() / 2); }},
        {"copy short of rows", DataRepair::Stage::AfterCopy,
         [](const QString& t) { test::runAsAnotherProgram(t, "DELETE FROM cli WHERE id = 5"); }},
        {"copy without an index", DataRepair::Stage::AfterCopy,
         [](const QString& t) { test::runAsAnotherProgram(t, "DROP INDEX cli_nome"); }},
        {"copy gone before the rename", DataRepair::Stage::BeforeRename,
         [](const QString& t) { QFile::remove(t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder temp(false);
        makeFile(temp.folder(), QStringLiteral("Saude.Mdb"));
        const QString path = temp.file(QStringLiteral("Saude.Mdb"));
        const QByteArray before = bytesOf(path);
        DataRepair repair(temp.folder());
        // The hook is called at each stage, so it has to pick out its own. It holds the case by
        // reference, which is fine as the repair object ends with this round of the loop.
        repair.setInterruption([&c](DataRepair::Stage stage, const QString& temporary) {
            if (stage == c.stage)
                c.fault(temporary);
        });
        const DataRepair::FileResult result = repair.repair(QStringLiteral("Saude.Mdb"));
        EXPECT_FALSE(result.repaired);
        // Only the end of the message is compared, because the cause named before it differs from
        // case to case.
        EXPECT_TRUE(result.problem.endsWith(QStringLiteral("O arquivo ficou como estava.")))
            << result.problem.toStdString();
        EXPECT_EQ(bytesOf(path), before);
        // No temporary copy may remain, not even in the first case, where the hook and not the
        // repair created the file.
        EXPECT_EQ(everything(temp.path()), QStringList{"Saude.Mdb"});
    }
}

TEST(DataRepair, AFileInUseIsNotReplaced)
{
    test::TempFolder temp(false);
    makeFile(temp.folder(), QStringLiteral("Saude.Mdb"));
    const QString path = temp.file(QStringLiteral("Saude.Mdb"));
    const QByteArray before = bytesOf(path);
    DataRepair repair(temp.folder());
    auto expectInUse = [&](const DataRepair::FileResult& result) {
        EXPECT_FALSE(result.repaired);
        EXPECT_TRUE(result.problem.contains(QStringLiteral("em uso"))) << result.problem.toStdString();
        // Looks for hidden names only, since outro.mdb may rightly be in the folder during one of
        // the cases. A refused repair must not leave its temporary copy.
        EXPECT_EQ(QDir(temp.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden),
                  QStringList());
    };

    {
        SCOPED_TRACE("a window of the program keeps a connection to it");
        // Never used, but it has to live until the end of the block: the open connection itself is
        // what makes the repair refuse.
        DataFile open(temp.folder(), QStringLiteral("Saude.Mdb"));
        expectInUse(repair.repair(QStringLiteral("Saude.Mdb")));
        EXPECT_EQ(bytesOf(path), before);
    }
    {
        SCOPED_TRACE("the file is attached to a connection of another file");
        test::runAsAnotherProgram(temp.file(QStringLiteral("outro.mdb")), "CREATE TABLE t (x)");
        DataFile other(temp.folder(), QStringLiteral("outro.mdb"));
        // The connection's main file is outro.mdb, so a check that looked only at the main file of
        // each connection would miss this use of Saude.Mdb.
        other.attach(QStringLiteral("Saude.Mdb"), QStringLiteral("saude"));
        expectInUse(repair.repair(QStringLiteral("Saude.Mdb")));
        QFile::remove(temp.file(QStringLiteral("outro.mdb")));
    }
    {
        SCOPED_TRACE("another program holds it locked");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        // EXCLUSIVE takes the lock at once, without any write, so the bytes can still be compared
        // with the saved ones afterwards.
        ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        expectInUse(repair.repair(QStringLiteral("Saude.Mdb")));
        // The lock has to go before the next block, which needs the file free until its own hook
        // writes to it.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        EXPECT_EQ(bytesOf(path), before);
    }
    {
        SCOPED_TRACE("another program writes to it while the copy is checked");
        // At this stage the copy already exists and lacks the new row. Renaming it over the
        // original would silently lose what the other program wrote, so the repair has to notice
        // the change and give up.
        repair.setInterruption([&](DataRepair::Stage stage, const QString&) {
            if (stage == DataRepair::Stage::AfterCopy)
                test::runAsAnotherProgram(
                    path, "INSERT INTO cli (nome, obs) VALUES ('nova', 'escrita durante o reparo')");
        });
        expectInUse(repair.repair(QStringLiteral("Saude.Mdb")));
        DataFile file(temp.folder(), QStringLiteral("Saude.Mdb"));
        // The row written during the repair is still there, which shows that the original was kept
        // and not the older copy.
        EXPECT_EQ(file.scalar(QStringLiteral("SELECT count(*) FROM cli WHERE nome = 'nova'")).toInt(), 1);
    }
    // Without clearing the hook the next repair would meet the same foreign write and be refused
    // again. The success below shows that the refusals left nothing behind that blocks a later
    // repair.
    repair.setInterruption({});
    EXPECT_TRUE(repair.repair(QStringLiteral("Saude.Mdb")).repaired);
}

TEST(DataRepair, ListsTheDataFilesAndPassesOverTheUsersFile)
{
    test::TempFolder temp(false);
    for (const char* name :
         {"a5us.Mdb", "natu.mdb", "CLIENTE.MDB", "caixa.Mdb", "notas.txt", "TMP.Mdb", ".x.mdb.reparo"})
        writeBytes(QDir(temp.path()).filePath(QString::fromLatin1(name)), "x", 0, true);
    // A folder whose name ends like a data file: the listing must take files only.
    QDir(temp.path()).mkdir(QStringLiteral("Backup 01.12.2026.mdb"));
    const QStringList listed = DataRepair(temp.folder()).listedFiles();
    // Capitals sort before small letters, so CLIENTE.MDB comes first. The extension is matched in
    // any case.
    EXPECT_EQ(listed, QStringList({"CLIENTE.MDB", "a5us.Mdb", "caixa.Mdb", "natu.mdb"}));
    EXPECT_EQ(DataRepair::filesToRepair(listed), QStringList({"CLIENTE.MDB", "caixa.Mdb"}));
    // The two names are passed over whatever their case, but only as whole names: the longer name
    // checked after the loop isn't.
    for (const char* name : {"a5us.Mdb", "A5US.MDB", "natu.mdb", "NATU.MDB"})
        EXPECT_TRUE(DataRepair::isPassedOver(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(DataRepair::isPassedOver(QStringLiteral("a5us.Mdb.old")));
}

// The repair adds the kept totals up again from their books, whatever another tool did to them.
TEST(DataRepair, AddsTheKeptTotalsUpAgainFromTheirBooks)
{
    test::TempFolder temp;
    {
        DataFile cash(temp.folder(), QStringLiteral("Caixa.Mdb"));
        DataFile regi(temp.folder(), QStringLiteral("regi.mdb"));
        for (int i = 1; i <= 3; ++i) {
            cash.exec(QStringLiteral(
                          "INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES (?, '2025-02-03', 'Crédito', ?)"),
                      {QString::number(i).rightJustified(7, u'0'), qlonglong(i * 100000)});
            regi.exec(QStringLiteral("INSERT INTO regi (data, produto, cod, quant) VALUES ('2025-02-03', "
                                     "'ESMALTE', '0001', ?)"),
                      {qlonglong(i * 10000)});
        }
    }
    // The start gives the lines the folded copies of their names.
    ASSERT_EQ(DataFolder(temp.path()).prepare(), QStringList());
    // Another tool: a replaced entry and register line, and a kept total written by hand.
    test::runAsAnotherProgram(
        temp.file(QStringLiteral("Caixa.Mdb")),
        "REPLACE INTO CADA (CODIGO, A1, A2, A5) VALUES ('0000002', '2025-02-04', 'Crédito', 1)");
    // Moving row 2 onto rowid 1 removes the row with 10000 and leaves 20000 and 30000, hence 50000
    // in 2 lines below. The second statement then spoils the kept quantity directly.
    test::runAsAnotherProgram(temp.file(QStringLiteral("regi.mdb")),
                              "UPDATE OR REPLACE regi SET rowid = 1 WHERE rowid = 2; "
                              "UPDATE REGIMES SET quant = quant + 5");
    // Makes sure the foreign writes really put the kept totals out of step; otherwise the repair
    // could pass without doing anything. By default SQLite fires no delete triggers for a row that
    // REPLACE removes, so its amount isn't taken off.
    ASSERT_NE(test::cashYears(temp.folder()).kept, test::cashYears(temp.folder()).book);
    ASSERT_NE(test::registerMonths(temp.folder()).kept, test::registerMonths(temp.folder()).book);

    DataRepair repair(temp.folder());
    for (const char* name : {"Caixa.Mdb", "regi.mdb"}) {
        const DataRepair::FileResult result = repair.repair(QString::fromLatin1(name));
        EXPECT_TRUE(result.repaired) << name << result.problem.toStdString();
    }
    const test::KeptAndBook cash = test::cashYears(temp.folder());
    EXPECT_EQ(cash.kept, cash.book);
    // Entries 1 and 3 give 100000 and 300000, and the replaced entry 2 gives 1: together 400001 in
    // 3 entries.
    EXPECT_EQ(cash.book, QStringLiteral("2025|Crédito|400001|3"));
    const test::KeptAndBook sales = test::registerMonths(temp.folder());
    EXPECT_EQ(sales.kept, sales.book);
    EXPECT_EQ(sales.book, QStringLiteral("2025-02|ESMALTE|0001|50000|2"));

    // The repaired files were read whole by the repair: the next start finds them as the repair
    // left them, reads neither again and writes nothing.
    const QByteArray cashRepaired = bytesOf(temp.file(QStringLiteral("Caixa.Mdb")));
    const QByteArray regiRepaired = bytesOf(temp.file(QStringLiteral("regi.mdb")));
    // A new DataFolder on the same path stands for the next start of the program; an empty list
    // means it has no problem to report.
    EXPECT_EQ(DataFolder(temp.path()).prepare(), QStringList());
    EXPECT_EQ(bytesOf(temp.file(QStringLiteral("Caixa.Mdb"))), cashRepaired);
    EXPECT_EQ(bytesOf(temp.file(QStringLiteral("regi.mdb"))), regiRepaired);
}

// A book holding values its guard refuses (written while another tool had dropped the triggers),
// whether it keeps totals or not, is no damage: the repair names each value with its field and row,
// does not call the file repaired and leaves it as it was.
TEST(DataRepair, NamesTheRowABookCannotBeAddedUpWithNeverDamage)
{
    const struct
    {
        const char* file;
        // Each statement first drops the triggers that would refuse its bad value. In Caixa.Mdb
        // the two amounts of 9000000000000000000 each fit a signed 64-bit integer, whose limit is
        // about 9.22e18, but their sum doesn't. For cartao.mdb only the update trigger goes, so
        // the row is inserted with a valid amount and spoiled afterwards.
        const char* sql;
        // The closing sentences depend on what was found: the integer rule follows an invalid
        // value, the limit follows one out of range, and Receber.mdb gets both. There 1500000 is
        // good and isn't named, while 9999999999999 reads 999.999.999,9999 and passes the limit of
        // 999.999.999,99 by 99 units. Text values are quoted in the message and numbers aren't.
        QString problem;
    } cases[] = {
        {"Caixa.Mdb",
         "DROP TRIGGER CAIXAANO_insert; DROP TRIGGER CADA_amounts_insert; INSERT INTO CADA (CODIGO, A1, A2, "
         "A5) VALUES ('0000007', "
         "'2025-03-01', "
         "'Crédito', 9000000000000000000), ('0000008', '2025-03-01', 'Crédito', 9000000000000000000)",
         QStringLiteral(
             "Caixa.Mdb: o campo A5 do registro 0000007 tem um valor fora dos limites do programa "
             "(900.000.000.000.000,0000); o campo A5 do registro 0000008 tem um valor fora dos "
             "limites do programa (900.000.000.000.000,0000), e os totais do arquivo não podem ser "
             "somados até que eles sejam corrigidos. O programa aceita valores de até "
             "999.999.999,99. O arquivo ficou como estava.")},
        {"regi.mdb",
         "DROP TRIGGER REGIMES_update; DROP TRIGGER regi_amounts_update; UPDATE regi SET quant = 12.5, nr = "
         "'000042' WHERE quant = 20000",
         QStringLiteral(
             "regi.mdb: o campo quant do registro 000042 (ESMALTE, 03/02/2025, linha 2) tem um valor "
             "inválido (12.5), e os totais do "
             "arquivo não podem ser somados até que ele seja corrigido. Os valores são guardados como "
             "números inteiros, em décimos de milésimo (12,50 é 125000). O arquivo ficou como "
             "estava.")},
        {"Receber.mdb",
         "DROP TRIGGER CADA_amounts_insert; INSERT INTO CADA (CODIGO, C5) VALUES ('000001', 1500000), "
         "('000002', "
         "'12,50'), ('000003', 9999999999999)",
         QStringLiteral(
             "Receber.mdb: o campo C5 do registro 000002 tem um valor inválido ('12,50'); o campo C5 "
             "do registro 000003 tem um valor fora dos limites do programa (999.999.999,9999), e os "
             "totais do arquivo não podem ser somados até que eles sejam corrigidos. Os valores são "
             "guardados como números inteiros, em décimos de milésimo (12,50 é 125000). O programa "
             "aceita valores de até 999.999.999,99. O arquivo ficou como estava.")},
        {"cartao.mdb",
         "DROP TRIGGER cartao_amounts_update; INSERT INTO cartao (data, valor) VALUES ('2025-02-03', 10000); "
         "UPDATE cartao SET valor = 12.5",
         QStringLiteral(
             "cartao.mdb: o campo valor do registro 1 tem um valor inválido (12.5), e os totais do "
             "arquivo não podem ser somados até que ele seja corrigido. Os valores são guardados como "
             "números inteiros, em décimos de milésimo (12,50 é 125000). O arquivo ficou como "
             "estava.")},
        {"vale.mdb", "DROP TRIGGER vale_amounts_insert; INSERT INTO vale (profi, a3) VALUES ('ANA', '30,00')",
         QStringLiteral(
             "vale.mdb: o campo a3 da linha 1 tem um valor inválido ('30,00'), e os totais do arquivo "
             "não podem ser somados até que ele seja corrigido. Os valores são guardados como números "
             "inteiros, em décimos de milésimo (12,50 é 125000). O arquivo ficou como estava.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // A new folder for each case, so the triggers dropped in one don't affect the next.
        test::TempFolder temp;
        {
            DataFile cash(temp.folder(), QStringLiteral("Caixa.Mdb"));
            DataFile regi(temp.folder(), QStringLiteral("regi.mdb"));
            for (int i = 1; i <= 3; ++i) {
                cash.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES (?, '2025-02-03', "
                                         "'Crédito', ?)"),
                          {QString::number(i).rightJustified(7, u'0'), qlonglong(i * 100000)});
                regi.exec(QStringLiteral("INSERT INTO regi (data, produto, cod, quant) VALUES ('2025-02-03', "
                                         "'ESMALTE', '0001', ?)"),
                          {qlonglong(i * 10000)});
            }
        }
        const QString path = temp.file(QString::fromLatin1(c.file));
        test::runAsAnotherProgram(path, c.sql);
        // Taken after the foreign write, so the bad values are part of what must stay: the repair
        // may neither correct nor drop them.
        const QByteArray before = bytesOf(path);

        const DataRepair::FileResult result = DataRepair(temp.folder()).repair(QString::fromLatin1(c.file));
        EXPECT_FALSE(result.repaired);
        EXPECT_EQ(result.problem, c.problem);
        EXPECT_EQ(bytesOf(path), before);
    }
}

// A tool that rebuilt the book dropped the triggers that keep its totals: the repair adds them up
// again and gives the triggers back, so what the next tool writes is kept as it goes.
TEST(DataRepair, GivesTheKeptTotalsTheirTriggersBack)
{
    test::TempFolder temp;
    {
        DataFile cash(temp.folder(), QStringLiteral("Caixa.Mdb"));
        for (int i = 1; i <= 3; ++i)
            cash.exec(QStringLiteral(
                          "INSERT INTO CADA (CODIGO, A1, A2, A5) VALUES (?, '2025-02-03', 'Crédito', ?)"),
                      {QString::number(i).rightJustified(7, u'0'), qlonglong(i * 100000)});
    }
    const QString path = temp.file(QStringLiteral("Caixa.Mdb"));
    // In SQLite a table's triggers follow it through a rename and go when it is dropped, and
    // CREATE TABLE AS copies no triggers. The last update therefore changes the amounts from
    // 600000 to 6000000 in total without touching the kept total.
    test::runAsAnotherProgram(path,
                              "ALTER TABLE CADA RENAME TO CADA_velho; CREATE TABLE CADA AS SELECT * FROM "
                              "CADA_velho; DROP TABLE CADA_velho; UPDATE CADA SET A5 = A5 * 10");
    ASSERT_NE(test::cashYears(temp.folder()).kept, test::cashYears(temp.folder()).book);

    const DataRepair::FileResult result = DataRepair(temp.folder()).repair(QStringLiteral("Caixa.Mdb"));
    EXPECT_TRUE(result.repaired) << result.problem.toStdString();
    // 1000000, 2000000 and 3000000 in 3 entries, added up from the rebuilt table.
    EXPECT_EQ(test::cashYears(temp.folder()).kept, QStringLiteral("2025|Crédito|6000000|3"));
    // Adds 1 to each of the 3 entries, so the total must become 6000003. No repair runs after
    // this, so only triggers that are back in the file can have kept the total in step.
    test::runAsAnotherProgram(path, "UPDATE CADA SET A5 = A5 + 1");
    const test::KeptAndBook later = test::cashYears(temp.folder());
    EXPECT_EQ(later.kept, later.book);
    EXPECT_EQ(later.kept, QStringLiteral("2025|Crédito|6000003|3"));
}
