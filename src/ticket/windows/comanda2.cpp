/*
 * Builds, records, finds, deletes and prints simplified tickets in one window with a ticket page
 * and a search page. The lines being typed live in m_editor, which also knows whether they may be
 * recorded; Grid1 and the totals are redrawn from it after each change. Storage goes through a
 * SimpleTicketBook made for each operation, under guard(). m_shown holds the number of the ticket
 * on display, which lets loadTicket() tell a new number in V1 from the one already shown. A
 * double-click on the search page puts its number in V1 and loads it the same way.
 */
#include "ticket/windows/comanda2.h"

#include "catalogue/Professionals.h"
#include "catalogue/Services.h"
#include "clients/ClientStore.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/ListStops.h"
#include "foundation/widgets/NameBox.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/windows/Cale.h"
#include "products/ProductStore.h"
#include "reports/widgets/ReportControl.h"
#include "ticket/SimpleTicketBook.h"
#include "ticket/TicketListModel.h"
#include "ticket/windows/TextOnEntry.h"
#include "ticket/windows/TicketPrinting.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tervix {

namespace {

const QString Caption = QStringLiteral("Comanda Simplificada");

// The mask leaves room for two, two and four digits around the slashes, ten characters in all,
// which the length limit matches.
QLineEdit* dateField(QWidget* parent, const char* name)
{
    QLineEdit* d = field(parent, name, QStringLiteral("99/99/9999; "));
    d->setMaxLength(10);
    return d;
}

QComboBox* listCombo(QWidget* parent, const char* name, const QStringList& items)
{
    QComboBox* c = combo(parent, name);
    c->addItems(items);
    return c;
}

} // namespace

