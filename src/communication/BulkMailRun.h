#pragma once

#include "communication/MailDelivery.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace tervix {

class MailRecipients;

// The send to all: the same message to every row of the recipient list not yet marked "OK",
// first to last, one e-mail at a time away from the window's thread. Each row ends "OK" when
// the server took its e-mail and "ERRO" (with the reason) when not. After the connection or
// the login fails, the rows still to go are marked "ERRO" with that reason without trying:
// none of them could get through. With a stop-every count the run pauses after that many
// e-mails have gone out and waits for the window's resume() or stop().
class BulkMailRun : public QObject
{
    Q_OBJECT
public:
    struct Summary
    {
        int sent = 0;
        int failed = 0;
        bool stopped = false; // the user ended the run at a pause
        QStringList reasons;  // why e-mails were not sent, each reason once, in order

        // The closing message: "Operação realizada." when every e-mail went out.
        QString text() const;
    };

    explicit BulkMailRun(MailRecipients& list, QObject* parent = nullptr);

    // The stop-every count as typed: a whole number above zero, or 0 (no pause).
    static int stopEveryOf(const QString& typed);
    // The question of a pause.
    static QString pauseQuestion(int sent);

    // Sends `message` (its `to` taken from each row) through `send` to the rows as they stand
    // now; the number of rows is taken once, here. Does nothing while a run is under way.
    void start(MailDelivery::Send send, const MailMessage& message, int stopEvery);
    void resume();
    void stop();
    bool running() const { return m_running; }

signals:
    void rowStarted(int row); // the row whose e-mail is being sent
    void paused(int sent);    // `sent` e-mails have gone out: resume() or stop()
    void finished(const tervix::BulkMailRun::Summary& summary);

private:
    void next();
    void rowDone(const MailSendResult& result);
    void finish();

    MailRecipients& m_list;
    MailDelivery::Send m_send;
    MailDelivery m_delivery;
    MailMessage m_message;
    int m_stopEvery = 0;
    int m_rows = 0;
    int m_row = -1;
    int m_sinceStop = 0;
    bool m_running = false;
    bool m_paused = false;
    Summary m_summary;
};

} // namespace tervix
