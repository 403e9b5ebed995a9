#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tervix {

struct AppContext;
class CardSaleListModel;
class ReportControl;

// "Pesquisa venda com cartão": the card sales of a period, of every payment form or of one,
// with their total; a double-click deletes one, the report prints the listed rows.
class CARTOES : public QWidget
{
    Q_OBJECT
public:
    CARTOES(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* A2;           // "DATA INICIAL:"
    QLineEdit* A3;           // "DATA FINAL:"
    QPushButton* Command17;  // calendar of A2
    QPushButton* Command4;   // calendar of A3
    QPushButton* Command1;   // search, every payment form
    QComboBox* ff3;          // "Forma de pagamento:"
    QPushButton* Command2;   // search, the payment form of ff3
    QPushButton* SSCommand5; // close
    QTableView* Grid1;       // over list()
    QPushButton* Command3;   // "> RELATÓRIO  GERAL POR PERÍODO "
    QLabel* D11;             // total of the listed amounts
    ReportControl* Report1;

    // Deletes the card sale of the grid's row `row`, after asking; one that a ticket posted is
    // refused, without asking, and leaves only with its ticket.
    void deleteRow(int row);

    CardSaleListModel* list() const { return m_list; }

private:
    void search(const QString& paymentForm);
    void pickDate(QLineEdit* field);
    void print();

    AppContext& m_context;
    CardSaleListModel* m_list;
};

} // namespace tervix
