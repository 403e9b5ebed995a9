#include "cash/windows/CAIXA.h"

#include "data/Codes.h"
#include "ticket/SaleRecorder.h"
#include "ticket/TicketHeaderStore.h"

#include "accounts/AccountSettlement.h"
#include "cash/CashBook.h"
#include "cash/CashListModel.h"
#include "cash/CashReports.h"
#include "cash/DayCashPrint.h"
#include "cash/windows/ABRECX.h"
#include "catalogue/PickList.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/SalonProfile.h"
#include "foundation/UserSession.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/ListStops.h"
#include "foundation/widgets/ShownFigures.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"
#include "payables/PayableSettlement.h"
#include "receivables/ReceivableSettlement.h"
#include "reports/widgets/ReportControl.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tervix {

namespace {

// Header texts padded with blanks; each column as wide as its padded header.
const QList<std::pair<QString, int>> FormColumns{{QStringLiteral("Valor"), 22},
                                                 {QStringLiteral("Forma de Pagamento"), 25}};

// The entry list asks for the room of its columns up to "Valor", the column a cash book is read
// by: the day's amounts show as the window opens, without scrolling sideways. The window still
// takes no more than the screen has (CenterForm), so a narrower screen or a larger font scrolls.
class EntryList : public QTableView
{
public:
    using QTableView::QTableView;

    QSize sizeHint() const override
    {
        QSize hint = QTableView::sizeHint();
        if (!model())
            return hint;
        int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
        for (int c = 0; c <= CashListModel::Amount && c < model()->columnCount(); ++c)
            width += horizontalHeader()->sectionSize(c);
        hint.setWidth(qMax(hint.width(), width));
        return hint;
    }
};

// Read-only, whole rows selected, no row numbers, each column as wide as its header text.
void setUpGrid(QTableView* grid)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    const QFontMetrics fm(grid->font());
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        grid->setColumnWidth(c,
                             fm.horizontalAdvance(grid->model()->headerData(c, Qt::Horizontal).toString()));
}

void setUpGrid(QTableWidget* grid, const QList<std::pair<QString, int>>& columns)
{
    grid->setColumnCount(columns.size());
    for (int c = 0; c < columns.size(); ++c)
        grid->setHorizontalHeaderItem(
            c, new QTableWidgetItem(columns[c].first.leftJustified(columns[c].second)));
    setUpGrid(static_cast<QTableView*>(grid));
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption = {})
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// The open list of `box` as wide as its longest entry, however narrow the box.
void fitListToNames(QComboBox* box)
{
    QAbstractItemView* list = box->view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width() +
                          2 * list->frameWidth());
}

QLabel* figure(QWidget* parent, const char* name)
{
    auto* l = new QLabel(QStringLiteral("0,00"), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background: white"));
    return l;
}

} // namespace

