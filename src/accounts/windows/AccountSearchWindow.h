#pragma once

#include "accounts/AccountSearch.h"
#include "accounts/AccountSettlement.h"
#include "foundation/AppContext.h"
#include "foundation/widgets/WindowActions.h"

#include <QSize>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tervix {

class InputConventions;

// What makes an accounts search the receivables' (`recbus`) or the payables' (`pagbus`): its book
// (whose search window it is), its names and captions, and the windows it hands over to.
struct AccountSearchBook
{
    QString title;              // "Pesquisa - Receber"
    AccountBook accounts;       // the file; the window's name is the book's search window
    QString plansFile;          // the list of C10
    const char* entryWindow;    // the entry window a double-click hands an account to: "Receber"
    const char* reportsWindow;  // "RECIMPE"
    bool reportsTakePeriod;     // the reports window opens with this window's D1 and D2
    QStringList states;         // A1: the open accounts, then the settled ones
    const char* periodButton;   // the name of the period's "< Ver"
    const char* partyButton;    // the name of the party filter's "< Ver"
    QString partyCaption;       // "CLIENTE:"
    QString panelCaption;       // "BAIXA DE CONTA A RECEBER:"
    QString settleCaption;      // the panel's settle button
    QString cashQuestion;       // "Deseja creditar o caixa?"
    bool formatsAmount = false; // Q6 shows a typed amount "1.234,56" on exit
    QSize size;
    std::array<const char*, 2> menuNames{}; // "Relatórios", "Volta"
};

// The search of an accounts book: the accounts, open or settled, all of them or those of a
// period, a type, a plan of accounts or a party, with the total of the list; a double-click hands
// an account to the entry window. Its lower part settles one account (AccountSettlement). The
// list is read-only: an account is changed in the entry window. Each book lays out the panel and
// adds what only it has.
class AccountSearchWindow : public QWidget
{
    Q_OBJECT
public:
    ~AccountSearchWindow() override;

    AccountListModel* model() const { return m_model; }

    // The filters the reports window prints with, as they stand.
    QString partyFilter() const;
    QString typeFilter() const;
    QString planFilter() const;

    // The lists: of the state, a period, a type, a party, a plan.
    void stateList();
    // Leaving the state list (`A1`): lists its state when the list shows another. Never when the
    // focus goes into the list: the mouse press that moved it is on a row the user sees, and a
    // list replaced under the mouse would hand over another account than the one clicked.
    void leaveStateList();
    virtual void periodList() = 0;
    void typeList();
    void partyList();
    void planList();
    // Double-click on the list.
    void handOver(int row);
    void openReports();

    // The settlement panel.
    void clearPanel();
    void LoadSettlementPanel();
    void Settle();
    // "Estorna baixa": reverses the settlement of the account shown in the panel (received or
    // paid by mistake, or on a ticket to be deleted), after a question.
    void ReverseSettlement();

protected:
    AccountSearchWindow(AppContext& context, AccountSearchBook book,
                        std::unique_ptr<AccountSettlement> settlement, QWidget* parent);

    // To be called by the book's constructor: builds, wires and fills the window and lists every
    // account.
    void start();

    // What the book builds: its list model, its party box (c6), what it offers beside the period,
    // and the settlement panel's layout (the panel's own controls made, `m_panelTabs` set).
    virtual AccountListModel* makeModel() = 0;
    virtual QComboBox* makePartyBox() = 0;
    virtual void addPeriodChoice(QGridLayout*) {}
    virtual void layOutPanel(QGroupBox* panel, QGridLayout* grid) = 0;
    // The book's own wiring and lists, after the shared ones.
    virtual void wireBook(InputConventions*) {}
    virtual void fillBookLists() = 0;
    // What the book's panel shows of an account beyond the shared values, and clears.
    virtual void showBookPanel(const AccountEntry&) {}
    virtual void clearBookPanel() {}
    // The payment form the panel settles with; none keeps the account's.
    virtual std::optional<QString> panelForm() const { return std::nullopt; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    void showList(const AccountQuery& query);
    void filteredList(QComboBox* control, AccountQuery::Filter filter);
    AccountQuery::State state() const;
    void keepValidDate(QLineEdit* field);
    template <class F> bool guarded(F&& action, const QString& notDone = {})
    {
        return runGuarded(m_context.messages, std::forward<F>(action), notDone);
    }

    AppContext& m_context;
    const AccountSearchBook m_book;
    AccountListModel* m_model = nullptr;
    std::unique_ptr<AccountSettlement> m_settlement;
    std::vector<QWidget*> m_panelTabs; // the panel's controls the Tab key visits between CD and Q5

    std::array<QAction*, 2> m_menuEntries{};
    QPushButton* Command17 = nullptr;
    QPushButton* Command16 = nullptr;
    QComboBox* A1 = nullptr;
    QLineEdit* D1 = nullptr;
    QLineEdit* D2 = nullptr;
    QPushButton* m_periodButton = nullptr;
    QComboBox* c4 = nullptr;
    QPushButton* Command2 = nullptr;
    QComboBox* c6 = nullptr;
    QPushButton* m_partyButton = nullptr;
    QComboBox* C10 = nullptr;
    QPushButton* Command3 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* TL = nullptr;

    QComboBox* CD = nullptr;
    QLabel* Q1 = nullptr;
    QLabel* Q2 = nullptr;
    QLabel* Q3 = nullptr;
    QLabel* Q4 = nullptr;
    QLineEdit* Q5 = nullptr;
    QLineEdit* Q6 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Estorno = nullptr;

private:
    void build();
    void wire();
};

} // namespace tervix
