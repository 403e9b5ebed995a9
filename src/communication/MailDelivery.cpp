#include "communication/MailDelivery.h"

#include <QtConcurrent/QtConcurrentRun>

namespace tervix {

MailDelivery::Send MailDelivery::through(const SmtpServer& server)
{
    return [sender = MailSender(server)](const MailMessage& m) { return sender.send(m); };
}

MailDelivery::MailDelivery(QObject* parent) : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<MailSendResult>::finished, this, [this] {
        m_busy = false;
        emit finished(m_watcher.result());
    });
}

bool MailDelivery::start(Send send, const MailMessage& message)
{
    if (busy())
        return false;
    m_busy = true;
    // An address typed or stored with a blank before or after it is still the address.
    MailMessage trimmed = message;
    trimmed.from = message.from.trimmed();
    trimmed.to = message.to.trimmed();
    // The worker owns copies of everything it reads: the window may close meanwhile.
    m_watcher.setFuture(QtConcurrent::run([send = std::move(send), trimmed] { return send(trimmed); }));
    return true;
}

} // namespace tervix
