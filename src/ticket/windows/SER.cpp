/*
 * Takes a ticket through its life on four tabs: opening it and launching services, closing it with
 * products and payments, listing closed tickets and showing a client's history. The opening tab
 * writes through the ticket stores and then shows what they hold. The closing tab works on
 * m_editor, and showClosing redraws its grids and totals from there. The order is fixed: a ticket
 * is opened or taken, closeTicket loads it into the editor, recordSale stores the sale, and then
 * the closing is locked and its printouts enabled. Whenever another ticket comes in hand, the
 * closing of the previous one is cleared.
 */
#include "ticket/windows/SER.h"

#include "catalogue/PickList.h"
#include "catalogue/Professionals.h"
#include "catalogue/Services.h"
#include "clients/ClientHistory.h"
#include "clients/ClientStore.h"
#include "data/Clock.h"
#include "data/Codes.h"
#include "data/Dates.h"
#include "data/TextCollation.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/SalonProfile.h"
#include "foundation/UserSession.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/ListStops.h"
#include "foundation/widgets/NameBox.h"
#include "foundation/widgets/ShownFigures.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"
#include "foundation/windows/Cale.h"
#include "products/ProductStore.h"
#include "reports/widgets/ReportControl.h"
#include "ticket/BookingHandOver.h"
#include "ticket/ClosedTickets.h"
#include "ticket/PurchaseHistoryModel.h"
#include "ticket/SaleLineStore.h"
#include "ticket/SaleRecorder.h"
#include "ticket/TicketHeaderStore.h"
#include "ticket/TicketLineStore.h"
#include "ticket/TicketListModel.h"
#include "ticket/windows/TicketPrinting.h"
#include "ticket/windows/bx.h"
#include "ticket/windows/vercoma.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tervix {

namespace {

const QString Zero = QStringLiteral("0");
const QString ZeroAmount = QStringLiteral("0,00");
const QString DateMask = QStringLiteral("99/99/9999");

// The grid's line as texts; the row carries the line's own number, so the editor gets the line
// that was clicked.
constexpr int LineIdRole = Qt::UserRole + 1;

QLabel* label(QWidget* parent, const QString& text)
{
    return new QLabel(text, parent);
}

// The sunken frame and the width of at least twelve average characters keep an empty figure
// visible as a field and the layout steady while figures come and go.
QLabel* valueLabel(QWidget* parent, const char* name, const QString& text = {})
{
    auto* l = named(new QLabel(text, parent), name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(l->fontMetrics().averageCharWidth() * 12);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = named(new QPushButton(caption, parent), name);
    // An auto-default button inside a dialog can be pressed by Enter from another field; here
    // Enter is left to the input conventions.
    b->setAutoDefault(false);
    return b;
}

void clearGrid(QTableWidget* grid)
{
    // Dropping the rows deletes their items but keeps the columns and headings, which
    // QTableWidget::clear() would take away too.
    grid->setRowCount(0);
}

QString totalText(Money m)
{
    return m.toString();
}

} // namespace

// The pages come first because the conventions attach to their fields, and load() fills those same
// fields. Each addTab gives the next index from 0, and the code that switches tabs uses these
// numbers: 0 opening, 1 closing, 3 history. Moving a page means changing them as well.
SER::SER(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Comanda de Serviços e Produtos"));
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    SSTab1->addTab(buildOpeningPage(), QStringLiteral("01- Abertura de Comanda"));
    SSTab1->addTab(buildClosingPage(), QStringLiteral("02- Fechamento de Comanda"));
    SSTab1->addTab(buildClosedPage(), QStringLiteral("03 - Comandas Fechadas"));
    SSTab1->addTab(buildHistoryPage(), QStringLiteral("04- Histórico de serviços ao cliente"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);

    Report1 = new ReportControl(m_context, ReportDestination::Window, QStringLiteral("Report1"), this);
    installConventions();
    CenterForm(this);
    load();
    V2->setFocus();
}

QWidget* SER::buildOpeningPage()
{
    auto* page = new QWidget(SSTab1);
    auto* outer = new QGridLayout(page);
    V1 = field(page, "V1");
    V1->setMaxLength(TicketHeaderStore::NumberWidth);
    // Only digits get in, typed or pasted, and an empty field is allowed. The leading part of the
    // number is added when the field is left, not while typing.
    V1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), V1));
    V2 = new NameBox(page, "V2", m_context.folder, ClientStore::nameIndex());
    Command20 = button(page, "Command20", QStringLiteral("Abre comanda"));
    Command19 = button(page, "Command19", QStringLiteral("Nova comanda"));
    Command14 = button(page, "Command14", QStringLiteral("Cadastrar cliente"));
    Command9 = button(page, "Command9", QStringLiteral("Ver histórico do cliente ( comandas )."));
    SERVI = new NameBox(page, "SERVI", m_context.folder, services::nameIndex());
    vl = valueLabel(page, "vl");
    Command15 = button(page, "Command15", QStringLiteral("Tabela"));
    Command16 = button(page, "Command16", QStringLiteral("Detalhes do serviço"));
    A3 = combo(page, "A3");
    memo2 = field(page, "memo2");
    Command1 = button(page, "Command1", QStringLiteral("Lança"));
    Grid1 = grid(page, "Grid1",
                 {{QStringLiteral("Comanda"), 12},
                  {QStringLiteral("Cliente"), 22},
                  {QStringLiteral("Profissional"), 14},
                  {QStringLiteral("Serviço"), 22},
                  {QStringLiteral("Hora Inicio"), 10},
                  {QStringLiteral("Hora Final"), 10},
                  {QStringLiteral("Valor"), 10}});
    nr = valueLabel(page, "nr", Zero);
    tt = valueLabel(page, "tt", Zero);
    Grid2 = grid(page, "Grid2", {{QStringLiteral("Comanda"), 12}, {QStringLiteral("Cliente"), 24}});
    n2 = valueLabel(page, "n2", Zero);
    ttt = valueLabel(page, "ttt", Zero);
    Command10 = button(page, "Command10", QStringLiteral("Fecha comanda"));
    Command17 = button(page, "Command17", QStringLiteral("Imprime comanda"));
    a10 = field(page, "a10");
    a11 = field(page, "a11");
    a12 = field(page, "a12");
    // These fields are in no layout: if shown, they would lie over the page's top left corner.
    for (QLineEdit* hidden : {a10, a11, a12})
        hidden->hide();

    auto* left = new QGridLayout;
    // In the calls below ++row starts a new grid row and a bare row puts the widget beside the one
    // before it, so the order of the calls is the layout. A new line in the middle moves the rest
    // down by itself.
    int row = 0;
    left->addWidget(label(page, QStringLiteral("Nr. Comanda:")), row, 0);
    left->addWidget(V1, row, 1);
    left->addWidget(label(page, QStringLiteral("01 - Selecione o nome do cliente :")), ++row, 0, 1, 3);
    left->addWidget(V2, ++row, 0, 1, 2);
    left->addWidget(Command14, row, 2);
    left->addWidget(label(page, QStringLiteral("02 - Clique no botão Abre comanda.")), ++row, 0, 1, 3);
    auto* opening = new QHBoxLayout;
    opening->addWidget(Command20);
    opening->addWidget(Command19);
    opening->addWidget(Command9);
    left->addLayout(opening, ++row, 0, 1, 3);
    left->addWidget(
        label(page, QStringLiteral("03 - Selecione o serviço que o cliente deseja realizar e tecle "
                                   "enter (ou clique em Tabela) :")),
        ++row, 0, 1, 3);
    left->addWidget(SERVI, ++row, 0, 1, 2);
    left->addWidget(Command15, row, 2);
    left->addWidget(vl, ++row, 0);
    left->addWidget(Command16, row, 2);
    left->addWidget(label(page, QStringLiteral("04 - Selecione o profissional:")), ++row, 0, 1, 3);
    left->addWidget(A3, ++row, 0, 1, 2);
    left->addWidget(
        label(page,
              QStringLiteral("05 - Digite a observação do serviço (caso tenha) e clique no botão LANÇA.")),
        ++row, 0, 1, 3);
    left->addWidget(memo2, ++row, 0, 1, 2);
    left->addWidget(Command1, row, 2);

    auto* right = new QVBoxLayout;
    right->addWidget(label(page, QStringLiteral("Comandas em abertas  (duplo clique para consultar):")));
    right->addWidget(Grid2, 1);
    auto* count = new QHBoxLayout;
    count->addWidget(n2);
    count->addStretch();
    right->addLayout(count);
    auto* receivables = new QHBoxLayout;
    receivables->addWidget(label(page, QStringLiteral("Contas a receber do cliente:")));
    receivables->addWidget(ttt);
    right->addLayout(receivables);

    outer->addLayout(left, 0, 0);
    outer->addLayout(right, 0, 1);
    outer->addWidget(
        label(page, QStringLiteral("06 - Para lançar hora final, desconto ou alterar de um duplo "
                                   "clique sobre o registro abaixo.")),
        1, 0, 1, 2);
    outer->addWidget(Grid1, 2, 0, 1, 2);
    // The grid's row takes all spare height, so enlarging the window shows more service lines and
    // does not spread the fields apart.
    outer->setRowStretch(2, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(label(page, QStringLiteral("Total:")));
    bottom->addWidget(nr);
    bottom->addWidget(tt);
    bottom->addStretch();
    bottom->addWidget(
        label(page, QStringLiteral("07 - Para fechar a comanda clique no botão Fecha comanda.")));
    bottom->addWidget(Command10);
    bottom->addWidget(Command17);
    outer->addLayout(bottom, 3, 0, 1, 2);

    connect(Command20, &QPushButton::clicked, this, &SER::openTicket);
    connect(Command19, &QPushButton::clicked, this, &SER::newTicket);
    connect(Command14, &QPushButton::clicked, this, &SER::registerClient);
    connect(Command9, &QPushButton::clicked, this, &SER::showHistory);
    connect(Command15, &QPushButton::clicked, this, [this] {
        if (m_context.windows && m_context.windows->contains(QStringLiteral("tabser")))
            m_context.windows->openModal(QStringLiteral("tabser"), this);
    });
    connect(Command16, &QPushButton::clicked, this, &SER::showServiceDetails);
    connect(Command1, &QPushButton::clicked, this, &SER::addServiceLine);
    // This signal also fires when code sets the text, so a service put in by receiveBooking shows
    // its price just as a typed one does.
    connect(SERVI, &QComboBox::editTextChanged, this, &SER::lookUpServicePrice);
    connect(Grid2, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { pickOpenTicket(row); });
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { editServiceLine(row); });
    connect(Command10, &QPushButton::clicked, this, &SER::closeTicket);
    connect(Command17, &QPushButton::clicked, this, &SER::printTicketSheet);
    return page;
}

