#pragma once

#include "banks/BankAccountRecord.h"
#include "banks/BankStatement.h"

#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tervix {

struct AppContext;
class BankMovements;
class InputConventions;
class MovementListModel;
class ReportControl;
struct BankMovement;

// The statement window "Extrato Bancos": the account of a typed key, its movements of a period,
// the taxes, debits, credits and balances; posts, alters, deletes and clears movements and prints
// the statement. The rules are in bankstatement, BankMovements and MovementListModel.
class EXTRATO : public QWidget
{
    Q_OBJECT
public:
    explicit EXTRATO(AppContext& context, QWidget* parent = nullptr);
    ~EXTRATO() override;

    // "&Atualizar": the account, the movements due in the period and the balances again.
    void refresh();
    // "< Ver": the movements of the period by the date of "BUSCA POR PERÍODO :", in due-date order.
    void showPeriod();
    // The list in the order of "ORDENAR TABELA POR:", with the sums of the listed movements.
    void ORDEM();
    void post();
    void alter();
    void removeSelected();
    void selectRow(int row);
    void toggleCleared(int row);
    void print();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void wire();
    void clearStatement();
    void load(bankstatement::DateField listBy, bankstatement::Order order,
              bankstatement::DateField balanceBy);
    void showBalances(const bankstatement::Balances& b, bool periodSumsOnly = false);
    void computeBalances();
    QDate periodDate(QLineEdit* field);
    std::optional<BankMovement> typedMovement();
    void readyForNext();

    AppContext& m_context;
    std::unique_ptr<BankMovements> m_movements;
    MovementListModel* m_list = nullptr;
    InputConventions* m_conventions = nullptr;
    ReportControl* Report1 = nullptr;

    std::optional<BankAccountRecord> m_account;
    bankstatement::DateField m_balanceBy = bankstatement::DateField::Due;
    bankstatement::Balances m_boxes;
    QString m_selected; // the code of the movement picked from the list

    QAction* fghtr = nullptr;
    QAction* chg = nullptr;
    QAction* bvn = nullptr;
    QAction* NTR = nullptr;
    QAction* bnmbnm = nullptr;
    QAction* BNGTY = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command27 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command17 = nullptr;
    QPushButton* Command4 = nullptr;

    QLineEdit* E1 = nullptr;
    QLineEdit* E2 = nullptr;
    QLineEdit* E3 = nullptr;
    QLineEdit* E4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLineEdit* D6 = nullptr;
    QLineEdit* D7 = nullptr;
    QLineEdit* D1 = nullptr;
    QComboBox* D2 = nullptr;
    QLineEdit* D3 = nullptr;
    QLineEdit* D20 = nullptr;
    QLineEdit* D4 = nullptr;
    QLineEdit* D5 = nullptr;
    QTableView* Grid1 = nullptr;
    QLineEdit* D12 = nullptr;
    QLineEdit* D8 = nullptr;
    QLineEdit* D9 = nullptr;
    QLineEdit* D10 = nullptr;
    QLineEdit* D11 = nullptr;
    QLineEdit* SL = nullptr;
};

} // namespace tervix
