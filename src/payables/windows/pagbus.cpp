#include "payables/windows/pagbus.h"

#include "catalogue/widgets/EditPickList.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"
#include "payables/PayableLists.h"
#include "payables/PayableSettlement.h"
#include "payables/windows/Pagar.h"
#include "receivables/AccountEntryStore.h"
#include "receivables/windows/AccountSearchParts.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace tervix {

namespace {

const QString DateMask = QStringLiteral("99/99/9999; ");
const QString Zero = QStringLiteral("0,00");
const QString OpenPayables = QStringLiteral("BUSCA A PAGAR");
const QString PaidPayables = QStringLiteral("BUSCA PAGAS");

} // namespace

pagbus::pagbus(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_settlement(std::make_unique<PayableSettlement>(context.folder))
{
    setObjectName(QStringLiteral("pagbus"));
    setWindowTitle(QStringLiteral("Pesquisa - Pagar"));
    build();
    wire();
    CenterForm(this);

    fillLists();
    TL->setText(Zero);
    guarded([this] { m_model->show(PayableQuery::everything()); });
    A1->setCurrentIndex(0);
    A1->setFocus(Qt::OtherFocusReason);
}

pagbus::~pagbus() = default;

template <class F> bool pagbus::guarded(F&& action, const QString& notDone)
{
    return runGuarded(m_context.messages, std::forward<F>(action), notDone);
}

void pagbus::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* menu = named(new QMenuBar(this), "menu");
    gh = menuEntry(menu, "gh", QStringLiteral("Relatórios"));
    hj = menuEntry(menu, "hj", QStringLiteral("Volta"));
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
    A1->addItems({OpenPayables, PaidPayables});
    top->addWidget(caption(QStringLiteral("TIPO:")), 0, 1);
    top->addWidget(A1, 1, 1);

    D1 = field(this, "D1", DateMask);
    D2 = field(this, "D2", DateMask);
    Command1 = see("Command1");
    top->addWidget(caption(QStringLiteral("DT.INICIAL:")), 0, 2);
    top->addWidget(D1, 1, 2);
    top->addWidget(caption(QStringLiteral("DT.FINAL:")), 0, 3);
    top->addWidget(D2, 1, 3);
    top->addWidget(Command1, 1, 4);

    c4 = combo(this, "c4");
    Command2 = see("Command2");
    c6 = combo(this, "c6");
    Command5 = see("Command5");
    C10 = combo(this, "C10");
    Command3 = see("Command3");
    top->addWidget(caption(QStringLiteral("TIPO:")), 2, 1);
    top->addWidget(c4, 3, 1, 1, 2);
    top->addWidget(Command2, 3, 3);
    top->addWidget(caption(QStringLiteral("NOME:")), 2, 4, 1, 2);
    top->addWidget(c6, 3, 4, 1, 2);
    top->addWidget(Command5, 3, 6);
    top->addWidget(caption(QStringLiteral("PLANO DE CONTAS:")), 2, 7);
    top->addWidget(C10, 3, 7);
    top->addWidget(Command3, 3, 8);
    top->setColumnStretch(5, 2);
    top->setColumnStretch(7, 2);
    outer->addLayout(top);

    // The list and its total.
    m_model = new PayableListModel(m_context.folder, this);
    const auto list = accountsearchparts::addList(this, outer, m_model);
    DBGrid1 = list.grid;
    TL = list.total;

    // The settlement panel.
    auto* panel = new QGroupBox(QStringLiteral("BAIXA DE CONTA A PAGAR:"), this);
    auto* p = new QGridLayout(panel);
    const auto label = [panel](const char* name) { return accountsearchparts::panelValue(panel, name); };
    const auto small = [panel](const QString& text) { return new QLabel(text, panel); };
    CD = combo(panel, "CD");
    Q1 = label("Q1");
    Q2 = label("Q2");
    Q3 = label("Q3");
    Q3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Q4 = label("Q4");
    Q5 = field(panel, "Q5", DateMask);
    Q6 = field(panel, "Q6");
    Q6->setMaxLength(64);
    Q6->setAlignment(Qt::AlignRight);
    Command4 = named(new QPushButton(QStringLiteral("< BAIXAR    "), panel), "Command4");

    p->addWidget(small(QStringLiteral("NR DE CONTROLE:")), 0, 0);
    p->addWidget(CD, 1, 0);
    p->addWidget(small(QStringLiteral("CLIENTE:")), 0, 1);
    p->addWidget(Q1, 1, 1, 1, 2);
    p->addWidget(small(QStringLiteral("NR.DOC:")), 0, 3);
    p->addWidget(Q2, 1, 3);
    p->addWidget(small(QStringLiteral("VALOR:")), 0, 4);
    p->addWidget(Q3, 1, 4);
    p->addWidget(small(QStringLiteral("VENCIMENTO:")), 0, 5);
    p->addWidget(Q4, 1, 5);
    p->addWidget(small(QStringLiteral("DT.PAGAMENTO:")), 2, 0);
    p->addWidget(Q5, 3, 0);
    p->addWidget(small(QStringLiteral("VALOR PAGO:")), 2, 1);
    p->addWidget(Q6, 3, 1);
    p->addWidget(Command4, 3, 5);
    p->setColumnStretch(1, 3);
    for (int column : {3, 4, 5})
        p->setColumnStretch(column, 1);
    outer->addWidget(panel);

    QWidget* order[] = {A1,  D1,       D2,      Command1, c4, Command2, c6,      Command5,
                        C10, Command3, DBGrid1, CD,       Q5, Q6,       Command4};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    resize(1100, 620);
}

