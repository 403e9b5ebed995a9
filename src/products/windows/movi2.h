#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tervix {

struct AppContext;
class ReportControl;

// "Vendas / Saída estoque": the products sold in a period of at most 45 days, by professional,
// with each line's commission.
class movi2 : public QWidget
{
    Q_OBJECT
public:
    movi2(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* A1;           // "DATA INICIAL"
    QLineEdit* A2;           // "DATA FINAL:"
    QComboBox* A3;           // the professional; blank: every professional
    QPushButton* SSCommand7; // "&Imprime"
    QPushButton* SSCommand5; // "&Volta"
    QLabel* Label3;          // "GERANDO RELATÓRIO AGUARDE ..."
    ReportControl* Report1;

private:
    void print();

    AppContext& m_context;
};

} // namespace tervix