comanda2::comanda2(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(Caption);
    const QString today = dates::toDisplay(context.clock.today());

    // Page "01- Comanda".
    auto* ticketPage = new QWidget(this);
    A1 = new NameBox(ticketPage, "A1", m_context.folder, ClientStore::nameIndex());
    A2 = dateField(ticketPage, "A2");
    auto* type = new QGroupBox(QStringLiteral("Tipo: "), ticketPage);
    Option1 = named(new QRadioButton(QStringLiteral("Serviço"), type), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Produto"), type), "Option2");
    auto* typeGroup = new QButtonGroup(this);
    typeGroup->addButton(Option1);
    typeGroup->addButton(Option2);
    auto* typeRow = new QHBoxLayout(type);
    typeRow->addWidget(Option1);
    typeRow->addWidget(Option2);
    // One box under two pointers: fillItems() changes its name index through m_items, while the
    // other methods read and set its text through A3.
    A3 = m_items = new NameBox(ticketPage, "A3", m_context.folder, services::nameIndex());
    G1 = field(ticketPage, "G1");
    A4 = field(ticketPage, "A4");
    A5 = combo(ticketPage, "A5");
    Command1 = named(new QPushButton(QStringLiteral("Lança"), ticketPage), "Command1");
    // showLines() fills these columns by position, so their order and the order of the cells there
    // must change together.
    Grid1 = grid(ticketPage, "Grid1",
                 {{QStringLiteral("Serviço / Produto                         "), 40},
                  {QStringLiteral("Quant.      "), 10},
                  {QStringLiteral("Valor         "), 12},
                  {QStringLiteral("Profissional              "), 24},
                  {QStringLiteral("TP"), 4}});
    A7 = named(new QLabel(ticketPage), "A7");
    a10 = named(new QLabel(ticketPage), "a10");
    a11 = named(new QLabel(ticketPage), "a11");
    A6 = listCombo(ticketPage, "A6", {SimpleTicketBook::cash(), SimpleTicketBook::accounts()});
    A8 = listCombo(ticketPage, "A8", {TicketHeader::openSimple(), TicketHeader::closed()});
    auto* search = new QGroupBox(QStringLiteral("Busca comanda"), ticketPage);
    V1 = field(search, "V1");
    // Up to eight digits and nothing else; the empty text has to pass too, since a new ticket has
    // no number yet.
    V1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), V1));
    (new QHBoxLayout(search))->addWidget(V1);
    FONE = field(ticketPage, "FONE");
    Command24 = pictureButton(ticketPage, "Command24", QStyle::SP_FileDialogContentsView,
                              QStringLiteral("Busca registro pelo campo ao lado."));
    Command24->setText(QStringLiteral("Busca"));

    auto* t = new QGridLayout(ticketPage);
    t->addWidget(new QLabel(QStringLiteral("Nome do cliente:"), ticketPage), 0, 0);
    t->addWidget(A1, 0, 1, 1, 3);
    t->addWidget(new QLabel(QStringLiteral("Data:"), ticketPage), 0, 4);
    t->addWidget(A2, 0, 5);
    t->addWidget(type, 1, 0, 1, 2);
    t->addWidget(new QLabel(QStringLiteral("Selecione o nome:"), ticketPage), 2, 0);
    t->addWidget(A3, 2, 1, 1, 3);
    t->addWidget(new QLabel(QStringLiteral("Quant.:"), ticketPage), 2, 4);
    t->addWidget(G1, 2, 5);
    t->addWidget(new QLabel(QStringLiteral("Valor:"), ticketPage), 3, 0);
    t->addWidget(A4, 3, 1);
    t->addWidget(new QLabel(QStringLiteral("Nome do  profissional:"), ticketPage), 3, 2);
    t->addWidget(A5, 3, 3, 1, 2);
    t->addWidget(Command1, 3, 5);
    t->addWidget(Grid1, 4, 0, 1, 6);
    t->addWidget(new QLabel(QStringLiteral("Serviços:"), ticketPage), 5, 0);
    t->addWidget(a10, 5, 1);
    t->addWidget(new QLabel(QStringLiteral("Produtos:"), ticketPage), 5, 2);
    t->addWidget(a11, 5, 3);
    t->addWidget(new QLabel(QStringLiteral("Total:"), ticketPage), 5, 4);
    t->addWidget(A7, 5, 5);
    t->addWidget(new QLabel(QStringLiteral("Creditar :"), ticketPage), 6, 0);
    t->addWidget(A6, 6, 1);
    t->addWidget(new QLabel(QStringLiteral("Posição :"), ticketPage), 6, 2);
    t->addWidget(A8, 6, 3);
    t->addWidget(search, 6, 4, 1, 2);
    t->addWidget(new QLabel(QStringLiteral("Busca pelo telefone:"), ticketPage), 7, 0);
    t->addWidget(FONE, 7, 1, 1, 2);
    t->addWidget(Command24, 7, 3);

    // Page "02- Pesquisa".
    auto* searchPage = new QWidget(this);
    Combo1 = listCombo(searchPage, "Combo1", {TicketHeader::openSimple(), TicketHeader::closed()});
    // Qt selects the first item added to an empty box. Clearing it makes the user choose a
    // position, and listPosition() refuses to search until then.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Command2 = named(new QPushButton(QStringLiteral("Ver"), searchPage), "Command2");
    dd1 = dateField(searchPage, "dd1");
    dd2 = dateField(searchPage, "dd2");
    Command11 =
        pictureButton(searchPage, "Command11", QStyle::SP_FileDialogDetailedView, QStringLiteral("Data"));
    Command12 =
        pictureButton(searchPage, "Command12", QStyle::SP_FileDialogDetailedView, QStringLiteral("Data"));
    for (QPushButton* b : {Command11, Command12})
        b->setIconSize(QSize(16, 16));
    Command13 = named(new QPushButton(QStringLiteral("Ver"), searchPage), "Command13");
    // The seven titles pair with the seven widths given to the grid below, and openListed() finds
    // the number by the model's Number column, so a column cannot be moved in one place alone.
    m_listed = new TicketListModel(
        m_context.folder,
        {QStringLiteral("Data") + QString(14, u' '), QStringLiteral(" Comanda") + QString(6, u' '),
         QStringLiteral(" Cliente") + QString(63, u' '), QStringLiteral("  Serviços") + QString(5, u' '),
         QStringLiteral(" Produtos") + QString(6, u' '), QStringLiteral(" Total") + QString(14, u' '),
         QStringLiteral(" Posição") + QString(11, u' ')},
        this);
    Grid2 = grid(searchPage, "Grid2", m_listed, {18, 14, 40, 15, 15, 15, 15});
    tellWhenListStops(m_listed, Grid2, m_context.messages);
    StripeGrid(Grid2);
    auto* s = new QGridLayout(searchPage);
    s->addWidget(new QLabel(QStringLiteral("Data inicial:"), searchPage), 0, 0);
    s->addWidget(dd1, 0, 1);
    s->addWidget(Command11, 0, 2);
    s->addWidget(new QLabel(QStringLiteral("Data final:"), searchPage), 0, 3);
    s->addWidget(dd2, 0, 4);
    s->addWidget(Command12, 0, 5);
    s->addWidget(Command13, 0, 6);
    s->addWidget(new QLabel(QStringLiteral("Por posição:"), searchPage), 0, 7);
    s->addWidget(Combo1, 0, 8);
    s->addWidget(Command2, 0, 9);
    s->addWidget(Grid2, 1, 0, 1, 10);
    s->addWidget(
        new QLabel(QStringLiteral("Após a pesquisa de dois cliques na comanda desejada."), searchPage), 2, 0,
        1, 10);

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    SSTab1->addTab(ticketPage, QStringLiteral("01- Comanda"));
    SSTab1->addTab(searchPage, QStringLiteral("02- Pesquisa"));

    // The picture buttons above the pages, repeated by the menu bar.
    auto* outer = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    Command20 = pictureButton(this, tools, "Command20", QStyle::SP_DialogSaveButton, QStringLiteral("Grava"));
    Command19 = pictureButton(this, tools, "Command19", QStyle::SP_FileIcon, QStringLiteral("Novo"));
    Command18 =
        pictureButton(this, tools, "Command18", QStyle::SP_DialogDiscardButton, QStringLiteral("Exclui"));
    Command17 =
        pictureButton(this, tools, "Command17", QStyle::SP_FileDialogListView, QStringLiteral("Imprime"));
    Command16 =
        pictureButton(this, tools, "Command16", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    tools->addStretch();
    outer->addLayout(tools);
    outer->addWidget(SSTab1);
    auto* menu = new QMenuBar(this);
    outer->setMenuBar(menu);
    sds = menuEntry(menu, "sds", QStringLiteral("Grava   "));
    sdfsdd = menuEntry(menu, "sdfsdd", QStringLiteral("Novo   "));
    sdfsd = menuEntry(menu, "sdfsd", QStringLiteral("Exclui   "));
    ere = menuEntry(menu, "ere", QStringLiteral("Imprime   "));
    erere = menuEntry(menu, "erere", QStringLiteral("Volta   "));
    m_report = new ReportControl(context, ReportDestination::Window, QStringLiteral("Report1"), this);

    // Each pass links a widget to the one before it, so the loop starts at 1 and the fifteen
    // widgets take fourteen calls. The calls must run in this order to form one chain, from the
    // client down to the phone search.
    QWidget* order[] = {A1,       A2,    Option1, Option2, A3, G1,   A4,       A5,
                        Command1, Grid1, A6,      A8,      V1, FONE, Command24};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    onTriggered({Command20, sds}, this, [this] { record(); });
    onTriggered({Command19, sdfsdd}, this, [this] { newTicket(); });
    onTriggered({Command18, sdfsd}, this, [this] { remove(); });
    onTriggered({Command17, ere}, this, [this] { print(); });
    onTriggered({Command16, erere}, this, [this] { close(); });
    // The two options exclude each other, so Option1 toggles whichever one is picked, and this
    // single connection refills the items once for each change.
    connect(Option1, &QRadioButton::toggled, this, [this] { fillItems(); });
    connect(Command1, &QPushButton::clicked, this, &comanda2::addLine);
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { takeBack(row); });
    connect(Command24, &QPushButton::clicked, this, &comanda2::findByPhone);
    connect(Command13, &QPushButton::clicked, this, [this] { listPeriod(std::nullopt); });
    connect(Command2, &QPushButton::clicked, this, &comanda2::listPosition);
    connect(Grid2, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { openListed(index.row()); });
    connect(Command11, &QPushButton::clicked, this, [this] { pickDate(dd1); });
    connect(Command12, &QPushButton::clicked, this, [this] { pickDate(dd2); });

    auto* conventions = InputConventions::install(this);
    conventions->decimalField(A4);
    conventions->keepTyped(A8);
    conventions->keepTyped(Combo1);
    // G1 starts again from 1 when entered by Tab, click or shortcut. Focus given by the program
    // does not count: when addLine() refuses a quantity and sends the focus here with
    // OtherFocusReason, the refused text stays to be corrected.
    TextOnEntry::install(G1, [] { return QStringLiteral("1"); });
    conventions->onExit(A3, [this] { lookUpPrice(); });
    conventions->onExit(V1, [this] { loadTicket(); });
    conventions->settleOnExit(A4, [this] {
        if (A4->text().isEmpty())
            A4->setText(QStringLiteral("0,00"));
    });
    // A quantity that parses is rewritten in the editor's form. Other text stays as typed, and an
    // empty field stays empty until addLine() puts 1 in it.
    conventions->settleOnExit(G1, [this] {
        if (const auto q = Quantity::parse(G1->text()); q && !G1->text().isEmpty())
            G1->setText(SimpleTicketEditor::quantityText(*q));
    });
    // The test is for a valid date, not for an empty field, because a field with a mask can be
    // partly filled; what is no date becomes today.
    for (QLineEdit* date : {A2, dd1, dd2})
        conventions->settleOnExit(date, [this, date] {
            if (!dates::fromDisplay(date->text()).isValid())
                date->setText(dates::toDisplay(m_context.clock.today()));
        });

    dd1->setText(today);
    dd2->setText(today);
    // If the professionals cannot be read, the user is told and the window opens with an empty
    // list.
    guard([this] { A5->addItems(professionalNicknames(m_context.folder)); });
    // This has to follow the connections, because neither option is checked yet: newTicket()
    // checks Option1, and the toggled signal is what fills the items. It also follows the filling
    // of A5, whose first professional Qt has selected and newTicket() clears.
    newTicket();
    // newTicket() has just put 1 here; the window opens with the quantity empty instead.
    G1->clear();
    FONE->clear();
    CenterForm(this);
}

