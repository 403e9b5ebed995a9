/*
 * Drives the password prompt and the password editor through their own boxes and buttons, against
 * a CDSE.Mdb in a test folder. Prompt and Editor each hold a TestContext, insert the sample row
 * unless told otherwise, and then create their window. A prompt test sets a module code, types a
 * password and clicks; an editor test proves the main password with Enter, types new ones and
 * confirms. Results are read from the windows left open, the recorded messages and the file,
 * either raw through stored() or by checking a password with ModulePasswords.
 */
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "data/DataFile.h"
#include "foundation/ModulePasswords.h"
#include "foundation/PasswordHash.h"
#include "foundation/StartUp.h"
#include "foundation/windows/CADSENHA.h"
#include "foundation/windows/FoundationWindows.h"
#include "foundation/windows/senhax.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// The salon's passwords: main "CHEFE", agenda "AGENDA", clients kept in clear by an older
// version, products empty.
void storeRow(test::TestContext& tc)
{
    // The placeholders fill A1 and A2 first, then A21, A19, A5, A6, A7 and A20, those six with the
    // hash of "X". A3 and A4 are literals in the SQL, so a column added to the list must keep this
    // order.
    DataFile file(tc.folder(), QStringLiteral("CDSE.Mdb"));
    file.exec(QStringLiteral("INSERT INTO CDSEN (CODIGO, A1, A2, A3, A4, A21, A19, A5, A6, A7, A20) "
                             "VALUES ('1', ?, ?, 'CLI9', '', ?, ?, ?, ?, ?, ?)"),
              {HashPassword(QStringLiteral("CHEFE")), HashPassword(QStringLiteral("AGENDA")),
               HashPassword(QStringLiteral("X")), HashPassword(QStringLiteral("X")),
               HashPassword(QStringLiteral("X")), HashPassword(QStringLiteral("X")),
               HashPassword(QStringLiteral("X")), HashPassword(QStringLiteral("X"))});
}

// Gives the column as it lies in the file, hash or clear text, so a test can tell whether a save
// touched or protected it.
QString stored(test::TestContext& tc, const char* field)
{
    DataFile file(tc.folder(), QStringLiteral("CDSE.Mdb"));
    // The column name is put into the text with arg() because an SQL placeholder can stand for a
    // value but not for a name.
    return file.scalar(QStringLiteral("SELECT %1 FROM CDSEN WHERE CODIGO = '1'").arg(QLatin1String(field)))
        .toString();
}

// The focus checks in these tests need an active window, since Qt reports a focus widget only
// inside one. Activation may arrive later from the window system, hence the wait after the
// request.
void activate(QWidget* w)
{
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

// A prompt with its surroundings. The tests call activate() themselves, because the constructor
// leaves the prompt unshown by its own code.
struct Prompt
{
    test::TestContext tc;
    // A right password closes the prompt, so the pointer is a QPointer, which turns null if the
    // window is deleted. enter() dereferences it and needs a prompt that is still there.
    QPointer<senhax> w;

    // With withRow false the insert is skipped, and the test starts from a password table without
    // its row.
    explicit Prompt(bool withRow = true)
    {
        if (withRow)
            storeRow(tc);
        registerFoundationWindows(tc.windows);
        // The client registry stands in as a plain window; the agenda is not part of the program here.
        tc.windows.add(QStringLiteral("CLIENTE"), [](AppContext&, QWidget* p) { return new QWidget(p); });
        w = tc.windows.get<senhax>(QStringLiteral("senhax"));
    }
    // The destructor body runs before the members are destroyed, so the windows go while the
    // context they use still exists. A name that find() does not know gives null and is passed
    // over.
    ~Prompt()
    {
        for (const char* name : {"senhax", "CLIENTE"})
            if (QWidget* open = tc.windows.find(QString::fromLatin1(name)))
                delete open;
    }
    // The opener gives the module code (a hidden field); the password is typed.
    void enter(const QString& code, const QString& password)
    {
        // The code has to be in place before the click, because the click is what starts the check
        // and the code says which module's password is meant.
        w->setModuleCode(code);
        test::typeOver(w->findChild<QLineEdit*>(QStringLiteral("SENHA")), password);
        w->findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    }
    // A window that exists but is hidden counts as closed, just like one that find() does not
    // know.
    bool isOpen(const char* name) const
    {
        QWidget* x = tc.windows.find(QString::fromLatin1(name));
        return x && x->isVisible();
    }
};

} // namespace

