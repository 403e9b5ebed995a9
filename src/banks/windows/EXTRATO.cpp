/*
 * Shows one bank account's statement and lets its movements be posted, altered, deleted, marked
 * and printed. Leaving a filled key field runs load(), which sets m_account, fills the list and
 * then computes the balances; most commands do nothing useful until that has happened. Pressing
 * Enter on a row stores its code in m_selected, and alter() and removeSelected() act on that code.
 * m_boxes holds the balances as values beside the text in the boxes, for print() to use. Giving
 * the key field the focus drops all of this state, so code that moves the focus can end the
 * current statement.
 */
#include "banks/windows/EXTRATO.h"

#include "banks/BankAccountStore.h"
#include "banks/BankMovements.h"
#include "banks/MovementListModel.h"
#include "banks/StatementPrint.h"
#include "banks/windows/BankWindows.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/NumberReading.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/ListStops.h"
#include "foundation/widgets/ShownFigures.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/windows/Cale.h"
#include "reports/widgets/QtReportOutput.h"
#include "reports/widgets/ReportControl.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace tervix {

using namespace bankstatement;

namespace {

const QString NoAccount = QStringLiteral("Conta não encontrada.");
const QString ByOperation = QStringLiteral("POR OPERAÇÃO");
// showPeriod() compares the combo's text with this constant and takes other text as the operation
// date, so the list item and the comparison must share it.
const QString ByDue = QStringLiteral("POR VENCIMENTO");
// Dates are set as bare digits and the field mask 99/99/9999 supplies the slashes: the fifth of
// March goes in as 0503 followed by the year and shows as 05/03/ and the year.
const QString DateDigits = QStringLiteral("ddMMyyyy");
const QString Zero = QStringLiteral("0,00");

} // namespace

