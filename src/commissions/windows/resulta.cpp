/*
 * Puts a period's results on four tabs, each read from the books when its own button is pressed.
 * The two date fields at the top serve all four, while the commission mode and the products box
 * count for the sales lines and the statement. m_sales and m_debits hold the numbers behind R2 and
 * R4, and showResult subtracts them for R5, so a method that resets either label resets its number
 * too. ShownFigures marks totals the books refused, and report and coupon look for that mark
 * before they print.
 */
#include "commissions/windows/resulta.h"

#include "cash/CashBook.h"
#include "cash/DayCashPrint.h"
#include "commissions/AbcCurve.h"
#include "commissions/CashDebitListModel.h"
#include "commissions/CommissionBook.h"
#include "commissions/CommissionLineModel.h"
#include "commissions/CommissionReports.h"
#include "commissions/PeriodResults.h"
#include "commissions/windows/CommissionGrids.h"
#include "data/DataError.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/UserSession.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/ListStops.h"
#include "foundation/widgets/ShownFigures.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "reports/widgets/ReportControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tervix {

namespace {

// The widths of the nine columns of the commission lists, in characters.
const QList<int> LineWidths{8, 10, 20, 12, 9, 5, 9, 8, 20};

// The width is measured on a seven-digit amount in the label's own font, so the row does not shift
// as figures grow. It is only a minimum: a longer amount still widens the label.
QLabel* total(QWidget* parent, const char* name, const QString& text)
{
    auto* l = named(new QLabel(text, parent), name);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("0.000.000,00")));
    return l;
}

} // namespace

