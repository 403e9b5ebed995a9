#pragma once

#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace tervix {

struct AppContext;
struct UploadLogin;

// "Atualiza - Web": copies a summary of the salon's data to the online service, where the salon
// consults it through the service's pages. The login and password come from the salon's data
// (Operacional - Cadastro da Empresa); what is typed here is what the run sends, and nothing
// typed here is stored.
class zolmaric : public QWidget
{
    Q_OBJECT
public:
    explicit zolmaric(AppContext& context, QWidget* parent = nullptr);

    void atualiza();  // Command19 and the menu entry "Atualiza   "
    void saibaMais(); // a click on Label5

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void wire();
    void loadLogin();
    void checkCpf();
    UploadLogin typedLogin() const;
    void showStatus(const QString& text);
    void showCounter(int counter);

    AppContext& m_context;

    QMenuBar* m_menu = nullptr;
    QAction* m_atualiza = nullptr;
    QAction* m_volta = nullptr;
    QPushButton* Command19 = nullptr;
    QPushButton* Command16 = nullptr;
    QLineEdit* A1 = nullptr;
    QLineEdit* A2 = nullptr;
    QLineEdit* ema = nullptr;
    QLineEdit* D1 = nullptr;
    QLineEdit* D2 = nullptr;
    std::array<QCheckBox*, 9> m_checks{};
    QLabel* L = nullptr;
    QLabel* L2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
};

} // namespace tervix
