/*
 * Sends one message to a typed address as plain text and as an HTML page built around that text.
 * The constructor builds the window and reads the page and the salon name once; requestSend()
 * loads the mail settings at each send, composes the message and starts m_delivery. The result
 * comes back through sendFinished(), which updates the status line and tells the user.
 * m_waitCursor records whether this window has an override cursor to give back.
 */
#include "communication/windows/enviaemail.h"

#include "communication/ClientMail.h"
#include "communication/MailDelivery.h"
#include "communication/SmtpSettings.h"
#include "data/Clock.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/SalonProfile.h"
#include "foundation/SecretBox.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

namespace tervix {

const QString enviaemail::Ready = QStringLiteral("Status: Clique em enviar");
const QString enviaemail::Preparing = QStringLiteral("Status: Preparando o envio - aguarde...");
const QString enviaemail::Sent = QStringLiteral("Status: E-mail enviado com sucesso.");
const QString enviaemail::NotSent = QStringLiteral("Status: E-mail não enviado.");

enviaemail::enviaemail(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("enviaemail"));
    setWindowTitle(QStringLiteral("Envio por E-mail"));
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    // Created before the connections below, which need it, and owned by the window.
    m_delivery = new MailDelivery(this);
    build();
    InputConventions::install(this);
    connect(m_delivery, &MailDelivery::finished, this, &enviaemail::sendFinished);
    connect(Image1, &QPushButton::clicked, this, &enviaemail::requestSend);
    connect(Image7, &QPushButton::clicked, this, &QWidget::close);
    // The window hears these keys before the field that has the focus.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &enviaemail::requestSend);

    Text1->setText(Ready);
    // Each opening reads the page afresh, so a change to the file counts from the next one.
    m_page = ClientMail::readTemplate(m_context.folder);
    // A failed load leaves the name at its initial value and the window still opens.
    runGuarded(m_context.messages, [this] { m_salonName = SalonProfile::load(m_context.folder).name; });
    CenterForm(this);
    X2->setFocus(Qt::OtherFocusReason);
}

// The override cursor belongs to the whole application. If the window is destroyed during a send,
// sendFinished() can no longer restore it, so it is given back here.
enviaemail::~enviaemail()
{
    if (m_waitCursor)
        QApplication::restoreOverrideCursor();
}

void enviaemail::build()
{
    auto* g = new QGridLayout(this);
    // The banner is also the close button. It is flat and takes no focus, so it looks like a
    // heading and stays out of the Tab order.
    Image7 = named(new QPushButton(QStringLiteral("Envio por E-mail"), this), "Image7");
    Image7->setFlat(true);
    Image7->setToolTip(QStringLiteral("Volta"));
    QFont banner = Image7->font();
    banner.setPointSize(banner.pointSize() + 6);
    banner.setBold(true);
    Image7->setFont(banner);
    Image7->setFocusPolicy(Qt::NoFocus);
    g->addWidget(Image7, 0, 0, 1, 3);
    X2 = field(this, "X2");
    g->addWidget(new QLabel(QStringLiteral("Enviar para o e-mail:"), this), 1, 0);
    g->addWidget(X2, 1, 1, 1, 2);
    TxtAssunto = field(this, "TxtAssunto");
    g->addWidget(new QLabel(QStringLiteral("Assunto:"), this), 2, 0);
    g->addWidget(TxtAssunto, 2, 1, 1, 2);
    TxtMensagem = named(new QPlainTextEdit(this), "TxtMensagem");
    TxtMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g->addWidget(TxtMensagem, 3, 0, 1, 3);
    Text1 = field(this, "Text1");
    // A status line and not an input: it cannot be edited or focused, and only code changes it.
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 192)"));
    g->addWidget(Text1, 4, 0, 1, 2);
    Image1 = pictureButton(this, "Image1", QStyle::SP_ArrowForward, QStringLiteral("Enviar (F1)"));
    g->addWidget(Image1, 4, 2, Qt::AlignRight);
    g->addWidget(new QLabel(QStringLiteral("Esc - volta"), this), 5, 0);
    setTabOrder(X2, TxtAssunto);
    setTabOrder(TxtAssunto, TxtMensagem);
    resize(560, 440);
}

// Asks the delivery object itself, so there is no second flag to keep in step.
bool enviaemail::sending() const
{
    return m_delivery->busy();
}

// Reached from the button and from F1. The address check comes first, and a further request during
// a send is ignored without a message.
void enviaemail::requestSend()
{
    if (X2->text().trimmed().isEmpty()) {
        m_context.messages.show(QStringLiteral("Digite o e-mail do cliente"));
        X2->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (sending())
        return;
    // Loaded for each send, so settings saved since the window opened take effect. A failed load
    // returns before the status line and the cursor change, leaving nothing to undo.
    SmtpSettings settings;
    if (!runGuarded(m_context.messages,
                    [&] { settings = SmtpSettings::load(m_context.folder, SecretBox::forInstallation()); }))
        return;
    MailMessage m;
    m.from = settings.sender;
    m.to = X2->text();
    m.subject = TxtAssunto->text();
    m.text = TxtMensagem->toPlainText();
    // Built from m.text, so the text has to be set first; both forms then carry the same words.
    m.html = ClientMail::htmlBody(m_page, m_salonName, m.text);
    m.date = m_context.clock.now();
    // Status, cursor and flag are set before start(), so that sendFinished() finds them in place
    // whenever it runs.
    Text1->setText(Preparing);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_waitCursor = true;
    m_delivery->start(MailDelivery::through(settings.connection()), m);
}

void enviaemail::sendFinished(const MailSendResult& result)
{
    // The cursor is restored before a message box opens, and the flag is cleared so that the
    // destructor does not restore it a second time.
    if (m_waitCursor) {
        QApplication::restoreOverrideCursor();
        m_waitCursor = false;
    }
    if (result.sent) {
        Text1->setText(Sent);
        m_context.messages.show(Sent);
        return;
    }
    // The detail goes to the log, while the user sees only the error text. The fields keep their
    // content, so the message can be sent again at once.
    qWarning("e-mail to the client not sent: %s", qPrintable(result.detail));
    Text1->setText(NotSent);
    m_context.messages.show(QStringLiteral("O e-mail não foi enviado.\n") + result.error,
                            MessageService::Buttons::Ok, MessageService::Icon::Critical);
}

} // namespace tervix
