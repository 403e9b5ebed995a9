/*
 * Exercises the bulk e-mail window, the subject registry and the one-client e-mail window by
 * typing and clicking as a user would, then checks what a test SMTP server received, what was
 * stored and which messages were shown. Mailroom gives each test its own data folder, settings and
 * clock; the free helpers find fields, type into them and wait for sends. Sending goes on while
 * events are processed, so results are read after waiting for sending() to turn false. Answers and
 * typed inputs must be queued before the click that asks for them, and work inside a modal window
 * is queued on a zero timer before the click that opens it.
 */
#include "support/Records.h"
#include "support/SmtpTestServer.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "app/AllWindows.h"
#include "clients/windows/CLIENTE.h"
#include "clients/windows/ClientWindows.h"
#include "communication/EmailSubjects.h"
#include "communication/SmtpSettings.h"
#include "communication/windows/CommunicationWindows.h"
#include "communication/windows/Server.h"
#include "communication/windows/cademail.h"
#include "communication/windows/enviaemail.h"
#include "data/DataFile.h"
#include "foundation/Login.h"
#include "foundation/SecretBox.h"
#include "foundation/UserSession.h"
#include "foundation/windows/SENHA.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// The salon's e-mail windows over a temporary folder, with their own settings and key folder.
struct Mailroom
{
    // Declared before ctx so that it is destroyed after it: the settings folder still exists while
    // the context and its windows go.
    QTemporaryDir config;
    test::TestContext ctx;

    // The paths come first, because windows registered and opened later read the settings and the
    // key from them.
    Mailroom()
    {
        // The key of the protected password and the per-user settings live here, not in $HOME.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        // No setting of an earlier test, such as its CA file, may carry over. The destructor
        // clears again for the same reason.
        QSettings().clear();
        registerCommunicationWindows(ctx.windows);
        registerClientWindows(ctx.windows);
        // A fixed time keeps the tests independent of the day they run on.
        ctx.clock.set(QDateTime(QDate(2026, 3, 5), QTime(9, 15)));
    }
    // Closes what a test left open, also after an assertion ended it early, and lets the pending
    // events run while the context is still alive. find gives null for a window that is not there,
    // so the names may be listed whether or not the test opened them.
    ~Mailroom()
    {
        for (const char* name : {"cademail", "enviaemail", "Server", "CLIENTE"})
            if (QWidget* w = ctx.windows.find(QString::fromLatin1(name)))
                w->close();
        QApplication::processEvents();
        QSettings().clear();
    }

    // Call it before sending to the test server: the CA file is taken from the per-user settings.
    // Tests on the dead address do without it.
    void trust(const test::SmtpTestServer& smtp)
    {
        QSettings().setValue(QLatin1String(SmtpSettings::CaFileSetting), smtp.caFile);
    }

    // Returns null when the window is missing or of another class. ASSERT cannot be used in a
    // function that returns a value, so the checks here let the test go on and the caller has to
    // stop on null itself.
    template <class W> W* open(const char* name)
    {
        auto* w = qobject_cast<W*>(ctx.windows.open(QString::fromLatin1(name)));
        EXPECT_NE(w, nullptr) << name;
        EXPECT_TRUE(w && test::activate(w));
        return w;
    }

    // The bulk e-mail window with the test server's settings typed in.
    Server* openServerOn(const test::SmtpTestServer& smtp);

