#pragma once

#include <QString>
#include <QStringList>

namespace tervix {

class Clock;
class DataFolder;
class Staff;
struct UserSession;

// What a password gives at the login: the user's name and the module names stored "Sim", in
// stored order. An empty name means the password identifies nobody; `shared` says why when the
// password is that of more than one user (rows written by another tool or by older versions):
// such a password names nobody, so no session ever holds two users' rights.
struct LoginResult
{
    QString userName;
    QStringList permissions;
    bool shared = false;
    bool identified() const { return !userName.isEmpty(); }
};

// Told when the password typed is that of more than one user.
QString sharedPasswordMessage();

// Looks the typed password up among the stored users (a5us.Mdb): its look-up key (LoginKey) finds
// the user, whose own hash is then checked, so a login costs the same with one user or thirty.
// The typed text is only handed to LoginKey, VerifyPassword and HashPassword: never put in a
// query, shown or stored in clear. A right password stored in an older form (a heavier hash, or
// in clear, or without its key) is stored again in today's. A password that more than one user's
// rows take logs nobody in and writes nothing (LoginResult::shared). Throws DataError.
LoginResult Login(DataFolder& folder, const QString& typedPassword);

// Replaces the user part of the session whole (a second login leaves nothing of the first).
void applyLogin(UserSession& session, const LoginResult& result);

// A fresh installation has no user: the administrator given at the first start becomes the
// professional of that nickname (added, admitted today, when the registry has none) and its user
// with every module row "Sim", in one transaction (see Staff::enrolUser). Throws DataError.
void createAdministrator(DataFolder& folder, const Staff& staff, const Clock& clock, const QString& name,
                         const QString& password);

} // namespace tervix
