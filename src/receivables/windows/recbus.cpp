#include "receivables/windows/recbus.h"

#include "catalogue/widgets/EditPickList.h"
#include "clients/ClientStore.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/NameBox.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"
#include "receivables/AccountEntryStore.h"
#include "receivables/ReceivableLists.h"
#include "receivables/ReceivableSettlement.h"
#include "receivables/windows/AccountSearchParts.h"
#include "receivables/windows/Receber.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace tervix {

namespace {

const QString DateMask = QStringLiteral("99/99/9999; ");
const QString Zero = QStringLiteral("0,00");
const QString OpenAccounts = QStringLiteral("BUSCA A RECEBER");
const QString ReceivedAccounts = QStringLiteral("BUSCA RECEBIDAS");

} // namespace

recbus::recbus(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context),
      m_settlement(std::make_unique<ReceivableSettlement>(context.folder, context.clock))
{
    setObjectName(QStringLiteral("recbus"));
    setWindowTitle(QStringLiteral("Pesquisa - Receber"));
    build();
    wire();
    CenterForm(this);

    fillLists();
    TL->setText(Zero);
    guarded([this] { m_model->show(ReceivableQuery::everything()); });
    A1->setCurrentIndex(0);
    A1->setFocus(Qt::OtherFocusReason);
}

recbus::~recbus() = default;

template <class F> bool recbus::guarded(F&& action, const QString& notDone)
{
    return runGuarded(m_context.messages, std::forward<F>(action), notDone);
}

