#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;

namespace tervix {

struct AppContext;
class ReportControl;

// "Produtos -> Relatórios": the stock report or the price table over the whole products file.
class improdu : public QWidget
{
    Q_OBJECT
public:
    improdu(AppContext& context, QWidget* parent = nullptr);

    QLabel* Label1;
    QRadioButton* Option1;   // "> RELATÓRIO DE ESTOQUE"
    QRadioButton* Option2;   // "> TABELA DE PREÇOS"
    QPushButton* SSCommand2; // "> &IMPRIMIR    ": only tells to choose and use "&Imprime"
    QPushButton* SSCommand7; // "&Imprime"
    QPushButton* SSCommand1; // "&Seleciona"
    QPushButton* SSCommand5; // "&Volta"
    ReportControl* Report1;

private:
    void print();

    AppContext& m_context;
};

} // namespace tervix
