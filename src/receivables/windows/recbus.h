#pragma once

#include "receivables/ReceivableSearch.h"

#include <QWidget>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace tervix {

struct AppContext;
class ReceivableSettlement;

// "Pesquisa - Receber": the receivables, open or received, all of them or those of a period, a
// client, a type or a plan of accounts, with the total of the list; a double-click hands an
// account to the entry window. Its lower part settles one receivable (ReceivableSettlement).
// The list is read-only: an account is changed in the entry window.
class recbus : public QWidget
{
    Q_OBJECT
public:
    explicit recbus(AppContext& context, QWidget* parent = nullptr);
    ~recbus() override;

    // The filters the reports window prints with, as they stand.
    QString clientFilter() const;
    QString typeFilter() const;
    QString planFilter() const;

    ReceivableListModel* model() const { return m_model; }

    // Enter in the state list.
    void stateList();
    void periodList();
    void clientList();
    void typeList();
    void planList();
    // Double-click on the list.
    void handOver(int row);
    void openReports();

    // The settlement panel.
    void clearPanel();
    void LoadSettlementPanel();
    void SettleReceivable();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void wire();
    void fillLists();
    void showList(const ReceivableQuery& query);
    void filteredList(QComboBox* control, ReceivableQuery::Filter filter);
    ReceivableQuery::State state() const;
    void keepValidDate(QLineEdit* field);
    template <class F> bool guarded(F&& action, const QString& notDone = {});

    AppContext& m_context;
    ReceivableListModel* m_model = nullptr;
    std::unique_ptr<ReceivableSettlement> m_settlement;

    QAction* fggh = nullptr;
    QAction* hjhj = nullptr;
    QPushButton* Command17 = nullptr;
    QPushButton* Command16 = nullptr;
    QComboBox* A1 = nullptr;
    QLineEdit* D1 = nullptr;
    QLineEdit* D2 = nullptr;
    QPushButton* Command6 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QComboBox* c4 = nullptr;
    QPushButton* Command2 = nullptr;
    QComboBox* c6 = nullptr;
    QPushButton* Command1 = nullptr;
    QComboBox* C10 = nullptr;
    QPushButton* Command3 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* TL = nullptr;

    QComboBox* CD = nullptr;
    QPushButton* Command5 = nullptr;
    QLabel* Q1 = nullptr;
    QLabel* Q2 = nullptr;
    QLabel* Q3 = nullptr;
    QLabel* PP = nullptr;
    QLabel* c9 = nullptr;
    QComboBox* tt = nullptr;
    QLabel* Q4 = nullptr;
    QLineEdit* Q5 = nullptr;
    QLineEdit* Q6 = nullptr;
    QPushButton* Command4 = nullptr;
};

} // namespace tervix