// Builds the tabs first, then the row above them, and connects the buttons last, when every widget
// a slot touches exists. The three list models are children of the window and not of a tab, as the
// listings, the reports and the deletion all reach them from here.
resulta::resulta(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Resultados"));
    A1 = field(this, "A1");
    A2 = field(this, "A2");
    // The chosen text goes back through commission::modeFromText at each listing, so the entries
    // have to be the texts that function knows. Index 1 starts the window on the by-service mode.
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItems({commission::FixedModeText, commission::ByServiceModeText});
    Combo1->setCurrentIndex(1);
    Ch = named(new QCheckBox(QStringLiteral("Só produtos"), this), "Ch");
    Command1 = named(new QPushButton(QStringLiteral("<Ver"), this), "Command1");
    Command5 = named(new QPushButton(QStringLiteral("Volta"), this), "Command5");
    SSTab1 = named(new QTabWidget(this), "SSTab1");

    // 01- Vendas e Serviços
    auto* sales = new QWidget(SSTab1);
    m_lines = new CommissionLineModel(CommissionLineModel::Layout::Results, this);
    Grid1 = commissiongrids::lineGrid(sales, "Grid1", m_lines, LineWidths);
    R2 = total(sales, "R2", QStringLiteral("0"));
    R4 = total(sales, "R4", QStringLiteral("0"));
    R5 = total(sales, "R5", QStringLiteral("0"));
    // deleteRow reads this box at each double-click on Grid1; nothing happens while it is being
    // typed.
    Text1 = field(sales, "Text1");
    Text1->setEchoMode(QLineEdit::Password);
    Command2 = named(new QPushButton(QStringLiteral("> RELATÓRIO  GERAL POR PERÍODO"), sales), "Command2");
    {
        auto* l = new QGridLayout(sales);
        l->addWidget(Grid1, 0, 0, 1, 6);
        l->addWidget(new QLabel(QStringLiteral("TOTAL VENDAS E SERVIÇOS:"), sales), 1, 0);
        l->addWidget(R2, 1, 1);
        l->addWidget(new QLabel(QStringLiteral("(-) TOTAL PGTOS:"), sales), 1, 2);
        l->addWidget(R4, 1, 3);
        l->addWidget(new QLabel(QStringLiteral("(=) TOTAL RESULTADO:"), sales), 1, 4);
        l->addWidget(R5, 1, 5);
        l->addWidget(new QLabel(QStringLiteral("SENHA P/ EXCLUIR:"), sales), 2, 0);
        l->addWidget(Text1, 2, 1);
        l->addWidget(
            new QLabel(
                QStringLiteral("PARA APAGAR UM CONTROLE, DIGITE A SENHA E  DE UM DUPLO CLIQUE SOBRE O MESMO"),
                sales),
            2, 2, 1, 4);
        l->addWidget(Command2, 3, 0, 1, 2);
    }
    SSTab1->addTab(sales, QStringLiteral("01- Vendas e Serviços"));

    // 02- Débitos em caixa no período
    auto* cash = new QWidget(SSTab1);
    Command7 = named(new QPushButton(QStringLiteral("Ver"), cash), "Command7");
    m_debitList = new CashDebitListModel(context.folder, this);
    Grid6 = grid(cash, "Grid6", m_debitList, {10, 30, 12, 10, 10, 9});
    tellWhenListStops(m_debitList, Grid6, context.messages);
    StripeGrid(Grid6);
    {
        auto* l = new QVBoxLayout(cash);
        auto* top = new QHBoxLayout;
        top->addWidget(Command7);
        top->addStretch();
        l->addLayout(top);
        l->addWidget(Grid6);
    }
    SSTab1->addTab(cash, QStringLiteral("02- Débitos em caixa no período"));

    // 03- Demonstrativo
    auto* abcTab = new QWidget(SSTab1);
    Command8 = named(new QPushButton(QStringLiteral("Ver"), abcTab), "Command8");
    Grid3 =
        grid(abcTab, "Grid3",
             {{QStringLiteral("QUANT"), 7}, {QStringLiteral("CÓDIGO"), 8}, {QStringLiteral("PRODUTO"), 26}});
    Grid4 = grid(abcTab, "Grid4",
                 {{QStringLiteral("%"), 9},
                  {QStringLiteral("QUANT"), 7},
                  {QStringLiteral("PRODUTO"), 24},
                  {QStringLiteral("ACUM."), 7},
                  {QStringLiteral("CLASSE"), 7}});
    {
        auto* l = new QGridLayout(abcTab);
        l->addWidget(Command8, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("PRODUTOS E SERVIÇOS MAIS COMERCIALIZADOS"), abcTab), 1, 0);
        l->addWidget(new QLabel(QStringLiteral("CURVA ABC "), abcTab), 1, 1);
        l->addWidget(Grid3, 2, 0);
        l->addWidget(Grid4, 2, 1);
    }
    SSTab1->addTab(abcTab, QStringLiteral("03- Demonstrativo"));

    // 04- Comissões
    auto* statementTab = new QWidget(SSTab1);
    A5 = combo(statementTab, "A5");
    A5->setMinimumWidth(A5->fontMetrics().horizontalAdvance(QString(18, u'W')));
    tc = named(new QLabel(statementTab), "tc");
    tc->setMinimumWidth(tc->fontMetrics().horizontalAdvance(QStringLiteral("WW")));
    Command4 = named(new QPushButton(QStringLiteral("<Ver"), statementTab), "Command4");
    // Grid7 takes the same widths as Grid1, and they apply by position, so a column moved or added
    // in one layout needs a look at the other.
    m_statement = new CommissionLineModel(CommissionLineModel::Layout::Statement, this);
    Grid7 = commissiongrids::lineGrid(statementTab, "Grid7", m_statement, LineWidths);
    Grid8 = grid(statementTab, "Grid8", {{QStringLiteral("Data"), 10}, {QStringLiteral("Valor"), 10}});
    ddf = total(statementTab, "ddf", QString());
    ttt = total(statementTab, "ttt", QStringLiteral("0"));
    RRR = total(statementTab, "RRR", QStringLiteral("0"));
    Command3 = named(new QPushButton(QStringLiteral("> RELATÓRIO POR PROFISSIONAL GERAL"), statementTab),
                     "Command3");
    Command6 = named(new QPushButton(QStringLiteral("> RELATÓRIO POR PROFISSIONAL INDIVIDUAL"), statementTab),
                     "Command6");
    Command9 =
        named(new QPushButton(QStringLiteral("> RELATÓRIO POR PROFISSIONAL INDIVIDUAL CUPOM"), statementTab),
              "Command9");
    {
        auto* l = new QGridLayout(statementTab);
        auto* top = new QHBoxLayout;
        top->addWidget(new QLabel(QStringLiteral("PROFISSIONAL:"), statementTab));
        top->addWidget(A5, 1);
        top->addWidget(tc);
        top->addWidget(Command4);
        top->addStretch();
        l->addLayout(top, 0, 0, 1, 3);
        l->addWidget(Grid7, 1, 0, 1, 3);
        auto* vouchers = new QVBoxLayout;
        vouchers->addWidget(new QLabel(QStringLiteral("VALES PAGOS NO PERÍODO:"), statementTab));
        vouchers->addWidget(Grid8);
        l->addLayout(vouchers, 2, 0);
        auto* totals = new QGridLayout;
        totals->addWidget(new QLabel(QStringLiteral("TOTAL COMISSÃO (+) R$:"), statementTab), 0, 0);
        totals->addWidget(ddf, 0, 1);
        totals->addWidget(new QLabel(QStringLiteral("VALES PAGOS (-) R$:"), statementTab), 1, 0);
        totals->addWidget(ttt, 1, 1);
        totals->addWidget(new QLabel(QStringLiteral("RESULTADO (=) R$:"), statementTab), 2, 0);
        totals->addWidget(RRR, 2, 1);
        l->addLayout(totals, 2, 1);
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(Command3);
        buttons->addWidget(Command6);
        buttons->addWidget(Command9);
        l->addLayout(buttons, 2, 2);
        Grid8->setMaximumHeight(140);
    }
    SSTab1->addTab(statementTab, QStringLiteral("04- Comissões"));
    Report1 = new ReportControl(context, ReportDestination::Window, QStringLiteral("Report1"), this);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("DATA INICIAL:"), this));
    top->addWidget(A1);
    top->addWidget(new QLabel(QStringLiteral("DATA FINAL:"), this));
    top->addWidget(A2);
    top->addWidget(Command1);
    top->addWidget(new QLabel(QStringLiteral("CALCULAR COMISSÃO:"), this));
    top->addWidget(Combo1);
    top->addWidget(Ch);
    top->addStretch();
    top->addWidget(Command5);
    layout->addLayout(top);
    layout->addWidget(SSTab1);
    for (QAbstractItemView* g :
         std::initializer_list<QAbstractItemView*>{Grid1, Grid6, Grid3, Grid4, Grid7, Grid8})
        g->setMinimumHeight(80);

    // Each call places one widget right after the one before it, so the pairs must be set from
    // first to last. Seven widgets make six calls.
    QWidget* order[] = {A1, A2, Command1, Combo1, Ch, Command5, SSTab1};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    commissiongrids::professionalList(context.folder, A5);

    auto* conventions = InputConventions::install(this);
    commissiongrids::periodField(context, this, A1);
    commissiongrids::periodField(context, this, A2);
    // Leaving the name box looks the typed name up. With false, a name that is not on file leaves
    // the letter shown before.
    conventions->onExit(A5, [this] { showLetterOf(A5->currentText(), false); });

    connect(Command1, &QPushButton::clicked, this, &resulta::listAll);
    connect(Command4, &QPushButton::clicked, this, &resulta::statement);
    connect(Command7, &QPushButton::clicked, this, &resulta::debits);
    connect(Command8, &QPushButton::clicked, this, &resulta::abc);
    // Three buttons share report(). The first two print the sales lines of Grid1, with and without
    // the item; the third prints the statement of Grid7 together with its three totals.
    connect(Command2, &QPushButton::clicked, this, [this] { report(m_lines, false, true); });
    connect(Command3, &QPushButton::clicked, this, [this] { report(m_lines, false, false); });
    connect(Command6, &QPushButton::clicked, this, [this] { report(m_statement, true, true); });
    connect(Command9, &QPushButton::clicked, this, &resulta::coupon);
    connect(Grid1, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { deleteRow(index.row()); });
    connect(Command5, &QPushButton::clicked, this, &QWidget::close);
    CenterForm(this);
}

