#include "payables/windows/Pagar.h"

#include "catalogue/widgets/EditPickList.h"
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
#include "payables/PayableLists.h"
#include "receivables/AccountEntryStore.h"
#include "receivables/windows/AccountEntryFields.h"
#include "receivables/windows/AccountRegistry.h"
#include "suppliers/SupplierStore.h"

#include <QAction>
#include <QComboBox>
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

} // namespace

Pagar::Pagar(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context),
      m_store(std::make_unique<AccountEntryStore>(context.folder, AccountEntryStore::payablesFile()))
{
    setObjectName(QStringLiteral("Pagar"));
    setWindowTitle(QStringLiteral("Contas a Pagar"));
    build();
    m_registry = accountRegistry(
        m_context, this, *m_store, m_shown, m_fields,
        RegistryFields{.key = CD, .name = c6, .first = C1, .count = nr, .countWidth = 5},
        RegistryTexts{.nameRequired = QStringLiteral("O campo [Fornecedor], não pode ficar em branco."),
                      .saved = QStringLiteral("Operação gravada com sucesso.")},
        [this] { return readFields(); });
    wire();
    CenterForm(this);

    fillLists();
    m_registry->startNew();
}

Pagar::~Pagar()
{
    m_registry.reset();
}

template <class F> bool Pagar::guarded(F&& action)
{
    return runGuarded(m_context.messages, std::forward<F>(action));
}

