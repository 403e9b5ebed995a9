/*
 * Lets the user search card sales by period, optionally narrowed to one payment form, delete one
 * by double click and report on what is listed. The two date fields and the list model are the
 * shared state: a search reads the dates and fills the model, and the total, the deletion and the
 * report all work from the model's rows. A deletion ends by running the search again. The report
 * needs a search that found something, since it takes its rows from the list instead of querying
 * again.
 */
#include "cash/windows/CARTOES.h"

#include "cash/CardSaleListModel.h"
#include "cash/CardSales.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/ListStops.h"
#include "foundation/widgets/ShownFigures.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/windows/Cale.h"
#include "reports/widgets/ReportControl.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace tervix {

namespace {
// The widest period a search falls back to. With an invalid start and a valid end, the search runs
// from 01/01/1900 up to that end; with both invalid it covers the whole span.
const QDate NoStart(1900, 1, 1);
const QDate NoEnd(2999, 12, 30);
} // namespace

// Builds the window with both dates set to today and an empty payment form. No search runs here;
// the first one comes from a button. The widgets, the model and the report control get this window
// as parent, so Qt deletes them with it.
CARTOES::CARTOES(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Pesquisa venda com cartão"));
    const QString today = dates::toDisplay(context.clock.today());
    A2 = named(new QLineEdit(this), "A2");
    A3 = named(new QLineEdit(this), "A3");
    for (QLineEdit* date : {A2, A3}) {
        // The blank character is a space, and text() keeps the slashes of an emptied field.
        // Emptiness therefore can't be tested with isEmpty(); the other methods check whether the
        // text gives a valid date.
        date->setInputMask(QStringLiteral("99/99/9999; "));
        date->setMaxLength(10);
        date->setText(today);
    }
    Command17 = named(new QPushButton(QStringLiteral("..."), this), "Command17");
    Command4 = named(new QPushButton(QStringLiteral("..."), this), "Command4");
    Command1 = named(new QPushButton(QStringLiteral("Busca"), this), "Command1");
    ff3 = named(new QComboBox(this), "ff3");
    ff3->setEditable(true);
    // A form typed by hand is used for the search without joining the pick list when Enter is
    // pressed.
    ff3->setInsertPolicy(QComboBox::NoInsert);
    Command2 = named(new QPushButton(QStringLiteral("Busca"), this), "Command2");
    SSCommand5 = named(new QPushButton(QStringLiteral("Volta"), this), "SSCommand5");
    SSCommand5->setToolTip(QStringLiteral("Volta"));
    m_list = new CardSaleListModel(context.folder, this);
    Grid1 = named(new QTableView(this), "Grid1");
    Grid1->setModel(m_list);
    tellWhenListStops(m_list, Grid1, context.messages);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->verticalHeader()->hide();
    // Each column is as wide as its header, padded with blanks.
    const QFontMetrics metrics(Grid1->font());
    for (int c = 0; c < m_list->columnCount(); ++c)
        Grid1->setColumnWidth(c, metrics.horizontalAdvance(m_list->headerData(c, Qt::Horizontal).toString()));
    StripeGrid(Grid1);
    Command3 = named(new QPushButton(QStringLiteral("> RELATÓRIO  GERAL POR PERÍODO "), this), "Command3");
    D11 = named(new QLabel(this), "D11");
    Report1 = new ReportControl(context, ReportDestination::Window, QStringLiteral("Report1"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("DATA INICIAL:"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("DATA FINAL:"), this), 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Forma de pagamento:"), this), 0, 5);
    layout->addWidget(A2, 1, 0);
    layout->addWidget(Command17, 1, 1);
    layout->addWidget(A3, 1, 2);
    layout->addWidget(Command4, 1, 3);
    layout->addWidget(Command1, 1, 4);
    layout->addWidget(ff3, 1, 5);
    layout->addWidget(Command2, 1, 6);
    layout->addWidget(SSCommand5, 1, 7);
    layout->addWidget(Grid1, 2, 0, 1, 8);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(
        new QLabel(QStringLiteral("PARA EXCLUIR UM LANÇAMENTO DE UM DUPLO CLIQUE NO MESMO."), this));
    bottom->addWidget(Command3);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("TOTAL R$"), this));
    bottom->addWidget(D11);
    layout->addLayout(bottom, 3, 0, 1, 8);

    QWidget* order[] = {A2, A3, Command1, Command4, Command17, Grid1, SSCommand5, ff3, Command2, Command3};
    // Each call links one pair, so the array order is the Tab order: ten widgets take nine calls,
    // from A2 -> A3 to Command2 -> Command3.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    try {
        ff3->addItems(cardsales::paymentForms(context.folder));
    } catch (const DataError&) {
        // Without the payment forms the list stays empty; a form can still be typed.
    }
    // Adding items to an empty combo box makes the first one current. Clearing both index and text
    // leaves no form chosen, which the check behind Command2 relies on.
    ff3->setCurrentIndex(-1);
    ff3->setEditText(QString());

    connect(Command1, &QPushButton::clicked, this, [this] { search(QString()); });
    connect(Command2, &QPushButton::clicked, this, [this] {
        // An empty form is what Command1 passes for a search by dates alone, so it is stopped
        // here.
        if (ff3->currentText().isEmpty()) {
            m_context.messages.show(QStringLiteral("Selecione a forma de pagamento antes."));
            return;
        }
        search(ff3->currentText());
    });
    connect(Command17, &QPushButton::clicked, this, [this] { pickDate(A2); });
    connect(Command4, &QPushButton::clicked, this, [this] { pickDate(A3); });
    connect(Grid1, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { deleteRow(index.row()); });
    connect(Command3, &QPushButton::clicked, this, &CARTOES::print);
    connect(SSCommand5, &QPushButton::clicked, this, &QWidget::close);

    auto* conventions = InputConventions::install(this);
    // On leaving a field, an invalid date turns into today's; search() applies its wide limits
    // only to a date still invalid when it runs. The lambda copies the pointer `date`, because the
    // loop variable is gone by the time it is called.
    for (QLineEdit* date : {A2, A3})
        conventions->onExit(date, [this, date] {
            if (!dates::fromDisplay(date->text()).isValid())
                date->setText(dates::toDisplay(m_context.clock.today()));
        });
    CenterForm(this);
}

