/*
 * Builds a two-tab window for sending plain-text mail and connects it to two senders that report
 * back through signals. A send copies the fields into settings and message values, turns the busy
 * state on and starts MailDelivery or BulkMailRun; the matching finished handler turns it off and
 * shows the result. While m_busy is set the tabs are disabled, closing is refused, and the methods
 * that send, fill the list or remove a row return early. The model m_list is shared by the grid,
 * the list actions and the bulk run. Loading, saving and filling go through guarded, whose bool
 * tells the caller whether to go on.
 */
#include "communication/windows/Server.h"

#include "communication/BulkMailRun.h"
#include "communication/MailDelivery.h"
#include "communication/SmtpSettings.h"
#include "communication/windows/cademail.h"
#include "data/Clock.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/SecretBox.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tervix {

namespace {

const QString Done = QStringLiteral("Operação realizada.");

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    return named(new QPushButton(caption, parent), name);
}

} // namespace

Server::Server(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_reload(context.folder)
{
    setObjectName(QStringLiteral("Server"));
    setWindowTitle(QStringLiteral("Envio de E-mail"));
    // The model comes first: the bulk run takes a reference to it and build() sets it on the grid.
    // All three objects are children of the window and are deleted with it.
    m_list = new MailRecipients(this);
    m_delivery = new MailDelivery(this);
    m_run = new BulkMailRun(*m_list, this);
    // The order matters: wire() connects widgets that build() creates, and loadSettings() selects
    // an entry that build() has put into `tt`.
    build();
    wire();
    loadSettings();
    loadSubjects();
    // The software type is shown, not chosen, until the tabs are double-clicked.
    tt->setEnabled(false);
    SSTab1->setCurrentIndex(0);
    CenterForm(this);
    Para->setFocus(Qt::OtherFocusReason); // the first field of the sending tab
}

// The template body can stay in this file because the method is private and called only from here.
// Callers read false as failure and then skip the success message or clean up.
template <class F> bool Server::guarded(F&& action)
{
    return runGuarded(m_context.messages, std::forward<F>(action));
}

void Server::build()
{
    auto* outer = new QVBoxLayout(this);
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    outer->addWidget(SSTab1);

    // 01- Envio de e-mail
    auto* page1 = new QWidget;
    auto* g = new QGridLayout(page1);
    g->addWidget(new QLabel(QStringLiteral("Lista de e-mails:"), page1), 0, 0, 1, 4);
    Grid1 = named(new QTableView(page1), "Grid1");
    Grid1->setModel(m_list);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->verticalHeader()->setVisible(false);
    // The columns stand as 60 : 54 : 21 : 8.
    const int widths[] = {60, 54, 21, 8};
    // Each weight is multiplied by half an average character, in integer arithmetic: with a 7
    // pixel average, 60 gives 210, 54 gives 189, 21 gives 73 and 8 gives 28. A new model column
    // needs a weight in the array, or the loop reads past its end.
    for (int c = 0; c < MailRecipients::ColumnCount; ++c)
        Grid1->setColumnWidth(c, widths[c] * Grid1->fontMetrics().averageCharWidth() / 2);
    g->addWidget(Grid1, 1, 0, 1, 4);
    Command3 = button(page1, "Command3", QStringLiteral("01- Adicionar e-mail individual na lista"));
    Command5 = button(page1, "Command5", QStringLiteral("02- Mostrar lista do cadastro"));
    g->addWidget(Command3, 2, 0, 1, 2);
    g->addWidget(Command5, 2, 2, 1, 2);
    Para = field(page1, "Para");
    g->addWidget(new QLabel(QStringLiteral("Para (e-mail):"), page1), 3, 0);
    g->addWidget(Para, 3, 1, 1, 3);
    Assunto = combo(page1, "Assunto");
    g->addWidget(new QLabel(QStringLiteral("Assunto:"), page1), 4, 0);
    g->addWidget(Assunto, 4, 1, 1, 2);
    Command2 = button(page1, "Command2", QStringLiteral("Cadastra"));
    g->addWidget(Command2, 4, 3);
    Mensagem = named(new QPlainTextEdit(page1), "Mensagem");
    Mensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g->addWidget(new QLabel(QStringLiteral("Mensagem:"), page1), 5, 0, Qt::AlignTop);
    g->addWidget(Mensagem, 5, 1, 1, 3);
    auto* notice = new QLabel(QStringLiteral("E-mail da empresa HOTMAIL, não recebe."), page1);
    notice->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
    g->addWidget(notice, 6, 0, 1, 2);
    cmdTeste = button(page1, "cmdTeste", QStringLiteral("Enviar individual"));
    Command1 = button(page1, "Command1", QStringLiteral("Enviar para todos"));
    Command16 = button(page1, "Command16", QString());
    Command16->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Command16->setToolTip(QStringLiteral("Volta"));
    auto* sends = new QHBoxLayout;
    sends->addWidget(cmdTeste);
    sends->addWidget(Command1);
    sends->addStretch();
    sends->addWidget(Command16);
    g->addLayout(sends, 7, 0, 1, 4);
    SSTab1->addTab(page1, QStringLiteral("01- Envio de e-mail"));

    // 02- Configuração
    auto* page2 = new QWidget;
    auto* p2 = new QVBoxLayout(page2);
    auto* selection = new QGroupBox(QStringLiteral("Seleção"), page2);
    auto* s = new QHBoxLayout(selection);
    // These two buttons fill the list that is shown on the first tab; the current tab does not
    // change.
    Command4 = button(selection, "Command4", QStringLiteral("Aniversariantes do dia/mês"));
    Command7 = button(selection, "Command7", QStringLiteral("Aniversariantes do mês"));
    s->addWidget(Command4);
    s->addWidget(Command7);
    p2->addWidget(selection);
    auto* settings = new QGroupBox(QStringLiteral("Configuração"), page2);
    auto* c = new QGridLayout(settings);
    De = field(settings, "De");
    SMTP = field(settings, "SMTP");
    User = field(settings, "User");
    PWR = field(settings, "PWR");
    PWR->setEchoMode(QLineEdit::Password);
    NN = field(settings, "NN");
    // Adding entries to an empty combo box selects the first one, so that type stands until
    // loadSettings() picks the stored one.
    tt = named(new QComboBox(settings), "tt");
    tt->addItems(MailRecipients::SoftwareTypes);
    // `row` moves on with the last widget of each line: the four captioned fields take rows 0 to
    // 3, the stop count row 4, the software type row 5 and the button row 6.
    int row = 0;
    for (auto [caption, edit] : {std::pair{"Seu e-mail:", De}, std::pair{"SMTP", SMTP},
                                 std::pair{"Usuário SMTP", User}, std::pair{"Senha SMTP", PWR}}) {
        c->addWidget(new QLabel(QString::fromUtf8(caption), settings), row, 0);
        c->addWidget(edit, row++, 1, 1, 2);
    }
    c->addWidget(new QLabel(QStringLiteral("Parar envio a cada:"), settings), row, 0);
    c->addWidget(NN, row, 1);
    c->addWidget(new QLabel(QStringLiteral("E-mails"), settings), row++, 2);
    c->addWidget(new QLabel(QStringLiteral("Uso o software:"), settings), row, 0);
    c->addWidget(tt, row++, 1, 1, 2);
    Command6 = button(settings, "Command6", QStringLiteral("Grava"));
    c->addWidget(Command6, row++, 2);
    p2->addWidget(settings);
    p2->addWidget(
        new QLabel(QStringLiteral("Não damos suporte de configurações de conta de e-mail."), page2));
    p2->addWidget(new QLabel(
        QStringLiteral("As informações acimas devem ser solicitadas ao seu provedor de e-mails."), page2));
    p2->addStretch();
    SSTab1->addTab(page2, QStringLiteral(" 02- Configuração"));

    // The chain is set after both pages have joined the tab widget, because setTabOrder needs its
    // two widgets in the same window. Eight fields give seven pairs, so the loop starts at 1.
    QWidget* order[] = {Para, Assunto, Mensagem, De, SMTP, User, PWR, NN};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    resize(760, 620);
}

// Runs once, from the constructor. A second call would double the connections, and one click on
// "Grava" would then save twice.
void Server::wire()
{
    m_conventions = InputConventions::install(this);
    // A subject can be typed or picked, so leaving the box and choosing an entry both lead to
    // subjectLeft(). The activated signal comes only from a user's choice, so filling the box in
    // code does not trigger it.
    m_conventions->onExit(Assunto, [this] { subjectLeft(); });
    connect(Assunto, &QComboBox::activated, this, [this] { subjectLeft(); });

    connect(Command6, &QPushButton::clicked, this, &Server::saveSettings);
    connect(cmdTeste, &QPushButton::clicked, this, &Server::sendOne);
    connect(Command1, &QPushButton::clicked, this, &Server::sendToAll);
    connect(Command5, &QPushButton::clicked, this, [this] { fill(MailRecipients::Fill::All); });
    connect(Command4, &QPushButton::clicked, this, [this] { fill(MailRecipients::Fill::BornToday); });
    connect(Command7, &QPushButton::clicked, this, [this] { fill(MailRecipients::Fill::BornThisMonth); });
    connect(Command3, &QPushButton::clicked, this, &Server::addTypedAddress);
    connect(Grid1, &QTableView::doubleClicked, this, &Server::removeCurrentRow);
    connect(Command2, &QPushButton::clicked, this, &Server::openSubjects);
    connect(Command16, &QPushButton::clicked, this, &QWidget::close);

    // A double click on the tabs lets the software type be changed until the window closes.
    connect(SSTab1, &QTabWidget::tabBarDoubleClicked, this, [this] { tt->setEnabled(true); });
    // The signal above covers double clicks on the tab bar itself. The filter adds those that
    // reach the tab widget or one of its pages.
    SSTab1->installEventFilter(this);
    for (int i = 0; i < SSTab1->count(); ++i)
        SSTab1->widget(i)->installEventFilter(this);

    // The busy state ends before the message box opens, so the box appears with the normal cursor
    // over an enabled window. `Para` still holds the address that was used, since the tabs were
    // disabled during the send.
    connect(m_delivery, &MailDelivery::finished, this, [this](const MailSendResult& result) {
        setBusy(false);
        if (result.sent) {
            m_context.messages.show(Done);
            return;
        }
        qWarning("e-mail to %s not sent: %s", qPrintable(Para->text()), qPrintable(result.detail));
        m_context.messages.show(QStringLiteral("O e-mail não foi enviado.\n") + result.error,
                                MessageService::Buttons::Ok, MessageService::Icon::Critical);
    });
    // Moves the grid's selection to the row being sent and copies its address into `Para`, which
    // therefore keeps the last started address when the run ends.
    connect(m_run, &BulkMailRun::rowStarted, this, [this](int row) {
        Grid1->setCurrentIndex(m_list->index(row, MailRecipients::Email));
        Para->setText(m_list->row(row).email);
    });
    // The run waits for this answer. Neither branch touches the busy state, so the tabs stay
    // disabled through the question and until the finished handler below runs.
    connect(m_run, &BulkMailRun::paused, this, [this](int sent) {
        if (m_context.messages.ask(BulkMailRun::pauseQuestion(sent)))
            m_run->resume();
        else
            m_run->stop();
    });
    // One failed row or an early stop is enough for the warning icon; a complete run shows none.
    connect(m_run, &BulkMailRun::finished, this, [this](const BulkMailRun::Summary& summary) {
        setBusy(false);
        m_context.messages.show(summary.text(), MessageService::Buttons::Ok,
                                summary.failed || summary.stopped ? MessageService::Icon::Warning
                                                                  : MessageService::Icon::None);
    });
}

// Only watches: the event is passed on to the base class in every case, so double clicks keep
// their usual effect. `tt` exists by the time the filter is installed.
bool Server::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == SSTab1 || (SSTab1 && SSTab1->indexOf(qobject_cast<QWidget*>(watched)) >= 0)))
        tt->setEnabled(true);
    return QWidget::eventFilter(watched, event);
}

