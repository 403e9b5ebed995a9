#pragma once

#include "commissions/CommissionBook.h"
#include "commissions/CommissionLineModel.h"

#include <QList>

#include <initializer_list>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QTableWidget;
class QWidget;

namespace tervix {

struct AppContext;
class DataFolder;
class ShownFigures;

// What the commission windows (resulta, vales, COMIPES) share on screen.
namespace commissiongrids {

// A commission list over its model: whole rows selected, read only, each column as wide as its
// heading or the given number of characters, striped.
QTableView* lineGrid(QWidget* parent, const char* name, CommissionLineModel* model, const QList<int>& widths);
// Shows a listing's lines and puts the current row on the last one.
void showLines(QTableView* grid, QList<CommissionLine> lines);
// "VALES PAGOS NO PERÍODO:": date and amount (",50" below one real). Striped.
void showVouchers(QTableWidget* grid, const QList<VoucherPaid>& vouchers);
// The boxes of a professional's statement: the lines with their commission total (`earned`), the
// vouchers paid with theirs (`paid`), and what is left (`balance`, earned less paid).
struct StatementBoxes
{
    QTableView* lines;
    QTableWidget* vouchers;
    QLabel* paid;
    QLabel* earned;
    QLabel* balance;
};
// Reads and shows a professional's statement of a period: the vouchers paid to `query.professional`
// in its period and the lines it asks for. A total stays as it was when its list is empty. The
// statement is one figure: when the books refuse any of it, no line and no voucher is listed and
// the three totals are left empty, the reason as their tip (ShownFigures). False then.
bool showStatement(const DataFolder& folder, ShownFigures& figures, const StatementBoxes& boxes,
                   const CommissionQuery& query);
// Sets totals to the text they start from, with no tip left from a refusal.
void startAt(std::initializer_list<QLabel*> totals, const QString& text);
// The professionals' nicknames in the name box, which opens empty. Without the professionals'
// file the list stays empty; a name can still be typed.
void professionalList(const DataFolder& folder, QComboBox* names);
// A period field: today's date when the window opens, and again when it is left holding no valid
// date.
void periodField(AppContext& context, QWidget* window, QLineEdit* field);
QDate dateOf(const QLineEdit* field);

} // namespace commissiongrids
} // namespace tervix
