/*
 * Walks the recipient list with a single row index that survives between events instead of a
 * blocking loop. Each step hands one e-mail to the delivery object and returns; its result marks
 * the row, updates the counts, and then either queues the next step, pauses or closes the run. Two
 * flags guard the entry points: a run cannot be started twice, and a pause can be answered only
 * once.
 */
#include "communication/BulkMailRun.h"

#include "communication/MailRecipients.h"

namespace tervix {

// Stopping is tested first, so an interrupted run without failures still gets its own message.
// With 8 sent and 2 failed for one shared reason, the text has two lines: the counts, then that
// reason.
QString BulkMailRun::Summary::text() const
{
    QStringList lines;
    if (stopped)
        lines << QStringLiteral(
                     "Envio interrompido: %1 e-mail(s) enviado(s), %2 não enviado(s). As linhas sem "
                     "\"OK\" serão enviadas no próximo \"Enviar para todos\".")
                     .arg(sent)
                     .arg(failed);
    else if (failed == 0)
        return QStringLiteral("Operação realizada.");
    else
        lines << QStringLiteral("Operação realizada com falhas: %1 e-mail(s) enviado(s), %2 não enviado(s) "
                                "(marcados com \"ERRO\").")
                     .arg(sent)
                     .arg(failed);
    return (lines + reasons).join(u'\n');
}

BulkMailRun::BulkMailRun(MailRecipients& list, QObject* parent)
    : QObject(parent), m_list(list), m_delivery(this)
{
    connect(&m_delivery, &MailDelivery::finished, this, &BulkMailRun::rowDone);
}

// Surrounding spaces are dropped, so " 20 " gives 20; "", "abc", "-5" and a number too large for
// an int all give 0.
int BulkMailRun::stopEveryOf(const QString& typed)
{
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

QString BulkMailRun::pauseQuestion(int sent)
{
    return QStringLiteral("Pausa no envio: %1 e-mail(s) enviado(s) até agora.\nContinuar o envio?").arg(sent);
}

void BulkMailRun::start(MailDelivery::Send send, const MailMessage& message, int stopEvery)
{
    if (m_running)
        return;
    m_send = std::move(send);
    m_message = message;
    m_stopEvery = stopEvery;
    m_rows = m_list.rowCount();
    // The index starts before the first row because next() increments it before looking.
    m_row = -1;
    m_sinceStop = 0;
    m_summary = {};
    m_running = true;
    m_paused = false;
    // Queued, so start() returns to its caller before the first rowStarted.
    QMetaObject::invokeMethod(this, &BulkMailRun::next, Qt::QueuedConnection);
}

void BulkMailRun::next()
{
    while (++m_row < m_rows) {
        if (m_list.row(m_row).status == MailRecipients::Sent)
            continue;
        emit rowStarted(m_row);
        MailMessage m = m_message;
        m.to = m_list.row(m_row).email;
        m_delivery.start(m_send, m);
        return;
    }
    finish();
}

void BulkMailRun::rowDone(const MailSendResult& result)
{
    if (result.sent) {
        // m_row still points at the row being sent, since next() moves it only after this result
        // is handled.
        m_list.markSent(m_row);
        ++m_summary.sent;
        ++m_sinceStop;
    } else {
        m_list.markFailed(m_row, result.error);
        ++m_summary.failed;
        if (!m_summary.reasons.contains(result.error))
            m_summary.reasons << result.error;
        if (result.everyMessageFails) {
            // The rest could not get through either: say so on each of them, without trying.
            while (++m_row < m_rows)
                if (m_list.row(m_row).status != MailRecipients::Sent) {
                    m_list.markFailed(m_row, result.error);
                    ++m_summary.failed;
                }
            finish();
            return;
        }
    }
    // Keeps the run from pausing when nothing is left: with a count of 2 and four unsent rows that
    // all succeed, it pauses after the second e-mail but not after the fourth.
    const bool moreToSend = [this] {
        for (int r = m_row + 1; r < m_rows; ++r)
            if (m_list.row(r).status != MailRecipients::Sent)
                return true;
        return false;
    }();
    if (m_stopEvery > 0 && m_sinceStop >= m_stopEvery && moreToSend) {
        m_sinceStop = 0;
        m_paused = true;
        emit paused(m_summary.sent);
        return;
    }
    // The next send starts once this result's signal has been left.
    QMetaObject::invokeMethod(this, &BulkMailRun::next, Qt::QueuedConnection);
}

// Without the guard, a second call would queue another step and move m_row while an e-mail is
// still under way.
void BulkMailRun::resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    QMetaObject::invokeMethod(this, &BulkMailRun::next, Qt::QueuedConnection);
}

void BulkMailRun::stop()
{
    if (!m_paused)
        return;
    m_paused = false;
    m_summary.stopped = true;
    finish();
}

void BulkMailRun::finish()
{
    // Cleared before the signal, so running() is already false in slots called directly by
    // finished.
    m_running = false;
    emit finished(m_summary);
}

} // namespace tervix
