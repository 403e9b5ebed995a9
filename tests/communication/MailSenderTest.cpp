/*
 * Follows a mail from its fields to its arrival: checking addresses, composing the bytes, reading
 * host and port from the server field, and sending. The MailComposer and SmtpServer tests need no
 * server. The MailSender tests, apart from the first, send to a test server and ask it with
 * receivedFor what arrived, which works because they use a fresh recipient address. message()
 * supplies a valid mail, and a test then changes the part it is about.
 */
#include "support/SmtpTestServer.h"

#include "communication/ClientMail.h"
#include "communication/MailMessage.h"
#include "communication/MailSender.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <QUuid>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// A fixed offset of three hours behind UTC makes the Date header "-0300" whatever zone the machine
// is in.
const QDateTime When(QDate(2026, 12, 17), QTime(10, 30, 5), QTimeZone(-3 * 3600));

MailMessage message(const QString& to)
{
    MailMessage m;
    m.from = QStringLiteral("salao.beleza@exemplo.com.br");
    m.to = to;
    m.subject = QStringLiteral("Promoção de Natal: escova + hidratação à vista");
    // Accents, a percent sign and a line holding a single dot, which in SMTP would end the message
    // if it went out bare.
    m.text = QStringLiteral("Olá, Conceição!\nNesta semana: 20% de desconto.\n.\nAtenciosamente,\nSalão");
    m.date = When;
    return m;
}

