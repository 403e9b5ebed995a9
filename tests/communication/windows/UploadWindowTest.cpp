/*
 * Drives the upload window from its fields to the rows that reach a MariaDB test server. WebDesk
 * prepares isolated settings, a fixed clock and a saved login, then records the pages opened
 * instead of starting a browser. Tests that need a connection call configure before open, and the
 * two upload tests also create a remote database and local records first. Typing goes through
 * retype, and tab leaves the field so that its check runs. The results are read from the messages,
 * the labels, the recorded pages, the local files and the remote tables.
 */
#include "support/MariaDbTestServer.h"
#include "support/Records.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "app/StoredSecrets.h"
#include "communication/UploadSettings.h"
#include "communication/WebUpload.h"
#include "communication/windows/CommunicationWindows.h"
#include "data/DataFile.h"
#include "foundation/MenuCatalog.h"
#include "foundation/OnlineLogin.h"
#include "foundation/SalonProfile.h"
#include "foundation/SecretBox.h"
#include "foundation/widgets/MenuActions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// The expected periods and the ticket dates are counted from this day, so changing it means
// changing the dates written out in the tests too.
const QDate Today(2026, 12, 17);

// The upload window over a temporary folder, with settings and key folder of its own, the
// salon's login saved in its data, and the pages it opens recorded.
struct WebDesk
{
    // Declared before ctx, so it is destroyed after it and the settings folder outlasts the
    // windows.
    QTemporaryDir config;
    test::TestContext ctx;
    QStringList opened;

    WebDesk()
    {
        // Both paths have to be set before the first QSettings object and before
        // SecretBox::forInstallation below, or the test would work on the real settings of whoever
        // runs it.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        QSettings().clear();
        registerCommunicationWindows(ctx.windows);
        // Set before any window opens, because the period fields are filled from the current day.
        ctx.clock.set(QDateTime(Today, QTime(18, 0)));
        // The opener is shared by the whole process and holds this desk's address, so the
        // destructor has to replace it.
        setLinkOpener([this](const QUrl& url) { opened << url.toString(); });
        // The apostrophe in the password would break any SQL text it was pasted into unescaped.
        // The CPF is saved as bare digits and shown as 123.456.789-01.
        OnlineLogin{QStringLiteral("12345678901"), QStringLiteral("Senha D'Avila"),
                    QStringLiteral("salao@exemplo.com")}
            .save(ctx.folder(), SecretBox::forInstallation());
        SalonProfile profile;
        profile.name = QStringLiteral("SALÃO DA ANA");
        profile.save(ctx.folder());
    }
    // Closes the window and lets pending events run while ctx still exists, since members are
    // destroyed after this body. find returns null when a test opened no window, and the close is
    // then skipped.
    ~WebDesk()
    {
        if (QWidget* w = ctx.windows.find(QStringLiteral("zolmaric")))
            w->close();
        QApplication::processEvents();
        setLinkOpener([](const QUrl&) {});
        QSettings().clear();
    }

    // The settings the installer writes, the password in clear.
    void configure(const RemoteServer& server)
    {
        QSettings s;
        // Host and port share one setting, joined by a colon: host db and port 3307 become
        // db:3307.
        s.setValue(QLatin1String(UploadSettings::ServerKey),
                   QStringLiteral("%1:%2").arg(server.host).arg(server.port));
        s.setValue(QLatin1String(UploadSettings::DatabaseKey), server.database);
        s.setValue(QLatin1String(UploadSettings::UserKey), server.user);
        s.setValue(QLatin1String(UploadSettings::PasswordKey), server.password);
        s.setValue(QLatin1String(UploadSettings::CaFileKey), server.caFile);
        s.setValue(QLatin1String(UploadSettings::PagesKey),
                   QStringLiteral("https://servico.exemplo.com/salao/"));
        s.setValue(QLatin1String(UploadSettings::SiteKey), QStringLiteral("www.servico.exemplo.com"));
    }