// Runs the action with this window's messages for its errors. Callers that need the result stop on
// false, before using an object the action may not have filled.
bool comanda2::guard(const std::function<void()>& action)
{
    return runGuarded(m_context.messages, action);
}

void comanda2::fillItems()
{
    // The box offers the products or the services, as the option says, as they are typed.
    m_items->names()->setNameIndex(Option2->isChecked() ? ProductStore::nameIndex() : services::nameIndex());
    // The text goes with the old list, so a service name does not stay in the box once products
    // are offered, or the other way round.
    A3->setCurrentIndex(-1);
    A3->setEditText(QString());
}

void comanda2::lookUpPrice()
{
    // Zero goes in before the reading, so that when the price cannot be read the field does not
    // keep the price of the item chosen before.
    A4->setText(QStringLiteral("0,00"));
    guard([this] {
        A4->setText(SimpleTicketEditor::amountText(
            SimpleTicketBook(m_context.folder).priceOf(A3->currentText(), Option2->isChecked())));
    });
}

void comanda2::addLine()
{
    // A button reached without passing through G1, or the empty field the window opens with, means
    // a quantity of one.
    if (G1->text().isEmpty())
        G1->setText(QStringLiteral("1"));
    SimpleTicketEditor::Outcome outcome;
    if (!guard([&] {
            outcome = m_editor.addLine(A3->currentText(), G1->text(), A4->text(), A5->currentText(),
                                       Option2->isChecked());
        }))
        return;
    if (!outcome.done) {
        m_context.messages.show(outcome.message);
        // The outcome's focus number is the index here: 0 moves nothing, 1 is the item, 2 the
        // professional, 3 the quantity, 4 the value. The order must stay that of the editor's
        // enumeration. OtherFocusReason keeps TextOnEntry from replacing a refused quantity.
        QWidget* focus[] = {nullptr, A3, A5, G1, A4};
        if (QWidget* f = focus[int(outcome.focus)])
            f->setFocus(Qt::OtherFocusReason);
        return;
    }
    showLines();
    A3->setFocus(Qt::OtherFocusReason);
}

