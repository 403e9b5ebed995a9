#include "foundation/Login.h"

#include "data/Clock.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Transaction.h"
#include "foundation/LoginKey.h"
#include "foundation/PasswordHash.h"
#include "foundation/Staff.h"
#include "foundation/UserPermissions.h"
#include "foundation/UserSession.h"

#include <stdexcept>

namespace tervix {

namespace {

const QString UsersFile = QStringLiteral("a5us.Mdb");

// The password was just given, so this is the moment to store it in today's form: a hash made
// with the heavier limits of earlier versions, or a value kept in clear, is hashed again, and rows
// written before the look-up keys get theirs. A failure here costs nothing but the upgrade (the
// next login tries again), so it does not refuse the login.
void upgradeMatched(DataFile& file, const QString& typedPassword, const QString& key,
                    const QList<UserRow>& matched)
{
    QStringList old;
    for (const UserRow& row : matched)
        if ((row.key != key || PasswordHash::needsRehash(row.stored)) && !old.contains(row.stored))
            old << row.stored;
    if (old.isEmpty())
        return;
    try {
        QStringList fresh;
        for (const QString& stored : std::as_const(old))
            fresh << (PasswordHash::needsRehash(stored) ? HashPassword(typedPassword) : stored);
        Transaction tx(file);
        for (qsizetype i = 0; i < old.size(); ++i)
            file.exec(QStringLiteral("UPDATE a1 SET a2 = ?, CHAVE = ? WHERE a2 = ?"),
                      {fresh[i], key, old[i]});
        tx.commit();
    } catch (const std::runtime_error&) {
        // DataError from the file, or libsodium out of memory: the stored hash still serves.
    }
}

} // namespace

LoginResult Login(DataFolder& folder, const QString& typedPassword)
{
    DataFile file(folder, UsersFile);
    // One derivation finds the user; that user's own hash is then the one checked.
    const QString key = loginkey::derive(typedPassword, loginkey::salt(file));
    const QList<UserRow> matched = UserPermissions::rowsOfPassword(
        file, typedPassword, key, UserPermissions::KeylessRows::WhenKeyFindsNone);

    // Rows without a name are nobody's. Two users taking one password cannot be told apart by it:
    // neither comes in, rather than one of them with both users' rights.
    QString user;
    for (const UserRow& row : matched) {
        if (row.user.isEmpty())
            continue;
        if (!user.isEmpty() && row.user != user) {
            LoginResult shared;
            shared.shared = true;
            return shared;
        }
        user = row.user;
    }
    LoginResult result;
    if (user.isEmpty())
        return result;
    result.userName = user;
    for (const UserRow& row : matched)
        if (row.user == user && row.right == QLatin1String("Sim"))
            result.permissions.append(row.module);
    upgradeMatched(file, typedPassword, key, matched);
    return result;
}

QString sharedPasswordMessage()
{
    return QStringLiteral("Esta senha é de mais de um usuário e precisa ser trocada em \"Permissões\".");
}

void applyLogin(UserSession& session, const LoginResult& result)
{
    session.userName = result.userName;
    session.permissions = result.permissions;
}

void createAdministrator(DataFolder& folder, const Staff& staff, const Clock& clock, const QString& name,
                         const QString& password)
{
    StoredPassword stored;
    {
        DataFile users(folder, UsersFile);
        stored = UserPermissions::storedPassword(users, QStringLiteral("main"), password);
    }
    // The users are the professionals: the administrator is one, so the users window lists the
    // administrator and the registry's deletion takes the user away.
    staff.enrolUser(folder, name, clock.today(), stored, UserPermissions::defaultRows());
}

} // namespace tervix
