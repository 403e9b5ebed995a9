#include "foundation/Login.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "foundation/PasswordHash.h"
#include "foundation/UserPermissions.h"
#include "foundation/UserSession.h"

#include <QHash>

namespace tervix {

LoginResult Login(DataFolder& folder, const QString& typedPassword)
{
    DataFile file(folder, QStringLiteral("a5us.Mdb"));
    QSqlQuery q = file.query(QStringLiteral("SELECT a1, a2, A4, A5 FROM a1 ORDER BY rowid"));
    LoginResult result;
    // Every row of a user carries the same stored value: check each value once.
    QHash<QString, bool> checked;
    while (q.next()) {
        const QString stored = q.value(1).toString();
        auto it = checked.find(stored);
        if (it == checked.end())
            it = checked.insert(stored, VerifyPassword(typedPassword, stored));
        if (!it.value())
            continue;
        result.userName = q.value(0).toString();
        if (q.value(3).toString() == QLatin1String("Sim"))
            result.permissions.append(q.value(2).toString());
    }
    if (result.userName.isEmpty())
        result.permissions.clear();
    return result;
}

void applyLogin(UserSession& session, const LoginResult& result)
{
    session.userName = result.userName;
    session.permissions = result.permissions;
}

void createAdministrator(DataFolder& folder, const QString& name, const QString& password)
{
    UserPermissions(folder).save(name, password, UserPermissions::defaultRows());
}

} // namespace tervix
