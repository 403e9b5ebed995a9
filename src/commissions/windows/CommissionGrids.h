#pragma once

#include "commissions/CommissionBook.h"
#include "commissions/CommissionLineModel.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QTableWidget;
class QWidget;

namespace tervix {

struct AppContext;
class DataFolder;

// What the commission windows (resulta, vales, COMIPES) share on screen.
namespace commissiongrids {

// A commission list over its model: whole rows selected, read only, each column as wide as its
// heading or the given number of characters, striped.
QTableView* lineGrid(QWidget* parent, const char* name, CommissionLineModel* model, const QList<int>& widths);
// Shows a listing's lines and puts the current row on the last one.
void showLines(QTableView* grid, QList<CommissionLine> lines);
// "VALES PAGOS NO PERÍODO:": date and amount (",50" below one real). Striped.
void showVouchers(QTableWidget* grid, const QList<VoucherPaid>& vouchers);
// A professional's statement of a period: the vouchers paid in Grid8 with their total in `paid`,
// the lines in Grid7 with their shown total in `earned`, and what is left in `balance` (earned
// less paid). A total stays as it was when its list is empty.
void showStatement(QTableView* lineGrid, QTableWidget* voucherGrid, QLabel* paid, QLabel* earned,
                   QLabel* balance, QList<CommissionLine> lines, const QList<VoucherPaid>& vouchers);
// The professionals' nicknames in the name box, which opens empty. Without the professionals'
// file the list stays empty; a name can still be typed.
void professionalList(const DataFolder& folder, QComboBox* names);
// A period field: today's date when the window opens, and again when it is left holding no valid
// date.
void periodField(AppContext& context, QWidget* window, QLineEdit* field);
QDate dateOf(const QLineEdit* field);

} // namespace commissiongrids
} // namespace tervix