void comanda2::takeBack(int row)
{
    // Grid1 is drawn in the order of the editor's lines, so the row clicked is also the line's
    // index; a row with no line gives nothing back and changes nothing.
    const auto line = m_editor.takeBack(row);
    if (!line)
        return;
    A3->setEditText(line->item);
    G1->setText(SimpleTicketEditor::quantityText(line->quantity));
    // The unit value comes back, not the line value that the grid shows, because addLine() hands
    // A4 to the editor beside the quantity.
    A4->setText(SimpleTicketEditor::amountText(line->unitValue));
    A5->setEditText(line->professional);
    showLines();
    A3->setFocus(Qt::OtherFocusReason);
}

void comanda2::showLines()
{
    // The grid is emptied and drawn again whole, so the rows keep matching the editor's lines
    // after one is added, taken back or loaded. The three totals come from the editor too, never
    // from the cells.
    Grid1->setRowCount(0);
    for (const SimpleTicketLine& l : m_editor.lines())
        addRow(Grid1, {l.item, SimpleTicketEditor::quantityText(l.quantity),
                       SimpleTicketEditor::amountText(l.value), l.professional, l.mark()});
    StripeGrid(Grid1);
    A7->setText(SimpleTicketEditor::amountText(m_editor.total()));
    a10->setText(SimpleTicketEditor::amountText(m_editor.services()));
    a11->setText(SimpleTicketEditor::amountText(m_editor.products()));
}

