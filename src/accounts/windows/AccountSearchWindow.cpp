/*
 * Runs an accounts search: a list chosen by state, period and one filter, and a panel that settles
 * an account or reverses its settlement. start() has to run before use, as it creates and wires
 * the controls and loads the first list. The list buttons turn the boxes into an AccountQuery for
 * the model, which remembers it for the reload after a settlement. In the panel, entering CD
 * clears the fields, leaving it loads the account, and the two buttons then act on that account. A
 * double click hands a row's account to the entry window.
 */
#include "accounts/windows/AccountSearchWindow.h"

#include "accounts/windows/AccountEntryWindow.h"
#include "accounts/windows/AccountSearchParts.h"
#include "catalogue/widgets/EditPickList.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/ShownFigures.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace tervix {

namespace {

// In Qt's mask notation the character after the semicolon fills the positions not yet typed, here
// a space.
const QString DateMask = QStringLiteral("99/99/9999; ");
const QString Zero = QStringLiteral("0,00");

} // namespace

AccountSearchWindow::AccountSearchWindow(AppContext& context, AccountSearchBook book,
                                         std::unique_ptr<AccountSettlement> settlement, QWidget* parent)
    : QWidget(parent), m_context(context), m_book(std::move(book)), m_settlement(std::move(settlement))
{
    // No control exists yet at this point; the pointers to them are set by build(), which start()
    // calls.
    setObjectName(m_book.accounts.searchWindow);
    setWindowTitle(m_book.title);
}

AccountSearchWindow::~AccountSearchWindow() = default;

void AccountSearchWindow::start()
{
    // The order matters: wire() connects the controls build() creates, and the lists, the total
    // and the focus below need them too.
    build();
    wire();
    CenterForm(this);

    LoadPickList(m_context, m_book.plansFile, C10);
    fillBookLists();
    TL->setText(Zero);
    // Guarded apart from the total's check below, so a list that fails to load does not keep that
    // check from running.
    guarded([this] { m_model->show(AccountQuery::everything()); });
    // The start named the amount already: the box only stays empty, its tip saying why.
    guarded([this] {
        if (const auto refused = accountsearch::refusedTotal(m_context.folder, m_book.accounts.file))
            ShownFigures::empty({TL}, *refused);
    });
    A1->setCurrentIndex(0);
    A1->setFocus(Qt::OtherFocusReason);
}

