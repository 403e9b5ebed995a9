/*
 * Builds the closing window of one ticket, collects what the user enters and passes it to
 * SaleClosing to record. closeTicket() has to come first: it keeps a copy of the ticket in
 * m_ticket, and the change, the recording and the receipts all calculate from that copy, not from
 * the total shown. Payments pile up as text rows in Grid1 until confirm() turns them back into
 * typed values. The recorded result then fills the client, sale number and points labels. The text
 * receipts are put together from the same fields each time they are printed, while the laser sheet
 * is looked up by the ticket's number.
 */
#include "ticket/windows/venda1.h"

#include "catalogue/PickList.h"
#include "catalogue/Professionals.h"
#include "catalogue/widgets/EditPickList.h"
#include "clients/ClientStore.h"
#include "clients/Loyalty.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/SalonProfile.h"
#include "foundation/UserSession.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/NameBox.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "reports/widgets/ReportControl.h"
#include "ticket/SaleRecorder.h"
#include "ticket/SimpleTicketEditor.h"
#include "ticket/TicketPrintouts.h"
#include "ticket/windows/TextOnEntry.h"
#include "ticket/windows/TicketPrinting.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tervix {

namespace {

const QString Caption = QStringLiteral("Fechamento");
// The list behind V8: the constructor reads it and editPaymentForms() edits it, so both have to
// use the same file.
const QString PaymentForms = QStringLiteral("fp.mdb");
const QString ReceivableTypes = QStringLiteral("r1.mdb");

QLabel* amountLabel(QWidget* parent, const char* name)
{
    auto* l = named(new QLabel(parent), name);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("color: red; background: white;"));
    return l;
}

} // namespace

