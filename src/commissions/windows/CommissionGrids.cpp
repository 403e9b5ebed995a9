/*
 * Sets up and fills the grids, total labels and period fields of commission windows. The main path
 * is showStatement(): inside figures.show() it reads vouchers and lines through one
 * CommissionBook, totals both, and passes them to showVouchers() and showLines(). A caller resets
 * the total labels with startAt() first, because showStatement() leaves the paid and earned labels
 * untouched when their lists are empty.
 */
#include "commissions/windows/CommissionGrids.h"

#include "cash/CashBook.h"
#include "catalogue/Professionals.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/ShownFigures.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>

namespace tervix::commissiongrids {

QTableView* lineGrid(QWidget* parent, const char* name, CommissionLineModel* model, const QList<int>& widths)
{
    QTableView* g = grid(parent, name, model, widths.mid(0, model->columnCount()));
    StripeGrid(g);
    g->setMinimumWidth(g->horizontalHeader()->length() + 24);
    return g;
}

void showLines(QTableView* grid, QList<CommissionLine> lines)
{
    // The grid must have a CommissionLineModel directly as its model; with a proxy in between the
    // cast would give null and the next line would fail.
    auto* model = qobject_cast<CommissionLineModel*>(grid->model());
    model->setLines(std::move(lines));
    if (model->rowCount() > 0)
        grid->setCurrentIndex(model->index(model->rowCount() - 1, 0));
}

void showVouchers(QTableWidget* grid, const QList<VoucherPaid>& vouchers)
{
    grid->setRowCount(0);
    for (const VoucherPaid& v : vouchers)
        addRow(grid, {dates::toDisplay(v.date), CashBook::listAmount(v.amount)});
    StripeGrid(grid);
}

bool showStatement(const DataFolder& folder, ShownFigures& figures, const StatementBoxes& boxes,
                   const CommissionQuery& query)
{
    // Everything is read and added up before anything is shown: a refusal leaves no part behind.
    const bool shown = figures.show({boxes.paid, boxes.earned, boxes.balance}, [&] {
        const CommissionBook book(folder);
        const QList<VoucherPaid> vouchers = book.vouchersPaid(query.professional, query.from, query.to);
        QList<CommissionLine> lines = book.lines(query);
        const Money paid = CommissionBook::total(vouchers);
        const Money earned = CommissionBook::shownTotal(lines);
        const Money balance = earned - paid;
        showVouchers(boxes.vouchers, vouchers);
        if (!vouchers.isEmpty())
            boxes.paid->setText(CashBook::listAmount(paid));
        if (!lines.isEmpty())
            boxes.earned->setText(CashBook::totalAmount(earned));
        // Moved last, because the total and the empty test above still need the list.
        showLines(boxes.lines, std::move(lines));
        // Written even when both lists are empty, and it can be negative: 30,00 earned and 50,00
        // paid leave a balance of minus 20,00.
        boxes.balance->setText(CashBook::listAmount(balance));
    });
    // A refusal can come before the grids are refilled, so rows of an earlier search are removed
    // here.
    if (!shown) {
        qobject_cast<CommissionLineModel*>(boxes.lines->model())->clear();
        boxes.vouchers->setRowCount(0);
    }
    return shown;
}

void startAt(std::initializer_list<QLabel*> totals, const QString& text)
{
    for (QLabel* total : totals) {
        total->setText(text);
        total->setToolTip(QString());
    }
}

void professionalList(const DataFolder& folder, QComboBox* names)
{
    try {
        names->addItems(professionalNicknames(folder));
    } catch (const DataError&) {
        // Without the professionals the list stays empty; a name can still be typed.
    }
    // Qt makes the first item current when items are added to an empty combo box, so that choice
    // is undone here and no professional is preselected.
    names->setCurrentIndex(-1);
    names->setEditText(QString());
}

void periodField(AppContext& context, QWidget* window, QLineEdit* field)
{
    field->setInputMask(QStringLiteral("99/99/9999; "));
    field->setMaxLength(10);
    field->setText(dates::toDisplay(context.clock.today()));
    // Reuses the conventions the window already has, so that it does not get a second set.
    InputConventions* conventions = InputConventions::of(window);
    if (!conventions)
        conventions = InputConventions::install(window);
    conventions->dateField(field, context.clock);
}

QDate dateOf(const QLineEdit* field)
{
    return dates::fromDisplay(field->text());
}

} // namespace tervix::commissiongrids
