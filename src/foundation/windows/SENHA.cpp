#include "foundation/windows/SENHA.h"

#include "data/DataError.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/BackupReminder.h"
#include "foundation/Login.h"
#include "foundation/MainScreenData.h"
#include "foundation/MenuCatalog.h"
#include "foundation/MessageService.h"
#include "foundation/UserSession.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/LookAndLanguage.h"
#include "foundation/widgets/MenuActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"
#include "foundation/windows/SubMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tervix {

namespace {

// The words under the image buttons (the caption pictures), in button order.
const char* const ButtonCaptions[] = {"Cadastros",  "Agenda",  "Comanda",
                                      "Financeiro", "Estoque", "Operacional"};
const char* const CaptionPictures[] = {"Image6", "Image3", "Image7", "Image4", "Image8", "Image9"};

QLabel* label(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

SENHA::SENHA(AppContext& context, QWidget* parent) : QMainWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("SENHA"));
    buildMenuBar();
    buildScreen();

    // F1 to F6 act as the image buttons from any control of this window, whatever the
    // modifiers: the window sees the keys before its controls.
    qApp->installEventFilter(this);

    auto* conventions = InputConventions::install(this);
    conventions->onExit(m_password, [this] { login(); });
    connect(m_logIn, &QPushButton::clicked, this, &SENHA::login);

    resize(1034, 674);
    CenterForm(this);

    m_site->setText(readSiteLine(m_context.folder));
    // With no site line the caption ends at the program's name, not at a dangling dash.
    setWindowTitle(m_site->text().isEmpty() ? QStringLiteral("Software Tervix")
                                            : QStringLiteral("Software Tervix - ") + m_site->text());
    m_permissions->setRowCount(0);
    loadSalon();
    connect(&m_context.events, &ContextEvents::salonProfileSaved, this, &SENHA::loadSalon);
    m_password->setFocus(Qt::OtherFocusReason);
}

void SENHA::buildMenuBar()
{
    QMenu* current = nullptr;
    for (const MenuEntry& e : MenuCatalog::entries(QStringLiteral("SENHA.menu"))) {
        if (e.parent.isEmpty() && e.action == MenuAction::None) {
            current = menuBar()->addMenu(e.caption);
            current->setObjectName(e.control);
            current->menuAction()->setObjectName(e.control);
            continue;
        }
        QAction* action =
            e.parent.isEmpty() ? menuBar()->addAction(e.caption) : current->addAction(e.caption);
        action->setObjectName(e.control);
        action->setVisible(e.visible);
        const MenuEntry entry = e;
        connect(action, &QAction::triggered, this, [this, entry] { runEntry(entry); });
    }
}

