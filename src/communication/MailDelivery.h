#pragma once

#include "communication/MailSender.h"

#include <QFutureWatcher>
#include <QObject>

#include <functional>

namespace tervix {

// Sends one e-mail away from the window's thread: the window keeps drawing and answering while
// the server is reached (a dead server holds a send up to the connection time-out), and hears
// the real result on its own thread.
class MailDelivery : public QObject
{
    Q_OBJECT
public:
    // How a message is sent: MailSender's send over a server, or a test's own.
    using Send = std::function<MailSendResult(const MailMessage&)>;
    static Send through(const SmtpServer& server);

    explicit MailDelivery(QObject* parent = nullptr);

    // From start() until `finished` has been emitted.
    bool busy() const { return m_busy; }
    // Starts sending, the addresses without blanks around them; false (nothing started) while
    // another send is under way.
    bool start(Send send, const MailMessage& message);

signals:
    void finished(const tervix::MailSendResult& result);

private:
    QFutureWatcher<MailSendResult> m_watcher;
    bool m_busy = false;
};

} // namespace tervix