    // The raw bytes, not the parsed rows, so a test can search the whole file for text that must
    // not be in it. A file that cannot be opened gives an empty array.
    QByteArray settingsFile() const
    {
        QFile f(ctx.temp.file(QStringLiteral("ema1.MDB")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Without a template argument it gives a plain QWidget, enough where just the focus or the general
// widget matters.
template <class W = QWidget> W* get(QWidget* window, const char* name)
{
    return test::child<W>(window, name);
}

// keyClicks takes ASCII only: a letter beyond it goes as the key event of its text.
void keyText(QWidget* target, const QString& text)
{
    // For example "Ç" (0xC7) takes the second path and a blank (0x20) the first. Line breaks do
    // not get here from type(), which splits the text at them and sends Return instead.
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            QTest::keyClick(target, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Into a field as a person does: focus by Tab, the old text selected and typed over.
void type(QWidget* window, const char* name, const QString& text)
{
    // A missing field fails the test but ends just this helper, since ASSERT returns from the
    // function it stands in.
    QWidget* w = get(window, name);
    ASSERT_NE(w, nullptr);
    // A field on a hidden tab page cannot take the focus, so its page is brought to the front
    // first. Windows without SSTab1 skip this.
    if (auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("SSTab1")))
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(w))
                tabs->setCurrentIndex(i);
    w->setFocus(Qt::TabFocusReason);
    // An editable combo box receives its keys through its inner line edit. A combo box that is not
    // editable has none, so this helper does not suit it.
    QWidget* target = w;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        target = combo->lineEdit();
    // With the old text selected, the first key replaces it. An empty text sends no key at all and
    // so leaves the old content in place.
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->selectAll();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->selectAll();
    // "Linha 1\nLinha 2" gives two pieces with one Return between them. A text that ends in a line
    // break has an empty last piece, so its final Return is still sent.
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(target, Qt::Key_Return);
        keyText(target, lines[i]);
    }
}

// The key goes to whichever widget has the focus, so the field being left sees a real focus
// change, and that is what starts the look-up of a subject's text.
void tab(QWidget* window)
{
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
}

// Column 3 holds the result of each row, listed in row order. A row not yet tried reads as an
// empty string.
QStringList statuses(QWidget* server)
{
    auto* grid = get<QTableView>(server, "Grid1");
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, 3).data().toString();
    return out;
}

// Processes events while it waits, for up to 60 seconds, and is false if the send is still running
// then. It is true at once when nothing is being sent, so it does not prove by itself that a send
// took place.
bool waitForSend(Server* w)
{
    return QTest::qWaitFor([w] { return !w->sending(); }, 60000);
}

// Just fills the fields. Storing them takes a click on Command6; sending from the same window
// works without it.
void typeSettings(QWidget* w, const QString& server, const QString& user, const QString& password)
{
    type(w, "De", QStringLiteral("salao.beleza@exemplo.com.br"));
    type(w, "SMTP", server);
    type(w, "User", user);
    type(w, "PWR", password);
}

// The CA file is stored before the window opens. A window that failed to open comes back as null
// with nothing typed.
Server* Mailroom::openServerOn(const test::SmtpTestServer& smtp)
{
    trust(smtp);
    auto* w = open<Server>("Server");
    if (w)
        typeSettings(w, smtp.field(), smtp.user, smtp.password);
    return w;
}

} // namespace

TEST(ServerWindow, SettingsAreSavedWithThePasswordProtected)
{
    Mailroom m;
    // An earlier installation kept the password in clear.
    const QString legacy = QStringLiteral("SenhaAntigaEmClaro");
    // Inserted before the window opens, since that is when the row is loaded: A4 turns up in the
    // PWR field and A6 in the tt box.
    test::insertRow(m.ctx.folder(), QStringLiteral("ema1.MDB"), QStringLiteral("ema1"),
                    {{QStringLiteral("A1"), QStringLiteral("antigo@exemplo.com")},
                     {QStringLiteral("A4"), legacy},
                     {QStringLiteral("A6"), QStringLiteral("VOLDERIS")}});
    auto* w = m.open<Server>("Server");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Envio de E-mail"));
    // A password stored in clear is still read, so an existing installation keeps working until
    // the next save protects it.
    EXPECT_EQ(get<QLineEdit>(w, "PWR")->text(), legacy);
    EXPECT_EQ(get<QLineEdit>(w, "PWR")->echoMode(), QLineEdit::Password);
    auto* software = get<QComboBox>(w, "tt");
    EXPECT_EQ(software->currentText(), QStringLiteral("VOLDERIS"));
    EXPECT_FALSE(software->isEnabled());

    typeSettings(w, QStringLiteral("smtp.exemplo.com.br:465"), QStringLiteral("salao.beleza@exemplo.com.br"),
                 QStringLiteral("NovaSenha-ÇÃO"));
    // Not a number on purpose: the field must come back exactly as typed.
    type(w, "NN", QStringLiteral("cinquenta"));
    // The tabs' double click lets the software type change.
    auto* tabs = get<QTabWidget>(w, "SSTab1");
    // The rectangle is in the tab bar's own coordinates, so the double click has to go to the tab
    // bar and not to the tab widget.
    const QRect tabRect = tabs->tabBar()->tabRect(1);
    QTest::mouseDClick(tabs->tabBar(), Qt::LeftButton, {}, tabRect.center());
    EXPECT_TRUE(software->isEnabled());
    software->setCurrentIndex(software->findText(QStringLiteral("TERVIX")));
    test::click(w, "Command6");
    EXPECT_EQ(m.ctx.messages.texts(), QStringList{QStringLiteral("Operação realizada.")});

    // Read right after the save. Since all bytes are searched, the old password must not linger in
    // an unused part of the database file either.
    const QByteArray file = m.settingsFile();
    EXPECT_FALSE(file.contains(legacy.toUtf8()));
    EXPECT_FALSE(file.contains(QStringLiteral("NovaSenha-ÇÃO").toUtf8()));
    // A newly opened window has to load its fields from the file, so what it shows next proves the
    // save and the decryption, including the letters beyond ASCII.
    w->close();
    QApplication::processEvents();

    w = m.open<Server>("Server");
    EXPECT_EQ(get<QLineEdit>(w, "SMTP")->text(), QStringLiteral("smtp.exemplo.com.br:465"));
    EXPECT_EQ(get<QLineEdit>(w, "PWR")->text(), QStringLiteral("NovaSenha-ÇÃO"));
    EXPECT_EQ(get<QLineEdit>(w, "NN")->text(), QStringLiteral("cinquenta"));
    EXPECT_EQ(get<QComboBox>(w, "tt")->currentText(), QStringLiteral("TERVIX"));
    // The unlocking by double click lasts for that window alone: the new choice was kept, but the
    // box is locked again.
    EXPECT_FALSE(get<QComboBox>(w, "tt")->isEnabled());
}

TEST(ServerWindow, ASingleSendArrivesExactlyAsTyped)
{
    TERVIX_SMTP_TEST_SERVER(smtp);
    Mailroom m;
    Server* w = m.openServerOn(*smtp);
    ASSERT_NE(w, nullptr);
    // An address of its own, so that receivedFor finds this test's mail and no other.
    const QString to = test::SmtpTestServer::uniqueAddress(QStringLiteral("conceicao"));
    type(w, "Para", to);

    // Subject and message are asked for first.
    test::click(w, "cmdTeste");
    type(w, "Assunto", QStringLiteral("Promoção de Março: coloração à vista"));
    test::click(w, "cmdTeste");
    // One missing field is reported per click: the first stops at the subject, the second at the
    // message.
    EXPECT_EQ(m.ctx.messages.texts(), (QStringList{"Digite o assunto.", "Digite a mensagem."}));
    m.ctx.messages.clear();

    type(w, "Mensagem", QStringLiteral("Olá, Conceição!\nEscova + hidratação por R$ 80,00.\nSalão"));
    test::click(w, "cmdTeste");
    // The click merely starts the send, so neither the message nor the server's record is complete
    // before this.
    ASSERT_TRUE(waitForSend(w));
    EXPECT_EQ(m.ctx.messages.texts(), QStringList{QStringLiteral("Operação realizada.")});

    const auto got = smtp->receivedFor(to);
    // Stops the test here on a wrong number, because the lines below index the first mail.
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].authUser, smtp->user);
    EXPECT_EQ(got[0].mailFrom, QStringLiteral("salao.beleza@exemplo.com.br"));
    EXPECT_EQ(got[0].rcptTos, QStringList{to});
    EXPECT_EQ(got[0].headers.value(QStringLiteral("From")), QStringLiteral("salao.beleza@exemplo.com.br"));
    EXPECT_EQ(got[0].headers.value(QStringLiteral("To")), to);
    EXPECT_EQ(got[0].headers.value(QStringLiteral("Subject")),
              QStringLiteral("Promoção de Março: coloração à vista"));
    ASSERT_EQ(got[0].parts.size(), 1);
    // Typed line breaks arrive as CRLF, the line ending of mail. Nothing follows "Salão", as no
    // Return was typed after it.
    EXPECT_EQ(got[0].parts[0].text,
              QStringLiteral("Olá, Conceição!\r\nEscova + hidratação por R$ 80,00.\r\nSalão"));
}

