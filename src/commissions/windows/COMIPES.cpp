/*
 * Lets a professional search the commission lines and paid vouchers of a period and print them as
 * a statement. The constructor builds the window and connects its buttons; search() empties the
 * old result and has showStatement() fill the grids and the three totals. markAndPrint() works
 * from what that search left on screen: the rows in m_lines and the label texts. It may first mark
 * those rows paid in the register, then fills the report buffer and runs the report, stopping when
 * a step fails.
 */
#include "commissions/windows/COMIPES.h"

#include "cash/CashBook.h"
#include "commissions/CommissionBook.h"
#include "commissions/CommissionLineModel.h"
#include "commissions/CommissionReports.h"
#include "commissions/PeriodResults.h"
#include "commissions/windows/CommissionGrids.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/UserSession.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/ShownFigures.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/windows/Cale.h"
#include "reports/widgets/ReportControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tervix {

COMIPES::COMIPES(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Pesquisa Comissão"));
    NOME = named(new QLabel(context.session.userName, this), "NOME");
    A1 = field(this, "A1");
    A2 = field(this, "A2");
    Command17 =
        pictureButton(this, "Command17", QStyle::SP_FileDialogDetailedView, QStringLiteral("Calendário"));
    Command4 =
        pictureButton(this, "Command4", QStyle::SP_FileDialogDetailedView, QStringLiteral("Calendário"));
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItems({commission::FixedModeText, commission::ByServiceModeText});
    // Index 1 is ByServiceModeText, so a new window calculates per service until the user picks
    // "FIXA".
    Combo1->setCurrentIndex(1);
    Ch = named(new QCheckBox(QStringLiteral("Só produtos"), this), "Ch");
    Command1 = named(new QPushButton(QStringLiteral("Busca"), this), "Command1");
    Command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_lines = new CommissionLineModel(CommissionLineModel::Layout::OwnSearch, this);
    // lineGrid() cuts this list to the model's column count; the widths go by column position.
    Grid7 = commissiongrids::lineGrid(this, "Grid7", m_lines, {8, 10, 20, 12, 9, 5, 9, 8, 20, 9});
    Grid8 = grid(this, "Grid8", {{QStringLiteral("Data"), 10}, {QStringLiteral("Valor"), 10}});
    ddf = named(new QLabel(this), "ddf");
    ttt = named(new QLabel(this), "ttt");
    RRR = named(new QLabel(this), "RRR");
    // Reserves the width of "0.000.000,00" while the labels are still empty, so totals up to that
    // length do not shift the layout.
    for (QLabel* l : {ddf, ttt, RRR})
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("0.000.000,00")));
    tc = named(new QLabel(this), "tc");
    Command2 = named(new QPushButton(QStringLiteral("Imprime"), this), "Command2");
    Command2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Report1 = new ReportControl(context, ReportDestination::Window, QStringLiteral("Report1"), this);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Nome do profissional:"), this), 0, 0);
    top->addWidget(NOME, 0, 1, 1, 3);
    top->addWidget(tc, 0, 4);
    top->addWidget(new QLabel(QStringLiteral("DATA INICIAL:"), this), 1, 0);
    top->addWidget(A1, 1, 1);
    top->addWidget(Command17, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("DATA FINAL:"), this), 1, 3);
    top->addWidget(A2, 1, 4);
    top->addWidget(Command4, 1, 5);
    top->addWidget(new QLabel(QStringLiteral("CALCULAR COMISSÃO:"), this), 1, 6);
    top->addWidget(Combo1, 1, 7);
    top->addWidget(Ch, 1, 8);
    top->addWidget(Command1, 1, 9);
    top->setColumnStretch(10, 1);
    layout->addLayout(top);
    layout->addWidget(Grid7, 1);
    auto* bottom = new QGridLayout;
    bottom->addWidget(new QLabel(QStringLiteral("VALES PAGOS NO PERÍODO:"), this), 0, 0);
    bottom->addWidget(Grid8, 1, 0, 3, 1);
    bottom->addWidget(new QLabel(QStringLiteral("TOTAL COMISSÃO (+) R$:"), this), 1, 1);
    bottom->addWidget(ddf, 1, 2);
    bottom->addWidget(new QLabel(QStringLiteral("VALES PAGOS (-) R$:"), this), 2, 1);
    bottom->addWidget(ttt, 2, 2);
    bottom->addWidget(new QLabel(QStringLiteral("RESULTADO (=) R$:"), this), 3, 1);
    bottom->addWidget(RRR, 3, 2);
    bottom->addWidget(Command2, 1, 3);
    bottom->setColumnStretch(4, 1);
    layout->addLayout(bottom);
    Grid7->setMinimumHeight(120);
    Grid8->setMaximumHeight(140);

    // The loop links each widget to the one before it, so a new input widget must be put at its
    // place in this array to be reached in turn.
    QWidget* order[] = {A1, A2, Command17, Command4, Combo1, Ch, Command1, Grid7, Grid8, Command2};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Installed before the two period fields are set up, because periodField() looks for the
    // window's conventions and registers the date fields there.
    InputConventions::install(this);
    commissiongrids::periodField(context, this, A1);
    commissiongrids::periodField(context, this, A2);

    // Choosing the first date moves the focus on to the end date; choosing the end date moves it
    // nowhere.
    connect(Command17, &QPushButton::clicked, this, [this] { pickDate(A1, A2); });
    connect(Command4, &QPushButton::clicked, this, [this] { pickDate(A2, nullptr); });
    connect(Command1, &QPushButton::clicked, this, &COMIPES::search);
    connect(Command2, &QPushButton::clicked, this, &COMIPES::markAndPrint);
    CenterForm(this);
}