// Controls are created first, then connected, then given their starting values. The exit handlers
// capture the field pointers, so no field may be created after the handler that uses it.
venda1::venda1(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(Caption);
    QFont big = font();
    big.setPointSizeF(13.5);
    big.setBold(true);

    auto* left = new QGroupBox(this);
    VP = field(left, "VP");
    vr = field(left, "vr");
    TR = amountLabel(left, "TR");
    // The element type is spelled out because the list mixes QLineEdit and QLabel pointers, from
    // which no common type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{VP, vr, TR})
        w->setFont(big);
    V6 = combo(left, "V6");
    V8 = combo(left, "V8");
    Command2 =
        pictureButton(left, "Command2", QStyle::SP_FileDialogNewFolder, QStringLiteral("Forma pagamento"));
    Command2->setIconSize(QSize(16, 16));
    V7 = new NameBox(left, "V7", m_context.folder, ClientStore::nameIndex());
    auto* l = new QGridLayout(left);
    l->addWidget(new QLabel(QStringLiteral("Valor Total:"), left), 0, 0);
    l->addWidget(VP, 1, 0, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Valor Recebido:"), left), 2, 0);
    l->addWidget(new QLabel(QStringLiteral("Valor de Troco:"), left), 2, 1);
    l->addWidget(vr, 3, 0);
    l->addWidget(TR, 3, 1);
    l->addWidget(new QLabel(QStringLiteral("Fechado pelo profissional:"), left), 4, 0);
    l->addWidget(new QLabel(QStringLiteral("Forma pagamento:"), left), 4, 1);
    l->addWidget(V6, 5, 0);
    auto* form = new QHBoxLayout;
    form->addWidget(V8);
    form->addWidget(Command2);
    l->addLayout(form, 5, 1);
    l->addWidget(new QLabel(QStringLiteral("Cliente:"), left), 6, 0);
    l->addWidget(V7, 7, 0, 1, 2);

    auto* right = new QGroupBox(QStringLiteral("Formas de recebimento"), this);
    // In Qt's mask syntax the character after the semicolon stands for an empty position, here a
    // space. The mask only fixes the shape: 99/99/9999 fits it, so the exit handler below still
    // has to check the date.
    S1 = field(right, "S1", QStringLiteral("99/99/9999; "));
    S1->setMaxLength(10);
    S2 = field(right, "S2");
    S3 = field(right, "S3");
    S4 = combo(right, "S4");
    S5 = combo(right, "S5");
    // The same three destination texts that addPayment() accepts; any other text in S5 is turned
    // down there.
    S5->addItems({destination::cash(), destination::receivable(), destination::card()});
    Command3 = named(new QPushButton(QStringLiteral("<<"), right), "Command3");
    // The columns hold due date, amount, document, type and destination, in that order.
    // addPayment() writes them and confirm() reads them by position, so a column moved here has to
    // move in both.
    Grid1 = grid(right, "Grid1",
                 {{QString(), 24}, {QString(), 15}, {QString(), 17}, {QString(), 21}, {QString(), 22}});
    auto* r = new QGridLayout(right);
    const QStringList labels{QStringLiteral("Vencimento:"), QStringLiteral("Valor:"),
                             QStringLiteral("Nr.Doc.:"), QStringLiteral("Tipo:"),
                             QStringLiteral("Lançar para:")};
    // There is one entry more than there are labels: the "<<" button is last and has no heading,
    // hence the size check in the loop.
    const QList<QWidget*> entries{S1, S2, S3, S4, S5, Command3};
    for (int i = 0; i < entries.size(); ++i) {
        if (i < labels.size())
            r->addWidget(new QLabel(labels[i], right), 0, i);
        r->addWidget(entries[i], 1, i);
    }
    r->addWidget(Grid1, 2, 0, 1, int(entries.size()));

    auto* bottom = new QGroupBox(this);
    MEMO = field(bottom, "MEMO");
    PONTO = amountLabel(bottom, "PONTO");
    tponto = amountLabel(bottom, "tponto");
    Command7 = named(new QPushButton(QStringLiteral("Ver brindes"), bottom), "Command7");
    Command6 = pictureButton(bottom, "Command6", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    Command6->setText(QStringLiteral("Volta"));
    Command1 = named(new QPushButton(QStringLiteral("< CONFIRMA  FECHAMENTO>"), bottom), "Command1");
    Command4 = named(new QPushButton(QStringLiteral("< IMPRIMIR LASER/ J.TINTA>"), bottom), "Command4");
    Command5 = named(new QPushButton(QStringLiteral("< IMPRIMIR MATRICIAL>"), bottom), "Command5");
    Command8 = named(new QPushButton(QStringLiteral("< IMPRIMIR MATRICIAL DOS>"), bottom), "Command8");
    auto* b = new QGridLayout(bottom);
    b->addWidget(new QLabel(QStringLiteral("Mensagem para impressão:"), bottom), 0, 0);
    b->addWidget(MEMO, 1, 0);
    b->addWidget(new QLabel(QStringLiteral("Pontos ganhos:"), bottom), 0, 1);
    b->addWidget(PONTO, 1, 1);
    b->addWidget(new QLabel(QStringLiteral("Total Pontos:"), bottom), 0, 2);
    b->addWidget(tponto, 1, 2);
    b->addWidget(Command7, 1, 3);
    b->addWidget(Command6, 1, 4);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {Command1, Command4, Command5, Command8})
        buttons->addWidget(button);
    b->addLayout(buttons, 2, 0, 1, 5);

    NOME = field(this, "NOME");
    NOME->hide(); // the salon line the receipts print, kept out of sight
    nr = amountLabel(this, "nr");
    nr->setAlignment(Qt::AlignRight);
    Report1 = new ReportControl(context, ReportDestination::Window, QStringLiteral("Report1"), this);

    auto* outer = new QGridLayout(this);
    outer->addWidget(nr, 0, 1);
    outer->addWidget(left, 1, 0);
    outer->addWidget(right, 1, 1);
    outer->addWidget(bottom, 2, 0, 1, 2);

    // setTabOrder() links two widgets at a time, so the loop starts at 1 and joins each widget to
    // the one before it: 15 entries make 14 links. A widget added here takes its place in the
    // chain by its position.
    QWidget* order[] = {vr, VP, V6, V8, V7, MEMO, S1, S2, S3, S4, S5, Command3, Command1, Command2, Grid1};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(Command3, &QPushButton::clicked, this, &venda1::addPayment);
    // A double-click takes a payment line out at once, without asking; confirm() only sees the
    // rows still in the grid.
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { Grid1->removeRow(row); });
    connect(Command2, &QPushButton::clicked, this, &venda1::editPaymentForms);
    connect(Command1, &QPushButton::clicked, this, &venda1::confirm);
    connect(Command7, &QPushButton::clicked, this, &venda1::showGifts);
    connect(Command4, &QPushButton::clicked, this, &venda1::printReport);
    connect(Command5, &QPushButton::clicked, this, &venda1::printDefault);
    connect(Command8, &QPushButton::clicked, this, &venda1::printPort);
    connect(Command6, &QPushButton::clicked, this, &venda1::back);

    auto* conventions = InputConventions::install(this);
    for (QLineEdit* amount : {VP, vr, S2}) {
        conventions->decimalField(amount);
        // An amount left empty becomes "0,00" when the field is left.
        conventions->settleOnExit(amount, [amount] {
            if (amount->text().isEmpty())
                amount->setText(QStringLiteral("0,00"));
        });
    }
    conventions->keepTyped(S5);
    conventions->keepEnter(MEMO); // the message takes Enter as typed: a new line of the receipt
    // The total is passed as a function, not as a text, because VP has no ticket's total yet while
    // the window is being built.
    TextOnEntry::install(vr, [this] { return VP->text(); });
    conventions->onExit(vr, [this] { showChange(vr->text()); });
    conventions->onExit(VP, [this] { showChange(VP->text()); });
    // An incomplete or impossible date is replaced by today's, so the due date copied into the
    // grid can be read back by confirm().
    conventions->settleOnExit(S1, [this] {
        if (!dates::fromDisplay(S1->text()).isValid())
            S1->setText(dates::toDisplay(m_context.clock.today()));
    });

    // The opening.
    tponto->setText(QStringLiteral("0"));
    Command4->setEnabled(false);
    Command5->setEnabled(false);
    S1->setText(dates::toDisplay(context.clock.today()));
    S2->setText(QStringLiteral("0,00"));
    S5->setEditText(destination::cash());
    // All the lists are read under one guard: an error in one skips those after it, and the window
    // still opens with what was read.
    guard([this] {
        S4->addItems(picklist::read(m_context.folder, ReceivableTypes));
        // Qt selects the first item when items are added to an empty combo box; -1 undoes that, so
        // the user starts with no choice made. V8 and V6 below get the same treatment.
        S4->setCurrentIndex(-1);
        const SalonProfile salon = SalonProfile::load(m_context.folder);
        NOME->setText(salon.name + QStringLiteral(" - ") + salon.phone);
        V8->addItems(picklist::read(m_context.folder, PaymentForms));
        V8->setCurrentIndex(-1);
        V6->addItems(professionalNicknames(m_context.folder));
        V6->setCurrentIndex(-1);
    });
    vr->setFocus(Qt::OtherFocusReason);
    CenterForm(this);
}

