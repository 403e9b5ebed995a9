/*
 * Makes a voucher out of commission lines of one professional. listPeriod shows the lines and the
 * vouchers already paid, a double-click hands a line to m_voucher through pickRow, and record
 * books the voucher and lists the period again. m_listed is the name of the latest listing and
 * m_voucherOf the name under which the voucher's first line was picked; comparing names keeps
 * lines of two professionals out of one voucher. Grid2 mirrors the lines of m_voucher, so both are
 * changed together.
 */
#include "commissions/windows/vales.h"

#include "cash/CashBook.h"
#include "commissions/CommissionBook.h"
#include "commissions/CommissionLineModel.h"
#include "commissions/CommissionReports.h"
#include "commissions/windows/CommissionGrids.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Dates.h"
#include "data/TextCollation.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/UserSession.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/ShownFigures.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "reports/ReportRequest.h"
#include "reports/widgets/ReportControl.h"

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

vales::vales(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Vales sobres os serviços realizados"));
    A1 = field(this, "A1");
    A2 = field(this, "A2");
    A5 = combo(this, "A5");
    A5->setMinimumWidth(A5->fontMetrics().horizontalAdvance(QString(18, u'W')));
    Command4 = named(new QPushButton(QStringLiteral("< Ver"), this), "Command4");
    NC = named(new QLabel(this), "NC");
    NC->setMinimumWidth(NC->fontMetrics().horizontalAdvance(QString(30, u'W')));
    TJ = field(this, "TJ");
    // TJ only displays the table letter that listPeriod finds, so it takes neither typing nor the
    // focus.
    TJ->setReadOnly(true);
    TJ->setFocusPolicy(Qt::NoFocus);
    TJ->setMaximumWidth(TJ->fontMetrics().horizontalAdvance(QStringLiteral("WWW")));
    m_lines = new CommissionLineModel(CommissionLineModel::Layout::Voucher, this);
    Grid1 = commissiongrids::lineGrid(this, "Grid1", m_lines, {8, 10, 22, 22, 9, 5, 9, 8});
    TL = named(new QLabel(QStringLiteral("0,00"), this), "TL");
    Grid3 = grid(this, "Grid3", {{QStringLiteral("Data"), 10}, {QStringLiteral("Valor"), 10}});
    tc = named(new QLabel(QStringLiteral("0"), this), "tc");
    Grid2 = grid(this, "Grid2",
                 {{QStringLiteral("Ficha"), 8},
                  {QStringLiteral("Serviço"), 20},
                  {QStringLiteral("Valor"), 9},
                  {QStringLiteral("Data"), 10}});
    C5 = field(this, "C5");
    C5->setMaxLength(64);
    C5->setText(QStringLiteral("0,00"));
    TP = named(new QComboBox(this), "TP");
    // record() passes the chosen text on as it is, so the entries come from VoucherEditor itself.
    TP->addItems({VoucherEditor::toCash(), VoucherEditor::toPayables()});
    Command2 = named(new QPushButton(QStringLiteral("> GRAVA VALE   "), this), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("> IMPRIME VALE"), this), "Command1");
    // There is nothing to print until a voucher has been booked; record() enables the button.
    Command1->setEnabled(false);
    Command5 = named(new QPushButton(QStringLiteral("Volta"), this), "Command5");
    Command5->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    Report1 = new ReportControl(context, ReportDestination::Window, QStringLiteral("Report1"), this);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("DATA INICIAL:"), this));
    top->addWidget(A1);
    top->addWidget(new QLabel(QStringLiteral("DATA FINAL:"), this));
    top->addWidget(A2);
    top->addWidget(new QLabel(QStringLiteral("PROFISSIONAL:"), this));
    top->addWidget(A5, 1);
    top->addWidget(Command4);
    top->addWidget(NC);
    top->addWidget(TJ);
    top->addStretch();
    top->addWidget(Command5);
    layout->addLayout(top);
    layout->addWidget(Grid1, 2);
    auto* under = new QHBoxLayout;
    under->addStretch();
    under->addWidget(TL);
    layout->addLayout(under);
    auto* bottom = new QGridLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Vales já pagos no período"), this), 0, 0);
    bottom->addWidget(Grid3, 1, 0);
    bottom->addWidget(tc, 2, 0);
    bottom->addWidget(new QLabel(QStringLiteral("Para adicionar um serviço , clique na tabela acima"), this),
                      0, 1);
    bottom->addWidget(Grid2, 1, 1);
    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("LANÇAR EM:"), this), 0, 0);
    entry->addWidget(TP, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("VALOR DO VALE:"), this), 1, 0);
    entry->addWidget(C5, 1, 1);
    entry->addWidget(Command2, 2, 0, 1, 2);
    entry->addWidget(Command1, 3, 0, 1, 2);
    bottom->addLayout(entry, 1, 2);
    layout->addLayout(bottom, 1);
    for (QAbstractItemView* g : std::initializer_list<QAbstractItemView*>{Grid1, Grid2, Grid3})
        g->setMinimumHeight(80);

    QWidget* order[] = {A1, A2, A5, Command4, Grid1, Grid2, TP, C5, Command2, Command1, Command5};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    commissiongrids::professionalList(context.folder, A5);

    auto* conventions = InputConventions::install(this);
    conventions->keepTyped(A5);
    conventions->decimalField(C5);
    commissiongrids::periodField(context, this, A1);
    commissiongrids::periodField(context, this, A2);
    conventions->settleOnExit(C5, [this] {
        // Text that is not an amount gives way to the voucher's value.
        m_voucher.setValueText(C5->text());
        C5->setText(CashBook::totalAmount(m_voucher.value()));
    });

    connect(Command4, &QPushButton::clicked, this, &vales::listPeriod);
    connect(Grid1, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { pickRow(index.row()); });
    connect(Command2, &QPushButton::clicked, this, &vales::record);
    connect(Command1, &QPushButton::clicked, this,
            [this] { Report1->run(voucherReport(m_context.session.salonName)); });
    connect(Command5, &QPushButton::clicked, this, &QWidget::close);
    CenterForm(this);
}

