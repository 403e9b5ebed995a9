#pragma once

#include "communication/MailMessage.h"

#include <QString>

namespace tervix {

// Where and how the salon's e-mail leaves: an SMTP server reached over an encrypted connection
// only. On port 465 the connection is encrypted from the start (implicit TLS); on any other
// port (587, 25…) the server must accept STARTTLS, or nothing is sent: the password never
// travels in clear. The server's certificate is always verified, against the system's
// authorities or, when `caFile` names one, against that file's.
struct SmtpServer
{
    enum class Security {
        ByPort,      // implicit TLS on 465, STARTTLS required elsewhere
        ImplicitTls, // TLS from the first byte, whatever the port
    };

    QString host;
    int port = 587;
    QString user;
    QString password; // as typed: letter case is the server's business
    QString caFile;   // certificate authorities to trust instead of the system's; empty: the system's
    Security security = Security::ByPort;
    int connectTimeoutSeconds = 20;
    int answerTimeoutSeconds = 60; // a server that connects and then says nothing

    // "smtps://host:port/" or "smtp://host:port/"; an IPv6 address gets its brackets.
    QString url() const;
    bool implicitTls() const { return security == Security::ImplicitTls || port == 465; }

    // The server field of the settings: "host" (port 587) or "host:port" or "[v6]:port".
    // A port that is not a number from 1 to 65535 leaves the whole text as the host, so the
    // connection fails and says so.
    static SmtpServer fromField(const QString& field);
};

struct MailSendResult
{
    bool sent = false; // the server accepted the message
    QString error;     // Portuguese, for the user, when not sent
    QString detail;    // the library's own words, for the log
    // The failure is the server's or the settings' (unreachable, login refused, no secure
    // connection, a bad sender or subject), not this recipient's: no other message would go
    // through either.
    bool everyMessageFails = false;
};

// Sends one message and tells what really happened. Safe to use from a worker thread (each
// send has its own connection); nothing here touches a window.
class MailSender
{
public:
    explicit MailSender(SmtpServer server) : m_server(std::move(server)) {}

    // Composes the message and hands it to the server. A message that cannot be composed (a
    // line break in an address or the subject…) is refused before any connection is made.
    MailSendResult send(const MailMessage& message) const;

    const SmtpServer& server() const { return m_server; }

private:
    SmtpServer m_server;
};

} // namespace tervix