QWidget* SER::buildClosingPage()
{
    auto* page = new QWidget(SSTab1);
    C1 = valueLabel(page, "C1");
    C2 = valueLabel(page, "C2");
    Grid3 = grid(page, "Grid3",
                 {{QStringLiteral("QUANT."), 9},
                  {QStringLiteral("PRODUTO/SERVIÇO"), 26},
                  {QStringLiteral("VL.UNIT."), 10},
                  {QStringLiteral("SUB.TOTAL"), 10},
                  {QStringLiteral("CÓDIGO"), 8},
                  {QStringLiteral("PROFISSIONAL"), 14},
                  {QStringLiteral("OBSERVAÇÕES"), 20}});
    TT1 = valueLabel(page, "TT1", Zero);
    TT2 = valueLabel(page, "TT2", Zero);
    TT3 = valueLabel(page, "TT3", Zero);

    auto* products = new QGroupBox(QStringLiteral("Venda de produtos: "), page);
    G1 = field(products, "G1");
    G2 = new NameBox(products, "G2", m_context.folder, ProductStore::nameIndex());
    G3 = field(products, "G3");
    G4 = combo(products, "G4");
    G5 = field(products, "G5");
    Option1 = named(new QRadioButton(QStringLiteral("(--)"), products), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("(+)"), products), "Option2");
    // One adjustment is always chosen: the discount to start with, the surcharge when the user
    // picks Option2. addProduct asks Option2 alone.
    Option1->setChecked(true);
    Command2 = button(products, "Command2", QStringLiteral("< Lança"));
    cde = valueLabel(products, "cde");
    p1 = valueLabel(products, "p1");
    p2 = valueLabel(products, "p2");
    nes = valueLabel(products, "nes");
    auto* pg = new QGridLayout(products);
    pg->addWidget(label(products, QStringLiteral("Quantidade")), 0, 0);
    pg->addWidget(G1, 1, 0);
    pg->addWidget(label(products, QStringLiteral("Produto:")), 0, 1);
    pg->addWidget(G2, 1, 1, 1, 3);
    pg->addWidget(label(products, QStringLiteral("Cód.Barra")), 2, 0);
    pg->addWidget(G3, 3, 0, 1, 2);
    pg->addWidget(label(products, QStringLiteral("Vendido pelo profissional:")), 2, 2);
    pg->addWidget(G4, 3, 2, 1, 2);
    pg->addWidget(label(products, QStringLiteral("%")), 4, 0);
    pg->addWidget(G5, 5, 0);
    pg->addWidget(Option1, 5, 1);
    pg->addWidget(Option2, 5, 2);
    pg->addWidget(Command2, 5, 3);
    pg->addWidget(cde, 6, 0);
    pg->addWidget(p1, 6, 1, 1, 3);
    pg->addWidget(label(products, QStringLiteral("Valor:")), 7, 0);
    pg->addWidget(p2, 7, 1);
    pg->addWidget(label(products, QStringLiteral("Estoque:")), 7, 2);
    pg->addWidget(nes, 7, 3);
    // What a product picked shows (its code, description, price and stock) fills the room the
    // panel has: a long description neither narrows "Quantidade" nor moves the product box.
    for (QLabel* shown : {cde, p1, p2, nes})
        shown->setSizePolicy(QSizePolicy::Ignored, shown->sizePolicy().verticalPolicy());

    auto* payment = new QGroupBox(QStringLiteral("Fechamento: "), page);
    ff1 = field(payment, "ff1");
    ff2 = valueLabel(payment, "ff2", ZeroAmount);
    ff3 = combo(payment, "ff3");
    Command3 = pictureButton(payment, "Command3", QStyle::SP_FileDialogDetailedView,
                             QStringLiteral("Cadastro de formas de pagamento"));
    Command3->setAutoDefault(false);
    S1 = field(payment, "S1", DateMask);
    S2 = field(payment, "S2");
    S3 = field(payment, "S3");
    S4 = named(new QComboBox(payment), "S4");
    S4->addItems({QStringLiteral("Caixa"), QStringLiteral("Contas"), QStringLiteral("Cartão")});
    // A combo box selects its first entry when it is filled; -1 takes that back, so "Caixa" is not
    // launched without having been picked.
    S4->setCurrentIndex(-1);
    C10 = combo(payment, "C10");
    Command4 = button(payment, "Command4", QStringLiteral("< Lança"));
    // The payment lines' headings name the fields each column comes from.
    Grid6 = grid(payment, "Grid6",
                 {{QStringLiteral("Vencimento"), 11},
                  {QStringLiteral("Valor"), 10},
                  {QStringLiteral("Nr.Doc."), 10},
                  {QStringLiteral("Lançar para"), 11},
                  {QStringLiteral("Plano de contas"), 16},
                  {QStringLiteral("Forma de pagamento"), 18}});
    MEMO = named(new QPlainTextEdit(payment), "MEMO");
    MEMO->setMaximumHeight(MEMO->fontMetrics().height() * 4);
    Command5 = button(payment, "Command5", QStringLiteral("Grava operação"));
    Command6 = button(payment, "Command6", QStringLiteral("Imprime JT/Laser"));
    Command7 = button(payment, "Command7", QStringLiteral("Imprime Cupom"));
    Command8 = button(payment, "Command8", QStringLiteral("Imprime Cupom DOS"));
    auto* fg = new QGridLayout(payment);
    fg->addWidget(label(payment, QStringLiteral("Valor recebido:")), 0, 0);
    fg->addWidget(ff1, 0, 1);
    fg->addWidget(label(payment, QStringLiteral("Valor Troco:")), 0, 2);
    fg->addWidget(ff2, 0, 3);
    fg->addWidget(label(payment, QStringLiteral("Forma de pagamento:")), 1, 0);
    fg->addWidget(ff3, 1, 1, 1, 2);
    fg->addWidget(Command3, 1, 3);
    fg->addWidget(label(payment, QStringLiteral("Vencimento:")), 2, 0);
    fg->addWidget(label(payment, QStringLiteral("Valor:")), 2, 1);
    fg->addWidget(label(payment, QStringLiteral("Nr.Doc.:")), 2, 2);
    fg->addWidget(label(payment, QStringLiteral("Lançar para:")), 2, 3);
    fg->addWidget(S1, 3, 0);
    fg->addWidget(S2, 3, 1);
    fg->addWidget(S3, 3, 2);
    fg->addWidget(S4, 3, 3);
    fg->addWidget(label(payment, QStringLiteral("Plano de contas:")), 4, 0);
    fg->addWidget(C10, 4, 1, 1, 2);
    fg->addWidget(Command4, 4, 3);
    fg->addWidget(Grid6, 5, 0, 1, 4);
    fg->addWidget(label(payment, QStringLiteral("Mensagem para impressão:")), 6, 0, 1, 4);
    fg->addWidget(MEMO, 7, 0, 1, 4);
    auto* actions = new QHBoxLayout;
    actions->addWidget(Command5);
    actions->addWidget(Command6);
    actions->addWidget(Command7);
    actions->addWidget(Command8);
    fg->addLayout(actions, 8, 0, 1, 4);

    auto* layout = new QGridLayout(page);
    auto* head = new QHBoxLayout;
    head->addWidget(label(page, QStringLiteral("Comanda:")));
    head->addWidget(C1);
    head->addWidget(label(page, QStringLiteral("Cliente:")));
    head->addWidget(C2, 1);
    layout->addLayout(head, 0, 0, 1, 2);
    auto* sale = new QVBoxLayout;
    sale->addWidget(Grid3, 1);
    auto* totals = new QHBoxLayout;
    totals->addWidget(label(page, QStringLiteral("Total Serviços")));
    totals->addWidget(TT1);
    totals->addWidget(label(page, QStringLiteral("Total Produtos")));
    totals->addWidget(TT2);
    totals->addWidget(label(page, QStringLiteral("Total ")));
    totals->addWidget(TT3);
    totals->addStretch();
    sale->addLayout(totals);
    sale->addWidget(products);
    layout->addLayout(sale, 1, 0);
    layout->addWidget(payment, 1, 1);
    // The sale and the payment share spare width three to two: of 500 extra pixels the left column
    // takes 300 and the right one 200.
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);

    connect(G2, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // An emptied box holds no product: the panel under it empties too.
        if (text.isEmpty())
            clearProduct();
        else
            lookUpProduct(false);
    });
    connect(Command2, &QPushButton::clicked, this, &SER::addProduct);
    connect(Grid3, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { removeClosingLine(row); });
    connect(Command4, &QPushButton::clicked, this, &SER::addPayment);
    connect(Grid6, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { removePayment(row); });
    connect(Command3, &QPushButton::clicked, this, &SER::editPaymentForms);
    connect(Command5, &QPushButton::clicked, this, &SER::recordSale);
    connect(Command6, &QPushButton::clicked, this, &SER::printSaleSheet);
    // Both coupon buttons share one method; the flag chooses the default printer (false) or the
    // receipt printer (true).
    connect(Command7, &QPushButton::clicked, this, [this] { printCoupon(false); });
    connect(Command8, &QPushButton::clicked, this, [this] { printCoupon(true); });
    return page;
}