void recbus::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* menu = named(new QMenuBar(this), "menu");
    fggh = menuEntry(menu, "fggh", QStringLiteral("Relatórios"));
    hjhj = menuEntry(menu, "hjhj", QStringLiteral("Volta"));
    outer->setMenuBar(menu);

    const auto see = [this](const char* name) {
        return named(new QPushButton(QStringLiteral("< Ver"), this), name);
    };
    const auto caption = [this](const QString& text) { return new QLabel(text, this); };

    // The filters.
    auto* top = new QGridLayout;
    Command17 =
        pictureButton(this, "Command17", QStyle::SP_FileDialogDetailedView, QStringLiteral("Relatórios"));
    Command16 = pictureButton(this, "Command16", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(Command17);
    pictures->addWidget(Command16);
    top->addLayout(pictures, 0, 0, 2, 1, Qt::AlignTop);

    A1 = named(new QComboBox(this), "A1");
    A1->addItems({OpenAccounts, ReceivedAccounts});
    top->addWidget(caption(QStringLiteral("TIPO:")), 0, 1);
    top->addWidget(A1, 1, 1);

    D1 = field(this, "D1", DateMask);
    D2 = field(this, "D2", DateMask);
    Command6 = see("Command6");
    Option1 = named(new QRadioButton(QStringLiteral("Pelo Vencimento"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Pelo Emissão"), this), "Option2");
    Option1->setChecked(true);
    top->addWidget(caption(QStringLiteral("DT.INICIAL:")), 0, 2);
    top->addWidget(D1, 1, 2);
    top->addWidget(caption(QStringLiteral("DT.FINAL:")), 0, 3);
    top->addWidget(D2, 1, 3);
    top->addWidget(Command6, 1, 4);
    auto* options = new QVBoxLayout;
    options->addWidget(Option1);
    options->addWidget(Option2);
    top->addLayout(options, 0, 5, 2, 1);

    c4 = combo(this, "c4");
    Command2 = see("Command2");
    c6 = new NameBox(this, "c6", m_context.folder, ClientStore::nameIndex());
    Command1 = see("Command1");
    C10 = combo(this, "C10");
    Command3 = see("Command3");
    top->addWidget(caption(QStringLiteral("TIPO:")), 2, 1);
    top->addWidget(c4, 3, 1, 1, 2);
    top->addWidget(Command2, 3, 3);
    top->addWidget(caption(QStringLiteral("CLIENTE:")), 2, 4, 1, 2);
    top->addWidget(c6, 3, 4, 1, 2);
    top->addWidget(Command1, 3, 6);
    top->addWidget(caption(QStringLiteral("PLANO DE CONTAS:")), 2, 7);
    top->addWidget(C10, 3, 7);
    top->addWidget(Command3, 3, 8);
    top->setColumnStretch(5, 2);
    top->setColumnStretch(7, 2);
    outer->addLayout(top);

    // The list and its total.
    m_model = new ReceivableListModel(m_context.folder, this);
    const auto list = accountsearchparts::addList(this, outer, m_model);
    DBGrid1 = list.grid;
    TL = list.total;

    // The settlement panel.
    auto* panel = new QGroupBox(QStringLiteral("BAIXA DE CONTA A RECEBER:"), this);
    auto* p = new QGridLayout(panel);
    const auto label = [panel](const char* name) { return accountsearchparts::panelValue(panel, name); };
    const auto small = [panel](const QString& text) { return new QLabel(text, panel); };
    CD = combo(panel, "CD");
    Command5 = named(new QPushButton(QStringLiteral("< Ver"), panel), "Command5");
    Q1 = label("Q1");
    Q2 = label("Q2");
    Q3 = label("Q3");
    Q3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PP = label("PP");
    PP->setStyleSheet(QStringLiteral("color: red"));
    c9 = label("c9");
    tt = combo(panel, "tt");
    Q4 = label("Q4");
    Q5 = field(panel, "Q5", DateMask);
    Q6 = field(panel, "Q6");
    Q6->setAlignment(Qt::AlignRight);
    Command4 = named(new QPushButton(QStringLiteral("< Baixar "), panel), "Command4");

    p->addWidget(small(QStringLiteral("NR DE CONTROLE:")), 0, 0);
    p->addWidget(CD, 1, 0);
    p->addWidget(Command5, 1, 1);
    p->addWidget(small(QStringLiteral("CLIENTE:")), 0, 2);
    p->addWidget(Q1, 1, 2, 1, 2);
    p->addWidget(small(QStringLiteral("NR.DOC:")), 0, 4);
    p->addWidget(Q2, 1, 4);
    p->addWidget(small(QStringLiteral("VALOR:")), 0, 5);
    p->addWidget(Q3, 1, 5);
    p->addWidget(small(QStringLiteral("PLANO DE CONTAS:")), 2, 0, 1, 2);
    p->addWidget(PP, 3, 0, 1, 2);
    p->addWidget(small(QStringLiteral("HISTÓRICO:")), 2, 2, 1, 2);
    p->addWidget(c9, 3, 2, 1, 2);
    p->addWidget(small(QStringLiteral("TIPO:")), 2, 4);
    p->addWidget(tt, 3, 4);
    p->addWidget(small(QStringLiteral("VENCIMENTO:")), 2, 5);
    p->addWidget(Q4, 3, 5);
    p->addWidget(small(QStringLiteral("DT.RECIMENTO:")), 4, 0);
    p->addWidget(Q5, 5, 0);
    p->addWidget(small(QStringLiteral("VALOR REC.:")), 4, 2);
    p->addWidget(Q6, 5, 2);
    p->addWidget(Command4, 5, 5);
    p->setColumnStretch(2, 2);
    p->setColumnStretch(3, 1);
    outer->addWidget(panel);

    QWidget* order[] = {A1,       D1,      D2, Command6, c4, Command2, c6, Command1, C10,
                        Command3, DBGrid1, CD, Command5, tt, Q5,       Q6, Command4};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    resize(1100, 660);
}

void recbus::wire()
{
    auto* conventions = InputConventions::install(this);
    conventions->keepCaret(CD);
    conventions->settleOnExit(D1, [this] { keepValidDate(D1); });
    conventions->settleOnExit(D2, [this] {
        keepValidDate(D1);
        keepValidDate(D2);
    });
    conventions->settleOnExit(Q5, [this] { keepValidDate(Q5); });
    conventions->decimalField(Q6);
    conventions->settleOnExit(Q6, [this] {
        if (Q6->text().isEmpty())
            Q6->setText(Zero);
        else if (const auto value = Money::parse(Q6->text()))
            Q6->setText(value->toString(2));
    });
    conventions->onExit(CD, [this] { LoadSettlementPanel(); });
    // Installed after the conventions, so they see the keys and the focus first.
    A1->installEventFilter(this);
    CD->installEventFilter(this);

    connect(Command6, &QPushButton::clicked, this, &recbus::periodList);
    connect(Command1, &QPushButton::clicked, this, &recbus::clientList);
    connect(Command2, &QPushButton::clicked, this, &recbus::typeList);
    connect(Command3, &QPushButton::clicked, this, &recbus::planList);
    connect(DBGrid1, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { handOver(index.row()); });
    connect(fggh, &QAction::triggered, this, &recbus::openReports);
    connect(Command17, &QPushButton::clicked, this, &recbus::openReports);
    connect(hjhj, &QAction::triggered, this, &QWidget::close);
    connect(Command16, &QPushButton::clicked, this, &QWidget::close);
    connect(Command5, &QPushButton::clicked, this, &recbus::LoadSettlementPanel);
    connect(Command4, &QPushButton::clicked, this, &recbus::SettleReceivable);
}

bool recbus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == A1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only Enter lists; the conventions then move on to the next field.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            stateList();
    }
    // Entering the control number starts a new settlement; coming back from a message does not.
    if (watched == CD && event->type() == QEvent::FocusIn &&
        !accountsearchparts::returnedFromAnotherWindow(event))
        clearPanel();
    return QWidget::eventFilter(watched, event);
}

void recbus::fillLists()
{
    LoadPickList(m_context, receivables::plansFile(), C10);
    LoadPickList(m_context, receivables::paymentFormsFile(), tt);
    c4->clear();
    guarded([this] { c4->addItems(receivables::typeFilterChoices(m_context.folder)); });
    for (QComboBox* list : {c4, c6}) {
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    }
}

QString recbus::clientFilter() const
{
    return c6->currentText();
}

QString recbus::typeFilter() const
{
    return c4->currentText();
}

QString recbus::planFilter() const
{
    return C10->currentText();
}

ReceivableQuery::State recbus::state() const
{
    return A1->currentText() == ReceivedAccounts ? ReceivableQuery::State::Received
                                                 : ReceivableQuery::State::Open;
}

void recbus::keepValidDate(QLineEdit* field)
{
    accountsearchparts::keepValidDate(m_context, field);
}

void recbus::showList(const ReceivableQuery& query)
{
    accountsearchparts::showList(m_context, AccountEntryStore::receivablesFile(), m_model, TL, query);
}

void recbus::stateList()
{
    showList(ReceivableQuery::allOf(state()));
}

void recbus::periodList()
{
    keepValidDate(D1);
    keepValidDate(D2);
    showList(ReceivableQuery::period(state(), dates::fromDisplay(D1->text()), dates::fromDisplay(D2->text()),
                                     Option2->isChecked()));
}

void recbus::filteredList(QComboBox* control, ReceivableQuery::Filter filter)
{
    if (control->currentText().isEmpty())
        return;
    keepValidDate(D1);
    keepValidDate(D2);
    showList(ReceivableQuery::filtered(state(), filter, control->currentText(),
                                       dates::fromDisplay(D1->text()), dates::fromDisplay(D2->text())));
}

void recbus::clientList()
{
    filteredList(c6, ReceivableQuery::Filter::Client);
}

void recbus::typeList()
{
    filteredList(c4, ReceivableQuery::Filter::Type);
}

void recbus::planList()
{
    filteredList(C10, ReceivableQuery::Filter::Plan);
}

void recbus::handOver(int row)
{
    const QString code = m_model->codeAt(row);
    if (code.isEmpty() || !m_context.windows)
        return;
    auto* entry = qobject_cast<Receber*>(m_context.windows->open(QStringLiteral("Receber")));
    close();
    if (entry)
        entry->showAccount(code);
}

void recbus::openReports()
{
    if (m_context.windows && m_context.windows->contains(QStringLiteral("RECIMPE")))
        m_context.windows->open(QStringLiteral("RECIMPE"));
}

void recbus::clearPanel()
{
    CD->setEditText(QString());
    for (QLabel* label : {Q1, Q2, Q3, Q4, c9, PP})
        label->clear();
    tt->setEditText(QString());
    Q5->clear();
    Q6->clear();
}

void recbus::LoadSettlementPanel()
{
    CD->setEditText(ReceivableSettlement::panelCode(CD->currentText()));
    guarded([this] {
        const auto account = m_settlement->load(CD->currentText());
        if (!account)
            return;
        Q1->setText(account->party);
        Q2->setText(account->document);
        Q3->setText(account->amount.toString(2));
        Q6->setText(account->amount.toString(2));
        Q4->setText(dates::toDisplay(account->due));
        c9->setText(account->description);
        tt->setEditText(account->form);
        PP->setText(account->plan);
    });
    Q5->setText(dates::toDisplay(m_context.clock.today()));
    Q5->setFocus(Qt::OtherFocusReason);
}

void recbus::SettleReceivable()
{
    InputConventions::commitFocusedField(this);
    if (Q1->text().isEmpty())
        return;
    SettlementOrder order;
    order.code = ReceivableSettlement::panelCode(CD->currentText());
    order.received = dates::fromDisplay(Q5->text());
    order.form = tt->currentText();
    if (!Q6->text().isEmpty())
        order.amount = Money::parse(Q6->text());
    if (!accountsearchparts::settleFromPanel(m_context, *m_settlement, order,
                                             QStringLiteral("Deseja creditar o caixa?"),
                                             &SettlementOrder::creditCash))
        return;
    accountsearchparts::showListAgain(m_context, AccountEntryStore::receivablesFile(), m_model, TL);
    clearPanel();
    CD->setFocus(Qt::OtherFocusReason);
}

} // namespace tervix
