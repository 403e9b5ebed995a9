#pragma once

#include "communication/RemoteDatabase.h"

#include <QString>
#include <QUrl>

namespace tervix {

class SecretBox;

// Where the web upload sends the salon's data: the online service's database server and the
// addresses of its pages. They belong to the service, so the program carries none of them:
// they are per-user settings (QSettings, group "Web") written when the program is installed.
// The connection's password is kept protected (SecretBox); one written there in clear by the
// installer is protected the first time it is read.
struct UploadSettings
{
    QString server; // "host" (port 3306) or "host:port"
    QString database;
    QString user;
    QString password; // unprotected
    QString caFile;   // certificate authorities of the service's server; empty: the system's
    QString pages;    // the address the pages index.asp and saiba.asp are found under
    QString site;     // the site address shown to the salon

    static const char* const ServerKey;   // "Web/server"
    static const char* const DatabaseKey; // "Web/database"
    static const char* const UserKey;     // "Web/user"
    static const char* const PasswordKey; // "Web/password"
    static const char* const CaFileKey;   // "Web/caFile"
    static const char* const PagesKey;    // "Web/pages"
    static const char* const SiteKey;     // "Web/site"

    // Throws DataError when a protected password cannot be opened with this installation's key.
    static UploadSettings load(const SecretBox& box);

    // Server, database and user are there (the password may be empty on the service's side).
    bool complete() const;
    RemoteServer remoteServer() const;

    // The service's login page for the salon: index.asp with the login only. The password is
    // never put into an address (it would stay in the browser's history and the server's logs).
    QUrl loginPage(const QString& login) const;
    // The page "Saiba mais" opens.
    QUrl infoPage() const;

private:
    QUrl page(const QString& name) const;
};

} // namespace tervix