TEST(ServerWindow, SendToAllMarksEachRowAndCountsTheFailures)
{
    TERVIX_SMTP_TEST_SERVER(smtp);
    Mailroom m;
    m.trust(*smtp);
    const QString ana = test::SmtpTestServer::uniqueAddress(QStringLiteral("ana"));
    const QString bia = test::SmtpTestServer::uniqueAddress(QStringLiteral("bia"));
    test::addClient(m.ctx.folder(), QStringLiteral("00001"), QStringLiteral("BIA D'ÁVILA"), {{"A14", bia}});
    test::addClient(m.ctx.folder(), QStringLiteral("00002"), QStringLiteral("ANA"), {{"A14", ana}});
    // Has no address in A14, so the list built later must leave this client out.
    test::addClient(m.ctx.folder(), QStringLiteral("00003"), QStringLiteral("SEM E-MAIL"), {});
    SmtpSettings stored;
    stored.software = QStringLiteral("TERVIX");
    // Saved before the window opens, because the window loads its settings then.
    stored.save(m.ctx.folder(), SecretBox::forInstallation());

    Server* w = m.openServerOn(*smtp);
    ASSERT_NE(w, nullptr);
    type(w, "Assunto", QStringLiteral("Aniversário"));
    type(w, "Mensagem", QStringLiteral("Parabéns!"));
    // With no rows in the list nothing is sent, and the user is told so.
    test::click(w, "Command1");
    EXPECT_EQ(m.ctx.messages.last(), QStringLiteral("Lista em branco."));

    test::click(w, "Command5");
    // A typed address with a line break is refused before anything is sent to it.
    const QString injected = QStringLiteral("carla@cliente.test\r\nBcc: todos@cliente.test");
    // Command3 asks for an address and adds it as a row. The line break does not keep it out of
    // the list; the refusal comes when its turn to be sent arrives.
    m.ctx.messages.answerInput(injected);
    test::click(w, "Command3");
    EXPECT_EQ(m.ctx.messages.prompts().last(), QStringLiteral("Digite o e-mail  e clique no botão OK "));
    // Dropping the earlier messages lets the count below cover the send alone.
    m.ctx.messages.clear();
    test::click(w, "Command1");
    ASSERT_TRUE(waitForSend(w));
    // Two clients with an address plus the typed one make three rows. The typed address is the
    // last and the only one to fail, which matches the 2 sent and 1 not sent in the message.
    EXPECT_EQ(statuses(w), (QStringList{"OK", "OK", "ERRO"}));
    ASSERT_EQ(m.ctx.messages.texts().size(), 1);
    EXPECT_TRUE(m.ctx.messages.last().startsWith(
        QStringLiteral("Operação realizada com falhas: 2 e-mail(s) enviado(s), 1 não enviado(s)")))
        << m.ctx.messages.last().toStdString();
    EXPECT_TRUE(m.ctx.messages.last().contains(QStringLiteral("quebra de linha")));
    ASSERT_EQ(smtp->receivedFor(ana).size(), 1);
    ASSERT_EQ(smtp->receivedFor(bia).size(), 1);
    EXPECT_EQ(smtp->receivedFor(ana)[0].headers.value(QStringLiteral("Subject")),
              QStringLiteral("Aniversário"));
    // Neither half of the broken address got a mail: the text after the line break did not become
    // a recipient, and the part before it was not used alone.
    EXPECT_TRUE(smtp->receivedFor(QStringLiteral("todos@cliente.test")).isEmpty());
    EXPECT_TRUE(smtp->receivedFor(QStringLiteral("carla@cliente.test")).isEmpty());

    // A refused login: the row still to go is "ERRO", nothing is marked "OK" that was not sent.
    const QString dani = test::SmtpTestServer::uniqueAddress(QStringLiteral("dani"));
    m.ctx.messages.answerInput(dani);
    test::click(w, "Command3");
    // Makes the login wrong. This counts on the server's password holding at least one capital
    // letter.
    type(w, "PWR", smtp->password.toLower());
    m.ctx.messages.clear();
    test::click(w, "Command1");
    ASSERT_TRUE(waitForSend(w));
    // A second click on Command1 leaves the "OK" rows alone and takes up the others: the refused
    // address and the new one make the 2 not sent. The last check confirms that the first client
    // did not get her mail twice.
    EXPECT_EQ(statuses(w), (QStringList{"OK", "OK", "ERRO", "ERRO"}));
    EXPECT_TRUE(m.ctx.messages.last().contains(QStringLiteral("2 não enviado(s)")));
    EXPECT_TRUE(m.ctx.messages.last().contains(QStringLiteral("recusou o usuário ou a senha")));
    EXPECT_TRUE(smtp->receivedFor(dani).isEmpty());
    EXPECT_EQ(smtp->receivedFor(ana).size(), 1);
}

