#pragma once

#include "commissions/CommissionBook.h"
#include "commissions/CommissionReports.h"

#include <QList>

class QLineEdit;
class QTableWidget;
class QWidget;

namespace tervix {

struct AppContext;

// What the commission windows (resulta, vales, COMIPES) share on screen.
namespace commissiongrids {

// The register row a grid line stands for, kept on its first cell.
qint64 lineIdOf(const QTableWidget* grid, int row);
// Fills a commission list with one row per line: the nine cells of the statement, and the
// commission state as a tenth when the grid has that column. Striped.
void showLines(QTableWidget* grid, const QList<CommissionLine>& lines);
// The lines as shown, nine cells each, in grid order.
QList<commissionreports::ShownLine> shownLines(const QTableWidget* grid);
// "VALES PAGOS NO PERÍODO:": date and amount (",50" below one real). Striped.
void showVouchers(QTableWidget* grid, const QList<VoucherPaid>& vouchers);
// A period field: today's date when the window opens, and again when it is left holding no valid
// date.
void periodField(AppContext& context, QWidget* window, QLineEdit* field);
QDate dateOf(const QLineEdit* field);

} // namespace commissiongrids
} // namespace tervix
