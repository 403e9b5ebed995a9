/*
 * Exercises the user permissions window against real data files in a temporary folder. UsersWindow
 * seeds the names, opens the window and works it through its widgets or its own methods; results
 * are then read from the grid, the recorded messages and a5us.Mdb. Rights that should exist
 * beforehand are saved before open(), and the helpers that look up widgets need open() to have
 * run.
 */
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "data/DataFile.h"
#include "foundation/Login.h"
#include "foundation/PasswordHash.h"
#include "foundation/UserPermissions.h"
#include "foundation/windows/uso.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Flattens each row to one string, such as "Caixa=Sim", so a single comparison covers modules,
// rights and their order.
QStringList text(const QList<PermissionRow>& rows)
{
    QStringList list;
    for (const PermissionRow& r : rows)
        list << r.module + QLatin1Char('=') + r.right;
    return list;
}

struct UsersWindow
{
    test::TestContext tc;
    // Declared after tc so that it is destroyed first, while the context it was built with still
    // exists. Null until open().
    std::unique_ptr<uso> w;

    UsersWindow()
    {
        DataFile file(tc.folder(), QStringLiteral("profi.mdb"));
        int code = 1;
        // Inserted out of alphabetical order, so finding ANA at index 0 shows that the list is
        // sorted. The quote in the third name tests the queries, and the codes run from "00001" to
        // "00003".
        for (const char* n : {"LIA", "ANA", "D'ÁVILA"})
            file.exec(QStringLiteral("INSERT INTO CLIENTE (A1, CD) VALUES (?, ?)"),
                      {QString::fromUtf8(n), QStringLiteral("%1").arg(code++, 5, 10, QLatin1Char('0'))});
    }
    // Waits for activation because focus changes, which trigger the password check, need an active
    // window.
    uso& open()
    {
        w = std::make_unique<uso>(tc.context);
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return *w;
    }
    QComboBox* user() { return w->findChild<QComboBox*>(QStringLiteral("A1")); }
    QLineEdit* password() { return w->findChild<QLineEdit*>(QStringLiteral("A2")); }
    QTableWidget* grid() { return w->findChild<QTableWidget*>(QStringLiteral("Grid1")); }
    void click(const char* name)
    {
        QTest::mouseClick(w->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    // An unknown name makes findText() return -1, which leaves nothing chosen instead of failing
    // here.
    void choose(const QString& name) { user()->setCurrentIndex(user()->findText(name)); }
    QList<PermissionRow> rows()
    {
        QList<PermissionRow> rows;
        for (int r = 0; r < grid()->rowCount(); ++r)
            rows.append({grid()->item(r, 0)->text(), grid()->item(r, 1)->text()});
        return rows;
    }
    QStringList shown() { return text(rows()); }
    // Reads the column directly, not through UserPermissions, so tests can see the stored form of
    // the password, one value per permission row in insertion order.
    QStringList stored(const QString& name)
    {
        DataFile file(tc.folder(), QStringLiteral("a5us.Mdb"));
        Rows q = file.query(QStringLiteral("SELECT a2 FROM a1 WHERE a1 = ? ORDER BY rowid"), {name});
        QStringList values;
        while (q.next())
            values << q.value(0).toString();
        return values;
    }
};

} // namespace

TEST(uso, ANewUserGetsTheThirtyRowsInOrderAndAFreshHashAtEverySave)
{
    UsersWindow u;
    u.open();
    EXPECT_EQ(u.w->windowTitle(), QStringLiteral("Permissões"));
    EXPECT_EQ(u.user()->count(), 3);
    EXPECT_EQ(u.user()->itemText(0), QStringLiteral("ANA"));
    EXPECT_EQ(u.shown(), text(UserPermissions::defaultRows()));

    u.choose(QStringLiteral("D'ÁVILA"));
    test::typeOver(u.password(), QStringLiteral("segredo"));
    u.click("Command16");
    EXPECT_EQ(u.tc.messages.texts(), QStringList{QStringLiteral("Operação realizada.")});
    EXPECT_EQ(UserPermissions(u.tc.folder()).rowsOf(QStringLiteral("D'ÁVILA")),
              UserPermissions::defaultRows());
    const QStringList first = u.stored(QStringLiteral("D'ÁVILA"));
    ASSERT_EQ(first.size(), 30);
    EXPECT_FALSE(first[0].contains(QStringLiteral("segredo")));

    // Nothing is retyped: the field still holds the password after the first save, or this one
    // would be refused as blank. The count must stay at 30, since a save replaces the rows and
    // does not add to them.
    u.click("Command27"); // Altera, same password
    const QStringList second = u.stored(QStringLiteral("D'ÁVILA"));
    ASSERT_EQ(second.size(), 30);
    // The same password gives a different stored value at each save, so stored values cannot be
    // compared to recognise a password; Login must still find the user.
    EXPECT_NE(second[0], first[0]);
    EXPECT_EQ(Login(u.tc.folder(), QStringLiteral("segredo")).userName, QStringLiteral("D'ÁVILA"));
}

TEST(uso, SearchTogglesAndReplacesTheStoredRights)
{
    UsersWindow u;
    UserPermissions(u.tc.folder())
        .save(QStringLiteral("ANA"), QStringLiteral("ana1"),
              {{QStringLiteral("Caixa"), QStringLiteral("Sim")},
               {QStringLiteral("Agenda"), QStringLiteral("Não")},
               {QStringLiteral("Antigo"), QStringLiteral("Talvez")}});
    u.open();
    u.choose(QStringLiteral("ANA"));
    test::typeOver(u.password(), QStringLiteral("digitada"));
    u.click("Command6");
    EXPECT_EQ(u.shown(), (QStringList{QStringLiteral("Caixa=Sim"), QStringLiteral("Agenda=Não"),
                                      QStringLiteral("Antigo=Talvez")}));
    EXPECT_TRUE(u.password()->text().isEmpty());

    u.w->toggle(0);
    u.w->toggle(1);
    // Only "Sim" and "Não" swap; a right with another text, here "Talvez", stays as it is.
    u.w->toggle(2);
    EXPECT_EQ(u.shown(), (QStringList{QStringLiteral("Caixa=Não"), QStringLiteral("Agenda=Sim"),
                                      QStringLiteral("Antigo=Talvez")}));

    // The search emptied the password field, so the change is refused until the password is typed
    // again.
    u.click("Command27");
    EXPECT_EQ(u.tc.messages.last(), QStringLiteral("O campo [Senha], não pode ficar em branco."));
    test::typeOver(u.password(), QStringLiteral("ana1"));
    u.w->save(true);
    EXPECT_EQ(u.tc.messages.last(), QStringLiteral("Operação realizada."));
    EXPECT_EQ(text(UserPermissions(u.tc.folder()).rowsOf(QStringLiteral("ANA"))), u.shown());

    // A name without rows leaves the header alone; "Novo" brings the thirty rows back.
    u.choose(QStringLiteral("LIA"));
    u.click("Command6");
    EXPECT_EQ(u.grid()->rowCount(), 0);
    u.click("Command8");
    EXPECT_EQ(u.shown(), text(UserPermissions::defaultRows()));
}

// Login is given a password alone and works out the user from it, so two users with the same
// password could not be told apart. That is why the window checks both on leaving the field and at
// save.
TEST(uso, APasswordOfAnotherUserIsRefusedWhenTypedAndAtSave)
{
    UsersWindow u;
    UserPermissions(u.tc.folder())
        .save(QStringLiteral("LIA"), QStringLiteral("1234"), UserPermissions::defaultRows());
    u.open();
    u.choose(QStringLiteral("ANA"));
    // The field must hold the focus first, or moving to the grid would not count as leaving it.
    u.password()->setFocus(Qt::OtherFocusReason);
    test::typeOver(u.password(), QStringLiteral("1234"));
    u.grid()->setFocus(Qt::TabFocusReason); // leaving the field
    EXPECT_EQ(u.tc.messages.last(), QStringLiteral("A senha digitada já está em uso para outro usuário."));
    EXPECT_TRUE(u.password()->text().isEmpty());

    // Typed without leaving the field, the save itself refuses it.
    u.tc.messages.clear();
    test::typeOver(u.password(), QStringLiteral("1234"));
    u.w->save(false);
    // Comparing the whole list shows that the refusal came once and no success message followed.
    EXPECT_EQ(u.tc.messages.texts(),
              QStringList{QStringLiteral("A senha digitada já está em uso para outro usuário.")});
    EXPECT_TRUE(UserPermissions(u.tc.folder()).rowsOf(QStringLiteral("ANA")).isEmpty());
    EXPECT_EQ(Login(u.tc.folder(), QStringLiteral("1234")).userName, QStringLiteral("LIA"));

    // The user's own password is accepted.
    u.choose(QStringLiteral("LIA"));
    test::typeOver(u.password(), QStringLiteral("1234"));
    u.w->checkPassword();
    EXPECT_EQ(u.password()->text(), QStringLiteral("1234"));
}

TEST(uso, EmptyFieldsAndDeletion)
{
    UsersWindow u;
    UserPermissions(u.tc.folder())
        .save(QStringLiteral("LIA"), QStringLiteral("1234"), UserPermissions::defaultRows());
    u.open();
    u.w->save(false);
    EXPECT_EQ(u.tc.messages.last(), QStringLiteral("O campo [Nome], não pode ficar em branco."));
    // The name is still blank, yet a change ends by asking for the user to be consulted first,
    // unlike the new save above.
    u.w->save(true);
    EXPECT_EQ(u.tc.messages.last(), QStringLiteral("Consulte o usuário para depois alterar."));

    u.choose(QStringLiteral("LIA"));
    u.tc.messages.answer(MessageService::Answer::No);
    u.click("Command11");
    EXPECT_EQ(u.tc.messages.last(), QStringLiteral("Confirma exclusão?"));
    EXPECT_EQ(UserPermissions(u.tc.folder()).rowsOf(QStringLiteral("LIA")).size(), 30);
    // The No answered only the first question. This one gets the default answer, which confirms
    // the deletion.
    u.click("Command11");
    EXPECT_TRUE(UserPermissions(u.tc.folder()).rowsOf(QStringLiteral("LIA")).isEmpty());
    // Deleting removes the rights, not the name in CLIENTE, so LIA stays chosen while the grid
    // returns to the default rows.
    EXPECT_EQ(u.user()->currentText(), QStringLiteral("LIA"));
    EXPECT_EQ(u.shown(), text(UserPermissions::defaultRows()));
}

TEST(uso, AnEmptyNameIsAUserOfItsOwn)
{
    UsersWindow u;
    {
        DataFile file(u.tc.folder(), QStringLiteral("profi.mdb"));
        file.exec(QStringLiteral("INSERT INTO CLIENTE (A1, CD) VALUES (?, ?)"),
                  {QStringLiteral(""), QStringLiteral("00004")});
    }
    UserPermissions(u.tc.folder())
        .save(QStringLiteral(""), QStringLiteral("vazio"),
              {{QStringLiteral("Caixa"), QStringLiteral("Sim")}});
    u.open();
    // Nothing chosen: the rows without a name are this user's own, not another user's.
    test::typeOver(u.password(), QStringLiteral("vazio"));
    u.w->checkPassword();
    EXPECT_EQ(u.password()->text(), QStringLiteral("vazio"));
    EXPECT_TRUE(u.tc.messages.texts().isEmpty());

    // Searching with an empty name only re-stripes the grid.
    u.choose(QStringLiteral(""));
    // Guards the search below: if the name were missing from the list the index would be -1, and
    // nothing would be chosen.
    ASSERT_EQ(u.user()->currentIndex(), 0);
    u.click("Command6");
    // The only row saved for this name is "Caixa=Sim", so seeing the defaults proves that the
    // search loaded nothing.
    EXPECT_EQ(u.shown(), text(UserPermissions::defaultRows()));
}
