#include "support/FileHolder.h"
#include "support/TempFolder.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/OneAction.h"
#include "data/Transaction.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tervix;
using tervix::test::FileHolder;
using tervix::test::ShortBusyWait;
using tervix::test::TempFolder;

namespace {

QString heldMessage(const char* file)
{
    return QStringLiteral("O arquivo de dados %1 está em uso por outro programa. "
                          "Feche esse arquivo no outro programa e tente de novo.")
        .arg(QString::fromLatin1(file));
}

QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const char* const addCashRow = "INSERT INTO caixa.CADA (CODIGO, A1, A2, A5) VALUES ('0000009', '2026-03-02', "
                               "'Crédito', 150000)";

// The message `action` fails with; empty when it goes through.
QString told(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DataError& e) {
        return e.message();
    }
    return QString();
}

// The waits for a held file while it lives, by the file waited for.
struct CountedWaits
{
    QStringList waits;
    CountedWaits()
    {
        DataFile::setWaitObserver([this](DataFile& file) { waits << file.fileName(); });
    }
    ~CountedWaits() { DataFile::setWaitObserver({}); }
    CountedWaits(const CountedWaits&) = delete;
    CountedWaits& operator=(const CountedWaits&) = delete;
};

} // namespace

// Another program holds one of the files a connection reaches (its own or one attached): whatever
// the statement that meets it (the start of a posting, a read, the commit), the message names
// that file and says another program is using it, nothing is written, and once the other program
// lets go the same action goes through.
TEST(HeldFile, TheFileAnotherProgramHoldsIsNamed)
{
    struct Case
    {
        const char* what;
        const char* heldFile;
        const char* holding; // what the other program began and left open there
        std::function<void(DataFile&)> action;
    };
    const auto posting = [](DataFile& f) {
        Transaction tx(f);
        f.exec(QString::fromUtf8(addCashRow));
        f.exec(QStringLiteral("UPDATE CADA SET C9 = 'RECEBIDA'"));
        tx.commit();
    };
    const auto read = [](DataFile& f) { f.scalar(QStringLiteral("SELECT COUNT(*) FROM caixa.CADA")); };
    const Case cases[] = {
        {"a change not yet written in the attached file", "Caixa.Mdb", "BEGIN; UPDATE CADA SET A6 = A6;",
         posting},
        {"a change not yet written in the connection's own file", "Receber.mdb",
         "BEGIN; UPDATE CADA SET C9 = C9;", posting},
        {"a writer in the middle of its commit, met by a read", "Caixa.Mdb", "BEGIN EXCLUSIVE;", read},
        {"a reader that never finishes, met by the commit", "Caixa.Mdb", "BEGIN; SELECT COUNT(*) FROM CADA;",
         posting},
    };
    const ShortBusyWait shortWait;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        {
            DataFile accounts(temp.folder(), QStringLiteral("Receber.mdb"));
            accounts.exec(
                QStringLiteral("INSERT INTO CADA (CODIGO, TP, C5) VALUES ('000001', 'A', 1500000)"));
        }
        const QByteArray receivables = bytes(temp.file(QStringLiteral("Receber.mdb")));
        const QByteArray cash = bytes(temp.file(QStringLiteral("Caixa.Mdb")));

        DataFile f(temp.folder(), QStringLiteral("Receber.mdb"));
        f.attach(QStringLiteral("Caixa.Mdb"), QStringLiteral("caixa"));
        FileHolder other(temp.file(QString::fromLatin1(c.heldFile)), QString::fromLatin1(c.holding));
        try {
            c.action(f);
            ADD_FAILURE() << "the held file was not met";
        } catch (const DataError& e) {
            EXPECT_EQ(e.message(), heldMessage(c.heldFile));
        }
        other.release();
        EXPECT_EQ(bytes(temp.file(QStringLiteral("Receber.mdb"))), receivables);
        EXPECT_EQ(bytes(temp.file(QStringLiteral("Caixa.Mdb"))), cash);
        // Nothing of the failed action keeps the files locked: the same connection goes on.
        EXPECT_NO_THROW(c.action(f));
    }
}

// A file held by a writer in the middle of its commit cannot even be opened or attached: the
// message names it the same way.
TEST(HeldFile, AFileThatCannotBeOpenedOrAttachedIsNamed)
{
    const ShortBusyWait shortWait;
    TempFolder temp;
    FileHolder other(temp.file(QStringLiteral("Caixa.Mdb")), QStringLiteral("BEGIN EXCLUSIVE;"));
    try {
        DataFile f(temp.folder(), QStringLiteral("caixa.mdb"));
        ADD_FAILURE() << "the held file was opened";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), heldMessage("Caixa.Mdb"));
    }
    DataFile accounts(temp.folder(), QStringLiteral("Receber.mdb"));
    try {
        accounts.attach(QStringLiteral("Caixa.Mdb"), QStringLiteral("caixa"));
        accounts.scalar(QStringLiteral("SELECT COUNT(*) FROM caixa.CADA"));
        ADD_FAILURE() << "the held file was read";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), heldMessage("Caixa.Mdb"));
    }
}

