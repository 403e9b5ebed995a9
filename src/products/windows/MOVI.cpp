/*
 * Runs the stock window: movements are entered line by line, searched and reopened, products and
 * sales issues are listed, and reports are started. build() makes the fields, the registry
 * controller is then given callbacks into them, and wire() connects the events. Saving, starting
 * anew and removing go through that controller, which reaches the fields by readFields, showRecord
 * and clearFields. Until a save, the lines of a movement exist only as text in Grid1, and their
 * sum only as text in tt, so both have to be changed together.
 */
#include "products/windows/MOVI.h"

#include "data/Clock.h"
#include "data/DataError.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/NumberReading.h"
#include "foundation/UserSession.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/ListStops.h"
#include "foundation/widgets/NameBox.h"
#include "foundation/widgets/RegistryController.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "products/ProductStore.h"
#include "products/StockLists.h"
#include "products/StockMovementListModel.h"
#include "products/StockMovements.h"
#include "reports/widgets/ReportControl.h"
#include "suppliers/SupplierStore.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tervix {

namespace {

const QString Zero = QStringLiteral("0");
const QString NoAmount = QStringLiteral("0,00");

// The mask keeps the slashes in place and takes only digits between them, so the window sets dates
// as bare digits: "24122024" shows as 24/12/2024. A blank field still returns its slashes, which
// is why dates are tested for validity and not for empty text.
QLineEdit* dateField(QWidget* parent, const char* name)
{
    auto* e = named(new QLineEdit(parent), name);
    e->setInputMask(QStringLiteral("99/99/9999; "));
    return e;
}

// A position without an item reads as empty text, which the parseOrZero calls on it then count as
// zero.
QString cell(const QTableWidget* g, int row, int column)
{
    const auto* item = g->item(row, column);
    return item ? item->text() : QString();
}

// The index is dropped first, so no earlier choice stays selected behind the new text. In the
// other order, dropping it could wipe the text just set.
void setComboText(QComboBox* c, const QString& text)
{
    c->setCurrentIndex(-1);
    c->setEditText(text);
}

// The movements as the registry steps see them: known by their control number, never by name.
class MovementRegistry final : public RegistryStore<stock::StockMovement>
{
public:
    explicit MovementRegistry(const DataFolder& folder) : m_folder(folder) {}

    std::optional<stock::StockMovement> load(const QString& control) const override
    {
        return stock::loadMovement(m_folder, control);
    }
    // The second argument is not needed: the movement carries its own control number, and
    // saveMovement replaces whatever is stored under it, so new and reopened movements take the
    // same path.
    RegistrySaved<stock::StockMovement> save(const stock::StockMovement& movement, const QString&) override
    {
        stock::saveMovement(m_folder, movement);
        return {{}, movement.control, movement};
    }
    QString remove(const QString& control) override
    {
        stock::deleteMovement(m_folder, control);
        return {};
    }
    std::optional<QString> findByName(const QString&) const override { return std::nullopt; }
    QString nextCode() const override { return stock::nextControl(m_folder); }

private:
    // Held by reference, so the folder has to outlive the registry; it belongs to the application
    // context the window was given.
    const DataFolder& m_folder;
};

} // namespace

MOVI::MOVI(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("MOVI"));
    setWindowTitle(QStringLiteral("Movimento de Estoque"));
    Report1 = new ReportControl(m_context, ReportDestination::Window, QStringLiteral("Report1"), this);
    build();
    // The place between build() and wire() matters: the controller is handed a3 and A1, which
    // build() creates, and wire() already calls it. A completed save switches saving off, and
    // clearFields() switches it on again.
    m_registry = std::make_unique<RegistryController<stock::StockMovement>>(
        m_context, this, std::make_unique<MovementRegistry>(m_context.folder),
        RegistryFields{.key = a3, .first = A1},
        RegistryTexts{.saved = QStringLiteral("Movimentação gravada com sucesso.")},
        RegistryView<stock::StockMovement>{
            .read = [this] { return readFields(); },
            .show = [this](const stock::StockMovement& m) { showRecord(m); },
            .clear = [this] { clearFields(); },
            .saved = [this](const stock::StockMovement&) { setSaving(false); }});
    wire();
    A1->setFocus(Qt::OtherFocusReason);
    CenterForm(this);

    const QString today = m_context.clock.today().toString(QStringLiteral("ddMMyyyy"));
    K1->setText(today);
    K2->setText(today);
    guarded([this] {
        A10->addItems(stock::productGroups(m_context.folder));
        // Adding items to an empty box selects the first one. This makes the box open blank, and
        // listGroup() does nothing for a blank group.
        setComboText(A10, QString());
    });
    TT3->setText(Zero);
    setComboText(A5, QString());
    m_registry->startNew();
}