void AccountSearchWindow::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* menu = named(new QMenuBar(this), "menu");
    // wire() relies on these positions: entry 0 opens the reports with Command17, entry 1 closes
    // the window with Command16.
    m_menuEntries[0] = menuEntry(menu, m_book.menuNames[0], QStringLiteral("Relatórios"));
    m_menuEntries[1] = menuEntry(menu, m_book.menuNames[1], QStringLiteral("Volta"));
    outer->setMenuBar(menu);

    const auto see = [this](const char* name) {
        return named(new QPushButton(QStringLiteral("< Ver"), this), name);
    };
    const auto caption = [this](const QString& text) { return new QLabel(text, this); };

    // The filters.
    auto* top = new QGridLayout;
    auto* pictures = new QHBoxLayout;
    Command17 = pictureButton(this, pictures, "Command17", QStyle::SP_FileDialogDetailedView,
                              QStringLiteral("Relatórios"));
    Command16 =
        pictureButton(this, pictures, "Command16", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    top->addLayout(pictures, 0, 0, 2, 1, Qt::AlignTop);

    A1 = named(new QComboBox(this), "A1");
    A1->addItems(m_book.states);
    top->addWidget(caption(QStringLiteral("TIPO:")), 0, 1);
    top->addWidget(A1, 1, 1);

    D1 = field(this, "D1", DateMask);
    D2 = field(this, "D2", DateMask);
    m_periodButton = see(m_book.periodButton);
    top->addWidget(caption(QStringLiteral("DT.INICIAL:")), 0, 2);
    top->addWidget(D1, 1, 2);
    top->addWidget(caption(QStringLiteral("DT.FINAL:")), 0, 3);
    top->addWidget(D2, 1, 3);
    top->addWidget(m_periodButton, 1, 4);
    addPeriodChoice(top);

    c4 = combo(this, "c4");
    Command2 = see("Command2");
    c6 = makePartyBox();
    m_partyButton = see(m_book.partyButton);
    C10 = combo(this, "C10");
    Command3 = see("Command3");
    top->addWidget(caption(QStringLiteral("TIPO:")), 2, 1);
    top->addWidget(c4, 3, 1, 1, 2);
    top->addWidget(Command2, 3, 3);
    top->addWidget(caption(m_book.partyCaption), 2, 4, 1, 2);
    top->addWidget(c6, 3, 4, 1, 2);
    top->addWidget(m_partyButton, 3, 6);
    top->addWidget(caption(QStringLiteral("PLANO DE CONTAS:")), 2, 7);
    top->addWidget(C10, 3, 7);
    top->addWidget(Command3, 3, 8);
    top->setColumnStretch(5, 2);
    top->setColumnStretch(7, 2);
    outer->addLayout(top);

    // The list and its total.
    m_model = makeModel();
    // addList() sizes the columns by the model's headings, so the model has to be made first.
    const auto list = accountsearchparts::addList(this, outer, m_model, m_context.messages);
    DBGrid1 = list.grid;
    TL = list.total;

    // The settlement panel.
    auto* panel = new QGroupBox(m_book.panelCaption, this);
    auto* p = new QGridLayout(panel);
    const auto label = [panel](const char* name) { return accountsearchparts::panelValue(panel, name); };
    CD = combo(panel, "CD");
    Q1 = label("Q1");
    Q2 = label("Q2");
    Q3 = label("Q3");
    Q3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Q4 = label("Q4");
    Q5 = field(panel, "Q5", DateMask);
    Q6 = field(panel, "Q6");
    Q6->setAlignment(Qt::AlignRight);
    Command4 = named(new QPushButton(m_book.settleCaption, panel), "Command4");
    Estorno = named(new QPushButton(QStringLiteral("Estorna baixa"), panel), "Estorno");
    layOutPanel(panel, p);
    outer->addWidget(panel);

    std::vector<QWidget*> order = {
        A1, D1, D2, m_periodButton, c4, Command2, c6, m_partyButton, C10, Command3, DBGrid1, CD};
    // The controls in m_panelTabs come between CD and Q5. With two of them the chain holds 18
    // widgets joined by 17 setTabOrder() calls; with none, 16 joined by 15.
    order.insert(order.end(), m_panelTabs.begin(), m_panelTabs.end());
    order.insert(order.end(), {Q5, Q6, Command4, Estorno});
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    resize(m_book.size);
}

void AccountSearchWindow::wire()
{
    auto* conventions = InputConventions::install(this);
    conventions->keepCaret(CD);
    conventions->settleOnExit(D1, [this] { keepValidDate(D1); });
    // Leaving the end date settles the start date as well, so the whole period is valid even when
    // D1 was never visited.
    conventions->settleOnExit(D2, [this] {
        keepValidDate(D1);
        keepValidDate(D2);
    });
    conventions->settleOnExit(Q5, [this] { keepValidDate(Q5); });
    conventions->decimalField(Q6);
    // An emptied amount becomes "0,00". Other text is rewritten only when the book asks for it:
    // "12,5" then turns into "12,50", while text that Money cannot parse stays as typed.
    conventions->settleOnExit(Q6, [this] {
        if (Q6->text().isEmpty()) {
            Q6->setText(Zero);
        } else if (m_book.formatsAmount) {
            if (const auto value = Money::parse(Q6->text()))
                Q6->setText(value->toString(2));
        }
    });
    conventions->onExit(CD, [this] { LoadSettlementPanel(); });
    wireBook(conventions);
    // Installed after the conventions, so they see the focus first.
    CD->installEventFilter(this);

    connect(m_periodButton, &QPushButton::clicked, this, &AccountSearchWindow::periodList);
    connect(Command2, &QPushButton::clicked, this, &AccountSearchWindow::typeList);
    connect(m_partyButton, &QPushButton::clicked, this, &AccountSearchWindow::partyList);
    connect(Command3, &QPushButton::clicked, this, &AccountSearchWindow::planList);
    connect(DBGrid1, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { handOver(index.row()); });
    onTriggered({m_menuEntries[0], Command17}, this, [this] { openReports(); });
    onTriggered({m_menuEntries[1], Command16}, this, [this] { close(); });
    connect(Command4, &QPushButton::clicked, this, &AccountSearchWindow::Settle);
    connect(Estorno, &QPushButton::clicked, this, &AccountSearchWindow::ReverseSettlement);
}

