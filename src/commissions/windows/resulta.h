#pragma once

#include "data/FixedPoint.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace tervix {

struct AppContext;
class CashDebitListModel;
class CommissionLineModel;
class ReportControl;

// "Resultados": the sales of a period with each line's commission, the cash debits of the
// period, the ABC curve, and one professional's commission statement with its reports and coupon.
class resulta : public QWidget
{
    Q_OBJECT
public:
    resulta(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* A1;         // "DATA INICIAL:"
    QLineEdit* A2;         // "DATA FINAL:"
    QComboBox* Combo1;     // "CALCULAR COMISSÃO:"
    QCheckBox* Ch;         // "Só produtos"
    QPushButton* Command1; // "<Ver": every professional's lines
    QPushButton* Command5; // "Volta"
    QTabWidget* SSTab1;

    // 01- Vendas e Serviços
    QTableView* Grid1; // over the listed commission lines
    QLabel* R2;
    QLabel* R4;
    QLabel* R5;
    QLineEdit* Text1; // "SENHA P/ EXCLUIR:"
    QPushButton* Command2;

    // 02- Débitos em caixa no período
    QPushButton* Command7;
    QTableView* Grid6; // over debitList()

    // 03- Demonstrativo
    QPushButton* Command8;
    QTableWidget* Grid3;
    QTableWidget* Grid4;

    // 04- Comissões
    QComboBox* A5; // "PROFISSIONAL:"
    QLabel* tc;
    QPushButton* Command4;
    QTableView* Grid7; // over statementLines()
    QTableWidget* Grid8;
    QLabel* ddf;
    QLabel* ttt;
    QLabel* RRR;
    QPushButton* Command3;
    QPushButton* Command6;
    QPushButton* Command9;
    ReportControl* Report1;

    CommissionLineModel* statementLines() const { return m_statement; }
    CashDebitListModel* debitList() const { return m_debitList; }

    // Grid1's double-click on `row`: deletes that sales-register line after the password and the question.
    void deleteRow(int row);

private:
    void listAll();
    void statement();
    void debits();
    // R5: the sales less the debits, or none while the sales total is refused.
    void showResult();
    void abc();
    void report(CommissionLineModel* lines, bool individual, bool withItem);
    void coupon();
    void showLetterOf(const QString& professional, bool emptyWhenMissing);

    AppContext& m_context;
    CommissionLineModel* m_lines;
    CommissionLineModel* m_statement;
    CashDebitListModel* m_debitList;
    Money m_sales;  // R2
    Money m_debits; // R4
};

} // namespace tervix
