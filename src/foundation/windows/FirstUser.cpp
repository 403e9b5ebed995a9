/*
 * Builds the first-start form and decides when its input becomes a stored user. The constructor
 * lays out the fields and ties "Grava" to accept(), which checks name, password and confirmation
 * in that order and stops at the first failure with a message. The dialog closes as accepted only
 * after createAdministrator() has returned without an exception.
 */
#include "foundation/windows/FirstUser.h"

#include "data/DataError.h"
#include "foundation/AppContext.h"
#include "foundation/Login.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervix {

FirstUser::FirstUser(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("FirstUser"));
    setWindowTitle(QStringLiteral("Primeiro acesso"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("Nenhum usuário cadastrado.\nInforme o nome e a senha do administrador:"), this));
    auto* form = new QFormLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("nome"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("senha"));
    m_password->setEchoMode(QLineEdit::Password);
    m_confirmation = new QLineEdit(this);
    m_confirmation->setObjectName(QStringLiteral("confirma"));
    m_confirmation->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Nome do usuário:"), m_name);
    form->addRow(QStringLiteral("Senha:"), m_password);
    form->addRow(QStringLiteral("Confirme a senha:"), m_confirmation);
    layout->addLayout(form);
    auto* ok = new QPushButton(QStringLiteral("Grava"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in a field could
    // then press it and submit a half-filled form.
    ok->setAutoDefault(false);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &FirstUser::accept);
    auto* conventions = InputConventions::install(this);
    conventions->keepEnter(ok);
    CenterForm(this);
}

void FirstUser::accept()
{
    // Only the name is trimmed: " Ana " goes on as "Ana" and a name of spaces counts as blank,
    // while a password of spaces passes the check below.
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        m_context.messages.show(QStringLiteral("O campo [Nome], não pode ficar em branco."));
        m_name->setFocus();
        return;
    }
    if (m_password->text().isEmpty()) {
        m_context.messages.show(QStringLiteral("O campo [Senha], não pode ficar em branco."));
        m_password->setFocus();
        return;
    }
    if (m_password->text() != m_confirmation->text()) {
        m_context.messages.show(QStringLiteral("As senhas digitadas não conferem."));
        // The first password stays as typed, so a slip made there has to be corrected in that
        // field.
        m_confirmation->clear();
        m_confirmation->setFocus();
        return;
    }
    // On a DataError the return skips QDialog::accept(), leaving the form open with its text for
    // another try.
    try {
        createAdministrator(m_context.folder, m_context.staff, m_context.clock, name, m_password->text());
    } catch (const DataError& e) {
        m_context.messages.show(e.message());
        return;
    }
    QDialog::accept();
}

} // namespace tervix
