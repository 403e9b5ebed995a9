#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tervix {

struct AppContext;

// "Fluxo de Caixa": the cash projected day by day from the cash-book balance, the open
// receivables coming in and the open payables going out on their due dates.
class fluxo : public QWidget
{
    Q_OBJECT
public:
    fluxo(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* A2;          // "DATA INICIAL:"
    QLineEdit* A3;          // "DATA FINAL:"
    QPushButton* Command17; // calendar of A2
    QPushButton* Command4;  // calendar of A3
    QPushButton* Command1;  // "<Ver"
    QPushButton* Command3;  // what a cash flow is
    QPushButton* Command5;  // "Volta"
    QTableWidget* Grid1;
    QLabel* T1; // "TOTAL ENTRADAS:"
    QLabel* T2; // "TOTAL SAÍDAS:"
    QLabel* T3; // "TOTAL SALDO:"

private:
    void project();
    void pickDate(QLineEdit* field);

    AppContext& m_context;
};

} // namespace tervix
