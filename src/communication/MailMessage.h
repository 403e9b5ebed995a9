#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tervix {

// One e-mail as the salon writes it: a plain text, or a text with its HTML version. The bytes
// that go to the server are composed here, by us, not by the mail library.
struct MailMessage
{
    QString from;    // the sender's bare address, also the envelope's sender
    QString to;      // the recipient's bare address, also the envelope's recipient
    QString subject; // as typed; encoded for the header when it is not plain ASCII
    QString text;    // the plain text; line breaks become CR LF
    QString html;    // empty: a plain-text e-mail; otherwise multipart/alternative text + HTML
    QDateTime date;  // the Date header (the program's clock)
};

// The message's bytes, or why it cannot be sent. Nothing is composed for a message that could
// carry a header of its own: a line break in an address or in the subject is refused.
struct ComposedMail
{
    QByteArray bytes;
    QString error;              // Portuguese, for the user; empty when composed
    bool recipientOnly = false; // the fault is the recipient's address alone

    bool ok() const { return error.isEmpty(); }
};

class MailComposer
{
public:
    // Lines end in CR LF; headers From, To, Subject, Date, Message-ID, MIME-Version; texts in
    // UTF-8, base64 (so no line is too long and no line starts a dot the server would eat).
    static ComposedMail compose(const MailMessage& message);

    // Why an address cannot go into a header or the envelope (a line break, a blank, angle
    // brackets, no "@", a letter outside ASCII), or empty when it can.
    static QString addressProblem(const QString& address);
    // The subject as a header value: as it is when plain printable ASCII, otherwise RFC 2047
    // encoded words ("=?UTF-8?B?...?="), folded so no header line grows too long.
    static QByteArray encodeSubject(const QString& subject);
};

} // namespace tervix
