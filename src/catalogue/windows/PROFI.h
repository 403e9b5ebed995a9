#pragma once

#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tervix {

struct AppContext;
class InputConventions;
class ProfessionalStore;
struct ProfessionalRecord;
template <class Record> class RegistryController;

// The professionals registry "Cadastro - Profissionais": one professional at a time by its code,
// the list of all professionals, the functions list and the way to the users' permissions.
// The work is done by ProfessionalStore.
class PROFI : public QWidget
{
    Q_OBJECT
public:
    explicit PROFI(AppContext& context, QWidget* parent = nullptr);
    ~PROFI() override;

    // Shows the professional whose code stands in the code label.
    void BUSCA();
    // Clears the window for a new professional with the next code.
    void limpa();

    void gridPick(int row);
    void editFunctions();
    void openPermissions();
    void commissionHelp();
    void tableHelp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void wire();
    void fillList();
    std::optional<ProfessionalRecord> readFields() const;
    void showRecord(const ProfessionalRecord& p);
    void clearFields();

    AppContext& m_context;
    ProfessionalStore* m_store = nullptr;
    std::unique_ptr<RegistryController<ProfessionalRecord>> m_registry;
    InputConventions* m_conventions = nullptr;

    QMenuBar* m_menu = nullptr;
    QAction* as = nullptr;
    QAction* sd = nullptr;
    QAction* fg = nullptr;
    QAction* kl = nullptr;
    QPushButton* Command16 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command10 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command4 = nullptr;

    QLabel* nr1 = nullptr;
    QLabel* nr = nullptr;
    QComboBox* A1 = nullptr;
    QLineEdit* A2 = nullptr;
    QLineEdit* A3 = nullptr;
    QLineEdit* A4 = nullptr;
    QLineEdit* A5 = nullptr;
    QLineEdit* A6 = nullptr;
    QLineEdit* A7 = nullptr;
    QLineEdit* A8 = nullptr;
    QLineEdit* A9 = nullptr;
    QComboBox* a10 = nullptr;
    QComboBox* a11 = nullptr;
    QComboBox* a12 = nullptr;
    QPlainTextEdit* A13 = nullptr;
    QCheckBox* Check1 = nullptr;
    QTableWidget* Grid1 = nullptr;
};

} // namespace tervix