bool AccountSearchWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the control number starts a new settlement; coming back from a message does not.
    if (watched == CD && event->type() == QEvent::FocusIn &&
        !accountsearchparts::returnedFromAnotherWindow(event))
        clearPanel();
    // The event goes on to its normal handling, so CD still takes the focus after the panel was
    // cleared.
    return QWidget::eventFilter(watched, event);
}

QString AccountSearchWindow::partyFilter() const
{
    return c6->currentText();
}

QString AccountSearchWindow::typeFilter() const
{
    return c4->currentText();
}

QString AccountSearchWindow::planFilter() const
{
    return C10->currentText();
}

AccountQuery::State AccountSearchWindow::state() const
{
    // Only the book's second state means Settled; other texts, the first entry among them, mean
    // Open. value(1) gives an empty string instead of failing when the book lists fewer than two
    // states.
    return A1->currentText() == m_book.states.value(1) ? AccountQuery::State::Settled
                                                       : AccountQuery::State::Open;
}

void AccountSearchWindow::keepValidDate(QLineEdit* field)
{
    accountsearchparts::keepValidDate(m_context, field);
}

void AccountSearchWindow::showList(const AccountQuery& query)
{
    accountsearchparts::showList(m_context, m_book.accounts.file, m_model, TL, query);
}

void AccountSearchWindow::stateList()
{
    // Only the state in A1 goes into this query; the period and the filter boxes play no part.
    showList(AccountQuery::allOf(state()));
}

void AccountSearchWindow::leaveStateList()
{
    QWidget* now = QApplication::focusWidget();
    // When the focus went into the list, the list stays as it is, so the row the user is choosing
    // is not reloaded under them. isAncestorOf() covers the grid's inner widgets.
    if (now && (now == DBGrid1 || DBGrid1->isAncestorOf(now)))
        return;
    // A list already in this state stays, even a filtered one: with one party's open accounts
    // shown, leaving A1 on open changes nothing, while switching it to settled lists all settled
    // accounts.
    const auto& shown = m_model->shownQuery();
    if (shown && shown->state == state())
        return;
    stateList();
}

void AccountSearchWindow::filteredList(QComboBox* control, AccountQuery::Filter filter)
{
    // An empty box leaves the current list in place. Filters do not combine: with c4 and c6 both
    // filled, Command2 lists by c4 alone, within the state and the period.
    if (control->currentText().isEmpty())
        return;
    // The query below reads both fields, so they are settled here instead of relying on the focus
    // having left them.
    keepValidDate(D1);
    keepValidDate(D2);
    showList(AccountQuery::filtered(state(), filter, control->currentText(), dates::fromDisplay(D1->text()),
                                    dates::fromDisplay(D2->text())));
}

void AccountSearchWindow::typeList()
{
    filteredList(c4, AccountQuery::Filter::Type);
}

void AccountSearchWindow::partyList()
{
    filteredList(c6, AccountQuery::Filter::Party);
}

void AccountSearchWindow::planList()
{
    filteredList(C10, AccountQuery::Filter::Plan);
}

void AccountSearchWindow::handOver(int row)
{
    const QString code = m_model->codeAt(row);
    // Without a code or a window registry there is nothing to hand over, and the search stays
    // open.
    if (code.isEmpty() || !m_context.windows)
        return;
    // The cast gives null when the window opened is no AccountEntryWindow; the search closes all
    // the same and no account is shown.
    auto* entry =
        qobject_cast<AccountEntryWindow*>(m_context.windows->open(QString::fromLatin1(m_book.entryWindow)));
    // From here on only the locals `entry` and `code` are used, so the hand-over does not depend
    // on this window after it has closed.
    close();
    if (entry)
        entry->showAccount(code);
}

void AccountSearchWindow::openReports()
{
    const QString name = QString::fromLatin1(m_book.reportsWindow);
    // A reports window the registry does not know is not opened, and the click does nothing.
    if (!m_context.windows || !m_context.windows->contains(name))
        return;
    QWidget* reports = m_context.windows->open(name);
    if (!reports || !m_book.reportsTakePeriod)
        return;
    // The fields are matched by object name, so the reports window receives the period only in its
    // own D1 and D2; one it lacks is skipped. The texts are copied as they stand, and
    // AccountReportsWindow makes them valid when it prints.
    for (QLineEdit* date : {D1, D2})
        if (auto* target = reports->findChild<QLineEdit*>(date->objectName()))
            target->setText(date->text());
}