// The stored value is the clear text "CLI9", so this covers a password that was never hashed. Each
// spelling gets a fresh Prompt because success closes the one before.
TEST(senhax, ARightPasswordInEitherCaseOpensTheModuleAndCloses)
{
    for (const char* typed : {"cli9", "CLI9"}) {
        Prompt p;
        activate(p.w);
        p.enter(QStringLiteral("A3"), QString::fromLatin1(typed));
        EXPECT_TRUE(p.isOpen("CLIENTE")) << typed;
        EXPECT_FALSE(p.isOpen("senhax")) << typed;
        EXPECT_TRUE(p.tc.messages.texts().isEmpty());
    }
}

TEST(senhax, AWrongPasswordStaysWithAnEmptyBox)
{
    Prompt p;
    activate(p.w);
    // "cli" is the beginning of the stored "CLI9": a partial match must be refused like any other
    // wrong password.
    p.enter(QStringLiteral("A3"), QStringLiteral("cli"));
    EXPECT_EQ(p.tc.messages.texts(), QStringList{QStringLiteral("Acesso não autorizado.")});
    EXPECT_TRUE(p.isOpen("senhax"));
    EXPECT_FALSE(p.isOpen("CLIENTE"));
    auto* box = p.w->findChild<QLineEdit*>(QStringLiteral("SENHA"));
    EXPECT_TRUE(box->text().isEmpty());
    // The focus is back in the box, so the user can type again at once without reaching for the
    // mouse.
    EXPECT_TRUE(box->hasFocus());
    // The prompt keeps nothing between checks: the right one now opens.
    p.enter(QStringLiteral("A3"), QStringLiteral("Cli9"));
    EXPECT_TRUE(p.isOpen("CLIENTE"));
}

// Cases in which no client window and no message appears. They differ in whether the prompt stays:
// it does when there is no row or no such module, and closes when the password was right but the
// module has no window to open.
TEST(senhax, OtherCasesOpenNothing)
{
    struct Case
    {
        const char* what;
        bool withRow;
        const char* code;
        const char* typed;
        // False marks a password that was accepted. "agenda" matches the hash stored in A2, and
        // the empty entry matches the empty A4, so the prompt closes although no window follows.
        bool promptStaysOpen;
    } cases[] = {
        {"no row", false, "A3", "cli9", true},
        {"not a module code", true, "A8", "", true},
        {"the code in lower case", true, "a3", "cli9", true},
        {"module whose window is not part of the program", true, "A2", "agenda", false},
        {"an empty stored password takes an empty entry; products not part of the program", true, "A4", "",
         false},
    };
    for (const Case& c : cases) {
        // The prompt is built anew for each case, so neither an open window nor a message carries
        // over to the next.
        Prompt p(c.withRow);
        activate(p.w);
        p.enter(QString::fromLatin1(c.code), QString::fromLatin1(c.typed));
        EXPECT_EQ(p.isOpen("senhax"), c.promptStaysOpen) << c.what;
        EXPECT_FALSE(p.isOpen("CLIENTE")) << c.what;
        EXPECT_TRUE(p.tc.messages.texts().isEmpty()) << c.what;
        // An override cursor set during the check and not restored would stay over the whole
        // application, so its absence is checked on the silent paths too.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.what;
    }
}

TEST(senhax, ANewInstallationOpensTheModulesForAnEmptyEntry)
{
    Prompt p(false);
    // The folder is prepared after the prompt was built, and the entry still works. The check must
    // therefore see what the file holds later on, not what it held when the window was created.
    prepareProgramFolder(p.tc.folder());
    activate(p.w);
    p.enter(QStringLiteral("A3"), QString());
    EXPECT_TRUE(p.isOpen("CLIENTE"));
    EXPECT_FALSE(p.isOpen("senhax"));
    EXPECT_TRUE(p.tc.messages.texts().isEmpty());
}

// Two presses of Enter are needed: the first moves from the box to the button, the second presses
// the button and so runs the check.
TEST(senhax, EnterMovesToTheButtonWhichChecks)
{
    Prompt p;
    activate(p.w);
    p.w->setModuleCode(QStringLiteral("A3"));
    auto* box = p.w->findChild<QLineEdit*>(QStringLiteral("SENHA"));
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("cli9"));
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    QTest::keyClick(box, Qt::Key_Return);
    // Lets a queued focus change happen before the focus is examined.
    QApplication::processEvents();
    auto* button = p.w->findChild<QPushButton*>(QStringLiteral("Command4"));
    EXPECT_EQ(QApplication::focusWidget(), button);
    // Still closed at this point, which shows that Enter in the box did not check the password by
    // itself.
    EXPECT_FALSE(p.isOpen("CLIENTE"));
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_TRUE(p.isOpen("CLIENTE"));
}

namespace {

// The password editor, shown and active from the start. Members are destroyed in reverse order, so
// the window, declared after the context, goes before it and needs no destructor here.
struct Editor
{
    test::TestContext tc;
    std::unique_ptr<CADSENHA> w;

