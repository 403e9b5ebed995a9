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

// "Contas a Receber": one receivable at a time by its control number: enter, change, browse in
// code order, re-issue thirty days later, delete, keep the plans of accounts and open the search.
// The registry steps (save, new, delete, browse) are the RegistryController's; the work is done by
// AccountEntryStore over Receber.mdb.
class Receber : public QWidget
{
    Q_OBJECT
public:
    explicit Receber(AppContext& context, QWidget* parent = nullptr);
    ~Receber() override;

    // Shows the account whose code stands in CD; when there is none the window stays as it was.
    void BUSCA();
    // Clears the window for a new account.
    void limpa();
    // The search's hand-over: shows the account of `code`.
    void showAccount(const QString& code);

    void reissue();
    void editPlans();
    void openSearch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void wire();
    void fillLists();
    // The account typed, for a save: nothing when the description is empty or an amount is no
    // number (said, and the focus put there).
    std::optional<AccountEntry> readFields();
    // The account as the screen holds it; amounts that are no number count as zero.
    AccountEntry onScreen() const;
    // The amounts of the screen, each checked: a field that holds no number is told and focused.
    bool readAmounts(AccountEntry& entry);
    void leaveDocument();
    template <class F> bool guarded(F&& action);

    AppContext& m_context;
    std::unique_ptr<AccountEntryStore> m_store;
    std::unique_ptr<RegistryController<AccountEntry>> m_registry;
    InputConventions* m_conventions = nullptr;
    std::optional<AccountEntry> m_shown; // the stored account as shown, for a save or a deletion
    AccountEntryFields m_fields;

    QMenuBar* m_menu = nullptr;
    QAction* aa = nullptr;
    QAction* ss = nullptr;
    QAction* dd = nullptr;
    QAction* ff = nullptr;
    QAction* gg = nullptr;
    QAction* hh = nullptr;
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
    QPushButton* Command4 = nullptr;

    QLineEdit* CD = nullptr;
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
    QLineEdit* C11 = nullptr;
    QLineEdit* C20 = nullptr;
    QLineEdit* C21 = nullptr;
    QLineEdit* C12 = nullptr;
    QLineEdit* C13 = nullptr;
    QLineEdit* C14 = nullptr;
    QLabel* nr = nullptr;
    QLabel* USU = nullptr;
};

} // namespace tervix
