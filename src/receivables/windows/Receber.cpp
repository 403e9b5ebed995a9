#include "receivables/windows/Receber.h"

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
#include "foundation/widgets/RegistryController.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"
#include "receivables/AccountEntryStore.h"
#include "receivables/ReceivableLists.h"
#include "receivables/windows/AccountEntryFields.h"
#include "receivables/windows/AccountRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tervix {

namespace {

const QString DateMask = QStringLiteral("99/99/9999; ");
const QString Zero = QStringLiteral("0,00");
const QString PlanPrompt = QStringLiteral("Digite o novo plano de contas e clique no botão OK ");

QString amountText(Money m)
{
    return m.toString(2);
}

} // namespace

Receber::Receber(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context),
      m_store(std::make_unique<AccountEntryStore>(context.folder, AccountEntryStore::receivablesFile()))
{
    setObjectName(QStringLiteral("Receber"));
    setWindowTitle(QStringLiteral("Contas a Receber"));
    build();
    m_registry = accountRegistry(
        m_context, this, *m_store, m_shown, m_fields,
        RegistryFields{.key = CD, .name = c6, .first = C1, .count = nr, .countWidth = 5},
        RegistryTexts{.nameRequired = QStringLiteral("O campo [Cliente], não pode ficar em branco.")},
        [this] { return readFields(); });
    wire();
    CenterForm(this);

    fillLists();
    m_registry->startNew();
}

Receber::~Receber()
{
    m_registry.reset();
}

template <class F> bool Receber::guarded(F&& action)
{
    return runGuarded(m_context.messages, std::forward<F>(action));
}