QWidget* SER::buildClosedPage()
{
    auto* page = new QWidget(SSTab1);
    dd1 = field(page, "dd1", DateMask);
    dd2 = field(page, "dd2", DateMask);
    Command11 =
        pictureButton(page, "Command11", QStyle::SP_FileDialogContentsView, QStringLiteral("Calendário"));
    Command12 =
        pictureButton(page, "Command12", QStyle::SP_FileDialogContentsView, QStringLiteral("Calendário"));
    Command13 = button(page, "Command13", QStringLiteral("Ver"));
    // The model belongs to the window, and the grid only shows it; listClosedTickets later changes
    // the period on this same model.
    m_closed = new TicketListModel(m_context.folder, closedtickets::headings(), this);
    Grid8 = grid(page, "Grid8", m_closed, closedtickets::widths());
    tellWhenListStops(m_closed, Grid8, m_context.messages);
    StripeGrid(Grid8);
    auto* layout = new QGridLayout(page);
    layout->addWidget(label(page, QStringLiteral("Data inicial:")), 0, 0);
    layout->addWidget(label(page, QStringLiteral("Data final:")), 0, 2);
    layout->addWidget(dd1, 1, 0);
    layout->addWidget(Command11, 1, 1);
    layout->addWidget(dd2, 1, 2);
    layout->addWidget(Command12, 1, 3);
    layout->addWidget(Command13, 1, 4);
    layout->setColumnStretch(5, 1);
    layout->addWidget(
        label(page, QStringLiteral("Para consultar uma comanda de um duplo clique sobre o registro.")), 2, 0,
        1, 6);
    layout->addWidget(Grid8, 3, 0, 1, 6);
    layout->setRowStretch(3, 1);
    connect(Command11, &QPushButton::clicked, this, [this] { pickDate(dd1); });
    connect(Command12, &QPushButton::clicked, this, [this] { pickDate(dd2); });
    connect(Command13, &QPushButton::clicked, this, &SER::listClosedTickets);
    connect(Grid8, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { viewClosedTicket(index.row()); });
    return page;
}