    // Returns a value, so it cannot use ASSERT, which needs a void function. A failure is recorded
    // and the caller still has to check for null. The window is activated because the focus and
    // key events of the tests depend on it.
    QWidget* open()
    {
        QWidget* w = ctx.windows.open(QStringLiteral("zolmaric"));
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(w && test::activate(w));
        return w;
    }
};

QString text(QWidget* w, const char* name)
{
    return test::textOf(test::child(w, name));
}

// Into a field as a person does: Tab into it, its old text selected and typed over.
void retype(QWidget* w, const char* name, const QString& keys)
{
    auto* field = test::child<QLineEdit>(w, name);
    ASSERT_NE(field, nullptr);
    // The focus events must be handled before the text is selected, otherwise the field's own
    // reaction to gaining focus could undo the selection.
    field->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    field->selectAll();
    // keyClicks with an empty string sends nothing and would leave the old text, so clearing takes
    // a Delete on the selection.
    if (keys.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, keys);
}

// The key goes to whatever holds the focus, so this belongs right after retype. It needs an active
// window, or focusWidget would be null.
void tab()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

} // namespace

TEST(zolmaric, OpensWithTheSalonsLoginTheLastElevenDaysAndEveryModuleTicked)
{
    WebDesk desk;
    // An empty server is enough here: nothing is uploaded, but the site label and the link need
    // the other settings written by configure.
    desk.configure({});
    QWidget* w = desk.open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Atualiza - Web"));
    EXPECT_EQ(text(w, "A1"), QStringLiteral("123.456.789-01"));
    EXPECT_EQ(text(w, "A2"), QStringLiteral("Senha D'Avila"));
    EXPECT_EQ(test::child<QLineEdit>(w, "A2")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(text(w, "ema"), QStringLiteral("salao@exemplo.com"));
    // Eleven days counting both ends: 17 minus 10 is 7, so the period runs from the 7th to the
    // 17th.
    EXPECT_EQ(text(w, "D1"), QStringLiteral("07/12/2026"));
    EXPECT_EQ(text(w, "D2"), QStringLiteral("17/12/2026"));
    EXPECT_EQ(text(w, "Label3"), QStringLiteral("www.servico.exemplo.com"));
    auto* frame = test::child<QGroupBox>(w, "Frame1");
    EXPECT_EQ(frame->title(), QStringLiteral("Atualizar os seguintes módulos:  "));
    const QStringList captions{"Clientes",       "Fornecedores", "Caixa",    "Agenda",  "Contas a Receber",
                               "Contas a Pagar", "Serviços",     "Produtos", "Comandas"};
    // The boxes are numbered from 1 and the captions from 0: Check1 is Clientes, Check3 Caixa,
    // Check4 Agenda and Check9 Comandas. The later tests rely on these numbers.
    for (int i = 0; i < 9; ++i) {
        auto* box = w->findChild<QCheckBox*>(QStringLiteral("Check%1").arg(i + 1));
        ASSERT_NE(box, nullptr) << i;
        EXPECT_EQ(box->text(), captions[i]);
        EXPECT_TRUE(box->isChecked());
    }
    QStringList menu;
    for (QAction* a : test::child<QMenuBar>(w, "menu")->actions())
        menu << a->text();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Atualiza   "), QStringLiteral("Volta")}));

    // "Saiba mais" opens the service's page, nothing else.
    auto* link = test::child<QLabel>(w, "Label5");
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(desk.opened, QStringList{QStringLiteral("https://servico.exemplo.com/salao/saiba.asp")});
}

TEST(zolmaric, ALoginPasswordKeptInClearByAnEarlierInstallationIsProtectedWhenRead)
{
    WebDesk desk;
    {
        // Replaces the protected password saved by the desk with clear text. The braces close the
        // file before the window reads it.
        DataFile file(desk.ctx.folder(), QStringLiteral("zolmaric.Mdb"));
        file.exec(QStringLiteral("UPDATE zolmaric SET a2 = ?"), {QStringLiteral("antiga-em-claro")});
    }
    QWidget* w = desk.open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text(w, "A2"), QStringLiteral("antiga-em-claro"));
    // The whole file is searched and not just the row, because SQLite can leave an overwritten
    // value behind in free space.
    QFile raw(desk.ctx.temp.file(QStringLiteral("zolmaric.Mdb")));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains("antiga-em-claro"));
    // Protecting must not lose the password: loading with the same installation's box gives the
    // clear text back.
    EXPECT_EQ(OnlineLogin::load(desk.ctx.folder(), SecretBox::forInstallation()).password,
              QStringLiteral("antiga-em-claro"));
}