TEST(ServerWindow, ADeadServerLeavesEveryRowErro)
{
    Mailroom m;
    auto* w = m.open<Server>("Server");
    ASSERT_NE(w, nullptr);
    // Counts on nothing listening at port 1 of the local machine, so the connection fails without
    // a test server.
    typeSettings(w, QStringLiteral("127.0.0.1:1"), QStringLiteral("salao"), QStringLiteral("Senha"));
    for (const char* a : {"a@cliente.test", "b@cliente.test", "c@cliente.test"}) {
        m.ctx.messages.answerInput(QString::fromLatin1(a));
        test::click(w, "Command3");
    }
    // A double click takes the current row away.
    get<QTabWidget>(w, "SSTab1")->setCurrentIndex(0);
    auto* grid = get<QTableView>(w, "Grid1");
    // Lets the grid be laid out on the page just brought forward; visualRect has no usable
    // rectangle before that.
    QApplication::processEvents();
    const QPoint second = grid->visualRect(grid->model()->index(1, 0)).center();
    // The single click makes the second row the current one, and the double click then removes it.
    // Both go to the viewport, whose coordinates visualRect uses.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    // With the middle row gone, the third address has moved up from row 2 to row 1.
    EXPECT_EQ(grid->model()->index(1, 0).data().toString(), QStringLiteral("c@cliente.test"));

    type(w, "Assunto", QStringLiteral("Aviso"));
    type(w, "Mensagem", QStringLiteral("Texto"));
    test::click(w, "Command1");
    ASSERT_TRUE(waitForSend(w));
    // One failed connection must not leave later rows blank: both remaining rows are marked,
    // giving 0 sent and 2 not sent.
    EXPECT_EQ(statuses(w), (QStringList{"ERRO", "ERRO"}));
    EXPECT_TRUE(m.ctx.messages.last().contains(QStringLiteral("0 e-mail(s) enviado(s), 2 não enviado(s)")));
    EXPECT_TRUE(m.ctx.messages.last().contains(QStringLiteral("Não foi possível conectar ao servidor SMTP")));

    // The single send says it was not sent, never "Operação realizada.".
    m.ctx.messages.clear();
    type(w, "Para", QStringLiteral("a@cliente.test"));
    test::click(w, "cmdTeste");
    ASSERT_TRUE(waitForSend(w));
    ASSERT_EQ(m.ctx.messages.texts().size(), 1);
    EXPECT_TRUE(m.ctx.messages.last().startsWith(QStringLiteral("O e-mail não foi enviado.")));
}

TEST(ServerWindow, StopEveryPausesTheSendToAll)
{
    TERVIX_SMTP_TEST_SERVER(smtp);
    Mailroom m;
    Server* w = m.openServerOn(*smtp);
    ASSERT_NE(w, nullptr);
    // Pauses after every single mail, the smallest step, so three rows are enough to see a pause
    // continued and another one refused.
    type(w, "NN", QStringLiteral("1"));
    QStringList to;
    for (const char* n : {"um", "dois", "tres"}) {
        to << test::SmtpTestServer::uniqueAddress(QString::fromLatin1(n));
        m.ctx.messages.answerInput(to.last());
        test::click(w, "Command3");
    }
    type(w, "Assunto", QStringLiteral("Aviso"));
    type(w, "Mensagem", QStringLiteral("Texto"));
    // Yes continues after the first mail, and No stops after the second.
    m.ctx.messages.answer(MessageService::Answer::Yes);
    m.ctx.messages.answer(MessageService::Answer::No);
    test::click(w, "Command1");
    ASSERT_TRUE(waitForSend(w));
    // The third row was not tried, so it stays blank instead of reading "ERRO".
    EXPECT_EQ(statuses(w), (QStringList{"OK", "OK", ""}));
    const QStringList texts = m.ctx.messages.texts();
    // Two pause questions and the closing summary. The question's number counts the mails sent so
    // far, 1 and then 2.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0],
              QStringLiteral("Pausa no envio: 1 e-mail(s) enviado(s) até agora.\nContinuar o envio?"));
    EXPECT_EQ(texts[1],
              QStringLiteral("Pausa no envio: 2 e-mail(s) enviado(s) até agora.\nContinuar o envio?"));
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("Envio interrompido: 2 e-mail(s) enviado(s)")));
    EXPECT_TRUE(smtp->receivedFor(to[2]).isEmpty());
}