    explicit Editor(bool withRow = true)
    {
        if (withRow)
            storeRow(tc);
        w = std::make_unique<CADSENHA>(tc.context);
        activate(w.get());
    }
    // The result is null for an unknown object name and the callers use it unchecked, so the name
    // must match a box of the window exactly, capitals included.
    QLineEdit* box(const char* name) { return w->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    // Into the main-password box (which empties it), type, Enter.
    void giveMain(const QString& text)
    {
        // Entering the box empties it. Events are processed before the first key so that a pending
        // clearing cannot swallow the letters typed next.
        QTest::mouseClick(box("A1"), Qt::LeftButton);
        QApplication::processEvents();
        QTest::keyClicks(box("A1"), text);
        QTest::keyClick(box("A1"), Qt::Key_Return);
        QApplication::processEvents();
    }
    // Like giveMain() but without Enter: the text stands in the box unverified. While the editor
    // is locked that counts for nothing; once it is unlocked, confirm takes the text as the new
    // main password.
    void typeMain(const QString& text)
    {
        QTest::mouseClick(box("A1"), Qt::LeftButton);
        QApplication::processEvents();
        QTest::keyClicks(box("A1"), text);
    }
    void confirm()
    {
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("SSCommand6")), Qt::LeftButton);
    }
};

} // namespace

TEST(CADSENHA, ARightMainPasswordUnlocksAndConfirmStoresTheTypedBoxes)
{
    Editor e;
    // The row holds the hash of "CHEFE", so typing it in small letters also shows that case does
    // not matter for a hashed password.
    e.giveMain(QStringLiteral("chefe"));
    EXPECT_TRUE(e.w->unlocked());
    EXPECT_EQ(QApplication::focusWidget(), e.box("A2")) << "Enter moves to the next box";
    EXPECT_TRUE(e.tc.messages.texts().isEmpty());
    for (const char* name : {"A2", "A3", "A21", "A4", "A19", "A5", "A6", "A7", "A20"})
        EXPECT_TRUE(e.box(name)->text().isEmpty()) << "stored passwords cannot be shown: " << name;

    // Taken before the save so that the raw column can be compared afterwards. A2 is left empty in
    // the window, and its stored text must come out unchanged.
    const QString agenda = stored(e.tc, "A2");
    test::typeOver(e.box("A3"), QStringLiteral("novaSenha"));
    test::typeOver(e.box("A20"), QStringLiteral("finanças"));
    e.confirm();
    EXPECT_EQ(e.tc.messages.texts(), QStringList{QStringLiteral("Operação confirmada com sucesso.")});
    EXPECT_EQ(stored(e.tc, "A2"), agenda) << "a box left empty keeps its password";
    ModulePasswords p(e.tc.folder());
    EXPECT_EQ(p.check(QStringLiteral("A3"), QStringLiteral("NOVASENHA")), ModulePasswords::Check::Right);
    EXPECT_EQ(p.check(QStringLiteral("A3"), QStringLiteral("cli9")), ModulePasswords::Check::Wrong);
    // The letter ç lies outside ASCII, so the folding of case has to cover it: "finanças" was
    // typed and "FINANÇAS" must match.
    EXPECT_EQ(p.check(QStringLiteral("A20"), QStringLiteral("FINANÇAS")), ModulePasswords::Check::Right);
    // The main password that unlocked the editor still holds after the save, again in any mix of
    // case.
    EXPECT_EQ(p.checkMain(QStringLiteral("Chefe")), ModulePasswords::Check::Right);
    // A3 was clear text in the sample row; a password typed into the editor is written as a hash.
    EXPECT_TRUE(PasswordHash::isHash(stored(e.tc, "A3")));
}

TEST(CADSENHA, ConfirmBeforeTheMainPasswordStoresNothing)
{
    Editor e;
    e.typeMain(QStringLiteral("chefe")); // no Enter: not verified
    test::typeOver(e.box("A3"), QStringLiteral("outra"));
    e.confirm();
    // The text begins with a space, unlike the prompt's message of the same words, and the
    // comparison is exact.
    EXPECT_EQ(e.tc.messages.texts(), QStringList{QStringLiteral(" Acesso não autorizado.")});
    // Still the clear text of the sample row: a refused confirm neither stores "outra" nor hashes
    // the old value.
    EXPECT_EQ(stored(e.tc, "A3"), QStringLiteral("CLI9"));

    // An empty main-password box: nothing at all.
    e.tc.messages.clear();
    e.box("A1")->clear();
    e.confirm();
    EXPECT_TRUE(e.tc.messages.texts().isEmpty());
}

