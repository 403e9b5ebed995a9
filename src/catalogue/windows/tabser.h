#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tervix {

struct AppContext;

// "Tabela de Preço de Serviços": the services with their prices, narrowed as the user types the
// beginning of a name. A double-click hands the service and its price to the ticket window
// (its service combo `SERVI` and price label `vl`, through the window registry) and closes.
// Never writes to a data file.
class tabser : public QDialog
{
    Q_OBJECT
public:
    tabser(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* Text1;        // "Digite o nome do serviço:"
    QTableWidget* DBGrid1;   // "Serviço", "Valor"
    QPushButton* SSCommand8; // close

    // The price as the list shows it ("R$ 1.234,56").
    static QString currencyText(const QString& amount);

signals:
    // The picked service and its price as shown, without "R$" (" 1.234,56").
    void picked(const QString& service, const QString& price);

private:
    void fill();
    void pick(int row);

    AppContext& m_context;
};

} // namespace tervix
