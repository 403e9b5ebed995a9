#pragma once

#include <QString>
#include <QStringList>

namespace tervix {

class DataFolder;
struct UserSession;

// What a password gives at the login: the user's name and the module names stored "Sim", in
// stored order. An empty name means the password identifies nobody.
struct LoginResult
{
    QString userName;
    QStringList permissions;
    bool identified() const { return !userName.isEmpty(); }
};

// Looks the typed password up among the stored users (a5us.Mdb). The typed text is only handed
// to VerifyPassword: never put in a query, shown or stored. Throws DataError.
LoginResult Login(DataFolder& folder, const QString& typedPassword);

// Replaces the user part of the session whole (a second login leaves nothing of the first).
void applyLogin(UserSession& session, const LoginResult& result);

// A fresh installation has no user: the administrator given at the first start gets every
// module row "Sim". Throws DataError.
void createAdministrator(DataFolder& folder, const QString& name, const QString& password);

} // namespace tervix