// Defined here, where RegistryController is a complete type that the unique_ptr can delete.
MOVI::~MOVI() = default;

// Passes on whether the action ran through. addLine() stops on false, while the list methods
// ignore it and keep the zero totals they set beforehand.
template <class F> bool MOVI::guarded(F&& action)
{
    return runGuarded(m_context.messages, std::forward<F>(action));
}

void MOVI::build()
{
    auto* outer = new QVBoxLayout(this);
    m_menu = named(new QMenuBar(this), "menu");
    dfgdf = menuEntry(m_menu, "dfgdf", QStringLiteral("Grava   "));
    sdfds = menuEntry(m_menu, "sdfds", QStringLiteral("Novo   "));
    ffff = menuEntry(m_menu, "ffff", QStringLiteral("Apaga   "));
    wqewq = menuEntry(m_menu, "wqewq", QStringLiteral("Volta   "));
    dsfds = named(m_menu->addMenu(QStringLiteral("Relatórios")), "dsfds");
    sdfsdfsd = menuEntry(dsfds, "sdfsdfsd", QStringLiteral("Movimento Geral"));
    dfsdfds = menuEntry(dsfds, "dfsdfds", QStringLiteral("Movimento Saídas/Geral"));
    dfgfdgdf = menuEntry(dsfds, "dfgfdgdf", QStringLiteral("Movimento Entradas/Geral"));
    sdfsdfsdddd = menuEntry(dsfds, "sdfsdfsdddd", QStringLiteral("Movimento por fornecedor"));
    dfgfdgf = menuEntry(dsfds, "dfgfdgf", QStringLiteral("Movimento  Saídas/Vendas "));
    // Switched off since the window was drawn: they stay in the menu, greyed.
    dfsdfds->setEnabled(false);
    dfgfdgf->setEnabled(false);
    outer->setMenuBar(m_menu);

    auto* bar = new QHBoxLayout;
    Command20 = pictureButton(this, bar, "Command20", QStyle::SP_DialogSaveButton, QStringLiteral("Grava"));
    Command19 = pictureButton(this, bar, "Command19", QStyle::SP_FileIcon, QStringLiteral("Novo"));
    Command18 = pictureButton(this, bar, "Command18", QStyle::SP_TrashIcon, QStringLiteral("Apaga"));
    Command16 = pictureButton(this, bar, "Command16", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    bar->addStretch();
    outer->addLayout(bar);

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    outer->addWidget(SSTab1);

    // 01- Movimentação
    auto* page1 = new QWidget(SSTab1);
    auto* g = new QGridLayout(page1);
    // A pair takes two grid columns, the caption at `col` and its field beside it: 0 fills columns
    // 0 and 1, 2 fills columns 2 and 3.
    const auto labelled = [page1, g](int row, int col, const QString& caption, QWidget* w) {
        g->addWidget(new QLabel(caption, page1), row, col);
        g->addWidget(w, row, col + 1);
    };
    A1 = combo(page1, "A1");
    A1->addItems({stock::Entry, stock::Issue});
    labelled(0, 0, QStringLiteral("Operação:"), A1);
    a2 = dateField(page1, "a2");
    labelled(1, 0, QStringLiteral("Data:"), a2);
    a3 = named(new QLabel(page1), "a3");
    labelled(2, 0, QStringLiteral("Controle:"), a3);
    a4 = named(new QLineEdit(page1), "a4");
    labelled(3, 0, QStringLiteral("Nr. Doc.:"), a4);
    A5 = new NameBox(page1, "A5", m_context.folder, SupplierStore::nameIndex());
    labelled(0, 2, QStringLiteral("Fornecedor:"), A5);
    a6 = named(new QLineEdit(page1), "a6");
    labelled(1, 2, QStringLiteral("Valor Total:"), a6);
    p1 = new NameBox(page1, "p1", m_context.folder, ProductStore::nameIndex());
    labelled(4, 0, QStringLiteral("Descrição do Produto:"), p1);
    p2 = named(new QLabel(page1), "p2");
    labelled(4, 2, QStringLiteral("Código:"), p2);
    es = named(new QLabel(page1), "es");
    labelled(5, 2, QStringLiteral("Estoque:"), es);
    P3 = named(new QLineEdit(page1), "P3");
    labelled(5, 0, QStringLiteral("Quantidade"), P3);
    p4 = named(new QLineEdit(page1), "p4");
    labelled(6, 0, QStringLiteral("Valor Custo:"), p4);
    p5 = named(new QLabel(page1), "p5");
    labelled(6, 2, QStringLiteral("Sub.Total:"), p5);
    Command1 = named(new QPushButton(QStringLiteral("< LANÇA"), page1), "Command1");
    g->addWidget(Command1, 7, 3);
    // The column order is relied on elsewhere: addLine() and showRecord() write the cells in it,
    // readFields() reads them back by number, and removeLine() takes the subtotal from column 4.
    Grid1 = grid(page1, "Grid1",
                 {{QStringLiteral("Descrição do  Produto"), 40},
                  {QStringLiteral("Código"), 8},
                  {QStringLiteral("Quantidade"), 12},
                  {QStringLiteral("Valor Custo"), 12},
                  {QStringLiteral("Sub Total"), 12}});
    g->addWidget(Grid1, 8, 0, 1, 4);
    tt = named(new QLabel(page1), "tt");
    tt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labelled(9, 2, QStringLiteral("Total:"), tt);
    SSTab1->addTab(page1, QStringLiteral("01- Movimentação"));

    // 02- Pesquisa Movimentação
    auto* page2 = new QWidget(SSTab1);
    auto* v2 = new QVBoxLayout(page2);
    v2->addWidget(new QLabel(
        QStringLiteral("Movimentação registrada, para consultar de um duplo clique sobre a mesma:"), page2));
    // Years of movements: the list reads its rows a page at a time as it scrolls.
    m_movements = new StockMovementListModel(m_context.folder, this);
    // The figures follow the model's Column order, from Operation to Control, one for each column;
    // a column added to the model needs one here as well.
    Grid2 = grid(page2, "Grid2", m_movements, {10, 11, 10, 40, 12, 8});
    tellWhenListStops(m_movements, Grid2, m_context.messages);
    v2->addWidget(Grid2);
    SSTab1->addTab(page2, QStringLiteral("02- Pesquisa Movimentação"));

    // 03- Pesquisa Estoque
    auto* page3 = new QWidget(SSTab1);
    auto* g3 = new QGridLayout(page3);
    A10 = combo(page3, "A10");
    g3->addWidget(new QLabel(QStringLiteral("Grupo:"), page3), 0, 0);
    g3->addWidget(A10, 0, 1);
    Command3 = named(new QPushButton(page3), "Command3");
    Command3->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    g3->addWidget(Command3, 0, 2);
    Command2 = named(new QPushButton(QStringLiteral("Ver abaixo do mínimo ( compras )"), page3), "Command2");
    g3->addWidget(Command2, 0, 3);
    // The stock lists' rows are put in as they come, so these headings must keep the order of
    // their cells. "Repor" has to stay last, since allProducts() returns rows without that cell.
    Grid3 = grid(page3, "Grid3",
                 {{QStringLiteral("Estoque"), 14},
                  {QStringLiteral("Mínimo"), 12},
                  {QStringLiteral("Código"), 20},
                  {QStringLiteral("Produto"), 74},
                  {QStringLiteral("Vlr. Custo"), 17},
                  {QStringLiteral("Vlr.  Venda"), 13},
                  {QStringLiteral("Repor"), 13}});
    g3->addWidget(Grid3, 1, 0, 1, 4);
    TT1 = named(new QLabel(page3), "TT1");
    TT2 = named(new QLabel(page3), "TT2");
    g3->addWidget(new QLabel(QStringLiteral("Total pelo Custo R$"), page3), 2, 0);
    g3->addWidget(TT1, 2, 1);
    g3->addWidget(new QLabel(QStringLiteral("Total pela Venda R$"), page3), 2, 2);
    g3->addWidget(TT2, 2, 3);
    SSTab1->addTab(page3, QStringLiteral("03- Pesquisa Estoque"));

    // 04- Pesquisa Saídas
    auto* page4 = new QWidget(SSTab1);
    auto* g4 = new QGridLayout(page4);
    g4->addWidget(new QLabel(QStringLiteral("Saídas de estoque realizada pelas vendas com comandas."), page4),
                  0, 0, 1, 5);
    K1 = dateField(page4, "K1");
    K2 = dateField(page4, "K2");
    g4->addWidget(new QLabel(QStringLiteral("Data inicial:"), page4), 1, 0);
    g4->addWidget(K1, 1, 1);
    g4->addWidget(new QLabel(QStringLiteral("Data final:"), page4), 1, 2);
    g4->addWidget(K2, 1, 3);
    Command4 = named(new QPushButton(page4), "Command4");
    Command4->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    g4->addWidget(Command4, 1, 4);
    Grid4 = grid(page4, "Grid4",
                 {{QStringLiteral("Data"), 18},
                  {QStringLiteral("Comanda"), 10},
                  {QStringLiteral("Quant."), 7},
                  {QStringLiteral("Código"), 16},
                  {QStringLiteral("Produto"), 81},
                  {QStringLiteral("Cliente"), 65},
                  {QStringLiteral("Valor"), 23}});
    g4->addWidget(Grid4, 2, 0, 1, 5);
    TT3 = named(new QLabel(page4), "TT3");
    g4->addWidget(new QLabel(QStringLiteral("Total Venda R$"), page4), 3, 2);
    g4->addWidget(TT3, 3, 3);
    SSTab1->addTab(page4, QStringLiteral("04- Pesquisa Saídas"));

    // Each call places the second field right after the first, so the chain is built from its
    // start. It runs through the header, then the line entry, and ends on the button that adds the
    // line.
    setTabOrder(A1, a2);
    setTabOrder(a2, a4);
    setTabOrder(a4, A5);
    setTabOrder(A5, a6);
    setTabOrder(a6, p1);
    setTabOrder(p1, P3);
    setTabOrder(P3, p4);
    setTabOrder(p4, Command1);
    resize(860, 640);
}

void MOVI::wire()
{
    m_conventions = InputConventions::install(this);
    // The box also takes typed text, and anything but the two known operations becomes an entry.
    // With another text the movement would be saved but applyLine() would move no stock.
    m_conventions->settleOnExit(A1, [this] {
        if (A1->currentText() != stock::Entry && A1->currentText() != stock::Issue)
            A1->setEditText(stock::Entry);
    });
    m_conventions->settleOnExit(a2, [this] { fixDate(a2); });
    m_conventions->settleOnExit(K1, [this] { fixDate(K1); });
    m_conventions->settleOnExit(K2, [this] { fixDate(K2); });
    m_conventions->settleOnExit(a6, [this] {
        if (a6->text().isEmpty())
            a6->setText(NoAmount);
    });
    m_conventions->onExit(p1, [this] { lookUpProduct(); });
    // A readable quantity is rewritten with three decimals, "2" as "2,000". Unreadable text stays
    // as typed, so that addLine() can refuse it with the reason, and a blank field stays blank,
    // which addLine() treats as not filled in.
    m_conventions->settleOnExit(P3, [this] {
        if (auto q = Quantity::parse(P3->text()); q && !P3->text().trimmed().isEmpty())
            P3->setText(q->toString(3));
    });
    m_conventions->settleOnExit(p4, [this] { leaveCost(); });

    m_registry->wire(
        {.save = {dfgdf, Command20}, .startNew = {sdfds, Command19}, .remove = {ffff, Command18}});
    onTriggered({wqewq, Command16}, this, [this] { close(); });
    connect(Command1, &QPushButton::clicked, this, &MOVI::addLine);
    connect(Command2, &QPushButton::clicked, this, &MOVI::listBelowMinimum);
    connect(Command3, &QPushButton::clicked, this, &MOVI::listGroup);
    connect(Command4, &QPushButton::clicked, this, &MOVI::listSalesIssues);
    connect(sdfsdfsd, &QAction::triggered, this, &MOVI::reportGeneral);
    connect(dfgfdgdf, &QAction::triggered, this, &MOVI::reportEntries);
    connect(sdfsdfsdddd, &QAction::triggered, this, &MOVI::reportBySupplier);
    // A double click on any cell takes out the whole line at once, without a question.
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { removeLine(row); });
    connect(Grid2, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { reopen(index.row()); });
}

