/*
 * Sends one composed e-mail over SMTP with libcurl and turns whatever happens into a
 * MailSendResult. The message is composed and the settings are checked first, so that those faults
 * are reported without opening a connection. A fresh curl handle then pulls the composed bytes
 * through a read callback, and the code it returns is translated twice: into a Portuguese sentence
 * for the user, and into a flag telling whether other messages would fail too. Sends share nothing
 * but the one-time libcurl setup.
 */
#include "communication/MailSender.h"

#include "communication/HostPort.h"

#include <QByteArray>
#include <QFileInfo>

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace tervix {

namespace {

// libcurl's global state is made once, before any send, whichever thread sends first.
void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The read position in the composed message. The offset runs from 0 to the size of the bytes and
// no further, so the subtraction in readUpload cannot go negative before it becomes a size_t.
struct Upload
{
    QByteArray bytes;
    qsizetype offset = 0;
};

// libcurl calls this repeatedly for the next piece of the message; returning 0 means the data has
// ended. With 20000 bytes and a buffer of 16384, the calls return 16384, then 3616, then 0.
size_t readUpload(char* buffer, size_t size, size_t count, void* userData)
{
    auto* upload = static_cast<Upload*>(userData);
    const size_t left = size_t(upload->bytes.size() - upload->offset);
    const size_t n = qMin(left, size * count);
    std::memcpy(buffer, upload->bytes.constData() + upload->offset, n);
    upload->offset += qsizetype(n);
    return n;
}

// The response is the last code the SMTP server gave, or 0 when none came. It is consulted only
// for codes that do not themselves say what went wrong.
QString userMessage(CURLcode code, const SmtpServer& server, long response)
{
    const QString where = server.host + u':' + QString::number(server.port);
    switch (code) {
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("O servidor SMTP \"%1\" não é um endereço válido.").arg(server.host);
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("O servidor SMTP \"%1\" não foi encontrado.").arg(server.host);
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Não foi possível conectar ao servidor SMTP %1.").arg(where);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("O servidor SMTP recusou o usuário ou a senha.");
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("O servidor SMTP %1 não oferece conexão segura (STARTTLS); por segurança o "
                              "e-mail não foi enviado.")
            .arg(where);
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("O certificado do servidor SMTP %1 não é confiável; o e-mail não foi enviado.")
            .arg(where);
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("O arquivo de certificados configurado não pode ser lido: %1")
            .arg(server.caFile);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Falha na conexão segura com o servidor SMTP %1.").arg(where);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        // A broken transfer can also be how libcurl reports a refusal. An SMTP code of 400 or more
        // settles it: 550 is shown as a refused e-mail with its number, while 0 or 250 is shown as
        // an interrupted connection.
        if (response >= 400)
            return QStringLiteral("O servidor SMTP recusou o e-mail (código %1).").arg(response);
        return QStringLiteral("A conexão com o servidor SMTP %1 foi interrompida.").arg(where);
    default:
        if (response >= 400)
            return QStringLiteral("O servidor SMTP recusou o e-mail (código %1).").arg(response);
        return QStringLiteral("O e-mail não pôde ser enviado pelo servidor SMTP %1.").arg(where);
    }
}

// Failures of the connection or the login: another recipient would fare no better.
bool failsEveryMessage(CURLcode code)
{
    // Send and receive errors are left to the default, because the server may have refused just
    // this address. A code added here stops a whole series of messages, so it must not depend on
    // the recipient.
    switch (code) {
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_LOGIN_DENIED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
        return true;
    default:
        return false;
    }
}

// These deleters let unique_ptr release libcurl's objects on every way out of send.
struct CurlDeleter
{
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter
{
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

} // namespace

QString SmtpServer::url() const
{
    const QString shownHost = host.contains(u':') ? u'[' + host + u']' : host;
    return (implicitTls() ? QStringLiteral("smtps://") : QStringLiteral("smtp://")) + shownHost + u':' +
           QString::number(port) + u'/';
}

SmtpServer SmtpServer::fromField(const QString& field)
{
    SmtpServer s;
    // The port already set in the new struct serves as the default, so the fallback of 587 is
    // written in one place only.
    const HostPort where = HostPort::fromField(field, s.port);
    s.host = where.host;
    s.port = where.port;
    return s;
}

MailSendResult MailSender::send(const MailMessage& message) const
{
    MailSendResult result;
    const ComposedMail composed = MailComposer::compose(message);
    if (!composed.ok()) {
        result.error = composed.error;
        // When the fault lies with this recipient alone, the caller can still go on to the next
        // one.
        result.everyMessageFails = !composed.recipientOnly;
        return result;
    }
    if (m_server.host.isEmpty()) {
        result.error = QStringLiteral("O servidor SMTP não foi informado na configuração do e-mail.");
        result.everyMessageFails = true;
        return result;
    }
    // Checked here so that a wrong path is reported before the server is contacted. The text is
    // the same one userMessage gives for CURLE_SSL_CACERT_BADFILE.
    if (!m_server.caFile.isEmpty() && !QFileInfo(m_server.caFile).isReadable()) {
        result.error = QStringLiteral("O arquivo de certificados configurado não pode ser lido: %1")
                           .arg(m_server.caFile);
        result.everyMessageFails = true;
        return result;
    }

    initCurl();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        result.error = QStringLiteral("O envio de e-mail não pôde ser iniciado.");
        result.everyMessageFails = true;
        return result;
    }
    CURL* c = curl.get();
    // libcurl copies the option strings, but it keeps plain pointers to this buffer, to the
    // recipient list and to the upload. All three must stay alive until the transfer is over.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray url = m_server.url().toUtf8();
    const QByteArray user = m_server.user.toUtf8();
    const QByteArray password = m_server.password.toUtf8();
    const QByteArray from = '<' + message.from.toLatin1() + '>';
    const QByteArray to = '<' + message.to.toLatin1() + '>';
    const QByteArray caFile = QFileInfo(m_server.caFile).absoluteFilePath().toLocal8Bit();
    std::unique_ptr<curl_slist, ListDeleter> recipients(curl_slist_append(nullptr, to.constData()));
    Upload upload{composed.bytes, 0};

    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps libcurl from using signals for its timeouts, which would not work properly when the
    // send runs in a worker thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Whatever text ends up in the host field, the handle can speak no protocol but SMTP.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // curl_easy_setopt is variadic and reads a long for numeric options, so the int fields must be
    // converted explicitly.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(m_server.connectTimeoutSeconds));
    // This limits the wait for each answer, not the whole send, so a large message on a slow line
    // is not cut off while the server keeps answering.
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_server.answerTimeoutSeconds));
    // CURLUSESSL_ALL makes the transfer fail when STARTTLS is not available; the weaker
    // CURLUSESSL_TRY would carry on in clear.
    if (!m_server.implicitTls())
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to name the host being contacted; the option above
    // checks only who signed it.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // The test is on the setting and not on the absolute path, which need not be empty when the
    // setting is.
    if (!m_server.caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    // Without a user no login is attempted, as a server that takes mail without one expects.
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    // Upload mode is what makes libcurl send a message; the envelope addresses above are given
    // apart from its content.
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(composed.bytes.size()));

    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK) {
        result.sent = true;
        return result;
    }
    long response = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response);
    result.error = userMessage(code, m_server, response);
    result.everyMessageFails = failsEveryMessage(code);
    // The buffer starts zeroed, so an empty first character means libcurl left no text and its
    // general one is used. Both arguments go in a single arg call, so a "%2" inside libcurl's text
    // is not replaced. A failed connection ends in "(7)".
    result.detail = QStringLiteral("%1 (%2)").arg(
        QString::fromLocal8Bit(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code)),
        QString::number(code));
    return result;
}

} // namespace tervix
