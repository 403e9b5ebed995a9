#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tervix {

struct AppContext;
class MailDelivery;
struct MailSendResult;

// "Envio por E-mail": one HTML e-mail to one client, addressed by the client registry. The
// body is the salon's page email.html with the salon's name and the message put in; the e-mail
// goes out through the salon's SMTP settings, away from the window's thread, and the status
// line says what really happened.
class enviaemail : public QWidget
{
    Q_OBJECT
public:
    explicit enviaemail(AppContext& context, QWidget* parent = nullptr);
    ~enviaemail() override;

    // The send picture and F1: an empty recipient is refused; otherwise the send starts. A
    // request while a send is under way changes nothing.
    void requestSend();
    bool sending() const;

    static const QString Ready;     // "Status: Clique em enviar"
    static const QString Preparing; // "Status: Preparando o envio - aguarde..."
    static const QString Sent;      // "Status: E-mail enviado com sucesso."
    static const QString NotSent;   // "Status: E-mail não enviado."

private:
    void build();
    void sendFinished(const MailSendResult& result);

    AppContext& m_context;
    MailDelivery* m_delivery = nullptr;
    QString m_page;      // email.html as read when the window opened
    QString m_salonName; // put in place of the page's salon placeholder
    bool m_waitCursor = false;

    QLineEdit* X2 = nullptr;
    QLineEdit* TxtAssunto = nullptr;
    QPlainTextEdit* TxtMensagem = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Image1 = nullptr;
    QPushButton* Image7 = nullptr;
};

} // namespace tervix