// The result tells the caller whether the action went through; code that depends on its outcome
// has to test it.
bool venda1::guard(const std::function<void()>& action)
{
    return runGuarded(m_context.messages, action);
}

// m_hasTicket separates a real ticket from the default-constructed one, whose total must not be
// used for the change or the receipt.
void venda1::closeTicket(const ClosingTicket& ticket)
{
    m_ticket = ticket;
    m_hasTicket = true;
    VP->setText(ticket.total().toString());
    PONTO->setText(SaleClosing::pointsText(ticket.total()));
}

bool venda1::closeTicket(const QString& number)
{
    std::optional<ClosingTicket> ticket;
    // Two cases end here: the reading failed, or it succeeded and left the optional empty. In
    // both, the ticket already in the window is kept.
    if (!guard([&] { ticket = SaleClosing(m_context.folder).ticketOf(number); }) || !ticket)
        return false;
    closeTicket(*ticket);
    return true;
}

// Used for both amount fields. The typed amount is the first argument and the ticket's total the
// second: with 100,00 typed for a ticket of 80,00 the call is change(100,00, 80,00). Text that is
// no amount leaves TR as it was.
void venda1::showChange(const QString& amount)
{
    if (!m_hasTicket)
        return;
    const auto typed = Money::parse(amount);
    if (typed)
        guard([&] { TR->setText(SaleClosing::change(*typed, m_ticket.total()).toString()); });
}