// The start protects both passwords left in clear, before anybody opens the upload window.
TEST(zolmaric, PasswordsLeftInClearAreProtectedAtStart)
{
    WebDesk desk;
    {
        DataFile file(desk.ctx.folder(), QStringLiteral("zolmaric.Mdb"));
        file.exec(QStringLiteral("UPDATE zolmaric SET a2 = ?"), {QStringLiteral("antiga-em-claro")});
    }
    // Written straight to the settings, which the desk has just cleared, so this password is the
    // one connection value present.
    QSettings().setValue(QLatin1String(UploadSettings::PasswordKey), QStringLiteral("conexao-em-claro"));

    protectStoredSecrets(desk.ctx.folder(), SecretBox::forInstallation());

    const QString setting = QSettings().value(QLatin1String(UploadSettings::PasswordKey)).toString();
    // A changed value alone would not prove protection, so the stored form is checked here and the
    // round trip below.
    EXPECT_TRUE(SecretBox::isProtected(setting)) << setting.toStdString();
    QFile raw(desk.ctx.temp.file(QStringLiteral("zolmaric.Mdb")));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains("antiga-em-claro"));
    EXPECT_EQ(UploadSettings::load(SecretBox::forInstallation()).password,
              QStringLiteral("conexao-em-claro"));
    EXPECT_EQ(OnlineLogin::load(desk.ctx.folder(), SecretBox::forInstallation()).password,
              QStringLiteral("antiga-em-claro"));
}

TEST(zolmaric, TheCpfMustHaveElevenDigitsWhenLeft)
{
    WebDesk desk;
    QWidget* w = desk.open();
    ASSERT_NE(w, nullptr);
    struct Case
    {
        const char* typed;
        bool refused;
    };
    // The length only: eleven digits with wrong check digits pass.
    for (const Case& c : {Case{"1234567890", true}, Case{"", true}, Case{"11111111112", false}}) {
        desk.ctx.messages.clear();
        retype(w, "A1", QString::fromLatin1(c.typed));
        tab();
        if (c.refused) {
            EXPECT_EQ(desk.ctx.messages.texts(),
                      QStringList{QStringLiteral("Verifique o CPF digitado, deve ter 11 dígitos.")})
                << c.typed;
            // The field can still show the dots and dash of its mask, so they are stripped first.
            // What remains must be empty: a refused CPF is cleared, not left for correction.
            EXPECT_EQ(QString(text(w, "A1")).remove(QRegularExpression(QStringLiteral("\\D"))), QString())
                << c.typed;
        } else {
            EXPECT_TRUE(desk.ctx.messages.texts().isEmpty()) << c.typed;
            EXPECT_EQ(text(w, "A1"), QStringLiteral("111.111.111-12"));
        }
    }
}

