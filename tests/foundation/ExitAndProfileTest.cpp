/*
 * Checks the exit counter with its backup reminder, the online login with its protected password,
 * and the salon's profile. The tests put rows in temporary data folders, through the program's own
 * functions or by direct SQL, and look at the outcome both as loaded and as stored. A fixed clock
 * makes the reminder dates exact. The login and the profile meet in zolmaric.Mdb: saving the
 * profile also writes its e-mail there and must leave the login's other columns as they were.
 */
#include "support/FixedClock.h"
#include "support/TempFolder.h"

#include "data/DataFile.h"
#include "data/Dates.h"
#include "foundation/BackupReminder.h"
#include "foundation/OnlineLogin.h"
#include "foundation/SalonProfile.h"
#include "foundation/SecretBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// The day the fixed clock starts on; the reminder cases are offsets from it.
const QDate Today(2026, 12, 17);

// Deletes before inserting, so that exactly one row is left whatever the folder held. The count is
// a QVariant because some cases store text where a number belongs.
void storeReminder(DataFolder& folder, const QVariant& count, const QVariant& date)
{
    DataFile file(folder, QStringLiteral("backup.Mdb"));
    file.exec(QStringLiteral("DELETE FROM a1"));
    file.exec(QStringLiteral("INSERT INTO a1 (conta, data) VALUES (?, ?)"), {count, date});
}

// The checks are EXPECT and not ASSERT, since ASSERT can only leave a function that returns void.
// The row is copied into strings before the second next() moves the query off it.
std::pair<QString, QString> storedReminder(DataFolder& folder)
{
    DataFile file(folder, QStringLiteral("backup.Mdb"));
    Rows q = file.query(QStringLiteral("SELECT conta, data FROM a1"));
    EXPECT_TRUE(q.next());
    std::pair<QString, QString> row{q.value(0).toString(), q.value(1).toString()};
    EXPECT_FALSE(q.next()) << "one row only";
    return row;
}

} // namespace

// Each case is one exit on 17/12/2026 over a stored row. The count goes up by one from whatever
// number can be read, and the reminder is due when the stored date is that day or earlier.
TEST(ExitCount, CountsEveryExitAndRemindsFromTheStoredDate)
{
    struct Case
    {
        QVariant count;
        QVariant date;
        int expectedCount;
        bool remind;
    };
    const Case cases[] = {
        {41, dates::bindable(Today.addDays(-1)), 42, true},
        {41, dates::bindable(Today), 42, true},
        {41, dates::bindable(Today.addDays(1)), 42, false},
        {QStringLiteral(""), dates::bindable(Today.addDays(1)), 1, false},     // not a number counts 0
        {QStringLiteral("abc"), dates::bindable(Today.addDays(-30)), 1, true}, // nor this
        {QStringLiteral(" 7x"), dates::bindable(Today.addDays(1)), 8, false},  // leading number read
        {5, dates::bindable(QDate()), 6, false},                               // no date: never reminds
        {5, QStringLiteral("16/12/2026"), 6, true},                            // a date kept as shown
    };
    for (const Case& c : cases) {
        test::TempFolder temp;
        test::FixedClock clock(QDateTime(Today, QTime(18, 0)));
        storeReminder(temp.folder(), c.count, c.date);
        const ExitCount exit = recordExit(temp.folder(), clock);
        SCOPED_TRACE(c.count.toString().toStdString() + " " + c.date.toString().toStdString());
        EXPECT_EQ(exit.count, c.expectedCount);
        EXPECT_EQ(exit.remind, c.remind);
        // The new count is written back as plain digits even where the old value was text: " 7x"
        // is read as 7 and becomes "8".
        EXPECT_EQ(storedReminder(temp.folder()).first, QString::number(c.expectedCount));
        // The case that stores 16/12/2026 has no hyphen and skips this comparison.
        if (c.date.toString().contains(u'-'))
            EXPECT_EQ(exit.reminderDate, dates::fromStored(c.date.toString()));
    }
}