// Once unlocked, the editor stays so. A later wrong entry brings its message and an emptied box,
// but does not take the right to save away.
TEST(CADSENHA, AWrongMainPasswordAfterARightOneKeepsTheEditorUnlocked)
{
    Editor e;
    e.giveMain(QStringLiteral("chefe"));
    e.giveMain(QStringLiteral("errada"));
    EXPECT_EQ(e.tc.messages.texts(), QStringList{QStringLiteral("Senha não cadastrada.")});
    EXPECT_TRUE(e.box("A1")->text().isEmpty());
    EXPECT_TRUE(e.w->unlocked());

    // The new main password: back into the box, typed, confirmed without Enter.
    e.tc.messages.clear();
    e.typeMain(QStringLiteral("patroa"));
    e.confirm();
    EXPECT_EQ(e.tc.messages.texts(), QStringList{QStringLiteral("Operação confirmada com sucesso.")});
    ModulePasswords p(e.tc.folder());
    EXPECT_EQ(p.checkMain(QStringLiteral("PATROA")), ModulePasswords::Check::Right);
    // The old main password stops working with the same save that stores the new one.
    EXPECT_EQ(p.checkMain(QStringLiteral("chefe")), ModulePasswords::Check::Wrong);
    // The box of A3 was left empty, so the password itself is kept; the next check shows that its
    // stored form changes from clear text to a hash.
    EXPECT_EQ(p.check(QStringLiteral("A3"), QStringLiteral("cli9")), ModulePasswords::Check::Right);
    EXPECT_TRUE(PasswordHash::isHash(stored(e.tc, "A3")))
        << "the password kept in clear is protected at the save";
}

TEST(CADSENHA, AWrongMainPasswordLocksAndEnteringTheBoxEmptiesIt)
{
    Editor e;
    e.giveMain(QStringLiteral("errada"));
    EXPECT_FALSE(e.w->unlocked());
    EXPECT_EQ(e.tc.messages.texts(), QStringList{QStringLiteral("Senha não cadastrada.")});
    // Leaves some text behind in the box, so that coming back from A2 has something to empty.
    e.typeMain(QStringLiteral("resto"));
    e.box("A2")->setFocus();
    QTest::mouseClick(e.box("A1"), Qt::LeftButton);
    EXPECT_TRUE(e.box("A1")->text().isEmpty());
    EXPECT_EQ(e.box("A1")->echoMode(), QLineEdit::Password);
}

// With no row there is nothing to compare with, so Enter does not unlock, and neither Enter nor
// confirm says a word.
TEST(CADSENHA, WithoutTheRowNothingIsSaidNorStored)
{
    Editor e(false);
    e.giveMain(QStringLiteral("chefe"));
    EXPECT_FALSE(e.w->unlocked());
    e.typeMain(QStringLiteral("chefe"));
    e.confirm();
    EXPECT_TRUE(e.tc.messages.texts().isEmpty());
    DataFile file(e.tc.folder(), QStringLiteral("CDSE.Mdb"));
    // Zero rows also rules out that confirm created the missing row on its own.
    EXPECT_EQ(file.scalar(QStringLiteral("SELECT COUNT(*) FROM CDSEN")).toInt(), 0);
}

TEST(CADSENHA, ANewInstallationTakesItsFirstMainPasswordAndModulePasswords)
{
    Editor e(false);
    prepareProgramFolder(e.tc.folder());
    // After the folder is prepared, the first main password typed is accepted whatever it is. The
    // same entry without preparation, in the test before, leaves the editor locked.
    e.giveMain(QStringLiteral("chefe"));
    EXPECT_TRUE(e.w->unlocked());
    EXPECT_TRUE(e.tc.messages.texts().isEmpty());
    ASSERT_EQ(QApplication::focusWidget(), e.box("A2"));
    QTest::keyClicks(e.box("A2"), QStringLiteral("agenda"));
    e.confirm();
    EXPECT_EQ(e.tc.messages.texts(), QStringList{QStringLiteral("Operação confirmada com sucesso.")});
    ModulePasswords p(e.tc.folder());
    EXPECT_EQ(p.checkMain(QStringLiteral("CHEFE")), ModulePasswords::Check::Right);
    EXPECT_EQ(p.check(QStringLiteral("A2"), QStringLiteral("Agenda")), ModulePasswords::Check::Right);
    // A3 was never given a password, so its check takes an empty entry, as the prompt does on a
    // new installation.
    EXPECT_EQ(p.check(QStringLiteral("A3"), QString()), ModulePasswords::Check::Right);

    // From then on the main password is asked for like any other.
    e.tc.messages.clear();
    e.giveMain(QStringLiteral("outra"));
    EXPECT_EQ(e.tc.messages.texts(), QStringList{QStringLiteral("Senha não cadastrada.")});
}
