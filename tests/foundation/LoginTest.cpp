/*
 * Checks the way into the program: password hashing, finding the user a typed password belongs to,
 * the rights the session then holds, the window that edits them, and the steps that prepare a data
 * folder at start-up. A user is a set of rows in table a1 of a5us.Mdb, one per module, each
 * repeating the user's password value and look-up key, so many checks compare those rows with one
 * another. The tests write rows through UserPermissions, or by direct SQL for forms that its save
 * does not produce, then call Login and read the columns back.
 */
#include "support/TestContext.h"

#include "catalogue/ProfessionalStaff.h"
#include "catalogue/ProfessionalStore.h"
#include "catalogue/Professionals.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "foundation/BackupReminder.h"
#include "foundation/Login.h"
#include "foundation/MainScreenData.h"
#include "foundation/MenuCatalog.h"
#include "foundation/ModulePasswords.h"
#include "foundation/PasswordHash.h"
#include "foundation/StartUp.h"
#include "foundation/UserPermissions.h"
#include "foundation/UserSession.h"

#include <QFile>
#include <QSqlQuery>

#include <utility>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Writes one module row without going through UserPermissions, so the stored password can be a
// hash, an older hash or clear text, and the look-up key CHAVE is not filled in. The user goes in
// a1, the password value in a2, the module in A4 and the right in A5.
void addRow(DataFolder& folder, const QString& user, const QString& stored, const QString& module,
            const QString& right)
{
    DataFile file(folder, QStringLiteral("a5us.Mdb"));
    file.exec(QStringLiteral("INSERT INTO a1 (a1, a2, A4, A5) VALUES (?, ?, ?, ?)"),
              {user, stored, module, right});
}

// Gives one password value per module row, in the order the rows were written, so that a test can
// see whether all the rows of a user agree.
QStringList storedValues(DataFolder& folder, const QString& user)
{
    DataFile file(folder, QStringLiteral("a5us.Mdb"));
    Rows q = file.query(QStringLiteral("SELECT a2 FROM a1 WHERE a1 = ? ORDER BY rowid"), {user});
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values;
}

} // namespace

TEST(PasswordHash, HashesAreSaltedAndVerifyOnlyTheRightPassword)
{
    const QString a = HashPassword(QStringLiteral("Sal@o 2026"));
    // Each call draws its own salt, so one password gives two different texts. Stored hashes
    // therefore cannot be compared with each other; only VerifyPassword can tell whether a
    // password fits.
    const QString b = HashPassword(QStringLiteral("Sal@o 2026"));
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.contains(QStringLiteral("Sal@o")));
    EXPECT_TRUE(a.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(PasswordHash::isHash(a));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("Sal@o 2026"), a));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("Sal@o 2026"), b));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("sal@o 2026"), a));
    // Nothing is trimmed or folded: a trailing space, like a change of case, makes another
    // password.
    EXPECT_FALSE(VerifyPassword(QStringLiteral("Sal@o 2026 "), a));
    EXPECT_FALSE(VerifyPassword(QString(), a));
    // Letters outside ASCII must be turned into the same bytes when hashing and when checking.
    EXPECT_TRUE(VerifyPassword(QStringLiteral("çãé"), HashPassword(QStringLiteral("çãé"))));
}

// A stored value that is not in the hash format is taken as the password itself and compared as
// text, with case and spaces counting.
TEST(PasswordHash, PlainValuesWrittenBeforeHashingCompareExactly)
{
    EXPECT_FALSE(PasswordHash::isHash(QStringLiteral("1234")));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("1234"), QStringLiteral("1234")));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("1234 "), QStringLiteral("1234")));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("abc"), QStringLiteral("ABC")));
    // An empty stored value is a plain value like any other, so the empty password matches it.
    EXPECT_TRUE(VerifyPassword(QString(), QString()));
}

TEST(PasswordHash, ManyStoredValuesAreEachCheckedAndAnsweredInTheirOrder)
{
    const QString rosa = HashPassword(QStringLiteral("rosa1"));
    QStringList stored;
    QList<bool> expected;
    // More hashes than the machine has cores, the right ones among them, and values kept in clear.
    for (int i = 0; i < 12; ++i) {
        // The right hash falls at positions 3 and 8 of the twelve, away from both ends, so answers
        // given in another order than that of the stored values would show.
        stored << (i % 5 == 3 ? rosa : HashPassword(QStringLiteral("outra%1").arg(i)));
        expected << (i % 5 == 3);
    }
    // Of the three plain values only the first is equal; the second differs in case and the third
    // is empty.
    stored << QStringLiteral("rosa1") << QStringLiteral("ROSA1") << QString();
    expected << true << false << false;
    EXPECT_EQ(VerifyPasswords(QStringLiteral("rosa1"), stored), expected);
    // The empty password matches the empty plain value and not the hash, and the answers keep that
    // order.
    EXPECT_EQ(VerifyPasswords(QString(), {QString(), rosa}), (QList<bool>{true, false}));
    // Nothing stored gives an empty list, not a single false.
    EXPECT_TRUE(VerifyPasswords(QStringLiteral("rosa1"), {}).isEmpty());
}

