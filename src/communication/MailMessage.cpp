/*
 * Checks a message and turns it into the bytes of an Internet e-mail. compose() refuses a bad
 * address or a subject with a line break before it writes a byte, then appends the headers and one
 * text part, or two parts between boundaries when there is HTML. textPart() supplies its own
 * headers, the blank line and the base64 body, so the same block can finish a plain message's
 * headers or stand as one piece of a multipart message.
 */
#include "communication/MailMessage.h"

#include <QUuid>

namespace tervix {

namespace {

const QByteArray CrLf = QByteArrayLiteral("\r\n");

bool hasLineBreak(const QString& s)
{
    return s.contains(u'\r') || s.contains(u'\n');
}

// Text parts are sent in their canonical form: every line break is CR LF.
QString canonicalLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

// MIME allows at most 76 characters in a base64 line. Each line, the last included, gets its CR
// LF, which lets compose() put a boundary straight after it; empty data gives no line at all.
QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray all = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < all.size(); i += 76)
        out += all.mid(i, 76) + CrLf;
    return out;
}

QByteArray textPart(const char* subtype, const QString& text)
{
    return QByteArrayLiteral("Content-Type: text/") + subtype + QByteArrayLiteral("; charset=UTF-8") + CrLf +
           QByteArrayLiteral("Content-Transfer-Encoding: base64") + CrLf + CrLf +
           base64Lines(canonicalLines(text).toUtf8());
}

QString domainOf(const QString& address)
{
    const qsizetype at = address.lastIndexOf(u'@');
    const QString domain = at < 0 ? QString() : address.mid(at + 1);
    return domain.isEmpty() ? QStringLiteral("tervix.local") : domain;
}

QByteArray uniqueToken()
{
    return QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
}

} // namespace

QString MailComposer::addressProblem(const QString& address)
{
    if (address.isEmpty())
        return QStringLiteral("endereço em branco");
    // Tested ahead of the loop, which would also refuse a line break, but would report it as a
    // blank or a forbidden sign.
    if (hasLineBreak(address))
        return QStringLiteral("o endereço tem uma quebra de linha");
    for (const QChar c : address) {
        if (c.unicode() > 0x7E)
            return QStringLiteral("o endereço tem letras acentuadas ou sinais que o e-mail não aceita");
        if (c.unicode() <= 0x20 || QStringLiteral("<>(),;:\"[]\\").contains(c))
            return QStringLiteral("o endereço tem espaços ou sinais que o e-mail não aceita");
    }
    const qsizetype at = address.lastIndexOf(u'@');
    // Refuses a missing or leading @ (at is -1 or 0), a trailing one, and more than one.
    if (at <= 0 || at == address.size() - 1 || address.count(u'@') != 1)
        return QStringLiteral("o endereço não tem a forma nome@provedor");
    return {};
}

QByteArray MailComposer::encodeSubject(const QString& subject)
{
    // 68 characters after the 9 of "Subject: " make 77, within the usual 78 of a header line. Text
    // containing =? is encoded even when it is ASCII, since a mail reader could take it for an
    // encoded word.
    bool plain = subject.size() <= 68 && !subject.contains(QStringLiteral("=?"));
    for (const QChar c : subject)
        plain = plain && c.unicode() >= 0x20 && c.unicode() <= 0x7E;
    if (plain)
        return subject.toLatin1();

    // Encoded words of 39 bytes of UTF-8 (64 characters, so even the first line, after
    // "Subject: ", stays within 78), never a character cut.
    const QByteArray utf8 = subject.toUtf8();
    QList<QByteArray> words;
    qsizetype start = 0;
    while (start < utf8.size()) {
        qsizetype end = qMin(start + 39, utf8.size());
        // Steps back while the next word would begin with a UTF-8 continuation byte (10xxxxxx).
        // With é on bytes 38 and 39, end goes from 39 to 38 and the whole letter opens the next
        // word.
        while (end < utf8.size() && end > start && (quint8(utf8[end]) & 0xC0) == 0x80)
            --end;
        words << QByteArrayLiteral("=?UTF-8?B?") + utf8.mid(start, end - start).toBase64() +
                     QByteArrayLiteral("?=");
        start = end;
    }
    // A line that starts with a space continues the header. Readers drop the white space between
    // neighbouring encoded words, so the subject is joined again without gaps.
    return words.join(CrLf + ' ');
}

ComposedMail MailComposer::compose(const MailMessage& m)
{
    ComposedMail out;
    if (const QString p = addressProblem(m.from); !p.isEmpty()) {
        out.error = QStringLiteral("E-mail do remetente inválido (%1): \"%2\".").arg(p, m.from);
        return out;
    }
    if (const QString p = addressProblem(m.to); !p.isEmpty()) {
        out.error = QStringLiteral("E-mail do destinatário inválido (%1): \"%2\".").arg(p, m.to);
        // Reached only after the sender has passed; with both addresses bad, the sender is
        // reported and the flag stays false.
        out.recipientOnly = true;
        return out;
    }
    if (hasLineBreak(m.subject)) {
        out.error = QStringLiteral("O assunto não pode ter quebra de linha.");
        return out;
    }

    QByteArray& b = out.bytes;
    // Both addresses have passed the ASCII check, so toLatin1 loses nothing.
    b += QByteArrayLiteral("From: ") + m.from.toLatin1() + CrLf;
    b += QByteArrayLiteral("To: ") + m.to.toLatin1() + CrLf;
    b += QByteArrayLiteral("Subject: ") + encodeSubject(m.subject) + CrLf;
    b += QByteArrayLiteral("Date: ") + m.date.toString(Qt::RFC2822Date).toLatin1() + CrLf;
    b += QByteArrayLiteral("Message-ID: <") + uniqueToken() + '@' + domainOf(m.from).toLatin1() + '>' + CrLf;
    b += QByteArrayLiteral("MIME-Version: 1.0") + CrLf;
    if (m.html.isEmpty()) {
        b += textPart("plain", m.text);
        return out;
    }
    // The underscore is outside the base64 alphabet, so the boundary cannot occur within an
    // encoded body.
    const QByteArray boundary = QByteArrayLiteral("=_tervix_") + uniqueToken();
    b += QByteArrayLiteral("Content-Type: multipart/alternative; boundary=\"") + boundary + '"' + CrLf + CrLf;
    b += QByteArrayLiteral("--") + boundary + CrLf + textPart("plain", m.text);
    // HTML comes last because in multipart/alternative the last version a reader can show is the
    // preferred one.
    b += QByteArrayLiteral("--") + boundary + CrLf + textPart("html", m.html);
    b += QByteArrayLiteral("--") + boundary + QByteArrayLiteral("--") + CrLf;
    return out;
}

} // namespace tervix
