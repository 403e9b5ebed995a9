#pragma once

#include "catalogue/widgets/EditPickList.h"
#include "data/NamePageModel.h"
#include "accounts/AccountEntry.h"
#include "accounts/AccountSettlement.h"
#include "accounts/windows/AccountEntryFields.h"

#include <QSize>
#include <QWidget>

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QBoxLayout;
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

// What makes an accounts entry window the receivables' (`Receber`) or the payables' (`Pagar`):
// its names, its book, its party and the lists it offers.
struct AccountEntryBook
{
    // The pick lists of c4 (payment forms or types) and C10 (plans of accounts), and what the
    // plans' "..." proposes.
    struct Lists
    {
        QString forms;
        QString plans;
        PickListProposal planProposal = PickListProposal::ComboText;
    };

    const char* window;   // the window's name: "Receber"
    QString title;        // "Contas a Receber"
    AccountBook accounts; // its file, and the search window it opens
    NameIndex parties;    // the names the party box (c6) completes from
    QString partyCaption; // the party in the message of a save while it is empty: "Cliente"
    Lists lists{};
    QString saved = QStringLiteral("Operação realizada com sucesso."); // said once a save is written
    bool deliveredTyped = false;    // c8 takes typed text as well as its two entries
    bool showFocusesIssued = false; // showing an account puts the focus on its issue date
    // The names and captions of the menu bar's entries: save, new, re-issue, delete, search, back.
    std::array<const char*, 6> menuNames{};
    std::array<const char*, 6> menuCaptions{};
};

// The entry window of an accounts book: one account at a time by its control number: enter,
// change, browse in code order, re-issue thirty days later, delete, keep the plans of accounts and
// open the search. The registry steps (save, new, delete, browse) are the RegistryController's;
// the work is done by AccountEntryStore over the book's file. Each book lays out its fields
// itself (build()) from the controls made here, and names the amounts the user types.
class AccountEntryWindow : public QWidget
{
    Q_OBJECT
public:
    ~AccountEntryWindow() override;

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
    AccountEntryWindow(AppContext& context, AccountEntryBook book, QWidget* parent);

    // To be called by the book's constructor once its build() has laid out the controls: the
    // registry steps, the input conventions, the lists and a new account.
    void start();
    // The book's layout of the controls.
    virtual void build() = 0;
    // What the book's own fields do, wired after the conventions every entry window shares.
    virtual void wireBook() {}

    // The window's layout (m_outer) with the menu bar of the book's entries and the tool row:
    // Command20 … Command16, the picture buttons, then room for what the book puts on the right.
    QBoxLayout* addMenuAndToolRow();
    // C1, C2, c3, c4, c5, c6, c8, c9 and C10, in that order.
    void makeFields();
    // Command4 (the plans' "...") and C15.
    void makePlanButtonAndRemarks();
    // C11, C20, C21, C12, C13 and C14, the settlement's fields, in `parent`.
    void makeSettlementFields(QWidget* parent);
    // The tab order of the fields typed, then the window's size.
    void finishLayout(std::initializer_list<QWidget*> tabOrder, QSize size);
    // The amount fields typed (each "1.234,56" on exit, "0,00" when emptied) and checked before a
    // save, with the names a refusal gives them; c5 "Valor" first.
    void setTypedAmounts(std::vector<std::pair<QLineEdit*, QString>> amounts);

    AppContext& m_context;
    const AccountEntryBook m_book;
    std::unique_ptr<AccountEntryStore> m_store;
    // The book's settlements, which keep a settled account and its rows from being deleted alone.
    std::unique_ptr<AccountSettlement> m_settlement;
    std::unique_ptr<RegistryController<AccountEntry>> m_registry;
    InputConventions* m_conventions = nullptr;
    std::optional<AccountEntry> m_shown; // the stored account as shown, for a save or a deletion
    AccountEntryFields m_fields;

    QBoxLayout* m_outer = nullptr;
    QMenuBar* m_menu = nullptr;
    std::array<QAction*, 6> m_menuEntries{}; // as the book's menu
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
    QLineEdit* C12 = nullptr;
    QLineEdit* C13 = nullptr;
    QLineEdit* C14 = nullptr;
    QLineEdit* C20 = nullptr;
    QLineEdit* C21 = nullptr;
    QLabel* nr = nullptr;
    QLabel* USU = nullptr;

private:
    void wire();
    void fillLists();
    // The account typed, for a save: nothing when the description is empty or an amount is no
    // number (said, and the focus put there).
    std::optional<AccountEntry> readFields();
    // The account as the screen holds it; amounts that are no number count as zero.
    AccountEntry onScreen() const;
    void leaveDocument();

    std::vector<std::pair<QLineEdit*, QString>> m_typedAmounts;
};

} // namespace tervix
