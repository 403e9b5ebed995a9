/*
 * Runs a loyalty programme on two tabs: one keeps the rules that give a gift for a number of
 * points, the other shows client balances and takes points off them. The grids are views of what
 * the loyalty functions store in the context's folder, and the buttons act on that store first and
 * on the grid afterwards. Redeeming takes two steps: chooseClient() copies the double-clicked row
 * into cli and pt, and redeem() then works from cli and bx. A DataError from the store is shown as
 * a warning and the window stays open.
 */
#include "clients/windows/PONTOS.h"

#include "clients/Loyalty.h"
#include "data/DataError.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/NumberReading.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "reports/widgets/ReportControl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tervix {

namespace {

// Builds a read-only grid that selects single whole rows, as both tabs need. The widths go through
// columnWidth() and are matched to the headings by position; the last column also stretches to
// fill the remaining space.
QTableWidget* grid(QWidget* parent, const char* name, const QStringList& headings, const QList<int>& widths)
{
    auto* g = named(new QTableWidget(0, int(headings.size()), parent), name);
    g->setHorizontalHeaderLabels(headings);
    for (int i = 0; i < widths.size(); ++i)
        g->setColumnWidth(i, columnWidth(g, widths[i]));
    g->horizontalHeader()->setStretchLastSection(true);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    return g;
}

// Returns empty text for a cell without an item, whose pointer would be null.
QString cell(const QTableWidget* g, int row, int column)
{
    const QTableWidgetItem* item = g->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

PONTOS::PONTOS(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Cadastro - Brindes x Pontos"));
    SSTab2 = named(new QTabWidget(this), "SSTab2");

    auto* page1 = new QWidget(SSTab2);
    A1 = named(new QLineEdit(page1), "A1");
    A2 = named(new QComboBox(page1), "A2");
    A2->setEditable(true);
    // The gift may be free text that is not among the products. NoInsert keeps Enter from adding
    // such text to the drop-down list.
    A2->setInsertPolicy(QComboBox::NoInsert);
    Command2 = named(new QPushButton(QStringLiteral("< GRAVA "), page1), "Command2");
    Grid1 = grid(page1, "Grid1", {QString(), QString()}, {10, 40});
    Command5 = named(new QPushButton(QStringLiteral("Volta"), page1), "Command5");
    auto* l1 = new QGridLayout(page1);
    l1->addWidget(new QLabel(QStringLiteral("A cada pontos:"), page1), 0, 0);
    l1->addWidget(new QLabel(QStringLiteral("Ganha o brinde:"), page1), 0, 1);
    l1->addWidget(A1, 1, 0);
    l1->addWidget(A2, 1, 1);
    l1->addWidget(Command2, 1, 2);
    l1->addWidget(Grid1, 2, 0, 1, 3);
    l1->addWidget(new QLabel(QStringLiteral("Para excluir de um duplo clique sobre o item."), page1), 3, 0, 1,
                  3);
    l1->addWidget(new QLabel(QStringLiteral("Um ponto equivale a um real."), page1), 4, 0, 1, 2);
    l1->addWidget(Command5, 4, 2);
    SSTab2->addTab(page1, QStringLiteral("01-Cadastro de brindes"));

    auto* page2 = new QWidget(SSTab2);
    Grid2 = grid(page2, "Grid2", {QStringLiteral("CLIENTE"), QStringLiteral(" PONTOS  ")}, {40, 10});
    cli = named(new QLabel(page2), "cli");
    pt = named(new QLabel(page2), "pt");
    bx = named(new QLineEdit(page2), "bx");
    // The pattern admits digits only, so no sign or decimal separator can be typed. It also admits
    // an empty field and any number of digits, which is why redeem() tests for emptiness and
    // catches an overflow.
    bx->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), bx));
    // Carries the same caption as Command2 on the first tab, but this one takes points off a
    // balance and does not save a rule.
    Command3 = named(new QPushButton(QStringLiteral("< GRAVA "), page2), "Command3");
    Command1 = named(new QPushButton(QStringLiteral("< Apagar pontos  >"), page2), "Command1");
    Command4 = named(new QPushButton(QStringLiteral("< Imprimir relação  >"), page2), "Command4");
    auto* l2 = new QGridLayout(page2);
    l2->addWidget(Grid2, 0, 0, 1, 4);
    l2->addWidget(new QLabel(QStringLiteral("Controle de baixa de pontos:"), page2), 1, 0, 1, 4);
    l2->addWidget(cli, 2, 0, 1, 4);
    l2->addWidget(new QLabel(QStringLiteral("Pontos:"), page2), 3, 0);
    l2->addWidget(pt, 3, 1);
    l2->addWidget(new QLabel(QStringLiteral("Baixar:"), page2), 3, 2);
    l2->addWidget(bx, 3, 3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command3, Command1, Command4})
        buttons->addWidget(b);
    l2->addLayout(buttons, 4, 0, 1, 4);
    SSTab2->addTab(page2, QStringLiteral("02-Posição"));

    Report1 = new ReportControl(context, ReportDestination::Window, QStringLiteral("Report1"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab2);
    SSTab2->setCurrentIndex(0);

    connect(Command2, &QPushButton::clicked, this, &PONTOS::saveRule);
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, &PONTOS::deleteRule);
    connect(Grid2, &QTableWidget::cellDoubleClicked, this, &PONTOS::chooseClient);
    connect(Command3, &QPushButton::clicked, this, &PONTOS::redeem);
    connect(Command1, &QPushButton::clicked, this, &PONTOS::deleteAll);
    connect(Command4, &QPushButton::clicked, this, [this] { Report1->run(loyalty::balancesReport()); });
    connect(Command5, &QPushButton::clicked, this, &QWidget::close);

    InputConventions::install(this);
    A1->setFocus(Qt::OtherFocusReason);
    CenterForm(this);

    // The window still opens if a read fails. The reads share one try block, so a failure in the
    // product names also skips the rules and the balances, and the user gets a single warning.
    try {
        A2->addItems(loyalty::productNames(m_context.folder));
        A2->setCurrentIndex(-1); // the gift starts empty, not on the first product
        loadRules(true);
        loadBalances(true);
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
    }
}

