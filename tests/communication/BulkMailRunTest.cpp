/*
 * Drives a bulk mail run against a scripted send instead of a mail server, then checks the mark
 * left on the rows, the addresses tried and the summary. Mailing ties the pieces together: start()
 * hands the script's callback to the run, settle() spins the event loop until the run reports an
 * end or a pause, and marks() and summary() read the outcome. The order is start or resume, then
 * settle, then the checks, because the run reports through signals.
 */
#include "communication/BulkMailRun.h"
#include "communication/MailRecipients.h"

#include <QMutex>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// A send that answers from a script by recipient and notes every address it was given.
struct ScriptedSend
{
    // Guards both containers inside the callback, so the send may be called from a thread other
    // than the test's. The tests touch them without the lock, but only while the run isn't
    // sending.
    QMutex mutex;
    QStringList tried;
    QHash<QString, MailSendResult> answers; // by recipient; missing: sent

    MailDelivery::Send send()
    {
        // Captures this, so the script has to outlive the run that was given the callback. In
        // Mailing it does: members are destroyed in reverse order, and the script is declared
        // before the run.
        return [this](const MailMessage& m) {
            QMutexLocker lock(&mutex);
            tried << m.to;
            return answers.value(m.to, MailSendResult{true, {}, {}, false});
        };
    }
};

struct Mailing
{
    MailRecipients list;
    ScriptedSend script;
    BulkMailRun run{list};
    QSignalSpy finished{&run, &BulkMailRun::finished};
    QSignalSpy paused{&run, &BulkMailRun::paused};
    QStringList askedAt; // "sent" counts of the pauses

    explicit Mailing(const QStringList& addresses)
    {
        for (const QString& a : addresses)
            list.append(a);
    }
    void start(int stopEvery = 0)
    {
        MailMessage m;
        m.from = QStringLiteral("salao@exemplo.com");
        m.subject = QStringLiteral("Promoção");
        m.text = QStringLiteral("Olá");
        run.start(script.send(), m, stopEvery);
    }
    // Waits for the run to end or pause.
    bool settle()
    {
        // The counts are taken on entry, so signals of an earlier run or pause don't end the wait.
        // A signal emitted before this call isn't seen either: the run has to report after start()
        // or resume() has returned, or the wait gives false after ten seconds.
        const qsizetype f = finished.size();
        const qsizetype p = paused.size();
        return QTest::qWaitFor([&] { return finished.size() > f || paused.size() > p; }, 10000);
    }
    QStringList marks() const
    {
        QStringList out;
        for (const auto& r : list.rows())
            out << r.status;
        return out;
    }
    // Needs at least one finished signal, since last() must not be called on an empty list. After
    // several runs it gives the newest summary.
    BulkMailRun::Summary summary() const { return finished.last().at(0).value<BulkMailRun::Summary>(); }
};

// With everyMessage false the failure concerns this recipient alone and the run goes on to the
// next row; with true the remaining unsent rows are marked without a try.
MailSendResult refused(const QString& why, bool everyMessage)
{
    return MailSendResult{false, why, QStringLiteral("detalhe"), everyMessage};
}

} // namespace

TEST(BulkMailRun, EveryRowEndsOkOrErroAndTheCountIsTold)
{
    Mailing r(
        {QStringLiteral("a@exemplo.com"), QStringLiteral("b@exemplo.com"), QStringLiteral("c@exemplo.com")});
    r.script.answers.insert(QStringLiteral("b@exemplo.com"),
                            refused(QStringLiteral("O servidor SMTP recusou o e-mail (código 550)."), false));
    r.start();
    ASSERT_TRUE(r.settle());
    EXPECT_EQ(r.marks(), (QStringList{"OK", "ERRO", "OK"}));
    EXPECT_EQ(r.list.row(1).reason, QStringLiteral("O servidor SMTP recusou o e-mail (código 550)."));
    EXPECT_EQ(r.summary().sent, 2);
    EXPECT_EQ(r.summary().failed, 1);
    EXPECT_EQ(
        r.summary().text(),
        QStringLiteral("Operação realizada com falhas: 2 e-mail(s) enviado(s), 1 não enviado(s) (marcados "
                       "com \"ERRO\").\nO servidor SMTP recusou o e-mail (código 550)."));

    // A second run sends only to the rows without "OK": the failed one and one added since.
    r.script.answers.clear();
    // Without this the list would still hold the three addresses of the first run.
    r.script.tried.clear();
    r.list.append(QStringLiteral("d@exemplo.com"));
    r.start();
    ASSERT_TRUE(r.settle());
    EXPECT_EQ(r.script.tried, (QStringList{"b@exemplo.com", "d@exemplo.com"}));
    EXPECT_EQ(r.marks(), (QStringList{"OK", "OK", "OK", "OK"}));
    EXPECT_EQ(r.summary().text(), QStringLiteral("Operação realizada."));

    // All rows sent: nothing goes, and the run still ends.
    r.script.tried.clear();
    r.start();
    ASSERT_TRUE(r.settle());
    EXPECT_TRUE(r.script.tried.isEmpty());
    EXPECT_EQ(r.summary().text(), QStringLiteral("Operação realizada."));
}