EXTRATO::EXTRATO(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_movements(std::make_unique<BankMovements>(context.folder))
{
    setObjectName(QStringLiteral("EXTRATO"));
    setWindowTitle(QStringLiteral("Extrato Bancos"));
    // build() must come first, since wire() connects the widgets it creates. The dates are filled
    // before any account can be loaded, because load() reads its period from D6 and D7.
    build();
    wire();
    CenterForm(this);
    // One reading of the clock serves all four dates. The period starts 15 days back, so a window
    // opened on the 20th lists from the 5th.
    const QDate today = m_context.clock.today();
    D6->setText(today.addDays(-15).toString(DateDigits));
    for (QLineEdit* d : {D7, D1, D4})
        d->setText(today.toString(DateDigits));
    clearStatement();
    E1->setFocus(Qt::OtherFocusReason);
}

// Defined here, where BankMovements is a complete type, as the unique_ptr needs in order to delete
// it.
EXTRATO::~EXTRATO() = default;

void EXTRATO::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* menu = named(new QMenuBar(this), "menu");
    fghtr = menuEntry(menu, "fghtr", QStringLiteral("&Atualizar"));
    QMenu* printing = named(menu->addMenu(QStringLiteral("&Impressão")), "NMNMDFD");
    chg = menuEntry(printing, "chg", QStringLiteral("Seleciona Impressora"));
    bvn = menuEntry(printing, "bvn", QStringLiteral("Imprime Extrato"));
    NTR = menuEntry(menu, "NTR", QStringLiteral("A&paga"));
    bnmbnm = menuEntry(menu, "bnmbnm", QStringLiteral("A&ltera"));
    BNGTY = menuEntry(menu, "BNGTY", QStringLiteral("&Volta"));
    outer->setMenuBar(menu);

    auto* bar = new QHBoxLayout;
    // The picture buttons carry no tips.
    Command8 = pictureButton(this, bar, "Command8", QStyle::SP_BrowserReload, {});
    Command2 = pictureButton(this, bar, "Command2", QStyle::SP_FileDialogContentsView, {});
    Command11 = pictureButton(this, bar, "Command11", QStyle::SP_TrashIcon, {});
    Command27 = pictureButton(this, bar, "Command27", QStyle::SP_FileDialogDetailedView, {});
    Command7 = pictureButton(this, bar, "Command7", QStyle::SP_DialogCloseButton, {});
    bar->addStretch();
    // The period block, top right.
    Combo2 = named(new QComboBox(this), "Combo2");
    Combo2->addItems({ByOperation, ByDue});
    D6 = field(this, "D6", QStringLiteral("99/99/9999"));
    D7 = field(this, "D7", QStringLiteral("99/99/9999"));
    Command17 = named(new QPushButton(QStringLiteral("..."), this), "Command17");
    Command4 = named(new QPushButton(QStringLiteral("..."), this), "Command4");
    Command3 = named(new QPushButton(QStringLiteral("< Ver"), this), "Command3");
    // The period's dates show whole; the "..." buttons give them the room.
    for (QLineEdit* d : {D6, D7})
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    for (QPushButton* b : {Command17, Command4})
        b->setMaximumWidth(b->sizeHint().width());
    bar->addWidget(new QLabel(QStringLiteral("BUSCA POR PERÍODO :"), this));
    bar->addWidget(Combo2);
    bar->addWidget(new QLabel(QStringLiteral("DATA INICIAL:"), this));
    bar->addWidget(D6);
    bar->addWidget(Command17);
    bar->addWidget(new QLabel(QStringLiteral("DATA FINAL:"), this));
    bar->addWidget(D7);
    bar->addWidget(Command4);
    bar->addWidget(Command3);
    outer->addLayout(bar);

    auto* g = new QGridLayout;
    outer->addLayout(g);
    // Each logical row takes two grid rows, the label above its widget. Logical row 1 puts labels
    // in grid row 2 and fields in grid row 3, which is why Command1, added directly at row 3,
    // column 6, stands right after D5 in column 5.
    const auto place = [this, g](QWidget* w, const QString& label, int row, int column) {
        g->addWidget(new QLabel(label, this), row * 2, column);
        g->addWidget(w, row * 2 + 1, column);
    };
    // The key is how the salon finds the account, not a password: shown as typed.
    E1 = field(this, "E1");
    E2 = field(this, "E2");
    E3 = field(this, "E3");
    E4 = field(this, "E4");
    for (QLineEdit* e : {E2, E3, E4})
        e->setReadOnly(true);
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItems({QStringLiteral("DT.VENC."), QStringLiteral("DT.EMISSÃO"), QStringLiteral("OPERAÇÃO"),
                      QStringLiteral("HISTÓRICO"), QStringLiteral("NR.DOC."), QStringLiteral("VALOR")});
    // Nothing is chosen at first: load() brings its own order and does not touch this combo.
    Combo1->setCurrentIndex(-1);
    place(E1, QStringLiteral("CHAVE DA CONTA:"), 0, 0);
    place(E2, QStringLiteral("NÚMERO DA CONTA:"), 0, 1);
    place(E3, QStringLiteral("NOME DO BANCO:"), 0, 2);
    place(E4, QStringLiteral("NOME DO TITULAR:"), 0, 3);
    place(Combo1, QStringLiteral("ORDENAR TABELA POR:"), 0, 4);
    D1 = field(this, "D1", QStringLiteral("99/99/9999"));
    D2 = named(new QComboBox(this), "D2");
    // The items are the values a movement carries as its type: typedMovement() takes the shown
    // text as it is, and selectRow() finds the item again by text.
    D2->addItems({BankMovement::Debit, BankMovement::Credit});
    D3 = field(this, "D3");
    D20 = field(this, "D20");
    D4 = field(this, "D4", QStringLiteral("99/99/9999"));
    D5 = field(this, "D5");
    Command1 = named(new QPushButton(QStringLiteral("< Lança"), this), "Command1");
    place(D1, QStringLiteral("DATA OPERAÇÃO:"), 1, 0);
    place(D2, QStringLiteral("OPERAÇÃO:"), 1, 1);
    place(D3, QStringLiteral("DESCRITIVO:"), 1, 2);
    place(D20, QStringLiteral("NR.DOC.:"), 1, 3);
    place(D4, QStringLiteral("DATA VENC.:"), 1, 4);
    place(D5, QStringLiteral("VALOR:"), 1, 5);
    g->addWidget(Command1, 3, 6);

    // A view does not own its model, so the window is made the model's parent and deletes it.
    m_list = new MovementListModel(m_context.folder, this);
    Grid1 = named(new QTableView(this), "Grid1");
    Grid1->setModel(m_list);
    tellWhenListStops(m_list, Grid1, m_context.messages);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->verticalHeader()->setVisible(false);
    // At 15 twips a pixel, 950 becomes 63 pixels and 3600 becomes 240. The array has ten entries,
    // so ColumnCount must not pass ten without another width here.
    const int widths[] = {950, 950, 900, 3600, 700, 1000, 1000, 800, 300, 900}; // twips
    for (int c = 0; c < MovementListModel::ColumnCount; ++c)
        Grid1->setColumnWidth(c, widths[c] / 15);
    outer->addWidget(Grid1, 1);

    auto* totals = new QGridLayout;
    outer->addLayout(totals);
    int column = 0;
    // Each tuple carries the address of a member pointer, so the loop sets the members themselves.
    // The order of the tuples is the order of the columns.
    for (auto [box, name, label] :
         {std::tuple{&D12, "D12", "IMPOSTOS:"}, std::tuple{&D8, "D8", "DÉBITOS:"},
          std::tuple{&D9, "D9", "CRÉDITOS:"}, std::tuple{&D10, "D10", "SALDO NO BCO:"},
          std::tuple{&D11, "D11", "SALDO REAL:"}, std::tuple{&SL, "SL", "SALDO + LIMITE:"}}) {
        *box = field(this, name);
        (*box)->setReadOnly(true);
        (*box)->setAlignment(Qt::AlignRight);
        (*box)->setFocusPolicy(Qt::NoFocus);
        // The labels are char literals with accented letters, hence the explicit decoding from
        // UTF-8.
        totals->addWidget(new QLabel(QString::fromUtf8(label), this), 0, column);
        totals->addWidget(*box, 1, column++);
    }
    Report1 = new ReportControl(m_context, ReportDestination::AskYesNo, QStringLiteral("Report1"), this);

    QWidget* order[] = {E1, D2, D3, D20, D4, D5, Command1};
    // Starts at 1 because each call links a widget to the one before it: E1 to D2, D2 to D3, and
    // so on to Command1.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    resize(1000, 620);
}