// One folder is followed through its exits: they count 1 and 2, two date changes leave the count
// alone, then come 3 on the 17th and 4 on the 18th.
TEST(ExitCount, MissingRowIsMadeAndNewReminderDateKeepsTheCount)
{
    test::TempFolder temp;
    test::FixedClock clock(QDateTime(Today, QTime(18, 0)));
    ExitCount first = recordExit(temp.folder(), clock);
    EXPECT_EQ(first.count, 1);
    EXPECT_FALSE(first.remind);
    EXPECT_EQ(recordExit(temp.folder(), clock).count, 2);

    // The new date is counted from the clock's day, not from the date stored before.
    EXPECT_EQ(saveReminderDate(temp.folder(), clock, 120), Today.addDays(120));
    EXPECT_EQ(storedReminder(temp.folder()),
              std::make_pair(QStringLiteral("2"), dates::toStored(Today.addDays(120))));
    EXPECT_EQ(saveReminderDate(temp.folder(), clock, 1), QDate(2026, 12, 18));
    // Still the 17th, one day short of the reminder; this exit is the third.
    EXPECT_FALSE(recordExit(temp.folder(), clock).remind);
    // On the reminder's own day it is already due.
    clock.setDate(QDate(2026, 12, 18));
    const ExitCount later = recordExit(temp.folder(), clock);
    EXPECT_TRUE(later.remind);
    EXPECT_EQ(later.count, 4);

    test::TempFolder empty;
    // With no row to change, saving a date makes one whose count is 0. The clock now stands on the
    // 18th, so three days later is the 21st.
    EXPECT_EQ(saveReminderDate(empty.folder(), clock, 3), QDate(2026, 12, 21));
    EXPECT_EQ(storedReminder(empty.folder()).first, QStringLiteral("0"));
}