CAIXA::CAIXA(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Caixa"));
    auto* outer = new QVBoxLayout(this);

    auto* toolbar = new QHBoxLayout;
    Command16 = button(this, "Command16", QStringLiteral("Grava"));
    Command23 = button(this, "Command23", QStringLiteral("Pesquisa"));
    Command11 = button(this, "Command11", QStringLiteral("Apaga"));
    Command5 = button(this, "Command5", QStringLiteral("Relatórios"));
    Command9 = button(this, "Command9", QStringLiteral("Cartão"));
    Command7 = button(this, "Command7", QStringLiteral("Volta"));
    Command13 = button(this, "Command13", QStringLiteral("01- ABRE CAIXA"));
    Command12 = button(this, "Command12", QStringLiteral("02- FECHA CAIXA"));
    Command10 = button(this, "Command10", QStringLiteral("03- IMPRIME CAIXA"));
    for (QPushButton* b :
         {Command16, Command23, Command11, Command5, Command9, Command7, Command13, Command12, Command10})
        toolbar->addWidget(b);
    outer->addLayout(toolbar);

    auto* entry = new QGridLayout;
    A2 = new QComboBox(this);
    A2->setObjectName(QStringLiteral("A2"));
    A3 = new QLineEdit(this);
    A3->setObjectName(QStringLiteral("A3"));
    A4 = new QComboBox(this);
    A4->setObjectName(QStringLiteral("A4"));
    A4->setEditable(true);
    A4->setInsertPolicy(QComboBox::NoInsert);
    A6 = new QLineEdit(this);
    A6->setObjectName(QStringLiteral("A6"));
    A5 = new QLineEdit(QStringLiteral("0,00"), this);
    A5->setObjectName(QStringLiteral("A5"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Command1 = button(this, "Command1", QStringLiteral("?"));
    // The type and the plan take their width from the window, not from the longest payment form
    // or plan of accounts the salon typed: one long name would widen the window past the screen,
    // and the toolbar's last buttons ("02- FECHA CAIXA", "03- IMPRIME CAIXA") with it. Their lists
    // open as wide as their names (fitListToNames, at every load).
    for (QComboBox* box : {A4, Combo1}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(10);
    }
    const QList<std::pair<QString, QWidget*>> fields{
        {QStringLiteral("OPERAÇÃO:"), A2}, {QStringLiteral("Nº Documento:"), A3},
        {QStringLiteral("Tipo:"), A4},     {QStringLiteral("Descritivo do lançamento:"), A6},
        {QStringLiteral("Valor:"), A5},    {QStringLiteral("Plano de contas:"), Combo1}};
    for (int i = 0; i < fields.size(); ++i) {
        entry->addWidget(new QLabel(fields[i].first, this), 0, i);
        entry->addWidget(fields[i].second, 1, i);
    }
    entry->addWidget(Command1, 1, fields.size());
    outer->addLayout(entry);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    Grid1 = new EntryList(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    m_list = new CashListModel(m_context.folder, this);
    Grid1->setModel(m_list);
    setUpGrid(Grid1);
    StripeGrid(Grid1);
    left->addWidget(Grid1);
    left->addWidget(
        new QLabel(QStringLiteral("PARA SELECIONAR UM LANÇAMENTO, DE UM DUPLO CLIQUE SOBRE O MESMO."), this));
    auto* right = new QVBoxLayout;
    Grid2 = new QTableWidget(this);
    Grid2->setObjectName(QStringLiteral("Grid2"));
    setUpGrid(Grid2, FormColumns);
    // The two columns of the payment forms stay in view, "Forma de Pagamento" whole.
    Grid2->setMinimumWidth(Grid2->horizontalHeader()->length() +
                           Grid2->verticalScrollBar()->sizeHint().width() + 2 * Grid2->frameWidth());
    Command6 = button(this, "Command6", QStringLiteral("Totalizar >"));
    TT1 = figure(this, "TT1");
    right->addWidget(Grid2);
    right->addWidget(Command6);
    right->addWidget(new QLabel(QStringLiteral("TOTAL:"), this));
    right->addWidget(TT1);
    lists->addLayout(left, 3);
    lists->addLayout(right, 1);
    outer->addLayout(lists);

    auto* bottom = new QGridLayout;
    A1 = new QLineEdit(this);
    A1->setObjectName(QStringLiteral("A1"));
    A1->setInputMask(QStringLiteral("99/99/9999; "));
    Command3 = button(this, "Command3", QStringLiteral("POR DATA"));
    Command4 = button(this, "Command4", QStringLiteral("VER TODOS"));
    n1 = new QLineEdit(this);
    n1->setObjectName(QStringLiteral("n1"));
    Command2 = button(this, "Command2", QStringLiteral("EXCLUIR COMANDA"));
    VP = figure(this, "VP");
    A7 = figure(this, "A7");
    A7->setStyleSheet(QStringLiteral("background: white; color: red"));
    A8 = figure(this, "A8");
    A9 = figure(this, "A9");
    AX = figure(this, "AX");
    // The day's or the book's debits, credits and balance are listed with the entries.
    tellWhenListStops(m_list, Grid1, m_context.messages, {A7, A8, A9});
    bottom->addWidget(new QLabel(QStringLiteral("DATA:"), this), 0, 0);
    bottom->addWidget(A1, 1, 0);
    bottom->addWidget(Command3, 1, 1);
    bottom->addWidget(Command4, 1, 2);
    bottom->addWidget(new QLabel(QStringLiteral("EXCLUSÃO DE COMANDA PELO NÚMERO:"), this), 0, 3);
    bottom->addWidget(n1, 1, 3);
    bottom->addWidget(Command2, 1, 4);
    const QList<std::pair<QString, QLabel*>> figures{{QStringLiteral("VENDAS À PRAZO:"), VP},
                                                     {QStringLiteral("VALOR DÉBITOS:"), A7},
                                                     {QStringLiteral("VALOR CRÉDITOS:"), A8},
                                                     {QStringLiteral("SALDO DO CAIXA:"), A9},
                                                     {QStringLiteral("SALDO GERAL:"), AX}};
    for (int i = 0; i < figures.size(); ++i) {
        bottom->addWidget(new QLabel(figures[i].first, this), 2, i);
        bottom->addWidget(figures[i].second, 3, i);
    }
    outer->addLayout(bottom);

    NOME = new QLabel(this);
    NOME->setObjectName(QStringLiteral("NOME"));
    NOME->hide();
    NN = new QLineEdit(this);
    NN->setObjectName(QStringLiteral("NN"));
    NN->hide();

    // Enter order of the entry row, then the save button; the date comes after the toolbar.
    setTabOrder(A2, A3);
    setTabOrder(A3, A4);
    setTabOrder(A4, A6);
    setTabOrder(A6, A5);
    setTabOrder(A5, Combo1);
    setTabOrder(Combo1, Command16);

    auto* conventions = InputConventions::install(this);
    // An amount left empty stays empty: saving refuses it rather than storing zero.
    conventions->decimalField(A5);
    conventions->keepCaret(A1);
    conventions->onExit(A1, [this] {
        if (!dates::fromDisplay(A1->text()).isValid())
            A1->setText(dates::toDisplay(m_context.clock.today()));
    });

    connect(Command16, &QPushButton::clicked, this, &CAIXA::save);
    connect(Command11, &QPushButton::clicked, this, &CAIXA::deleteEntry);
    connect(Command7, &QPushButton::clicked, this, &QWidget::close);
    connect(Command13, &QPushButton::clicked, this, &CAIXA::openCash);
    connect(Command12, &QPushButton::clicked, this, &CAIXA::closeCash);
    connect(Command3, &QPushButton::clicked, this, &CAIXA::viewByDate);
    connect(Command2, &QPushButton::clicked, this, &CAIXA::deleteTicket);
    connect(Command4, &QPushButton::clicked, this, &CAIXA::viewAll);
    connect(Command6, &QPushButton::clicked, this, &CAIXA::totalize);
    connect(Command1, &QPushButton::clicked, this, [this] {
        m_context.messages.show(
            QStringLiteral("O plano de contas é cadastrado no módulo Contas a pagar e receber."));
    });
    connect(Grid1, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { selectRow(index.row()); });
    // The windows of the cash search, the cash report and the card sales are opened when the
    // program has them.
    const auto opener = [this](const QString& name, bool modal) {
        if (m_context.windows && m_context.windows->contains(name)) {
            if (modal)
                m_context.windows->openModal(name);
            else
                m_context.windows->open(name);
        }
    };
    connect(Command23, &QPushButton::clicked, this, [opener] { opener(QStringLiteral("BUSCAIXA"), true); });
    connect(Command5, &QPushButton::clicked, this, [opener] { opener(QStringLiteral("Impecx"), true); });
    connect(Command9, &QPushButton::clicked, this, [opener] { opener(QStringLiteral("CARTOES"), false); });

    // The menu bar repeats the toolbar.
    auto* menu = new QMenuBar(this);
    outer->setMenuBar(menu);
    const QList<std::tuple<const char*, QString, QPushButton*>> entries{
        {"gf", QStringLiteral("Grava"), Command16},   {"fdf", QStringLiteral("Pesquisa"), Command23},
        {"fd", QStringLiteral("Apaga"), Command11},   {"sd", QStringLiteral("Relatórios"), Command5},
        {"gfgf", QStringLiteral("Cartão"), Command9}, {"as", QStringLiteral("Volta"), Command7}};
    for (const auto& [name, caption, target] : entries) {
        QAction* a = menuEntry(menu, name, caption);
        connect(a, &QAction::triggered, target, &QPushButton::click);
    }
    QMenu* others = menu->addMenu(QStringLiteral("Outros"));
    others->menuAction()->setObjectName(QStringLiteral("dfdfd"));
    QAction* coupon = menuEntry(others, "fdfdf", QStringLiteral("Impressão Cupom"));
    connect(coupon, &QAction::triggered, this, &CAIXA::printCoupon);
    connect(Command10, &QPushButton::clicked, this, &CAIXA::printDay);
    Report1 = new ReportControl(m_context, ReportDestination::Window, QStringLiteral("Report1"), this);

    load();
    A2->setFocus(Qt::OtherFocusReason);
    CenterForm(this);
}

bool CAIXA::guard(const std::function<void()>& action)
{
    return runGuarded(m_context.messages, action);
}

void CAIXA::printDay()
{
    // The day's report carries the balances shown: none is printed in place of a figure refused.
    if (const auto reason = ShownFigures::refused({A9, VP})) {
        m_context.messages.warn(*reason);
        return;
    }
    const cashreports::DayCaptions captions{A9->text(), VP->text(), m_context.session.salonName};
    if (guard([&] {
            cashreports::fillDayBuffer(m_context.folder, fieldDate(), captions, m_context.clock.time());
        }))
        Report1->run(cashreports::dayReport());
}

void CAIXA::printCoupon()
{
    if (const auto reason = ShownFigures::refused({A7, A8, A9})) {
        m_context.messages.warn(*reason);
        return;
    }
    daycashprint::CouponContent content;
    content.salonName = m_context.session.salonName;
    content.day = fieldDate();
    for (int r = 0; r < m_list->rowCount(); ++r) {
        const QStringList cells = m_list->cells(r);
        content.entries << daycashprint::ShownEntry{
            cells[CashListModel::Operation], cells[CashListModel::History], cells[CashListModel::Amount]};
    }
    content.debits = A7->text();
    content.credits = A8->text();
    content.balance = A9->text();
    QString error;
    if (!daycashprint::writeToReceiptPrinter(daycashprint::receiptPrinterDevice(),
                                             daycashprint::couponBytes(content), &error))
        m_context.messages.warn(error);
}

QDate CAIXA::fieldDate() const
{
    const QDate d = dates::fromDisplay(A1->text());
    return d.isValid() ? d : m_context.clock.today();
}

void CAIXA::load()
{
    A4->clear();
    Combo1->clear();
    A2->clear();
    m_picked.reset();
    m_list->clear();
    Grid2->setRowCount(0);
    // Each list that cannot be read stays empty; the load goes on.
    try {
        for (const QString& form : picklist::read(m_context.folder, QStringLiteral("fp.mdb"))) {
            A4->addItem(form);
            const int r = Grid2->rowCount();
            Grid2->insertRow(r);
            Grid2->setItem(r, 0, new QTableWidgetItem(QStringLiteral("0,00")));
            Grid2->setItem(r, 1, new QTableWidgetItem(form));
        }
    } catch (const DataError&) {
    }
    StripeGrid(Grid2);
    for (const char* file : {"cp3.mdb", "r3.mdb"}) {
        try {
            Combo1->addItems(picklist::read(m_context.folder, QString::fromLatin1(file)));
        } catch (const DataError&) {
        }
    }
    A4->setCurrentIndex(-1);
    Combo1->setCurrentIndex(-1);
    fitListToNames(A4);
    fitListToNames(Combo1);
    A7->setText(QStringLiteral("0,00"));
    A8->setText(QStringLiteral("0,00"));
    A9->setText(QStringLiteral("0,00"));
    A5->setText(QStringLiteral("0,00"));
    A1->setText(dates::toDisplay(m_context.clock.today()));
    try {
        NOME->setText(SalonProfile::load(m_context.folder).name);
    } catch (const DataError&) {
    }
    A2->addItems({CashEntry::debit(), CashEntry::credit()});
    A2->setCurrentIndex(0);
    CARREGA();
}

void CAIXA::showDay(const QDate& day, ShownFigures& figures)
{
    m_picked.reset();
    m_listedDay = day;
    if (figures.show({A7, A8, A9}, [&] {
            m_list->showDay(day);
            showTotals(CashBook(m_context.folder).totalsOn(day));
        }))
        return;
    // The operation the refused amount is not in keeps its figure; the balance has none.
    const CashBook book(m_context.folder);
    for (const auto& [box, operation] :
         {std::pair{A7, CashEntry::debit()}, std::pair{A8, CashEntry::credit()}})
        figures.show({box},
                     [&] { box->setText(CashBook::totalAmount(book.operationTotalOn(day, operation))); });
}

void CAIXA::showAll(ShownFigures& figures)
{
    m_picked.reset();
    m_listedDay.reset();
    figures.show({A7, A8, A9}, [&] {
        m_list->showAll();
        showTotals(CashBook(m_context.folder).bookTotals());
    });
}

void CAIXA::showTotals(const CashTotals& totals)
{
    A7->setText(CashBook::totalAmount(totals.debits));
    A8->setText(CashBook::totalAmount(totals.credits));
    A9->setText(CashBook::totalAmount(totals.balance()));
}

void CAIXA::CARREGA()
{
    m_picked.reset();
    m_list->clear();
    ShownFigures figures(m_context.messages);
    showDay(m_context.clock.today(), figures);
    showBalances(figures);
}

void CAIXA::showBalances(ShownFigures& figures)
{
    CashBook book(m_context.folder);
    figures.show({AX}, [&] { AX->setText(CashBook::totalAmount(book.bookTotals().balance())); });
    figures.show({VP}, [&] { VP->setText(CashBook::totalAmount(book.openReceivablesOn(fieldDate()))); });
}

void CAIXA::reread()
{
    const int scrolled = Grid1->verticalScrollBar()->value();
    const auto picked = m_picked;
    // Said when the window's own actions meet it; here the empty boxes' tips say why.
    ShownFigures figures(m_context.messages, ShownFigures::Telling::Quiet);
    if (m_listedDay)
        showDay(*m_listedDay, figures);
    else
        showAll(figures);
    m_picked = picked;
    if (m_picked) {
        // Still held out of the list, wherever it stands now; gone when another window deleted it.
        const int row = m_list->rowOf(m_picked->rowid);
        if (row < 0) {
            m_picked.reset();
        } else {
            m_list->takeRow(row);
            m_picked->row = row;
        }
    }
    showBalances(figures);
    // The list stays where it was scrolled to.
    Grid1->doItemsLayout();
    Grid1->verticalScrollBar()->setValue(scrolled);
}

bool CAIXA::event(QEvent* e)
{
    // The window stays open all day while the ticket, the account searches and the other books
    // post and undo: whenever it comes back to the front (chosen again from the menu, clicked, a
    // window closed over it) its list, totals and balances are read again, so they never disagree
    // with each other or with the book. A book that cannot be read now keeps what it shows; the
    // next action of the window says why.
    if (e->type() == QEvent::WindowActivate && isVisible()) {
        try {
            reread();
        } catch (const std::exception&) {
        }
    }
    return QWidget::event(e);
}

void CAIXA::save()
{
    if (A6->text().isEmpty()) {
        m_context.messages.show(
            QStringLiteral("O campo [Descritivo / Histórico], não pode ficar em branco."));
        A2->setFocus();
        return;
    }
    if (A2->currentText().isEmpty()) {
        m_context.messages.show(QStringLiteral("O campo [Operação], não pode ficar em branco."));
        A2->setFocus();
        return;
    }
    // The menu may save while the date still has the focus: its exit rule applies here as well,
    // so no invalid date reaches the book.
    CashEntry e;
    e.date = fieldDate();
    const auto amount = CashBook::typedAmount(A5->text());
    if (!amount) {
        m_context.messages.warn(QStringLiteral("Valor inválido."));
        A5->setFocus();
        return;
    }
    e.operation = A2->currentText();
    e.document = A3->text();
    e.type = A4->currentText();
    e.amount = *amount;
    e.history = A6->text();
    e.plan = Combo1->currentText();
    e.salonName = NOME->text();
    if (!guard([&] { NN->setText(CashBook(m_context.folder).add(e, CashBook::handEntry())); }))
        return;
    Combo1->setEditText(QString());
    A3->clear();
    A4->setEditText(QString());
    A6->clear();
    A5->setText(QStringLiteral("0,00"));
    A1->setText(dates::toDisplay(m_context.clock.today()));
    A2->setFocus();
    ShownFigures figures(m_context.messages);
    showBalances(figures);
    showDay(m_context.clock.today(), figures);
}

void CAIXA::selectRow(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const QStringList cells = m_list->cells(row);
    A2->setCurrentIndex(A2->findText(cells[CashListModel::Operation]));
    A3->setText(cells[CashListModel::Document]);
    A4->setEditText(cells[CashListModel::Type]);
    A6->setText(cells[CashListModel::History]);
    A5->setText(cells[CashListModel::Amount]);
    Combo1->setEditText(cells[CashListModel::Plan]);
    NN->setText(cells[CashListModel::Code]);
    A1->setText(cells[CashListModel::Date]);
    // The picked row leaves the list while it is held; a "Não" to its deletion puts it back. It is
    // held before the message, which the window's coming back to the front follows.
    m_picked = PickedRow{row, m_list->takeRow(row)};
    m_context.messages.show(QStringLiteral("Conta selecionada."));
}

// "EXCLUIR COMANDA": the whole visit goes, as one unit, with exactly the rows its recording
// posted (a hand entry or a settlement's credit that shares the number stays).
void CAIXA::deleteTicket()
{
    const QString typed = n1->text().trimmed();
    if (typed.isEmpty())
        return;
    const QString number = padCode(typed, TicketHeaderStore::NumberWidth);
    n1->setText(number);
    // A ticket that does not exist, or may not go yet, is told before any question is asked.
    const auto refusal = [&] {
        return SaleRecorder(m_context.folder).deleteTicket(number, SaleRecorder::Deletion::Check).message;
    };
    if (!askDeletion(m_context.messages, refusal, SaleRecorder::confirmDeletion(number)))
        return;
    // A cash code the deletion frees may be given to the next posting: let go of the picked one.
    NN->clear();
    m_picked.reset();
    guard([&] { m_context.messages.show(SaleRecorder(m_context.folder).deleteTicket(number).message); });
    n1->clear();
    viewByDate();
    // The deletion took the ticket's cash entries and its receivable with it: the book's balance
    // and the credit sales show the files as they now stand, not as the window opened.
    ShownFigures figures(m_context.messages);
    showBalances(figures);
}

void CAIXA::deleteEntry()
{
    // A settlement's entry is judged by the book that settled it: it stays while that settlement
    // stands, and goes alone once it no longer does.
    const AccountSettlement receipts(m_context.folder, nullptr, ReceivableSettlement::book());
    const AccountSettlement payments(m_context.folder, nullptr, PayableSettlement::book());
    const posting::SettlementBooks books{&receipts, &payments};
    // An entry that may not go alone (a posting's row) is told before any question is asked, and
    // kept as a "Não" keeps it.
    const auto refusal = [&] { return CashBook(m_context.folder).removalRefusal(NN->text(), books); };
    if (!askDeletion(m_context.messages, refusal,
                     QStringLiteral("Deseja realmente apagar este lançamento?"))) {
        if (m_picked) {
            m_list->putBack(m_picked->row, m_picked->rowid);
            m_picked.reset();
        }
        return;
    }
    // The code is let go whether or not the entry was still there: once freed, it may be given
    // to the next posting, which a second delete must not touch.
    const QString code = NN->text();
    NN->clear();
    guard([&] {
        const CashBook::Removal removal = CashBook(m_context.folder).remove(code, books);
        if (removal.removed)
            m_context.messages.show(QStringLiteral("Exclusão realizada com sucesso."));
        else if (!removal.refusal.isEmpty())
            m_context.messages.warn(removal.refusal);
    });
    A3->clear();
    A4->setEditText(QString());
    A6->clear();
    Combo1->setEditText(QString());
    load();
}

void CAIXA::viewByDate()
{
    A5->setText(QStringLiteral("0,00"));
    ShownFigures figures(m_context.messages);
    showDay(fieldDate(), figures);
}

void CAIXA::viewAll()
{
    A5->setText(QStringLiteral("0,00"));
    ShownFigures figures(m_context.messages);
    showAll(figures);
}

void CAIXA::totalize()
{
    TT1->setText(QStringLiteral("0"));
    TT1->setToolTip(QString());
    QStringList forms;
    for (int r = 0; r < Grid2->rowCount(); ++r)
        forms << (Grid2->item(r, 1) ? Grid2->item(r, 1)->text() : QString());
    if (forms.isEmpty())
        return;
    const auto clear = [this](const QString& reason) {
        for (int r = 0; r < Grid2->rowCount(); ++r) {
            if (QTableWidgetItem* item = Grid2->item(r, 0)) {
                item->setText(QString());
                item->setToolTip(reason);
            }
        }
        ShownFigures::empty({TT1}, reason);
    };
    ShownFigures figures(m_context.messages);
    figures.show(clear, [&] {
        Money sum;
        const QList<PaymentFormTotal> totals =
            CashBook(m_context.folder).totalsByPaymentForm(fieldDate(), forms);
        for (int r = 0; r < totals.size(); ++r) {
            Grid2->item(r, 0)->setText(CashBook::totalAmount(totals[r].total()));
            Grid2->item(r, 0)->setToolTip(QString());
            sum += totals[r].total();
        }
        TT1->setText(CashBook::totalAmount(sum));
    });
}

void CAIXA::openCash()
{
    if (m_context.windows)
        m_context.windows->openModal(QStringLiteral("ABRECX"));
}

void CAIXA::closeCash()
{
    if (!m_context.windows)
        return;
    // The withdrawal proposed is the balance of the closing's own day, today, whatever list the
    // window shows (the whole book, another date).
    QString balance;
    if (!guard([&] {
            const CashTotals day = CashBook(m_context.folder).totalsOn(m_context.clock.today());
            balance = CashBook::totalAmount(day.balance());
        }))
        return;
    if (auto* w = m_context.windows->get<FECHACX>(QStringLiteral("FECHACX"))) {
        w->A1->setText(balance);
        m_context.windows->openModal(QStringLiteral("FECHACX"));
    }
}

} // namespace tervix