void COMIPES::pickDate(QLineEdit* field, QWidget* next)
{
    QDate day = m_context.clock.today();
    // The field is given today's date before the calendar opens and keeps it when GetDate()
    // returns false; a true answer replaces it with the day chosen.
    field->setText(dates::toDisplay(day));
    Cale calendar(m_context, this);
    if (calendar.GetDate(day, QStringLiteral("Calendário"), field)) {
        field->setText(dates::toDisplay(day));
        if (next)
            next->setFocus();
    }
}

void COMIPES::search()
{
    const QString professional = NOME->text();
    if (professional.isEmpty())
        return;
    WaitCursor wait;
    // showStatement() writes the voucher and commission totals only when there are rows for them,
    // so this "0" is what stays visible for an empty list.
    commissiongrids::startAt({ttt, ddf, RRR}, QStringLiteral("0"));
    m_lines->clear();
    Grid8->setRowCount(0);
    const commission::Mode mode = commission::modeFromText(Combo1->currentText());
    ShownFigures figures(m_context.messages);
    if (mode == commission::Mode::ByService)
        figures.show({tc}, [&] {
            if (auto p = CommissionBook(m_context.folder).professional(professional))
                tc->setText(p->terms.tableLetter);
        });
    // Both braces are filled by position. ttt, ddf and RRR are all labels, so a swap would compile
    // and show totals beside the wrong captions.
    commissiongrids::showStatement(m_context.folder, figures, {Grid7, Grid8, ttt, ddf, RRR},
                                   {commissiongrids::dateOf(A1), commissiongrids::dateOf(A2), professional,
                                    Ch->isChecked(), mode, false});
}

void COMIPES::markAndPrint()
{
    // Neither marked paid nor printed over a statement the books refused.
    if (const auto refused = ShownFigures::refused({ddf, ttt, RRR})) {
        m_context.messages.warn(*refused);
        return;
    }
    if (m_lines->rowCount() == 0) {
        m_context.messages.show(QStringLiteral("Faça a busca antes da impressão."));
        return;
    }
    // Answering no skips the marking only; the statement is still printed.
    if (m_context.messages.ask(
            QStringLiteral("Deseja mudar a posição para PAGA, dos lançamentos registrado no período?"))) {
        // The ids come from the listed rows, not from a new query, so lines registered since the
        // search are not marked unseen.
        QList<qint64> ids;
        for (const CommissionLine& l : m_lines->lines())
            ids << l.id;
        try {
            periodresults::markPaid(m_context.folder, ids);
        } catch (const DataError& e) {
            m_context.messages.warn(e.message());
            return;
        }
        // The list is changed only after the register, so a failed update leaves the shown states
        // as they were.
        m_lines->setAllStates(periodresults::Paid);
    }
    // The totals are taken from the labels, so paper and screen show the same figures.
    commissionreports::BufferContent content{
        A1->text(), A2->text(), m_lines->shownLines(), true,
        commissionreports::ShownTotals{ddf->text(), ttt->text(), RRR->text()}};
    try {
        // By now the marking is committed in its own transaction; an error here stops the printing
        // and leaves the marks in place.
        commissionreports::fillBuffer(m_context.folder, content);
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return;
    }
    Report1->run(commissionreports::statementReport());
}

} // namespace tervix
