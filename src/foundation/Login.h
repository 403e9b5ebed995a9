#pragma once

#include <QString>
#include <QStringList>

namespace tervix {

class Clock;
class DataFolder;
class Staff;
struct UserSession;

// What a password gives at the login: the user's name and the module names stored "Sim", in
// stored order. An empty name means the password identifies nobody.
struct LoginResult
{
    QString userName;
    QStringList permissions;
    bool identified() const { return !userName.isEmpty(); }
};

// Looks the typed password up among the stored users (a5us.Mdb): its look-up key (LoginKey) finds
// the user, whose own hash is then checked, so a login costs the same with one user or thirty.
// The typed text is only handed to LoginKey, VerifyPassword and HashPassword: never put in a
// query, shown or stored in clear. A right password stored in an older form (a heavier hash, or
// in clear, or without its key) is stored again in today's. Throws DataError.
LoginResult Login(DataFolder& folder, const QString& typedPassword);

// Replaces the user part of the session whole (a second login leaves nothing of the first).
void applyLogin(UserSession& session, const LoginResult& result);

// A fresh installation has no user: the administrator given at the first start becomes the
// professional of that nickname (added, admitted today, when the registry has none) and its user
// with every module row "Sim", in one transaction (see Staff::enrolUser). Throws DataError.
void createAdministrator(DataFolder& folder, const Staff& staff, const Clock& clock, const QString& name,
                         const QString& password);

} // namespace tervix