QDate MOVI::dateOf(const QLineEdit* field) const
{
    return dates::fromDisplay(digitsOf(field->text()));
}

// Text that gives no valid date is replaced by today's. readFields() and listSalesIssues() call
// this before dateOf(), so they work with a real date even when the field was never left.
void MOVI::fixDate(QLineEdit* field)
{
    if (!dateOf(field).isValid())
        field->setText(m_context.clock.today().toString(QStringLiteral("ddMMyyyy")));
}

// The button and the menu entry do the same step and must change together, or a movement just
// saved could still be saved again through the other one.
void MOVI::setSaving(bool enabled)
{
    Command20->setEnabled(enabled);
    dfgdf->setEnabled(enabled);
}

void MOVI::fillProducts()
{
    // Emptied before the read, so that a failed read leaves no rows or totals of the previous list
    // on screen.
    Grid3->setRowCount(0);
    TT1->setText(Zero);
    TT2->setText(Zero);
    guarded([this] {
        const auto list = stock::allProducts(m_context.folder);
        for (const auto& row : list.rows)
            addRow(Grid3, row);
        TT1->setText(list.costTotal);
        TT2->setText(list.saleTotal);
    });
    StripeGrid(Grid3);
}

void MOVI::fillMovements()
{
    // Cleared first, so the old rows are gone whatever happens in the read that follows.
    m_movements->clear();
    guarded([this] { m_movements->showAll(); });
    StripeGrid(Grid2);
}

