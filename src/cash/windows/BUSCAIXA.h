#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tervix {

struct AppContext;
class CashSearchModel;

// "Busca - Caixa": the cash entries of a period, sorted by a chosen column, with the period's
// credits, debits and their difference. The listed entries can be corrected in place.
class BUSCAIXA : public QWidget
{
    Q_OBJECT
public:
    BUSCAIXA(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* A2;           // "DATA INICIAL:"
    QPushButton* Command11;  // calendar of the start date
    QLineEdit* A3;           // "DATA FINAL:"
    QPushButton* Command12;  // calendar of the end date
    QPushButton* Command13;  // "Ver"
    QComboBox* Combo2;       // "ORDENAR:"
    QPushButton* SSCommand1; // closes the window
    QTableView* DBGrid1;
    QLineEdit* A7; // "DEBITO:"
    QLineEdit* A8; // "CRÉDITO:"
    QLineEdit* A9; // "TOTAL:"

    CashSearchModel* model() const { return m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepValidDate(QLineEdit* field);
    void showTotals();
    void search();
    void sortBy(const QString& orderText);
    void pickDate(QLineEdit* field);

    AppContext& m_context;
    CashSearchModel* m_model;
};

} // namespace tervix