// Runs from the button and again at the end of record(). It opens Command2 for the next voucher
// and lists the period, while lines already picked stay as long as the professional is the same.
void vales::listPeriod()
{
    WaitCursor wait;
    Command2->setEnabled(true);
    Grid3->setRowCount(0);
    commissiongrids::startAt({tc}, QStringLiteral("0"));
    NC->clear();
    const QString professional = A5->currentText();
    // Kept apart from A5, whose text can change after the listing; pickRow needs the name the rows
    // were listed under.
    m_listed = professional;
    // A voucher holds the lines of one professional: listing another one starts a new voucher.
    if (!m_voucher.booked() && !m_voucher.lines().isEmpty() && !sameProfessional(professional, m_voucherOf))
        startVoucher();
    if (professional.isEmpty())
        return;
    const QDate from = commissiongrids::dateOf(A1);
    const QDate to = commissiongrids::dateOf(A2);
    ShownFigures figures(m_context.messages);
    // The lines and the vouchers are one figure: a refusal lists neither and leaves no total.
    if (!figures.show({TL, tc}, [&] {
            CommissionBook book(m_context.folder);
            if (auto p = book.professional(professional)) {
                NC->setText(p->fullName);
                TJ->setText(p->terms.tableLetter);
            }
            // Both lists are read and both totals worked out before either table is filled. The
            // earned total is also taken before the lines are moved into the model.
            const QList<VoucherPaid> vouchers = book.vouchersPaid(professional, from, to);
            QList<CommissionLine> lines =
                book.lines({from, to, professional, false, commission::Mode::ByService, true});
            const Money paid = CommissionBook::total(vouchers);
            const Money earned = CommissionBook::shownTotal(lines);
            commissiongrids::showVouchers(Grid3, vouchers);
            // With no voucher paid in the period, tc keeps the "0" set at the start.
            if (!vouchers.isEmpty())
                tc->setText(CashBook::listAmount(paid));
            TL->setText(CashBook::totalAmount(earned));
            commissiongrids::showLines(Grid1, std::move(lines));
        })) {
        // A refusal can come after NC was filled or between the two readings, so both tables are
        // emptied here whatever was reached.
        m_lines->clear();
        Grid3->setRowCount(0);
    }
}

