/*
 * Shows the projected cash of a date range as one grid row per day, with three totals below. Both
 * dates start at today and go back to today when left invalid. The view button runs project(),
 * which clears the old result, has cashflow::project() work out the days and writes them to the
 * grid. The result lives in the widgets alone, so changing a date, by typing or through
 * pickDate(), leaves the grid as it was until the button is pressed again.
 */
#include "cash/windows/fluxo.h"

#include "cash/CashFlow.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/ShownFigures.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/windows/Cale.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace tervix {

namespace {
// The grid's header format: each column as wide as its header text with its blanks.
const QString HeaderFormat =
    QStringLiteral("DATA                   | SALDO   INICIAL      | ENTRADAS PREVISTAS "
                   "|  SAÍDAS A REALIZAR    | SALDO     FINAL           ");

// Grid cells and totals share this one format, so a column and its total read alike.
QString shown(Money m)
{
    return m.toString(2); // "###,##0.00"
}
} // namespace

fluxo::fluxo(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Fluxo de Caixa"));
    // Read once, so both fields start on the same day even when the window opens around midnight.
    const QString today = dates::toDisplay(context.clock.today());
    A2 = named(new QLineEdit(this), "A2");
    A3 = named(new QLineEdit(this), "A3");
    for (QLineEdit* date : {A2, A3}) {
        date->setInputMask(QStringLiteral("99/99/9999; "));
        date->setMaxLength(10);
        date->setText(today);
    }
    Command17 = named(new QPushButton(QStringLiteral("..."), this), "Command17");
    Command4 = named(new QPushButton(QStringLiteral("..."), this), "Command4");
    Command1 = named(new QPushButton(QStringLiteral("<Ver"), this), "Command1");
    Command3 = named(new QPushButton(QStringLiteral("Você sabe o que é fluxo de caixa? Clique aqui"), this),
                     "Command3");
    Command5 = named(new QPushButton(QStringLiteral("Volta"), this), "Command5");
    Command5->setToolTip(QStringLiteral("Volta"));

    // Four bars give five pieces, hence five columns, and project() must write its cells in this
    // same order. The pieces are not trimmed because their blanks set the column widths below.
    const QStringList headers = HeaderFormat.split(QLatin1Char('|'));
    Grid1 = named(new QTableWidget(0, int(headers.size()), this), "Grid1");
    // The rows are a computed result; an edit typed into a cell would be stored nowhere.
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->verticalHeader()->hide();
    const QFontMetrics metrics(Grid1->font());
    for (int c = 0; c < headers.size(); ++c) {
        Grid1->setHorizontalHeaderItem(c, new QTableWidgetItem(headers[c]));
        Grid1->setColumnWidth(c, metrics.horizontalAdvance(headers[c]));
    }
    T1 = named(new QLabel(QStringLiteral("0,00"), this), "T1");
    T2 = named(new QLabel(QStringLiteral("0,00"), this), "T2");
    T3 = named(new QLabel(QStringLiteral("0,00"), this), "T3");
    for (QLabel* total : {T1, T2, T3})
        total->setStyleSheet(QStringLiteral("color: red; background: white;"));

    auto* layout = new QGridLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("DATA INICIAL:"), this));
    top->addWidget(A2);
    top->addWidget(Command17);
    top->addWidget(new QLabel(QStringLiteral("DATA FINAL:"), this));
    top->addWidget(A3);
    top->addWidget(Command4);
    top->addWidget(Command1);
    top->addWidget(Command3);
    top->addStretch();
    top->addWidget(Command5);
    layout->addLayout(top, 0, 0, 1, 6);
    layout->addWidget(Grid1, 1, 0, 1, 6);
    layout->addWidget(new QLabel(QStringLiteral("TOTAL ENTRADAS:"), this), 2, 0);
    layout->addWidget(T1, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("TOTAL SAÍDAS:"), this), 2, 2);
    layout->addWidget(T2, 2, 3);
    layout->addWidget(new QLabel(QStringLiteral("TOTAL SALDO:"), this), 2, 4);
    layout->addWidget(T3, 2, 5);

    connect(Command1, &QPushButton::clicked, this, &fluxo::project);
    connect(Command17, &QPushButton::clicked, this, [this] { pickDate(A2); });
    connect(Command4, &QPushButton::clicked, this, [this] { pickDate(A3); });
    connect(Command3, &QPushButton::clicked, this, [this] {
        m_context.messages.show(QStringLiteral(
            "Fluxo de caixa é um instrumento gerencial que controla e informa todas as "
            "movimentações financeiras\r\n"
            "(entradas e saídas de valores monetários) de um dado período – pode ser diário, "
            "semanal, mensal, etc.\r\n"
            "O fluxo de caixa é composto dos dados obtidos dos controles de contas a pagar,\r\n"
            "contas a receber e todos os demais que representem as movimentaçõesde recursos \r\n"
            "financeiros disponíveis da empresa."));
    });
    connect(Command5, &QPushButton::clicked, this, &QWidget::close);

    auto* conventions = InputConventions::install(this);
    // The pointer is captured by value, giving each field its own handler; a reference to the loop
    // variable would dangle once the loop ends.
    for (QLineEdit* date : {A2, A3})
        conventions->onExit(date, [this, date] {
            // The mask takes any digits, so 99/99/9999 gets this far. Replacing it with today
            // gives project() a date it can parse.
            if (!dates::fromDisplay(date->text()).isValid())
                date->setText(dates::toDisplay(m_context.clock.today()));
        });
    CenterForm(this);
}

