#include "commissions/windows/CommissionGrids.h"

#include "cash/CashBook.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QLineEdit>
#include <QTableWidget>

namespace tervix::commissiongrids {

qint64 lineIdOf(const QTableWidget* grid, int row)
{
    const QTableWidgetItem* item = grid->item(row, 0);
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

void showLines(QTableWidget* grid, const QList<CommissionLine>& lines)
{
    grid->setUpdatesEnabled(false);
    grid->setRowCount(0);
    for (const CommissionLine& l : lines) {
        QStringList cells = commissionreports::shown(l);
        cells << l.state;
        addRow(grid, cells);
        grid->item(grid->rowCount() - 1, 0)->setData(Qt::UserRole, l.id);
    }
    grid->setUpdatesEnabled(true);
    StripeGrid(grid);
    if (grid->rowCount() > 0)
        grid->setCurrentCell(grid->rowCount() - 1, 0);
}

QList<commissionreports::ShownLine> shownLines(const QTableWidget* grid)
{
    QList<commissionreports::ShownLine> out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        commissionreports::ShownLine line;
        for (int c = 0; c < 9; ++c) {
            const QTableWidgetItem* item = grid->item(r, c);
            line << (item ? item->text() : QString());
        }
        out << line;
    }
    return out;
}

void showVouchers(QTableWidget* grid, const QList<VoucherPaid>& vouchers)
{
    grid->setRowCount(0);
    for (const VoucherPaid& v : vouchers)
        addRow(grid, {dates::toDisplay(v.date), CashBook::listAmount(v.amount)});
    StripeGrid(grid);
}

void periodField(AppContext& context, QWidget* window, QLineEdit* field)
{
    field->setInputMask(QStringLiteral("99/99/9999; "));
    field->setMaxLength(10);
    field->setText(dates::toDisplay(context.clock.today()));
    InputConventions* conventions = InputConventions::of(window);
    if (!conventions)
        conventions = InputConventions::install(window);
    conventions->settleOnExit(field, [&context, field] {
        if (!dates::fromDisplay(field->text()).isValid())
            field->setText(dates::toDisplay(context.clock.today()));
    });
}

QDate dateOf(const QLineEdit* field)
{
    return dates::fromDisplay(field->text());
}

} // namespace tervix::commissiongrids