void MOVI::lookUpProduct()
{
    // The code is cleared before the search, so a description that no product has leaves p2 empty,
    // and addLine() checks for that. The cost is reset as well, so leaving the description
    // replaces a cost typed earlier.
    p2->clear();
    es->clear();
    p4->setText(NoAmount);
    guarded([this] {
        if (const auto found = stock::findProduct(m_context.folder, p1->currentText())) {
            p2->setText(found->code);
            p4->setText(found->cost.toString(2));
            es->setText(stock::plainNumber(found->stock.raw()));
        }
    });
}

void MOVI::leaveCost()
{
    if (p4->text().isEmpty())
        p4->setText(NoAmount);
    // Without a quantity there is nothing to multiply, and p5 keeps what it shows. The same holds
    // when either text is not a number.
    if (P3->text().isEmpty())
        return;
    const auto quantity = Quantity::parse(P3->text());
    const auto cost = Money::parse(p4->text());
    // For display only: 2,000 at 3,50 shows 7,00, and addLine() works the subtotal out again for
    // itself.
    if (quantity && cost)
        p5->setText(stock::lineSubtotal(*quantity, *cost).toString(2));
}

void MOVI::addLine()
{
    // This search only asks whether the typed description is registered. The code and the cost of
    // the line come from p2 and p4, as lookUpProduct() or the user left them.
    bool registered = false;
    if (!guarded([this, &registered] {
            registered = stock::findProduct(m_context.folder, p1->currentText()).has_value();
        }))
        return;
    if (!registered) {
        m_context.messages.show(QStringLiteral(
            "Atenção este produto não esta cadastrado no cadastro de produto, tem que cadastrar "
            "ele antes de fazer a movimentação."));
        return;
    }
    // A registered product without a code here has not been through lookUpProduct() with this
    // description. The focus goes back to p1, because leaving that field runs the lookup.
    if (p2->text().isEmpty()) {
        p1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (P3->text().trimmed().isEmpty()) {
        P3->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The fields take any key; a text that is no number is refused here, before it reaches a line.
    QString error;
    const auto quantity = Quantity::parse(P3->text(), &error);
    if (!quantity) {
        m_context.messages.warn(QStringLiteral("Quantidade: %1").arg(error));
        P3->setFocus(Qt::OtherFocusReason);
        return;
    }
    // An empty cost counts as 0,00, so a line can be added without one and has a subtotal of zero.
    const auto cost = Money::parse(p4->text().isEmpty() ? NoAmount : p4->text(), &error);
    if (!cost) {
        m_context.messages.warn(QStringLiteral("Valor Custo: %1").arg(error));
        p4->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Taken from the values just parsed, since p5 shows whatever the last exit from p4 left there.
    const Money subtotal = stock::lineSubtotal(*quantity, *cost);
    // The line is only in the grid for now; no stock moves until the movement is saved.
    addRow(Grid1,
           {p1->currentText(), p2->text(), quantity->toString(3), cost->toString(2), subtotal.toString(2)});
    // tt has to take the same subtotal as the new row, because removeLine() later subtracts
    // exactly what that row's cell shows.
    tt->setText(stock::addToTotal(tt->text(), subtotal));
    es->clear();
    setComboText(p1, QString());
    p2->clear();
    P3->clear();
    p4->setText(NoAmount);
    p5->setText(NoAmount);
    p1->setFocus(Qt::OtherFocusReason);
    StripeGrid(Grid1);
}

void MOVI::removeLine(int row)
{
    // Rows outside the grid are ignored, so the total is never changed for a line that does not
    // exist.
    if (row < 0 || row >= Grid1->rowCount())
        return;
    // The subtotal must be read before the row goes. With 17,50 in tt, removing a line of 7,50
    // leaves 10,00.
    tt->setText(stock::addToTotal(tt->text(), -Money::parseOrZero(cell(Grid1, row, 4))));
    Grid1->removeRow(row);
    StripeGrid(Grid1);
}

void MOVI::reopen(int row)
{
    if (row < 0 || row >= m_movements->rowCount())
        return;
    // Kept as a copy, so it stays valid if the list is reloaded while the movement is being shown.
    const QString control = m_movements->cells(row).value(StockMovementListModel::Control);
    // showRecord() appends its lines and adds to the total already in tt, so both must be emptied
    // here, or the lines on screen would mix with the reopened movement and be saved under its
    // number.
    Grid1->setRowCount(0);
    tt->setText(Zero);
    m_registry->show(control);
    StripeGrid(Grid1);
    SSTab1->setCurrentIndex(0);
}

void MOVI::showRecord(const stock::StockMovement& movement)
{
    A1->setEditText(movement.operation);
    // A movement without a valid date gives an empty text here and a blank field; a later save
    // then fills in today's date through fixDate().
    a2->setText(movement.date.toString(QStringLiteral("ddMMyyyy")));
    a4->setText(movement.document);
    setComboText(A5, movement.supplier);
    a6->setText(movement.total.toString(2));
    for (const auto& line : movement.lines) {
        addRow(Grid1, {line.description, line.code, line.quantity.toString(3), line.unitCost.toString(2),
                       line.subtotal.toString(2)});
        // The sum of the lines is not stored, so it is built up again from the subtotals: lines of
        // 10,00 and 7,50 bring "0" to "10,00" and then "17,50". The stored total goes to a6 and
        // stays apart from it.
        tt->setText(stock::addToTotal(tt->text(), line.subtotal));
    }
}

std::optional<stock::StockMovement> MOVI::readFields()
{
    // The lines are checked first, then the supplier, then the total. Each refusal tells the user
    // why and returns nullopt, so no half-read movement is handed on.
    if (Grid1->rowCount() == 0) {
        m_context.messages.show(QStringLiteral("Lance todos os produtos antes de gravar."));
        return std::nullopt;
    }
    if (A5->currentText().isEmpty()) {
        m_context.messages.show(QStringLiteral("Digite o nome do fornecedor."));
        A5->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    QString error;
    // An empty total is taken as 0,00; only text that is no number is refused.
    const auto total = Money::parse(a6->text().isEmpty() ? NoAmount : a6->text(), &error);
    if (!total) {
        m_context.messages.warn(QStringLiteral("Valor Total: %1").arg(error));
        a6->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // Repeated here because a save may be chosen before a2 has been left and its exit rule has
    // run.
    fixDate(a2);
    stock::StockMovement m;
    // The number comes from the label that the registry controller uses as its key. A reopened
    // movement keeps its own number, which makes the save replace its stored lines.
    m.control = a3->text();
    m.operation = A1->currentText();
    m.date = dateOf(a2);
    m.document = a4->text();
    m.supplier = A5->currentText();
    m.total = *total;
    // The grid text is the source of the lines: quantities come back with the three decimals
    // shown, costs and subtotals with two. The cells were written from parsed numbers, so the fall
    // back to zero matters only for an absent cell.
    for (int r = 0; r < Grid1->rowCount(); ++r)
        m.lines << stock::StockMovementLine{
            cell(Grid1, r, 0), cell(Grid1, r, 1), Quantity::parseOrZero(cell(Grid1, r, 2)),
            Money::parseOrZero(cell(Grid1, r, 3)), Money::parseOrZero(cell(Grid1, r, 4))};
    return m;
}

void MOVI::clearFields()
{
    // Switched on again here, after a save has switched it off.
    setSaving(true);
    tt->setText(Zero);
    // Both lists are read again with each clearing, so a movement saved or removed before it shows
    // up in the movements and in the stock figures.
    fillMovements();
    fillProducts();
    A1->setEditText(stock::Entry);
    // Emptied along with tt above: a line left over would be saved with the next movement, and its
    // subtotal would be missing from the total.
    Grid1->setRowCount(0);
    a2->setText(m_context.clock.today().toString(QStringLiteral("ddMMyyyy")));
    a6->setText(NoAmount);
    p4->setText(NoAmount);
    p5->setText(NoAmount);
    a4->clear();
    setComboText(A5, QString());
}

void MOVI::listBelowMinimum()
{
    // Grid3 and its two totals are shared with the full list and the group list, so each search
    // replaces the one before it.
    Grid3->setRowCount(0);
    TT1->setText(Zero);
    TT2->setText(Zero);
    guarded([this] {
        const auto list = stock::belowMinimum(m_context.folder);
        for (const auto& row : list.rows)
            addRow(Grid3, row);
        TT1->setText(list.costTotal);
        TT2->setText(list.saleTotal);
    });
    StripeGrid(Grid3);
}

void MOVI::listGroup()
{
    const QString group = A10->currentText();
    // Checked before anything is cleared, so pressing the button with a blank group leaves the
    // present list on screen.
    if (group.isEmpty())
        return;
    Grid3->setRowCount(0);
    TT1->setText(Zero);
    TT2->setText(Zero);
    guarded([this, &group] {
        const auto list = stock::ofGroup(m_context.folder, group);
        for (const auto& row : list.rows)
            addRow(Grid3, row);
        // The totals arrive ready as text for the listed rows and are set only after the read has
        // succeeded; otherwise the zeros above remain.
        TT1->setText(list.costTotal);
        TT2->setText(list.saleTotal);
    });
    StripeGrid(Grid3);
}

void MOVI::listSalesIssues()
{
    TT3->setText(Zero);
    Grid4->setRowCount(0);
    // Both dates are settled before the search, and a date that had to be replaced is visible in
    // its field. Both ends count, so the same day in K1 and K2 lists the sales of that day.
    fixDate(K1);
    fixDate(K2);
    guarded([this] {
        const auto issues = stock::salesIssues(m_context.folder, dateOf(K1), dateOf(K2));
        for (const auto& row : issues.rows)
            addRow(Grid4, row);
        TT3->setText(issues.total);
    });
    StripeGrid(Grid4);
}

void MOVI::reportGeneral()
{
    Report1->run(stock::movementReport(stock::MovementReport::General));
}

void MOVI::reportEntries()
{
    Report1->run(stock::movementReport(stock::MovementReport::Entries));
}

void MOVI::reportBySupplier()
{
    // This report takes its supplier from the entry page, the same field a movement is saved with,
    // so a reopened movement's supplier can be used directly. Without a name the report is not
    // started.
    if (A5->currentText().isEmpty()) {
        m_context.messages.show(QStringLiteral("Digite o nome do fornecedor antes da impressão."));
        A5->setFocus(Qt::OtherFocusReason);
        return;
    }
    Report1->run(stock::movementReport(stock::MovementReport::BySupplier, A5->currentText()));
}

} // namespace tervix