// The old result is cleared before the new one is computed, so a refused run cannot leave earlier
// days on view beside new dates.
void fluxo::project()
{
    // Removing the rows also deletes their items, while the column headers stay.
    Grid1->setRowCount(0);
    T1->setText(QStringLiteral("0"));
    T2->setText(QStringLiteral("0"));
    T3->setText(QStringLiteral("0"));
    // A projection over a book that refuses its sums shows no day and no total.
    cashflow::Projection p;
    ShownFigures figures(m_context.messages);
    // The result goes into p by reference so that the loop below can use it after show() returns.
    // When show() answers false the method stops here, with the grid empty.
    if (!figures.show({T1, T2, T3}, [&] {
            p = cashflow::project(m_context.folder, dates::fromDisplay(A2->text()),
                                  dates::fromDisplay(A3->text()));
        }))
        return;
    for (const cashflow::Day& d : p.days) {
        // The row count before the insertion is the index of the new last row: with two rows
        // present, r is 2. The grid so keeps the order of p.days.
        const int r = Grid1->rowCount();
        Grid1->insertRow(r);
        // The order follows HeaderFormat: date, opening balance, entries, exits, closing balance.
        // A column moved in one place must be moved in the other.
        const QStringList cells{dates::toDisplay(d.day), shown(d.opening), shown(d.entries), shown(d.exits),
                                shown(d.closing)};
        // The table takes ownership of each item, which is why clearing the rows on the next run
        // is enough to free them.
        for (int c = 0; c < cells.size(); ++c)
            Grid1->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // With no day in the projection T1 and T2 keep the plain "0" set above, while T3 is still
    // written below, since there is a balance to show even without days.
    if (!p.days.isEmpty()) {
        T1->setText(shown(p.totalEntries));
        T2->setText(shown(p.totalExits));
    }
    T3->setText(shown(p.totalBalance));
}

// Today goes into the field before the calendar opens, so the date that stood there is replaced
// even when the user picks nothing.
void fluxo::pickDate(QLineEdit* field)
{
    QDate day = m_context.clock.today();
    field->setText(dates::toDisplay(day));
    Cale calendar(m_context, this);
    // The variable goes in as today and brings the chosen day back; it is read again only after a
    // true answer.
    if (calendar.GetDate(day, QStringLiteral("Calendário"), field)) {
        field->setText(dates::toDisplay(day));
        // With the focus back in the field, leaving it runs the same exit check as for a typed
        // date.
        field->setFocus();
    }
}

} // namespace tervix