// Shows the table letter from the professional's terms. When the name is not on file,
// `emptyWhenMissing` decides between an empty label and the letter already there. A DataError is
// treated the same way and not reported, so a listing that asks for the letter goes on without it.
void resulta::showLetterOf(const QString& professional, bool emptyWhenMissing)
{
    try {
        if (auto p = CommissionBook(m_context.folder).professional(professional))
            tc->setText(p->terms.tableLetter);
        else if (emptyWhenMissing)
            tc->clear();
    } catch (const DataError&) {
        if (emptyWhenMissing)
            tc->clear();
    }
}

// Clears numbers, labels and rows before reading, so nothing of the previous period stays on
// screen if the books refuse this one. R5 needs no reset here: it is either set by showResult or
// emptied with R2.
void resulta::listAll()
{
    WaitCursor wait;
    m_sales = {};
    m_debits = {};
    commissiongrids::startAt({R2, R4}, QStringLiteral("0"));
    m_lines->clear();
    // The empty name asks for the lines of every professional; statement() puts the chosen name in
    // the same place.
    const CommissionQuery q{commissiongrids::dateOf(A1),
                            commissiongrids::dateOf(A2),
                            QString(),
                            Ch->isChecked(),
                            commission::modeFromText(Combo1->currentText()),
                            false};
    ShownFigures figures(m_context.messages);
    // The lines and their total are one figure: a register that refuses one line lists none.
    figures.show({R2, R5}, [&] {
        QList<CommissionLine> lines = CommissionBook(m_context.folder).lines(q);
        // The sum is built aside and stored only when complete. Subtotals of 80,00 and 45,50 give
        // 125,50.
        Money sales;
        for (const CommissionLine& l : lines)
            sales += l.subtotal;
        m_sales = sales;
        // With no lines R2 keeps its "0". The last line is read here because the list is moved
        // into the model just below; it is also the row showLines makes current, so the letter
        // belongs to the selected line.
        if (!lines.isEmpty()) {
            R2->setText(CashBook::totalAmount(m_sales));
            showLetterOf(lines.last().professional, true);
        }
        commissiongrids::showLines(Grid1, std::move(lines));
        showResult();
    });
}