QWidget* SER::buildHistoryPage()
{
    auto* page = new QWidget(SSTab1);
    m_history = new PurchaseHistoryModel(m_context.folder, this);
    Grid11 = grid(page, "Grid11", m_history, {11, 26, 12, 14, 30});
    tellWhenListStops(m_history, Grid11, m_context.messages);
    StripeGrid(Grid11);
    Label4 = named(new QLabel(page), "Label4");
    Label4->setWordWrap(true);
    Label4->setMinimumHeight(Label4->fontMetrics().height() * 3);
    QFont big = Label4->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    Label4->setFont(big);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Grid11, 1);
    layout->addWidget(Label4);
    connect(Grid11, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { showHistoryNote(index.row()); });
    return page;
}

// Handlers that put a field's own text in order are given to settleOnExit; those that look
// something up from it or pass it on go to onExit. ff1 has one of each: an emptied field becomes
// "0,00", and receivedLeft hands the amount to the editor.
void SER::installConventions()
{
    m_conventions = InputConventions::install(this);
    m_conventions->settleOnExit(V1, [this] {
        // An empty number stays empty and is not padded into one that looks real. The width is the
        // one headers are looked up by.
        if (!V1->text().isEmpty())
            V1->setText(padCode(V1->text(), TicketHeaderStore::NumberWidth));
    });
    m_conventions->onExit(V2, [this] { showClientReceivables(); });
    m_conventions->onExit(SERVI, [this] { lookUpServicePrice(); });
    m_conventions->onExit(G2, [this] { lookUpProduct(false); });
    m_conventions->onExit(G3, [this] { lookUpProduct(true); });
    m_conventions->settleOnExit(G1, [this] {
        // A readable quantity is shown with three decimals, so "2" becomes "2,000". One that
        // cannot be read stays as typed, and the editor judges it when the product is launched.
        if (const auto q = Quantity::parse(G1->text()))
            G1->setText(q->toString(3));
    });
    for (QLineEdit* amount : {G5, ff1, S2})
        m_conventions->decimalField(amount);
    for (QLineEdit* amount : {ff1, S2})
        m_conventions->settleOnExit(amount, [amount] {
            if (amount->text().trimmed().isEmpty())
                amount->setText(ZeroAmount);
        });
    m_conventions->onExit(ff1, [this] { receivedLeft(); });
    m_conventions->settleOnExit(S1, [this] {
        // An empty or impossible date is replaced by today's, so the due date is valid once the
        // field has been left.
        if (!dates::fromDisplay(S1->text()).isValid())
            S1->setText(today());
    });
    for (QLineEdit* date : {dd1, dd2})
        m_conventions->settleOnExit(date, [this, date] {
            if (!dates::fromDisplay(date->text()).isValid())
                date->setText(today());
        });
    // Enter walks the product block and the payment block in the order they are filled.
    const QList<QWidget*> productOrder{G1, G2, G3, G4, G5, Command2};
    const QList<QWidget*> paymentOrder{ff1, ff3, S1, S2, S3, S4, C10, Command4};
    // setTabOrder links two widgets at a time, so the loop starts at the second: the six product
    // widgets make five links, G1 to G2 up to G5 to Command2.
    for (const auto* order : {&productOrder, &paymentOrder})
        for (qsizetype i = 1; i < order->size(); ++i)
            setTabOrder(order->at(i - 1), order->at(i));
    // The received amount and the payment fields take their defaults as they are entered, before
    // the conventions select the text.
    for (QWidget* w : {static_cast<QWidget*>(ff1), static_cast<QWidget*>(S1), static_cast<QWidget*>(S2)})
        w->installEventFilter(this);
}

bool SER::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The cast holds because the event type was tested first. Without the test of the reason,
        // closing a message box raised from ff1 would count as an entry and put the total over the
        // amount just typed.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Coming back from a message box or another window is not an entry.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == ff1)
                receivedEntered();
            else if (watched == S1)
                S1->setText(today());
            else if (watched == S2)
                S2->setText(ff1->text());
        }
    }
    // The event is passed on and not consumed, so the field still gets its focus after the default
    // was put in.
    return QWidget::eventFilter(watched, event);
}

bool SER::guard(const std::function<void()>& action)
{
    // When a step of the action throws, the steps after it in the same action are skipped. Steps
    // that depend on each other therefore share one guard, and those that must run regardless
    // stand in another or outside.
    return runGuarded(m_context.messages, action);
}

QString SER::today() const
{
    // The day comes from the context's clock, as do the dates given to the stores, so the window
    // and what it records agree on what today is.
    return dates::toDisplay(m_context.clock.today());
}

// --- 01- Abertura de Comanda

void SER::load()
{
    // The plain defaults are set before anything is read from the data folder, so the fields hold
    // valid texts even when a read below fails.
    dd1->setText(today());
    dd2->setText(today());
    S2->setText(ZeroAmount);
    enablePrinting(false);
    ff1->setText(ZeroAmount);
    ff2->setText(ZeroAmount);
    G1->setText(QStringLiteral("1"));
    guard([this] {
        C10->addItems(picklist::read(m_context.folder, QStringLiteral("r3.mdb")));
        ff3->addItems(picklist::read(m_context.folder, QStringLiteral("fp.mdb")));
        // Filling the boxes selected their first entries; this clears both, so a payment form or
        // an account plan is there only when the user chose it.
        ff3->setCurrentIndex(-1);
        C10->setCurrentIndex(-1);
        const SalonProfile salon = SalonProfile::load(m_context.folder);
        a10->setText(salon.address);
        a11->setText(salon.city);
        a12->setText(salon.taxNumber);
        const QStringList professionals = professionalNicknames(m_context.folder);
        A3->addItems(professionals);
        G4->addItems(professionals);
        // The signed-in user is proposed as professional and as seller. This has to follow
        // addItems, which would otherwise leave the first name of the list in the boxes.
        A3->setEditText(m_context.session.userName);
        G4->setEditText(m_context.session.userName);
        showNextNumber();
        refillOpenTickets();
    });
    showClosing();
}

void SER::showNextNumber()
{
    // It has no guard of its own, so callers run it inside one. The number is only shown here; the
    // ticket comes into being when openTicket hands it to the store.
    V1->setText(TicketHeaderStore(m_context.folder).nextNumber());
}