TEST(Login, GivesTheNameAndTheSimModulesInStoredOrder)
{
    test::TempFolder temp;
    const QString hash = HashPassword(QStringLiteral("rosa1"));
    // ROSA has five rows, and only a right written exactly "Sim" grants its module: "Não" and
    // "sim" do not. The row of two blanks separates groups in the window, and Login returns it
    // like the others when it is marked "Sim".
    addRow(temp.folder(), QStringLiteral("ROSA"), hash, QStringLiteral("Caixa"), QStringLiteral("Sim"));
    addRow(temp.folder(), QStringLiteral("ROSA"), hash, QStringLiteral("  "), QStringLiteral("Sim"));
    addRow(temp.folder(), QStringLiteral("ROSA"), hash, QStringLiteral("Agenda"), QStringLiteral("Não"));
    addRow(temp.folder(), QStringLiteral("ROSA"), hash, QStringLiteral("Bancos"), QStringLiteral("sim"));
    addRow(temp.folder(), QStringLiteral("ROSA"), hash, QStringLiteral("Comanda"), QStringLiteral("Sim"));
    addRow(temp.folder(), QStringLiteral("ANA"), HashPassword(QStringLiteral("ana1")),
           QStringLiteral("Bancos"), QStringLiteral("Sim"));
    // A user whose rows were written before passwords were hashed.
    addRow(temp.folder(), QStringLiteral("LIA"), QStringLiteral("lia9"), QStringLiteral("Fluxo"),
           QStringLiteral("Sim"));

    const LoginResult rosa = Login(temp.folder(), QStringLiteral("rosa1"));
    EXPECT_EQ(rosa.userName, QStringLiteral("ROSA"));
    EXPECT_EQ(rosa.permissions,
              (QStringList{QStringLiteral("Caixa"), QStringLiteral("  "), QStringLiteral("Comanda")}));

    const LoginResult lia = Login(temp.folder(), QStringLiteral("lia9"));
    EXPECT_EQ(lia.userName, QStringLiteral("LIA"));
    EXPECT_EQ(lia.permissions, QStringList{QStringLiteral("Fluxo")});

    // Near misses: nothing typed, another case, a trailing space, and the beginning of a clear
    // password.
    for (const char* wrong : {"", "ROSA1", "rosa1 ", "lia"})
        EXPECT_FALSE(Login(temp.folder(), QString::fromUtf8(wrong)).identified()) << wrong;

    // A user named by nobody is no user.
    addRow(temp.folder(), QStringLiteral(""), HashPassword(QStringLiteral("x")), QStringLiteral("Caixa"),
           QStringLiteral("Sim"));
    // The password fits the stored hash, but the row's user name is empty, so the result stays
    // unidentified.
    EXPECT_FALSE(Login(temp.folder(), QStringLiteral("x")).identified());
}

TEST(Login, ARightLoginRehashesAnOlderStoredFormOfItsPassword)
{
    test::TempFolder temp;
    // "rosa1" hashed with the heavier limits of earlier versions (64 MiB).
    const QString older = QStringLiteral(
        "$argon2id$v=19$m=65536,t=2,p=1$6O47tNODGdhd98042G9PUQ$dGZh47+LCxOI/h9PzRkPzk4uUEOaqRNVBuzf5d73PQ8");
    const QString ana = HashPassword(QStringLiteral("ana1"));
    // Two rows share the older hash, so that a rehash reaching only one of them would be noticed.
    addRow(temp.folder(), QStringLiteral("ROSA"), older, QStringLiteral("Caixa"), QStringLiteral("Sim"));
    addRow(temp.folder(), QStringLiteral("ROSA"), older, QStringLiteral("Agenda"), QStringLiteral("Sim"));
    addRow(temp.folder(), QStringLiteral("LIA"), QStringLiteral("lia9"), QStringLiteral("Fluxo"),
           QStringLiteral("Sim"));
    addRow(temp.folder(), QStringLiteral("ANA"), ana, QStringLiteral("Bancos"), QStringLiteral("Sim"));
    EXPECT_TRUE(PasswordHash::needsRehash(older));
    // Clear text counts as out of date just as an older hash does.
    EXPECT_TRUE(PasswordHash::needsRehash(QStringLiteral("lia9")));
    EXPECT_FALSE(PasswordHash::needsRehash(ana));

    // A wrong password writes nothing.
    EXPECT_FALSE(Login(temp.folder(), QStringLiteral("rosa2")).identified());
    EXPECT_EQ(storedValues(temp.folder(), QStringLiteral("ROSA")), (QStringList{older, older}));

    // The password itself is known only while its user logs in, so a hash can be renewed at that
    // moment and not by going over the file.
    EXPECT_EQ(Login(temp.folder(), QStringLiteral("rosa1")).userName, QStringLiteral("ROSA"));
    const QStringList rosa = storedValues(temp.folder(), QStringLiteral("ROSA"));
    // Stops here if a row was lost, as the next lines index both.
    ASSERT_EQ(rosa.size(), 2);
    EXPECT_EQ(rosa[0], rosa[1]) << "every row of a user keeps one stored value";
    EXPECT_NE(rosa[0], older);
    EXPECT_FALSE(PasswordHash::needsRehash(rosa[0]));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("rosa1"), rosa[0]));

    // A password kept in clear by an older version is protected at its next login too.
    EXPECT_EQ(Login(temp.folder(), QStringLiteral("lia9")).userName, QStringLiteral("LIA"));
    const QStringList lia = storedValues(temp.folder(), QStringLiteral("LIA"));
    EXPECT_TRUE(PasswordHash::isHash(lia.value(0)));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("lia9"), lia.value(0)));

    // A current hash is left as it is; every user still logs in with the same rights.
    EXPECT_EQ(Login(temp.folder(), QStringLiteral("ana1")).userName, QStringLiteral("ANA"));
    EXPECT_EQ(storedValues(temp.folder(), QStringLiteral("ANA")), QStringList{ana});
    // The stored hash is current by now, so this login writes nothing; a further rehash would draw
    // a new salt and change the values compared below.
    const LoginResult again = Login(temp.folder(), QStringLiteral("rosa1"));
    EXPECT_EQ(again.permissions, (QStringList{QStringLiteral("Caixa"), QStringLiteral("Agenda")}));
    EXPECT_EQ(storedValues(temp.folder(), QStringLiteral("ROSA")), rosa);
}

TEST(Login, ASecondLoginReplacesTheFirstUsersRights)
{
    UserSession session;
    applyLogin(session, {QStringLiteral("ROSA"), {QStringLiteral("Caixa"), QStringLiteral("Agenda")}});
    // The second login has to replace the list of rights, not add to it, or ANA would keep the
    // Caixa and Agenda of the user before her.
    applyLogin(session, {QStringLiteral("ANA"), {QStringLiteral("Bancos")}});
    EXPECT_EQ(session.userName, QStringLiteral("ANA"));
    EXPECT_TRUE(HasPermission(session, QStringLiteral("Bancos")));
    EXPECT_FALSE(HasPermission(session, QStringLiteral("Caixa")));
    EXPECT_FALSE(HasPermission(session, QStringLiteral("Agenda")));
}