void EXTRATO::wire()
{
    // Must precede the rules below, which are all registered through m_conventions.
    m_conventions = InputConventions::install(this);
    m_conventions->decimalField(D5);
    // Whole centavos, as every amount field: what the value shows is what is posted and summed.
    settleBankAmount(*m_conventions, D5);
    for (QLineEdit* d : {D1, D4, D6, D7})
        m_conventions->settleOnExit(d, [this, d] { periodDate(d); });
    // Leaving the key field is what opens an account. An empty key is let through without a
    // message, so the user can pass over the field.
    m_conventions->onExit(E1, [this] {
        if (!E1->text().trimmed().isEmpty())
            load(DateField::Operation, Order::OperationDate, DateField::Due);
    });
    for (QWidget* w : {static_cast<QWidget*>(E1), static_cast<QWidget*>(D6), static_cast<QWidget*>(D7),
                       static_cast<QWidget*>(Grid1)})
        w->installEventFilter(this);

    // A command's menu entry and picture button share one handler, so a change to the handler
    // reaches both.
    onTriggered({fghtr, Command8}, this, [this] { refresh(); });
    onTriggered({bvn, Command2}, this, [this] { print(); });
    onTriggered({chg}, this, [this] { QtReportOutput::choosePrinter(this); });
    onTriggered({NTR, Command11}, this, [this] { removeSelected(); });
    onTriggered({bnmbnm, Command27}, this, [this] { alter(); });
    onTriggered({BNGTY, Command7}, this, [this] { close(); });
    onTriggered({Command1}, this, [this] { post(); });
    onTriggered({Command3}, this, [this] { showPeriod(); });
    // activated fires on the user's choice and not when code sets the index, so filling or
    // resetting the combo never starts a query.
    connect(Combo1, &QComboBox::activated, this, [this] { ORDEM(); });
    connect(Grid1, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { toggleCleared(i.row()); });
    for (auto [button, date] : {std::pair{Command17, D6}, std::pair{Command4, D7}})
        connect(button, &QPushButton::clicked, this, [this, date] {
            QDate day = m_context.clock.today();
            // The field takes today's date before the calendar opens, so closing the calendar
            // without a choice leaves today there, not the former date.
            date->setText(day.toString(DateDigits));
            Cale calendar(m_context, this);
            if (calendar.GetDate(day, QStringLiteral("Calendário"), date)) {
                date->setText(day.toString(DateDigits));
                // Focusing the field runs the FocusIn branch of eventFilter(), so the old period's
                // list and totals go just as they do before a typed date.
                date->setFocus(Qt::OtherFocusReason);
            }
        });
}

