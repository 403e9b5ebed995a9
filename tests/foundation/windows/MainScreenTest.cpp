/*
 * Drives the main screen, its sub-menus, the program's start, the first-user dialog and the layout
 * window with simulated keys and clicks, then checks what opened, what was told and what was
 * stored. A Screen gives a test its own data folder, session, clock, recorded messages and window
 * registry. The usual path is to write users and rows into the folder, call open(), log in through
 * the password box and then ask the registry which windows exist. Windows outside the tests'
 * subject are plain widgets under the real names, so opening one shows up as a name the registry
 * can find. Tests of the start and of the dialogs build a TestContext or its pieces directly.
 */
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "catalogue/ProfessionalStore.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "foundation/Login.h"
#include "foundation/MenuCatalog.h"
#include "foundation/PasswordHash.h"
#include "foundation/StartUp.h"
#include "foundation/UserPermissions.h"
#include "foundation/widgets/LookAndLanguage.h"
#include "foundation/widgets/MenuActions.h"
#include "foundation/widgets/WindowRegistry.h"
#include "foundation/windows/CADEMPE.h"
#include "foundation/windows/FirstUser.h"
#include "foundation/windows/FoundationWindows.h"
#include "foundation/windows/SENHA.h"
#include "foundation/windows/VERI.h"
#include "foundation/windows/lay.h"
#include "foundation/windows/uso.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Windows of later parts of the program stand in as plain windows, so the tests see what opens.
const char* const StandIns[] = {"CLIENTE", "PROFI",   "PRODU",    "SERVI",    "FORNE",  "LEMBRA",
                                "agenda",  "SER",     "comanda2", "MOVI",     "CAIXA",  "Pagar",
                                "Receber", "resulta", "fluxo",    "cheque",   "vales",  "BANCOS",
                                "CADEMPE", "AUTO",    "msn",      "veraviso", "OPERA5", "pacote",
                                "COMIPES", "PESCADA", "PONTOS",   "REPARA",   "Server", "zolmaric"};

// Tests that loop over cases build a new Screen for each one, so no user, exit count or open
// window carries over. The order of the members matters: main is declared after tc and is
// therefore destroyed first, while the context it was built on still exists.
struct Screen
{
    test::TestContext tc;
    std::unique_ptr<SENHA> main;
    QStringList reminders; // "nr|dt" of every backup reminder shown

    Screen()
    {
        registerFoundationWindows(tc.windows);
        for (const char* name : StandIns)
            tc.windows.add(QString::fromLatin1(name), [](AppContext&, QWidget* p) { return new QWidget(p); });
        // The reminder is replaced by a widget with the two labels, named so that the opener can
        // find and fill them. The zero timer runs once control is back in the event loop, when the
        // labels hold their texts, notes them as "42|" plus the date and closes the window by
        // itself. Because w is the timer's context object, nothing runs if the widget is deleted
        // first.
        tc.windows.add(QStringLiteral("avisabac"), [this](AppContext&, QWidget* p) {
            auto* w = new QWidget(p);
            auto* nr = new QLabel(w);
            nr->setObjectName(QStringLiteral("nr"));
            auto* dt = new QLabel(w);
            dt->setObjectName(QStringLiteral("dt"));
            QTimer::singleShot(0, w, [this, w, nr, dt] {
                reminders << nr->text() + QLatin1Char('|') + dt->text();
                w->close();
            });
            return w;
        });
    }
    // Runs before the members are destroyed, so the windows go while the registry and the context
    // are still there. Each name is looked up immediately before its delete, so a window that was
    // not opened, or is already gone, is passed over.
    ~Screen()
    {
        for (const char* name : StandIns)
            if (QWidget* w = tc.windows.find(QString::fromLatin1(name)))
                delete w;
        for (const char* name : {"OPERA3", "OPERA2", "OPERA", "uso"})
            if (QWidget* w = tc.windows.find(QString::fromLatin1(name)))
                delete w;
    }

    // A fatal assertion in a helper leaves only the helper. If the save is refused, the failure is
    // recorded but the calling test goes on without that user.
    void addUser(const QString& name, const QString& password, const QList<PermissionRow>& rows)
    {
        ASSERT_EQ(UserPermissions(tc.folder()).save(name, password, rows),
                  UserPermissions::SaveResult::Saved);
    }
    // Empties the table first so that exactly one row is left: the number of exits so far and the
    // date from which the reminder is due. With 41 stored, a counted exit leaves 42.
    void setBackup(int count, const QDate& date)
    {
        DataFile file(tc.folder(), QStringLiteral("backup.Mdb"));
        file.exec(QStringLiteral("DELETE FROM a1"));
        file.exec(QStringLiteral("INSERT INTO a1 (conta, data) VALUES (?, ?)"),
                  {count, dates::bindable(date)});
    }
    // Opens the data file anew on each call, so the answer is what was really written, not
    // something the screen holds in memory.
    int backupCount()
    {
        DataFile file(tc.folder(), QStringLiteral("backup.Mdb"));
        return file.scalar(QStringLiteral("SELECT conta FROM a1")).toInt();
    }

    // Shows the main screen, waits until it is the active window and puts the focus into the
    // password box. The focus is needed because logging in hangs on the box losing it, and a box
    // that never had the focus cannot lose it. The wait is checked with EXPECT because a fatal
    // assertion cannot be used in a function that returns a value.
    SENHA& open()
    {
        main = std::make_unique<SENHA>(tc.context);
        main->show();
        main->activateWindow();
        QApplication::setActiveWindow(main.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        password()->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        return *main;
    }
    QLineEdit* password() { return main->findChild<QLineEdit*>(QStringLiteral("A1")); }
    QString userName() { return main->findChild<QLabel*>(QStringLiteral("nomeuse"))->text(); }
    // Gives each row of the rights table as "module=right", for example "Caixa=Sim", in the order
    // shown. Both cells of a row must hold an item, since item() returns null for a cell that was
    // never filled.
    QStringList grid()
    {
        auto* g = main->findChild<QTableWidget*>(QStringLiteral("Grid1"));
        QStringList rows;
        for (int r = 0; r < g->rowCount(); ++r)
            rows << g->item(r, 0)->text() + QLatin1Char('=') + g->item(r, 1)->text();
        return rows;
    }
    // Replaces what the box holds and presses the button, as a user with the mouse would. Tests
    // about Enter or Tab send those keys themselves instead.
    void logIn(const QString& text)
    {
        test::typeOver(password(), text);
        QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("Command7")), Qt::LeftButton);
    }
    // Triggers the action by its object name without opening a menu. The name must exist on the
    // main screen, since the result of findChild is used unchecked; a disabled action would do
    // nothing.
    void menu(const char* control) { main->findChild<QAction*>(QString::fromLatin1(control))->trigger(); }
    void button(int n)
    {
        QTest::mouseClick(main->findChild<QToolButton*>(QStringLiteral("img_menu_%1").arg(n)),
                          Qt::LeftButton);
    }
    void key(int n, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Qt numbers the function keys consecutively, so n = 1 gives F1 and n = 4 gives F1 + 3,
        // which is F4. The key goes to the password box, which shows that the shortcuts work while
        // the user is in it.
        QTest::keyClick(password(), Qt::Key(Qt::Key_F1 + n - 1), mods);
    }
    // Asks whether the registry holds the window, not whether it is visible; a minimized or
    // covered window counts as open.
    bool isOpen(const char* name) { return tc.windows.find(QString::fromLatin1(name)) != nullptr; }
    // Clears away the windows the entries opened but leaves the main screen and the login alone,
    // so that a following isOpen() speaks for the next entry and not for an earlier one.
    void closeAll()
    {
        for (const char* name : StandIns)
            if (QWidget* w = tc.windows.find(QString::fromLatin1(name)))
                delete w;
        for (const char* name : {"OPERA3", "OPERA2", "OPERA", "uso"})
            if (QWidget* w = tc.windows.find(QString::fromLatin1(name)))
                delete w;
    }
};

// Keeps the order of the list, which the tests of the stored order rely on, and decodes UTF-8 so
// that "Não" arrives intact.
QList<PermissionRow> rights(std::initializer_list<std::pair<const char*, const char*>> list)
{
    QList<PermissionRow> rows;
    for (const auto& [module, right] : list)
        rows.append({QString::fromUtf8(module), QString::fromUtf8(right)});
    return rows;
}

} // namespace