void AccountSearchWindow::clearPanel()
{
    // This empties only the typed text; the entries in the list of CD stay.
    CD->setEditText(QString());
    // An empty Q1 is the sign that no account is loaded: Settle() and ReverseSettlement() return
    // at once while it is empty.
    for (QLabel* label : {Q1, Q2, Q3, Q4})
        label->clear();
    clearBookPanel();
    Q5->clear();
    Q6->clear();
}

void AccountSearchWindow::LoadSettlementPanel()
{
    // The code is written back in the form panelCode() gives it, so the user sees the very code
    // that is looked up.
    CD->setEditText(AccountSettlement::panelCode(CD->currentText()));
    guarded([this] {
        const auto account = m_settlement->load(CD->currentText());
        // An unknown code leaves the labels untouched. After a fresh entry into CD they are blank,
        // so the panel's buttons then do nothing.
        if (!account)
            return;
        Q1->setText(account->party);
        Q2->setText(account->document);
        Q3->setText(account->amount.toString(2));
        // The account's full amount is proposed as the payment, and the user may change it before
        // settling.
        Q6->setText(account->amount.toString(2));
        Q4->setText(dates::toDisplay(account->due));
        showBookPanel(*account);
    });
    // This runs for an unknown code or a failed load too: the date becomes today's and the focus
    // moves on to Q5.
    Q5->setText(dates::toDisplay(m_context.clock.today()));
    Q5->setFocus(Qt::OtherFocusReason);
}

void AccountSearchWindow::Settle()
{
    // The button can be triggered while Q5 or Q6 still holds an edit, so that edit is committed
    // before the fields are read.
    InputConventions::commitFocusedField(this);
    if (Q1->text().isEmpty())
        return;
    // An empty or unreadable Q6 leaves the amount as a new order has it.
    AccountSettlementOrder order;
    order.code = AccountSettlement::panelCode(CD->currentText());
    order.date = dates::fromDisplay(Q5->text());
    order.form = panelForm();
    // What is paid is whole centavos, as typed amounts are everywhere: "10,005" pays 10,01.
    if (!Q6->text().isEmpty())
        if (const auto typed = Money::parse(Q6->text()))
            order.amount = typed->rounded(2, Rounding::HalfAwayFromZero);
    // The pointer to postCash tells the shared routine which flag the cash question sets. A
    // refusal or a failure ends here with the panel still filled, so the user can correct it and
    // try again.
    if (!accountsearchparts::settleFromPanel(m_context, *m_settlement, order, m_book.cashQuestion,
                                             &AccountSettlementOrder::postCash))
        return;
    // Reached only after the settlement is written; the last query runs again so that rows and
    // total follow the change.
    accountsearchparts::showListAgain(m_context, m_book.accounts.file, m_model, TL);
    clearPanel();
    CD->setFocus(Qt::OtherFocusReason);
}

void AccountSearchWindow::ReverseSettlement()
{
    if (Q1->text().isEmpty())
        return;
    // A reversal needs only the code; the date and the amount in the panel play no part.
    const QString code = AccountSettlement::panelCode(CD->currentText());
    const QString notDone = QStringLiteral("A baixa não foi estornada; nada foi gravado.");
    QString refusal;
    // The refusal is looked up before the question, so the user is not asked to confirm a reversal
    // that would be turned down.
    if (!guarded([&] { refusal = m_settlement->reversalRefusal(code); }, notDone))
        return;
    if (!refusal.isEmpty()) {
        m_context.messages.warn(refusal);
        return;
    }
    if (m_context.messages.show(AccountSettlement::reversalQuestion(code), MessageService::Buttons::YesNo,
                                MessageService::Icon::Question) != MessageService::Answer::Yes)
        return;
    AccountSettlementOutcome outcome;
    // The account may change while the question is open, so the outcome of reverse() is checked as
    // well, despite the earlier refusal test.
    if (!guarded([&] { outcome = m_settlement->reverse(code); }, notDone))
        return;
    if (!outcome.ok) {
        m_context.messages.warn(outcome.message);
        return;
    }
    m_context.messages.show(outcome.message);
    accountsearchparts::showListAgain(m_context, m_book.accounts.file, m_model, TL);
    clearPanel();
    // The cursor returns to the control number, ready for the next account.
    CD->setFocus(Qt::OtherFocusReason);
}

} // namespace tervix
