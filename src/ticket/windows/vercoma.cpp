/*
 * Shows the recorded sale of one ticket in a read-only window and prints its sheet. view() is the
 * way in for callers: it replaces any earlier viewer, fills the new one through showTicket() and
 * then runs it modally. showTicket() empties the window before it reads, so nothing of an earlier
 * ticket can remain when the reading fails or finds no sale. The number in C1 is also what the
 * print button works from, so the label is part of the state and not just display.
 */
#include "ticket/windows/vercoma.h"

#include "data/DataError.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"
#include "reports/widgets/ReportControl.h"
#include "ticket/ClosedTickets.h"
#include "ticket/windows/TicketPrinting.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tervix {

namespace {

const QString ZeroTotal = QStringLiteral("0,00");

QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* l = named(new QLabel(parent), name);
    // The minimum width of about 14 characters keeps the sunken boxes visible and in place while
    // they are empty.
    l->setMinimumWidth(l->fontMetrics().averageCharWidth() * 14);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

} // namespace

vercoma::vercoma(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Comanda"));
    C1 = valueLabel(this, "C1");
    C2 = valueLabel(this, "C2");
    dt = valueLabel(this, "dt");
    ff3 = valueLabel(this, "ff3");
    TT1 = valueLabel(this, "TT1");
    TT2 = valueLabel(this, "TT2");
    TT3 = valueLabel(this, "TT3");
    for (QLabel* total : {TT1, TT2, TT3})
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Headings and widths are parallel lists matched by index, so there must be a width for each
    // heading. The cells added in showTicket() come from the same closedtickets functions and have
    // to follow the same column order.
    QList<std::pair<QString, int>> columns;
    const QStringList headings = closedtickets::saleHeadings();
    const QList<int> widths = closedtickets::saleWidths();
    for (int i = 0; i < headings.size(); ++i)
        columns.append({headings[i], widths[i]});
    Grid3 = grid(this, "Grid3", columns);

    Command17 =
        pictureButton(this, "Command17", QStyle::SP_FileDialogDetailedView, QStringLiteral("Imprime"));
    Command16 = pictureButton(this, "Command16", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    Report1 = new ReportControl(context, ReportDestination::Window, QStringLiteral("Report1"), this);

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("Comanda:"), this), 0, 0);
    head->addWidget(C1, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Cliente:"), this), 0, 2);
    head->addWidget(C2, 0, 3, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("Data:"), this), 1, 0);
    head->addWidget(dt, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("Forma de pagamento:"), this), 1, 2);
    head->addWidget(ff3, 1, 3, 1, 3);
    // Spare width goes to column 3, where the client and the payment form begin, the two values
    // likely to be long.
    head->setColumnStretch(3, 1);

    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total Serviços"), this));
    totals->addWidget(TT1);
    totals->addWidget(new QLabel(QStringLiteral("Total Produtos"), this));
    totals->addWidget(TT2);
    totals->addWidget(new QLabel(QStringLiteral("Total "), this));
    totals->addWidget(TT3);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command17);
    buttons->addWidget(Command16);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(head);
    layout->addWidget(Grid3, 1);
    layout->addLayout(totals);

    connect(Command17, &QPushButton::clicked, this, &vercoma::printSaleSheet);
    // Closing is also what lets view() return to its caller.
    connect(Command16, &QPushButton::clicked, this, &QWidget::close);
    CenterForm(this);
}

// Works in two steps: reset everything, then fill from the sale. Each early return therefore
// leaves a blank viewer with zero totals.
void vercoma::showTicket(const QString& ticket)
{
    for (QLabel* l : {C1, C2, dt, ff3})
        l->clear();
    for (QLabel* l : {TT1, TT2, TT3})
        l->setText(ZeroTotal);
    Grid3->setRowCount(0);
    closedtickets::RecordedSale sale;
    try {
        sale = closedtickets::recordedSale(m_context.folder, ticket);
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return;
    }
    for (const SaleLine& line : sale.lines)
        addRow(Grid3, closedtickets::saleCells(line));
    // Striping comes after the rows are in, since it works on the rows the grid has at that
    // moment.
    StripeGrid(Grid3);
    // C1 stays empty here too, although a number was asked for, so a print from this state has no
    // ticket number.
    if (sale.isEmpty())
        return;
    C1->setText(sale.ticket);
    C2->setText(sale.client);
    dt->setText(dates::toDisplay(sale.date));
    ff3->setText(sale.payment);
    TT1->setText(sale.services.toString());
    TT2->setText(sale.products.toString());
    TT3->setText(sale.total.toString());
}

void vercoma::view(AppContext& context, const QString& ticket, QWidget* caller)
{
    // Without a window registry there is nowhere to create or show the viewer, so the call does
    // nothing.
    if (!context.windows)
        return;
    const QString name = QStringLiteral("vercoma");
    // Every look is a fresh viewer: one left from before goes first.
    if (QWidget* old = context.windows->find(name))
        delete old;
    auto* viewer = context.windows->get<vercoma>(name);
    if (!viewer)
        return;
    // The viewer has to be filled before openModal(), which holds this function until the window
    // is closed.
    viewer->showTicket(ticket);
    context.windows->openModal(name, caller);
}

void vercoma::printSaleSheet()
{
    // The sheet of the ticket the viewer shows: a viewer without a sale selects no line.
    if (ticketprinting::printSaleSheet(m_context, *Report1, C1->text()) == ReportRun::Failed)
        close();
}

} // namespace tervix