void SENHA::buildScreen()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("background"));
    central->setMouseTracking(true);
    central->installEventFilter(this);
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);

    auto* banner = label(central, "Image66");
    banner->setFixedHeight(24);
    banner->setStyleSheet(QStringLiteral("background: #7a1f5c;"));
    layout->addWidget(banner);

    auto* top = new QHBoxLayout;
    auto* salon = new QVBoxLayout;
    m_name = label(central, "NOME");
    m_name->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold;"));
    m_phone = label(central, "doc");
    m_taxNumber = label(central, "tel");
    m_taxNumber->setVisible(false);
    m_userName = label(central, "nomeuse");
    m_site = new QLineEdit(central);
    m_site->setObjectName(QStringLiteral("SITE"));
    m_site->setVisible(false);
    salon->addWidget(m_name);
    salon->addWidget(m_phone);
    salon->addWidget(m_userName);
    top->addLayout(salon);
    top->addStretch();

    auto* loginFrame = new QFrame(central);
    loginFrame->setObjectName(QStringLiteral("Frame1"));
    loginFrame->setFixedWidth(280);
    auto* loginLayout = new QVBoxLayout(loginFrame);
    auto* prompt = label(loginFrame, "Label1", QStringLiteral("Digite sua senha:"));
    prompt->setToolTip(QStringLiteral("Clique aqui para entrar."));
    m_password = new QLineEdit(loginFrame);
    m_password->setObjectName(QStringLiteral("A1"));
    m_password->setEchoMode(QLineEdit::Password);
    m_logIn = new QPushButton(QStringLiteral("Logar"), loginFrame);
    m_logIn->setObjectName(QStringLiteral("Command7"));
    loginLayout->addWidget(prompt);
    loginLayout->addWidget(m_password);
    loginLayout->addWidget(m_logIn);
    top->addWidget(loginFrame);
    layout->addLayout(top);

    m_permissions = new QTableWidget(0, 2, central);
    m_permissions->setObjectName(QStringLiteral("Grid1"));
    m_permissions->setHorizontalHeaderLabels({QStringLiteral("Módulo"), QStringLiteral("Acesso")});
    m_permissions->setVisible(false);

    auto* middle = new QHBoxLayout;
    auto* tabs = new QVBoxLayout;
    for (const MenuEntry& e : MenuCatalog::entries(QStringLiteral("SENHA.tabs"))) {
        auto* tab = new QToolButton(central);
        tab->setObjectName(e.control);
        tab->setToolTip(e.picture);
        tab->setText(e.picture);
        tab->setMinimumHeight(120);
        tab->setFixedWidth(110);
        tab->setIconSize(QSize(56, 56));
        tab->setAutoRaise(true);
        showPictureOrText(tab, themeIcon(e.icon), Qt::ToolButtonTextUnderIcon);
        // The chat and video tabs show a pointer of their own; the manual tab does not.
        if (e.action == MenuAction::OpenLink)
            tab->setCursor(Qt::PointingHandCursor);
        const MenuEntry entry = e;
        connect(tab, &QToolButton::clicked, this, [this, entry] { runEntry(entry); });
        tabs->addWidget(tab);
    }
    tabs->addStretch();
    middle->addLayout(tabs);

    auto* grid = new QGridLayout;
    int i = 0;
    for (const MenuEntry& e : MenuCatalog::entries(QStringLiteral("SENHA.buttons"))) {
        auto* button = new QToolButton(central);
        button->setObjectName(e.control);
        button->setText(QString::fromLatin1(ButtonCaptions[i]));
        button->setFixedSize(130, 130);
        button->setIconSize(QSize(112, 112));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->installEventFilter(this);
        const MenuEntry entry = e;
        connect(button, &QToolButton::clicked, this, [this, entry] { runEntry(entry); });
        m_buttons.append(button);
        auto* caption = label(central, CaptionPictures[i], QString::fromLatin1(ButtonCaptions[i]));
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold; color: #7a1f5c;"));
        m_captions.append(caption);
        // The theme's picture until the folder's own picture files replace it.
        showPictureOrText(button, themeIcon(e.icon), Qt::ToolButtonIconOnly);
        showButtonPicture(button, false);
        // Each caption right under its button.
        auto* cell = new QVBoxLayout;
        cell->setSpacing(2);
        cell->addWidget(button, 0, Qt::AlignHCenter);
        cell->addWidget(caption, 0, Qt::AlignHCenter);
        grid->addLayout(cell, i / 3, i % 3);
        ++i;
    }
    grid->setVerticalSpacing(24);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addLayout(grid);
    buttons->addStretch();
    middle->addLayout(buttons, 1);
    layout->addLayout(middle, 1);

    auto* strip = label(central, "Image5");
    strip->setFixedHeight(16);
    strip->setStyleSheet(QStringLiteral("background: #7a1f5c;"));
    layout->addWidget(strip);
}

void SENHA::loadSalon()
{
    SalonSummary salon;
    try {
        salon = readSalonSummary(m_context.folder);
    } catch (const DataError& e) {
        m_context.messages.show(e.message());
    }
    m_name->setText(salon.name);
    m_taxNumber->setText(salon.taxNumber);
    m_phone->setText(QStringLiteral("Tel: ") + salon.phone);
    m_context.session.salonName = salon.name;
    m_context.session.salonPhone = salon.phone;
    m_context.session.salonTaxNumber = salon.taxNumber;
}

void SENHA::login()
{
    if (m_ending)
        return;
    const QString typed = m_password->text();
    const bool loggedIn = !m_context.session.userName.isEmpty();
    // The box takes the focus back whenever a window of the program closes: passing through it
    // with nothing typed is no login.
    if (loggedIn && typed.isEmpty())
        return;
    LoginResult result;
    try {
        result = Login(m_context.folder, typed);
    } catch (const DataError& e) {
        m_context.messages.show(e.message());
        return;
    }
    // The password is not kept where the next user of the salon's PC could use it.
    m_password->clear();
    // A password of two users is a real one, known to whoever typed it: the program stays open
    // so that a user with a password of their own can change it in "Permissões".
    if (result.shared) {
        m_context.messages.show(sharedPasswordMessage());
        return;
    }
    if (!result.identified()) {
        m_context.messages.show(QStringLiteral("Senha não cadastrada."));
        // Only nobody's first password ends the program; a mistyped key later must not close
        // every window with its unsaved work. The user logged in stays so.
        if (loggedIn)
            return;
        endProgram();
        close();
        return;
    }
    // A window keeps the user it was opened for (a name read at its load, a right checked when it
    // opened): another user comes in only when the first user's windows are gone. The user's own
    // password again switches nobody, so it waits for no window.
    if (const QList<QWidget*> open = userWindows();
        loggedIn && result.userName != m_context.session.userName && !open.isEmpty()) {
        // Named, since one may lie behind the main screen.
        QStringList text{QStringLiteral("Feche as janelas abertas antes de entrar com outro usuário.")};
        for (const QWidget* w : open)
            if (!w->windowTitle().isEmpty())
                text << w->windowTitle();
        m_context.messages.show(text.join(u'\n'));
        bringForward(open);
        return;
    }
    // The whole user part of the session is replaced: nothing of an earlier login remains.
    applyLogin(m_context.session, result);
    m_userName->setText(result.userName);
    m_permissions->setRowCount(0);
    for (const QString& module : result.permissions) {
        const int row = m_permissions->rowCount();
        m_permissions->insertRow(row);
        m_permissions->setItem(row, 0, new QTableWidgetItem(module));
        m_permissions->setItem(row, 1, new QTableWidgetItem(QStringLiteral("Sim")));
    }
}