TEST(ServerWindow, LeavingTheSubjectKeepsAnEditedMessageAndCadastraHandsBoth)
{
    Mailroom m;
    // Works on the same folder as the window. The subjects are added before it opens, so its box
    // lists both.
    EmailSubjects subjects(m.ctx.folder());
    subjects.add({QStringLiteral("Natal"), QStringLiteral("Feliz Natal!")});
    subjects.add({QStringLiteral("Páscoa"), QStringLiteral("Feliz Páscoa!")});
    auto* w = m.open<Server>("Server");
    ASSERT_NE(w, nullptr);
    auto* subject = get<QComboBox>(w, "Assunto");
    auto* text = get<QPlainTextEdit>(w, "Mensagem");
    EXPECT_EQ(subject->count(), 2);

    // The stored subject is "Natal": the look-up ignores letter case, and it happens when the
    // focus leaves the field, hence the Tab.
    type(w, "Assunto", QStringLiteral("natal"));
    tab(w);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Feliz Natal!"));
    type(w, "Mensagem", QStringLiteral("Feliz Natal, Joana!"));
    // Through the subject again, unchanged: the edit stays.
    subject->setFocus(Qt::BacktabFocusReason);
    // Leaving the field alone must not fetch the text again; a changed subject is needed for that,
    // as the next step shows.
    tab(w);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Feliz Natal, Joana!"));
    // A different stored subject does replace the message, even one edited by hand.
    type(w, "Assunto", QStringLiteral("Páscoa"));
    tab(w);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Feliz Páscoa!"));

    type(w, "Mensagem", QStringLiteral("Texto novo"));
    // This subject is not stored, so there is no text to fetch and the message typed before it has
    // to survive.
    type(w, "Assunto", QStringLiteral("Dia das Mães"));
    QString handedSubject, handedText;
    // Queued first because the click on Command2 does not return until the registry is closed.
    // Closing it at the end of the callback is what lets the test go on.
    QTimer::singleShot(0, [&] {
        QWidget* registry = m.ctx.windows.find(QStringLiteral("cademail"));
        ASSERT_NE(registry, nullptr);
        handedSubject = get<QComboBox>(registry, "A1")->currentText();
        handedText = get<QPlainTextEdit>(registry, "A2")->toPlainText();
        registry->close();
    });
    test::click(w, "Command2");
    EXPECT_EQ(handedSubject, QStringLiteral("Dia das Mães"));
    EXPECT_EQ(handedText, QStringLiteral("Texto novo"));
}