void SER::refillOpenTickets()
{
    ShownFigures figures(m_context.messages);
    // The second function reads and shows; the first runs with the reason when that fails, so an
    // old list never stays on screen looking current.
    figures.show(
        [this](const QString& reason) {
            clearGrid(Grid2);
            ShownFigures::empty({n2}, reason);
        },
        [this] {
            // The list is read in full before the grid is touched, and the count below is taken
            // from it, so rows and count belong to the same reading.
            const QList<TicketHeader> open = TicketHeaderStore(m_context.folder).openTickets();
            clearGrid(Grid2);
            for (const TicketHeader& h : open)
                addRow(Grid2, {h.number, h.client});
            StripeGrid(Grid2);
            // An earlier failure may have left its reason in the tip; a figure that is good again
            // must not carry it.
            n2->setToolTip({});
            n2->setText(QString::number(open.size()));
        });
}

void SER::showClientReceivables()
{
    const QString client = V2->currentText();
    if (client.isEmpty())
        return;
    // Another client's figure is never left beside this one's name: the figure is this client's or none.
    ShownFigures figures(m_context.messages);
    // The label is passed in because it is the one to be emptied when the client's totals cannot
    // be read.
    figures.show({ttt},
                 [&] { ttt->setText(totalText(ClientHistory(m_context.folder).totals(client).toReceive)); });
}

void SER::openTicket()
{
    guard([this] {
        const auto opened =
            TicketHeaderStore(m_context.folder).open(V2->currentText(), m_context.clock.today(), V1->text());
        // A refusal returns before anything on screen changes, so the closing and lines shown
        // until then stay as they were.
        if (!opened.opened) {
            m_context.messages.show(opened.message);
            return;
        }
        // A closing made for another ticket goes with it: the ticket on screen is the one recorded.
        clearClosing();
        // The number and client are taken back from the header the store returned, not from the
        // fields. C1 and C2 have to be set after clearClosing, which empties them through
        // showClosing.
        V1->setText(opened.header.number);
        V2->setEditText(opened.header.client);
        C1->setText(opened.header.number);
        C2->setText(opened.header.client);
        // An empty list shows count and total as "0" and switches the ticket's buttons on again if
        // an earlier failed read had switched them off.
        showLines({});
        refillOpenTickets();
        m_context.messages.show(opened.message);
        SERVI->setFocus();
    });
}

// The closing tab emptied and unlocked: no ticket, lines, totals, payments or payment form.
void SER::clearClosing()
{
    enablePrinting(false);
    // The editor is emptied before showClosing runs at the end, because that method draws whatever
    // the editor still holds.
    m_editor.clear();
    // A recorded sale leaves the payment and product fields locked; without this the next ticket
    // could not be closed.
    lockClosing(false);
    S2->setText(ZeroAmount);
    G1->setText(QStringLiteral("1"));
    ff1->setText(ZeroAmount);
    ff2->setText(ZeroAmount);
    ff3->setCurrentIndex(-1);
    ff3->setEditText({});
    showClosing();
}

// Only the window is reset here and nothing is stored. The number shown is a proposal until
// openTicket runs.
void SER::newTicket()
{
    Label4->clear();
    clearClosing();
    memo2->clear();
    vl->setText(ZeroAmount);
    showLines({});
    // The next number and the list of open tickets are asked for in separate guards, so that
    // failing to get the one does not keep the other from being refreshed.
    guard([this] { showNextNumber(); });
    // Index and text are both reset, so neither a picked entry nor a freely typed name is left for
    // the new ticket. The same is done for the service and the professional.
    V2->setCurrentIndex(-1);
    V2->setEditText({});
    SERVI->setCurrentIndex(-1);
    SERVI->setEditText({});
    A3->setCurrentIndex(-1);
    A3->setEditText({});
    guard([this] { refillOpenTickets(); });
    V2->setFocus();
}

void SER::pickOpenTicket(int row)
{
    // Items are read from the row below, and item() gives null for a row that does not exist.
    if (row < 0 || row >= Grid2->rowCount())
        return;
    takeTicket(Grid2->item(row, 0)->text(), Grid2->item(row, 1)->text());
}

// Puts the open ticket `number` of `client` in hand. A closing made for another ticket goes: the
// ticket named on screen is the one "Grava operação" records. A ticket whose lines cannot be read
// is not taken: the refusal is told and the window stays on the ticket it showed, whole, so no line
// is launched or recorded on one ticket under the other's number; when that is the ticket in hand
// itself, it is whole no more and its lines go. False then.
bool SER::takeTicket(const QString& number, const QString& client)
{
    ShownFigures figures(m_context.messages);
    QList<TicketLine> lines;
    // The lines are read into a local list before any field changes, which is what lets a failed
    // read leave the window on its former ticket.
    if (!figures.show(
            [&](const QString& reason) {
                if (number == V1->text())
                    showNoLines(reason);
            },
            [&] { lines = TicketLineStore(m_context.folder).openLines(number); }))
        return false;
    // Taking the ticket whose closing is already in the editor keeps that closing: with 12 being
    // closed, a double click on 12 keeps its products and payments, and one on 13 clears them. An
    // editor without a ticket is cleared too, which also unlocks the tab.
    if (number != m_editor.ticket())
        clearClosing();
    V1->setText(number);
    C1->setText(number);
    V2->setEditText(client);
    C2->setText(client);
    // Showing can still fail on a total that overflows. By then the fields name the new ticket, so
    // it is shown without lines and its buttons are disabled, while the method still returns true.
    figures.show([this](const QString& reason) { showNoLines(reason); }, [&] { showLines(lines); });
    SERVI->setFocus();
    return true;
}

void SER::registerClient()
{
    // The permission is checked first, and then whether there is a window registry that knows
    // CLIENTE; if one of them is missing, no window opens.
    if (HasPermission(m_context.session, QStringLiteral("Cadastro de clientes")) && m_context.windows &&
        m_context.windows->contains(QStringLiteral("CLIENTE")))
        m_context.windows->open(QStringLiteral("CLIENTE"));
}

void SER::showHistory()
{
    // The history is found by the name in the client field, so an empty name is refused before
    // anything is read.
    const QString client = V2->currentText();
    if (client.isEmpty()) {
        m_context.messages.show(QStringLiteral("O campo [Nome do cliente], não pode ficar em branco."));
        V2->setFocus();
        return;
    }
    guard([&] { m_history->showClient(client); });
    SSTab1->setCurrentIndex(3);
}

void SER::lookUpServicePrice()
{
    // The old price goes before the search, so a name that is not found, or a failed search, never
    // shows the price of the service before it.
    vl->clear();
    const QString name = SERVI->currentText();
    if (name.isEmpty())
        return;
    guard([&] {
        if (const auto service = services::find(m_context.folder, name))
            vl->setText(service->price.toString());
    });
}

void SER::showServiceDetails()
{
    if (SERVI->currentText().isEmpty()) {
        m_context.messages.show(QStringLiteral("Selecione o serviço antes."));
        SERVI->setFocus();
        return;
    }
    // The service is searched again by its name instead of being remembered from the price
    // look-up; a name without a match shows no message.
    guard([this] {
        if (const auto service = services::find(m_context.folder, SERVI->currentText()))
            m_context.messages.show(service->details);
    });
}