// Rights are found by the module's exact text. A difference in case, a space at either end or a
// missing letter means the right is not held.
TEST(Permissions, ModuleNamesCompareWholeAndExactly)
{
    UserSession session;
    session.userName = QStringLiteral("ROSA");
    const struct
    {
        const char* stored;
        bool grantsAgenda;
    } cases[] = {
        {"Agenda", true},   {"agenda", false}, {"Agenda ", false},
        {" Agenda", false}, {"AGENDA", false}, {"Agend", false},
    };
    for (const auto& c : cases) {
        session.permissions = {QString::fromUtf8(c.stored)};
        EXPECT_EQ(HasPermission(session, QStringLiteral("Agenda")), c.grantsAgenda) << c.stored;
    }
    // A longer name does not grant the one it begins with: "Caixa-Apaga tudo" is not "Caixa".
    // Accents count as well, so "servicos" does not stand for "serviços".
    session.permissions = {QStringLiteral("Caixa-Apaga tudo"), QStringLiteral("Cadastro de servicos")};
    EXPECT_FALSE(HasPermission(session, QStringLiteral("Caixa")));
    EXPECT_FALSE(HasPermission(session, QStringLiteral("Cadastro de serviços")));
}

TEST(UserPermissions, ANewUserGetsTheThirtyRowsInOrderAndAHashThatChangesAtEachSave)
{
    test::TempFolder temp;
    UserPermissions users(temp.folder());
    const auto& rows = UserPermissions::defaultRows();
    ASSERT_EQ(rows.size(), 30);
    EXPECT_EQ(rows[0].module, QStringLiteral("Cadastro de clientes"));
    EXPECT_EQ(rows[7].module, QStringLiteral("Agenda"));
    EXPECT_EQ(rows[14].module, QStringLiteral("Caixa-Apaga tudo"));
    EXPECT_EQ(rows[28].module, QStringLiteral("Envia e-mail"));
    // These positions count from 1, hence the minus one: separator 7 is rows[6], the row just
    // before Agenda at rows[7]. Separators are stored as modules named by two blanks and have
    // their place in the thirty.
    for (int separator : {7, 9, 11, 13, 23, 30})
        EXPECT_EQ(rows[separator - 1].module, QStringLiteral("  ")) << separator;

    ASSERT_EQ(users.save(QStringLiteral("D'ÁVILA"), QStringLiteral("segredo"), rows),
              UserPermissions::SaveResult::Saved);
    // The rows come back equal and in the same order, separators included; the apostrophe in the
    // name must survive the SQL.
    EXPECT_EQ(users.rowsOf(QStringLiteral("D'ÁVILA")), rows);
    // User names compare exactly, so the lower-case form names nobody.
    EXPECT_TRUE(users.rowsOf(QStringLiteral("d'ávila")).isEmpty());
    const QStringList first = storedValues(temp.folder(), QStringLiteral("D'ÁVILA"));
    ASSERT_EQ(first.size(), 30);
    // All thirty rows hold one and the same hash. Hashing anew for each row would give thirty
    // texts, as each would have its own salt.
    EXPECT_EQ(first.count(first[0]), 30);
    EXPECT_NE(first[0], QStringLiteral("segredo"));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("segredo"), first[0]));

    users.save(QStringLiteral("D'ÁVILA"), QStringLiteral("segredo"), rows);
    const QStringList second = storedValues(temp.folder(), QStringLiteral("D'ÁVILA"));
    ASSERT_EQ(second.size(), 30);
    // Saving the same password again draws a new salt, so the stored text changes although the
    // password does not.
    EXPECT_NE(second[0], first[0]);
    EXPECT_EQ(Login(temp.folder(), QStringLiteral("segredo")).userName, QStringLiteral("D'ÁVILA"));
}

TEST(UserPermissions, SavingReplacesTheUsersRowsAndReplacesAPlainPasswordByItsHash)
{
    test::TempFolder temp;
    addRow(temp.folder(), QStringLiteral("LIA"), QStringLiteral("lia9"), QStringLiteral("Fluxo"),
           QStringLiteral("Sim"));
    addRow(temp.folder(), QStringLiteral("LIA"), QStringLiteral("lia9"), QStringLiteral("Antigo"),
           QStringLiteral("Sim"));
    addRow(temp.folder(), QStringLiteral("ANA"), QStringLiteral("ana1"), QStringLiteral("Bancos"),
           QStringLiteral("Sim"));
    UserPermissions users(temp.folder());
    // The row without a module name is dropped: three rows go in and two are stored. A row of two
    // blanks is not empty in this sense and would be kept.
    const QList<PermissionRow> rows = {{QStringLiteral("Caixa"), QStringLiteral("Não")},
                                       {QString(), QStringLiteral("Sim")},
                                       {QStringLiteral("Agenda"), QStringLiteral("Sim")}};
    ASSERT_EQ(users.save(QStringLiteral("LIA"), QStringLiteral("lia9"), rows),
              UserPermissions::SaveResult::Saved);
    // "Antigo" and "Fluxo" are gone: the saved list takes the place of the old rows and is not
    // merged with them.
    EXPECT_EQ(users.rowsOf(QStringLiteral("LIA")),
              (QList<PermissionRow>{{QStringLiteral("Caixa"), QStringLiteral("Não")},
                                    {QStringLiteral("Agenda"), QStringLiteral("Sim")}}));
    EXPECT_TRUE(PasswordHash::isHash(storedValues(temp.folder(), QStringLiteral("LIA")).first()));
    // The replacement is limited to the user being saved.
    EXPECT_EQ(users.rowsOf(QStringLiteral("ANA")).size(), 1);
}