// The destination is checked first, then the amount; a refusal puts the focus on the field at
// fault and keeps everything typed. S2 starts at "0,00", so pressing "<<" straight away ends in
// the message about a payment without amount.
void venda1::addPayment()
{
    const QString to = S5->currentText();
    if (to != destination::cash() && to != destination::receivable() && to != destination::card()) {
        S5->setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto amount = Money::parse(S2->text());
    if (!amount) {
        m_context.messages.show(SimpleTicketEditor::badValue());
        S2->setFocus(Qt::OtherFocusReason);
        return;
    }
    // One "<<" too many would add a payment of nothing, a receivable nobody can settle.
    if (*amount <= Money()) {
        m_context.messages.show(SaleRecorder::paymentWithoutAmount());
        S2->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The amount goes in as the parsed value written out again, not as typed, so confirm() reads
    // back the same figure. Afterwards S5 keeps its destination for the next line while the other
    // entries start over.
    addRow(Grid1, {S1->text(), amount->toString(), S3->text(), S4->currentText(), to});
    S1->setText(dates::toDisplay(m_context.clock.today()));
    S2->setText(QStringLiteral("0,00"));
    S3->clear();
    S4->setCurrentIndex(-1);
    S4->setEditText(QString());
    S1->setFocus(Qt::OtherFocusReason);
}

void venda1::editPaymentForms()
{
    EditPickList(m_context, PaymentForms, V8,
                 QStringLiteral("Digite a nova forma de pagamento e clique no botão OK "), true,
                 PickListProposal::ComboText, PickListTitle::Editor);
}

void venda1::confirm()
{
    // Comes before any field is read, so that an entry the user is still in is settled first.
    InputConventions::commitFocusedField(this);
    Command4->setEnabled(true);
    Command5->setEnabled(true);
    SaleClosing::Fields f;
    f.professional = V6->currentText();
    f.paymentForm = V8->currentText();
    f.client = V7->currentText();
    f.message = MEMO->text();
    f.salonName = m_context.session.salonName;
    f.salonLine = NOME->text();
    f.today = m_context.clock.today();
    for (int row = 0; row < Grid1->rowCount(); ++row) {
        const auto cell = [&](int c) {
            // A cell without an item counts as empty text; QTableWidget returns null for a cell
            // that was never set.
            return Grid1->item(row, c) ? Grid1->item(row, c)->text() : QString();
        };
        // The members do not follow the grid's order: the destination (column 4) comes fourth,
        // then a member left empty, and the type (column 3) comes last.
        f.payments << PaymentLine{
            dates::fromDisplay(cell(0)), Money::parseOrZero(cell(1)), cell(2), cell(4), {}, cell(3)};
    }
    SaleClosing::Result r;
    // On an error the function ends before Command1 is disabled, so the closing can be tried
    // again.
    if (!guard([&] { r = SaleClosing(m_context.folder).record(m_ticket, f); }))
        return;
    m_context.messages.show(r.message);
    if (!r.recorded) {
        // Indexed by the result's focus value: 0 moves nothing, 1 is V6, 2 is V8, 3 is Grid1. The
        // order has to match that enumeration, and a new value there needs an entry here.
        QWidget* focus[] = {nullptr, V6, V8, Grid1};
        if (QWidget* w = focus[int(r.focus)])
            w->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The client box takes the name the recording returned, which the receipts then print.
    V7->setEditText(r.client);
    nr->setText(r.saleNumber);
    tponto->setText(r.balance ? loyalty::pointsText(*r.balance) : QStringLiteral("0"));
    // A sale is recorded once per opening of the window.
    Command1->setEnabled(false);
}

void venda1::showGifts()
{
    if (tponto->text() == QStringLiteral("0")) {
        m_context.messages.show(SaleClosing::confirmFirst());
        return;
    }
    QStringList lines{QStringLiteral("Total de pontos: ") + tponto->text()};
    // The result is not tested: if the rules cannot be read, the message still shows the points
    // total. A rule of 100 points for "Corte" gives the line "A cada 100 pontos: Corte".
    guard([&] {
        for (const loyalty::GiftRule& rule : loyalty::giftRules(m_context.folder))
            lines << QStringLiteral("A cada %1 pontos: %2").arg(rule.points, rule.gift);
    });
    m_context.messages.show(lines.join(u'\n'), MessageService::Buttons::Ok, MessageService::Icon::Information,
                            QStringLiteral("Brindes"));
}

// Nothing is cached, so a message changed after the confirmation still reaches the next print. The
// sale number comes from nr, which confirm() fills.
closingreceipts::Receipt venda1::receipt() const
{
    closingreceipts::Receipt r;
    r.salonLine = NOME->text();
    r.date = m_context.clock.today();
    r.saleNumber = nr->text();
    r.client = V7->currentText();
    r.lines = m_ticket.lines;
    r.paymentForm = V8->currentText();
    // The total the sale posts, whatever was typed over "Valor Total:".
    r.total = m_hasTicket ? m_ticket.total().toString() : QString();
    r.received = vr->text();
    r.change = TR->text();
    r.message = MEMO->text();
    return r;
}

bool venda1::confirmPrint()
{
    return m_context.messages.ask(printouts::confirmPrint());
}

void venda1::printReport()
{
    // The sale recorded here is the ticket's one sale: its sheet, by the ticket's number.
    if (ticketprinting::printSaleSheet(m_context, *Report1, m_ticket.number) == ReportRun::Failed)
        close();
}

// Asks first, then prints the receipt as text lines; printPort() sends the same receipt as bytes
// for the receipt printer.
void venda1::printDefault()
{
    if (confirmPrint())
        ticketprinting::printLines(m_context, closingreceipts::printerLines(receipt()));
}

void venda1::printPort()
{
    if (confirmPrint())
        ticketprinting::sendToReceiptPrinter(m_context, closingreceipts::portBytes(receipt()));
}

// The ticket is dropped before closing, so showChange() does nothing until closeTicket() brings
// another one.
void venda1::back()
{
    m_ticket = ClosingTicket();
    m_hasTicket = false;
    close();
}

} // namespace tervix
