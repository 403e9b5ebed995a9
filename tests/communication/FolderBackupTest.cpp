/*
 * Runs the day's folder backup on a small salon folder and checks what lands in "Backup
 * 05.03.2025". The Salon fixture builds the folder afresh with a fixed clock, 500 committed
 * clients and a mix of files to be copied or left out. Copied data files are judged by opening
 * them with plain SQLite, other files by their bytes. The runs happen during an open transaction,
 * twice on one day, and under conditions that make them fail.
 */
#include "support/FixedClock.h"
#include "support/TempFolder.h"

#include "communication/FolderBackup.h"
#include "data/DataFile.h"
#include "data/Transaction.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

const QDate Today(2025, 3, 5);

// Creates missing parent folders and replaces an existing file. A fatal assertion needs a void
// function and leaves this helper alone, so the calling test runs on after a failure.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The marker keeps a missing file from comparing equal to an empty one.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Opens a copy with plain SQLite, as the stock sqlite3 tool would, and checks it whole.
QString integrity(const QString& path)
{
    sqlite3* db = nullptr;
    // Stays in place when the file cannot be opened or the check gives no row, so such a failure
    // cannot pass for "ok".
    QString answer = QStringLiteral("<no answer>");
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            answer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        // The statement has to go before the connection: sqlite3_close refuses while one is still
        // open.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return answer;
}

int countRows(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    int n = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

// Paths are relative to dir, subfolders and hidden files included, so an unwanted file in the copy
// shows up. They are sorted because the iterator gives no fixed order.
QStringList listing(const QString& dir)
{
    QStringList names;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(dir).relativeFilePath(it.next());
    names.sort();
    return names;
}

struct Salon
{
    test::TempFolder temp;
    test::FixedClock clock{QDateTime(Today, QTime(19, 0))};
    QString backupPath() const { return QDir(temp.path()).filePath(QStringLiteral("Backup 05.03.2025")); }

    Salon()
    {
        DataFile clients(temp.folder(), QStringLiteral("CLIENTE.Mdb"));
        Transaction tx(clients);
        // Codes run from 00000 to 00499, padded so that comparing them as text follows their
        // number.
        for (int i = 0; i < 500; ++i)
            clients.exec(
                QStringLiteral("INSERT INTO CLIENTE (CD, A1) VALUES (?, ?)"),
                {QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), QStringLiteral("Cliente %1").arg(i)});
        tx.commit();
        writeFile(temp.file(QStringLiteral("cliente.rpt")), "{\"report\": 1}");
        writeFile(temp.file(QStringLiteral("site.txt")), "www.exemplo.com.br\n");
        writeFile(QDir(temp.path()).filePath(QStringLiteral("fotos/00001.jpg")), "JPEGDATA");
        // From here on nothing belongs in a backup: the E-mail folder, a hidden file and an
        // earlier day's backup.
        writeFile(QDir(temp.path()).filePath(QStringLiteral("E-mail/E-mail 1.eml")), "MIME");
        writeFile(QDir(temp.path()).filePath(QStringLiteral(".escondido")), "x");
        writeFile(QDir(temp.path()).filePath(QStringLiteral("Backup 04.03.2025/CLIENTE.Mdb")), "yesterday");
    }
};

} // namespace

TEST(FolderBackup, CopiesEveryFileConsistentlyWhileAPostingIsHalfDone)
{
    Salon salon;
    // A posting holds its write transaction open on the clients file during the backup, and
    // another file is simply open.
    DataFile clients(salon.temp.folder(), QStringLiteral("CLIENTE.Mdb"));
    DataFile cash(salon.temp.folder(), QStringLiteral("Caixa.Mdb"));
    cash.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A6) VALUES ('0000001', 'Abertura')"));
    // Inside this transaction the table holds 500 - 250 + 1 = 251 rows, while other connections
    // still see 500. It must stay open until the backup has run.
    Transaction posting(clients);
    clients.exec(QStringLiteral("DELETE FROM CLIENTE WHERE CD < '00250'"));
    clients.exec(QStringLiteral("INSERT INTO CLIENTE (CD, A1) VALUES ('99999', 'Meio lançamento')"));

    int lastProgress = 0;
    const FolderBackup::Result result =
        FolderBackup(salon.temp.folder()).run(salon.clock, [&](int n) { lastProgress = n; });
    ASSERT_TRUE(result.ok) << result.failures.join(u'\n').toStdString();
    EXPECT_EQ(result.folder, salon.backupPath());

    const QDir home(salon.temp.path());
    // The source folder itself gives the expected top-level names; entryList leaves hidden files
    // out here. A journal belongs to the open transaction and is no file to copy.
    QStringList expected = home.entryList(QDir::Files, QDir::Name);
    expected.removeIf([](const QString& n) { return n.endsWith(QLatin1String("-journal")); });
    expected << QStringLiteral("fotos/00001.jpg");
    expected.sort();
    EXPECT_EQ(listing(result.folder), expected);
    EXPECT_EQ(result.filesCopied, expected.size());
    EXPECT_EQ(lastProgress, expected.size());

    int dataFiles = 0;
    for (const QString& name : expected) {
        const QString copy = QDir(result.folder).filePath(name);
        // A data file's copy need not match its source byte for byte, so it gets an integrity
        // check instead.
        if (!FolderBackup::isDataFile(home.filePath(name))) {
            EXPECT_EQ(readFile(copy), readFile(home.filePath(name))) << name.toStdString();
            continue;
        }
        ++dataFiles;
        EXPECT_EQ(integrity(copy), QStringLiteral("ok")) << name.toStdString();
    }
    EXPECT_GT(dataFiles, 40);
    // The copy holds the clients as last committed, not the half-done posting.
    const QString clientsCopy = QDir(result.folder).filePath(QStringLiteral("CLIENTE.Mdb"));
    EXPECT_EQ(countRows(clientsCopy, "SELECT COUNT(*) FROM CLIENTE"), 500);
    EXPECT_EQ(countRows(clientsCopy, "SELECT COUNT(*) FROM CLIENTE WHERE CD = '99999'"), 0);
    EXPECT_EQ(
        countRows(QDir(result.folder).filePath(QStringLiteral("Caixa.Mdb")), "SELECT COUNT(*) FROM CADA"), 1);
    EXPECT_FALSE(QFile::exists(QDir(result.folder).filePath(QStringLiteral("CLIENTE.Mdb-journal"))));
    // Earlier days are never touched; no work folder is left behind.
    EXPECT_EQ(readFile(home.filePath(QStringLiteral("Backup 04.03.2025/CLIENTE.Mdb"))),
              QByteArray("yesterday"));
    EXPECT_EQ(
        home.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).filter(QStringLiteral(".Backup")),
        QStringList());
    // The posting still commits, so the backup did not break the writer's transaction.
    posting.commit();
}