TEST(SENHA, LoadShowsTheSalonAndTheCaptionLine)
{
    Screen s;
    {
        DataFile file(s.tc.folder(), QStringLiteral("C15.Mdb"));
        file.exec(QStringLiteral("INSERT INTO C15 (NOME, FONE, CNPJ) VALUES (?, ?, ?)"),
                  {QStringLiteral("SALÃO D'ÁVILA"), QStringLiteral("(11)3333-4444"),
                   QStringLiteral("11222333000181")});
    }
    // The file ends in a line break that must not reach the caption. It is closed before the
    // screen opens, so the line is on disk when the screen reads it.
    QFile site(s.tc.temp.file(QStringLiteral("site.txt")));
    ASSERT_TRUE(site.open(QIODevice::WriteOnly));
    site.write("www.salao.com.br\n");
    site.close();
    SENHA& w = s.open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Software Tervix - www.salao.com.br"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("NOME"))->text(), QStringLiteral("SALÃO D'ÁVILA"));
    // The object names do not match what the labels show: the phone, with its "Tel: " prefix,
    // stands in doc and the CNPJ in tel. Go by these pairs when changing either label.
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("doc"))->text(), QStringLiteral("Tel: (11)3333-4444"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("tel"))->text(), QStringLiteral("11222333000181"));
    EXPECT_EQ(s.tc.session.salonName, QStringLiteral("SALÃO D'ÁVILA"));
    EXPECT_TRUE(s.userName().isEmpty());
    EXPECT_TRUE(s.grid().isEmpty());
}