// Within one action a file found held costs one wait: opening it again, attaching it, a statement
// of a connection opened before, an action nested inside, all fail at once with the same message,
// while the action goes on with the other files. The person's next action tries the file again,
// and so does one begun by an event loop running inside the action (a message box, a window opened
// with exec()); one that does not wait is told at once. Once the other program lets go, the next
// action reads the file.
TEST(HeldFile, OneActionWaitsOnceForAHeldFile)
{
    const ShortBusyWait shortWait;
    TempFolder temp;
    CountedWaits counted;
    QStringList& waits = counted.waits;
    const auto openCash = [&temp] {
        DataFile cash(temp.folder(), QStringLiteral("Caixa.Mdb"));
        cash.scalar(QStringLiteral("SELECT COUNT(*) FROM CADA"));
    };
    const QString held = heldMessage("Caixa.Mdb");
    DataFile before(temp.folder(), QStringLiteral("Caixa.Mdb")); // opened before the other program
    DataFile accounts(temp.folder(), QStringLiteral("Receber.mdb"));
    FileHolder other(temp.file(QStringLiteral("Caixa.Mdb")), QStringLiteral("BEGIN EXCLUSIVE;"));

    struct Case
    {
        const char* what;
        std::function<void()> action;
        bool waitsAgain;
    };
    const Case cases[] = {
        {"opened again, in another spelling",
         [&] { DataFile cash(temp.folder(), QStringLiteral("\\caixa.mdb")); }, false},
        {"attached",
         [&] {
             DataFile r(temp.folder(), QStringLiteral("Receber.mdb"));
             r.attach(QStringLiteral("Caixa.Mdb"), QStringLiteral("caixa"));
         },
         false},
        {"a statement of a connection opened before",
         [&] { before.scalar(QStringLiteral("SELECT COUNT(*) FROM CADA")); }, false},
        {"in an action nested inside",
         [&] {
             const OneAction inner;
             openCash();
         },
         false},
        {"in an event loop run inside the action",
         [&] {
             QString inLoop;
             QEventLoop loop;
             QTimer::singleShot(0, [&] {
                 const OneAction next;
                 inLoop = told(openCash);
                 loop.quit();
             });
             loop.exec();
             if (!inLoop.isEmpty())
                 throw DataError(inLoop);
         },
         true},
    };
    {
        const OneAction action;
        EXPECT_EQ(told(openCash), held);
        EXPECT_EQ(waits, QStringList{QStringLiteral("Caixa.Mdb")});
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const qsizetype waited = waits.size();
            EXPECT_EQ(told(c.action), held);
            EXPECT_EQ(waits.size(), waited + (c.waitsAgain ? 1 : 0));
        }
        // The other files go on.
        EXPECT_EQ(told([&] { accounts.scalar(QStringLiteral("SELECT COUNT(*) FROM CADA")); }), QString());
    }
    waits.clear();
    {
        const OneAction next;
        EXPECT_EQ(told(openCash), held);
        EXPECT_EQ(told(openCash), held);
        EXPECT_EQ(waits, QStringList{QStringLiteral("Caixa.Mdb")});
    }
    waits.clear();
    {
        const OneAction unasked(OneAction::Waiting::None);
        EXPECT_EQ(told(openCash), held);
        EXPECT_EQ(waits, QStringList());
    }
    other.release();
    {
        const OneAction after;
        EXPECT_EQ(told(openCash), QString());
        EXPECT_EQ(told([&] { before.scalar(QStringLiteral("SELECT COUNT(*) FROM CADA")); }), QString());
    }
    EXPECT_EQ(waits, QStringList());
}

// A connection kept from one action to the next (a list's) waits as the action each of its
// statements runs in, whichever action opened it: opened by an action that waits, it does not wait
// in a refresh nobody asked for; opened by such a refresh, it waits in the person's action. And a
// file that a refresh run inside the person's action found held without waiting is still waited for,
// once, by the action's own next read.
TEST(HeldFile, AConnectionWaitsAsTheActionEachStatementRunsIn)
{
    const ShortBusyWait shortWait;
    TempFolder temp;
    CountedWaits counted;
    QStringList& waits = counted.waits;
    const auto count = [](DataFile& cash) { cash.scalar(QStringLiteral("SELECT COUNT(*) FROM CADA")); };
    const QString held = heldMessage("Caixa.Mdb");
    std::unique_ptr<DataFile> openedAsked, openedUnasked;
    {
        const OneAction asked;
        openedAsked = std::make_unique<DataFile>(temp.folder(), QStringLiteral("Caixa.Mdb"));
    }
    {
        const OneAction unasked(OneAction::Waiting::None);
        openedUnasked = std::make_unique<DataFile>(temp.folder(), QStringLiteral("Caixa.Mdb"));
    }
    FileHolder other(temp.file(QStringLiteral("Caixa.Mdb")), QStringLiteral("BEGIN EXCLUSIVE;"));
    {
        const OneAction unasked(OneAction::Waiting::None);
        EXPECT_EQ(told([&] { count(*openedAsked); }), held);
        EXPECT_EQ(waits, QStringList());
    }
    {
        const OneAction action;
        EXPECT_EQ(told([&] { count(*openedUnasked); }), held);
        EXPECT_EQ(waits, QStringList{QStringLiteral("Caixa.Mdb")});
    }
    waits.clear();
    {
        const OneAction action;
        {
            const OneAction refresh(OneAction::Waiting::None);
            EXPECT_EQ(told([&] { count(*openedAsked); }), held);
        }
        EXPECT_EQ(waits, QStringList());
        EXPECT_EQ(told([&] { count(*openedAsked); }), held);
        EXPECT_EQ(told([&] { DataFile cash(temp.folder(), QStringLiteral("Caixa.Mdb")); }), held);
        EXPECT_EQ(waits, QStringList{QStringLiteral("Caixa.Mdb")});
    }
}