TEST(UserPermissions, APasswordHeldByAnotherUserIsRefusedAtSave)
{
    test::TempFolder temp;
    UserPermissions users(temp.folder());
    const auto& rows = UserPermissions::defaultRows();
    users.save(QStringLiteral("ANA"), QStringLiteral("1234"), rows);
    // LIA's row is in clear and has no look-up key, while ANA's rows come from save. The search
    // for a password in use has to cover both kinds.
    addRow(temp.folder(), QStringLiteral("LIA"), QStringLiteral("lia9"), QStringLiteral("Fluxo"),
           QStringLiteral("Sim"));

    EXPECT_TRUE(users.passwordUsedByOther(QStringLiteral("ROSA"), QStringLiteral("1234")));
    EXPECT_TRUE(users.passwordUsedByOther(QStringLiteral("ROSA"), QStringLiteral("lia9")));
    // The user being asked about is left out of the search; otherwise nobody could save her rights
    // again without changing the password.
    EXPECT_FALSE(users.passwordUsedByOther(QStringLiteral("ANA"), QStringLiteral("1234")));
    EXPECT_EQ(users.save(QStringLiteral("ROSA"), QStringLiteral("1234"), rows),
              UserPermissions::SaveResult::PasswordInUse);
    EXPECT_EQ(users.save(QStringLiteral("ROSA"), QStringLiteral("lia9"), rows),
              UserPermissions::SaveResult::PasswordInUse);
    // A refused save leaves no rows behind, not even ones without a password.
    EXPECT_TRUE(users.rowsOf(QStringLiteral("ROSA")).isEmpty());
    // The user's own password is the user's own.
    EXPECT_EQ(users.save(QStringLiteral("ANA"), QStringLiteral("1234"), rows),
              UserPermissions::SaveResult::Saved);
}

TEST(UserPermissions, AFailedSaveLeavesTheOldRows)
{
    test::TempFolder temp;
    UserPermissions users(temp.folder());
    users.save(QStringLiteral("ANA"), QStringLiteral("1234"),
               {{QStringLiteral("Caixa"), QStringLiteral("Sim")}});
    {
        // A rule of the file that refuses one module row makes the save fail half-way.
        DataFile file(temp.folder(), QStringLiteral("a5us.Mdb"));
        // Agenda is accepted and Bancos, the second row, is refused, so the save has already begun
        // to change the table when it fails.
        file.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON a1 WHEN NEW.A4 = 'Bancos' "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    EXPECT_ANY_THROW(users.save(QStringLiteral("ANA"), QStringLiteral("5678"),
                                {{QStringLiteral("Agenda"), QStringLiteral("Sim")},
                                 {QStringLiteral("Bancos"), QStringLiteral("Sim")}}));
    // Caixa is there and Agenda is not: removing the old rows and inserting the new ones must
    // stand or fall together, in one transaction.
    EXPECT_EQ(users.rowsOf(QStringLiteral("ANA")),
              (QList<PermissionRow>{{QStringLiteral("Caixa"), QStringLiteral("Sim")}}));
    // The password is the old one as well, since it is stored in the same rows.
    EXPECT_EQ(Login(temp.folder(), QStringLiteral("1234")).userName, QStringLiteral("ANA"));
}

TEST(UserPermissions, TheAdministratorOfAFreshInstallationHoldsEveryRight)
{
    test::TempFolder temp;
    UserPermissions users(temp.folder());
    // The users table starts without rows, which is what makes this a fresh installation.
    EXPECT_TRUE(users.empty());
    test::FixedClock clock;
    createAdministrator(temp.folder(), ProfessionalStaff(), clock, QStringLiteral("ADMIN"),
                        QStringLiteral("chefe"));
    EXPECT_FALSE(users.empty());
    const LoginResult admin = Login(temp.folder(), QStringLiteral("chefe"));
    EXPECT_EQ(admin.userName, QStringLiteral("ADMIN"));
    // All thirty rows are marked "Sim", separators included, so the count equals that of the
    // default rows.
    EXPECT_EQ(admin.permissions.size(), 30);
    UserSession session;
    applyLogin(session, admin);
    // Asks for every entry of these five groups, so an entry that names a right missing from the
    // default rows fails here with its group and control.
    for (const QString& group : {QStringLiteral("SENHA.menu"), QStringLiteral("SENHA.buttons"),
                                 QStringLiteral("OPERA3"), QStringLiteral("OPERA2"), QStringLiteral("OPERA")})
        for (const MenuEntry& e : MenuCatalog::entries(group))
            EXPECT_TRUE(mayUse(session, e)) << qPrintable(group) << " " << qPrintable(e.control);
}