// Compares folded text without spaces at either end, so a name typed with a trailing space still
// counts as the same professional and keeps the voucher.
bool vales::sameProfessional(const QString& a, const QString& b)
{
    return text::folded(a.trimmed()) == text::folded(b.trimmed());
}

// The editor, the owner's name, the table and the value box go together: a name left behind would
// tie the next voucher to the wrong professional.
void vales::startVoucher()
{
    m_voucher = VoucherEditor();
    m_voucherOf.clear();
    Grid2->setRowCount(0);
    C5->clear();
}

// Adds a listed line to the voucher and shows it in Grid2. A row outside the list is ignored.
void vales::pickRow(int row)
{
    if (row < 0 || row >= m_lines->rowCount())
        return;
    const CommissionLine& l = m_lines->line(row);
    // The commission is rounded to cents before it enters the voucher, so the value adds up from
    // the amounts shown: 12,345 becomes 12,35. The same rounded number goes to Grid2.
    const VoucherLine picked{l.id, l.ticket, l.item, l.commission.rounded(2, Rounding::HalfAwayFromZero),
                             l.date};
    // Must be read before pick(), which adds the line and so changes the answer. A booked voucher
    // counts as finished, and the next pick begins another.
    const bool newVoucher = m_voucher.booked() || m_voucher.lines().isEmpty();
    // False means the line is already in the voucher; nothing is added to Grid2, which stays in
    // step with it.
    if (!m_voucher.pick(picked)) {
        m_context.messages.show(QStringLiteral("Este serviço já está no vale."));
        return;
    }
    // The first line of a voucher clears the rows of the booked one and fixes whose voucher it is.
    if (newVoucher) {
        Grid2->setRowCount(0);
        m_voucherOf = m_listed;
    }
    addRow(Grid2, {picked.ticket, picked.item, CashBook::totalAmount(picked.commission),
                   dates::toDisplay(picked.date)});
    C5->setText(CashBook::totalAmount(m_voucher.value()));
}

// Books the voucher after checking its value and its professional. Every early return leaves the
// picked lines and Grid2 in place, so the user can correct the entry and try again.
void vales::record()
{
    // A field being edited settles only when it is left, so the one with the focus is settled
    // before C5 is read.
    InputConventions::commitFocusedField(this);
    if (!m_voucher.setValueText(C5->text())) {
        m_context.messages.show(QStringLiteral("Digite o valor do vale."));
        return;
    }
    // The voucher goes to the professional whose lines it holds, never to a name typed since.
    if (!m_voucher.booked() && !m_voucher.lines().isEmpty() &&
        !sameProfessional(A5->currentText(), m_voucherOf)) {
        m_context.messages.show(
            QStringLiteral("Os serviços deste vale são de %1. Liste os serviços de %2 para fazer o vale de %2. "
                           "Nada foi gravado.")
                .arg(m_voucherOf, A5->currentText()));
        return;
    }
    // Two kinds of failure follow: a DataError when the books cannot be used, and a result that is
    // not ok, which carries its own message. Neither enables printing.
    VoucherEditor::Recorded done;
    try {
        done = m_voucher.record(m_context.folder, A5->currentText(), NC->text(), TP->currentText(),
                                m_context.clock.today());
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return;
    }
    if (!done.ok) {
        m_context.messages.show(done.message);
        return;
    }
    Command1->setEnabled(true);
    // Listing again brings the new voucher into Grid3. It also enables Command2, so the button has
    // to be disabled after it; it then stays off until the next listing, which keeps a second
    // click from recording again.
    listPeriod();
    Command2->setEnabled(false);
}

} // namespace tervix
