/*
 * Lays out the upload window and drives one upload from it. Construction creates the widgets,
 * connects them, sets a starting period and then fills in the stored login. A run reads the fields
 * as they stand, loads the settings and salon name, and hands WebUpload four callbacks: three
 * write status, counter and period into the window, one reads the check boxes. build() has to come
 * first, since wiring and loading use the widgets it creates. The settings are read again at each
 * use and never kept in the window.
 */
#include "communication/windows/zolmaric.h"

#include "communication/UploadSettings.h"
#include "communication/WebUpload.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/NumberReading.h"
#include "foundation/OnlineLogin.h"
#include "foundation/SalonProfile.h"
#include "foundation/SecretBox.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/MenuActions.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tervix {

namespace {

// Used when the settings could be read but are not complete; settings that cannot be read end the
// run before this text is reached.
const QString NotConfigured =
    QStringLiteral("O serviço online não está configurado neste computador: faltam o servidor, o banco de "
                   "dados ou o usuário da conexão.");


QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    return named(new QLabel(text, parent), name);
}

} // namespace

zolmaric::zolmaric(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("zolmaric"));
    setWindowTitle(QStringLiteral("Atualiza - Web"));
    build();
    wire();
    // Read once, so both ends of the period come from the same day even at midnight. On 15 March
    // the fields start as 5 and 15 March, eleven days counting both ends; a run overwrites them
    // through its period callback.
    const QDate today = m_context.clock.today();
    D1->setText(dates::toDisplay(today.addDays(-10)));
    D2->setText(dates::toDisplay(today));
    loadLogin();
    CenterForm(this);
    A1->setFocus(Qt::OtherFocusReason);
}

void zolmaric::build()
{
    auto* outer = new QVBoxLayout(this);
    m_menu = named(new QMenuBar(this), "menu");
    m_atualiza = menuEntry(m_menu, "mnuAtualiza", QStringLiteral("Atualiza   "));
    m_volta = menuEntry(m_menu, "mnuVolta", QStringLiteral("Volta"));
    outer->setMenuBar(m_menu);

    auto* bar = new QHBoxLayout;
    Command19 = pictureButton(this, bar, "Command19", QStyle::SP_BrowserReload, QStringLiteral("Atualiza"));
    Command16 = pictureButton(this, bar, "Command16", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    bar->addStretch();
    outer->addLayout(bar);

    auto* g = new QGridLayout;
    // The CPF's points and hyphen come from the mask; its value is the 11 digits.
    A1 = field(this, "A1", QStringLiteral("000.000.000-00; "));
    A2 = field(this, "A2");
    A2->setEchoMode(QLineEdit::Password);
    ema = field(this, "ema");
    g->addWidget(new QLabel(QStringLiteral("CPF:"), this), 0, 0);
    g->addWidget(A1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Senha:"), this), 1, 0);
    g->addWidget(A2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("E-mail:"), this), 2, 0);
    g->addWidget(ema, 2, 1, 1, 3);
    // The period the run is sending; the run writes it, nobody types it.
    D1 = field(this, "D1", QStringLiteral("99/99/9999; "));
    D2 = field(this, "D2", QStringLiteral("99/99/9999; "));
    // Read-only alone would still let Tab and the mouse stop in these fields; without a focus
    // policy they are skipped.
    for (QLineEdit* d : {D1, D2}) {
        d->setReadOnly(true);
        d->setFocusPolicy(Qt::NoFocus);
    }
    g->addWidget(new QLabel(QStringLiteral("Período:"), this), 3, 0);
    auto* period = new QHBoxLayout;
    period->addWidget(D1);
    period->addWidget(new QLabel(QStringLiteral("a"), this));
    period->addWidget(D2);
    period->addStretch();
    g->addLayout(period, 3, 1, 1, 3);
    outer->addLayout(g);

    auto* frame = named(new QGroupBox(QStringLiteral("Atualizar os seguintes módulos:  "), this), "Frame1");
    auto* checks = new QGridLayout(frame);
    // The index is also the UploadModule value and the slot in m_checks, and the run's ticked
    // callback relies on that. With i = 4 the box is named Check5, sits in the second row of the
    // second column and is kept in m_checks[4]. m_checks has nine slots, so the module count must
    // not go above nine.
    for (int i = 0; i < UploadModuleCount; ++i) {
        auto* box = new QCheckBox(WebUpload::caption(static_cast<UploadModule>(i)), frame);
        box->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        box->setChecked(true);
        // Three columns of three, read down each column.
        checks->addWidget(box, i % 3, i / 3);
        m_checks[static_cast<size_t>(i)] = box;
    }
    outer->addWidget(frame);

    L = label(this, "L", QString());
    L2 = label(this, "L2", QString());
    auto* progress = new QHBoxLayout;
    progress->addWidget(L, 1);
    progress->addWidget(L2);
    outer->addLayout(progress);

    outer->addWidget(
        label(this, "Label1",
              QStringLiteral("Para cadastrar a sua senha entre em Operacional - Cadastro da Empresa")));
    outer->addWidget(label(this, "Label2", QStringLiteral("Para acessar os dados entre no site:")));
    // Empty until loadLogin() puts the site in; it stays empty when the upload settings cannot be
    // read.
    Label3 = label(this, "Label3", QString());
    outer->addWidget(Label3);
    // A plain label dressed as a link: the underline, colour and cursor only give the look, and
    // the click is caught in eventFilter().
    Label5 = label(this, "Label5", QStringLiteral("Saiba mais (clique aqui)"));
    QFont linkFont = Label5->font();
    linkFont.setUnderline(true);
    Label5->setFont(linkFont);
    Label5->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255)"));
    Label5->setCursor(Qt::PointingHandCursor);
    outer->addWidget(Label5);
    outer->addStretch();

    setTabOrder(A1, A2);
    setTabOrder(A2, ema);
    resize(520, 420);
}