TEST(zolmaric, TheRunAsksForThePasswordFirstThenTheCpfAndSaysWhenNotConfigured)
{
    WebDesk desk;
    QWidget* w = desk.open();
    ASSERT_NE(w, nullptr);
    retype(w, "A2", QString());
    retype(w, "A1", QString());
    // Leaving the empty CPF raises its own message, which is cleared before the click so that only
    // the run's message is compared.
    tab();
    desk.ctx.messages.clear();
    // Password and CPF are both missing, yet one message is expected: the run stops at the first
    // thing it lacks.
    test::click(w, "Command19");
    EXPECT_EQ(desk.ctx.messages.texts(), QStringList{WebUpload::NoPassword});

    retype(w, "A2", QStringLiteral("x"));
    desk.ctx.messages.clear();
    test::click(w, "Command19");
    EXPECT_EQ(desk.ctx.messages.texts(), QStringList{QStringLiteral("Digite o CPF.")});
    // After the message the focus stands in the field that has to be filled.
    EXPECT_EQ(QApplication::focusWidget(), test::child(w, "A1"));

    // The menu entry runs with the focus still in a CPF too short: refused all the same.
    retype(w, "A1", QStringLiteral("1234567890"));
    desk.ctx.messages.clear();
    for (QAction* a : test::child<QMenuBar>(w, "menu")->actions())
        if (a->text() == QStringLiteral("Atualiza   "))
            a->trigger();
    EXPECT_EQ(desk.ctx.messages.texts(),
              QStringList{QStringLiteral("Verifique o CPF digitado, deve ter 11 dígitos.")});

    // No settings on this computer: said, nothing opened.
    retype(w, "A1", QStringLiteral("12345678901"));
    desk.ctx.messages.clear();
    test::click(w, "Command19");
    // configure was not called in this test, so a complete login still cannot connect. The size is
    // asserted first because last needs a message to return.
    ASSERT_EQ(desk.ctx.messages.texts().size(), 1);
    EXPECT_TRUE(desk.ctx.messages.last().startsWith(QStringLiteral("O serviço online não está configurado")));
    EXPECT_EQ(text(w, "L"), QStringLiteral("SEM CONEXÃO."));
    EXPECT_TRUE(desk.opened.isEmpty());
}

