#pragma once

#include "receivables/AccountEntry.h"
#include "receivables/windows/AccountEntryFields.h"

#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace tervix {

struct AppContext;
class AccountEntryStore;
class InputConventions;
template <class Record> class RegistryController;

// "Contas a Pagar": one payable at a time by its control number: enter, change, browse in code
// order, re-issue thirty days later, delete, keep the type and plan lists and open the search.
// The payment data (settled in the search) and the hidden fields ride along unseen, so a save
// writes them back as they were. The registry steps are the RegistryController's; the work is
// done by AccountEntryStore over Pagar.mdb.
class Pagar : public QWidget
{
    Q_OBJECT
public:
    explicit Pagar(AppContext& context, QWidget* parent = nullptr);
    ~Pagar() override;

    // Shows the payable whose code stands in CD; when there is none the fields stay as they were.
    // The focus goes to the issue date either way.
    void BUSCA();
    // Clears the window for a new payable.
    void limpa();
    // The search's hand-over: shows the payable of `code`.
    void showAccount(const QString& code);

    void reissue();
    void editTypes();
    void editPlans();
    void openSearch();

private:
    void build();
    void wire();
    void fillLists();
    // The payable typed, for a save: nothing when the description is empty (said, focus there).
    std::optional<AccountEntry> readFields();
    // The payable as the screen holds it; an amount that is no number counts as zero.
    AccountEntry onScreen() const;
    void leaveDocument();
    template <class F> bool guarded(F&& action);

    AppContext& m_context;
    std::unique_ptr<AccountEntryStore> m_store;
    std::unique_ptr<RegistryController<AccountEntry>> m_registry;
    InputConventions* m_conventions = nullptr;
    std::optional<AccountEntry> m_shown; // the stored payable as shown, for a save or a deletion
    AccountEntryFields m_fields;

    QMenuBar* m_menu = nullptr;
    QAction* gh = nullptr;
    QAction* hj = nullptr;
    QAction* jk = nullptr;
    QAction* kl = nullptr;
    QAction* io = nullptr;
    QAction* yu = nullptr;
    QPushButton* Command20 = nullptr;
    QPushButton* Command19 = nullptr;
    QPushButton* Command37 = nullptr;
    QPushButton* Command18 = nullptr;
    QPushButton* Command23 = nullptr;
    QPushButton* Command16 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command10 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command4 = nullptr;

    QLineEdit* C1 = nullptr;
    QLineEdit* C2 = nullptr;
    QLineEdit* c3 = nullptr;
    QComboBox* c4 = nullptr;
    QLineEdit* c5 = nullptr;
    QComboBox* c6 = nullptr;
    QComboBox* c8 = nullptr;
    QComboBox* c9 = nullptr;
    QComboBox* C10 = nullptr;
    QPlainTextEdit* C15 = nullptr;
    // Not shown: they carry the payable's other fields.
    QLineEdit* CD = nullptr;
    QLineEdit* C11 = nullptr;
    QLineEdit* C12 = nullptr;
    QLineEdit* C13 = nullptr;
    QLineEdit* C14 = nullptr;
    QLineEdit* C20 = nullptr;
    QLineEdit* C21 = nullptr;
    QLineEdit* c7 = nullptr;
    QLineEdit* C22 = nullptr;
    QLabel* EMPE = nullptr;
    QLabel* USU = nullptr;
    QLabel* nr = nullptr;
};

} // namespace tervix