// Replaces the grid with the stored rules. The rows are removed before the read, so if giftRules()
// throws the grid stays empty and the caller has to catch the DataError. The stripes are applied
// last because they need the rows in place.
void PONTOS::loadRules(bool stripe)
{
    Grid1->setRowCount(0);
    for (const loyalty::GiftRule& r : loyalty::giftRules(m_context.folder))
        addRow(Grid1, {r.points, r.gift});
    if (stripe)
        StripeGrid(Grid1, vbColor(GridStripeColor));
}

// Works like loadRules() for the balances, including the empty grid after a failed read. The
// points are shown as the text from pointsText(), and chooseClient() later copies that text.
void PONTOS::loadBalances(bool stripe)
{
    Grid2->setRowCount(0);
    for (const loyalty::Balance& b : loyalty::balances(m_context.folder))
        addRow(Grid2, {b.name, loyalty::pointsText(b.points)});
    if (stripe)
        StripeGrid(Grid2, vbColor(GridStripeColor));
}

void PONTOS::saveRule()
{
    // A missing value brings no message: the focus simply moves to the field that still has to be
    // filled, points first and then gift.
    if (A1->text().isEmpty()) {
        A1->setFocus();
        return;
    }
    if (A2->currentText().isEmpty()) {
        A2->setFocus();
        return;
    }
    const loyalty::GiftRule rule{A1->text(), A2->currentText()};
    // The grid and the fields change only after the rule is stored. On an error the typed values
    // stay, so the user can try again.
    try {
        loyalty::addGiftRule(m_context.folder, rule);
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return;
    }
    // Shown at the end until the list is read again.
    addRow(Grid1, {rule.points, rule.gift});
    A1->clear();
    A2->setEditText(QString());
    A1->setFocus();
    // The new row was added without a stripe, so the whole grid is striped again.
    StripeGrid(Grid1, vbColor(GridStripeColor));
}

// Takes the row from the grid's current row, not from the signal's arguments; the first press of
// the double click has already made that row current.
void PONTOS::deleteRule()
{
    const int row = Grid1->currentRow();
    if (row < 0)
        return;
    if (!m_context.messages.ask(loyalty::ConfirmDeleteRule))
        return;
    try {
        // The rule is identified by the two texts shown in its row, as the grid keeps no separate
        // key. The cells must therefore go on showing points and gift exactly as loaded.
        loyalty::deleteGiftRule(m_context.folder, {cell(Grid1, row, 0), cell(Grid1, row, 1)});
        loadRules(false);
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
    }
}

void PONTOS::chooseClient()
{
    const int row = Grid2->currentRow();
    if (row < 0)
        return;
    // The name in cli is what redeem() acts on, while pt is there only for the user to read.
    cli->setText(cell(Grid2, row, 0));
    pt->setText(cell(Grid2, row, 1));
    bx->setFocus();
}

// Tests the points before the client, then asks for confirmation, so nothing is stored until the
// three steps have passed.
void PONTOS::redeem()
{
    if (bx->text().isEmpty()) {
        m_context.messages.show(loyalty::PointsMissing);
        bx->setFocus();
        return;
    }
    if (cli->text().isEmpty()) {
        m_context.messages.show(loyalty::ClientMissing);
        bx->setFocus();
        return;
    }
    if (!m_context.messages.ask(loyalty::ConfirmRedeem))
        return;
    try {
        loyalty::redeem(m_context.folder, cli->text(), leadingNumber(bx->text()));
        // The grid is read again to show the new balance. This also drops the current row, but cli
        // still holds the client.
        loadBalances(false);
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
    } catch (const FixedPointOverflow& e) {
        // This exception carries a plain C string and not a QString message, so its text is
        // decoded as UTF-8 first.
        m_context.messages.warn(QString::fromUtf8(e.what()));
    }
    // The chosen client, the balance as it was and the typed points stay.
}

void PONTOS::deleteAll()
{
    if (!m_context.messages.ask(loyalty::ConfirmDeleteAll))
        return;
    try {
        loyalty::deleteAllBalances(m_context.folder);
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return;
    }
    // Closing after success avoids leaving deleted balances on screen. After a failure the return
    // above keeps the window open.
    close();
}

} // namespace tervix
