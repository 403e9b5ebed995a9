/*
 * Gives tests their link to the SMTP test server: its settings come from the environment, its
 * results from the files it leaves in a folder. fromEnvironment comes first, as the other members
 * use the ports, login and folder it fills in. Messages are read from one JSON file each, login
 * attempts from a log with one JSON object per line. Both are read anew at each call, so a later
 * call sees what has arrived since.
 */
#include "SmtpTestServer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace tervix::test {

std::optional<SmtpTestServer> SmtpTestServer::fromEnvironment()
{
    SmtpTestServer s;
    s.port = qEnvironmentVariableIntValue("TERVIX_TEST_SMTP_PORT");
    s.tlsPort = qEnvironmentVariableIntValue("TERVIX_TEST_SMTP_TLS_PORT");
    s.plainPort = qEnvironmentVariableIntValue("TERVIX_TEST_SMTP_PLAIN_PORT");
    s.folder = qEnvironmentVariable("TERVIX_TEST_SMTP_FOLDER");
    s.caFile = qEnvironmentVariable("TERVIX_TEST_SMTP_CA");
    s.user = qEnvironmentVariable("TERVIX_TEST_SMTP_USER");
    s.password = qEnvironmentVariable("TERVIX_TEST_SMTP_PASSWORD");
    // An unset or non-numeric port reads as 0 and so counts as missing. An empty password is let
    // through.
    if (!s.port || !s.tlsPort || !s.plainPort || s.folder.isEmpty() || s.caFile.isEmpty() || s.user.isEmpty())
        return std::nullopt;
    return s;
}

QString SmtpTestServer::missing()
{
    return QStringLiteral("no test SMTP server: TERVIX_TEST_SMTP_* is not set (./test.sh starts one)");
}

SmtpServer SmtpTestServer::server() const
{
    SmtpServer s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port;
    s.user = user;
    s.password = password;
    s.caFile = caFile;
    return s;
}

QString SmtpTestServer::field() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

QList<SmtpTestServer::Received> SmtpTestServer::receivedFor(const QString& recipient) const
{
    QList<Received> found;
    const QDir dir(folder + QStringLiteral("/messages"));
    // Sorting by file name gives the messages a fixed order.
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Content that does not parse gives an empty object, thus no recipients, and the file is
        // skipped below.
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        Received r;
        for (const auto v : o.value(QStringLiteral("rcpt_tos")).toArray())
            r.rcptTos << v.toString();
        // The address must match whole and in the same letter case.
        if (!r.rcptTos.contains(recipient))
            continue;
        r.listener = o.value(QStringLiteral("listener")).toString();
        r.tls = o.value(QStringLiteral("tls")).toBool();
        r.authUser = o.value(QStringLiteral("auth_user")).toString();
        r.mailFrom = o.value(QStringLiteral("mail_from")).toString();
        const QJsonObject headers = o.value(QStringLiteral("headers")).toObject();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            r.headers.insert(it.key(), it.value().toString());
        r.raw = QByteArray::fromBase64(o.value(QStringLiteral("raw")).toString().toLatin1());
        for (const auto v : o.value(QStringLiteral("parts")).toArray()) {
            const QJsonObject p = v.toObject();
            r.parts.append({p.value(QStringLiteral("content_type")).toString(),
                            p.value(QStringLiteral("charset")).toString(),
                            p.value(QStringLiteral("text")).toString()});
        }
        found.append(r);
    }
    return found;
}

int SmtpTestServer::loginAttempts(const QString& user) const
{
    QFile f(folder + QStringLiteral("/logins.jsonl"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    int n = 0;
    // The parameter hides the member of the same name, so attempts with a login other than the
    // accepted one can be counted.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.isEmpty() &&
            QJsonDocument::fromJson(line).object().value(QStringLiteral("user")).toString() == user)
            ++n;
    return n;
}

QString SmtpTestServer::uniqueAddress(const QString& name)
{
    return name + u'.' + QUuid::createUuid().toString(QUuid::Id128).left(12) +
           QStringLiteral("@cliente.test");
}

} // namespace tervix::test
