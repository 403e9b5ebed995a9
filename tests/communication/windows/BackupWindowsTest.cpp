/*
 * Drives the backup reminder window and the backup window through their real widgets, over the
 * temporary data folder of a TestContext that each test builds for itself. Controls are looked up
 * by object name and clicked, and the outcome is read back from the recorded messages, the stored
 * reminder date and the files on disk. Answers to message boxes have to be queued before the click
 * that raises them. A modal window blocks its caller, so the clicks on it are queued on a zero
 * timer before openModal. The expected dates rest on the context's clock, which stands at
 * 17/12/2026 10:30:00.
 */
#include "support/TestContext.h"

#include "data/DataFile.h"
#include "data/Dates.h"
#include "foundation/BackupReminder.h"
#include "app/AllWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// The query names no row and no order, so the answer is definite only while a1 holds a single row,
// as it does when storeReminder has run once on a fresh folder.
QString storedReminderDate(DataFolder& folder)
{
    DataFile file(folder, QStringLiteral("backup.Mdb"));
    return file.scalar(QStringLiteral("SELECT data FROM a1")).toString();
}

// Adds a row and replaces none, so call it once per folder if storedReminderDate is to be read
// afterwards.
void storeReminder(DataFolder& folder, int count, const QDate& date)
{
    DataFile file(folder, QStringLiteral("backup.Mdb"));
    file.exec(QStringLiteral("INSERT INTO a1 (conta, data) VALUES (?, ?)"), {count, dates::bindable(date)});
}

} // namespace

TEST(avisabac, ExitShowsItWithCountAndDateAndANewDateIsSaved)
{
    test::TestContext t;
    registerAllWindows(t.windows);
    const QDate yesterday = t.clock.today().addDays(-1);
    // The stored count is the one before this exit: recordExit adds one, so 41 becomes the 42
    // expected below. Yesterday's date makes the reminder due.
    storeReminder(t.folder(), 41, yesterday);

    // What the main screen's exit does: count, fill the labels, show the reminder modally.
    const ExitCount exit = recordExit(t.folder(), t.clock);
    ASSERT_TRUE(exit.remind);
    QWidget* w = t.windows.get(QStringLiteral("avisabac"));
    ASSERT_NE(w, nullptr);
    // The caller fills both labels, and has to do so before openModal, because the timer reads
    // them back while the window is on screen.
    w->findChild<QLabel*>(QStringLiteral("nr"))->setText(QString::number(exit.count));
    w->findChild<QLabel*>(QStringLiteral("dt"))->setText(dates::toDisplay(exit.reminderDate));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lembrete de backup"));

    auto* days = w->findChild<QComboBox*>(QStringLiteral("A1"));
    QStringList entries;
    for (int i = 0; i < days->count(); ++i)
        entries << days->itemText(i);
    EXPECT_EQ(entries, QStringList({"01", "02", "03", "04", "05", "10", "20", "30", "120"}));
    EXPECT_EQ(days->currentText(), QStringLiteral("01"));
    EXPECT_FALSE(days->isEditable());

    QString shownCount, shownDate;
    // Runs once the modal loop started by openModal turns. Capturing locals by reference holds
    // because openModal does not return before the click in here has ended it.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), w);
        shownCount = w->findChild<QLabel*>(QStringLiteral("nr"))->text();
        shownDate = w->findChild<QLabel*>(QStringLiteral("dt"))->text();
        // Today is 17/12/2026, so 120 days on is 16/04/2027, the date expected in the data file.
        days->setCurrentIndex(days->findText(QStringLiteral("120")));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    // Becomes null if closing deletes the window, so the check further down accepts both a deleted
    // and a merely hidden one.
    QPointer<QWidget> guard(w);
    t.windows.openModal(QStringLiteral("avisabac"));
    EXPECT_EQ(shownCount, QStringLiteral("42"));
    EXPECT_EQ(shownDate, QStringLiteral("16/12/2026"));
    EXPECT_EQ(t.messages.texts(), QStringList{QStringLiteral("Lembrete gravado com  sucesso.")});
    EXPECT_EQ(storedReminderDate(t.folder()), dates::toStored(t.clock.today().addDays(120)));
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    // With the stored date now 120 days ahead, the next exit no longer asks for the reminder.
    EXPECT_FALSE(recordExit(t.folder(), t.clock).remind);
}