TEST(SubjectsWindow, StoresChangesAndDeletesOnlyAfterAQuestion)
{
    Mailroom m;
    EmailSubjects subjects(m.ctx.folder());
    subjects.add({QStringLiteral("Natal"), QStringLiteral("Feliz Natal!")});
    // get makes the window without showing it, so the subject can be handed over before open
    // brings up that same window.
    auto* w = qobject_cast<cademail*>(m.ctx.windows.get(QStringLiteral("cademail")));
    ASSERT_NE(w, nullptr);
    // As the bulk window hands them: a Tab through the subject keeps the handed text.
    w->takeSubject(QStringLiteral("natal"), QStringLiteral("Texto da janela de envio"));
    m.ctx.windows.open(QStringLiteral("cademail"));
    ASSERT_TRUE(test::activate(w));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Assuntos"));
    auto* subject = get<QComboBox>(w, "A1");
    auto* text = get<QPlainTextEdit>(w, "A2");
    subject->setFocus(Qt::TabFocusReason);
    tab(w);
    // "Natal" is stored with another text, which must not overwrite the handed one.
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Texto da janela de envio"));

    // Grava of a stored subject (another letter case) adds nothing and says nothing.
    test::click(w, "SSCommand1");
    EXPECT_TRUE(m.ctx.messages.texts().isEmpty());
    // Unlike SSCommand1, this changes the stored entry. It finds it in spite of the letter case
    // and takes over the new spelling as well as the new text, then empties the fields.
    test::click(w, "SSCommand4");
    EXPECT_EQ(m.ctx.messages.last(), QStringLiteral("Alteração realizada com sucesso."));
    EXPECT_EQ(subjects.find(QStringLiteral("Natal"))->subject, QStringLiteral("natal"));
    EXPECT_EQ(subjects.find(QStringLiteral("Natal"))->text, QStringLiteral("Texto da janela de envio"));
    EXPECT_TRUE(subject->currentText().isEmpty());

    type(w, "A1", QStringLiteral("Promoção D'Ávila"));
    type(w, "A2", QStringLiteral("Linha 1\nLinha 2"));
    test::click(w, "SSCommand1");
    EXPECT_EQ(m.ctx.messages.last(), QStringLiteral("Inclusão realizada com sucesso."));
    EXPECT_EQ(subject->itemText(subject->count() - 1), QStringLiteral("Promoção D'Ávila"));
    // Found in lower case although stored with capitals, so the look-up also folds accented
    // letters such as "Á", and the apostrophe does no harm to it.
    EXPECT_EQ(subjects.find(QStringLiteral("promoção d'ávila"))->text, QStringLiteral("Linha 1\nLinha 2"));

    // Exclui asks first: No keeps the subject.
    m.ctx.messages.clear();
    type(w, "A1", QStringLiteral("Promoção D'Ávila"));
    m.ctx.messages.answer(MessageService::Answer::No);
    test::click(w, "SSCommand5");
    // shown() is used here because it keeps the buttons along with the text; texts() would not
    // tell a question from a notice.
    ASSERT_EQ(m.ctx.messages.shown().size(), 1);
    EXPECT_EQ(m.ctx.messages.shown()[0].buttons, MessageService::Buttons::YesNo);
    EXPECT_TRUE(subjects.find(QStringLiteral("Promoção D'Ávila")));
    // After No the subject is still in the field, so the second click needs no new typing.
    m.ctx.messages.answer(MessageService::Answer::Yes);
    test::click(w, "SSCommand5");
    EXPECT_EQ(m.ctx.messages.last(), QStringLiteral("Excusão realizada com sucesso."));
    EXPECT_FALSE(subjects.find(QStringLiteral("Promoção D'Ávila")));
    // Back to the one subject the test began with: the entry has left the box as well as the
    // store.
    EXPECT_EQ(subject->count(), 1);

    // Novo empties both boxes and touches nothing.
    type(w, "A1", QStringLiteral("Natal"));
    // Fetches the stored text, so that both boxes hold something for Novo to empty.
    tab(w);
    test::click(w, "SSCommand2");
    EXPECT_TRUE(subject->currentText().isEmpty());
    EXPECT_TRUE(text->toPlainText().isEmpty());
}

TEST(OneClientMail, TheClientRegistryAddressesTheWindow)
{
    Mailroom m;
    // The apostrophe in both the name and the address has to survive storing and handing over
    // unchanged.
    test::addClient(m.ctx.folder(), QStringLiteral("00001"), QStringLiteral("JOANA D'ÁVILA"),
                    {{QStringLiteral("A14"), QStringLiteral("joana.d'avila@cliente.test")}});
    auto* registry = m.open<CLIENTE>("CLIENTE");
    ASSERT_NE(registry, nullptr);
    test::typeOver(get<QLineEdit>(registry, "nr1"), QStringLiteral("00001"));
    // Loads the record for the number typed in nr1. Without it Command23 would have no client's
    // address to pass on.
    registry->BUSCA();
    QString shown, status;
    // Runs inside the modal window opened by Command23. The values are copied out here because
    // Escape closes the window, which must also be gone from the register afterwards.
    QTimer::singleShot(0, [&] {
        QWidget* mail = m.ctx.windows.find(QStringLiteral("enviaemail"));
        ASSERT_NE(mail, nullptr);
        shown = get<QLineEdit>(mail, "X2")->text();
        status = get<QLineEdit>(mail, "Text1")->text();
        EXPECT_TRUE(test::activate(mail));
        QTest::keyClick(mail, Qt::Key_Escape);
    });
    test::click(registry, "Command23");
    EXPECT_EQ(shown, QStringLiteral("joana.d'avila@cliente.test"));
    EXPECT_EQ(status, QStringLiteral("Status: Clique em enviar"));
    EXPECT_EQ(m.ctx.windows.find(QStringLiteral("enviaemail")), nullptr);
}