TEST(BulkMailRun, AnAddressStoredWithBlanksAroundItIsSentToTheAddress)
{
    Mailing r({QStringLiteral(" ana@exemplo.com"), QStringLiteral("bia@exemplo.com \t")});
    // As the composer does, an address with a blank is refused.
    r.script.answers.insert(QStringLiteral(" ana@exemplo.com"), refused(QStringLiteral("inválido"), false));
    r.script.answers.insert(QStringLiteral("bia@exemplo.com \t"), refused(QStringLiteral("inválido"), false));
    r.start();
    ASSERT_TRUE(r.settle());
    // The script refuses only the forms with blanks. The trimmed addresses have no answer there
    // and fall to the default, sent.
    EXPECT_EQ(r.script.tried, (QStringList{"ana@exemplo.com", "bia@exemplo.com"}));
    EXPECT_EQ(r.marks(), (QStringList{"OK", "OK"}));
}

TEST(BulkMailRun, AServerFailureMarksTheRestWithoutTryingThem)
{
    Mailing r(
        {QStringLiteral("a@exemplo.com"), QStringLiteral("b@exemplo.com"), QStringLiteral("c@exemplo.com")});
    // Rows count from zero, so this is c, as if an earlier run had reached it.
    r.list.markSent(2);
    const QString why = QStringLiteral("Não foi possível conectar ao servidor SMTP 127.0.0.1:1.");
    r.script.answers.insert(QStringLiteral("a@exemplo.com"), refused(why, true));
    r.start();
    ASSERT_TRUE(r.settle());
    EXPECT_EQ(r.script.tried, QStringList{"a@exemplo.com"});
    // Nothing is marked "OK" that was not sent; the row sent before keeps its mark.
    EXPECT_EQ(r.marks(), (QStringList{"ERRO", "ERRO", "OK"}));
    EXPECT_EQ(r.list.row(1).reason, why);
    // Counts b too, though it was never tried. Row c is missing from the sent count, which covers
    // this run alone.
    EXPECT_EQ(r.summary().failed, 2);
    EXPECT_EQ(r.summary().sent, 0);
}

TEST(BulkMailRun, StopEveryPausesAfterThatManyEmails)
{
    Mailing r({QStringLiteral("a@exemplo.com"), QStringLiteral("b@exemplo.com"),
               QStringLiteral("c@exemplo.com"), QStringLiteral("d@exemplo.com"),
               QStringLiteral("e@exemplo.com")});
    r.start(2);
    ASSERT_TRUE(r.settle());
    ASSERT_EQ(r.paused.size(), 1);
    // The signal carries the running total, so the second pause below says 4, not 2.
    EXPECT_EQ(r.paused.last().at(0).toInt(), 2);
    EXPECT_EQ(r.script.tried, (QStringList{"a@exemplo.com", "b@exemplo.com"}));
    EXPECT_EQ(BulkMailRun::pauseQuestion(2),
              QStringLiteral("Pausa no envio: 2 e-mail(s) enviado(s) até agora.\nContinuar o envio?"));

    r.run.resume();
    ASSERT_TRUE(r.settle());
    ASSERT_EQ(r.paused.size(), 2);
    EXPECT_EQ(r.paused.last().at(0).toInt(), 4);

    // Stopping leaves the rest for the next run.
    r.run.stop();
    // No settle() before this check: stopping a paused run emits finished before stop() returns.
    ASSERT_EQ(r.finished.size(), 1);
    EXPECT_EQ(r.marks(), (QStringList{"OK", "OK", "OK", "OK", ""}));
    EXPECT_TRUE(r.summary().stopped);
    EXPECT_TRUE(r.summary().text().startsWith(QStringLiteral("Envio interrompido: 4 e-mail(s) enviado(s)")));
    EXPECT_FALSE(r.run.running());

    // No pause after the last e-mail, nor with a count that is no count.
    const struct
    {
        // Blanks around a number are dropped. Empty, zero, negative, fractional and worded input
        // gives 0, with which start() makes no pauses.
        const char* typed;
        int count;
    } counts[] = {{"2", 2}, {" 3 ", 3}, {"", 0}, {"0", 0}, {"-1", 0}, {"dez", 0}, {"2,5", 0}};
    for (const auto& c : counts)
        EXPECT_EQ(BulkMailRun::stopEveryOf(QString::fromLatin1(c.typed)), c.count) << c.typed;
    Mailing last({QStringLiteral("a@exemplo.com"), QStringLiteral("b@exemplo.com")});
    last.start(2);
    ASSERT_TRUE(last.settle());
    EXPECT_EQ(last.paused.size(), 0);
    EXPECT_EQ(last.finished.size(), 1);
}
