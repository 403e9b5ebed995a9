/*
 * Builds a window of day notices entirely in its constructor: it asks DayNotices for today's
 * counts, adds a grid row for each, sizes itself to the rows and then reports the reasons for
 * missing counts. Nothing is counted again later, so a new window is needed for fresh numbers.
 */
#include "appointments/windows/veraviso.h"

#include "appointments/DayNotices.h"
#include "data/Clock.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tervix {

veraviso::veraviso(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("veraviso"));
    setWindowTitle(QStringLiteral("Avisos do dia"));
    auto* outer = new QVBoxLayout(this);
    Grid1 = grid(this, "Grid1", {{QString(), 40}, {QString(), 9}});
    Grid1->horizontalHeader()->setVisible(false);
    Grid1->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(Grid1, 1);
    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setReadOnly(true);
    Text1->setFixedWidth(Text1->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    Command1 = named(new QPushButton(QStringLiteral("Fecha"), this), "Command1");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Text1);
    bottom->addStretch();
    bottom->addWidget(Command1);
    outer->addLayout(bottom);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    QStringList refusals;
    {
        // The block destroys the wait cursor object before the warnings at the end are shown.
        WaitCursor wait;
        // A notice its data file refuses shows no count, its reason as the count's tip; the others
        // are shown all the same.
        for (const DayNotices::Notice& notice : DayNotices::count(context.folder, context.clock.today())) {
            // Text1 is overwritten on each turn and so ends with the last notice. A count of zero
            // shows as 0, while a missing count leaves the cell blank.
            Text1->setText(notice.count ? QString::number(*notice.count) : QString());
            Text1->setToolTip(notice.refusal);
            addRow(Grid1, {notice.label, Text1->text()});
            // The row just added is the last one, hence rowCount() - 1.
            Grid1->item(Grid1->rowCount() - 1, 1)->setToolTip(notice.refusal);
            if (!notice.count && !refusals.contains(notice.refusal))
                refusals << notice.refusal;
        }
    }
    StripeGrid(Grid1);
    Grid1->resizeRowsToContents();
    // The header's length is the sum of the row heights, so the rows must be resized first: five
    // rows of 30 pixels give a height of 240.
    resize(460, Grid1->verticalHeader()->length() + 90);
    CenterForm(this);
    Text1->setFocus(Qt::OtherFocusReason);
    // Each reason is told once, however many notices it left without a count.
    for (const QString& refusal : std::as_const(refusals))
        context.messages.warn(refusal);
}

} // namespace tervix