void SER::refillLines(const QString& ticket)
{
    // The grid is filled from the store, not from the action that changed it, so it shows what was
    // really saved. V1 and the client field are not touched.
    ShownFigures figures(m_context.messages);
    figures.show([this](const QString& reason) { showNoLines(reason); },
                 [&] { showLines(TicketLineStore(m_context.folder).openLines(ticket)); });
}

// The lines of the ticket in hand as the ticket holds them, with their count and total: the
// ticket is whole, and may take lines, be closed and printed.
void SER::showLines(const QList<TicketLine>& lines)
{
    // Summing first means an overflow leaves the method while the old grid is still whole; the
    // caller's failure handler then clears it.
    Money total;
    for (const TicketLine& l : lines)
        total += l.value; // an overflow is refused before a line is shown
    clearGrid(Grid1);
    for (const TicketLine& l : lines) {
        addRow(Grid1, {l.ticket, l.client, l.professional, l.service, l.start, l.end, l.value.toString()});
        // The line's id goes on the first cell of the row just added, and editServiceLine reads it
        // from that same column. Putting it on another cell would make the editor look for id 0.
        Grid1->item(Grid1->rowCount() - 1, 0)->setData(LineIdRole, l.id);
    }
    StripeGrid(Grid1);
    for (QLabel* figure : {nr, tt})
        figure->setToolTip({});
    nr->setText(QString::number(lines.size()));
    // Without lines the total is a plain "0"; otherwise it is the sum. Lines of 30 and 25,50 show
    // 2 as the count and 55,50 as the total.
    tt->setText(lines.isEmpty() ? Zero : totalText(total));
    enableTicketActions(true);
}

// The lines of the ticket in hand could not be read: none is shown, nor any figure made of them
// (their count and total, the closing not yet recorded), `reason` in the figures' tips; nothing is
// launched on the ticket, closed or printed until a ticket is whole again (taken, opened or new).
void SER::showNoLines(const QString& reason)
{
    clearGrid(Grid1);
    ShownFigures::empty({nr, tt}, reason);
    // A recorded sale no longer depends on the ticket's lines, so its closing stays on screen for
    // printing. One not yet recorded was built from lines that can no longer be vouched for, and
    // it goes.
    if (!m_editor.isRecorded()) {
        // The number and client are set aside because clearClosing empties both labels; afterwards
        // they are put back, so the closing tab still names the ticket.
        const QString number = C1->text();
        const QString client = C2->text();
        clearClosing();
        C1->setText(number);
        C2->setText(client);
        ShownFigures::empty({TT1, TT2, TT3}, reason);
    }
    enableTicketActions(false);
}

void SER::enableTicketActions(bool enabled)
{
    // These are the three actions that need the ticket's lines whole: launching a service, closing
    // the ticket and printing its sheet.
    for (QPushButton* b : {Command1, Command10, Command17})
        b->setEnabled(enabled);
}

void SER::addServiceLine()
{
    guard([this] {
        const auto added = TicketLineStore(m_context.folder)
                               .add(V1->text(), V2->currentText(), A3->currentText(), SERVI->currentText(),
                                    memo2->text(), m_context.clock.now());
        // The store decides whether the line is acceptable and names the field at fault. The
        // cursor goes to that field, and all that was typed stays for correction.
        if (!added.added) {
            m_context.messages.show(added.message);
            switch (added.focus) {
            case TicketLineStore::Field::Client:
                V2->setFocus();
                break;
            case TicketLineStore::Field::Professional:
                A3->setFocus();
                break;
            case TicketLineStore::Field::Service:
                SERVI->setFocus();
                break;
            case TicketLineStore::Field::None:
                break;
            }
            return;
        }
        // The ticket's lines and total as the ticket holds them now, never the figure shown before
        // plus the new line: that figure may be another ticket's, or none.
        refillLines(added.line.ticket);
        // Only the service is cleared after a launch: client and professional stay, so several
        // services for one client can be entered one after the other.
        SERVI->setCurrentIndex(-1);
        SERVI->setEditText({});
        SERVI->setFocus();
    });
}

void SER::editServiceLine(int row)
{
    if (row < 0 || row >= Grid1->rowCount() || !m_context.windows)
        return;
    const qint64 id = Grid1->item(row, 0)->data(LineIdRole).toLongLong();
    guard([&] {
        // The line is loaded anew, so the editor starts from its present values and not from the
        // grid's texts. If it is gone by now, nothing opens.
        const auto line = TicketLineStore(m_context.folder).load(id);
        if (!line)
            return;
        if (auto* editor = m_context.windows->get<bx>(QStringLiteral("bx"))) {
            // The editor is given its line before its window is opened, so it does not appear with
            // the line of an earlier edit.
            editor->edit(*line);
            m_context.windows->open(QStringLiteral("bx"));
        }
    });
}

// Chooses the ticket for a booking and fills the booking into the opening tab. No service line is
// stored here; that happens when the user launches it.
void SER::receiveBooking(const QString& client, const QString& service, const QString& professional)
{
    guard([&] {
        const auto decision = BookingHandOver::forBooking(m_context.folder, V1->text(), client);
        switch (decision.take) {
        case BookingHandOver::Take::InHand:
            break;
        case BookingHandOver::Take::ClientsOpen:
            // The ticket in hand is another client's: when the booked client's cannot be taken,
            // the booking goes to no ticket rather than onto that one.
            if (!takeTicket(decision.number, decision.client))
                newTicket();
            break;
        case BookingHandOver::Take::New:
            newTicket();
            if (!decision.message.isEmpty())
                m_context.messages.show(decision.message);
            break;
        }
    });
    // The fields are filled after the ticket is chosen, because newTicket clears all three of them
    // and takeTicket sets the client.
    V2->setEditText(client);
    SERVI->setEditText(service);
    A3->setEditText(professional);
    // The booking is handed over where it is launched: the opening tab, with the service lines,
    // whichever tab the window was left on (the closing, after a sale was recorded).
    SSTab1->setCurrentIndex(0);
}

// --- 02- Fechamento de Comanda

void SER::closeTicket()
{
    // The ticket closed is the one in V1 on the opening tab; C1 may still name the closing shown
    // before.
    const QString number = V1->text();
    TicketEditor::Outcome outcome;
    // A ticket that cannot be read whole makes no closing: the one shown before goes with its lines.
    ShownFigures figures(m_context.messages);
    // Header, lines and the editor's close form one step: if one of them fails, showNoLines runs
    // and the method ends without showing a closing.
    if (!figures.show([this](const QString& reason) { showNoLines(reason); },
                      [&] {
                          // The sale is recorded for the ticket's own client, whatever the client
                          // field shows now.
                          const auto header = TicketHeaderStore(m_context.folder).load(number);
                          // Only a number without a header falls back on the name in the client
                          // field.
                          const QString client = header ? header->client : V2->currentText();
                          outcome = m_editor.close(number, client,
                                                   TicketLineStore(m_context.folder).openLines(number));
                      }))
        return;
    // The editor may also refuse a ticket that was read without trouble; its message is shown and
    // the window stays on the opening tab.
    if (!outcome.done) {
        m_context.messages.show(outcome.message);
        return;
    }
    showClosing();
    SSTab1->setCurrentIndex(1);
    G1->setFocus();
}

