#include "foundation/Login.h"

#include "catalogue/ProfessionalStore.h"
#include "data/Clock.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Transaction.h"
#include "foundation/PasswordHash.h"
#include "foundation/UserPermissions.h"
#include "foundation/UserSession.h"

#include <QHash>

#include <stdexcept>

namespace tervix {

namespace {

const QString UsersFile = QStringLiteral("a5us.Mdb");

struct UserRow
{
    QString user;
    QString stored;
    QString module;
    QString right;
};

// The password was just given, so this is the moment to store it in today's form: a hash made
// with the heavier limits of earlier versions, or a value kept in clear. A failure here costs
// nothing but the upgrade (the next login tries again), so it does not refuse the login.
void rehashMatched(DataFolder& folder, const QString& typedPassword, const QStringList& matched)
{
    QStringList old;
    for (const QString& stored : matched)
        if (PasswordHash::needsRehash(stored))
            old << stored;
    if (old.isEmpty())
        return;
    try {
        QStringList fresh;
        for (qsizetype i = 0; i < old.size(); ++i)
            fresh << HashPassword(typedPassword);
        DataFile file(folder, UsersFile);
        Transaction tx(file);
        for (qsizetype i = 0; i < old.size(); ++i)
            file.exec(QStringLiteral("UPDATE a1 SET a2 = ? WHERE a2 = ?"), {fresh[i], old[i]});
        tx.commit();
    } catch (const std::runtime_error&) {
        // DataError from the file, or libsodium out of memory: the stored hash still serves.
    }
}

} // namespace

LoginResult Login(DataFolder& folder, const QString& typedPassword)
{
    QList<UserRow> rows;
    // Every row of a user carries the same stored value: each value is checked once, and all of
    // them side by side.
    QStringList values;
    QHash<QString, qsizetype> valueIndex;
    {
        DataFile file(folder, UsersFile);
        QSqlQuery q = file.query(QStringLiteral("SELECT a1, a2, A4, A5 FROM a1 ORDER BY rowid"));
        while (q.next()) {
            UserRow row{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString()};
            if (!valueIndex.contains(row.stored)) {
                valueIndex.insert(row.stored, values.size());
                values << row.stored;
            }
            rows << row;
        }
    }
    const QList<bool> matches = VerifyPasswords(typedPassword, values);

    LoginResult result;
    for (const UserRow& row : rows) {
        if (!matches[valueIndex.value(row.stored)])
            continue;
        result.userName = row.user;
        if (row.right == QLatin1String("Sim"))
            result.permissions.append(row.module);
    }
    if (result.userName.isEmpty()) {
        result.permissions.clear();
        return result;
    }
    QStringList matched;
    for (qsizetype i = 0; i < values.size(); ++i)
        if (matches[i])
            matched << values[i];
    rehashMatched(folder, typedPassword, matched);
    return result;
}

void applyLogin(UserSession& session, const LoginResult& result)
{
    session.userName = result.userName;
    session.permissions = result.permissions;
}

void createAdministrator(DataFolder& folder, const Clock& clock, const QString& name, const QString& password)
{
    const QString hash = HashPassword(password);
    // The users are the professionals: the administrator is one, so the users window lists the
    // administrator and the registry's deletion takes the user away. Both files or neither.
    DataFile file(folder, QStringLiteral("profi.mdb"));
    file.attach(UsersFile, QStringLiteral("us"));
    Transaction tx(file);
    const QString nickname = ProfessionalStore::enrol(file, name, clock.today());
    UserPermissions::add(file, QStringLiteral("us"), nickname, hash, UserPermissions::defaultRows());
    tx.commit();
}

} // namespace tervix