TEST(FolderBackup, SecondRunOfTheDayReplacesTheDaysFolder)
{
    Salon salon;
    ASSERT_TRUE(FolderBackup(salon.temp.folder()).run(salon.clock).ok);
    // Exists in the day's folder alone; it must vanish, since the second run replaces the folder
    // rather than merging into it.
    writeFile(QDir(salon.backupPath()).filePath(QStringLiteral("sobra.txt")), "left from the first run");
    writeFile(salon.temp.file(QStringLiteral("site.txt")), "www.novo.com.br\n");

    const FolderBackup::Result second = FolderBackup(salon.temp.folder()).run(salon.clock);
    ASSERT_TRUE(second.ok);
    EXPECT_FALSE(QFile::exists(QDir(salon.backupPath()).filePath(QStringLiteral("sobra.txt"))));
    EXPECT_EQ(readFile(QDir(salon.backupPath()).filePath(QStringLiteral("site.txt"))),
              QByteArray("www.novo.com.br\n"));
    // The first run's folder lies inside the source, and the second run must not copy it into its
    // own result.
    EXPECT_FALSE(QFile::exists(QDir(salon.backupPath()).filePath(QStringLiteral("Backup 05.03.2025"))));
}

TEST(FolderBackup, AFailedCopyIsReportedAndTheEarlierBackupStays)
{
    struct Case
    {
        const char* what;
        // Runs after a good backup and before the one that has to fail.
        std::function<void(Salon&, FolderBackup&)> spoil;
    };
    const Case cases[] = {
        {"a plain copy fails (disk full)",
         [](Salon&, FolderBackup& backup) {
             backup.setFileCopier([](const QString& from, const QString& to) {
                 return !from.endsWith(QLatin1String("site.txt")) && QFile::copy(from, to);
             });
         }},
        {"a data file cannot be read",
         [](Salon& salon, FolderBackup&) {
             // The 15 characters and the zero byte make the 16-byte header of a SQLite file; the
             // 4096 bytes after it are no valid content. The zero is appended apart because the
             // constructor stops at the first one in a literal.
             QByteArray damaged("SQLite format 3");
             damaged.append('\0').append(QByteArray(4096, '\x7f'));
             writeFile(salon.temp.file(QStringLiteral("danificado.mdb")), damaged);
         }},
        {"the day's folder name is taken by a file",
         [](Salon& salon, FolderBackup&) {
             // A file can take the name once the folder is gone, so this case has no earlier
             // backup left to compare.
             QDir(salon.backupPath()).removeRecursively();
             writeFile(salon.backupPath(), "not a folder");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Salon salon;
        ASSERT_TRUE(FolderBackup(salon.temp.folder()).run(salon.clock).ok);
        const QStringList before = listing(salon.backupPath());
        const QByteArray site = readFile(QDir(salon.backupPath()).filePath(QStringLiteral("site.txt")));
        // Makes the source differ from the first backup, so a partly replaced folder would show.
        writeFile(salon.temp.file(QStringLiteral("site.txt")), "changed since");

        FolderBackup backup(salon.temp.folder());
        c.spoil(salon, backup);
        const FolderBackup::Result result = backup.run(salon.clock);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.failures.isEmpty());
        if (QFileInfo(salon.backupPath()).isDir()) {
            EXPECT_EQ(listing(salon.backupPath()), before);
            EXPECT_EQ(readFile(QDir(salon.backupPath()).filePath(QStringLiteral("site.txt"))), site);
        }
        EXPECT_EQ(
            QDir(salon.temp.path()).entryList(QDir::Dirs | QDir::Hidden).filter(QStringLiteral(".Backup")),
            QStringList());
    }
}