TEST(OneClientMail, ArrivesAsTextAndHtmlWithTheSalonsPage)
{
    TERVIX_SMTP_TEST_SERVER(smtp);
    Mailroom m;
    m.trust(*smtp);
    SmtpSettings s;
    s.sender = QStringLiteral("salao.beleza@exemplo.com.br");
    s.server = smtp->field();
    s.user = smtp->user;
    s.password = smtp->password;
    // This window has no fields for the account and takes it from the folder, so it must be stored
    // before the window opens.
    s.save(m.ctx.folder(), SecretBox::forInstallation());
    // The name that takes the place of "empresazzz" in the page. Its "&" shows whether the text is
    // escaped for HTML.
    test::insertRow(m.ctx.folder(), QStringLiteral("C15.Mdb"), QStringLiteral("C15"),
                    {{QStringLiteral("NOME"), QStringLiteral("Salão Bela & Cia")}});
    {
        // The page carries two markers, "empresazzz" for the salon and "textokkk" for the message.
        // The inner block closes the file before it is read.
        QFile page(m.ctx.temp.file(QStringLiteral("email.html")));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(
            QStringLiteral("<html><h1>empresazzz</h1>\n<p style=\"a, b\">textokkk</p></html>\n").toUtf8());
    }
    auto* w = m.open<enviaemail>("enviaemail");
    ASSERT_NE(w, nullptr);
    auto* status = get<QLineEdit>(w, "Text1");
    EXPECT_EQ(status->text(), QStringLiteral("Status: Clique em enviar"));
    test::click(w, "Image1");
    // An empty address is reported and the focus is put on the field to fill.
    EXPECT_EQ(m.ctx.messages.last(), QStringLiteral("Digite o e-mail do cliente"));
    EXPECT_TRUE(get(w, "X2")->hasFocus());

    const QString to = test::SmtpTestServer::uniqueAddress(QStringLiteral("joana"));
    type(w, "X2", to + QStringLiteral(" ")); // pasted with a blank after it: still her address
    type(w, "TxtAssunto", QStringLiteral("Seu horário está confirmado"));
    type(w, "TxtMensagem", QStringLiteral("Olá, Joana!\nAté sexta às 14h.\n"));
    m.ctx.messages.clear();
    QTest::keyClick(w, Qt::Key_F1);
    // Checked without waiting, so the status has to change within the key press itself, before any
    // reply from the server.
    EXPECT_EQ(status->text(), QStringLiteral("Status: Preparando o envio - aguarde..."));
    // A second request while sending changes nothing.
    QTest::keyClick(w, Qt::Key_F1);
    // Both F1 presses come before this wait; one mail and one message afterwards prove that the
    // second started nothing.
    ASSERT_TRUE(QTest::qWaitFor([w] { return !w->sending(); }, 60000));
    EXPECT_EQ(status->text(), QStringLiteral("Status: E-mail enviado com sucesso."));
    EXPECT_EQ(m.ctx.messages.texts(), QStringList{QStringLiteral("Status: E-mail enviado com sucesso.")});

    const auto got = smtp->receivedFor(to);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].authUser, smtp->user);
    EXPECT_EQ(got[0].headers.value(QStringLiteral("From")), QStringLiteral("salao.beleza@exemplo.com.br"));
    EXPECT_EQ(got[0].headers.value(QStringLiteral("Subject")), QStringLiteral("Seu horário está confirmado"));
    // Plain text first, HTML second: in a mail with alternatives the richest form goes last.
    ASSERT_EQ(got[0].parts.size(), 2);
    EXPECT_EQ(got[0].parts[0].contentType, QStringLiteral("text/plain"));
    EXPECT_EQ(got[0].parts[0].charset, QStringLiteral("utf-8"));
    EXPECT_EQ(got[0].parts[0].text, QStringLiteral("Olá, Joana!\r\nAté sexta às 14h.\r\n"));
    EXPECT_EQ(got[0].parts[1].contentType, QStringLiteral("text/html"));
    EXPECT_EQ(got[0].parts[1].charset, QStringLiteral("utf-8"));
    // The message has two line breaks, and each becomes "<br><br>", the one at its end included.
    // "&" becomes "&amp;" and the page's own line ends become CRLF, while the comma in the style
    // stays as it was.
    EXPECT_EQ(got[0].parts[1].text,
              QStringLiteral("<html><h1>Salão Bela &amp; Cia</h1>\r\n<p style=\"a, b\">Olá, "
                             "Joana!<br><br>Até sexta às 14h.<br><br></p></html>\r\n"));
}

TEST(OneClientMail, AFailedSendIsNeverCalledSent)
{
    Mailroom m;
    SmtpSettings s;
    s.sender = QStringLiteral("salao.beleza@exemplo.com.br");
    s.server = QStringLiteral("127.0.0.1:1");
    s.user = QStringLiteral("salao");
    s.password = QStringLiteral("Senha");
    s.save(m.ctx.folder(), SecretBox::forInstallation());
    auto* w = m.open<enviaemail>("enviaemail");
    ASSERT_NE(w, nullptr);
    type(w, "X2", QStringLiteral("joana@cliente.test"));
    test::click(w, "Image1");
    ASSERT_TRUE(QTest::qWaitFor([w] { return !w->sending(); }, 60000));
    // The field gives the short status, while the message box adds the reason and the server as it
    // was configured.
    EXPECT_EQ(get<QLineEdit>(w, "Text1")->text(), QStringLiteral("Status: E-mail não enviado."));
    ASSERT_EQ(m.ctx.messages.texts().size(), 1);
    EXPECT_EQ(m.ctx.messages.last(),
              QStringLiteral("O e-mail não foi enviado.\n"
                             "Não foi possível conectar ao servidor SMTP 127.0.0.1:1."));
}

