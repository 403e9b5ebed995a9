/*
 * Drives the repair window through its named widgets in a temporary data folder and compares what
 * it shows with the files on disk. File1 lists the data files, Command3 starts the full run, List1
 * takes the repaired names and A2 the date of the next maintenance. The first two tests get their
 * expected names by passing the window's own list to DataRepair::filesToRepair. An answer has to
 * be queued in t.messages before the click that raises its question, and clearing it between steps
 * keeps earlier texts out of the next comparison.
 */
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "app/AllWindows.h"
#include "communication/DataRepair.h"
#include "communication/windows/REPARA.h"
#include "foundation/MenuCatalog.h"
#include "foundation/widgets/MenuActions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

QStringList itemsOf(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Overwrites the first 21 bytes, which covers the 16-byte header that marks a SQLite file.
// ReadWrite does not truncate, so whatever lies beyond those bytes stays. A failed open ends this
// helper but not the test that called it.
void damage(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(0);
    f.write("not a database at all");
}

// visualItemRect answers in viewport coordinates, so the events go to the viewport and not to the
// list itself. A plain click comes first, as in a person's double click.
void doubleClickOn(QListWidget* list, int row)
{
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

TEST(REPARA, RepairsEveryFileButTheUsersFileAndShowsTheNextMaintenance)
{
    test::TestContext t;
    registerAllWindows(t.windows);
    // Stands for the remains of a broken-off repair of CADA.Mdb. Answering No must leave it in
    // place, answering Yes must clear it away.
    const QString leftover = QDir(t.temp.path()).filePath(QStringLiteral(".CADA.Mdb.reparo"));
    {
        QFile f(leftover);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SQLite format 3");
    }
    QWidget* w = t.windows.open(QStringLiteral("REPARA"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Manutenção"));
    auto* files = test::child<QListWidget>(w, "File1");
    auto* repaired = test::child<QListWidget>(w, "List1");
    auto* next = test::child<QLineEdit>(w, "A2");
    const QStringList listed = itemsOf(files);
    ASSERT_TRUE(listed.contains(QStringLiteral("a5us.Mdb")));
    const QStringList expected = DataRepair::filesToRepair(listed);
    // Just one listed file, a5us.Mdb, is left out of the repair in this folder.
    EXPECT_EQ(expected.size(), listed.size() - 1);
    EXPECT_EQ(next->text(), QString());

    // No: nothing at all.
    t.messages.answer(MessageService::Answer::No);
    test::click(w, "Command3");
    EXPECT_EQ(
        t.messages.texts(),
        QStringList{QStringLiteral("Deseja reparar os %1 Bancos de Dados existentes?").arg(expected.size())});
    EXPECT_EQ(repaired->count(), 0);
    EXPECT_TRUE(QFile::exists(leftover));

    t.messages.clear();
    t.messages.answer(MessageService::Answer::Yes);
    test::click(w, "Command3");
    // The question comes first and the result second, so index 1 below is the closing message.
    ASSERT_EQ(t.messages.texts().size(), 2);
    EXPECT_EQ(t.messages.texts()[1], QStringLiteral("Operação realizada com sucesso."));
    EXPECT_EQ(itemsOf(repaired), expected);
    EXPECT_EQ(next->text(), QStringLiteral("27/12/2026"));
    EXPECT_FALSE(QFile::exists(leftover));
    for (const QString& name : expected)
        EXPECT_TRUE(QFileInfo::exists(QDir(t.temp.path()).filePath(name))) << name.toStdString();

    // A second run starts its list again.
    t.messages.clear();
    test::click(w, "Command3");
    EXPECT_EQ(itemsOf(repaired), expected);
}

TEST(REPARA, ADamagedFileIsReportedAndKept)
{
    test::TestContext t;
    registerAllWindows(t.windows);
    const QString broken = t.temp.file(QStringLiteral("CADA.Mdb"));
    damage(broken);
    // Read after the damage, so the last check compares with the damaged bytes and not with the
    // sound file.
    QByteArray before;
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        before = f.readAll();
    }
    QWidget* w = t.windows.open(QStringLiteral("REPARA"));
    const QStringList expected = DataRepair::filesToRepair(itemsOf(test::child<QListWidget>(w, "File1")));
    // No answer is queued, so the run relies on the message service's default letting it go ahead.
    // The two texts are the question and the report of the failure.
    test::click(w, "Command3");
    ASSERT_EQ(t.messages.texts().size(), 2);
    EXPECT_EQ(t.messages.shown()[1].text,
              QStringLiteral("Os bancos de dados abaixo não foram reparados:\n"
                             "CADA.Mdb: o arquivo está danificado ou não é um banco de dados do programa. "
                             "O arquivo ficou como estava."));
    // One bad file does not stop the run: the others are still repaired and listed in their usual
    // order.
    QStringList repairedNames = expected;
    repairedNames.removeAll(QStringLiteral("CADA.Mdb"));
    EXPECT_EQ(itemsOf(test::child<QListWidget>(w, "List1")), repairedNames);
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST(REPARA, OneFileByDoubleClickIsAddedAfterTheEarlierOnes)
{
    test::TestContext t;
    registerAllWindows(t.windows);
    QWidget* w = t.windows.open(QStringLiteral("REPARA"));
    auto* files = test::child<QListWidget>(w, "File1");
    auto* repaired = test::child<QListWidget>(w, "List1");
    ASSERT_TRUE(test::activate(w));

    // Called directly because a double click lands on a row, and this case needs no row selected.
    static_cast<REPARA*>(w)->repairSelected();
    EXPECT_EQ(t.messages.last(), QStringLiteral("Selecione o Banco de dados a ser reparado."));

    // The rows are looked up by name, so the test does not depend on how the list is sorted.
    // indexOf gives -1 for a missing name, which the two checks catch before it is used as a row.
    const int caixa = int(itemsOf(files).indexOf(QStringLiteral("Caixa.Mdb")));
    const int cada = int(itemsOf(files).indexOf(QStringLiteral("CADA.Mdb")));
    ASSERT_GE(caixa, 0);
    ASSERT_GE(cada, 0);
    t.messages.clear();
    doubleClickOn(files, caixa);
    doubleClickOn(files, cada);
    EXPECT_EQ(t.messages.texts(), QStringList({QStringLiteral("Banco de Dados reparado com sucesso."),
                                               QStringLiteral("Banco de Dados reparado com sucesso.")}));
    // The names stand in the order of the clicks. A single repair adds to List1, while the full
    // run starts it afresh.
    EXPECT_EQ(itemsOf(repaired), QStringList({"Caixa.Mdb", "CADA.Mdb"}));
    EXPECT_EQ(test::child<QLineEdit>(w, "A2")->text(), QStringLiteral("27/12/2026"));

    // The users file is not worked on.
    t.messages.clear();
    doubleClickOn(files, int(itemsOf(files).indexOf(QStringLiteral("a5us.Mdb"))));
    EXPECT_EQ(t.messages.texts(),
              QStringList{QStringLiteral("O banco de dados a5us.Mdb não passa por esta manutenção.")});
    EXPECT_EQ(repaired->count(), 2);
}

TEST(REPARA, CountsOnlyTheFilesItWillRepair)
{
    // With two excluded files the count is 0 and no question appears. One file left gives the
    // singular wording, two give the plural with the number. The lower-case caixa.mdb counts as
    // well.
    struct Case
    {
        QStringList files;
        QStringList question; // empty: nothing happens
    };
    const QList<Case> cases{
        {{}, {}},
        {{"a5us.Mdb", "NATU.MDB"}, {}},
        {{"a5us.Mdb", "caixa.mdb"}, {"Deseja reparar o Banco de Dado existente?"}},
        {{"a5us.Mdb", "caixa.mdb", "CADA.Mdb"}, {"Deseja reparar os 2 Bancos de Dados existentes?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.join(u' ').toStdString());
        test::TestContext t;
        // Only the given files: the folder's own data files are taken away first.
        for (const QString& name : QDir(t.temp.path()).entryList(QDir::Files))
            QFile::remove(QDir(t.temp.path()).filePath(name));
        // The files are made empty, as this test stops at the question, and before the window
        // opens, so that its list holds just these names.
        for (const QString& name : c.files) {
            QFile f(QDir(t.temp.path()).filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        registerAllWindows(t.windows);
        QWidget* w = t.windows.open(QStringLiteral("REPARA"));
        // No ends the run at the question, leaving that text alone to compare. Where nothing can
        // be repaired the answer goes unused.
        t.messages.answer(MessageService::Answer::No);
        test::click(w, "Command3");
        EXPECT_EQ(t.messages.texts(), c.question);
    }
}

TEST(REPARA, OpensFromTheOperationalMenuForWhoHoldsTheRight)
{
    test::TestContext t;
    registerAllWindows(t.windows);
    const MenuEntry* entry = MenuCatalog::find(QStringLiteral("OPERA"), QStringLiteral("Option1"));
    ASSERT_NE(entry, nullptr);
    // The entry is refused while the session lacks the permission. The same call succeeds once the
    // name is added, with no new login.
    EXPECT_FALSE(runMenuEntry(t.context, *entry));
    t.session.permissions << QStringLiteral("Manutenção");
    EXPECT_TRUE(runMenuEntry(t.context, *entry));
    QWidget* w = t.windows.get(QStringLiteral("REPARA"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
}
