/*
 * Changes the module passwords behind a check of the main one. Enter in the main box runs
 * verifyMain(), which sets m_unlocked when the password matches; confirm() refuses to write until
 * then and afterwards hands the texts of the main box and the nine module boxes to ModulePasswords
 * in one call. Both steps read the main box, and an event filter empties it when it gains the
 * focus, so the order of moving the focus and reading the text matters.
 */
#include "foundation/windows/CADSENHA.h"

#include "data/DataError.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/ModulePasswords.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace tervix {

namespace {

// One row of the editor: the field name serves as the box's object name, as its key in m_boxes and
// as the key handed to store().
struct ModuleBox
{
    const char* field;
    const char* label;
};

// Top to bottom, as the editor lists them.
constexpr ModuleBox Boxes[] = {
    {"A2", "SENHA PARA O MÓDULO AGENDA...................."},
    {"A3", "SENHA PARA O MÓDULO CLIENTES..................."},
    {"A21", "SENHA PARA O MÓDULO PROFISSIONAIS........"},
    {"A4", "SENHA PARA O MÓDULO PRODUTOS.............."},
    {"A19", "SENHA PARA O MÓDULO SERVIÇOS.................."},
    {"A5", "SENHA PARA O MÓDULO MOV.ESTOQUE..........."},
    {"A6", "SENHA PARA O MÓDULO LANÇAMENTOS............"},
    {"A7", "SENHA PARA O MÓDULO FECHAMENTO............"},
    {"A20", "SENHA PARA O MÓDULO FINANCEIRO.............."},
};

QLineEdit* passwordBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // Passwords are not shown on the salon's screen while typed.
    box->setEchoMode(QLineEdit::Password);
    return box;
}

} // namespace

CADSENHA::CADSENHA(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("CADSENHA"));
    setWindowTitle(QStringLiteral("Cadastro de Senhas"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Senhas"), this);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    title->setFont(big);
    top->addWidget(title);
    top->addStretch();
    auto* confirmButton = new QPushButton(QStringLiteral("&Confirma"), this);
    confirmButton->setObjectName(QStringLiteral("SSCommand6"));
    auto* back = new QPushButton(QStringLiteral("&Volta"), this);
    back->setObjectName(QStringLiteral("SSCommand5"));
    top->addWidget(confirmButton);
    top->addWidget(back);
    layout->addLayout(top);

    layout->addWidget(new QLabel(QStringLiteral("SENHA PRINCIPAL"), this));
    m_main = passwordBox(ModulePasswords::MainField, this);
    layout->addWidget(m_main);

    auto* grid = new QGridLayout;
    int row = 0;
    // Carries the tab chain from the main box through the module boxes in table order, and after
    // the loop on to the two buttons.
    QWidget* previous = m_main;
    for (const ModuleBox& b : Boxes) {
        const QString field = QString::fromLatin1(b.field);
        QLineEdit* box = passwordBox(field, this);
        grid->addWidget(new QLabel(QString::fromUtf8(b.label), this), row, 0);
        grid->addWidget(box, row, 1);
        ++row;
        m_boxes.insert(field, box);
        // Stays on the first row's box, A2, where Enter in the main box sends the focus.
        if (!m_firstModule)
            m_firstModule = box;
        setTabOrder(previous, box);
        previous = box;
    }
    layout->addLayout(grid);
    setTabOrder(previous, confirmButton);
    setTabOrder(confirmButton, back);

    connect(confirmButton, &QPushButton::clicked, this, &CADSENHA::confirm);
    connect(back, &QPushButton::clicked, this, &QWidget::close);

    InputConventions* conventions = InputConventions::install(this);
    // Enter in the main-password box moves on and then checks the password.
    conventions->keepEnter(m_main);
    // The focus moves before the check. A message shown by verifyMain() gives the focus back to
    // the box that had it; were that still the main box, its FocusIn would empty it.
    connect(m_main, &QLineEdit::returnPressed, this, [this] {
        m_firstModule->setFocus(Qt::TabFocusReason);
        verifyMain();
    });
    m_main->installEventFilter(this);
    m_main->setFocus(Qt::OtherFocusReason);
    CenterForm(this);
}

// FocusIn also comes when the window becomes active again with this box focused, so a half-typed
// password is dropped then too.
bool CADSENHA::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the main-password box empties it: a password is always typed anew.
    if (watched == m_main && event->type() == QEvent::FocusIn)
        m_main->clear();
    return QWidget::eventFilter(watched, event);
}

// Right unlocks the editor, Wrong tells the user and empties the box, and NoRow passes without a
// word. A DataError leaves m_unlocked as it was.
void CADSENHA::verifyMain()
{
    if (m_main->text().isEmpty())
        return;
    ModulePasswords::Check result = ModulePasswords::Check::NoRow;
    try {
        result = ModulePasswords(m_context.folder).checkMain(m_main->text());
    } catch (const DataError& e) {
        m_context.messages.show(e.message(), MessageService::Buttons::Ok, MessageService::Icon::Critical);
        return;
    }
    if (result == ModulePasswords::Check::Right) {
        m_unlocked = true;
    } else if (result == ModulePasswords::Check::Wrong) {
        // An editor unlocked before stays unlocked.
        m_context.messages.show(QStringLiteral("Senha não cadastrada."));
        m_main->clear();
    }
}

void CADSENHA::confirm()
{
    if (m_main->text().isEmpty())
        return;
    try {
        ModulePasswords passwords(m_context.folder);
        if (!m_unlocked) {
            // Only tells when the row exists, as for every other answer of this window.
            if (passwords.hasRow())
                m_context.messages.show(QStringLiteral(" Acesso não autorizado."));
            return;
        }
        QHash<QString, QString> entries;
        // The main box goes in with the rest, so a text typed there after unlocking is handed over
        // as the main password's entry. Pressing Enter on a new one would check it against the
        // stored password and empty the box.
        entries.insert(ModulePasswords::MainField, m_main->text());
        for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
            entries.insert(it.key(), it.value()->text());
        // Told only once the row is written.
        if (passwords.store(entries))
            m_context.messages.show(QStringLiteral("Operação confirmada com sucesso."));
    } catch (const DataError& e) {
        // An exception from hasRow() or store() skips the success message and leaves the module
        // boxes as typed, so the user can confirm again.
        m_context.messages.show(e.message(), MessageService::Buttons::Ok, MessageService::Icon::Critical);
    } catch (const std::runtime_error&) {
        m_context.messages.show(QStringLiteral("Não foi possível proteger as senhas; nada foi gravado."),
                                MessageService::Buttons::Ok, MessageService::Icon::Critical);
    }
}

} // namespace tervix
