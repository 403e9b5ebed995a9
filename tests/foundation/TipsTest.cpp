/*
 * Checks how the tips file is read, how a tip is drawn from it and how the show-at-startup choice
 * is kept. Reading is tried on real files in a temporary folder, drawing on given random numbers,
 * and the choice through QSettings redirected to a folder of its own.
 */
#include "support/TempFolder.h"

#include "foundation/Tips.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Each call replaces the same file. It is closed, and so flushed, when f goes out of scope, before
// the caller reads the path. EXPECT is used because ASSERT cannot stand in a function that returns
// a value.
QString writeFile(test::TempFolder& temp, const QByteArray& bytes)
{
    const QString path = temp.path() + QStringLiteral("/dica.txt");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// The settings of these tests live in a folder of their own.
struct OwnSettings
{
    QTemporaryDir dir;
    // Must run before the first QSettings is built, since a new path does not reach existing
    // objects.
    OwnSettings() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path()); }
    // Runs before dir is destroyed, so the folder still exists while the settings are cleared.
    ~OwnSettings() { QSettings().clear(); }
};

} // namespace

TEST(Tips, ReadsEveryLineOfTheFile)
{
    test::TempFolder temp;
    // The encoding follows from the bytes: a lone \xe9 before a space is not valid UTF-8 and is
    // read as Windows-1252, while \xc3\xa9 is one UTF-8 letter.
    struct Case
    {
        const char* what;
        QByteArray bytes;
        QStringList expected;
    } cases[] = {
        {"empty file", "", {}},
        {"one line", "Hidrate os cabelos.", {"Hidrate os cabelos."}},
        {"empty lines kept", "Um\r\n\r\nDois\r\n", {"Um", "", "Dois"}},
        {"only a line end", "\r\n", {""}},
        {"Linux line ends, no last one", "Um\nDois", {"Um", "Dois"}},
        {"Windows-1252",
         "Cabelo \xe9 vida\r\nA\xe7\xe3o \x93promo\x94\r\n",
         {QStringLiteral("Cabelo é vida"), QStringLiteral("Ação “promo”")}},
        {"UTF-8", "Escova progressiva \xc3\xa9 sucesso\n", {QStringLiteral("Escova progressiva é sucesso")}},
        {"UTF-8 with its mark",
         "\xef\xbb\xbf"
         "Manicure\r\n",
         {QStringLiteral("Manicure")}},
    };
    for (const Case& c : cases) {
        const std::optional<QStringList> tips = Tips::read(writeFile(temp, c.bytes));
        // Stops the test here, because the next line dereferences the optional.
        ASSERT_TRUE(tips.has_value()) << c.what;
        EXPECT_EQ(*tips, c.expected) << c.what;
    }
}

TEST(Tips, NoNameOrNoFileIsNotRead)
{
    test::TempFolder temp;
    EXPECT_FALSE(Tips::read(QString()).has_value());
    // Nothing was written to this folder, so the file is missing; an empty file would give an
    // empty list instead.
    EXPECT_FALSE(Tips::read(temp.path() + QStringLiteral("/dica.txt")).has_value());
    EXPECT_FALSE(Tips::read(temp.path()).has_value()) << "a folder is no tips file";
}

TEST(Tips, EveryTipIsEquallyLikely)
{
    // The number picked counts from 1: with four tips, 0.2499 * 4 is below 1 and gives tip 1,
    // while 0.25 * 4 reaches 1 and gives tip 2. No tips give 0.
    struct Case
    {
        qsizetype count;
        double random;
        int expected;
    } cases[] = {{1, 0.0, 1},  {1, 0.9999, 1}, {4, 0.0, 1},    {4, 0.2499, 1},
                 {4, 0.25, 2}, {4, 0.5, 3},    {4, 0.9999, 4}, {0, 0.5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Tips::pick(c.count, c.random), c.expected) << c.count << " " << c.random;
}

TEST(Tips, TheStartUpSettingIsShowUnlessZero)
{
    OwnSettings own;
    EXPECT_TRUE(Tips::showAtStartup()) << "absent means show";
    Tips::setShowAtStartup(false);
    // Read through a separate QSettings to pin the stored text, "0" rather than "false".
    EXPECT_EQ(QSettings().value(QStringLiteral("Options/Show Tips at Startup")).toString(),
              QStringLiteral("0"));
    EXPECT_FALSE(Tips::showAtStartup());
    Tips::setShowAtStartup(true);
    EXPECT_EQ(QSettings().value(QStringLiteral("Options/Show Tips at Startup")).toString(),
              QStringLiteral("1"));
    EXPECT_TRUE(Tips::showAtStartup());
    QSettings().setValue(QStringLiteral("Options/Show Tips at Startup"), QStringLiteral("abc"));
    EXPECT_FALSE(Tips::showAtStartup()) << "a text that is no number reads as 0";
}
