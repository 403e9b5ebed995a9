#pragma once

#include "payables/PayableSearch.h"

#include <QWidget>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tervix {

struct AppContext;
class PayableSettlement;

// "Pesquisa - Pagar": the payables, open or paid, all of them or those of a period, a type, a
// plan of accounts or a payee, with the total of the list; a double-click hands a payable to the
// entry window `Pagar`. Its lower part, "BAIXA DE CONTA A PAGAR:", settles one payable
// (PayableSettlement). The list is read-only: a payable is changed in the entry window.
class pagbus : public QWidget
{
    Q_OBJECT
public:
    explicit pagbus(AppContext& context, QWidget* parent = nullptr);
    ~pagbus() override;

    PayableListModel* model() const { return m_model; }

    // Leaving the state list.
    void stateList();
    void periodList();
    void typeList();
    void nameList();
    void planList();
    // Double-click on the list.
    void handOver(int row);
    // "Relatórios": the report window, with this window's period.
    void openReports();

    // The settlement panel.
    void clearPanel();
    void LoadSettlementPanel();
    void SettlePayable();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void wire();
    void fillLists();
    void showList(const PayableQuery& query);
    void filteredList(QComboBox* control, PayableQuery::Filter filter);
    PayableQuery::State state() const;
    void keepValidDate(QLineEdit* field);
    template <class F> bool guarded(F&& action, const QString& notDone = {});

    AppContext& m_context;
    PayableListModel* m_model = nullptr;
    std::unique_ptr<PayableSettlement> m_settlement;

    QAction* gh = nullptr;
    QAction* hj = nullptr;
    QPushButton* Command17 = nullptr;
    QPushButton* Command16 = nullptr;
    QComboBox* A1 = nullptr;
    QLineEdit* D1 = nullptr;
    QLineEdit* D2 = nullptr;
    QPushButton* Command1 = nullptr;
    QComboBox* c4 = nullptr;
    QPushButton* Command2 = nullptr;
    QComboBox* c6 = nullptr;
    QPushButton* Command5 = nullptr;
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
};

} // namespace tervix
