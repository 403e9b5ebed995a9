#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tervix {

struct AppContext;
class ReportControl;

// "Pesquisa": the clients who have not come back to the salon for a number of days, listed
// and printed so that the staff can call them.
class PESCADA : public QWidget
{
    Q_OBJECT
public:
    PESCADA(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* nr;         // "Digite o número de dias:"
    QPushButton* Command1; // "< Ver"
    QTableWidget* Grid1;   // the clients found
    QLineEdit* d1x;        // the period's first day, shown after a search
    QLineEdit* dx;         // the period's last day
    QPushButton* Command2; // " Relatório"
    QPushButton* Command5; // "Volta"
    ReportControl* Report1;

private:
    void search();
    void print();

    AppContext& m_context;
};

} // namespace tervix