// Reads one professional's lines and vouchers for Grid7, Grid8 and their totals. Without a name it
// returns before touching anything, so the earlier statement stays.
void resulta::statement()
{
    const QString professional = A5->currentText();
    if (professional.isEmpty())
        return;
    WaitCursor wait;
    // The totals of the sales tab start over as well, together with the two numbers behind them.
    // Going through startAt also removes the tips of an earlier refusal, which report() and
    // coupon() would otherwise still find.
    commissiongrids::startAt({ttt, ddf, RRR, R2, R4, R5}, QStringLiteral("0"));
    m_sales = {};
    m_debits = {};
    tc->clear();
    m_statement->clear();
    Grid8->setRowCount(0);
    showLetterOf(professional, true);
    ShownFigures figures(m_context.messages);
    // The return value is not needed: on a refusal showStatement has already emptied the lists and
    // the three totals, and their tips are what later stops the printing.
    commissiongrids::showStatement(m_context.folder, figures, {Grid7, Grid8, ttt, ddf, RRR},
                                   {commissiongrids::dateOf(A1), commissiongrids::dateOf(A2), professional,
                                    Ch->isChecked(), commission::modeFromText(Combo1->currentText()), false});
}

// Lists the period's cash debits and takes them off the sales total already held in m_sales.
// Without a sales listing that number is zero, so debits of 120 alone give a result of -120.
void resulta::debits()
{
    WaitCursor wait;
    m_debits = {};
    commissiongrids::startAt({R4}, QStringLiteral("0"));
    ShownFigures figures(m_context.messages);
    // R5 is part of the same figure: if the debits cannot be read, a result without them would be
    // wrong, so both labels are emptied.
    figures.show({R4, R5}, [&] {
        m_debitList->showPeriod(commissiongrids::dateOf(A1), commissiongrids::dateOf(A2));
        // The total belongs to the period just shown, so it is asked for after showPeriod. With no
        // rows R4 keeps the "0" it started from.
        m_debits = m_debitList->total();
        if (m_debitList->rowCount() > 0)
            R4->setText(CashBook::totalAmount(m_debits));
        showResult();
    });
}

// Works from m_sales and m_debits and not from the label texts, so both must be up to date before
// the call. Sales of 500 and debits of 120 show 380. listAll zeroes the debits, so after it R5
// equals the sales until debits() runs again.
void resulta::showResult()
{
    // A sales total the register refused leaves the result without a figure too, for the same reason.
    if (const auto refused = ShownFigures::refused({R2}))
        ShownFigures::empty({R5}, *refused);
    else
        R5->setText(CashBook::totalAmount(m_sales - m_debits));
}

