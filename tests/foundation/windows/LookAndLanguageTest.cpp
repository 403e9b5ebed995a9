/*
 * Checks that Qt's standard buttons speak Portuguese once setUpLookAndLanguage has run, that
 * themeIcon finds pictures by their path, and that a button without a picture falls back to its
 * words. Two small probes look for the translation file and the icon theme, and the tests that
 * need them skip when they are not installed. What the set-up changes belongs to the application,
 * so it carries over to later tests in the same process.
 */
#include "foundation/widgets/LookAndLanguage.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

bool qtTranslationsInstalled()
{
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                         QStringLiteral("/qtbase_pt_BR.qm"));
}

bool iconThemeInstalled()
{
    return !themeIcon(QStringLiteral("apps/48/help-browser.svg")).isNull();
}

QString withoutMnemonic(QString text)
{
    // The text comes in by value because remove() changes it in place; "&Sim" comes back as "Sim",
    // so the accelerator Qt puts in does not matter to the comparison.
    return text.remove(QLatin1Char('&'));
}

} // namespace

TEST(LookAndLanguage, QtsOwnButtonsSpeakPortugueseAfterTheStartUp)
{
    if (!qtTranslationsInstalled())
        GTEST_SKIP() << "Qt's Brazilian Portuguese translations (qt6-translations-l10n) are not installed";
    ASSERT_TRUE(setUpLookAndLanguage());

    QMessageBox message;
    message.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(withoutMnemonic(message.button(QMessageBox::Yes)->text()), QStringLiteral("Sim"));
    EXPECT_EQ(withoutMnemonic(message.button(QMessageBox::No)->text()), QStringLiteral("Não"));

    const struct
    {
        QDialogButtonBox::StandardButton button;
        const char* text;
    } cases[] = {{QDialogButtonBox::Yes, "Sim"},
                 {QDialogButtonBox::No, "Não"},
                 {QDialogButtonBox::Cancel, "Cancelar"},
                 {QDialogButtonBox::Save, "Salvar"},
                 {QDialogButtonBox::Close, "Fechar"}};
    // A box with a single button per case; the expected words are UTF-8 literals, so "Não" has to
    // pass through fromUtf8.
    for (const auto& c : cases) {
        QDialogButtonBox box(c.button);
        EXPECT_EQ(withoutMnemonic(box.button(c.button)->text()), QString::fromUtf8(c.text)) << c.text;
    }
    // A second set-up (another window test, a second call) loads nothing twice.
    EXPECT_TRUE(setUpLookAndLanguage());
}

TEST(LookAndLanguage, ThemePicturesAreFoundByTheirPathInTheTheme)
{
    if (!iconThemeInstalled())
        GTEST_SKIP() << "the Breeze icon theme (breeze-icon-theme) is not installed";
    EXPECT_FALSE(themeIcon(QStringLiteral("apps/48/help-browser.svg")).isNull());
    EXPECT_TRUE(themeIcon(QStringLiteral("apps/48/no-such-picture.svg")).isNull());
    EXPECT_TRUE(themeIcon(QString()).isNull());
    EXPECT_TRUE(themeIcon(QStringLiteral("apps/48")).isNull()); // a folder is no picture
}

TEST(LookAndLanguage, StandardPicturesOfTheWindowsComeFromTheTheme)
{
    if (!iconThemeInstalled())
        GTEST_SKIP() << "the Breeze icon theme (breeze-icon-theme) is not installed";
    setUpLookAndLanguage();
    EXPECT_EQ(QIcon::themeName(), QStringLiteral("breeze"));
    for (QStyle::StandardPixmap picture :
         {QStyle::SP_DialogSaveButton, QStyle::SP_DialogCloseButton, QStyle::SP_TrashIcon,
          QStyle::SP_FileIcon, QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekForward}) {
        const QIcon icon = QApplication::style()->standardIcon(picture);
        EXPECT_FALSE(icon.name().isEmpty()) << picture; // a theme picture, not the style's own
        // A name alone does not prove that a picture was found, so the icon must also draw
        // something at 32 by 32.
        EXPECT_FALSE(icon.pixmap(32, 32).isNull()) << picture;
    }
}

TEST(LookAndLanguage, AButtonWithoutAPictureShowsItsWords)
{
    QToolButton button;
    button.setText(QStringLiteral("Agenda"));
    // The null icon overrides the style asked for: icon only would leave an empty button, so text
    // only is expected.
    showPictureOrText(&button, QIcon(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(button.toolButtonStyle(), Qt::ToolButtonTextOnly);

    // Painted in memory, so this half needs no installed theme.
    QPixmap red(8, 8);
    red.fill(Qt::red);
    showPictureOrText(&button, QIcon(red), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(button.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_FALSE(button.icon().isNull());
}
