#pragma once

#include <QString>
#include <QStringList>

namespace tervix {

// What the run keeps after the login: the user's name, the permitted module names in their
// stored order, and the salon's name, phone and tax number shown on the main screen.
struct UserSession
{
    QString userName;
    QStringList permissions;
    QString salonName;
    QString salonPhone;
    QString salonTaxNumber;

    bool loggedIn() const { return !userName.isEmpty(); }
};

// Exact, case-sensitive search of a module name in the session's permission list
// ("Agenda" is granted only by "Agenda", not "agenda" or "Agenda ").
bool HasPermission(const UserSession& session, const QString& moduleName);

} // namespace tervix