// The menu entry and the picture button of each action share one handler, so both ways in behave
// the same.
void zolmaric::wire()
{
    InputConventions* conventions = InputConventions::install(this);
    conventions->onExit(A1, [this] { checkCpf(); });
    onTriggered({m_atualiza, Command19}, this, [this] { atualiza(); });
    onTriggered({m_volta, Command16}, this, [this] { close(); });
    // QLabel has no clicked signal, so the window watches the label's events itself.
    Label5->installEventFilter(this);
}

// Acts on the release of the left button over Label5 and consumes that event; everything else goes
// on to QWidget unchanged.
bool zolmaric::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label5 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        saibaMais();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Two separate attempts, so a login that cannot be read does not keep the site from being shown.
void zolmaric::loadLogin()
{
    // Nothing of this is told: without a login the run refuses to start and says why; without
    // settings it says so when asked to send.
    try {
        const SecretBox box = SecretBox::forInstallation();
        // Comes before the load and uses the same box. A DataError here skips the load too, and
        // the three login fields stay blank.
        OnlineLogin::protectStoredPassword(m_context.folder, box);
        const OnlineLogin login = OnlineLogin::load(m_context.folder, box);
        A1->setText(login.cpf);
        A2->setText(login.password);
        ema->setText(login.email);
    } catch (const DataError& e) {
        qWarning("online login not read: %s", qPrintable(e.detail()));
    }
    try {
        Label3->setText(UploadSettings::load(SecretBox::forInstallation()).site);
    } catch (const DataError& e) {
        qWarning("upload settings not read: %s", qPrintable(e.detail()));
    }
}

void zolmaric::checkCpf()
{
    // The length only: the check digits are the service's business.
    if (digitsOf(A1->text()).size() == 11)
        return;
    m_context.messages.show(WebUpload::CpfLength);
    A1->clear();
}

UploadLogin zolmaric::typedLogin() const
{
    // The mask's points and hyphen are dropped, so 111.222.333-44 is sent as 11122233344. The
    // password and e-mail go exactly as typed, spaces included.
    return UploadLogin{digitsOf(A1->text()), A2->text(), ema->text()};
}

void zolmaric::showStatus(const QString& text)
{
    L->setText(text);
    // Draws at once instead of waiting for control to return to the event loop, so each text can
    // be seen while the run is still working.
    L->repaint();
}

void zolmaric::showCounter(int counter)
{
    L2->setText(QString::number(counter));
    L2->repaint();
}

void zolmaric::atualiza()
{
    const UploadLogin login = typedLogin();
    // An empty refusal means the login may be sent. This check comes before any settings are read.
    if (const QString refusal = WebUpload::refusal(login); !refusal.isEmpty()) {
        m_context.messages.show(refusal);
        // The other refusals send the user back to the CPF; a missing password is not cured there,
        // so the focus is left alone.
        if (refusal != WebUpload::NoPassword)
            A1->setFocus(Qt::OtherFocusReason);
        return;
    }
    UploadSettings settings;
    QString salonName;
    // Both values are declared outside the lambda because the run needs them afterwards. If either
    // load fails, nothing is sent.
    const bool read = runGuarded(m_context.messages, [&] {
        settings = UploadSettings::load(SecretBox::forInstallation());
        salonName = SalonProfile::load(m_context.folder).name;
    });
    if (!read)
        return;

    WebUpload::Result result;
    if (!settings.complete()) {
        // Incomplete settings become a Result as well, so they are reported by the same code below
        // as a run that failed.
        result = WebUpload::notConnected(NotConfigured);
    } else {
        // Lives only in this block, so the wait cursor is gone before a warning or the login page
        // appears.
        WaitCursor wait;
        WebUpload::Progress progress;
        progress.status = [this](const QString& text) { showStatus(text); };
        progress.counter = [this](int counter) { showCounter(counter); };
        progress.period = [this](const UploadPeriod& days) {
            D1->setText(dates::toDisplay(days.first));
            D2->setText(dates::toDisplay(days.last));
            D1->repaint();
            D2->repaint();
        };
        // Reads the box at the moment the run asks, using the module's value as the index.
        progress.ticked = [this](UploadModule module) {
            return m_checks[static_cast<size_t>(module)]->isChecked();
        };
        result = WebUpload(m_context.folder, m_context.clock)
                     .run(login, salonName, settings.remoteServer(), progress);
    }
    if (result.outcome == WebUpload::Result::Outcome::NotConnected)
        showStatus(QStringLiteral("SEM CONEXÃO."));
    // The technical detail goes to the log only and the staff see the message. Only a finished run
    // gets past this block to open the login page.
    if (!result.done()) {
        if (!result.detail.isEmpty())
            qWarning("web upload: %s: %s", qPrintable(result.module), qPrintable(result.detail));
        m_context.messages.warn(result.message);
        return;
    }
    // The login page, with the login only: the password is typed there.
    if (const QUrl page = settings.loginPage(login.cpf); !page.isEmpty())
        openLink(page);
}

void zolmaric::saibaMais()
{
    // The settings are loaded at each click. A failed read is only logged, and an empty page
    // address opens nothing.
    try {
        if (const QUrl page = UploadSettings::load(SecretBox::forInstallation()).infoPage(); !page.isEmpty())
            openLink(page);
    } catch (const DataError& e) {
        qWarning("upload settings not read: %s", qPrintable(e.detail()));
    }
}

} // namespace tervix