bool EXTRATO::eventFilter(QObject* watched, QEvent* event)
{
    // clearStatement() also empties E1, so returning to the key always begins a new lookup.
    // Entering D6 or D7 keeps m_account, and Command3 can then list the new period without the key
    // being typed again.
    if (event->type() == QEvent::FocusIn) {
        if (watched == E1)
            clearStatement();
        else if (watched == D6 || watched == D7) {
            // A new period is on its way: the list and the totals of the old one go; entering the
            // start date leaves SALDO + LIMITE as it was.
            const QString withLimit = SL->text();
            m_list->clear();
            // Going through showBalances() makes m_boxes drop the old figures together with the
            // boxes.
            showBalances({});
            if (watched == D6)
                SL->setText(withLimit);
        }
    } else if (watched == Grid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Without a current row the key is passed on. With one, returning true ends its handling
        // here, so the grid does not act on it as well.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Grid1->currentIndex().isValid()) {
            selectRow(Grid1->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Returns a valid date in every case. When the text gives none, today is used and also written
// into the field, so the date a query or a posting works with is the one on screen. Calling this
// can therefore change the field.
QDate EXTRATO::periodDate(QLineEdit* field)
{
    QDate d = dates::fromDisplay(digitsOf(field->text()));
    if (!d.isValid()) {
        d = m_context.clock.today();
        field->setText(d.toString(DateDigits));
    }
    return d;
}

// Puts the window back to having no account. With m_account and m_selected gone, post() and
// print() answer with a message and alter() does nothing until another account is loaded. The
// dates stay, so the next account opens on the same period.
void EXTRATO::clearStatement()
{
    m_account.reset();
    m_selected.clear();
    for (QLineEdit* e : {D20, E1, E2, E3, E4})
        e->clear();
    D5->setText(Zero);
    m_boxes = {};
    for (QLineEdit* box : {D12, D8, D9, D10, D11, SL})
        box->setText(Zero);
    m_list->clear();
}

// With periodSumsOnly, as ORDEM() passes it, only taxes, debits and credits change, in the boxes
// and in m_boxes alike. The bank, real and with-limit balances keep their last full computation.
void EXTRATO::showBalances(const Balances& b, bool periodSumsOnly)
{
    // The printout copies the boxes as they stand, so what is kept for it changes with them.
    D12->setText(boxAmount(b.taxes));
    D8->setText(boxAmount(b.debits));
    D9->setText(boxAmount(b.credits));
    m_boxes.taxes = b.taxes;
    m_boxes.debits = b.debits;
    m_boxes.credits = b.credits;
    if (periodSumsOnly)
        return;
    m_boxes = b;
    D10->setText(boxAmount(b.bank));
    D11->setText(boxAmount(b.real));
    SL->setText(boxAmount(b.withLimit));
}

void EXTRATO::computeBalances()
{
    if (!m_account)
        return;
    // Balances the movements refuse are no figures: the boxes stay empty and print nothing.
    ShownFigures figures(m_context.messages);
    if (!figures.show({D12, D8, D9, D10, D11, SL}, [this] {
            // The sum starts at HistoryStart and not at D6: a balance needs the movements before
            // the period too, while D6 only limits what is listed. m_balanceBy decides which of a
            // movement's dates is held against the end date.
            showBalances(ComputeStatementBalances(
                sumMovements(m_context.folder, m_account->key, m_balanceBy, HistoryStart, periodDate(D7)),
                m_account->limit));
        }))
        m_boxes = {};
}

// Reads the account afresh on every call, so a changed limit or holder shows. listBy picks the
// date the period filters on, order sorts the rows, and balanceBy picks the date for the balances;
// leaving E1 lists by operation date but balances by due date.
void EXTRATO::load(DateField listBy, Order order, DateField balanceBy)
{
    WaitCursor wait;
    std::optional<BankAccountRecord> account;
    // A failed read leaves the window as it was. Only a read that succeeds and finds no account
    // clears it.
    if (!runGuarded(m_context.messages,
                    [&] { account = LoadStatementAccount(m_context.folder, E1->text()); }))
        return;
    if (!account) {
        m_context.messages.show(NoAccount);
        E1->clear();
        E1->setFocus(Qt::OtherFocusReason);
        // Called directly because setFocus() sends no FocusIn when E1 already has the focus, and
        // the event filter would then clear nothing.
        clearStatement();
        return;
    }
    m_account = account;
    // One spelling everywhere: the key as the account stores it finds its movements.
    E1->setText(account->key);
    E2->setText(account->accountNumber);
    E3->setText(account->bank);
    E4->setText(account->holder);
    // Kept as a member because post() and toggleCleared() recompute the balances later and must
    // use the same date as this load. It has to be set before computeBalances() below.
    m_balanceBy = balanceBy;
    // The result is not tested: the balances come from their own reading of the movements, so they
    // are computed even if the list could not be filled.
    runGuarded(m_context.messages, [&] {
        m_list->FillMovementList(account->key, listBy, periodDate(D6), periodDate(D7), order);
    });
    StripeGrid(Grid1);
    computeBalances();
}

// Goes back to the due date for list, order and balances, whatever showPeriod() or ORDEM() chose
// before. alter() and removeSelected() end here, so their result appears in that order.
void EXTRATO::refresh()
{
    if (E1->text().trimmed().isEmpty())
        return;
    load(DateField::Due, Order::DueDate, DateField::Due);
}

void EXTRATO::showPeriod()
{
    if (!m_account)
        return;
    const DateField by = Combo2->currentText() == ByDue ? DateField::Due : DateField::Operation;
    // The choice in Combo2 governs the filter and the balances; the rows are sorted by due date
    // either way.
    load(by, Order::DueDate, by);
}

void EXTRATO::ORDEM()
{
    const std::optional<Order> order = orderOf(Combo1->currentText());
    if (!order || !m_account)
        return;
    // Read once, so the list and the sums below cover the same period.
    const QDate from = periodDate(D6), to = periodDate(D7);
    if (!runGuarded(m_context.messages,
                    [&] { m_list->FillMovementList(m_account->key, DateField::Due, from, to, *order); }))
        return;
    // These sums start at D6, unlike those of computeBalances(). With credits of 100,00 before D6
    // and 30,00 inside the period, D9 shows 130,00 after a load and 30,00 after a new order, while
    // the three balances stay as loaded.
    ShownFigures figures(m_context.messages);
    figures.show({D12, D8, D9}, [&] {
        showBalances(
            ComputeStatementBalances(sumMovements(m_context.folder, m_account->key, DateField::Due, from, to),
                                     m_account->limit),
            true);
    });
}

// Gathers the entry fields for post() and alter(). An empty result means the user has already been
// told why and the focus is on the field at fault, so callers just return.
std::optional<BankMovement> EXTRATO::typedMovement()
{
    BankMovement m;
    // An empty amount counts as zero and is not refused; only text that cannot be parsed stops the
    // entry.
    if (D5->text().trimmed().isEmpty())
        D5->setText(Zero);
    QString error;
    const std::optional<Money> amount = Money::parse(D5->text(), &error);
    if (!amount) {
        m_context.messages.warn(error);
        D5->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    if (D3->text().trimmed().isEmpty()) {
        m_context.messages.show(QStringLiteral("O campo [Descritivo], não pode ficar em branco."));
        D3->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // Halves move away from zero: 10,005 becomes 10,01 and -10,005 becomes -10,01.
    m.amount = amount->rounded(2, Rounding::HalfAwayFromZero);
    m.operationDate = periodDate(D1);
    m.dueDate = periodDate(D4);
    m.type = D2->currentText();
    m.description = D3->text();
    m.document = D20->text();
    return m;
}

// D1 and D2 keep their values, so several movements of one day can be entered in a row. The focus
// goes to D2 and must not go to E1, whose FocusIn would clear the statement and the key that
// refresh() reads after alter().
void EXTRATO::readyForNext()
{
    D3->clear();
    D20->clear();
    D5->setText(Zero);
    D4->setText(m_context.clock.today().toString(DateDigits));
    D2->setFocus(Qt::OtherFocusReason);
}

void EXTRATO::post()
{
    // Comes before the tests so that the field still being edited is settled before m_account and
    // the entry fields are read.
    InputConventions::commitFocusedField(this);
    if (!m_account) {
        m_context.messages.show(NoAccount);
        E1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Checked before the question is asked, so the user is only asked to confirm an entry that can
    // be posted.
    const std::optional<BankMovement> typed = typedMovement();
    if (!typed || !m_context.messages.ask(QStringLiteral("Confirma a inclusão do lançamento?")))
        return;
    BankMovements::Posted posted;
    if (!runGuarded(m_context.messages, [&] {
            WaitCursor wait;
            posted = m_movements->post(BankMovements::forAccount(*typed, *m_account));
        }))
        return; // nothing stored: nothing listed, the fields keep what was typed
    // Adds just the stored movement, found by its rowid. The list is not refilled here, so its
    // current filter and order stand, unlike after alter() or removeSelected().
    m_list->appendStored(posted.rowid);
    StripeGrid(Grid1);
    computeBalances();
    readyForNext();
}

// Writes the entry fields over the movement chosen with selectRow(). It asks for no confirmation,
// and without a selection or an account it returns silently.
void EXTRATO::alter()
{
    InputConventions::commitFocusedField(this);
    if (m_selected.isEmpty() || !m_account)
        return;
    const std::optional<BankMovement> typed = typedMovement();
    if (!typed)
        return;
    if (!runGuarded(m_context.messages,
                    [&] { m_movements->alter(m_selected, BankMovements::forAccount(*typed, *m_account)); }))
        return;
    readyForNext();
    refresh();
}

void EXTRATO::removeSelected()
{
    if (m_selected.isEmpty()) {
        m_context.messages.show(QStringLiteral("Para apagar um lançamento, de um clique sobre o lançamento e "
                                               "tecle [ENTER], para selecionar o mesmo, "
                                               "depois clique em apaga."));
        return;
    }
    if (!m_context.messages.ask(QStringLiteral("Confirma a exclusão do lançamento nr. %1?").arg(m_selected)))
        return;
    // If the removal fails, m_selected is still set and the user can try again without selecting
    // the row anew.
    const QString code = m_selected;
    if (!runGuarded(m_context.messages, [&] {
            WaitCursor wait;
            m_movements->remove(code);
        }))
        return;
    // The code may be given again to the next movement posted: it no longer names a choice.
    m_selected.clear();
    refresh();
}

// Copies the row into the entry fields, from which alter() reads it back through typedMovement().
// The code is kept in m_selected because no entry field holds it.
void EXTRATO::selectRow(int row)
{
    const std::optional<BankMovement> m = m_list->movement(row);
    if (!m)
        return;
    m_selected = m->code;
    D4->setText(m->dueDate.toString(DateDigits));
    D1->setText(m->operationDate.toString(DateDigits));
    D2->setCurrentText(m->type);
    D3->setText(m->description);
    D20->setText(m->document);
    D5->setText(boxAmount(m->amount));
    m_context.messages.show(QStringLiteral("Lançamento selecionado."));
}

void EXTRATO::toggleCleared(int row)
{
    // This is a copy taken before the write, so !m->cleared gives the same new state to the file
    // and to the list.
    const std::optional<BankMovement> m = m_list->movement(row);
    if (!m)
        return;
    bool stored = false;
    if (!runGuarded(m_context.messages, [&] { stored = m_movements->setCleared(m->code, !m->cleared); }) ||
        !stored)
        return;
    // The row changes only after the file has taken the new state; on a failure, or when nothing
    // was stored, list and balances stay as they are.
    m_list->markCleared(row, !m->cleared);
    computeBalances();
}

void EXTRATO::print()
{
    if (!m_account || E3->text().isEmpty()) {
        m_context.messages.show(QStringLiteral("Realize a consulta antes da impressão."));
        E1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Boxes whose figures were refused hold no amounts to print, so the stored reason is shown and
    // the printout stops.
    if (const auto reason = ShownFigures::refused({D12, D8, D9, D10, D11, SL})) {
        m_context.messages.warn(*reason);
        return;
    }
    StatementPrintout printout{*m_account, periodDate(D6), periodDate(D7), {}, m_boxes};
    try {
        WaitCursor wait;
        // Rows come from the list and not from a new query, so the paper has the movements on
        // screen in the order shown there.
        for (int r = 0; r < m_list->rowCount(); ++r)
            if (auto m = m_list->movement(r))
                printout.rows << *m;
        fillStatementBuffer(m_context.folder, printout, Report1->environment().salonName);
    } catch (const UnsummableAmount& e) {
        m_context.messages.warn(e.message()); // a movement's amount the files refuse, named
        return;
    } catch (const DataError& e) {
        // The technical detail goes to the log, while the user gets the general message.
        qWarning("%s", qPrintable(e.detail()));
        m_context.messages.warn(PrintFailedMessage);
        return;
    }
    // Reached only once the buffer is filled; both handlers above return first.
    Report1->run(bankStatementReport(printout, ReportDestination::AskYesNo));
}

} // namespace tervix
