/*
 * Finds clients who have not returned within a period and prints the list found. search() works
 * out the period from the number of days and the end date, queries through returnsearch and puts
 * the result in Grid1. print() does not query again: it takes the clients from Grid1, writes them
 * to the report buffer and runs Report1. The grid is thus the state the two share, and a search
 * must have filled it before anything can be printed.
 */
#include "clients/windows/PESCADA.h"

#include "clients/ReturnSearch.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/NumberReading.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "reports/widgets/ReportControl.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace tervix {

namespace {

// A cell that was never given an item has a null item pointer in QTableWidget, and it is read here
// as empty text.
QString cell(const QTableWidget* g, int row, int column)
{
    const QTableWidgetItem* item = g->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

PESCADA::PESCADA(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Pesquisa"));
    auto* intro = new QLabel(
        QStringLiteral(
            "Pesquisa os clientes que não voltaram ao tervix, após um determinado número de dias."),
        this);
    intro->setWordWrap(true);
    nr = named(new QLineEdit(this), "nr");
    nr->setMaxLength(3);
    // An empty field passes this pattern as well, so search() has to test for it. With three
    // digits the longest span is 999 days.
    nr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), nr));
    Command1 = named(new QPushButton(QStringLiteral("< Ver"), this), "Command1");
    Grid1 = named(new QTableWidget(0, 3, this), "Grid1");
    Grid1->setHorizontalHeaderLabels(
        {QStringLiteral("Nome do cliente"), QStringLiteral("Telefone"), QStringLiteral("E-mail")});
    Grid1->setColumnWidth(0, columnWidth(Grid1, 40));
    Grid1->setColumnWidth(1, columnWidth(Grid1, 16));
    Grid1->horizontalHeader()->setStretchLastSection(true);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->verticalHeader()->setVisible(false);
    d1x = named(new QLineEdit(this), "d1x");
    d1x->setInputMask(QStringLiteral("99/99/9999;_"));
    d1x->setReadOnly(true);
    dx = named(new QLineEdit(this), "dx");
    // The separators of a mask stay in text() even when no digit is typed, so a blank date reads
    // as "//" and not as an empty string. That is why search() tests the parsed date and not for
    // emptiness.
    dx->setInputMask(QStringLiteral("99/99/9999;_"));
    Command2 = named(new QPushButton(QStringLiteral(" Relatório"), this), "Command2");
    Command5 = named(new QPushButton(QStringLiteral("Volta"), this), "Command5");
    Report1 = new ReportControl(context, ReportDestination::Window, QStringLiteral("Report1"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(intro, 0, 0, 1, 5);
    layout->addWidget(new QLabel(QStringLiteral("Digite o número de dias:"), this), 1, 0);
    layout->addWidget(nr, 2, 0);
    layout->addWidget(Command1, 2, 1);
    layout->addWidget(d1x, 2, 2);
    layout->addWidget(dx, 2, 3);
    layout->addWidget(Grid1, 3, 0, 1, 5);
    layout->addWidget(Command2, 4, 3);
    layout->addWidget(Command5, 4, 4);

    connect(Command1, &QPushButton::clicked, this, &PESCADA::search);
    connect(Command2, &QPushButton::clicked, this, &PESCADA::print);
    connect(Command5, &QPushButton::clicked, this, &QWidget::close);

    // The hook runs whenever nr is left, so going back to nr and leaving it again replaces an end
    // date typed in dx. A different end date has to be entered after the number of days.
    auto* conventions = InputConventions::install(this);
    // Leaving the number of days sets the period's end to today.
    conventions->onExit(nr, [this] { dx->setText(dates::toDisplay(m_context.clock.today())); });
    CenterForm(this);
    nr->setFocus();
}

void PESCADA::search()
{
    if (nr->text().isEmpty()) {
        m_context.messages.show(returnsearch::DaysMissing);
        nr->setFocus();
        return;
    }
    // The old result goes before the date check and the query, so if either fails the window shows
    // no outdated clients and print() finds no rows to print.
    Grid1->setRowCount(0);
    d1x->clear();
    const QDate last = dates::fromDisplay(dx->text());
    if (!last.isValid()) {
        m_context.messages.show(QStringLiteral("Erro: Data inválida: %1").arg(dx->text()),
                                MessageService::Buttons::Ok, MessageService::Icon::Warning);
        return;
    }
    // The start is counted back from today and not from the date in dx, which only sets the end.
    // With 30 typed on 10 March 2024 the period starts on 9 February 2024; with 0 it starts today.
    const QDate first = m_context.clock.today().addDays(-leadingWholeNumber(nr->text()));
    QList<returnsearch::Client> found;
    try {
        found = returnsearch::clientsNotReturned(m_context.folder, first, last);
    } catch (const DataError& e) {
        m_context.messages.show(QStringLiteral("Erro: ") + e.message(), MessageService::Buttons::Ok,
                                MessageService::Icon::Warning);
        return;
    }
    // The first day is shown only once the query has succeeded; after an error the field stays
    // blank, as it was cleared above.
    d1x->setText(dates::toDisplay(first));
    Grid1->setRowCount(int(found.size()));
    for (int row = 0; row < found.size(); ++row) {
        const returnsearch::Client& c = found[row];
        Grid1->setItem(row, 0, new QTableWidgetItem(c.name));
        Grid1->setItem(row, 1, new QTableWidgetItem(c.phone));
        Grid1->setItem(row, 2, new QTableWidgetItem(c.email));
    }
    // The first client is current, so the list can be printed right after the search.
    if (!found.isEmpty())
        Grid1->setCurrentCell(0, 0);
}

void PESCADA::print()
{
    // Both an empty grid and one without a current row count as not searched. A search that finds
    // nobody leaves zero rows, so it ends here too.
    if (Grid1->rowCount() == 0 || Grid1->currentRow() < 0) {
        m_context.messages.show(returnsearch::SearchFirst);
        return;
    }
    // Rebuilding the list from the cells makes the printout match the rows on screen, even if the
    // stored data has changed since the search.
    QList<returnsearch::Client> listed;
    for (int row = 0; row < Grid1->rowCount(); ++row)
        listed << returnsearch::Client{cell(Grid1, row, 0), cell(Grid1, row, 1), cell(Grid1, row, 2)};
    try {
        returnsearch::fillReportBuffer(m_context.folder, listed, nr->text());
    } catch (const DataError& e) {
        // The buffer still holds an older list: printing it would show the wrong clients.
        m_context.messages.warn(e.message());
        return;
    }
    Report1->run(returnsearch::report());
}

} // namespace tervix
