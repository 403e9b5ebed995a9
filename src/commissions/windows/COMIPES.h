#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace tervix {

struct AppContext;
class CommissionLineModel;
class ReportControl;

// "Pesquisa Comissão": the logged-in professional's own commission lines and vouchers paid in a
// period, the result, and the printout that can mark the listed lines paid.
class COMIPES : public QWidget
{
    Q_OBJECT
public:
    COMIPES(AppContext& context, QWidget* parent = nullptr);

    QLabel* NOME;
    QLineEdit* A1;          // "DATA INICIAL:"
    QLineEdit* A2;          // "DATA FINAL:"
    QPushButton* Command17; // calendar of A1
    QPushButton* Command4;  // calendar of A2
    QComboBox* Combo1;      // "CALCULAR COMISSÃO:"
    QCheckBox* Ch;          // "Só produtos"
    QPushButton* Command1;  // Busca
    QTableView* Grid7;      // over the listed commission lines
    QTableWidget* Grid8;
    QLabel* ddf;
    QLabel* ttt;
    QLabel* RRR;
    QLabel* tc;
    QPushButton* Command2; // Imprime
    ReportControl* Report1;


private:
    void search();
    void markAndPrint();
    void pickDate(QLineEdit* field, QWidget* next);

    AppContext& m_context;
    CommissionLineModel* m_lines;
};

} // namespace tervix