TEST(SENHA, ARightPasswordFillsTheNameAndExactlyTheSimModulesInStoredOrder)
{
    Screen s;
    // Five rows go in and three come out. "Não" and the lower-case "sim" are dropped, since only
    // the exact "Sim" grants, while the module of two blanks is kept because its right is "Sim".
    // The order stays Caixa, blanks, Agenda.
    s.addUser(
        QStringLiteral("ROSA"), QStringLiteral("rosa1"),
        rights({{"Caixa", "Sim"}, {"  ", "Sim"}, {"Bancos", "Não"}, {"Agenda", "Sim"}, {"Fluxo", "sim"}}));
    s.addUser(QStringLiteral("ANA"), QStringLiteral("ana1"), rights({{"Bancos", "Sim"}, {"Comanda", "Sim"}}));
    s.open();
    // Enter in the password box logs in (the focus leaves the box).
    test::typeOver(s.password(), QStringLiteral("rosa1"));
    QTest::keyClick(s.password(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(s.userName(), QStringLiteral("ROSA"));
    EXPECT_EQ(s.grid(), (QStringList{QStringLiteral("Caixa=Sim"), QStringLiteral("  =Sim"),
                                     QStringLiteral("Agenda=Sim")}));
    EXPECT_TRUE(s.tc.messages.texts().isEmpty());

    // A second login replaces the first user's name and rights whole.
    s.password()->setFocus(Qt::OtherFocusReason);
    s.logIn(QStringLiteral("ana1"));
    EXPECT_EQ(s.userName(), QStringLiteral("ANA"));
    EXPECT_EQ(s.grid(), (QStringList{QStringLiteral("Bancos=Sim"), QStringLiteral("Comanda=Sim")}));
    EXPECT_EQ(s.tc.session.permissions, (QStringList{QStringLiteral("Bancos"), QStringLiteral("Comanda")}));
    s.menu("fddd"); // 01-Caixa: ROSA's right, no longer held
    EXPECT_FALSE(s.isOpen("CAIXA"));
    s.menu("gdftr");
    EXPECT_TRUE(s.isOpen("BANCOS"));
    EXPECT_TRUE(s.tc.messages.texts().isEmpty());
}

TEST(SENHA, AWrongPasswordEndsTheProgramWithoutCountingAnExit)
{
    Screen s;
    s.addUser(QStringLiteral("ROSA"), QStringLiteral("rosa1"), UserPermissions::defaultRows());
    // The reminder's date is yesterday, so an ordinary exit would both count 42 and show the
    // reminder. That makes the unchanged 41 and the empty list of reminders meaningful below.
    s.setBackup(41, s.tc.clock.today().addDays(-1));
    SENHA& w = s.open();
    QSignalSpy ended(&w, &SENHA::programEnded);
    // Differs from the stored password only in its capital letter, so the comparison must tell
    // upper from lower case. With nobody logged in yet, this one attempt ends the program.
    s.logIn(QStringLiteral("Rosa1"));
    EXPECT_EQ(s.tc.messages.texts(), QStringList{QStringLiteral("Senha não cadastrada.")});
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(s.backupCount(), 41);
    EXPECT_TRUE(s.reminders.isEmpty());
    EXPECT_TRUE(s.userName().isEmpty());
}

// Rows copied by another tool gave ANA the password of ROSA: typed at the first login, it logs
// nobody in and says where to change it, and the program stays for a user of a password of her own.
TEST(SENHA, APasswordOfTwoUsersLogsNobodyInAndSaysWhereToChangeIt)
{
    Screen s;
    s.addUser(QStringLiteral("ROSA"), QStringLiteral("rosa1"), rights({{"Caixa", "Sim"}}));
    s.addUser(QStringLiteral("LIA"), QStringLiteral("lia9"), rights({{"Fluxo", "Sim"}}));
    {
        DataFile file(s.tc.folder(), QStringLiteral("a5us.Mdb"));
        // Writes ANA's row with the a2 and CHAVE of ROSA, so the one password now fits two users.
        // The surrounding block closes the data file before the main screen opens.
        file.exec(QStringLiteral("INSERT INTO a1 (a1, a2, CHAVE, A4, A5) SELECT 'ANA', a2, CHAVE, 'Bancos', "
                                 "'Sim' FROM a1 WHERE a1 = 'ROSA'"));
    }
    SENHA& w = s.open();
    QSignalSpy ended(&w, &SENHA::programEnded);
    QTest::keyClicks(s.password(), QStringLiteral("rosa1"));
    QTest::keyClick(s.password(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(s.tc.messages.texts(),
              QStringList{QStringLiteral("Esta senha é de mais de um usuário e precisa ser trocada em "
                                         "\"Permissões\".")});
    // Unlike an unknown password at the first login, an ambiguous one leaves the program running.
    // The name, the session and the table must all stay empty, so that neither of the two users is
    // half logged in.
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(s.userName().isEmpty());
    EXPECT_TRUE(s.tc.session.userName.isEmpty());
    EXPECT_TRUE(s.tc.session.permissions.isEmpty());
    EXPECT_TRUE(s.grid().isEmpty());
    EXPECT_TRUE(s.password()->text().isEmpty());

    // The box needs the focus again before the next attempt; LIA, whose password is her own, then
    // enters as if nothing had happened.
    s.password()->setFocus(Qt::OtherFocusReason);
    s.logIn(QStringLiteral("lia9"));
    EXPECT_EQ(s.userName(), QStringLiteral("LIA"));
    EXPECT_EQ(s.grid(), QStringList{QStringLiteral("Fluxo=Sim")});
}

TEST(SENHA, OnceLoggedInTheBoxIsEmptyAndAWrongPasswordKeepsTheSession)
{
    // What the user types into the box after a window of the program closed and gave the focus
    // back to it, followed by Tab.
    const struct
    {
        const char* typed;
        const char* message; // nullptr: none
        const char* user;
        const char* rights;
    } cases[] = {
        {"x", "Senha não cadastrada.", "ROSA", "Caixa=Sim"}, // a stray key
        {"", nullptr, "ROSA", "Caixa=Sim"},                  // only passing through the box
        {"ana1", nullptr, "ANA", "Bancos=Sim"},              // another user's password switches
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Screen s;
        s.addUser(QStringLiteral("ROSA"), QStringLiteral("rosa1"), rights({{"Caixa", "Sim"}}));
        s.addUser(QStringLiteral("ANA"), QStringLiteral("ana1"), rights({{"Bancos", "Sim"}}));
        SENHA& w = s.open();
        QSignalSpy ended(&w, &SENHA::programEnded);
        QTest::keyClicks(s.password(), QStringLiteral("rosa1"));
        // Here Tab does what Enter does elsewhere: the focus leaves the box and that runs the
        // login.
        QTest::keyClick(s.password(), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(s.userName(), QStringLiteral("ROSA"));
        EXPECT_TRUE(s.password()->text().isEmpty()) << "the box does not keep the password";

        // Opening a window, removing it and activating the main screen again recreates the moment
        // when the focus falls back into the password box without the user asking for it.
        s.menu("fddd"); // 01-Caixa
        ASSERT_TRUE(s.isOpen("CAIXA"));
        s.closeAll();
        ASSERT_TRUE(test::activate(&w));
        s.password()->setFocus(Qt::ActiveWindowFocusReason);
        // For the empty case this types nothing, so the Tab after it leaves an empty box, which
        // must count as no attempt at all. The stray "x" does count and brings the message.
        QTest::keyClicks(s.password(), QString::fromUtf8(c.typed));
        QTest::keyClick(s.password(), Qt::Key_Tab);
        QApplication::processEvents();

        EXPECT_EQ(s.tc.messages.texts(),
                  c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        // The same wrong password that ends the program at the first login only brings a message
        // here, because somebody is already logged in.
        EXPECT_EQ(ended.count(), 0);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(s.userName(), QString::fromUtf8(c.user));
        EXPECT_EQ(s.tc.session.userName, QString::fromUtf8(c.user));
        EXPECT_EQ(s.grid(), QStringList{QString::fromUtf8(c.rights)});
        EXPECT_TRUE(s.password()->text().isEmpty());
    }
}

// Records the windows raised, in order.
struct RaiseRecorder : QObject
{
    QList<QWidget*> raised;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Notes only top-level windows, in the order of their events, so the last entry is the one
        // raised last. A window raised twice stands in the list twice. Returning false lets the
        // event go on to its window, so watching changes nothing.
        if (event->type() == QEvent::ZOrderChange)
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow())
                raised << w;
        return false;
    }
};

// The windows the refusal of another user waits for come to the front, a minimized one restored,
// the first named active, so they can be closed there and then; the main screen stays under them.
TEST(SENHA, TheWindowsAUserSwitchWaitsForComeToTheFront)
{
    Screen s;
    s.addUser(QStringLiteral("ROSA"), QStringLiteral("rosa1"), rights({{"Caixa", "Sim"}, {"Agenda", "Sim"}}));
    s.addUser(QStringLiteral("ANA"), QStringLiteral("ana1"), rights({{"Bancos", "Sim"}}));
    SENHA& w = s.open();
    s.logIn(QStringLiteral("rosa1"));
    ASSERT_EQ(s.userName(), QStringLiteral("ROSA"));
    s.menu("dddd"); // 02-Agenda
    ASSERT_TRUE(s.isOpen("agenda"));
    s.menu("fddd"); // 01-Caixa
    ASSERT_TRUE(s.isOpen("CAIXA"));
    QWidget* agenda = s.tc.windows.find(QStringLiteral("agenda"));
    QWidget* cash = s.tc.windows.find(QStringLiteral("CAIXA"));
    // The refusal lists windows by their caption. The plain widgets have none of their own, so
    // they get the captions the message is expected to name.
    agenda->setWindowTitle(QStringLiteral("Agenda"));
    cash->setWindowTitle(QStringLiteral("Caixa"));
    cash->showMinimized();
    ASSERT_TRUE(test::activate(&w)); // the main screen over both, where the password is typed

    RaiseRecorder recorder;
    // Installed only now, so the raising caused by opening the windows and activating the main
    // screen is not recorded, only what the refused login does.
    for (QWidget* window : {static_cast<QWidget*>(&w), agenda, cash})
        window->installEventFilter(&recorder);
    s.logIn(QStringLiteral("ana1"));
    QApplication::processEvents();
    EXPECT_EQ(s.tc.messages.texts(),
              QStringList{QStringLiteral(
                  "Feche as janelas abertas antes de entrar com outro usuário.\nAgenda\nCaixa")});
    EXPECT_EQ(s.userName(), QStringLiteral("ROSA"));
    for (QWidget* window : {agenda, cash}) {
        EXPECT_TRUE(window->isVisible()) << window->windowTitle().toStdString();
        EXPECT_FALSE(window->isMinimized()) << window->windowTitle().toStdString();
        EXPECT_TRUE(recorder.raised.contains(window)) << window->windowTitle().toStdString();
    }
    // The first named ends on top, active, and the main screen was not raised over them.
    ASSERT_FALSE(recorder.raised.isEmpty());
    // The windows have to be raised in the reverse of the order named: Caixa first, then Agenda,
    // because the one raised last ends on top.
    EXPECT_EQ(recorder.raised.last(), agenda);
    EXPECT_FALSE(recorder.raised.contains(&w));
    EXPECT_TRUE(test::becameActive(agenda));
    for (QWidget* window : {static_cast<QWidget*>(&w), agenda, cash})
        window->removeEventFilter(&recorder);
}

// With a window of the program open, the password box tells each password as it is: a password of
// nobody is wrong, the user's own switches nobody and waits for no window, only another user's
// waits for the windows to close.
TEST(SENHA, WithAWindowOpenOnlyAnotherUsersPasswordWaitsForIt)
{
    const QString waits =
        QStringLiteral("Feche as janelas abertas antes de entrar com outro usuário.\nCaixa");
    const struct
    {
        // One row for each kind of password: "rosa2" belongs to nobody, "rosa1" to the user
        // already logged in and "ana1" to another user.
        const char* typed;
        QString message; // empty: none
    } cases[] = {
        {"rosa2", QStringLiteral("Senha não cadastrada.")},
        {"rosa1", {}},
        {"ana1", waits},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Screen s;
        s.addUser(QStringLiteral("ROSA"), QStringLiteral("rosa1"), rights({{"Caixa", "Sim"}}));
        s.addUser(QStringLiteral("ANA"), QStringLiteral("ana1"), rights({{"Bancos", "Sim"}}));
        SENHA& w = s.open();
        QSignalSpy ended(&w, &SENHA::programEnded);
        s.logIn(QStringLiteral("rosa1"));
        ASSERT_EQ(s.userName(), QStringLiteral("ROSA"));
        s.menu("fddd"); // 01-Caixa
        ASSERT_TRUE(s.isOpen("CAIXA"));
        QWidget* cash = s.tc.windows.find(QStringLiteral("CAIXA"));
        cash->setWindowTitle(QStringLiteral("Caixa"));
        ASSERT_TRUE(test::activate(&w));

        s.logIn(QString::fromUtf8(c.typed));
        QApplication::processEvents();
        EXPECT_EQ(s.tc.messages.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(ended.count(), 0);
        // The outcome is the same in all three cases, since nobody changes places while Caixa is
        // open. Only the message tells the cases apart.
        EXPECT_EQ(s.userName(), QStringLiteral("ROSA"));
        EXPECT_EQ(s.tc.session.userName, QStringLiteral("ROSA"));
        EXPECT_EQ(s.grid(), QStringList{QStringLiteral("Caixa=Sim")});
        EXPECT_TRUE(s.password()->text().isEmpty());
        EXPECT_TRUE(s.isOpen("CAIXA"));
    }
}

// A window chosen again from the menu while it lies minimized comes back restored, over the main
// screen, and active.
TEST(SENHA, AMinimizedWindowChosenAgainComesBackToTheFront)
{
    Screen s;
    s.addUser(QStringLiteral("ROSA"), QStringLiteral("rosa1"), rights({{"Caixa", "Sim"}}));
    SENHA& w = s.open();
    s.logIn(QStringLiteral("rosa1"));
    s.menu("fddd"); // 01-Caixa
    // A QPointer turns null when its widget is deleted. If choosing the entry again replaced the
    // window instead of restoring it, the comparison below would fail rather than look at a dead
    // pointer.
    QPointer<QWidget> cash = s.tc.windows.find(QStringLiteral("CAIXA"));
    ASSERT_TRUE(cash);
    cash->showMinimized();
    ASSERT_TRUE(cash->isMinimized());
    ASSERT_TRUE(test::activate(&w));

    RaiseRecorder recorder;
    // Watches from here on, so the raise has to come from choosing the entry a second time and not
    // from the first opening.
    cash->installEventFilter(&recorder);
    s.menu("fddd");
    QApplication::processEvents();
    EXPECT_EQ(s.tc.windows.find(QStringLiteral("CAIXA")), cash.data()); // the same window, not another
    EXPECT_TRUE(cash->isVisible());
    EXPECT_FALSE(cash->isMinimized());
    EXPECT_TRUE(recorder.raised.contains(cash.data()));
    EXPECT_TRUE(test::becameActive(cash));
    cash->removeEventFilter(&recorder);
}

TEST(SENHA, AnotherUserComesInOnlyOnceTheFirstUsersWindowsAreClosed)
{
    Screen s;
    s.addUser(QStringLiteral("ROSA"), QStringLiteral("rosa1"), rights({{"Caixa", "Sim"}}));
    s.addUser(QStringLiteral("ANA"), QStringLiteral("ana1"), rights({{"Bancos", "Sim"}}));
    SENHA& w = s.open();
    // The notices greet the salon before anybody logs in: the first login does not wait for them.
    s.menu("fgfgfg");
    ASSERT_TRUE(s.isOpen("veraviso"));
    ASSERT_TRUE(test::activate(&w));
    s.logIn(QStringLiteral("rosa1"));
    ASSERT_EQ(s.userName(), QStringLiteral("ROSA"));
    s.menu("fddd"); // 01-Caixa
    s.key(4);       // the financial sub-menu
    ASSERT_TRUE(s.isOpen("CAIXA"));
    s.tc.windows.find(QStringLiteral("CAIXA"))->setWindowTitle(QStringLiteral("Caixa"));
    // The sub-menu stays open through the refusal. It has a caption of its own, yet the message
    // names Caixa alone, so sub-menus do not hold up a change of user.
    QWidget* financial = s.tc.windows.find(QStringLiteral("OPERA2"));
    ASSERT_NE(financial, nullptr);

    ASSERT_TRUE(test::activate(&w));
    s.logIn(QStringLiteral("ana1"));
    // The windows are named (the stand-in of the notices has no caption).
    EXPECT_EQ(
        s.tc.messages.texts(),
        QStringList{QStringLiteral("Feche as janelas abertas antes de entrar com outro usuário.\nCaixa")});
    EXPECT_EQ(s.userName(), QStringLiteral("ROSA"));
    EXPECT_EQ(s.tc.session.userName, QStringLiteral("ROSA"));
    EXPECT_EQ(s.tc.session.permissions, QStringList{QStringLiteral("Caixa")});
    EXPECT_TRUE(s.password()->text().isEmpty()) << "the box does not keep the password";

    // With the windows closed ANA comes in; the sub-menu left open asks for her rights.
    s.tc.windows.find(QStringLiteral("CAIXA"))->close();
    s.tc.windows.find(QStringLiteral("veraviso"))->close();
    QApplication::processEvents();
    s.tc.messages.clear();
    ASSERT_TRUE(test::activate(&w));
    s.logIn(QStringLiteral("ana1"));
    EXPECT_TRUE(s.tc.messages.texts().isEmpty());
    EXPECT_EQ(s.userName(), QStringLiteral("ANA"));
    // The sub-menu was opened under ROSA and still has its first option chosen, the one for Caixa.
    // Pressing the button now must open nothing, because the right is looked up at the press and
    // ANA lacks it. Option5 leads to Bancos, which she does hold.
    QTest::mouseClick(financial->findChild<QPushButton*>(QStringLiteral("SSCommand2")), Qt::LeftButton);
    EXPECT_FALSE(s.isOpen("CAIXA"));
    financial->findChild<QRadioButton*>(QStringLiteral("Option5"))->setChecked(true);
    QTest::mouseClick(financial->findChild<QPushButton*>(QStringLiteral("SSCommand2")), Qt::LeftButton);
    EXPECT_TRUE(s.isOpen("BANCOS"));
}

TEST(SENHA, EntriesNeedTheirExactRightAndAreSilentWithoutIt)
{
    const struct
    {
        // The stored module name must equal the needed one character for character: a different
        // case, a trailing blank or a leading blank each make it another name, and nothing is
        // trimmed.
        const char* stored;
        bool grants;
    } cases[] = {
        {"Agenda", true},
        {"agenda", false},
        {"Agenda ", false},
        {" Agenda", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Screen s;
        // The second right begins with the word Caixa but is a different module. It is there to
        // show that a matching beginning does not open the Caixa entry further down.
        s.addUser(QStringLiteral("ROSA"), QStringLiteral("rosa1"),
                  rights({{c.stored, "Sim"}, {"Caixa-Apaga tudo", "Sim"}}));
        s.open();
        s.logIn(QStringLiteral("rosa1"));
        ASSERT_EQ(s.userName(), QStringLiteral("ROSA"));

        // The same window is tried by menu, by image button, by F2 and by F2 with Shift and Ctrl,
        // and the four must agree. The windows are removed after each try, since one left open
        // would make the next check pass by itself.
        s.menu("dddd");
        EXPECT_EQ(s.isOpen("agenda"), c.grants);
        s.closeAll();
        s.button(2);
        EXPECT_EQ(s.isOpen("agenda"), c.grants);
        s.closeAll();
        s.key(2);
        EXPECT_EQ(s.isOpen("agenda"), c.grants);
        s.closeAll();
        s.key(2, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_EQ(s.isOpen("agenda"), c.grants);
        s.closeAll();

        // Nothing at all from entries that need another right.
        s.menu("fddd");
        s.key(5);
        s.button(5);
        s.menu("ttrdf");
        s.menu("trtrt");
        s.menu("fgert");
        EXPECT_FALSE(s.isOpen("CAIXA"));
        EXPECT_FALSE(s.isOpen("MOVI"));
        EXPECT_FALSE(s.isOpen("SER"));
        EXPECT_FALSE(s.isOpen("uso"));
        // A refused entry gives no message, so a user cannot tell it from an entry without a
        // window; the silence is part of what is checked.
        EXPECT_TRUE(s.tc.messages.texts().isEmpty());
    }
}

TEST(SENHA, UngatedEntriesOpenBeforeAnyLoginAndF1DoesNotRunTheLogin)
{
    Screen s;
    s.addUser(QStringLiteral("ROSA"), QStringLiteral("rosa1"), UserPermissions::defaultRows());
    SENHA& w = s.open();
    QSignalSpy ended(&w, &SENHA::programEnded);
    // The wrong password stays in the box while the keys are pressed. If a shortcut took the focus
    // in a way that ran the login, the message would appear and the program would end, and the
    // checks after F1 would show it.
    test::typeOver(s.password(), QStringLiteral("errada"));

    s.key(1);
    EXPECT_TRUE(s.isOpen("OPERA3"));
    EXPECT_TRUE(s.tc.messages.texts().isEmpty());
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(w.isVisible());

    // F3, F4 and F6 open OPERA5, OPERA2 and OPERA without a login. F2 and F5 need a right and are
    // tried further down with the gated menu entries.
    s.key(3);
    s.key(4);
    s.key(6);
    EXPECT_TRUE(s.isOpen("OPERA5"));
    EXPECT_TRUE(s.isOpen("OPERA2"));
    EXPECT_TRUE(s.isOpen("OPERA"));
    for (const char* entry : {"vbnb", "dfty", "fgfgfg"})
        s.menu(entry);
    EXPECT_TRUE(s.isOpen("LEMBRA"));
    EXPECT_TRUE(s.isOpen("msn"));
    EXPECT_TRUE(s.isOpen("veraviso"));

    // Every gated entry does nothing before the login.
    for (const char* entry :
         {"dfd",  "fgfg",   "vbv",  "nbn",   "ghgh",  "dddd",   "trtrt", "ggrtr", "ttrdf",  "fddd",
          "ggxc", "ffsere", "vytd", "hgsre", "hghty", "dfgtyt", "gdftr", "vdre",  "sdfere", "fgert"})
        s.menu(entry);
    s.key(2);
    s.key(5);
    // The windows behind the gated entries, looked up by name, so a failure says which one opened
    // without a login.
    for (const char* name :
         {"CLIENTE", "PROFI",   "PRODU",   "SERVI", "FORNE",  "agenda", "SER",    "comanda2", "MOVI", "CAIXA",
          "Pagar",   "Receber", "resulta", "fluxo", "cheque", "vales",  "BANCOS", "CADEMPE",  "AUTO", "uso"})
        EXPECT_FALSE(s.isOpen(name)) << name;
    EXPECT_TRUE(s.tc.messages.texts().isEmpty());
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(s.userName().isEmpty());
}

TEST(SENHA, AnEntryWhoseWindowIsNotPartOfTheProgramYetDoesNothing)
{
    // Built without Screen on purpose: Screen would register plain windows for CAIXA and agenda,
    // and here those names must be unknown to the registry. The user gets the full default rights,
    // so it is not a refused right that keeps the entries quiet.
    test::TestContext tc;
    registerFoundationWindows(tc.windows);
    UserPermissions(tc.folder())
        .save(QStringLiteral("ROSA"), QStringLiteral("rosa1"), UserPermissions::defaultRows());
    SENHA w(tc.context);
    w.show();
    ASSERT_TRUE(test::activate(&w));
    test::typeOver(w.findChild<QLineEdit*>(QStringLiteral("A1")), QStringLiteral("rosa1"));
    w.login();
    w.findChild<QAction*>(QStringLiteral("fddd"))->trigger();
    w.findChild<QAction*>(QStringLiteral("dddd"))->trigger();
    EXPECT_EQ(tc.windows.find(QStringLiteral("CAIXA")), nullptr);
    EXPECT_TRUE(tc.messages.texts().isEmpty());
    // The users window is registered, so this entry does open. It shows that the login and the
    // rights work and that the silence above comes from the registry alone.
    w.findChild<QAction*>(QStringLiteral("fgert"))->trigger();
    QWidget* users = tc.windows.find(QStringLiteral("uso"));
    ASSERT_NE(users, nullptr);
    // There is no Screen here to clear up, so the window is deleted by hand while the main screen
    // and the context still exist.
    delete users;
}

TEST(SENHA, ExitCountsOnceAndShowsTheReminderWhenItsDateHasCome)
{
    // The reminder is due from its date on: yesterday and today show it, tomorrow does not. The
    // exit is counted in all three cases.
    const struct
    {
        int daysFromToday;
        bool remind;
    } cases[] = {{-1, true}, {0, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.daysFromToday);
        Screen s;
        s.addUser(QStringLiteral("ROSA"), QStringLiteral("rosa1"), UserPermissions::defaultRows());
        // Counted from the test's own clock, the one the program is given, so the cases do not
        // depend on the day the tests run.
        const QDate date = s.tc.clock.today().addDays(c.daysFromToday);
        s.setBackup(41, date);
        SENHA& w = s.open();
        QSignalSpy ended(&w, &SENHA::programEnded);
        s.logIn(QStringLiteral("rosa1"));
        w.close(); // the window's close box
        EXPECT_EQ(s.backupCount(), 42);
        EXPECT_EQ(ended.count(), 1);
        // The reminder carries the new count, 42 and not 41, so the exit is counted before the
        // reminder is filled. The date is shown day first.
        if (c.remind)
            EXPECT_EQ(s.reminders,
                      QStringList{QStringLiteral("42|") + date.toString(QStringLiteral("dd/MM/yyyy"))});
        else
            EXPECT_TRUE(s.reminders.isEmpty());
        // Whatever follows, the exit was counted once.
        w.close();
        EXPECT_EQ(s.backupCount(), 42);
    }
}

TEST(SENHA, TheExitMenuLeavesAsTheCloseBoxDoes)
{
    Screen s;
    // A count and a past date, so that leaving by the menu has to show both effects: 41 becomes 42
    // and one reminder appears.
    s.setBackup(41, s.tc.clock.today().addDays(-1));
    SENHA& w = s.open();
    QSignalSpy ended(&w, &SENHA::programEnded);
    s.menu("dtrte");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(s.backupCount(), 42);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(s.reminders.size(), 1);
}

TEST(SubMenus, UngatedEntriesOpenForAUserWithoutRightsAndOthersDoNothing)
{
    Screen s;
    // Neither right opens anything below: one only begins with Caixa, the other is written in
    // lower case. ROSA is logged in but holds no right the gated entries accept.
    s.addUser(QStringLiteral("ROSA"), QStringLiteral("rosa1"),
              rights({{"Caixa-Apaga tudo", "Sim"}, {"cadastro de clientes", "Sim"}}));
    s.open();
    s.logIn(QStringLiteral("rosa1"));
    s.key(4);
    QWidget* financial = s.tc.windows.find(QStringLiteral("OPERA2"));
    ASSERT_NE(financial, nullptr);
    EXPECT_EQ(financial->windowTitle(), QStringLiteral("Menu - Financeiro"));
    EXPECT_TRUE(financial->findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked());
    auto* advance = financial->findChild<QPushButton*>(QStringLiteral("SSCommand2"));
    QTest::mouseClick(advance, Qt::LeftButton); // 01> CAIXA
    EXPECT_FALSE(s.isOpen("CAIXA"));
    financial->findChild<QRadioButton*>(QStringLiteral("Option8"))->setChecked(true);
    QTest::mouseClick(advance, Qt::LeftButton); // 09> PESQUISA COMISSÃO
    // The second press comes while COMIPES is already open. The sub-menu has to survive both
    // presses, so that the user can go on choosing from it.
    QTest::mouseClick(advance, Qt::LeftButton);
    EXPECT_TRUE(s.isOpen("COMIPES"));
    EXPECT_TRUE(financial->isVisible());

    s.key(1);
    QWidget* registries = s.tc.windows.find(QStringLiteral("OPERA3"));
    ASSERT_NE(registries, nullptr);
    // Pressed with the option that is chosen when the sub-menu opens, which leads to CLIENTE and
    // needs a right the user does not hold.
    QTest::mouseClick(registries->findChild<QPushButton*>(QStringLiteral("SSCommand2")), Qt::LeftButton);
    EXPECT_FALSE(s.isOpen("CLIENTE"));
    for (const char* option : {"Option3", "Option5"}) {
        registries->findChild<QRadioButton*>(QString::fromLatin1(option))->setChecked(true);
        QTest::mouseClick(registries->findChild<QPushButton*>(QStringLiteral("SSCommand2")), Qt::LeftButton);
    }
    EXPECT_TRUE(s.isOpen("LEMBRA"));
    EXPECT_TRUE(s.isOpen("pacote"));
    EXPECT_FALSE(registries->findChild<QRadioButton*>(QStringLiteral("Option2"))->isVisible());

    s.key(6);
    QWidget* operational = s.tc.windows.find(QStringLiteral("OPERA"));
    ASSERT_NE(operational, nullptr);
    // The layout choice alone stays hidden; the repair, the e-mails and the upload are offered.
    EXPECT_FALSE(operational->findChild<QRadioButton*>(QStringLiteral("Option7"))->isVisible());
    for (const char* shown : {"Option1", "Option2", "Option10"})
        EXPECT_TRUE(operational->findChild<QRadioButton*>(QString::fromLatin1(shown))->isVisible()) << shown;
    // Choosing a radio button releases the one before, so each press acts on one option. These six
    // need rights, and none of the six windows below may open.
    for (const char* option : {"Option6", "Option8", "Option4", "Option5", "Option1", "Option2"}) {
        operational->findChild<QRadioButton*>(QString::fromLatin1(option))->setChecked(true);
        QTest::mouseClick(operational->findChild<QPushButton*>(QStringLiteral("SSCommand2")), Qt::LeftButton);
    }
    for (const char* name : {"CADEMPE", "AUTO", "uso", "PESCADA", "REPARA", "Server"})
        EXPECT_FALSE(s.isOpen(name)) << name;
    // The upload asks no right.
    operational->findChild<QRadioButton*>(QStringLiteral("Option10"))->setChecked(true);
    QTest::mouseClick(operational->findChild<QPushButton*>(QStringLiteral("SSCommand2")), Qt::LeftButton);
    EXPECT_TRUE(s.isOpen("zolmaric"));
    EXPECT_TRUE(s.tc.messages.texts().isEmpty());
}

TEST(VERI, HandsOverToTheMainScreenForLayoutOneAndTwoOnly)
{
    // The layout is compared as stored text: "1" and "2" lead to the main screen, while "3", " 1"
    // with its blank and a table without a row lead to the start window.
    const struct
    {
        const char* layout;
        bool mainScreen;
    } cases[] = {{"1", true}, {"2", true}, {"3", false}, {" 1", false}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout ? c.layout : "no row");
        test::TestContext tc;
        registerFoundationWindows(tc.windows);
        UserPermissions(tc.folder())
            .save(QStringLiteral("ROSA"), QStringLiteral("rosa1"), UserPermissions::defaultRows());
        if (c.layout) {
            DataFile file(tc.folder(), QStringLiteral("lay.Mdb"));
            file.exec(QStringLiteral("INSERT INTO lay (lay) VALUES (?)"), {QString::fromLatin1(c.layout)});
        }
        // Made on this case's own temporary folder, so a start in one case does not count as
        // already running in the next.
        SingleInstance instance(tc.temp.path());
        VERI start(tc.context);
        const VERI::Outcome outcome = start.load(instance);
        EXPECT_EQ(outcome, c.mainScreen ? VERI::Outcome::MainScreen : VERI::Outcome::StartWindow);
        QWidget* main = tc.windows.find(QStringLiteral("SENHA"));
        EXPECT_EQ(main != nullptr, c.mainScreen);
        delete main; // not closed: closing would leave the program
        EXPECT_TRUE(tc.messages.texts().isEmpty());
        // The start also sets the default locale, whichever window it leads to. The 5th of March
        // has different day and month numbers, so 05/03/2026 would come out otherwise if the order
        // were swapped.
        EXPECT_EQ(QLocale().toString(QDate(2026, 3, 5), QLocale::ShortFormat), QStringLiteral("05/03/2026"));
    }
}

namespace {

// Messages that also note whether the main screen was there when each one was shown.
class StartMessages : public test::RecordingMessages
{
public:
    // Set by the test only after construction, because the registry needs a context that already
    // refers to these messages. While it is null the main screen is noted as not there.
    WindowRegistry* windows = nullptr;
    QList<bool> mainScreenThere;

protected:
    Answer showBox(const QString& text, Buttons buttons, Icon icon, const QString& title) override
    {
        // Noted before the box is handed on, so the entry describes the moment the user would see
        // the message. There is one entry for each box shown.
        mainScreenThere << (windows && windows->find(QStringLiteral("SENHA")));
        return RecordingMessages::showBox(text, buttons, icon, title);
    }
};

} // namespace

// What a start finds that this version did not leave (a data file gone from the folder, a value
// another tool wrote past a book's guard) is told before the main screen, so the salon knows it
// before the day goes on.
TEST(VERI, TellsAFileMadeAgainAndAValueTheGuardsRefuseBeforeTheMainScreen)
{
    test::TempFolder temp;
    UserPermissions(temp.folder())
        .save(QStringLiteral("ROSA"), QStringLiteral("rosa1"), UserPermissions::defaultRows());
    DataFile(temp.folder(), QStringLiteral("lay.Mdb"))
        .exec(QStringLiteral("INSERT INTO lay (lay) VALUES ('1')"));
    // Caixa.Mdb taken away; a tool that dropped the receivables' guard wrote "12,50".
    ASSERT_TRUE(QFile::remove(temp.file(QStringLiteral("Caixa.Mdb"))));
    {
        // A plain Qt connection of its own, under its own name, plays the other tool. The guard is
        // a trigger in the database, so it has to be dropped before the text "12,50" can be
        // written into the amount.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outra"));
        db.setDatabaseName(temp.file(QStringLiteral("Receber.mdb")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("DROP TRIGGER CADA_amounts_insert")));
        ASSERT_TRUE(
            q.exec(QStringLiteral("INSERT INTO CADA (CODIGO, TP, C5) VALUES ('000007', 'A', '12,50')")));
        // Lets go of the query before the connection is closed, and the block ends the life of db
        // itself. Qt wants no query or connection object left when removeDatabase is called just
        // after, or it warns that the connection is still in use.
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outra"));

    // The next start, as the program makes it: a folder object of its own.
    DataFolder folder(temp.path());
    test::FixedClock clock;
    StartMessages messages;
    UserSession session;
    ProfessionalStaff staff;
    AppContext context{folder, session, clock, messages, staff};
    // The objects refer to each other, so the order counts: the context comes first, the registry
    // is built on it, and then the context and the messages are told of the registry. Without the
    // last step the messages would note false whatever was open.
    WindowRegistry windows(context);
    context.windows = &windows;
    messages.windows = &windows;
    registerFoundationWindows(windows);
    SingleInstance instance(temp.path());
    VERI start(context);
    EXPECT_EQ(start.load(instance), VERI::Outcome::MainScreen);
    // Both findings come in a single box: the file made again stands first and the refused value
    // follows on a line of its own, which is why the second check begins with a line break.
    ASSERT_EQ(messages.texts().size(), 1);
    const QString told = messages.texts().first();
    EXPECT_TRUE(
        told.startsWith(QStringLiteral("O arquivo de dados Caixa.Mdb não estava na pasta do programa")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral(
        "\nO arquivo de dados Receber.mdb tem no campo C5 do registro 000007 um valor inválido ('12,50')")))
        << told.toStdString();
    EXPECT_EQ(messages.mainScreenThere, QList<bool>{false});
    // The book made again holds nothing.
    EXPECT_EQ(DataFile(folder, QStringLiteral("Caixa.Mdb"))
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM CADA"))
                  .toInt(),
              0);
    delete windows.find(QStringLiteral("SENHA")); // not closed: closing would leave the program
}

TEST(VERI, ASecondStartOnTheSameFolderEndsWithTheMessage)
{
    test::TestContext tc;
    registerFoundationWindows(tc.windows);
    SingleInstance running(tc.temp.path());
    // Takes the folder first and stays alive to the end of the test. The second instance is handed
    // over without being acquired, so it is load() that finds the folder taken and ends before any
    // main screen is made.
    ASSERT_TRUE(running.acquire());
    SingleInstance second(tc.temp.path());
    VERI start(tc.context);
    EXPECT_EQ(start.load(second), VERI::Outcome::Ended);
    EXPECT_EQ(tc.messages.texts(),
              QStringList{QStringLiteral(
                  "O software já está aberto. Se não conseguir entrar reinicie o computador.")});
    EXPECT_EQ(tc.windows.find(QStringLiteral("SENHA")), nullptr);
}

TEST(FirstUser, AsksTheAdministratorsPasswordTwiceAndGivesEveryRight)
{
    test::TestContext tc;
    FirstUser dialog(tc.context);
    dialog.show();
    ASSERT_TRUE(test::activate(&dialog));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("nome"));
    auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("senha"));
    auto* confirmation = dialog.findChild<QLineEdit*>(QStringLiteral("confirma"));
    auto* save = dialog.findChild<QPushButton*>(QStringLiteral("Command1"));

    // Each press stops at the first thing that is wrong, in the order name, password,
    // confirmation. The fields are therefore filled one step at a time and the last message is
    // checked after each press.
    save->click();
    EXPECT_EQ(tc.messages.last(), QStringLiteral("O campo [Nome], não pode ficar em branco."));
    test::typeOver(name, QStringLiteral("ADMIN"));
    save->click();
    EXPECT_EQ(tc.messages.last(), QStringLiteral("O campo [Senha], não pode ficar em branco."));
    test::typeOver(password, QStringLiteral("chefe"));
    test::typeOver(confirmation, QStringLiteral("chefa"));
    save->click();
    EXPECT_EQ(tc.messages.last(), QStringLiteral("As senhas digitadas não conferem."));
    // A refused save must leave no trace: no user is stored and the dialog is not accepted, so the
    // next press starts from the same state.
    EXPECT_TRUE(UserPermissions(tc.folder()).empty());
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // Only the confirmation is typed again. The save then succeeds, which shows that the dialog
    // keeps the name and the password after a refusal.
    test::typeOver(confirmation, QStringLiteral("chefe"));
    save->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(UserPermissions(tc.folder()).rowsOf(QStringLiteral("ADMIN")), UserPermissions::defaultRows());
}

TEST(FirstUser, EnterLeadsThroughTheFieldsToTheButtonAndPressesIt)
{
    test::TestContext tc;
    FirstUser dialog(tc.context);
    dialog.show();
    ASSERT_TRUE(test::activate(&dialog));
    // Types into whatever holds the focus instead of naming the fields. The three texts reach
    // name, password and confirmation only if the dialog starts in the first one and each Enter
    // moves on by one. An inactive window has no focus widget, hence the activation check above.
    for (const QString& typed : {QStringLiteral("ADMIN"), QStringLiteral("chefe"), QStringLiteral("chefe")}) {
        test::typeText(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    ASSERT_EQ(QApplication::focusWidget(), dialog.findChild<QPushButton*>(QStringLiteral("Command1")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(UserPermissions(tc.folder()).rowsOf(QStringLiteral("ADMIN")), UserPermissions::defaultRows());
}

TEST(FirstUser, TheAdministratorIsAProfessionalWhomTheUsersWindowManages)
{
    test::TestContext tc;
    FirstUser dialog(tc.context);
    dialog.show();
    ASSERT_TRUE(test::activate(&dialog));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("nome"));
    name->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(name, QStringLiteral("Dona Marcia"));
    QTest::keyClick(name, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("chefe"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("chefe"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(tc.messages.texts().isEmpty());

    // The registry holds the administrator as a new professional, nickname in upper case.
    ProfessionalStore professionals(tc.folder());
    ASSERT_EQ(professionals.count(), 1);
    const auto code = professionals.first();
    ASSERT_TRUE(code);
    const auto admin = professionals.load(*code);
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->nickname, QStringLiteral("DONA MARCIA"));
    EXPECT_EQ(admin->status, QStringLiteral("ATIVO"));
    EXPECT_EQ(admin->tableLetter, QStringLiteral("A"));
    EXPECT_EQ(admin->admitted, tc.clock.today());
    // A login is found by the password alone; the name comes back from the stored user, in the
    // upper case of the registry.
    EXPECT_EQ(Login(tc.folder(), QStringLiteral("chefe")).userName, QStringLiteral("DONA MARCIA"));

    // The users window lists the administrator and finds every right.
    {
        uso users(tc.context);
        users.show();
        auto* user = users.findChild<QComboBox*>(QStringLiteral("A1"));
        ASSERT_EQ(user->count(), 1);
        EXPECT_EQ(user->itemText(0), QStringLiteral("DONA MARCIA"));
        // Choosing the user in the list does not fill the table by itself here; the button pressed
        // next does, and one row for each default right must follow.
        user->setCurrentIndex(0);
        QTest::mouseClick(users.findChild<QPushButton*>(QStringLiteral("Command6")), Qt::LeftButton);
        auto* grid = users.findChild<QTableWidget*>(QStringLiteral("Grid1"));
        ASSERT_EQ(grid->rowCount(), UserPermissions::defaultRows().size());
        for (int r = 0; r < grid->rowCount(); ++r)
            EXPECT_EQ(grid->item(r, 1)->text(), QStringLiteral("Sim")) << r;
    }

    // Deleting the professional takes the administrator's password away.
    ASSERT_TRUE(professionals.remove(*code));
    EXPECT_FALSE(Login(tc.folder(), QStringLiteral("chefe")).identified());
    EXPECT_TRUE(UserPermissions(tc.folder()).empty());
}

TEST(SENHA, PictureTabsOpenThePagesOfTheSettingsAndTheHelpProgram)
{
    QTemporaryDir settingsDir;
    // Has to come before the first QSettings object, since the path does not change objects that
    // already exist. Where native settings are files, the test then writes into its temporary
    // folder and not into the user's own settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings().setValue(QStringLiteral("Links/videoLessons"), QStringLiteral("https://example.com/videos"));
    QSettings().setValue(QStringLiteral("Links/supportChat"), QStringLiteral("https://example.com/chat"));
    QStringList opened;
    // Both hooks append to the same list, so the order between opened links and started programs
    // can be checked too. They hold a reference to a local variable and must be replaced before
    // the test ends, as its last lines do.
    setLinkOpener([&opened](const QUrl& url) { opened << url.toString(); });
    setProgramStarter([&opened](const QString& program) { opened << QFileInfo(program).fileName(); });

    Screen s;
    s.open();
    // An empty file is enough, because the hook above only notes the program's name and runs
    // nothing.
    QFile help(s.tc.temp.file(QStringLiteral("Ajuda.exe")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    for (const char* tab : {"Image2", "img_menu2", "Image1"})
        QTest::mouseClick(s.main->findChild<QToolButton*>(QString::fromLatin1(tab)), Qt::LeftButton);
    // The image buttons and the chat and video tabs show a pointer of their own.
    for (const char* own : {"img_menu_1", "img_menu_6", "img_menu2", "Image1"})
        EXPECT_EQ(s.main->findChild<QToolButton*>(QString::fromLatin1(own))->cursor().shape(),
                  Qt::PointingHandCursor)
            << own;
    EXPECT_EQ(s.main->findChild<QToolButton*>(QStringLiteral("Image2"))->cursor().shape(), Qt::ArrowCursor);
    s.menu("ghuy");
    // Four entries for the three tabs and the menu entry, in the order pressed: the help program,
    // the chat, the lessons, and the lessons again from the menu.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("Ajuda.exe"), QStringLiteral("https://example.com/chat"),
                                   QStringLiteral("https://example.com/videos"),
                                   QStringLiteral("https://example.com/videos")}));
    QSettings().clear();
    setLinkOpener([](const QUrl&) {});
    setProgramStarter([](const QString&) {});
}

TEST(lay, SavesTheChoiceAndEndsTheProgram)
{
    test::TestContext tc;
    {
        DataFile file(tc.folder(), QStringLiteral("lay.Mdb"));
        // Stores "2" beforehand, so the window must open with Option2 chosen and a default choice
        // would be noticed.
        file.exec(QStringLiteral("INSERT INTO lay (lay) VALUES (?)"), {QStringLiteral("2")});
    }
    lay w(tc.context);
    QSignalSpy ended(&w, &lay::programEnded);
    EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("Option2"))->isChecked());
    EXPECT_FALSE(w.findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked());
    w.findChild<QRadioButton*>(QStringLiteral("Option1"))->setChecked(true);
    EXPECT_FALSE(w.findChild<QRadioButton*>(QStringLiteral("Option2"))->isChecked());
    // Clicking the chosen option again keeps it chosen.
    QTest::mouseClick(w.findChild<QRadioButton*>(QStringLiteral("Option1")), Qt::LeftButton);
    EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked());
    w.findChild<QPushButton*>(QStringLiteral("Command16"))->click();
    // The choice is read back from the data file, so it must have been written by the time the
    // program is told to end.
    EXPECT_EQ(readLayoutChoice(tc.folder()), QStringLiteral("1"));
    EXPECT_EQ(
        tc.messages.texts(),
        QStringList{QStringLiteral("Operação realizada, o software será fechado para validar a alteração.")});
    EXPECT_EQ(ended.count(), 1);
}

TEST(lay, SavingEndsTheProgramWithoutTheExitCountOrTheReminder)
{
    Screen s;
    // With the date past and 41 stored, an ordinary exit would write 42 and remind. Both must be
    // left out when the layout is saved.
    s.setBackup(41, s.tc.clock.today().addDays(-1));
    {
        DataFile file(s.tc.folder(), QStringLiteral("lay.Mdb"));
        file.exec(QStringLiteral("INSERT INTO lay (lay) VALUES (?)"), {QStringLiteral("1")});
    }
    // Taken from the registry instead of open(), so that the layout window can reach the same main
    // screen through it. The Screen's own main stays empty, and helpers that use it, such as
    // menu() and password(), cannot be called here.
    auto* main = s.tc.windows.get<SENHA>(QStringLiteral("SENHA"));
    ASSERT_NE(main, nullptr);
    QSignalSpy ended(main, &SENHA::programEnded);
    auto* layout = qobject_cast<lay*>(s.tc.windows.open(QStringLiteral("lay")));
    ASSERT_NE(layout, nullptr);
    layout->findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
    layout->save();
    EXPECT_EQ(readLayoutChoice(s.tc.folder()), QStringLiteral("2"));
    // Saving in the layout window makes the main screen announce the end once. The close below
    // must neither announce it again nor count an exit.
    EXPECT_EQ(ended.count(), 1);
    main->close(); // the end of the program closes every window, the main screen too
    EXPECT_EQ(s.backupCount(), 41);
    EXPECT_TRUE(s.reminders.isEmpty());
    EXPECT_EQ(ended.count(), 1);
}

TEST(SENHA, ImageButtonsShowTheirHoverPictureUntilThePointerCrossesTheBackground)
{
    Screen s;
    // Saves a square of one colour into the program's folder. The assertion inside leaves only the
    // lambda, so a failed save shows as a failure but does not stop the test.
    const auto picture = [&s](const char* file, Qt::GlobalColor colour) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(s.tc.temp.file(QString::fromLatin1(file)), "JPG"));
    };
    picture("cada1.jpg", Qt::red);
    picture("cada2.jpg", Qt::blue);
    s.open();
    auto* first = s.main->findChild<QToolButton*>(QStringLiteral("img_menu_1"));
    const auto shownColour = [first] {
        // JPEG does not keep colours exactly, so the test asks only whether the middle pixel is
        // more red or more blue. Red is the normal picture, cada1.jpg, and blue the hover one,
        // cada2.jpg.
        const QColor c = first->icon().pixmap(8, 8).toImage().pixelColor(4, 4);
        return c.red() > c.blue() ? QStringLiteral("normal") : QStringLiteral("hover");
    };
    EXPECT_EQ(shownColour(), QStringLiteral("normal"));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // The event is sent straight to the button, so the result does not depend on where the real
    // pointer happens to be.
    QApplication::sendEvent(first, &enter);
    EXPECT_EQ(shownColour(), QStringLiteral("hover"));
    // Moving over a label is not enough to end the hover. Only the move sent to the central
    // widget, the background itself, brings the normal picture back.
    QTest::mouseMove(s.main->findChild<QLabel*>(QStringLiteral("nomeuse")));
    EXPECT_EQ(shownColour(), QStringLiteral("hover"));
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(s.main->centralWidget(), &move);
    EXPECT_EQ(shownColour(), QStringLiteral("normal"));
}

TEST(SENHA, WithoutASiteLineTheCaptionIsTheProgramsNameAlone)
{
    // Three ways to have no site: no file, an empty file and a file with only a line break. The
    // cast gives the list one common type, since a bare nullptr and string literals cannot be
    // deduced together.
    for (const char* site : {static_cast<const char*>(nullptr), "", "\n"}) {
        Screen s;
        if (site) {
            QFile file(s.tc.temp.file(QStringLiteral("site.txt")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(site);
        }
        EXPECT_EQ(s.open().windowTitle(), QStringLiteral("Software Tervix")) << (site ? site : "no file");
    }
}

namespace {

// The share of the picture's area that is drawn (not transparent): an empty square draws nothing.
double drawnShare(const QImage& picture)
{
    // Counts each pixel that is not fully transparent: 32 drawn pixels of an 8 by 8 picture give
    // 0.5. A null picture has no pixels, so the division gives not-a-number, which fails the
    // tests' "greater than" check, as it should.
    qsizetype drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            drawn += qAlpha(picture.pixel(x, y)) > 0 ? 1 : 0;
    return double(drawn) / double(picture.width() * picture.height());
}

// Runs parallel to CaptionLabel below: button n has its words and its label at index n - 1, so
// img_menu_2 goes with "Agenda" and Image3. Change both lists together.
const char* const ButtonCaption[] = {"Cadastros",  "Agenda",  "Comanda",
                                     "Financeiro", "Estoque", "Operacional"};
const char* const CaptionLabel[] = {"Image6", "Image3", "Image7", "Image4", "Image8", "Image9"};

} // namespace

TEST(SENHA, ImageButtonsAndTabsDrawTheThemesPicturesWithTheirCaptionOnce)
{
    // The first button's own icon serves as the probe for the theme, so the check follows the
    // catalogue if its pictures change.
    if (themeIcon(MenuCatalog::entries(QStringLiteral("SENHA.buttons")).first().icon).isNull())
        GTEST_SKIP() << "the Breeze icon theme (breeze-icon-theme) is not installed";
    Screen s;
    s.open();
    QSet<QByteArray> pictures;
    for (int n = 1; n <= 6; ++n) {
        auto* button =
            test::child<QToolButton>(s.main.get(), qPrintable(QStringLiteral("img_menu_%1").arg(n)));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << n;
        // Drawn at the button's size, filling most of it: no small picture lost in a grey square.
        EXPECT_GE(button->iconSize().width(), button->width() * 3 / 4) << n;
        const QImage shown = button->icon().pixmap(button->iconSize()).toImage();
        EXPECT_EQ(shown.size(), button->iconSize()) << n;
        EXPECT_GT(drawnShare(shown), 0.3) << n;
        // The pixel bytes serve as the key of the set. The byte array copies them, since shown is
        // gone after each round, and two buttons with the same picture would leave fewer than six
        // entries.
        pictures.insert(QByteArray(reinterpret_cast<const char*>(shown.constBits()), shown.sizeInBytes()));
        // The words stand once, under the button.
        auto* caption = test::child<QLabel>(s.main.get(), CaptionLabel[n - 1]);
        EXPECT_TRUE(caption->isVisible()) << n;
        EXPECT_EQ(caption->text(), QString::fromLatin1(ButtonCaption[n - 1])) << n;
    }
    EXPECT_EQ(pictures.size(), 6); // each button its own picture

    for (const MenuEntry& e : MenuCatalog::entries(QStringLiteral("SENHA.tabs"))) {
        auto* tab = test::child<QToolButton>(s.main.get(), qPrintable(e.control));
        EXPECT_EQ(tab->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << qPrintable(e.control);
        EXPECT_EQ(tab->text(), e.picture);
        EXPECT_GT(drawnShare(tab->icon().pixmap(tab->iconSize()).toImage()), 0.3) << qPrintable(e.control);
    }
}

TEST(SENHA, WithoutTheIconThemeTheButtonsShowTheirWordsOnce)
{
    // Qt looks for the theme along its search path: a path without it is an uninstalled theme.
    QTemporaryDir nowhere;
    // Puts the search path back however the test ends, also when a fatal assertion leaves it
    // early. The old paths are kept by the member's initializer, which runs before the
    // constructor's body replaces them. It is declared before the Screen, so the path is restored
    // only after the screen is gone.
    struct SearchPath
    {
        QStringList kept = QIcon::themeSearchPaths();
        explicit SearchPath(const QString& only) { QIcon::setThemeSearchPaths({only}); }
        ~SearchPath() { QIcon::setThemeSearchPaths(kept); }
    } searchPath(nowhere.path());

    Screen s;
    s.open();
    for (int n = 1; n <= 6; ++n) {
        auto* button =
            test::child<QToolButton>(s.main.get(), qPrintable(QStringLiteral("img_menu_%1").arg(n)));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextOnly) << n;
        EXPECT_EQ(button->text(), QString::fromLatin1(ButtonCaption[n - 1]));
        // With the words on the button itself, the label under it has to be hidden, or the caption
        // would be read twice.
        EXPECT_FALSE(test::child<QLabel>(s.main.get(), CaptionLabel[n - 1])->isVisible()) << n;
    }
    for (const MenuEntry& e : MenuCatalog::entries(QStringLiteral("SENHA.tabs"))) {
        auto* tab = test::child<QToolButton>(s.main.get(), qPrintable(e.control));
        EXPECT_EQ(tab->toolButtonStyle(), Qt::ToolButtonTextOnly) << qPrintable(e.control);
        EXPECT_EQ(tab->text(), e.picture);
    }

    // The folder's own picture still replaces the words, and the caption comes back under it.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Saved after the screen has opened and shown all the same, so the hover picture is looked for
    // when the pointer enters and not just at load.
    ASSERT_TRUE(picture.save(s.tc.temp.file(QStringLiteral("cada2.jpg")), "JPG"));
    auto* first = s.main->findChild<QToolButton*>(QStringLiteral("img_menu_1"));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(first, &enter);
    EXPECT_EQ(first->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_TRUE(test::child<QLabel>(s.main.get(), "Image6")->isVisible());
}

TEST(SENHA, ShowsTheSalonAsSoonAsItsDataAreSaved)
{
    // Saved with "Grava", or kept as the salon's data window closes.
    for (const bool withGrava : {true, false}) {
        Screen s;
        // The main screen opens before any salon data exist, so the name and the phone checked at
        // the end can only come from an update while it is open.
        SENHA& main = s.open();
        // Built directly, because Screen registers a plain widget under this name and the test
        // needs the real window.
        CADEMPE profile(s.tc.context);
        profile.show();
        ASSERT_TRUE(test::activate(&profile));
        auto* name = test::child<QLineEdit>(&profile, "A1");
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClicks(name, QStringLiteral("SALÃO D'ÁVILA"));
        QTest::keyClick(name, Qt::Key_Tab);
        // Typed into the field that Tab leads to from the name, so the phone has to be the next
        // one in the tab order.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("(11)3333-4444"));
        if (withGrava)
            QTest::mouseClick(test::child<QPushButton>(&profile, "Command20"), Qt::LeftButton);
        else
            profile.close();
        EXPECT_EQ(test::child<QLabel>(&main, "NOME")->text(), QStringLiteral("SALÃO D'ÁVILA")) << withGrava;
        EXPECT_EQ(test::child<QLabel>(&main, "doc")->text(), QStringLiteral("Tel: (11)3333-4444"))
            << withGrava;
        EXPECT_EQ(s.tc.session.salonName, QStringLiteral("SALÃO D'ÁVILA")) << withGrava;
    }
}
