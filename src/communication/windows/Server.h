#pragma once

#include "communication/EmailSubjects.h"
#include "communication/MailRecipients.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace tervix {

struct AppContext;
class BulkMailRun;
class InputConventions;
class MailDelivery;
struct MailMessage;
struct SmtpSettings;

// "Envio de E-mail": one plain-text e-mail to a typed address, or the same e-mail to every
// row of a recipient list, through the salon's SMTP server; and the server's settings. The
// window reads its fields and hands them to the e-mail core (SmtpSettings, MailRecipients,
// MailDelivery, BulkMailRun, EmailSubjects).
class Server : public QWidget
{
    Q_OBJECT
public:
    explicit Server(AppContext& context, QWidget* parent = nullptr);

    // "Grava": the settings fields into ema1.MDB.
    void saveSettings();
    // "Enviar individual".
    void sendOne();
    // Sends the message of the fields to the address in `Para`, then tells the result.
    void EnvioDeEmail();
    // "Enviar para todos".
    void sendToAll();
    // The list fills, on the software type shown in `tt`.
    void fill(MailRecipients::Fill which);
    // "01- Adicionar e-mail individual na lista".
    void addTypedAddress();
    // Double click on the list: the current row goes.
    void removeCurrentRow();
    // "Cadastra": the subjects window with this window's subject and message.
    void openSubjects();
    // A send (one or to all) is under way.
    bool sending() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void wire();
    void loadSettings();
    void loadSubjects();
    void subjectLeft();
    // An empty subject or message is asked for, and nothing is sent.
    bool messageTyped();
    SmtpSettings fieldSettings() const;
    MailMessage fieldMessage() const;
    void setBusy(bool busy);
    template <class F> bool guarded(F&& action);

    AppContext& m_context;
    MailRecipients* m_list = nullptr;
    MailDelivery* m_delivery = nullptr;
    BulkMailRun* m_run = nullptr;
    InputConventions* m_conventions = nullptr;
    SubjectReload m_reload;
    bool m_busy = false;

    QTabWidget* SSTab1 = nullptr;
    // 01- Envio de e-mail
    QTableView* Grid1 = nullptr;
    QLineEdit* Para = nullptr;
    QComboBox* Assunto = nullptr;
    QPlainTextEdit* Mensagem = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* cmdTeste = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command16 = nullptr;
    // 02- Configuração
    QPushButton* Command4 = nullptr;
    QPushButton* Command7 = nullptr;
    QLineEdit* De = nullptr;
    QLineEdit* SMTP = nullptr;
    QLineEdit* User = nullptr;
    QLineEdit* PWR = nullptr;
    QLineEdit* NN = nullptr;
    QComboBox* tt = nullptr;
    QPushButton* Command6 = nullptr;
};

} // namespace tervix