TEST(zolmaric, TheOperationalMenuOpensItForEveryUser)
{
    WebDesk desk;
    const MenuEntry* entry = MenuCatalog::find(QStringLiteral("OPERA"), QStringLiteral("Option10"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->visible);
    // No permission is added for this user, unlike the repair entry, which is refused without one.
    desk.ctx.session.userName = QStringLiteral("BIA");
    EXPECT_TRUE(runMenuEntry(desk.ctx.context, *entry));
    // find and not open, so the window can be there only because the menu entry opened it.
    QWidget* w = desk.ctx.windows.find(QStringLiteral("zolmaric"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
}

TEST(zolmaric, UploadsWhatTheWindowHoldsAndOpensTheLoginPageWithoutThePassword)
{
    TERVIX_MARIADB_TEST_SERVER(mariadb);
    test::RemoteTestDatabase db(*mariadb);
    WebDesk desk;
    desk.configure(db.server());
    test::addClient(desk.ctx.folder(), QStringLiteral("00001"), QStringLiteral("ANA"));
    test::addClient(desk.ctx.folder(), QStringLiteral("00002"), QStringLiteral("BIA"));
    test::addTicket(desk.ctx.folder(), QStringLiteral("00000001"), QStringLiteral("ANA"), Today,
                    Money::fromHundredths(5000));
    // Eleven days back is 06/12/2026, one day before the default period begins. This ticket must
    // stay behind when the tickets are uploaded.
    test::addTicket(desk.ctx.folder(), QStringLiteral("00000002"), QStringLiteral("BIA"), Today.addDays(-11),
                    Money::fromHundredths(5000));
    QWidget* w = desk.open();
    ASSERT_NE(w, nullptr);

    // A password changed here is what goes; the salon's data keep theirs. Only the agenda among
    // the modules with a period: the period fields end on its days.
    retype(w, "A2", QStringLiteral("nova senha"));
    for (const char* unticked : {"Check3", "Check9"})
        test::child<QCheckBox>(w, unticked)->setChecked(false);
    desk.ctx.messages.clear();
    test::click(w, "Command19");
    // The text after << is evaluated only when the check fails, and then there is a message for
    // last to return.
    EXPECT_TRUE(desk.ctx.messages.texts().isEmpty()) << desk.ctx.messages.last().toStdString();
    EXPECT_EQ(text(w, "L"), QStringLiteral("CONCLUIDO."));
    EXPECT_EQ(text(w, "L2"), QStringLiteral("1")); // the products: none
    // The agenda looks ahead: its period runs from today to ten days later, 17 to 27, where the
    // default one looks back.
    EXPECT_EQ(text(w, "D1"), QStringLiteral("17/12/2026"));
    EXPECT_EQ(text(w, "D2"), QStringLiteral("27/12/2026"));
    // The address carries the CPF as bare digits, without the mask shown in the field.
    EXPECT_EQ(desk.opened,
              QStringList{QStringLiteral("https://servico.exemplo.com/salao/index.asp?NOME=12345678901")});
    // The rows are looked up by CPF and the newly typed password, so finding both clients proves
    // that this password was sent and not the saved one.
    EXPECT_EQ(
        db.rowsOf(QStringLiteral("zolmariccli"), QStringLiteral("12345678901"), QStringLiteral("nova senha"))
            .size(),
        2);
    EXPECT_EQ(db.rowsOf(WebUpload::AccountTable, QStringLiteral("12345678901"), QStringLiteral("nova senha")),
              (QList<QStringList>{{QStringLiteral("SALÃO DA ANA"), QStringLiteral("salao@exemplo.com"),
                                   QStringLiteral("TERVIX")}}));
    // Comandas was unticked, so neither ticket may have arrived, not even today's.
    EXPECT_EQ(db.count(QStringLiteral("zolmariccoma")), 0);
    EXPECT_EQ(OnlineLogin::load(desk.ctx.folder(), SecretBox::forInstallation()).password,
              QStringLiteral("Senha D'Avila"));
    // The connection's password, written in clear by the installer, is kept protected now.
    EXPECT_TRUE(
        SecretBox::isProtected(QSettings().value(QLatin1String(UploadSettings::PasswordKey)).toString()));

    // The menu entry does the same; with the tickets ticked again the period is theirs.
    test::child<QCheckBox>(w, "Check9")->setChecked(true);
    desk.opened.clear();
    for (QAction* a : test::child<QMenuBar>(w, "menu")->actions())
        if (a->text() == QStringLiteral("Atualiza   "))
            a->trigger();
    EXPECT_EQ(text(w, "L"), QStringLiteral("CONCLUIDO."));
    EXPECT_EQ(text(w, "L2"), QStringLiteral("2"));
    // With Check9 ticked the period looks back again, although the previous run had left 17 to 27
    // in the fields.
    EXPECT_EQ(text(w, "D1"), QStringLiteral("07/12/2026"));
    EXPECT_EQ(text(w, "D2"), QStringLiteral("17/12/2026"));
    EXPECT_EQ(desk.opened.size(), 1);
    // Of the two tickets, today's lies within 07/12 to 17/12 and the one of 06/12 does not.
    EXPECT_EQ(db.count(QStringLiteral("zolmariccoma")), 1);
}

TEST(zolmaric, ARefusedModuleIsNamedAndNoLoginPageOpens)
{
    TERVIX_MARIADB_TEST_SERVER(mariadb);
    test::RemoteTestDatabase db(*mariadb);
    WebDesk desk;
    desk.configure(db.server());
    test::addClient(desk.ctx.folder(), QStringLiteral("00001"), QStringLiteral("ANA"));
    test::addClient(desk.ctx.folder(), QStringLiteral("00002"), QStringLiteral("BIA"));
    // The first client is accepted and the second refused, so the module fails halfway with one
    // row already sent.
    db.failInsertsAfter(QStringLiteral("zolmariccli"), 1);
    QWidget* w = desk.open();
    ASSERT_NE(w, nullptr);
    desk.ctx.messages.clear();
    test::click(w, "Command19");
    ASSERT_EQ(desk.ctx.messages.texts().size(), 1);
    EXPECT_TRUE(desk.ctx.messages.last().startsWith(QStringLiteral("O módulo Clientes não foi atualizado.")))
        << desk.ctx.messages.last().toStdString();
    EXPECT_EQ(text(w, "L"), QStringLiteral("ERRO AO ATUALIZAR CLIENTES."));
    EXPECT_TRUE(desk.opened.isEmpty());
    // The client accepted before the failure must be gone as well: a module arrives whole or not
    // at all.
    EXPECT_EQ(db.count(QStringLiteral("zolmariccli")), 0);
}
