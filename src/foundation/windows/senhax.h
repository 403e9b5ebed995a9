#pragma once

#include <QWidget>

class QLineEdit;

namespace tervix {

struct AppContext;

// "Senha": asks for one module's password and, when it is right, opens that module's window and
// closes. Whoever opens it writes the module code ("A2", "A3"…) into its hidden box NN first.
// The module password alone decides; the user's rights are not consulted.
class senhax : public QWidget
{
    Q_OBJECT
public:
    explicit senhax(AppContext& context, QWidget* parent = nullptr);

    void setModuleCode(const QString& code); // NN
    void check();                            // Command4 "ENTRAR >>"

private:
    AppContext& m_context;
    QLineEdit* m_password = nullptr; // SENHA
    QLineEdit* m_code = nullptr;     // NN
};

} // namespace tervix
