#pragma once

#include "commissions/CommissionBook.h"
#include "commissions/VoucherEditor.h"

#include <QWidget>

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

// "Vales sobres os serviços realizados": a professional's commission lines and vouchers paid in
// a period; lines picked into a voucher, booked to the cash or the payables and printed.
class vales : public QWidget
{
    Q_OBJECT
public:
    vales(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* A1;         // "DATA INICIAL:"
    QLineEdit* A2;         // "DATA FINAL:"
    QComboBox* A5;         // "PROFISSIONAL:"
    QPushButton* Command4; // "< Ver"
    QLabel* NC;            // full name
    QLineEdit* TJ;         // table letter
    QTableView* Grid1;     // the listed commission lines
    QLabel* TL;
    QTableWidget* Grid3; // "Vales já pagos no período"
    QLabel* tc;
    QTableWidget* Grid2;   // the voucher's lines
    QLineEdit* C5;         // "VALOR DO VALE:"
    QComboBox* TP;         // "LANÇAR EM:"
    QPushButton* Command2; // "> GRAVA VALE   "
    QPushButton* Command1; // "> IMPRIME VALE"
    QPushButton* Command5; // "Volta"
    ReportControl* Report1;


    // Grid1's double-click on `row`: picks that line into the voucher.
    void pickRow(int row);

private:
    void listPeriod();
    void record();
    void startVoucher();
    static bool sameProfessional(const QString& a, const QString& b);

    AppContext& m_context;
    VoucherEditor m_voucher;
    QString m_listed;    // the professional whose lines Grid1 lists
    QString m_voucherOf; // the professional whose lines the voucher holds
    CommissionLineModel* m_lines;
};

} // namespace tervix