TEST(OneClientMail, AFreshSalonSavesTheAccountFromTheOperationalMenuAndMailsAClient)
{
    TERVIX_SMTP_TEST_SERVER(smtp);
    Mailroom m;
    m.trust(*smtp);
    // Mailroom registers the e-mail and client windows alone; the main screen and its menu need
    // the rest.
    registerAllWindows(m.ctx.windows);
    // A fresh salon: the administrator given at the first start holds every right.
    createAdministrator(m.ctx.folder(), m.ctx.staff, m.ctx.clock, QStringLiteral("DONA MARCIA"),
                        QStringLiteral("chefe"));
    const QString to = test::SmtpTestServer::uniqueAddress(QStringLiteral("joana"));
    test::addClient(m.ctx.folder(), QStringLiteral("00001"), QStringLiteral("JOANA D'ÁVILA"),
                    {{QStringLiteral("A14"), to}});
    auto* main = m.ctx.windows.get<SENHA>(QStringLiteral("SENHA"));
    ASSERT_NE(main, nullptr);
    // Declared after the Mailroom, so it is destroyed first, while the context the windows use
    // still exists.
    const std::unique_ptr<SENHA> owner(main); // with every window it opened
    // Set before the main screen is opened and starts opening others.
    m.ctx.windows.setMainWindow(main);
    m.ctx.windows.open(QStringLiteral("SENHA"));
    ASSERT_TRUE(test::activate(main));
    test::typeOver(get<QLineEdit>(main, "A1"), QStringLiteral("chefe"));
    QTest::mouseClick(get<QPushButton>(main, "Command7"), Qt::LeftButton);
    // Everything below needs the login, so the test stops here if the password did not open a
    // session.
    ASSERT_EQ(m.ctx.session.userName, QStringLiteral("DONA MARCIA"));

    QTest::keyClick(get<QLineEdit>(main, "A1"), Qt::Key_F6);
    QWidget* menu = m.ctx.windows.find(QStringLiteral("OPERA"));
    ASSERT_NE(menu, nullptr);
    // Picks an option of the menu, confirms it and returns the window that opened, or null if the
    // option or the window is missing. It returns a value, so its checks do not end the test, and
    // callers have to handle null.
    const auto choose = [&](const char* option, const char* window) -> QWidget* {
        auto* entry = get<QRadioButton>(menu, option);
        EXPECT_TRUE(entry && entry->isVisible()) << option;
        if (!entry)
            return nullptr;
        EXPECT_TRUE(test::activate(menu));
        // On the option's round mark: the option is wider than its words.
        QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(8, entry->height() / 2));
        EXPECT_TRUE(entry->isChecked()) << option;
        test::click(menu, "SSCommand2");
        QWidget* w = m.ctx.windows.find(QString::fromLatin1(window));
        EXPECT_TRUE(w && w->isVisible()) << window;
        return w;
    };
    // These two are opened just to show that the administrator's rights and the menu reach them,
    // and are closed before the next choice.
    for (const auto& [option, window] : {std::pair{"Option1", "REPARA"}, std::pair{"Option10", "zolmaric"}})
        if (QWidget* w = choose(option, window))
            w->close();

    // The account is saved in the bulk e-mail window, as the salon's only place for it.
    QWidget* bulk = choose("Option2", "Server");
    ASSERT_NE(bulk, nullptr);
    EXPECT_EQ(bulk->windowTitle(), QStringLiteral("Envio de E-mail"));
    typeSettings(bulk, smtp->field(), smtp->user, smtp->password);
    test::click(bulk, "Command6");
    // The exact list also shows that nothing on the way here, from the login to the menu, raised a
    // message.
    EXPECT_EQ(m.ctx.messages.texts(), QStringList{QStringLiteral("Operação realizada.")});
    test::click(bulk, "Command16");
    QApplication::processEvents();
    m.ctx.messages.clear();

    // The client's record addresses the e-mail to her.
    get<QAction>(main, "dfd")->trigger(); // 01-Cadastro de Clientes
    auto* registry = m.ctx.windows.find<CLIENTE>(QStringLiteral("CLIENTE"));
    ASSERT_NE(registry, nullptr);
    ASSERT_TRUE(test::activate(registry));
    // From here the path is that of the registry test above, but with a real send inside the modal
    // window.
    test::typeOver(get<QLineEdit>(registry, "nr1"), QStringLiteral("00001"));
    registry->BUSCA();
    QString status;
    QTimer::singleShot(0, [&] {
        auto* mail = m.ctx.windows.find<enviaemail>(QStringLiteral("enviaemail"));
        ASSERT_NE(mail, nullptr);
        EXPECT_TRUE(test::activate(mail));
        type(mail, "TxtAssunto", QStringLiteral("Seu horário está confirmado"));
        type(mail, "TxtMensagem", QStringLiteral("Até sexta às 14h."));
        QTest::keyClick(mail, Qt::Key_F1);
        // Waits inside the timer's callback, with events still processed, so that Escape does not
        // close the window in the middle of a send. The status is read before Escape, as the
        // window is gone after it.
        EXPECT_TRUE(QTest::qWaitFor([mail] { return !mail->sending(); }, 60000));
        status = get<QLineEdit>(mail, "Text1")->text();
        QTest::keyClick(mail, Qt::Key_Escape);
    });
    test::click(registry, "Command23");
    EXPECT_EQ(status, QStringLiteral("Status: E-mail enviado com sucesso."));
    const auto got = smtp->receivedFor(to);
    ASSERT_EQ(got.size(), 1);
    // The login and sender typed in the bulk window are those the one-client window used, so the
    // two share one stored account.
    EXPECT_EQ(got[0].authUser, smtp->user);
    EXPECT_EQ(got[0].headers.value(QStringLiteral("From")), QStringLiteral("salao.beleza@exemplo.com.br"));
    EXPECT_EQ(got[0].headers.value(QStringLiteral("Subject")), QStringLiteral("Seu horário está confirmado"));
}