void comanda2::loadTicket(Loading loading)
{
    // Passing through the number field loads nothing new: an empty number, or the number of the
    // ticket shown, keeps the lines being typed.
    const QString number = SimpleTicketBook::normalizedNumber(V1->text());
    V1->setText(number);
    if (number.isEmpty() || (number == m_shown && loading == Loading::Changed))
        return;
    SimpleTicketBook::Loaded loaded;
    if (!guard([&] { loaded = SimpleTicketBook(m_context.folder).load(number); })) {
        // A ticket that cannot be read whole is not shown: the window stays on the ticket it
        // showed, under that ticket's number, so "Grava", "Exclui" and "Imprime" act on the lines
        // and totals shown and never on one ticket's lines under another's number.
        V1->setText(m_shown);
        return;
    }
    // Set only after a successful load; until here a failure can still go back to the previous
    // number.
    m_shown = loaded.number;
    // A closed ticket keeps the recording disabled until "Novo", whatever is loaded next.
    m_editor.load(loaded.lines, m_editor.isRecordable() && loaded.recordable);
    // A number with no ticket changes only the lines, the totals and the recording: the client,
    // position and date on screen stay. A ticket stored without a valid date likewise leaves A2 as
    // it was.
    if (loaded.found) {
        A1->setEditText(loaded.client);
        A8->setEditText(loaded.position);
        if (loaded.date.isValid())
            A2->setText(dates::toDisplay(loaded.date));
    }
    // The buttons follow the editor's combined answer, not loaded.recordable alone: after a closed
    // ticket, an open one loads with the recording still off.
    setRecordable(m_editor.isRecordable());
    showLines();
}

// The picture button and its menu entry switch together; the editor's own flag is changed
// separately, so callers have to keep the two in step.
void comanda2::setRecordable(bool recordable)
{
    Command20->setEnabled(recordable);
    sds->setEnabled(recordable);
}

void comanda2::record()
{
    // A menu entry leaves the focus in the field being typed in, so that field is committed before
    // the texts are read.
    InputConventions::commitFocusedField(this);
    // The editor is asked as well, so the recording does not rest only on the button and the menu
    // entry being disabled.
    if (!m_editor.isRecordable())
        return;
    // The members are filled by position: number, client, date, position, destination, lines.
    // After newTicket() the number is empty, and the one the ticket gets comes back in r.number.
    SimpleTicket ticket{V1->text(),        A1->currentText(), dates::fromDisplay(A2->text()),
                        A8->currentText(), A6->currentText(), m_editor.lines()};
    SimpleTicketBook::Recorded r;
    if (!guard([&] { r = SimpleTicketBook(m_context.folder).record(ticket, m_context.clock.now().time()); }))
        return;
    m_context.messages.show(r.message);
    if (!r.recorded) {
        // Indexed by the focus number of the result, like the table in addLine(): 0 moves nothing,
        // then come the button that adds a line, the position, the destination and the number.
        QWidget* focus[] = {nullptr, Command1, A8, A6, V1};
        if (QWidget* f = focus[int(r.focus)])
            f->setFocus(Qt::OtherFocusReason);
        return;
    }
    // V1 and m_shown take the number together; otherwise, leaving V1 would look like a change and
    // load the ticket again over the window.
    V1->setText(r.number);
    m_shown = r.number;
    // What was typed is replaced by the book's own wording. Dereferencing relies on a recorded
    // ticket having had both texts recognised.
    A8->setEditText(*SimpleTicketBook::position(A8->currentText()));
    A6->setEditText(*SimpleTicketBook::destination(A6->currentText()));
    if (r.closed) {
        // Its sale is posted: shown and printable, never recorded again.
        m_editor.lock();
        // Goes with the lock above: the editor refuses the recording and the controls show it.
        // newTicket() is what turns it on again.
        setRecordable(false);
    }
}