TEST(OnlineLogin, PasswordIsStoredProtectedAndReadBack)
{
    test::TempFolder temp;
    QTemporaryDir config;
    // The folder chave does not exist yet, so it has to be made together with the key.
    const SecretBox box(config.filePath(QStringLiteral("chave/segredo.key")));
    const OnlineLogin login{QStringLiteral("12345678909"), QStringLiteral("s3nh@ D'Ávila 50%_"),
                            QStringLiteral("salao@exemplo.com.br")};
    login.save(temp.folder(), box);

    QString stored;
    {
        DataFile file(temp.folder(), QStringLiteral("zolmaric.Mdb"));
        stored = file.scalar(QStringLiteral("SELECT a2 FROM zolmaric")).toString();
    }
    EXPECT_FALSE(stored.contains(login.password));
    EXPECT_TRUE(SecretBox::isProtected(stored));
    // Searches the bytes of the whole file, so a clear copy in some other column or page would be
    // found too.
    QFile raw(temp.file(QStringLiteral("zolmaric.Mdb")));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains(login.password.toUtf8()));

    const OnlineLogin back = OnlineLogin::load(temp.folder(), box);
    EXPECT_EQ(back.cpf, login.cpf);
    EXPECT_EQ(back.password, login.password);
    EXPECT_EQ(back.email, login.email);

    // The key file is the owner's alone; two protections of one password differ.
    EXPECT_EQ(QFile::permissions(box.keyPath()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                   QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_NE(box.protect(login.password), box.protect(login.password));

    // Another installation's key cannot open it.
    const SecretBox other(config.filePath(QStringLiteral("outra.key")));
    // The refusal has to be an exception: a login handed back with an empty or garbled password
    // fails this check.
    EXPECT_ANY_THROW(OnlineLogin::load(temp.folder(), other));
}

TEST(OnlineLogin, TheKeyIsMadeInANewOwnerOnlyFileAndNowhereElse)
{
    // A file left where the key is first written (or a link planted there) must neither receive
    // the key nor become the key.
    QTemporaryDir config;
    const SecretBox box(config.filePath(QStringLiteral("segredo.key")));
    // The link must be planted under the very name the key is first written to, the key path with
    // the process id. Should SecretBox change that name, this has to change with it, or the test
    // passes without trying anything.
    const QString temp = box.keyPath() + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    const QString elsewhere = config.filePath(QStringLiteral("outro-lugar"));
    {
        QFile f(elsewhere);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Readable by group and others, as a key written through the link would then be.
    QFile::setPermissions(elsewhere, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadOther | QFileDevice::ReadGroup);
    ASSERT_TRUE(QFile::link(elsewhere, temp));

    const QString sealed = box.protect(QStringLiteral("s3nh@"));
    // The round trip shows that a usable key was made, and not merely that nothing went through
    // the link.
    EXPECT_EQ(box.unprotect(sealed), QStringLiteral("s3nh@"));
    EXPECT_EQ(QFileInfo(elsewhere).size(), 0) << "the key went through the planted link";
    EXPECT_FALSE(QFileInfo(box.keyPath()).isSymLink());
    EXPECT_EQ(QFileInfo(box.keyPath()).size(), 32);
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_EQ(QFile::permissions(box.keyPath()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                   QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST(OnlineLogin, PlainValueOfAnEarlierInstallationIsThePasswordItself)
{
    test::TempFolder temp;
    QTemporaryDir config;
    const SecretBox box(config.filePath(QStringLiteral("segredo.key")));
    {
        DataFile file(temp.folder(), QStringLiteral("zolmaric.Mdb"));
        file.exec(QStringLiteral("INSERT INTO zolmaric (a1, a2, ema) VALUES (?, ?, ?)"),
                  {QStringLiteral("98765432100"), QStringLiteral("antiga123"), QStringLiteral("")});
    }
    // A value without the protection mark is handed back as it stands.
    EXPECT_EQ(OnlineLogin::load(temp.folder(), box).password, QStringLiteral("antiga123"));
    EXPECT_FALSE(QFile::exists(box.keyPath())) << "reading a plain value needs no key";
    // The unnamed TempFolder lives until the end of the whole statement, so its folder is still
    // there while load reads it. A folder with no login row gives an empty password, not an error.
    EXPECT_EQ(OnlineLogin::load(test::TempFolder().folder(), box).password, QString());
}

TEST(SalonProfile, SaveWritesTheShownFieldsAndCopiesTheEmailIntoTheLogin)
{
    test::TempFolder temp;
    {
        DataFile file(temp.folder(), QStringLiteral("C15.Mdb"));
        // The columns comp and x10 load as mailFolder and colourTheme; this test never changes
        // them, so they must come through the save as they are.
        file.exec(QStringLiteral("INSERT INTO C15 (NOME, comp, x10) VALUES (?, ?, ?)"),
                  {QStringLiteral("Salão Antigo"), QStringLiteral("C:\\Outlook\\"), QStringLiteral("ROSA")});
        DataFile login(temp.folder(), QStringLiteral("zolmaric.Mdb"));
        // No key is at hand in this test, so the save has to leave the protected text in a2 alone
        // instead of opening and sealing it again.
        login.exec(
            QStringLiteral("INSERT INTO zolmaric (a1, a2, ema) VALUES (?, ?, ?)"),
            {QStringLiteral("12345678909"), QStringLiteral("sbx1:xyz"), QStringLiteral("velho@x.com")});
    }
    // Starting from the loaded profile carries the mail folder and the colour theme along into the
    // save.
    SalonProfile p = SalonProfile::load(temp.folder());
    EXPECT_EQ(p.name, QStringLiteral("Salão Antigo"));
    p.name = QStringLiteral("Salão D'Ávila 50%");
    p.phone = QStringLiteral("(11) 5555-1234");
    p.address = QStringLiteral("Rua das Flores, 10");
    p.city = QStringLiteral("São Paulo - SP");
    p.taxNumber = QStringLiteral("11.222.333/0001-81");
    p.email = QStringLiteral("contato@salao.com.br");
    p.saveWithOnlineEmail(temp.folder());

    const SalonProfile back = SalonProfile::load(temp.folder());
    EXPECT_TRUE(back.sameShownFields(p));
    EXPECT_EQ(back.mailFolder, QStringLiteral("C:\\Outlook\\"));
    EXPECT_EQ(back.colourTheme, QStringLiteral("ROSA"));
    DataFile login(temp.folder(), QStringLiteral("zolmaric.Mdb"));
    Rows q = login.query(QStringLiteral("SELECT a1, a2, ema FROM zolmaric"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("12345678909"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("sbx1:xyz"));
    EXPECT_EQ(q.value(2).toString(), p.email);
    // A second row would mean that the e-mail was inserted beside the login instead of updated in
    // it.
    EXPECT_FALSE(q.next());
}

TEST(SalonProfile, MissingRowsAreMadeAtTheFirstSave)
{
    test::TempFolder temp;
    // A folder without the row loads as an empty profile.
    EXPECT_EQ(SalonProfile::load(temp.folder()).name, QString());
    SalonProfile p;
    p.name = QStringLiteral("Studio Bela");
    p.email = QStringLiteral("bela@x.com");
    p.saveWithOnlineEmail(temp.folder());
    // The second save has to find the row made by the first; if it inserted again, the count below
    // would be 2.
    p.save(temp.folder());
    EXPECT_EQ(SalonProfile::load(temp.folder()).name, QStringLiteral("Studio Bela"));
    DataFile file(temp.folder(), QStringLiteral("C15.Mdb"));
    EXPECT_EQ(file.scalar(QStringLiteral("SELECT COUNT(*) FROM C15")).toInt(), 1);
    DataFile login(temp.folder(), QStringLiteral("zolmaric.Mdb"));
    EXPECT_EQ(login.scalar(QStringLiteral("SELECT ema FROM zolmaric")).toString(),
              QStringLiteral("bela@x.com"));
}