// The administrator is also entered among the professionals, whose nicknames are the user names. A
// professional who already has that nickname is used again, so no second one is made.
TEST(UserPermissions, TheAdministratorIsTheProfessionalOfItsNickname)
{
    const struct
    {
        const char* what;
        const char* registered; // a professional already in the registry, as typed there
        const char* typed;      // the administrator's name given at the first start
        // The name as it is kept: in capitals, accented letters included, so "d'ávila" becomes
        // "D'ÁVILA".
        const char* nickname;
        // How many professionals there are afterwards: 1 when the name was already registered or
        // the registry was empty, 2 when somebody else was in it.
        int professionals;
    } cases[] = {
        {"an empty registry", nullptr, "Dona Márcia", "DONA MÁRCIA", 1},
        {"the professional is there already", "márcia", "Márcia", "MÁRCIA", 1},
        {"another professional", "ana", "d'ávila", "D'ÁVILA", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder temp;
        test::FixedClock clock;
        ProfessionalStore professionals(temp.folder());
        if (c.registered) {
            ProfessionalRecord r;
            r.code = QStringLiteral("00001");
            r.nickname = QString::fromUtf8(c.registered);
            professionals.save(r);
        }
        createAdministrator(temp.folder(), ProfessionalStaff(), clock, QString::fromUtf8(c.typed),
                            QStringLiteral("chefe"));

        const QString nickname = QString::fromUtf8(c.nickname);
        EXPECT_EQ(professionals.count(), c.professionals);
        EXPECT_TRUE(professionalNicknames(temp.folder()).contains(nickname));
        UserPermissions users(temp.folder());
        EXPECT_TRUE(ProfessionalStaff().nicknames(temp.folder()).contains(nickname));
        EXPECT_EQ(users.rowsOf(nickname), UserPermissions::defaultRows());
        // The user's rows are under the nickname in capitals, not under the name as it was typed.
        EXPECT_EQ(Login(temp.folder(), QStringLiteral("chefe")).userName, nickname);
        const auto code = professionals.findByNickname(nickname);
        // Stops here if nothing was found, since the code is dereferenced from now on.
        ASSERT_TRUE(code);
        EXPECT_EQ(professionals.load(*code)->nickname, nickname);

        // Removing the professional takes the user's rows along. In the third case "ana" remains
        // as a professional, but she never had rows, so the users table is empty there too.
        ASSERT_TRUE(professionals.remove(*code));
        EXPECT_TRUE(users.empty());
    }
}

TEST(UserPermissions, AFailedAdministratorLeavesNoProfessionalBehind)
{
    test::TempFolder temp;
    test::FixedClock clock;
    {
        DataFile file(temp.folder(), QStringLiteral("a5us.Mdb"));
        file.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON a1 WHEN NEW.A4 = 'Bancos' "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    // The users' rows are in a5us.Mdb and the professionals in profi.mdb. A failure in the first
    // file must therefore leave nothing in the second, or a new attempt would begin with a
    // professional who has no user.
    EXPECT_ANY_THROW(createAdministrator(temp.folder(), ProfessionalStaff(), clock, QStringLiteral("ADMIN"),
                                         QStringLiteral("chefe")));
    EXPECT_EQ(ProfessionalStore(temp.folder()).count(), 0);
    EXPECT_TRUE(UserPermissions(temp.folder()).empty());
}

TEST(UserPermissions, UserNamesAreTheProfessionalsNicknamesInOrder)
{
    test::TempFolder temp;
    {
        DataFile file(temp.folder(), QStringLiteral("profi.mdb"));
        int code = 1;
        // The names go in out of alphabetical order with codes 00001 to 00003, so a list ordered
        // by code or by insertion would differ from the expected one.
        for (const char* n : {"ZECA", "ANA", "MARIA"})
            file.exec(QStringLiteral("INSERT INTO CLIENTE (A1, CD) VALUES (?, ?)"),
                      {QString::fromLatin1(n), QStringLiteral("%1").arg(code++, 5, 10, QLatin1Char('0'))});
    }
    EXPECT_EQ(ProfessionalStaff().nicknames(temp.folder()),
              (QStringList{QStringLiteral("ANA"), QStringLiteral("MARIA"), QStringLiteral("ZECA")}));
}

TEST(MenuCatalog, EveryRightNamedByAnEntryIsAModuleOfTheUsersWindow)
{
    QStringList modules;
    for (const PermissionRow& r : UserPermissions::defaultRows())
        modules << r.module;
    // Rights are matched by exact text, so a name spelt differently in the catalogue could never
    // be granted from the users window. Entries that name no right are left out of the check.
    for (const QString& group :
         {QStringLiteral("SENHA.menu"), QStringLiteral("SENHA.buttons"), QStringLiteral("SENHA.tabs"),
          QStringLiteral("OPERA3"), QStringLiteral("OPERA2"), QStringLiteral("OPERA")})
        for (const MenuEntry& e : MenuCatalog::entries(group))
            if (!e.right.isEmpty())
                EXPECT_TRUE(modules.contains(e.right)) << qPrintable(e.control);
    const MenuEntry* cash = MenuCatalog::find(QStringLiteral("OPERA2"), QStringLiteral("Option1"));
    // An entry that is not found gives a null pointer, so the test must stop before reading it.
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->window, QStringLiteral("CAIXA"));
    EXPECT_EQ(cash->right, QStringLiteral("Caixa"));
    const MenuEntry* layout = MenuCatalog::find(QStringLiteral("OPERA"), QStringLiteral("Option7"));
    ASSERT_NE(layout, nullptr);
    // The entry stays in the catalogue and can be found, though it is not shown.
    EXPECT_FALSE(layout->visible);
}

TEST(StartUp, OneProgramPerDataFolder)
{
    test::TempFolder a;
    test::TempFolder b;
    SingleInstance first(a.path());
    SingleInstance second(a.path());
    SingleInstance other(b.path());
    EXPECT_TRUE(first.acquire());
    // Asking again from the object that already holds the folder succeeds and does not count as a
    // second program.
    EXPECT_TRUE(first.acquire());
    // Another object is refused for the same folder even inside one process, while a different
    // folder is free.
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(other.acquire());
}

TEST(StartUp, AFreshFolderGetsTheShippedLayoutAndAnExistingOneKeepsItsChoice)
{
    // False makes the folder without its data files, so preparation has to create them.
    test::TempFolder fresh(false);
    prepareProgramFolder(fresh.folder());
    EXPECT_EQ(readLayoutChoice(fresh.folder()), QStringLiteral("1"));
    // Only the read bits of group and others are kept by the mask: the file with the users'
    // passwords must give neither.
    EXPECT_EQ(QFile::permissions(fresh.file(QStringLiteral("a5us.Mdb"))) &
                  (QFile::ReadOther | QFile::ReadGroup),
              0);
    EXPECT_TRUE(saveLayoutChoice(fresh.folder(), QStringLiteral("2")));
    // Preparation runs at each start, so it must not put the shipped choice "1" back over the
    // saved "2".
    prepareProgramFolder(fresh.folder());
    EXPECT_EQ(readLayoutChoice(fresh.folder()), QStringLiteral("2"));

    // Here the files exist already but hold no layout choice. Preparation does not add one,
    // reading gives an empty text, and saving reports false instead of making a row.
    test::TempFolder emptyTable;
    prepareProgramFolder(emptyTable.folder());
    EXPECT_TRUE(readLayoutChoice(emptyTable.folder()).isEmpty());
    EXPECT_FALSE(saveLayoutChoice(emptyTable.folder(), QStringLiteral("1")));
}

TEST(StartUp, PreparationGivesTheModulePasswordsTheirEmptyRowOnce)
{
    // A fresh folder, and one whose files exist without the row.
    for (const bool filesExist : {false, true}) {
        SCOPED_TRACE(filesExist);
        test::TempFolder temp(filesExist);
        prepareProgramFolder(temp.folder());
        ModulePasswords passwords(temp.folder());
        EXPECT_TRUE(passwords.hasRow());
        // The new row holds empty passwords: an empty entry is right and anything else is wrong.
        EXPECT_EQ(passwords.check(QStringLiteral("A2"), QString()), ModulePasswords::Check::Right);
        EXPECT_EQ(passwords.check(QStringLiteral("A2"), QStringLiteral("x")), ModulePasswords::Check::Wrong);

        // A row that holds passwords is kept as it is, and stays the only one.
        ASSERT_TRUE(passwords.store({{QStringLiteral("A1"), QStringLiteral("chefe")},
                                     {QStringLiteral("A2"), QStringLiteral("agenda")}}));
        prepareProgramFolder(temp.folder());
        // The main password is stored as "chefe" and accepted as "CHEFE", so letter case does not
        // count here as it does in the users' passwords.
        EXPECT_EQ(passwords.checkMain(QStringLiteral("CHEFE")), ModulePasswords::Check::Right);
        // The empty password was right before the passwords were stored; if the second preparation
        // had cleared the row, it would be right again.
        EXPECT_EQ(passwords.check(QStringLiteral("A2"), QString()), ModulePasswords::Check::Wrong);
        DataFile file(temp.folder(), QStringLiteral("CDSE.Mdb"));
        EXPECT_EQ(file.scalar(QStringLiteral("SELECT COUNT(*) FROM CDSEN")).toInt(), 1);
    }
}

TEST(MainScreenData, SalonAndCaptionLine)
{
    test::TempFolder temp;
    // A folder without the row or the site file gives empty values and no error.
    EXPECT_TRUE(readSalonSummary(temp.folder()).name.isEmpty());
    EXPECT_TRUE(readSiteLine(temp.folder()).isEmpty());
    {
        DataFile file(temp.folder(), QStringLiteral("C15.Mdb"));
        file.exec(
            QStringLiteral("INSERT INTO C15 (NOME, FONE, CNPJ) VALUES (?, ?, ?)"),
            {QStringLiteral("salão bela"), QStringLiteral("1133334444"), QStringLiteral("11222333000181")});
        // A second salon row shows that the summary is taken from the first one alone.
        file.exec(QStringLiteral("INSERT INTO C15 (NOME, FONE, CNPJ) VALUES (?, ?, ?)"),
                  {QStringLiteral("Studio Zen"), QStringLiteral("2"), QStringLiteral("3")});
    }
    const SalonSummary s = readSalonSummary(temp.folder());
    EXPECT_EQ(s.name, QStringLiteral("salão bela"));
    EXPECT_EQ(s.phone, QStringLiteral("1133334444"));
    EXPECT_EQ(s.taxNumber, QStringLiteral("11222333000181"));

    QFile site(temp.file(QStringLiteral("SITE.TXT")));
    ASSERT_TRUE(site.open(QIODevice::WriteOnly));
    // The byte E3 is "ã" in that code page and would not be valid at this place in UTF-8, so the
    // reader has to decode the line accordingly.
    site.write("www.sal\xe3o.com.br\r\nsegunda linha\r\n"); // Windows-1252, as old installations wrote it
    site.close();
    // Only the first line is wanted, without its carriage return.
    EXPECT_EQ(readSiteLine(temp.folder()), QStringLiteral("www.salão.com.br"));
}

namespace {

// Gives the look-up key of each of the user's rows in the order they were written, and an empty
// text where a row has none.
QStringList storedKeys(DataFolder& folder, const QString& user)
{
    DataFile file(folder, QStringLiteral("a5us.Mdb"));
    return file.column(QStringLiteral("SELECT CHAVE FROM a1 WHERE a1 = ? ORDER BY rowid"), {user});
}

// The statements that read the users' rows while it lives.
class UserReads
{
public:
    // The observer keeps this object's address, so the object must stay where it is until its
    // destructor takes the observer off. The filter goes by text and so also keeps a DELETE FROM
    // a1.
    UserReads()
    {
        DataFile::setStatementObserver([this](DataFile&, const QString& sql, const QVariantList&) {
            if (sql.contains(QStringLiteral("FROM a1")))
                m_sql << sql;
        });
    }
    // Puts an empty function in place. Left as it was, the observer would be called on a destroyed
    // object by the next statement that runs.
    ~UserReads() { DataFile::setStatementObserver({}); }
    // Hands the statements over and leaves the list empty, so a later call gives only what ran in
    // between.
    QStringList take() { return std::exchange(m_sql, {}); }

private:
    QStringList m_sql;
};

} // namespace

TEST(Login, FindsTheUserByTheLookUpKeyAndChecksThatUsersHashAlone)
{
    test::TempFolder temp;
    UserPermissions users(temp.folder());
    const QList<PermissionRow> rows{{QStringLiteral("Caixa"), QStringLiteral("Sim")},
                                    {QStringLiteral("Agenda"), QStringLiteral("Não")}};
    // Each password is the name in lower case with a 1 after it: ROSA gets "rosa1".
    for (const char* name : {"ANA", "BIA", "ROSA"})
        ASSERT_EQ(users.save(QString::fromLatin1(name), QString::fromLatin1(name).toLower() + u'1', rows),
                  UserPermissions::SaveResult::Saved);

    // Each user's rows carry one key of their own, derived from the password, never the password.
    const QStringList rosa = storedKeys(temp.folder(), QStringLiteral("ROSA"));
    ASSERT_EQ(rosa.size(), 2);
    EXPECT_EQ(rosa[0], rosa[1]);
    EXPECT_FALSE(rosa[0].isEmpty());
    EXPECT_FALSE(rosa[0].contains(QStringLiteral("rosa1")));
    EXPECT_NE(storedKeys(temp.folder(), QStringLiteral("ANA")).value(0), rosa[0]);

    // Right or wrong, the login reads only the rows that carry the typed password's key (and the
    // rows without a key, none here): no other user's hash is checked while every user has one.
    UserReads reads;
    const LoginResult result = Login(temp.folder(), QStringLiteral("rosa1"));
    EXPECT_EQ(result.userName, QStringLiteral("ROSA"));
    EXPECT_EQ(result.permissions, QStringList{QStringLiteral("Caixa")});
    EXPECT_FALSE(Login(temp.folder(), QStringLiteral("rosa2")).identified());
    // Holds the reads of both logins, the right one and the wrong one.
    const QStringList sql = reads.take();
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(sql.isEmpty());
    for (const QString& s : sql)
        EXPECT_TRUE(s.contains(QStringLiteral("WHERE CHAVE = "))) << s.toStdString();

    // A key that names a user whose own hash does not take the password names nobody.
    {
        DataFile file(temp.folder(), QStringLiteral("a5us.Mdb"));
        // ANA's rows keep her own hash but now carry ROSA's key, so the key for "rosa1" leads to
        // both users.
        file.exec(QStringLiteral("UPDATE a1 SET CHAVE = ? WHERE a1 = 'ANA'"), {rosa[0]});
    }
    // The key only picks the candidates and the hash decides: ANA's does not take this password,
    // which leaves ROSA alone.
    EXPECT_EQ(Login(temp.folder(), QStringLiteral("rosa1")).userName, QStringLiteral("ROSA"));
    // The key for "ana1" is on no row any more, and only rows without a key are tried besides, so
    // ANA is not found although her hash is right.
    EXPECT_FALSE(Login(temp.folder(), QStringLiteral("ana1")).identified());
}

TEST(Login, RowsWithoutAKeyGetItAtTheirUsersNextRightLogin)
{
    test::TempFolder temp;
    const QString ana = HashPassword(QStringLiteral("ana1"));
    addRow(temp.folder(), QStringLiteral("ANA"), ana, QStringLiteral("Caixa"), QStringLiteral("Sim"));
    addRow(temp.folder(), QStringLiteral("ANA"), ana, QStringLiteral("Agenda"), QStringLiteral("Sim"));
    addRow(temp.folder(), QStringLiteral("LIA"), QStringLiteral("lia9"), QStringLiteral("Fluxo"),
           QStringLiteral("Sim"));

    // A wrong password must not leave a key behind, as that key would belong to a password the
    // user does not have.
    EXPECT_FALSE(Login(temp.folder(), QStringLiteral("ana2")).identified());
    EXPECT_EQ(storedKeys(temp.folder(), QStringLiteral("ANA")), (QStringList{QString(), QString()}));

    EXPECT_EQ(Login(temp.folder(), QStringLiteral("ana1")).userName, QStringLiteral("ANA"));
    const QStringList keys = storedKeys(temp.folder(), QStringLiteral("ANA"));
    EXPECT_FALSE(keys.value(0).isEmpty());
    // The key goes on all the user's rows at once, as the hash does.
    EXPECT_EQ(keys.value(0), keys.value(1));
    EXPECT_EQ(storedValues(temp.folder(), QStringLiteral("ANA")), (QStringList{ana, ana}))
        << "a current hash stays";
    // Another user's login gives LIA nothing: her key can only be derived from her own password.
    EXPECT_EQ(storedKeys(temp.folder(), QStringLiteral("LIA")), QStringList{QString()});

    // The user kept in clear gets today's hash and the key at once; both users still log in.
    EXPECT_EQ(Login(temp.folder(), QStringLiteral("lia9")).userName, QStringLiteral("LIA"));
    EXPECT_TRUE(PasswordHash::isHash(storedValues(temp.folder(), QStringLiteral("LIA")).value(0)));
    EXPECT_FALSE(storedKeys(temp.folder(), QStringLiteral("LIA")).value(0).isEmpty());
    // Both users have keys now, so these two logins find them by key and no longer among the rows
    // without one.
    EXPECT_EQ(Login(temp.folder(), QStringLiteral("ana1")).userName, QStringLiteral("ANA"));
    EXPECT_EQ(Login(temp.folder(), QStringLiteral("lia9")).userName, QStringLiteral("LIA"));
}

TEST(Login, EachFolderDerivesItsKeysUnderASaltOfItsOwn)
{
    test::TempFolder one, two;
    for (test::TempFolder* t : {&one, &two})
        UserPermissions(t->folder())
            .save(QStringLiteral("ANA"), QStringLiteral("1234"), UserPermissions::defaultRows());
    // The same name and password give different keys in two folders, so a key copied from one
    // folder leads to nobody in another.
    EXPECT_NE(storedKeys(one.folder(), QStringLiteral("ANA")).value(0),
              storedKeys(two.folder(), QStringLiteral("ANA")).value(0));

    // A users file that lost its salt gets a new one; the keys made under the old one are
    // dropped with it, and each user logs in as before and gets a new key.
    {
        DataFile file(one.folder(), QStringLiteral("a5us.Mdb"));
        // The table SAL holds the salt that the look-up keys are derived under.
        file.exec(QStringLiteral("DELETE FROM SAL"));
    }
    // No old key can be matched under a new salt, so this login has to find ANA by her hash, as
    // with rows that never had a key.
    EXPECT_EQ(Login(one.folder(), QStringLiteral("1234")).userName, QStringLiteral("ANA"));
    EXPECT_FALSE(storedKeys(one.folder(), QStringLiteral("ANA")).value(0).isEmpty());
    // The second login goes by the key that the first one wrote, which shows that the new salt was
    // stored and is used again.
    EXPECT_EQ(Login(one.folder(), QStringLiteral("1234")).userName, QStringLiteral("ANA"));
}

namespace {

// Joins user, password value, key, module and right into one text per row, in row order, for
// comparing the table before and after a login.
QStringList everyUserRow(DataFolder& folder)
{
    DataFile file(folder, QStringLiteral("a5us.Mdb"));
    return file.column(QStringLiteral(
        "SELECT a1 || '|' || a2 || '|' || CHAVE || '|' || A4 || '|' || A5 FROM a1 ORDER BY rowid"));
}

} // namespace

// Rows that give two users one password, as another tool or an older version may have written
// them (the users window refuses a password in use): whichever way they were written, the password
// names nobody, nothing is written, and once one of the two changes it each comes in alone.
TEST(Login, APasswordOfTwoUsersLogsNobodyIn)
{
    // First, ANA's rows repeat ROSA's hash and key. Second, they have a hash of their own, with
    // another salt, under the same key. Third, no row of either has a key, and ROSA's password is
    // a hash while ANA's is in clear.
    enum class Copy { RowsOfAnotherUser, OwnHashUnderTheSameKey, RowsWithoutKeys };
    for (Copy copy : {Copy::RowsOfAnotherUser, Copy::OwnHashUnderTheSameKey, Copy::RowsWithoutKeys}) {
        SCOPED_TRACE(int(copy));
        test::TempFolder temp;
        UserPermissions users(temp.folder());
        const QList<PermissionRow> rosaRights{{QStringLiteral("Caixa"), QStringLiteral("Sim")},
                                              {QStringLiteral("Agenda"), QStringLiteral("Não")}};
        const QList<PermissionRow> anaRights{{QStringLiteral("Agenda"), QStringLiteral("Sim")},
                                             {QStringLiteral("Bancos"), QStringLiteral("Sim")}};
        // LIA stands apart with a password of her own, to show that the shared one does not get in
        // her way.
        ASSERT_EQ(users.save(QStringLiteral("LIA"), QStringLiteral("lia9"), rosaRights),
                  UserPermissions::SaveResult::Saved);
        if (copy == Copy::RowsWithoutKeys) {
            addRow(temp.folder(), QStringLiteral("ROSA"), HashPassword(QStringLiteral("rosa1")),
                   QStringLiteral("Caixa"), QStringLiteral("Sim"));
            addRow(temp.folder(), QStringLiteral("ANA"), QStringLiteral("rosa1"), QStringLiteral("Agenda"),
                   QStringLiteral("Sim"));
            addRow(temp.folder(), QStringLiteral("ANA"), QStringLiteral("rosa1"), QStringLiteral("Bancos"),
                   QStringLiteral("Sim"));
        } else {
            ASSERT_EQ(users.save(QStringLiteral("ROSA"), QStringLiteral("rosa1"), rosaRights),
                      UserPermissions::SaveResult::Saved);
            DataFile file(temp.folder(), QStringLiteral("a5us.Mdb"));
            // Within one folder a password always gives the same key, so ROSA's stored key is also
            // the one ANA's rows would get for this password.
            const QString key = storedKeys(temp.folder(), QStringLiteral("ROSA")).value(0);
            const QString hash = copy == Copy::RowsOfAnotherUser
                                     ? storedValues(temp.folder(), QStringLiteral("ROSA")).value(0)
                                     : HashPassword(QStringLiteral("rosa1"));
            // Inserted directly, because save would answer PasswordInUse.
            for (const PermissionRow& row : anaRights)
                file.exec(QStringLiteral("INSERT INTO a1 (a1, a2, CHAVE, A4, A5) VALUES ('ANA', ?, ?, ?, ?)"),
                          {hash, key, row.module, row.right});
        }
        // Taken once all the rows are written, as the state that the refused login must leave.
        const QStringList before = everyUserRow(temp.folder());

        const LoginResult shared = Login(temp.folder(), QStringLiteral("rosa1"));
        EXPECT_FALSE(shared.identified());
        // Both a shared and a wrong password leave the result unidentified; this flag is what
        // tells them apart.
        EXPECT_TRUE(shared.shared);
        EXPECT_TRUE(shared.userName.isEmpty());
        EXPECT_TRUE(shared.permissions.isEmpty());
        // A right login would add missing keys and replace clear text by a hash. Here neither may
        // happen, since it is not known whose login it is.
        EXPECT_EQ(everyUserRow(temp.folder()), before);
        // Another user's password is as good as ever, and a wrong one is no shared one.
        EXPECT_EQ(Login(temp.folder(), QStringLiteral("lia9")).userName, QStringLiteral("LIA"));
        const LoginResult wrong = Login(temp.folder(), QStringLiteral("rosa2"));
        EXPECT_FALSE(wrong.identified());
        EXPECT_FALSE(wrong.shared);

        // ANA is given a password of her own in "Permissões": each user has her rights alone.
        ASSERT_EQ(users.save(QStringLiteral("ANA"), QStringLiteral("ana2"), anaRights),
                  UserPermissions::SaveResult::Saved);
        // The rows are still ROSA's own, and with ANA's changed the same password names one user
        // again.
        const LoginResult rosa = Login(temp.folder(), QStringLiteral("rosa1"));
        EXPECT_EQ(rosa.userName, QStringLiteral("ROSA"));
        // Agenda is marked "Não" for ROSA, or has no row in the third case; getting it here would
        // mean that ANA's rights had been mixed in.
        EXPECT_EQ(rosa.permissions, QStringList{QStringLiteral("Caixa")});
        const LoginResult ana = Login(temp.folder(), QStringLiteral("ana2"));
        EXPECT_EQ(ana.userName, QStringLiteral("ANA"));
        EXPECT_EQ(ana.permissions, (QStringList{QStringLiteral("Agenda"), QStringLiteral("Bancos")}));
    }
}