void Pagar::build()
{
    auto* outer = new QVBoxLayout(this);
    m_menu = named(new QMenuBar(this), "menu");
    gh = menuEntry(m_menu, "gh", QStringLiteral("Grava"));
    hj = menuEntry(m_menu, "hj", QStringLiteral("Novo"));
    jk = menuEntry(m_menu, "jk", QStringLiteral("Relança"));
    kl = menuEntry(m_menu, "kl", QStringLiteral("Exclui"));
    io = menuEntry(m_menu, "io", QStringLiteral("Pesquisa"));
    yu = menuEntry(m_menu, "yu", QStringLiteral("Volta"));
    outer->setMenuBar(m_menu);

    auto* bar = new QHBoxLayout;
    Command20 = pictureButton(this, bar, "Command20", QStyle::SP_DialogSaveButton, QStringLiteral("Grava"));
    Command19 = pictureButton(this, bar, "Command19", QStyle::SP_FileIcon, QStringLiteral("Novo"));
    Command37 = pictureButton(this, bar, "Command37", QStyle::SP_BrowserReload, QStringLiteral("Relança"));
    Command18 = pictureButton(this, bar, "Command18", QStyle::SP_TrashIcon, QStringLiteral("Exclui"));
    Command23 =
        pictureButton(this, bar, "Command23", QStyle::SP_FileDialogContentsView, QStringLiteral("Pesquisa"));
    Command16 = pictureButton(this, bar, "Command16", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    bar->addStretch();
    Command9 = pictureButton(this, bar, "Command9", QStyle::SP_MediaSkipBackward, QStringLiteral("Primeiro"));
    Command10 = pictureButton(this, bar, "Command10", QStyle::SP_MediaSeekBackward, QStringLiteral("Volta"));
    Command11 = pictureButton(this, bar, "Command11", QStyle::SP_MediaSeekForward, QStringLiteral("Avança"));
    Command12 = pictureButton(this, bar, "Command12", QStyle::SP_MediaSkipForward, QStringLiteral("Último"));
    outer->addLayout(bar);

    auto* g = new QGridLayout;
    outer->addLayout(g);
    C1 = field(this, "C1", DateMask);
    C2 = field(this, "C2", DateMask);
    c3 = field(this, "c3");
    c4 = combo(this, "c4");
    c5 = field(this, "c5");
    c5->setAlignment(Qt::AlignRight);
    c6 = new NameBox(this, "c6", m_context.folder, SupplierStore::nameIndex());
    c8 = named(new QComboBox(this), "c8");
    c8->addItems({AccountEntry::yes(), AccountEntry::no()});
    c9 = combo(this, "c9");
    C10 = combo(this, "C10");
    Command2 = named(new QPushButton(QStringLiteral("..."), this), "Command2");
    Command2->setToolTip(QStringLiteral("Cadastro de tipos"));
    Command4 = named(new QPushButton(QStringLiteral("..."), this), "Command4");
    Command4->setToolTip(QStringLiteral("Cadastro de planos de contas"));
    C15 = named(new QPlainTextEdit(this), "C15");
    C15->setMaximumHeight(90);

    const auto withButton = [](QWidget* field, QPushButton* button) {
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(button);
        return row;
    };
    const auto caption = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    // Four rows: dates, document, type and amount; supplier and delivery; description and plan;
    // remarks.
    g->addWidget(caption("DATA EMISSÃO:"), 0, 0);
    g->addWidget(C1, 1, 0);
    g->addWidget(caption("DATA VENCIMENTO:"), 0, 1);
    g->addWidget(C2, 1, 1);
    g->addWidget(caption("Nº DOCUMENTO:"), 0, 2);
    g->addWidget(c3, 1, 2);
    g->addWidget(caption("TIPO:"), 0, 3);
    g->addLayout(withButton(c4, Command2), 1, 3);
    g->addWidget(caption("VALOR:"), 0, 4);
    g->addWidget(c5, 1, 4);
    g->addWidget(caption("FORNECEDOR:"), 2, 0);
    g->addWidget(c6, 3, 0, 1, 4);
    g->addWidget(caption("DOC.ENTREGUE:"), 2, 4);
    g->addWidget(c8, 3, 4);
    g->addWidget(caption("DESCRITIVO DA CONTA:"), 4, 0);
    g->addWidget(c9, 5, 0, 1, 3);
    g->addWidget(caption("PLANO DE CONTAS:"), 4, 3);
    g->addLayout(withButton(C10, Command4), 5, 3, 1, 2);
    g->addWidget(caption("OBSERVAÇÕES:"), 6, 0);
    g->addWidget(C15, 7, 0, 1, 5);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(3, 1);
    outer->addStretch();

    // The fields the window carries without showing them.
    auto* hidden = named(new QWidget(this), "hidden");
    auto* h = new QHBoxLayout(hidden);
    CD = field(hidden, "CD");
    C11 = field(hidden, "C11", DateMask);
    C12 = field(hidden, "C12");
    C13 = field(hidden, "C13");
    C14 = field(hidden, "C14");
    C20 = field(hidden, "C20");
    C21 = field(hidden, "C21");
    c7 = field(hidden, "c7");
    C22 = field(hidden, "C22");
    EMPE = named(new QLabel(hidden), "EMPE");
    USU = named(new QLabel(hidden), "USU");
    nr = named(new QLabel(hidden), "nr");
    for (QWidget* w :
         std::initializer_list<QWidget*>{CD, C11, C12, C13, C14, C20, C21, c7, C22, EMPE, USU, nr}) {
        w->setFocusPolicy(Qt::NoFocus);
        h->addWidget(w);
    }
    hidden->hide();
    outer->addWidget(hidden);

    m_fields = {.issued = C1,
                .due = C2,
                .document = c3,
                .form = c4,
                .amount = c5,
                .party = c6,
                .extra = c7,
                .delivered = c8,
                .description = c9,
                .plan = C10,
                .settled = C11,
                .discount = C12,
                .surcharge = C13,
                .settledAmount = C14,
                .remarks = C15,
                .bank = C20,
                .bankAccount = C21,
                .extra2 = C22,
                .company = EMPE,
                .user = USU};

    QWidget* order[] = {C1, C2, c3, c4, c5, c6, c8, c9, C10, C15};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    resize(820, 420);
}

void Pagar::wire()
{
    m_conventions = InputConventions::install(this);
    m_conventions->keepCaret(c8);
    m_conventions->keepTyped(c9);
    m_conventions->decimalField(c5);
    m_conventions->settleOnExit(c5, [this] {
        if (c5->text().isEmpty())
            c5->setText(Zero);
        else if (const auto value = Money::parse(c5->text()))
            c5->setText(value->toString(2));
    });
    for (QLineEdit* date : {C1, C2})
        m_conventions->dateField(date, m_context.clock);
    m_conventions->onExit(c3, [this] { leaveDocument(); });

    m_registry->wire({.save = {gh, Command20},
                      .startNew = {hj, Command19},
                      .remove = {kl, Command18},
                      .browse = {Command9, Command10, Command11, Command12}});
    onTriggered({jk, Command37}, this, [this] { reissue(); });
    onTriggered({io, Command23}, this, [this] { openSearch(); });
    onTriggered({yu, Command16}, this, [this] { close(); });
    connect(Command2, &QPushButton::clicked, this, &Pagar::editTypes);
    connect(Command4, &QPushButton::clicked, this, &Pagar::editPlans);
}

void Pagar::fillLists()
{
    c6->setCurrentIndex(-1);
    c6->setEditText(QString());
    LoadPickList(m_context, payables::typesFile(), c4);
    LoadPickList(m_context, payables::plansFile(), C10);
}

AccountEntry Pagar::onScreen() const
{
    AccountEntry e = m_fields.read();
    e.code = CD->text();
    return e;
}

std::optional<AccountEntry> Pagar::readFields()
{
    if (c9->currentText().isEmpty()) {
        m_context.messages.show(QStringLiteral("O campo [Histórico], não pode ficar em branco."));
        c9->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    if (!c5->text().isEmpty() && !Money::parse(c5->text())) {
        m_context.messages.warn(
            QStringLiteral("O campo [Valor] não contém um valor válido. Nada foi gravado."));
        c5->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    AccountEntry entry = onScreen();
    if (!entry.issued.isValid())
        entry.issued = m_context.clock.today();
    if (!entry.due.isValid())
        entry.due = m_context.clock.today();
    return entry;
}

void Pagar::BUSCA()
{
    m_registry->show(CD->text());
    C1->setFocus(Qt::OtherFocusReason);
}

void Pagar::showAccount(const QString& code)
{
    if (!handedOverAccountExists(m_context, *m_store, code))
        return;
    CD->setText(code);
    BUSCA();
}

void Pagar::limpa()
{
    m_registry->startNew();
}

void Pagar::reissue()
{
    InputConventions::commitFocusedField(this);
    m_fields.show(AccountEntryStore::reissue(onScreen()));
    CD->clear();
    m_shown.reset();
    C2->setFocus(Qt::OtherFocusReason);
}

void Pagar::editTypes()
{
    EditPickList(m_context, payables::typesFile(), c4, payables::typePrompt(), true,
                 PickListProposal::NewTextOnly);
    c4->setFocus(Qt::OtherFocusReason);
}

void Pagar::editPlans()
{
    EditPickList(m_context, payables::plansFile(), C10, payables::planPrompt(), true,
                 PickListProposal::NewTextOnly);
    C10->setFocus(Qt::OtherFocusReason);
}

void Pagar::openSearch()
{
    if (m_context.windows)
        m_context.windows->open(QStringLiteral("pagbus"));
}

void Pagar::leaveDocument()
{
    const QString document = c3->text();
    if (document.isEmpty())
        return;
    guarded([this, &document] {
        // The payable shown does not count against itself.
        if (m_store->documentInUse(document, m_shown ? m_shown->code : QString()))
            m_context.messages.show(QStringLiteral("Já existe uma conta com este número de documento."));
    });
}

} // namespace tervix
