/*
 * Shows one client's past purchases in a grid, filled once while the window is being built. The
 * client's name comes from the control A2 of the open appointment book, so the book must hold it
 * before this window is created; a later change there is not followed.
 */
#include "appointments/windows/agehisto.h"

#include "appointments/windows/AgendaLink.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "ticket/PurchaseHistory.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tervix {

agehisto::agehisto(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("agehisto"));
    setWindowTitle(QStringLiteral("Agenda - Histórico Cliente"));
    // Without this a child widget does not paint its own background, and the grey below could go
    // unseen.
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, vbColor(0xE0E0E0));
    setPalette(grey);

    auto* outer = new QVBoxLayout(this);
    Grid1 = grid(this, "Grid1",
                 {{QStringLiteral("Em"), 14},
                  {QStringLiteral("Serviço"), 40},
                  {QStringLiteral("Vlr. Unitário"), 14},
                  {QStringLiteral("Profissional"), 30}});
    outer->addWidget(Grid1, 1);
    Command15 = named(new QPushButton(QStringLiteral("Volta"), this), "Command15");
    QPalette yellow = Command15->palette();
    yellow.setColor(QPalette::Button, vbColor(FieldEntryColor));
    Command15->setPalette(yellow);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Command15);
    outer->addLayout(bottom);
    resize(760, 420);
    connect(Command15, &QPushButton::clicked, this, &QWidget::close);

    // Needs Grid1 to exist already. With no open book the name passed is empty.
    fill(AgendaLink(context).text("A2"));
    CenterForm(this);
    Command15->setFocus(Qt::OtherFocusReason);
}

// The rows are dropped before the read, so a failed read leaves an empty grid, never another
// client's purchases. A line without a subtotal gets an empty cell, not a zero.
void agehisto::fill(const QString& client)
{
    Grid1->setRowCount(0);
    QList<PurchaseHistory::Line> lines;
    if (!runGuarded(m_context.messages, [&] { lines = PurchaseHistory(m_context.folder).of(client); }))
        return;
    for (const PurchaseHistory::Line& line : lines)
        addRow(Grid1, {dates::toDisplay(line.date), line.item,
                       line.subtotal ? line.subtotal->toString() : QString(), line.professional});
    StripeGrid(Grid1);
}

} // namespace tervix
