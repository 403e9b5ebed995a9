#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tervix {

struct AppContext;
class ReportControl;

// "Impressão": the cash book of a period, complete, debits or credits only, or by account plan.
class Impecx : public QWidget
{
    Q_OBJECT
public:
    Impecx(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* A2;           // "DATA INICIAL"
    QLineEdit* A3;           // "DATA FINAL:"
    QComboBox* Combo1;       // "OPÇÃO:"
    QLineEdit* A9;           // the balance through the end date (not shown)
    QLineEdit* tt;           // the first day the balance counts (not shown)
    QPushButton* SSCommand7; // "&Imprime"
    QPushButton* SSCommand1; // "&Seleciona"
    QPushButton* SSCommand5; // "&Volta"
    ReportControl* Report1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepValidDate(QLineEdit* field);
    void computeBalance();
    void print();
    void choosePrinter();

    AppContext& m_context;
};

} // namespace tervix