// Shows what the closing holds: the ticket in hand, the lines with the totals, the payments.
void SER::showClosing()
{
    // C1 and C2 follow the editor, so they are empty while nothing is being closed. A caller that
    // wants a ticket named before it is closed sets them after this call.
    C1->setText(m_editor.ticket());
    C2->setText(m_editor.client());
    clearGrid(Grid3);
    // Rows are added in the editor's order, and removeClosingLine passes the clicked row straight
    // back as the index, so the grid must not be sorted on its own. The payments grid below
    // follows the same rule.
    for (const ClosingLine& l : m_editor.lines())
        addRow(Grid3, {l.isService() ? QStringLiteral("1") : l.quantity.toString(3), l.description,
                       l.unitPrice.toString(), l.subtotal.toString(), l.code, l.professional, l.note});
    StripeGrid(Grid3);
    // A total reads "0" until a line of its kind was added into it.
    const auto& lines = m_editor.lines();
    // The kinds of line decide, not the amounts: one service priced at zero shows an amount in TT1
    // and TT3, while TT2 keeps its "0".
    const bool services =
        std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l.isService(); });
    const bool products =
        std::any_of(lines.begin(), lines.end(), [](const auto& l) { return !l.isService(); });
    for (QLabel* figure : {TT1, TT2, TT3})
        figure->setToolTip({});
    TT1->setText(services ? totalText(m_editor.services()) : Zero);
    TT2->setText(products ? totalText(m_editor.products()) : Zero);
    TT3->setText(services || products ? totalText(m_editor.total()) : Zero);
    clearGrid(Grid6);
    for (const PaymentLine& p : m_editor.payments())
        addRow(Grid6,
               {dates::toDisplay(p.due), p.amount.toString(), p.document, p.destination, p.plan, p.form});
    StripeGrid(Grid6);
}

void SER::lookUpProduct(bool byBarCode)
{
    const QString typed = byBarCode ? G3->text() : G2->currentText();
    if (typed.isEmpty())
        return;
    guard([&] {
        ProductStore store(m_context.folder);
        // Both ways in give a product code first, and the product is then loaded by that code, so
        // bar code and description end in the same data.
        const auto code = byBarCode ? store.findByBarCode(typed) : store.findByDescription(typed);
        if (!code)
            return;
        const auto product = store.load(*code);
        if (!product)
            return;
        // m_product keeps the exact figures that addProduct passes to the editor; the labels below
        // only show them and are not parsed back.
        m_product = TicketEditor::Product{product->code, product->description, product->price, product->stock,
                                          product->maxDiscount};
        p2->setText(product->price.toString());
        p1->setText(product->description);
        cde->setText(product->code);
        nes->setText(product->stock.toString(3));
    });
}

void SER::clearProduct()
{
    // The labels and m_product go together, because addProduct takes an empty code label as
    // meaning that no product was chosen.
    for (QLabel* l : {nes, cde, p1, p2})
        l->clear();
    m_product.reset();
}

void SER::addProduct()
{
    // A look-up that failed leaves a product without description and code.
    if (p2->text().isEmpty() && !G2->currentText().isEmpty())
        lookUpProduct(false);
    // The product stays a default one unless a look-up succeeded and its code is still shown; the
    // editor then decides what to answer.
    TicketEditor::Product product;
    if (m_product && !cde->text().isEmpty())
        product = *m_product;
    // With no stock figure on screen the stock is passed as unknown, which is not the same as a
    // stock of zero.
    if (nes->text().isEmpty())
        product.stock.reset();
    const QString seller = G4->currentText();
    // The block empty: the way to the payment.
    if (G2->currentText().isEmpty() && G3->text().isEmpty() && seller.isEmpty()) {
        // The seller box has to be empty as well: load puts the user's name there, so while that
        // name stands the block counts as started and goes on to the editor.
        ff1->setText(TT3->text());
        ff1->setFocus();
        return;
    }
    if (G1->text().trimmed().isEmpty())
        G1->setText(QStringLiteral("1"));
    const auto outcome = m_editor.addProduct(G1->text(), product, seller, G5->text(),
                                             Option2->isChecked() ? TicketEditor::Adjustment::Surcharge
                                                                  : TicketEditor::Adjustment::Discount);
    // The message is tested apart from the result, since an accepted product may come with a
    // message as well.
    if (!outcome.message.isEmpty())
        m_context.messages.show(outcome.message);
    if (!outcome.done) {
        switch (outcome.focus) {
        case TicketEditor::Field::Quantity:
            G1->setFocus();
            break;
        case TicketEditor::Field::Product:
            G2->setFocus();
            break;
        case TicketEditor::Field::Seller:
            G4->setFocus();
            break;
        case TicketEditor::Field::Percent:
            G5->setFocus();
            break;
        case TicketEditor::Field::Received:
            ff1->setFocus();
            break;
        case TicketEditor::Field::None:
            break;
        }
        return;
    }
    // Reached only when the product was accepted; after a refusal the block stays as typed so that
    // one field can be corrected.
    showClosing();
    G2->setCurrentIndex(-1);
    G2->setEditText({});
    // Emptying G2 clears the panel only if its text really changed. A product found by bar code
    // may have left G2 empty all along, so the panel is cleared here in any case.
    clearProduct();
    G3->clear();
    G4->setCurrentIndex(-1);
    G4->setEditText({});
    G5->setText(Zero);
    G1->setText(QStringLiteral("1"));
    m_product.reset();
    G1->setFocus();
}

void SER::removeClosingLine(int row)
{
    // The grid is redrawn only when the editor really removed the line; a refused removal leaves
    // it as it was.
    if (m_editor.removeLine(row).done)
        showClosing();
}

void SER::receivedEntered()
{
    // Each entry into the field proposes the whole total again and takes back the change worked
    // out for an earlier amount.
    ff1->setText(TT3->text());
    ff2->setText(ZeroAmount);
}

void SER::receivedLeft()
{
    // The editor works out change and remainder from the amount. An amount it refuses changes
    // neither field, and a message appears only when the editor gives one.
    const auto outcome = m_editor.setReceived(ff1->text());
    if (!outcome.done) {
        if (!outcome.message.isEmpty())
            m_context.messages.show(outcome.message);
        return;
    }
    if (m_editor.received().isZero())
        return;
    // A zero change or remainder is not written, so ff2 and S2 then keep what they show.
    if (!m_editor.change().isZero())
        ff2->setText(m_editor.change().toString());
    if (!m_editor.remainder().isZero())
        S2->setText(m_editor.remainder().toString());
}