void Receber::build()
{
    auto* outer = new QVBoxLayout(this);
    m_menu = named(new QMenuBar(this), "menu");
    aa = menuEntry(m_menu, "aa", QStringLiteral("Grava "));
    ss = menuEntry(m_menu, "ss", QStringLiteral("Novo   "));
    dd = menuEntry(m_menu, "dd", QStringLiteral("Relança "));
    ff = menuEntry(m_menu, "ff", QStringLiteral("Exclui   "));
    gg = menuEntry(m_menu, "gg", QStringLiteral("Pesquisa"));
    hh = menuEntry(m_menu, "hh", QStringLiteral("Volta"));
    outer->setMenuBar(m_menu);

    auto* bar = new QHBoxLayout;
    Command20 = pictureButton(this, "Command20", QStyle::SP_DialogSaveButton, QStringLiteral("Grava"));
    Command19 = pictureButton(this, "Command19", QStyle::SP_FileIcon, QStringLiteral("Novo"));
    Command37 = pictureButton(this, "Command37", QStyle::SP_BrowserReload, QStringLiteral("Relança"));
    Command18 = pictureButton(this, "Command18", QStyle::SP_TrashIcon, QStringLiteral("Exclui"));
    Command23 =
        pictureButton(this, "Command23", QStyle::SP_FileDialogContentsView, QStringLiteral("Pesquisa"));
    Command16 = pictureButton(this, "Command16", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    for (QPushButton* b : {Command20, Command19, Command37, Command18, Command23, Command16})
        bar->addWidget(b);
    bar->addStretch();
    nr = named(new QLabel(this), "nr");
    bar->addWidget(nr);
    outer->addLayout(bar);

    auto* g = new QGridLayout;
    outer->addLayout(g);
    CD = named(new QLineEdit(this), "CD");
    // The window numbers the accounts itself; a typed code could land on another account.
    CD->setReadOnly(true);
    CD->setFocusPolicy(Qt::NoFocus);
    C1 = field(this, "C1", DateMask);
    C2 = field(this, "C2", DateMask);
    c3 = field(this, "c3");
    c4 = combo(this, "c4");
    c5 = field(this, "c5");
    c6 = new NameBox(this, "c6", m_context.folder, ClientStore::nameIndex());
    c8 = combo(this, "c8");
    c8->addItems({AccountEntry::yes(), AccountEntry::no()});
    c9 = combo(this, "c9");
    C10 = combo(this, "C10");
    Command4 = named(new QPushButton(QStringLiteral("..."), this), "Command4");
    Command4->setToolTip(QStringLiteral("Cadastro de planos de contas"));
    C15 = named(new QPlainTextEdit(this), "C15");
    C15->setMaximumHeight(90);
    C11 = field(this, "C11", DateMask);
    C20 = field(this, "C20");
    C21 = field(this, "C21");
    C12 = field(this, "C12");
    C13 = field(this, "C13");
    C14 = field(this, "C14");
    for (QLineEdit* amount : {c5, C12, C13, C14})
        amount->setAlignment(Qt::AlignRight);

    // Each field beside its caption, in two columns; the wide fields span the second column too.
    struct Place
    {
        const char* caption;
        QWidget* field;
        QLayout* layout;
        int row;
        int column;
        int span;
    };
    auto* planRow = new QHBoxLayout;
    planRow->addWidget(C10, 1);
    planRow->addWidget(Command4);
    const Place places[] = {
        {"Nº CONTROLE:", CD, nullptr, 0, 0, 1},
        {"DATA EMISSÃO:", C1, nullptr, 0, 2, 1},
        {"DATA VENCIMENTO:", C2, nullptr, 1, 0, 1},
        {"Nº DOCUMENTO:", c3, nullptr, 1, 2, 1},
        {"FORMA DE PAGAMENTO:", c4, nullptr, 2, 0, 1},
        {"VALOR:", c5, nullptr, 2, 2, 1},
        {"CLIENTE:", c6, nullptr, 3, 0, 3},
        {"DOC.ENTREGUE:", c8, nullptr, 4, 0, 1},
        {"DESCRITIVO DA CONTA:", c9, nullptr, 5, 0, 3},
        {"PLANO DE CONTAS:", nullptr, planRow, 6, 0, 3},
        {"OBSERVAÇÕES:", C15, nullptr, 7, 0, 3},
        {"DATA RECEBIMENTO:", C11, nullptr, 8, 0, 1},
        {"DESCONTO:", C12, nullptr, 8, 2, 1},
        {"BANCO:", C20, nullptr, 9, 0, 1},
        {"ACRÉSCIMO:", C13, nullptr, 9, 2, 1},
        {"CONTA:", C21, nullptr, 10, 0, 1},
        {"VALOR RECEBIDO:", C14, nullptr, 10, 2, 1},
    };
    for (const Place& p : places) {
        g->addWidget(new QLabel(QString::fromUtf8(p.caption), this), p.row, p.column, Qt::AlignRight);
        if (p.field)
            g->addWidget(p.field, p.row, p.column + 1, 1, p.span);
        else
            g->addLayout(p.layout, p.row, p.column + 1, 1, p.span);
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    auto* browse = new QHBoxLayout;
    Command9 = named(new QPushButton(QStringLiteral("Primeiro"), this), "Command9");
    Command10 = named(new QPushButton(QStringLiteral("Volta"), this), "Command10");
    Command11 = named(new QPushButton(QStringLiteral("Avança"), this), "Command11");
    Command12 = named(new QPushButton(QStringLiteral("Último"), this), "Command12");
    for (QPushButton* b : {Command9, Command10, Command11, Command12})
        browse->addWidget(b);
    browse->addStretch();
    USU = named(new QLabel(this), "USU");
    browse->addWidget(USU);
    outer->addLayout(browse);
    outer->addStretch();

    m_fields = {.issued = C1,
                .due = C2,
                .document = c3,
                .form = c4,
                .amount = c5,
                .party = c6,
                .delivered = c8,
                .description = c9,
                .plan = C10,
                .settled = C11,
                .discount = C12,
                .surcharge = C13,
                .settledAmount = C14,
                .remarks = C15,
                .bank = C20,
                .bankAccount = C21};

    QWidget* order[] = {C1, C2, c3, c4, c5, c6, c8, c9, C10, C15, C11, C20, C21, C12, C13, C14};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    resize(760, 560);
}

void Receber::wire()
{
    m_conventions = InputConventions::install(this);
    m_conventions->keepCaret(c8);
    for (QLineEdit* amount : {c5, C12, C13, C14}) {
        m_conventions->decimalField(amount);
        m_conventions->settleOnExit(amount, [amount] {
            if (amount->text().isEmpty())
                amount->setText(Zero);
            else if (const auto value = Money::parse(amount->text()))
                amount->setText(amountText(*value));
        });
    }
    for (QLineEdit* date : {C1, C2})
        m_conventions->dateField(date, m_context.clock);
    // The settlement date stays empty until a real date is typed.
    m_conventions->settleOnExit(C11, [this] {
        if (!dates::fromDisplay(C11->text()).isValid())
            C11->clear();
    });
    m_conventions->onExit(c3, [this] { leaveDocument(); });
    // Installed after the conventions, so it runs before their selection of the text.
    C14->installEventFilter(this);

    m_registry->wire({.save = {aa, Command20},
                      .startNew = {ss, Command19},
                      .remove = {ff, Command18},
                      .browse = {Command9, Command10, Command11, Command12}});
    onTriggered({dd, Command37}, this, [this] { reissue(); });
    onTriggered({gg, Command23}, this, [this] { openSearch(); });
    onTriggered({hh, Command16}, this, [this] { close(); });
    connect(Command4, &QPushButton::clicked, this, &Receber::editPlans);
}

bool Receber::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the amount received of an account not yet received proposes the whole amount.
    if (watched == C14 && event->type() == QEvent::FocusIn && Money::parseOrZero(C14->text()).isZero())
        C14->setText(c5->text());
    return QWidget::eventFilter(watched, event);
}

void Receber::fillLists()
{
    c6->setCurrentIndex(-1);
    c6->setEditText(QString());
    LoadPickList(m_context, receivables::paymentFormsFile(), c4);
    LoadPickList(m_context, receivables::plansFile(), C10);
}

AccountEntry Receber::onScreen() const
{
    AccountEntry e = m_fields.read();
    e.code = CD->text();
    return e;
}

bool Receber::readAmounts(AccountEntry& e)
{
    const std::pair<QLineEdit*, Money*> amounts[] = {
        {c5, &e.amount}, {C12, &e.discount}, {C13, &e.surcharge}, {C14, &e.settledAmount}};
    const QString names[] = {QStringLiteral("Valor"), QStringLiteral("Desconto"), QStringLiteral("Acréscimo"),
                             QStringLiteral("Valor recebido")};
    for (size_t i = 0; i < std::size(amounts); ++i) {
        const auto [field, target] = amounts[i];
        const auto value =
            field->text().isEmpty() ? std::optional<Money>(Money()) : Money::parse(field->text());
        if (!value) {
            m_context.messages.warn(
                QStringLiteral("O campo [%1] não contém um valor válido. Nada foi gravado.").arg(names[i]));
            field->setFocus(Qt::OtherFocusReason);
            return false;
        }
        *target = *value;
    }
    return true;
}

std::optional<AccountEntry> Receber::readFields()
{
    if (c9->currentText().isEmpty()) {
        m_context.messages.show(QStringLiteral("O campo [Histórico], não pode ficar em branco."));
        c9->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    AccountEntry entry = onScreen();
    if (!readAmounts(entry))
        return std::nullopt;
    if (!entry.issued.isValid())
        entry.issued = m_context.clock.today();
    if (!entry.due.isValid())
        entry.due = m_context.clock.today();
    return entry;
}

void Receber::BUSCA()
{
    m_registry->show(CD->text());
}

void Receber::showAccount(const QString& code)
{
    if (!handedOverAccountExists(m_context, *m_store, code))
        return;
    m_registry->show(code);
}

void Receber::limpa()
{
    m_registry->startNew();
}

void Receber::reissue()
{
    InputConventions::commitFocusedField(this);
    m_fields.show(AccountEntryStore::reissue(onScreen()));
    CD->clear();
    m_shown.reset();
    C2->setFocus(Qt::OtherFocusReason);
}

void Receber::editPlans()
{
    EditPickList(m_context, receivables::plansFile(), C10, PlanPrompt, true);
    C10->setFocus(Qt::OtherFocusReason);
}

void Receber::openSearch()
{
    if (m_context.windows)
        m_context.windows->open(QStringLiteral("recbus"));
}

void Receber::leaveDocument()
{
    const QString document = c3->text();
    if (document.isEmpty())
        return;
    guarded([this, &document] {
        // The account shown does not count against itself.
        if (m_store->documentInUse(document, m_shown ? m_shown->code : QString()))
            m_context.messages.show(QStringLiteral("Já existe uma conta com este número de documento."));
    });
}

} // namespace tervix
