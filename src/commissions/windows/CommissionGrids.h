#pragma once

#include "commissions/CommissionBook.h"
#include "commissions/CommissionLineModel.h"

#include <QList>

class QLineEdit;
class QTableView;
class QTableWidget;
class QWidget;

namespace tervix {

struct AppContext;

// What the commission windows (resulta, vales, COMIPES) share on screen.
namespace commissiongrids {

// A commission list over its model: whole rows selected, read only, each column as wide as its
// heading or the given number of characters, striped.
QTableView* lineGrid(QWidget* parent, const char* name, CommissionLineModel* model, const QList<int>& widths);
// Shows a listing's lines and puts the current row on the last one.
void showLines(QTableView* grid, QList<CommissionLine> lines);
// "VALES PAGOS NO PERÍODO:": date and amount (",50" below one real). Striped.
void showVouchers(QTableWidget* grid, const QList<VoucherPaid>& vouchers);
// A period field: today's date when the window opens, and again when it is left holding no valid
// date.
void periodField(AppContext& context, QWidget* window, QLineEdit* field);
QDate dateOf(const QLineEdit* field);

} // namespace commissiongrids
} // namespace tervix