// Disabling the tabs does not stop a close from the title bar, which arrives here, so the busy
// state is checked again.
void Server::closeEvent(QCloseEvent* event)
{
    // A send under way finishes first: its rows get their marks and its result is told.
    if (sending()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool Server::sending() const
{
    return m_busy;
}

// Calls must come in pairs, true and then false. Qt keeps override cursors on a stack, so an extra
// true would leave the wait cursor on after the send. Disabling the tab widget disables every
// field and button inside it.
void Server::setBusy(bool busy)
{
    m_busy = busy;
    SSTab1->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// The settings are read completely before the first field is written, so a failed load leaves all
// fields as build() made them.
void Server::loadSettings()
{
    guarded([this] {
        const SmtpSettings s = SmtpSettings::load(m_context.folder, SecretBox::forInstallation());
        De->setText(s.sender);
        SMTP->setText(s.server);
        User->setText(s.user);
        PWR->setText(s.password);
        NN->setText(s.stopEvery);
        // findText gives -1 for a stored type that is not in the list, which leaves `tt` with
        // nothing selected.
        tt->setCurrentIndex(tt->findText(s.software));
    });
}

void Server::loadSubjects()
{
    guarded([this] { Assunto->addItems(EmailSubjects(m_context.folder).subjects()); });
    // Adding the entries has selected the first one. Dropping the selection and the text lets the
    // window open with an empty subject.
    Assunto->setCurrentIndex(-1);
    Assunto->setEditText(QString());
}

// Reads the widgets and not the stored file, so edits on the settings tab count for the next send
// even before "Grava" is pressed.
SmtpSettings Server::fieldSettings() const
{
    SmtpSettings s;
    s.sender = De->text();
    s.server = SMTP->text();
    s.user = User->text();
    s.password = PWR->text();
    s.stopEvery = NN->text();
    s.software = tt->currentText();
    return s;
}

// A snapshot of the fields, dated at the moment of the call; for a bulk run that is the start of
// the run.
MailMessage Server::fieldMessage() const
{
    MailMessage m;
    m.from = De->text();
    m.to = Para->text();
    m.subject = Assunto->currentText();
    m.text = Mensagem->toPlainText();
    m.date = m_context.clock.now();
    return m;
}

void Server::saveSettings()
{
    if (guarded([this] { fieldSettings().save(m_context.folder, SecretBox::forInstallation()); }))
        m_context.messages.show(Done);
}

// Checks the subject first and stops at the first empty field, so one message is shown at a time.
// The text is not trimmed: a single space counts as typed.
bool Server::messageTyped()
{
    if (Assunto->currentText().isEmpty()) {
        m_context.messages.show(QStringLiteral("Digite o assunto."));
        return false;
    }
    if (Mensagem->toPlainText().isEmpty()) {
        m_context.messages.show(QStringLiteral("Digite a mensagem."));
        return false;
    }
    return true;
}

void Server::sendOne()
{
    if (!sending() && messageTyped())
        EnvioDeEmail();
}

// Public, so it makes its own busy check and does not rely on sendOne(). The busy state is set
// before start(), so the finished handler has a state to undo however early it comes.
void Server::EnvioDeEmail()
{
    if (sending())
        return;
    setBusy(true);
    m_delivery->start(MailDelivery::through(fieldSettings().connection()), fieldMessage());
}

// All checks come before setBusy(true), because an early return after it would leave the window
// disabled with no finished signal to free it.
void Server::sendToAll()
{
    if (sending() || !messageTyped())
        return;
    if (m_list->rowCount() == 0) {
        m_context.messages.show(QStringLiteral("Lista em branco."));
        return;
    }
    // Taken once, so the connection and the stop count come from the same reading of the fields.
    const SmtpSettings s = fieldSettings();
    setBusy(true);
    m_run->start(MailDelivery::through(s.connection()), fieldMessage(),
                 BulkMailRun::stopEveryOf(s.stopEvery));
}

void Server::fill(MailRecipients::Fill which)
{
    if (sending())
        return;
    WaitCursor wait;
    if (!guarded([&] { m_list->fill(m_context.folder, tt->currentText(), which, m_context.clock.today()); }))
        m_list->clear();
}

// A cancelled box gives no value and an empty entry is dropped as well; other text is appended as
// typed, without a check of its form.
void Server::addTypedAddress()
{
    const auto typed = m_context.messages.input(QStringLiteral("Digite o e-mail  e clique no botão OK "),
                                                QStringLiteral("Cadastro de E-mail"));
    if (typed && !typed->isEmpty())
        m_list->append(*typed);
}

void Server::removeCurrentRow()
{
    if (sending())
        return;
    // The index is invalid when no row is current, for instance in an empty list, and nothing is
    // removed then.
    const QModelIndex current = Grid1->currentIndex();
    if (current.isValid())
        m_list->removeRow(current.row());
}

// When m_reload returns no text the message box is left alone, so a message already typed is not
// overwritten.
void Server::subjectLeft()
{
    guarded([this] {
        if (const auto text = m_reload.textOnLeave(Assunto->currentText()))
            Mensagem->setPlainText(*text);
    });
}

// Does nothing without a window registry or when the registry gives no such window.
void Server::openSubjects()
{
    if (!m_context.windows)
        return;
    auto* subjects = m_context.windows->get<cademail>(QStringLiteral("cademail"));
    if (!subjects)
        return;
    // The boxes are filled before the window opens, since the user works in it as soon as it is
    // modal.
    subjects->takeSubject(Assunto->currentText(), Mensagem->toPlainText());
    m_context.windows->openModal(QStringLiteral("cademail"));
}

} // namespace tervix
