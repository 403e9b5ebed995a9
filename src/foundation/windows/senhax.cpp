/*
 * Checks a typed password against the one stored for a module and opens that module's window when
 * they match. The opener must call setModuleCode() before the user presses the button, because
 * check() uses the code twice: to find the password and to find the window. The window closes only
 * after a right password; other results leave it open for another try.
 */
#include "foundation/windows/senhax.h"

#include "data/DataError.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/ModulePasswords.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervix {

senhax::senhax(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("senhax"));
    setWindowTitle(QStringLiteral("Senha"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("SENHA"), this));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("SENHA"));
    m_password->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_password);
    auto* enter = new QPushButton(QStringLiteral("ENTRAR >>"), this);
    enter->setObjectName(QStringLiteral("Command4"));
    layout->addWidget(enter);
    // Kept out of sight: the opener's module code.
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("NN"));
    m_code->hide();

    connect(enter, &QPushButton::clicked, this, &senhax::check);
    InputConventions::install(this);
    CenterForm(this);
}

void senhax::setModuleCode(const QString& code)
{
    m_code->setText(code);
}

void senhax::check()
{
    const QString code = m_code->text();
    ModulePasswords::Check result = ModulePasswords::Check::NoRow;
    try {
        result = ModulePasswords(m_context.folder).check(code, m_password->text());
    } catch (const DataError& e) {
        m_context.messages.show(e.message(), MessageService::Buttons::Ok, MessageService::Icon::Critical);
        // A data error says nothing about the password, so the typed text is kept and can be sent
        // again.
        return;
    }
    switch (result) {
    // No password row for the code: nothing opens, no message is shown and the typed text stays.
    case ModulePasswords::Check::NoRow:
        return;
    case ModulePasswords::Check::Wrong:
        m_context.messages.show(QStringLiteral("Acesso não autorizado."));
        m_password->clear();
        m_password->setFocus();
        return;
    case ModulePasswords::Check::Right:
        break;
    }
    const QString window = ModulePasswords::windowFor(code);
    // When the code has no window, or the registry is absent or does not know the window, the
    // opening is skipped but this window still closes.
    if (!window.isEmpty() && m_context.windows && m_context.windows->contains(window)) {
        // The agenda takes a moment to fill its day.
        const bool busy = code == QLatin1String("A2");
        // Override cursors are stacked, so the one set here must be taken off exactly once after
        // the opening, under the same condition. Otherwise the wait cursor would stay on for the
        // whole program.
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        m_context.windows->open(window);
        if (busy)
            QApplication::restoreOverrideCursor();
    }
    close();
}

} // namespace tervix
