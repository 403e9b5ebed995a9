#pragma once

#include "communication/MailSender.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace tervix::test {

// The SMTP server that test.sh starts on the loopback (tests/support/smtp_test_server.py),
// found through the environment test.sh exports. A test that needs it skips, saying why, when
// it is not there (ctest run by hand): TERVIX_SMTP_TEST_SERVER(smtp);
struct SmtpTestServer
{
    int port = 0;      // STARTTLS required
    int tlsPort = 0;   // TLS from the first byte
    int plainPort = 0; // no encryption offered
    QString folder;    // what the server received
    QString caFile;    // its self-signed certificate
    QString user;      // the one login it accepts
    QString password;

    static std::optional<SmtpTestServer> fromEnvironment();
    static QString missing();

    // The STARTTLS listener with the accepted login and the certificate trusted.
    SmtpServer server() const;
    // "host:port" as typed into a settings field.
    QString field() const;

    struct BodyPart
    {
        QString contentType;
        QString charset;
        QString text; // decoded by Python's e-mail parser
    };
    struct Received
    {
        QString listener; // "starttls", "implicit", "plain"
        bool tls = false;
        QString authUser;
        QString mailFrom;
        QStringList rcptTos;
        QMap<QString, QString> headers; // decoded by Python's e-mail parser
        QByteArray raw;
        QList<BodyPart> parts;
    };
    // Every message whose envelope names `recipient`.
    QList<Received> receivedFor(const QString& recipient) const;
    // Every login attempt made with `user` (accepted or not).
    int loginAttempts(const QString& user) const;

    // An address no other test uses, so tests running at once find their own messages.
    static QString uniqueAddress(const QString& name);
};

} // namespace tervix::test

// Declares `name` (an optional SmtpTestServer) or skips the test, saying why.
#define TERVIX_SMTP_TEST_SERVER(name)                                                                        \
    const auto name = ::tervix::test::SmtpTestServer::fromEnvironment();                                     \
    if (!name)                                                                                               \
    GTEST_SKIP() << ::tervix::test::SmtpTestServer::missing().toStdString()