TEST(avisabac, SaidaWritesNothing)
{
    test::TestContext t;
    registerAllWindows(t.windows);
    const QDate yesterday = t.clock.today().addDays(-1);
    storeReminder(t.folder(), 3, yesterday);
    QWidget* w = t.windows.get(QStringLiteral("avisabac"));
    QTimer::singleShot(0, [&] {
        // Index 3 is the entry "04", so a wrongly saved choice would show as 21/12/2026 instead of
        // yesterday's date.
        w->findChild<QComboBox*>(QStringLiteral("A1"))->setCurrentIndex(3);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command5")), Qt::LeftButton);
    });
    t.windows.openModal(QStringLiteral("avisabac"));
    EXPECT_EQ(storedReminderDate(t.folder()), dates::toStored(yesterday));
    EXPECT_TRUE(t.messages.texts().isEmpty());
}

TEST(AUTO, BacksUpAndCountsOnAcrossRuns)
{
    test::TestContext t;
    registerAllWindows(t.windows);
    QWidget* w = t.windows.open(QStringLiteral("AUTO"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Backup"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), QStringLiteral("17/12/2026"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), QStringLiteral("10:30:00"));
    auto* count = w->findChild<QLabel*>(QStringLiteral("QTDE"));
    auto* place = w->findChild<QLabel*>(QStringLiteral("Label4"));
    // Before the first run the label is blank, not "0".
    EXPECT_EQ(count->text(), QString());

    // Answers are used in the order queued: Ok for the success message, No for the question about
    // opening the folder.
    t.messages.answer(MessageService::Answer::Ok);
    t.messages.answer(MessageService::Answer::No); // do not open the folder
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    const QString folder = QDir(t.temp.path()).filePath(QStringLiteral("Backup 17.12.2026"));
    EXPECT_EQ(place->text(), folder);
    // The files on disk are the reference for the label. Their exact number is left open, so a new
    // data file does not break the test as long as there are more than 40.
    const int files = int(QDir(folder).entryList(QDir::Files).size());
    EXPECT_GT(files, 40);
    EXPECT_EQ(count->text(), QString::number(files));
    ASSERT_EQ(t.messages.texts().size(), 2);
    EXPECT_TRUE(t.messages.texts()[0].startsWith(QStringLiteral("Operação realizada com sucesso.\n")));
    EXPECT_TRUE(t.messages.texts()[0].endsWith(QStringLiteral("em caso de problemas com o computador.")));
    EXPECT_EQ(t.messages.texts()[1], QStringLiteral("Deseja abrir a pasta de backup de hoje?"));

    t.messages.answer(MessageService::Answer::Ok);
    t.messages.answer(MessageService::Answer::No);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    // The second run on the same day adds to the label instead of starting over: 45 files would
    // show 45, then 90.
    EXPECT_EQ(count->text(), QString::number(2 * files));
}

TEST(AUTO, AFailedBackupSaysSoAndKeepsNothingOfTheRun)
{
    test::TestContext t;
    registerAllWindows(t.windows);
    // A valid SQLite header followed by garbage, so the file passes for a database until its
    // content is read. The literal's own terminator is not part of the QByteArray, hence the
    // appended NUL that completes the 16-byte header.
    QByteArray damaged("SQLite format 3");
    damaged.append('\0').append(QByteArray(4096, '\x7f'));
    {
        // The inner block closes the file, and so flushes it, before the backup reads it.
        QFile f(QDir(t.temp.path()).filePath(QStringLiteral("estragado.mdb")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    QWidget* w = t.windows.open(QStringLiteral("AUTO"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    // One message in all: after a failure the question about opening the folder is not asked.
    ASSERT_EQ(t.messages.texts().size(), 1);
    EXPECT_TRUE(t.messages.last().startsWith(QStringLiteral("O backup não foi realizado.")));
    EXPECT_TRUE(t.messages.last().contains(QStringLiteral("estragado.mdb")));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("QTDE"))->text(), QString());
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Label4"))->text(), QString());
    // The day's folder itself must be gone, not just the damaged file's copy.
    EXPECT_FALSE(QDir(QDir(t.temp.path()).filePath(QStringLiteral("Backup 17.12.2026"))).exists());
}
