#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tervix {

struct AppContext;
class ReportControl;

// "Cadastro - Brindes x Pontos": the gift rules, the clients' point balances and the
// redemption of points from one client's balance.
class PONTOS : public QWidget
{
    Q_OBJECT
public:
    PONTOS(AppContext& context, QWidget* parent = nullptr);

    QTabWidget* SSTab2;
    // "01-Cadastro de brindes"
    QLineEdit* A1;         // "A cada pontos:"
    QComboBox* A2;         // "Ganha o brinde:"
    QPushButton* Command2; // "< GRAVA "
    QTableWidget* Grid1;   // the gift rules
    QPushButton* Command5; // "Volta"
    // "02-Posição"
    QTableWidget* Grid2;   // the balances
    QLabel* cli;           // the chosen client
    QLabel* pt;            // the chosen client's balance as listed
    QLineEdit* bx;         // "Baixar:"
    QPushButton* Command3; // "< GRAVA "
    QPushButton* Command1; // "< Apagar pontos  >"
    QPushButton* Command4; // "< Imprimir relação  >"
    ReportControl* Report1;

private:
    void loadRules(bool stripe);
    void loadBalances(bool stripe);
    void saveRule();
    void deleteRule();
    void chooseClient();
    void redeem();
    void deleteAll();

    AppContext& m_context;
};

} // namespace tervix