void SER::addPayment()
{
    // An empty amount counts as zero and goes on to the editor, while a text that cannot be read
    // gives no value and is refused below. The two cases must stay apart.
    const auto amount = S2->text().trimmed().isEmpty() ? std::optional(Money()) : Money::parse(S2->text());
    QDate due = dates::fromDisplay(S1->text());
    if (!due.isValid())
        due = m_context.clock.today();
    if (!amount) {
        m_context.messages.show(TicketEditor::badAmount());
        S2->setFocus();
        return;
    }
    // The values go in by position: due date, amount, document, destination, plan and form, the
    // order in which showClosing lists them.
    const auto outcome = m_editor.addPayment(
        {due, *amount, S3->text(), S4->currentText(), C10->currentText(), ff3->currentText()});
    if (!outcome.done) {
        m_context.messages.show(outcome.message);
        S2->setFocus();
        return;
    }
    showClosing();
    // Date, amount and document start afresh, while destination, plan and payment form keep their
    // choice, so instalments of one sale can be entered quickly.
    S1->setText(today());
    S2->setText(ZeroAmount);
    S3->clear();
    S1->setFocus();
}

void SER::removePayment(int row)
{
    if (m_editor.removePayment(row).done)
        showClosing();
}

void SER::editPaymentForms()
{
    const QString title = QStringLiteral("Cadastro");
    const auto answer = m_context.messages.input(
        QStringLiteral("Digite a nova forma de pagamento e clique no botão OK "), title, ff3->currentText());
    // A cancelled box gives no answer at all and an emptied one gives an empty text; both leave
    // the list alone.
    if (!answer || answer->isEmpty())
        return;
    guard([&] {
        // The question is passed as a function, so it is asked only if picklist::edit comes to a
        // deletion, and a "no" goes back to it as false.
        const auto edit = picklist::edit(m_context.folder, QStringLiteral("fp.mdb"), *answer, true, [&] {
            return m_context.messages.show(QStringLiteral("Confirma exclusão: ") + *answer + u'?',
                                           MessageService::Buttons::YesNo, MessageService::Icon::Question,
                                           title) == MessageService::Answer::Yes;
        });
        if (edit == picklist::Edit::Nothing)
            return;
        if (edit == picklist::Edit::Deleted)
            m_context.messages.show(QStringLiteral("Operação realizada com sucesso."),
                                    MessageService::Buttons::Ok, MessageService::Icon::Information);
        // The box is refilled from the data folder and left without a choice, so a payment form
        // just deleted cannot stay selected.
        ff3->clear();
        ff3->addItems(picklist::read(m_context.folder, QStringLiteral("fp.mdb")));
        ff3->setCurrentIndex(-1);
        ff3->setEditText({});
    });
}

void SER::recordSale()
{
    // A ticket taken from the list or just opened is closed before it is recorded.
    if (!m_editor.isRecorded() && m_editor.ticket().isEmpty() && !C1->text().isEmpty()) {
        m_context.messages.show(TicketEditor::closeFirst(C1->text()));
        Command10->setFocus();
        return;
    }
    // Payment form, message and professional are not passed to the editor while the user types, so
    // they must be handed over here, just before recording. The professional comes from A3 on the
    // opening tab.
    m_editor.setPaymentForm(ff3->currentText());
    m_editor.setMessage(MEMO->toPlainText());
    m_editor.setProfessional(A3->currentText());
    SaleRecorder recorder(m_context.folder);
    const auto result = m_editor.record(recorder, m_context.clock.today(), m_context.session.salonName);
    // A refusal leaves the closing unlocked and puts the cursor on the field the recorder names,
    // so the user can correct it and record again.
    if (!result.recorded) {
        m_context.messages.show(result.message);
        switch (result.focus) {
        case SaleRecorder::Field::DueDate:
            S1->setFocus();
            break;
        case SaleRecorder::Field::PaymentForm:
            ff3->setFocus();
            break;
        case SaleRecorder::Field::Payments:
            S2->setFocus();
            break;
        case SaleRecorder::Field::None:
            break;
        }
        return;
    }
    m_context.messages.show(result.message);
    // Lock and printing change only after a successful recording: the printouts read the sales
    // register, which holds the sale from then on, and the fields must no longer drift from it.
    lockClosing(true);
    enablePrinting(true);
}

// Once the sale is recorded the closing shows what was recorded, and the coupons print it.
void SER::lockClosing(bool locked)
{
    for (QWidget* w : std::initializer_list<QWidget*>{G1, G2, G3, G4, G5, Option1, Option2, Command2, ff1,
                                                      ff3, Command3, S1, S2, S3, S4, C10, Command4, MEMO})
        w->setEnabled(!locked);
    // The sale's lines stay readable and can be scrolled after recording; a double click still
    // reaches removeClosingLine, where the editor decides.
    Grid3->setEnabled(true);
    Command5->setEnabled(!locked);
}

void SER::enablePrinting(bool enabled)
{
    // These three print the recorded sale. "Imprime comanda" is not among them, because it follows
    // the state of the ticket's lines in enableTicketActions.
    for (QPushButton* b : {Command6, Command7, Command8})
        b->setEnabled(enabled);
}

// --- 04- Histórico de serviços ao cliente

void SER::showHistoryNote(int row)
{
    if (row < 0 || row >= m_history->rowCount())
        return;
    // value() gives an empty text when the row has no such cell, so the label is cleared and no
    // invalid index is read.
    Label4->setText(m_history->cells(row).value(PurchaseHistoryModel::Note));
}

// --- Printouts

void SER::printTicketSheet()
{
    // The sheet takes number and client from the opening tab, so it can be printed before the
    // ticket is closed.
    ticketprinting::printTicketSheet(m_context, *Report1, V1->text(), V2->currentText());
}

void SER::printSaleSheet()
{
    // The number is the editor's, not V1's: the field may already show another number, while the
    // recorded sale belongs to the ticket that was closed.
    ticketprinting::printSaleSheet(m_context, *Report1, m_editor.ticket());
}

void SER::printCoupon(bool receiptPrinter)
{
    // The amount received travels with the call because the sales register does not hold it; the
    // coupon's change is worked out from it.
    if (receiptPrinter)
        ticketprinting::printDosCoupon(m_context, m_editor.ticket(), m_editor.received());
    else
        ticketprinting::printCoupon(m_context, m_editor.ticket(), m_editor.received());
}

// --- 03 - Comandas Fechadas

void SER::listClosedTickets()
{
    guard([this] { m_closed->showPeriod(dates::fromDisplay(dd1->text()), dates::fromDisplay(dd2->text())); });
}

void SER::pickDate(QLineEdit* field)
{
    Cale calendar(m_context, this);
    // The calendar opens on the date in the field, or on today when that text is no date. If the
    // user picks none, the field keeps its text.
    QDate date = dates::fromDisplay(field->text());
    if (!date.isValid())
        date = m_context.clock.today();
    if (calendar.GetDate(date, QString(), field)) {
        field->setText(dates::toDisplay(date));
        field->setFocus(Qt::OtherFocusReason);
    }
}

void SER::viewClosedTicket(int row)
{
    const QString number = m_closed->cells(row).value(TicketListModel::Number);
    // A row without a number has no ticket to show, so the viewer is not opened for it.
    if (!number.isEmpty())
        vercoma::view(m_context, number, this);
}

} // namespace tervix