void comanda2::newTicket()
{
    m_editor.clear();
    showLines();
    G1->setText(QStringLiteral("1"));
    FONE->clear();
    A2->setText(dates::toDisplay(m_context.clock.today()));
    A6->setEditText(SimpleTicketBook::cash());
    A8->setEditText(TicketHeader::openSimple());
    A1->setEditText(QStringLiteral("CONSUMIDOR FINAL"));
    V1->clear();
    m_shown.clear();
    A5->setCurrentIndex(-1);
    A5->setEditText(QString());
    // Checking an option that is already checked sends no toggled signal, so in that case the
    // items have to be refilled directly; calling fillItems() in both cases would refill them
    // twice.
    if (Option1->isChecked())
        fillItems();
    else
        Option1->setChecked(true); // refills the items with the services
    setRecordable(true);
    A1->setFocus(Qt::OtherFocusReason);
}

void comanda2::remove()
{
    InputConventions::commitFocusedField(this);
    // The number is read after the commit. A ticket not recorded yet has none, so there is nothing
    // to delete and the user is told to search first.
    const QString number = SimpleTicketBook::normalizedNumber(V1->text());
    if (number.isEmpty()) {
        m_context.messages.show(SimpleTicketBook::searchFirst());
        return;
    }
    if (!m_context.messages.ask(QStringLiteral("Confirma exclusão?")))
        return;
    SimpleTicketBook::Deleted d;
    if (!guard([&] { d = SimpleTicketBook(m_context.folder).remove(number); }))
        return;
    if (!d.deleted) {
        m_context.messages.show(d.message);
        return;
    }
    // The search list is read again without the deleted ticket. It covers the period in dd1 and
    // dd2 with no position filter, even if the last search had one.
    listPeriod(std::nullopt);
    newTicket();
}

void comanda2::print()
{
    // position() gives no value for a text it does not recognise, and that differs from closed()
    // as well, so only a recognised closed position goes on to print.
    if (SimpleTicketBook::position(A8->currentText()) != TicketHeader::closed()) {
        m_context.messages.show(SimpleTicketBook::printNeedsClosed());
        A8->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A sheet that cannot be made is told with the reason, and the window closes.
    if (ticketprinting::printSaleSheet(m_context, *m_report,
                                       SimpleTicketBook::normalizedNumber(V1->text())) == ReportRun::Failed)
        close();
}

void comanda2::listPeriod(const std::optional<QString>& position)
{
    // Cleared before the reading, so that after an error the list is empty rather than showing the
    // previous search under the new dates. Without a `position` the period is listed whole.
    m_listed->clear();
    guard([&] {
        m_listed->showPeriod(dates::fromDisplay(dd1->text()), dates::fromDisplay(dd2->text()), position);
    });
}

void comanda2::listPosition()
{
    if (Combo1->currentText().isEmpty()) {
        m_context.messages.show(SimpleTicketBook::positionMissing());
        Combo1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The position narrows the period search and does not replace it: the dates in dd1 and dd2
    // still apply.
    listPeriod(Combo1->currentText());
}

void comanda2::openListed(int row)
{
    // A cell that is missing reads as an empty text, so a row without a number stops here.
    const QString number = m_listed->cells(row).value(TicketListModel::Number);
    if (number.isEmpty())
        return;
    V1->setText(number);
    loadTicket(Loading::Always); // the listed ticket as stored now, even when it is the one shown
    SSTab1->setCurrentIndex(0);
    // V1 now holds the same number as m_shown, so leaving it again loads nothing and keeps the
    // lines.
    V1->setFocus(Qt::OtherFocusReason);
}

void comanda2::findByPhone()
{
    if (FONE->text().isEmpty())
        return;
    guard([this] {
        // A phone that matches nobody leaves the client as it was, with no message.
        if (const auto name = SimpleTicketBook(m_context.folder).clientByPhone(FONE->text()))
            A1->setEditText(*name);
    });
}

void comanda2::pickDate(QLineEdit* field)
{
    // The calendar opens on the field's date, or on today when the field holds no valid one.
    QDate day = dates::fromDisplay(field->text());
    if (!day.isValid())
        day = m_context.clock.today();
    Cale calendar(m_context, this);
    // GetDate puts the chosen day into `day`; when it gives false, the field keeps its text and
    // the focus is not moved.
    if (calendar.GetDate(day, QStringLiteral("Data"), field)) {
        field->setText(dates::toDisplay(day));
        field->setFocus();
    }
}

} // namespace tervix