void CARTOES::search(const QString& paymentForm)
{
    WaitCursor wait;
    // The replacement goes into the field itself, so the user sees the period really searched and
    // print() later hands over the same text.
    if (!dates::fromDisplay(A2->text()).isValid())
        A2->setText(dates::toDisplay(NoStart));
    if (!dates::fromDisplay(A3->text()).isValid())
        A3->setText(dates::toDisplay(NoEnd));
    // An unreadable file ends the search with the list empty; a sale whose amount no sum takes
    // stays listed ("valor inválido"). Either way the total is no figure: its box stays empty.
    ShownFigures figures(m_context.messages);
    // The model is filled before its total is read; the other way round, D11 would show the sum of
    // the previous search.
    if (!figures.show({D11}, [&] {
            m_list->showPeriod(dates::fromDisplay(A2->text()), dates::fromDisplay(A3->text()), paymentForm);
            D11->setText(cardsales::totalAmount(m_list->total()));
        }))
        return;
    // Makes the last cell current, which scrolls the grid to the last sale: with 12 rows, row
    // index 11. An empty list has no such cell, hence the test.
    if (m_list->rowCount() > 0)
        Grid1->setCurrentIndex(m_list->index(m_list->rowCount() - 1, m_list->columnCount() - 1));
}

void CARTOES::deleteRow(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return; // only the header: nothing to delete
    const QString number = m_list->cells(row).value(CardSaleListModel::Number);
    // The sale is identified by the number shown in its row, not by the row's position, which
    // changes with each search.
    const qint64 cd = number.toLongLong();
    // A card sale that a ticket posted is told before any question is asked: it leaves only with
    // its ticket.
    const auto refusal = [&] { return cardsales::removalRefusal(m_context.folder, cd); };
    if (!askDeletion(m_context.messages, refusal,
                     QStringLiteral("Confirma exclusão do lançamento número: ") + number))
        return;
    // Declared outside the lambda so that the result outlives the guarded call. If that call
    // fails, the method ends and the list stays as it was.
    posting::SingleRemoval removal;
    if (!runGuarded(m_context.messages, [&] { removal = cardsales::remove(m_context.folder, cd); }))
        return;
    // The removal can still be refused after the user has confirmed. The warning doesn't end the
    // method: the list is read again in either case.
    if (!removal.refusal.isEmpty())
        m_context.messages.warn(removal.refusal);
    // Searches by the dates alone, as Command1 does, even if the list had been narrowed to a
    // payment form.
    search(QString());
}

void CARTOES::pickDate(QLineEdit* field)
{
    // Today goes into the field before the calendar opens, so closing it without a choice leaves
    // today there, not the earlier date. `day` then carries the chosen date back.
    QDate day = m_context.clock.today();
    field->setText(dates::toDisplay(day));
    Cale calendar(m_context, this);
    if (calendar.GetDate(day, QStringLiteral("Calendário"), field)) {
        field->setText(dates::toDisplay(day));
        field->setFocus();
    }
}

void CARTOES::print()
{
    if (m_list->rowCount() == 0) {
        m_context.messages.show(QStringLiteral("Faça a busca antes da impressão."));
        return;
    }
    QList<cardsales::ListedRow> rows;
    for (int r = 0; r < m_list->rowCount(); ++r) {
        const QStringList c = m_list->cells(r);
        // Cells are matched by position, so the model's first seven columns must keep the same
        // order as the fields of ListedRow.
        rows << cardsales::ListedRow{c[0], c[1], c[2], c[3], c[4], c[5], c[6]};
    }
    try {
        // The buffer has to be filled before the report runs; when filling fails, the user gets
        // the error's message and no report is started.
        cardsales::fillReportBuffer(m_context.folder, A2->text(), A3->text(), rows);
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return;
    }
    Report1->run(cardsales::report());
}

} // namespace tervix