// Decodes the "=?UTF-8?B?...?=" words of a folded header value.
QString decodeWords(const QByteArray& value)
{
    // The bytes of all words are joined before decoding, so a character cut between two words
    // would still come out whole here. Text outside the words is dropped.
    QByteArray utf8;
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="));
    auto it = word.globalMatch(QString::fromLatin1(value));
    while (it.hasNext())
        utf8 += QByteArray::fromBase64(it.next().captured(1).toLatin1());
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(MailComposer, AddressesThatCouldBreakTheMessageAreRefused)
{
    // A line break could start a header of its own, such as Bcc. Display names, lists, blanks, a
    // missing or second @ and non-ASCII letters are refused as well, while the apostrophe and plus
    // sign are allowed.
    const struct
    {
        const char* address;
        bool refused;
    } cases[] = {
        {"cliente@exemplo.com.br", false},
        {"joana.d'avila+promo@exemplo.com", false},
        {"", true},
        {"cliente@exemplo.com\r\nBcc: todos@exemplo.com", true},
        {"cliente@exemplo.com\nBcc: todos@exemplo.com", true},
        {"cliente@exemplo.com\r", true},
        {"   ", true},
        {"cliente @exemplo.com", true},
        {"<cliente@exemplo.com>", true},
        {"Cliente <cliente@exemplo.com>", true},
        {"clienteexemplo.com", true},
        {"cliente@", true},
        {"@exemplo.com", true},
        {"a@b@exemplo.com", true},
        {"conceição@exemplo.com", true},
        {"a@b.com, c@d.com", true},
    };
    for (const auto& c : cases) {
        const QString address = QString::fromUtf8(c.address);
        EXPECT_EQ(!MailComposer::addressProblem(address).isEmpty(), c.refused) << c.address;
        MailMessage as = message(address);
        // compose has to apply the same rule to both addresses, so the text is tried as recipient
        // and then as sender.
        EXPECT_EQ(!MailComposer::compose(as).ok(), c.refused) << c.address;
        MailMessage from = message(QStringLiteral("cliente@exemplo.com"));
        from.from = address;
        EXPECT_EQ(!MailComposer::compose(from).ok(), c.refused) << c.address;
    }
    MailMessage subject = message(QStringLiteral("cliente@exemplo.com"));
    for (const char* s : {"Promoção\r\nBcc: todos@exemplo.com", "a\nb", "a\rb"}) {
        subject.subject = QString::fromUtf8(s);
        const ComposedMail composed = MailComposer::compose(subject);
        EXPECT_FALSE(composed.ok()) << s;
        // No bytes come with an error, so there is nothing a caller could send by mistake.
        EXPECT_TRUE(composed.bytes.isEmpty()) << s;
    }
}

TEST(MailComposer, ComposesCanonicalLinesWithEncodedSubject)
{
    MailMessage m = message(QStringLiteral("cliente@exemplo.com"));
    // Long enough to need several encoded words, with a character that takes two bytes at a cut.
    m.subject = QString(40, u'ç') + QStringLiteral(" fim");
    const ComposedMail composed = MailComposer::compose(m);
    ASSERT_TRUE(composed.ok()) << composed.error.toStdString();
    const QByteArray& b = composed.bytes;
    // Every line ends in CR LF and stays short; no bare LF or CR anywhere.
    EXPECT_EQ(b.count("\n"), b.count("\r\n"));
    EXPECT_EQ(b.count("\r"), b.count("\r\n"));
    // Splitting at LF leaves the CR on the line, so it counts towards the 78.
    for (const QByteArray& line : b.split('\n'))
        EXPECT_LE(line.size(), 78) << line.constData();

    const qsizetype headerEnd = b.indexOf("\r\n\r\n");
    ASSERT_GT(headerEnd, 0);
    const QByteArray head = b.left(headerEnd);
    EXPECT_TRUE(head.startsWith("From: salao.beleza@exemplo.com.br\r\nTo: cliente@exemplo.com\r\n"));
    EXPECT_TRUE(head.contains("\r\nDate: 17 Dec 2026 10:30:05 -0300"));
    EXPECT_TRUE(head.contains("\r\nMessage-ID: <"));
    EXPECT_TRUE(head.contains("@exemplo.com.br>\r\n"));
    EXPECT_TRUE(head.contains("\r\nContent-Type: text/plain; charset=UTF-8"));
    const qsizetype s = head.indexOf("Subject: ");
    // Takes what lies between "Subject: ", nine characters, and the Date line, folds included; it
    // relies on Date following Subject directly.
    const QByteArray subject = head.mid(s + 9, head.indexOf("\r\nDate:") - s - 9);
    EXPECT_EQ(decodeWords(subject), m.subject);
    // 40 letters of two bytes and " fim" make 84 bytes, or 112 Base64 characters, more than one
    // line of 78 can hold.
    EXPECT_GT(subject.count("=?UTF-8?B?"), 1);

    // Skips the four bytes of the empty line and joins the Base64 lines before decoding.
    const QByteArray body = QByteArray::fromBase64(b.mid(headerEnd + 4).replace("\r\n", ""));
    EXPECT_EQ(QString::fromUtf8(body), QString(m.text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));

    // A plain ASCII subject stays as typed; one that looks encoded does not.
    EXPECT_EQ(MailComposer::encodeSubject(QStringLiteral("Retorno da cliente")), "Retorno da cliente");
    // If this went out as typed, a mail reader would decode it and show something else than the
    // user wrote.
    EXPECT_TRUE(MailComposer::encodeSubject(QStringLiteral("=?UTF-8?B?abc?=")).startsWith("=?UTF-8?B?"));
}

TEST(SmtpServer, TheServerFieldGivesHostPortAndEncryption)
{
    // Without a port the field means 587, and 465 switches the URL to smtps. Brackets keep the
    // colons of an IPv6 address apart from the port; the host drops them and the URL puts them
    // back. 70000 is above 65535, the highest port, and so is not split off.
    const struct
    {
        const char* field;
        const char* host;
        int port;
        const char* url;
    } cases[] = {
        {"smtp.exemplo.com.br", "smtp.exemplo.com.br", 587, "smtp://smtp.exemplo.com.br:587/"},
        {" smtp.exemplo.com.br ", "smtp.exemplo.com.br", 587, "smtp://smtp.exemplo.com.br:587/"},
        {"smtp.exemplo.com.br:25", "smtp.exemplo.com.br", 25, "smtp://smtp.exemplo.com.br:25/"},
        {"smtp.exemplo.com.br:465", "smtp.exemplo.com.br", 465, "smtps://smtp.exemplo.com.br:465/"},
        {"[::1]:2525", "::1", 2525, "smtp://[::1]:2525/"},
        // A port that is no port leaves the text whole: the connection fails and says so.
        {"smtp.exemplo.com.br:porta", "smtp.exemplo.com.br:porta", 587, nullptr},
        {"smtp.exemplo.com.br:70000", "smtp.exemplo.com.br:70000", 587, nullptr},
    };
    for (const auto& c : cases) {
        const SmtpServer s = SmtpServer::fromField(QString::fromUtf8(c.field));
        EXPECT_EQ(s.host, QString::fromUtf8(c.host)) << c.field;
        EXPECT_EQ(s.port, c.port) << c.field;
        // A null url marks the rows whose URL is not checked.
        if (c.url)
            EXPECT_EQ(s.url(), QString::fromUtf8(c.url)) << c.field;
        EXPECT_EQ(s.connectTimeoutSeconds, 20);
    }
}

TEST(MailSender, ALineBreakInAnAddressIsRefusedBeforeAnyConnection)
{
    // Nothing listens on port 1: a sender that connected first would report the connection.
    SmtpServer dead = SmtpServer::fromField(QStringLiteral("127.0.0.1:1"));
    const MailSendResult r =
        MailSender(dead).send(message(QStringLiteral("cliente@exemplo.com\r\nBcc: todos@exemplo.com")));
    EXPECT_FALSE(r.sent);
    EXPECT_TRUE(r.error.contains(QStringLiteral("quebra de linha"))) << r.error.toStdString();
    // The fault lies in this one message, so others could still go out. An unreachable server or
    // an empty server field, below, would fail them all.
    EXPECT_FALSE(r.everyMessageFails);

    const MailSendResult down = MailSender(dead).send(message(QStringLiteral("cliente@exemplo.com")));
    EXPECT_FALSE(down.sent);
    EXPECT_EQ(down.error, QStringLiteral("Não foi possível conectar ao servidor SMTP 127.0.0.1:1."));
    EXPECT_TRUE(down.everyMessageFails);

    const MailSendResult none =
        MailSender(SmtpServer::fromField(QString())).send(message(QStringLiteral("cliente@exemplo.com")));
    EXPECT_FALSE(none.sent);
    EXPECT_TRUE(none.everyMessageFails);
}

TEST(MailSender, TheServerReceivesExactlyWhatWasTyped)
{
    TERVIX_SMTP_TEST_SERVER(smtp);
    // receivedFor looks messages up by recipient, so the address must not be shared with another
    // test or run.
    const QString to = test::SmtpTestServer::uniqueAddress(QStringLiteral("conceicao"));
    const MailMessage m = message(to);
    const MailSendResult r = MailSender(smtp->server()).send(m);
    ASSERT_TRUE(r.sent) << r.error.toStdString() << " / " << r.detail.toStdString();

    const auto got = smtp->receivedFor(to);
    ASSERT_EQ(got.size(), 1);
    const auto& g = got.first();
    EXPECT_EQ(g.listener, QStringLiteral("starttls"));
    EXPECT_TRUE(g.tls);
    EXPECT_EQ(g.authUser, smtp->user);
    EXPECT_EQ(g.mailFrom, m.from);
    EXPECT_EQ(g.rcptTos, QStringList{to});
    EXPECT_EQ(g.headers.value(QStringLiteral("From")), m.from);
    EXPECT_EQ(g.headers.value(QStringLiteral("To")), to);
    EXPECT_EQ(g.headers.value(QStringLiteral("Subject")), m.subject);
    EXPECT_EQ(g.headers.value(QStringLiteral("Date")), QStringLiteral("Thu, 17 Dec 2026 10:30:05 -0300"));
    EXPECT_TRUE(g.headers.value(QStringLiteral("Message-ID")).endsWith(QStringLiteral("@exemplo.com.br>")));
    ASSERT_EQ(g.parts.size(), 1);
    EXPECT_EQ(g.parts[0].contentType, QStringLiteral("text/plain"));
    EXPECT_EQ(g.parts[0].charset, QStringLiteral("utf-8"));
    EXPECT_EQ(g.parts[0].text, QString(m.text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

TEST(MailSender, ThePasswordGoesAsTypedAndARefusedLoginIsReported)
{
    TERVIX_SMTP_TEST_SERVER(smtp);
    // With no capitals, lowering would change nothing and the login would succeed.
    ASSERT_NE(smtp->password, smtp->password.toLower()) << "the test password needs capitals";
    SmtpServer lowered = smtp->server();
    lowered.password = smtp->password.toLower();
    const QString to = test::SmtpTestServer::uniqueAddress(QStringLiteral("recusado"));
    const MailSendResult r = MailSender(lowered).send(message(to));
    EXPECT_FALSE(r.sent);
    EXPECT_EQ(r.error, QStringLiteral("O servidor SMTP recusou o usuário ou a senha."));
    // A wrong login is not tied to one recipient, so it would stop the whole batch.
    EXPECT_TRUE(r.everyMessageFails);
    EXPECT_TRUE(smtp->receivedFor(to).isEmpty());
}

TEST(MailSender, NeverSendsWithoutAVerifiedEncryptedConnection)
{
    TERVIX_SMTP_TEST_SERVER(smtp);

    // A server that offers no STARTTLS gets no login and no message.
    SmtpServer plain = smtp->server();
    plain.port = smtp->plainPort;
    // A random user name makes the login count below belong to this run alone.
    plain.user = QStringLiteral("ninguem-") + QUuid::createUuid().toString(QUuid::Id128);
    const QString to = test::SmtpTestServer::uniqueAddress(QStringLiteral("claro"));
    const MailSendResult r = MailSender(plain).send(message(to));
    EXPECT_FALSE(r.sent);
    EXPECT_TRUE(r.error.contains(QStringLiteral("STARTTLS"))) << r.error.toStdString();
    EXPECT_TRUE(r.everyMessageFails);
    EXPECT_TRUE(smtp->receivedFor(to).isEmpty());
    // Zero attempts shows that sending stopped before the login, so no password crossed the
    // unencrypted connection.
    EXPECT_EQ(smtp->loginAttempts(plain.user), 0);

    // A certificate no authority vouches for is refused; verification is not switched off.
    SmtpServer untrusted = smtp->server();
    // Without the file that names the test authority, the server's certificate has no one to vouch
    // for it.
    untrusted.caFile.clear();
    const MailSendResult u = MailSender(untrusted).send(message(to));
    EXPECT_FALSE(u.sent);
    EXPECT_TRUE(u.error.contains(QStringLiteral("certificado"))) << u.error.toStdString();
    EXPECT_TRUE(smtp->receivedFor(to).isEmpty());

    // TLS from the first byte, as on port 465.
    SmtpServer implicit = smtp->server();
    implicit.port = smtp->tlsPort;
    // Changing the port is not enough here: the test port need not be 465, so the mode is set by
    // hand.
    implicit.security = SmtpServer::Security::ImplicitTls;
    EXPECT_TRUE(implicit.url().startsWith(QStringLiteral("smtps://")));
    const MailSendResult t = MailSender(implicit).send(message(to));
    ASSERT_TRUE(t.sent) << t.error.toStdString() << " / " << t.detail.toStdString();
    const auto got = smtp->receivedFor(to);
    // The three sends share one address, so a single message also shows that the first two left
    // nothing behind.
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].listener, QStringLiteral("implicit"));
    EXPECT_EQ(got[0].authUser, smtp->user);
}

TEST(MailSender, TheOneClientMailArrivesAsTextAndHtml)
{
    TERVIX_SMTP_TEST_SERVER(smtp);
    const QString to = test::SmtpTestServer::uniqueAddress(QStringLiteral("joana"));
    MailMessage m = message(to);
    m.text = QStringLiteral("Olá, Joana!\nSeu horário: 14h <confirmado>.\nAté já");
    // Built from m.text, which must be set before, so that both parts say the same.
    m.html = ClientMail::htmlBody(QStringLiteral("<p>empresazzz</p><div>textokkk</div>"),
                                  QStringLiteral("Salão Beleza & Cia"), m.text);
    const MailSendResult r = MailSender(smtp->server()).send(m);
    ASSERT_TRUE(r.sent) << r.error.toStdString();
    const auto got = smtp->receivedFor(to);
    ASSERT_EQ(got.size(), 1);
    EXPECT_TRUE(got[0]
                    .headers.value(QStringLiteral("Content-Type"))
                    .startsWith(QStringLiteral("multipart/alternative")));
    // The plain text comes first and the HTML last, because in multipart/alternative the last part
    // a reader can show is preferred.
    ASSERT_EQ(got[0].parts.size(), 2);
    EXPECT_EQ(got[0].parts[0].contentType, QStringLiteral("text/plain"));
    EXPECT_EQ(got[0].parts[0].charset, QStringLiteral("utf-8"));
    // The plain part keeps the angle brackets as typed; the HTML part below escapes them and turns
    // a line break into two br elements.
    EXPECT_EQ(got[0].parts[0].text, QString(m.text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    EXPECT_EQ(got[0].parts[1].contentType, QStringLiteral("text/html"));
    EXPECT_EQ(got[0].parts[1].charset, QStringLiteral("utf-8"));
    EXPECT_EQ(got[0].parts[1].text,
              QStringLiteral("<p>Salão Beleza &amp; Cia</p><div>Olá, Joana!<br><br>Seu horário: 14h "
                             "&lt;confirmado&gt;.<br><br>Até já</div>"));
}
