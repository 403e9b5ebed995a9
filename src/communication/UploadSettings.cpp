/*
 * Holds the settings of the online service, read from QSettings, and derives from them the
 * database connection and the addresses of its pages. The password is unprotected on loading, and
 * one found in clear is written back protected, so load can also change the settings. Page
 * addresses are all built by page, which gives an empty QUrl when no usable address results.
 */
#include "communication/UploadSettings.h"

#include "communication/HostPort.h"
#include "data/DataError.h"
#include "foundation/SecretBox.h"

#include <QSettings>
#include <QUrlQuery>

namespace tervix {

const char* const UploadSettings::ServerKey = "Web/server";
const char* const UploadSettings::DatabaseKey = "Web/database";
const char* const UploadSettings::UserKey = "Web/user";
const char* const UploadSettings::PasswordKey = "Web/password";
const char* const UploadSettings::CaFileKey = "Web/caFile";
const char* const UploadSettings::PagesKey = "Web/pages";
const char* const UploadSettings::SiteKey = "Web/site";

namespace {

QString text(const QSettings& settings, const char* key)
{
    // A missing key gives an empty text, so it cannot be told from a setting left blank.
    return settings.value(QLatin1String(key)).toString();
}

} // namespace

UploadSettings UploadSettings::load(const SecretBox& box)
{
    QSettings settings;
    UploadSettings s;
    // Stray spaces around the server, database and pages are dropped, while the user is kept
    // exactly as stored, since a space there could be part of the login.
    s.server = text(settings, ServerKey).trimmed();
    s.database = text(settings, DatabaseKey).trimmed();
    s.user = text(settings, UserKey);
    s.caFile = text(settings, CaFileKey);
    s.pages = text(settings, PagesKey).trimmed();
    s.site = text(settings, SiteKey);
    // Kept in its stored form, because the check after unprotecting needs it to see whether the
    // password was still in clear.
    const QString stored = text(settings, PasswordKey);
    try {
        s.password = box.unprotect(stored);
    } catch (const DataError& e) {
        throw DataError(
            QStringLiteral("A senha da conexão do serviço online guardada neste computador não pode ser "
                           "lida com a chave desta instalação; ela deve ser configurada de novo."),
            e.detail());
    }
    // The installer wrote it in clear: from now on it is kept protected.
    if (!stored.isEmpty() && !SecretBox::isProtected(stored))
        settings.setValue(QLatin1String(PasswordKey), box.protect(s.password));
    return s;
}

bool UploadSettings::complete() const
{
    // The password and the certificate file are not required here, and neither are the page
    // addresses, which the database connection does not use.
    return !server.isEmpty() && !database.isEmpty() && !user.isEmpty();
}

RemoteServer UploadSettings::remoteServer() const
{
    RemoteServer r;
    // Without a port in the field, the default of RemoteServer applies: "db" gives port 3306, and
    // "db:3307" gives 3307.
    const HostPort where = HostPort::fromField(server, r.port);
    r.host = where.host;
    r.port = where.port;
    r.database = database;
    r.user = user;
    r.password = password;
    r.caFile = caFile;
    return r;
}

QUrl UploadSettings::page(const QString& name) const
{
    if (pages.isEmpty())
        return {};
    // Resolving a relative name replaces whatever follows the last slash. With a base path of
    // "/app", "index.asp" would become "/index.asp"; the added slash makes it "/app/index.asp".
    QString base = pages;
    if (!base.endsWith(u'/'))
        base += u'/';
    const QUrl url = QUrl(base).resolved(QUrl(name));
    // An invalid address is returned as an empty one, so callers need to test only isEmpty.
    return url.isValid() ? url : QUrl();
}

QUrl UploadSettings::loginPage(const QString& login) const
{
    QUrl url = page(QStringLiteral("index.asp"));
    // Stops here because adding a query would make the empty address look like a real one.
    if (url.isEmpty())
        return url;
    QUrlQuery query;
    // The login goes in as a query item, so "ana" gives "index.asp?NOME=ana"; no password is put
    // in the address.
    query.addQueryItem(QStringLiteral("NOME"), login);
    url.setQuery(query);
    return url;
}

QUrl UploadSettings::infoPage() const
{
    return page(QStringLiteral("saiba.asp"));
}

} // namespace tervix