// Goes through four gates in order: a row that exists, the right password, a yes to the question,
// and a register that accepts the removal. Each one that fails returns with the list unchanged.
void resulta::deleteRow(int row)
{
    if (row < 0 || row >= m_lines->rowCount())
        return;
    // Starts as false, and a failed check of the password returns from the handler, so only an
    // answer of true from the books leads on to the question.
    bool right = false;
    try {
        right =
            periodresults::deletionPasswordRight(m_context.folder, m_context.session.userName, Text1->text());
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return;
    }
    if (!right) {
        m_context.messages.show(QStringLiteral("Senha incorreta. Digite a senha para apagar o lançamento."));
        return;
    }
    if (m_context.messages.show(QStringLiteral("Deseja apagar este lançamento?"),
                                MessageService::Buttons::YesNo, MessageService::Icon::Question,
                                QStringLiteral("Serviços")) != MessageService::Answer::Yes)
        return;
    // The id, number and item together tell the register which line to remove. They are read from
    // the model, so this has to happen before removeLine takes the row out.
    const CommissionLine& line = m_lines->line(row);
    try {
        periodresults::removeSaleLine(m_context.folder, line.id, line.number, line.item);
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return;
    }
    // Reached only once the register has dropped the line, so the list never loses a row that is
    // still on the books.
    m_lines->removeLine(row);
}

// Fills both tables of the third tab from a single run over the period, so the ranking and the
// curve rest on the same sales.
void resulta::abc()
{
    WaitCursor wait;
    Grid3->setRowCount(0);
    Grid4->setRowCount(0);
    abccurve::Result result;
    try {
        // The whole result is ready before the first row is added. If the reading fails, both
        // tables stay empty and neither shows part of a period.
        result = abccurve::run(m_context.folder, commissiongrids::dateOf(A1), commissiongrids::dateOf(A2));
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return;
    }
    for (const abccurve::Item& i : result.ranking)
        addRow(Grid3, {abccurve::quantityText(i.quantity), i.code, i.name});
    StripeGrid(Grid3);
    for (const abccurve::CurveRow& r : result.curve)
        addRow(Grid4, {r.share, abccurve::quantityText(r.item.quantity), r.item.name,
                       abccurve::quantityText(r.accumulated), QString(r.grade)});
    StripeGrid(Grid4);
}

// Prints `lines` through the report buffer. `individual` chooses the statement report, its totals
// and the need for a name; `withItem` is passed on to the buffer. The refusal is tested first
// because refused books also leave the list empty, and the user should get the reason and not the
// advice to search.
void resulta::report(CommissionLineModel* lines, bool individual, bool withItem)
{
    // A report carries the listing it prints: none over figures the books refused.
    if (const auto refused =
            individual ? ShownFigures::refused({ddf, ttt, RRR}) : ShownFigures::refused({R2})) {
        m_context.messages.warn(*refused);
        return;
    }
    if (individual && A5->currentText().isEmpty()) {
        m_context.messages.show(QStringLiteral("Selecione o nome antes"));
        A5->setFocus();
        return;
    }
    if (lines->rowCount() == 0) {
        m_context.messages.show(QStringLiteral("Faça a busca antes da impressão."));
        return;
    }
    // The rows are those on screen and are not read again, so the paper agrees with the listing.
    // The general reports leave the totals unset.
    commissionreports::BufferContent content{A1->text(), A2->text(), lines->shownLines(), withItem,
                                             std::nullopt};
    // The label texts are copied as they stand, so the printed totals match the window to the last
    // character.
    if (individual)
        content.totals = commissionreports::ShownTotals{ddf->text(), ttt->text(), RRR->text()};
    // The report reads its rows from the buffer, so the filling has to succeed before Report1
    // runs.
    try {
        commissionreports::fillBuffer(m_context.folder, content);
    } catch (const DataError& e) {
        // The buffer keeps the last report's rows: nothing is printed from it.
        m_context.messages.warn(e.message());
        return;
    }
    Report1->run(individual ? commissionreports::statementReport() : commissionreports::generalReport());
}

// Prints the statement on the receipt printer from the rows and totals on screen, without the
// report buffer. Refused totals stop it with the same reason the labels carry as their tip.
void resulta::coupon()
{
    if (const auto refused = ShownFigures::refused({ddf, ttt, RRR})) {
        m_context.messages.warn(*refused);
        return;
    }
    // The fields are filled by position, so this order must follow the struct: salon, period,
    // professional, lines, then earned, paid and balance.
    commissionreports::CouponContent content{m_context.session.salonName,
                                             A1->text(),
                                             A2->text(),
                                             A5->currentText(),
                                             m_statement->shownLines(),
                                             {ddf->text(), ttt->text(), RRR->text()}};
    // Filled by the writer when it fails and shown to the user. A failed print changes nothing in
    // the window, so the button can be pressed again.
    QString error;
    if (!daycashprint::writeToReceiptPrinter(daycashprint::receiptPrinterDevice(),
                                             commissionreports::couponBytes(content), &error))
        m_context.messages.warn(error);
}

} // namespace tervix
