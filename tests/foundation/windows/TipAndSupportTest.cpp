/*
 * Drives the tip window and the online support window by clicking their buttons and reading child
 * widgets by object name. Tests work in a fresh TestContext, and a dica.txt has to be in its
 * folder before the tip window is built. QSettings and the link opener are shared by the whole
 * process, so OwnSettings and Support redirect them before any window exists.
 */
#include "support/TestContext.h"

#include "foundation/widgets/MenuActions.h"
#include "foundation/windows/FoundationWindows.h"
#include "foundation/windows/VERI.h"
#include "foundation/windows/frmTip.h"
#include "foundation/windows/msn.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// The path counts for QSettings objects created from now on, so this has to exist before a window
// reads an option. clear() runs in the destructor body, before the dir member removes its folder.
struct OwnSettings
{
    QTemporaryDir dir;
    OwnSettings() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path()); }
    ~OwnSettings() { QSettings().clear(); }
};

// Writes the bytes untranslated, so line ends and Windows-1252 characters reach the window as
// given. A failed ASSERT leaves only this helper, not the calling test.
void writeTips(test::TestContext& tc, const QByteArray& bytes)
{
    QFile f(tc.temp.path() + QStringLiteral("/dica.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString tipText(QWidget* w)
{
    return w->findChild<QLabel*>(QStringLiteral("lblTipText"))->text();
}

} // namespace

TEST(frmTip, ShowsATipOfTheFileOrSaysTheFileIsMissing)
{
    OwnSettings own;
    struct Case
    {
        const char* what;
        const char* bytes; // nullptr: no file
        const char* shown; // nullptr: the missing-file notice
    } cases[] = {
        {"one line", "Hidrate os cabelos uma vez por semana.\r\n", "Hidrate os cabelos uma vez por semana."},
        {"Windows-1252", "Escova progressiva \xe9 sucesso\r\n", "Escova progressiva é sucesso"},
        {"empty file", "", ""},
        {"no file", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // A new context per case means a new folder; with a shared one the "no file" case would
        // find the dica.txt of the case before.
        test::TestContext tc;
        // An empty but non-null string still creates the file, which must give a blank tip and not
        // the notice.
        if (c.bytes)
            writeTips(tc, c.bytes);
        frmTip w(tc.context);
        EXPECT_FALSE(w.closedAtLoad()) << c.what;
        EXPECT_TRUE(w.findChild<QCheckBox*>(QStringLiteral("chkLoadTipsAtStartup"))->isChecked()) << c.what;
        if (c.shown)
            EXPECT_EQ(tipText(&w), QString::fromUtf8(c.shown)) << c.what;
        else
            EXPECT_TRUE(tipText(&w).contains(QStringLiteral("dica.txt"))) << c.what;
        EXPECT_EQ(w.LoadTips(QString()), false);
    }
}

TEST(frmTip, TheCheckBoxStoresTheChoiceAtOnce)
{
    OwnSettings own;
    test::TestContext tc;
    writeTips(tc, "Um\r\nDois\r\n");
    registerFoundationWindows(tc.windows);
    auto* w = tc.windows.open(QStringLiteral("frmTip"));
    ASSERT_NE(w, nullptr);
    // Either line may be picked, so both are accepted.
    EXPECT_TRUE(tipText(w) == QStringLiteral("Um") || tipText(w) == QStringLiteral("Dois"));
    auto* box = w->findChild<QCheckBox*>(QStringLiteral("chkLoadTipsAtStartup"));
    const QString key = QStringLiteral("Options/Show Tips at Startup");
    EXPECT_FALSE(QSettings().contains(key)) << "loading stores nothing";

    // With no stored choice the box starts ticked, so the three clicks store 0, 1 and 0; the last
    // 0 is what makes the later open() return nullptr.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(QSettings().value(key).toString(), QStringLiteral("0")) << "before OK";
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(QSettings().value(key).toString(), QStringLiteral("1"));
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    // No event loop runs here, so pending deleteLater() calls are carried out by hand before the
    // same name is opened again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Now the window closes as it loads, showing nothing.
    EXPECT_EQ(tc.windows.open(QStringLiteral("frmTip")), nullptr);
    frmTip again(tc.context);
    EXPECT_TRUE(again.closedAtLoad());
    EXPECT_TRUE(tipText(&again).isEmpty());
}

namespace {

struct Support
{
    // Declared first, so the settings are redirected before the context exists and cleared after
    // it is gone.
    OwnSettings own;
    test::TestContext tc;
    QStringList opened;

    Support()
    {
        setLinkOpener([this](const QUrl& url) { opened << url.toString(); });
        registerFoundationWindows(tc.windows);
    }
    ~Support()
    {
        // The opener set in the constructor captured this and would outlive the fixture, so a
        // harmless one takes its place.
        setLinkOpener([](const QUrl&) {});
        if (QWidget* w = tc.windows.find(QStringLiteral("msn")))
            delete w;
    }
};

} // namespace

TEST(msn, ThePageOpensOnlyWhenTheUserConnects)
{
    Support s;
    QSettings().setValue(msn::AddressKey, QStringLiteral("https://example.com/suporte"));
    QWidget* w = s.tc.windows.open(QStringLiteral("msn"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Suporte On-Line"));
    auto* browser = w->findChild<QLabel*>(QStringLiteral("WebBrowser1"));
    EXPECT_FALSE(browser->isVisible());
    EXPECT_FALSE(w->findChild<QLineEdit*>(QStringLiteral("Text2"))->isVisible());
    EXPECT_TRUE(s.opened.isEmpty());

    auto* button = w->findChild<QPushButton*>(QStringLiteral("Command1"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(s.opened, QStringList{QStringLiteral("https://example.com/suporte")});
    EXPECT_EQ(s.tc.messages.texts(), QStringList{QStringLiteral("Aguarde alguns segundos para conectar.")});
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(s.opened.size(), 2);
    EXPECT_EQ(s.tc.messages.texts().size(), 2);
}

TEST(msn, WithoutAnAddressNothingOpens)
{
    Support s;
    QWidget* w = s.tc.windows.open(QStringLiteral("msn"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_TRUE(s.opened.isEmpty());
    EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("WebBrowser1"))
                    ->text()
                    .contains(QStringLiteral("não está configurado")));
    EXPECT_EQ(s.tc.messages.texts(), QStringList{QStringLiteral("Aguarde alguns segundos para conectar.")});
}

TEST(msn, TheStartUpWindowOpensItModally)
{
    Support s;
    VERI start(s.tc.context);
    start.show();
    bool seen = false;
    // The click below does not return while the modal window is up. The timer has to be queued
    // first: it fires inside that window's event loop and closes it, which lets the click return.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        seen = modal && modal->objectName() == QLatin1String("msn");
        if (modal)
            modal->close();
    });
    start.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(s.opened.isEmpty()) << "opening loads nothing";
}