QList<QWidget*> SENHA::userWindows() const
{
    QList<QWidget*> windows;
    if (!m_context.windows)
        return windows;
    for (QWidget* w : m_context.windows->shownWindows())
        // The sub-menus ask the session for the right at each click: they serve whoever is in.
        if (w != this && !qobject_cast<SubMenu*>(w))
            windows << w;
    return windows;
}

void SENHA::bringForward(const QList<QWidget*>& windows)
{
    // Once the message is read the windows it waits for come up over the main screen, minimized
    // ones restored, the first one named on top and active, so the user can close them at once.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        WindowRegistry::bringForward(*it);
    windows.first()->activateWindow();
}

void SENHA::endProgram()
{
    if (m_ending)
        return;
    m_ending = true;
    emit programEnded();
}

void SENHA::runEntry(const MenuEntry& entry)
{
    if (entry.action == MenuAction::Exit) {
        leave();
        return;
    }
    runMenuEntry(m_context, entry);
}

void SENHA::showButtonPicture(QToolButton* button, bool hover)
{
    const MenuEntry* e = MenuCatalog::find(QStringLiteral("SENHA.buttons"), button->objectName());
    if (!e)
        return;
    const QString file = m_context.folder.filePath(hover ? e->hoverPicture : e->picture);
    QPixmap picture;
    // A missing or unreadable file leaves the button with what it shows.
    if (QFile::exists(file) && picture.load(file))
        showPictureOrText(button, QIcon(picture), Qt::ToolButtonIconOnly);
    // The caption stands once: not under a button that shows its words itself.
    if (QLabel* caption = m_captions.value(m_buttons.indexOf(button)))
        caption->setVisible(button->toolButtonStyle() != Qt::ToolButtonTextOnly);
}

bool SENHA::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key >= Qt::Key_F1 && key <= Qt::Key_F6) {
            const int n = key - Qt::Key_F1 + 1;
            for (const MenuEntry& e : MenuCatalog::entries(QStringLiteral("SENHA.buttons")))
                if (e.functionKey == n)
                    runEntry(e);
            return true;
        }
    }
    if (event->type() == QEvent::Enter) {
        for (QToolButton* b : m_buttons)
            if (b == watched)
                showButtonPicture(b, true);
    }
    if (event->type() == QEvent::MouseMove && watched == centralWidget() &&
        !centralWidget()->childAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        // Only the window's own background: labels and captions change nothing.
        for (QToolButton* b : m_buttons)
            showButtonPicture(b, false);
    }
    return QMainWindow::eventFilter(watched, event);
}

void SENHA::closeEvent(QCloseEvent* event)
{
    if (!m_ending)
        runExit();
    event->accept();
}

void SENHA::runExit()
{
    if (m_exitDone)
        return;
    m_exitDone = true;
    m_ending = true;
    try {
        const ExitCount exit = recordExit(m_context.folder, m_context.clock);
        WindowRegistry* windows = m_context.windows;
        if (exit.remind && windows && windows->contains(QStringLiteral("avisabac"))) {
            if (QWidget* reminder = windows->get(QStringLiteral("avisabac"))) {
                if (auto* nr = reminder->findChild<QLabel*>(QStringLiteral("nr")))
                    nr->setText(QString::number(exit.count));
                if (auto* dt = reminder->findChild<QLabel*>(QStringLiteral("dt")))
                    dt->setText(dates::toDisplay(exit.reminderDate));
                windows->openModal(QStringLiteral("avisabac"));
            }
        }
    } catch (const DataError& e) {
        m_context.messages.show(e.message());
    }
    emit programEnded();
}

} // namespace tervix