void pagbus::wire()
{
    auto* conventions = InputConventions::install(this);
    conventions->keepCaret(CD);
    conventions->keepTyped(c6);
    conventions->onExit(A1, [this] { stateList(); });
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
    });
    conventions->onExit(CD, [this] { LoadSettlementPanel(); });
    // Installed after the conventions, so they see the focus first.
    CD->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this, &pagbus::periodList);
    connect(Command2, &QPushButton::clicked, this, &pagbus::typeList);
    connect(Command5, &QPushButton::clicked, this, &pagbus::nameList);
    connect(Command3, &QPushButton::clicked, this, &pagbus::planList);
    connect(DBGrid1, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { handOver(index.row()); });
    onTriggered({gh, Command17}, this, [this] { openReports(); });
    onTriggered({hj, Command16}, this, [this] { close(); });
    connect(Command4, &QPushButton::clicked, this, &pagbus::SettlePayable);
}

bool pagbus::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the control number starts a new settlement; coming back from a message does not.
    if (watched == CD && event->type() == QEvent::FocusIn &&
        !accountsearchparts::returnedFromAnotherWindow(event))
        clearPanel();
    return QWidget::eventFilter(watched, event);
}

void pagbus::fillLists()
{
    LoadPickList(m_context, payables::plansFile(), C10);
    LoadPickList(m_context, payables::typesFile(), c4);
    c6->clear();
    guarded([this] { c6->addItems(payables::payeeNames(m_context.folder)); });
    c6->setCurrentIndex(-1);
    c6->setEditText(QString());
}

PayableQuery::State pagbus::state() const
{
    return A1->currentText() == PaidPayables ? PayableQuery::State::Paid : PayableQuery::State::Open;
}

void pagbus::keepValidDate(QLineEdit* field)
{
    accountsearchparts::keepValidDate(m_context, field);
}

void pagbus::showList(const PayableQuery& query)
{
    accountsearchparts::showList(m_context, AccountEntryStore::payablesFile(), m_model, TL, query);
}

void pagbus::stateList()
{
    showList(PayableQuery::allOf(state()));
}

void pagbus::periodList()
{
    // The dates as their fields left them; one still empty counts as today.
    const auto day = [this](QLineEdit* field) {
        const QDate typed = dates::fromDisplay(field->text());
        return typed.isValid() ? typed : m_context.clock.today();
    };
    showList(PayableQuery::period(state(), day(D1), day(D2)));
    if (state() == PayableQuery::State::Paid)
        m_context.messages.show(QStringLiteral("A pesquisa é apresentada pela data do pagamento"));
}

void pagbus::filteredList(QComboBox* control, PayableQuery::Filter filter)
{
    if (control->currentText().isEmpty())
        return;
    keepValidDate(D1);
    keepValidDate(D2);
    showList(PayableQuery::filtered(state(), filter, control->currentText(), dates::fromDisplay(D1->text()),
                                    dates::fromDisplay(D2->text())));
}

void pagbus::typeList()
{
    filteredList(c4, PayableQuery::Filter::Type);
}

void pagbus::nameList()
{
    filteredList(c6, PayableQuery::Filter::Name);
}

void pagbus::planList()
{
    filteredList(C10, PayableQuery::Filter::Plan);
}

void pagbus::handOver(int row)
{
    const QString code = m_model->codeAt(row);
    if (code.isEmpty() || !m_context.windows)
        return;
    auto* entry = qobject_cast<Pagar*>(m_context.windows->open(QStringLiteral("Pagar")));
    close();
    if (entry)
        entry->showAccount(code);
}

void pagbus::openReports()
{
    if (!m_context.windows || !m_context.windows->contains(QStringLiteral("PAGIMPE")))
        return;
    QWidget* reports = m_context.windows->open(QStringLiteral("PAGIMPE"));
    if (!reports)
        return;
    for (QLineEdit* date : {D1, D2})
        if (auto* target = reports->findChild<QLineEdit*>(date->objectName()))
            target->setText(date->text());
}

void pagbus::clearPanel()
{
    CD->setEditText(QString());
    for (QLabel* label : {Q1, Q2, Q3, Q4})
        label->clear();
    Q5->clear();
    Q6->clear();
}

void pagbus::LoadSettlementPanel()
{
    CD->setEditText(PayableSettlement::panelCode(CD->currentText()));
    guarded([this] {
        const auto payable = m_settlement->load(CD->currentText());
        if (!payable)
            return;
        Q1->setText(payable->party);
        Q2->setText(payable->document);
        Q3->setText(payable->amount.toString(2));
        Q6->setText(payable->amount.toString(2));
        Q4->setText(dates::toDisplay(payable->due));
    });
    Q5->setText(dates::toDisplay(m_context.clock.today()));
    Q5->setFocus(Qt::OtherFocusReason);
}

void pagbus::SettlePayable()
{
    InputConventions::commitFocusedField(this);
    if (Q1->text().isEmpty())
        return;
    PaymentOrder order;
    order.code = PayableSettlement::panelCode(CD->currentText());
    order.paid = dates::fromDisplay(Q5->text());
    if (!Q6->text().isEmpty())
        order.amount = Money::parse(Q6->text());
    if (!accountsearchparts::settleFromPanel(m_context, *m_settlement, order,
                                             QStringLiteral("Deseja debitar o caixa?"),
                                             &PaymentOrder::debitCash))
        return;
    accountsearchparts::showListAgain(m_context, AccountEntryStore::payablesFile(), m_model, TL);
    clearPanel();
    CD->setFocus(Qt::OtherFocusReason);
}

} // namespace tervix
