/*
 * Sets up the payables' entry window on top of the shared one: payablesBook() supplies the files,
 * texts and menu names, build() creates and places the widgets, and wireBook() connects what this
 * window adds. The list files and the settlement book are those the search window uses too, so
 * both windows work on the same data.
 */
#include "payables/windows/Pagar.h"

#include "foundation/AppContext.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "payables/PayableLists.h"
#include "payables/PayableSettlement.h"
#include "suppliers/SupplierStore.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace tervix {

namespace {

// The payables: types, suppliers (or other payees), the entry focused on its issue date.
AccountEntryBook payablesBook()
{
    AccountEntryBook book{"Pagar", QStringLiteral("Contas a Pagar"), PayableSettlement::book(),
                          SupplierStore::nameIndex(), QStringLiteral("Fornecedor")};
    // The types file comes first and the plans file second. Both are plain strings, so swapping
    // them would still compile.
    book.lists = {payables::typesFile(), payables::plansFile(), PickListProposal::NewTextOnly};
    book.saved = QStringLiteral("Operação gravada com sucesso.");
    book.showFocusesIssued = true;
    // Names and captions correspond by position, "gh" to "Grava" and "yu" to "Volta", so both
    // lists must keep the same length and order.
    book.menuNames = {"gh", "hj", "jk", "kl", "io", "yu"};
    book.menuCaptions = {"Grava", "Novo", "Relança", "Exclui", "Pesquisa", "Volta"};
    return book;
}

} // namespace

Pagar::Pagar(AppContext& context, QWidget* parent) : AccountEntryWindow(context, payablesBook(), parent)
{
    // Called here because, while the base constructor runs, virtual calls do not yet reach this
    // class's build() and wireBook().
    start();
}

void Pagar::build()
{
    QBoxLayout* bar = addMenuAndToolRow();
    Command9 = pictureButton(this, bar, "Command9", QStyle::SP_MediaSkipBackward, QStringLiteral("Primeiro"));
    Command10 = pictureButton(this, bar, "Command10", QStyle::SP_MediaSeekBackward, QStringLiteral("Volta"));
    Command11 = pictureButton(this, bar, "Command11", QStyle::SP_MediaSeekForward, QStringLiteral("Avança"));
    Command12 = pictureButton(this, bar, "Command12", QStyle::SP_MediaSkipForward, QStringLiteral("Último"));

    auto* g = new QGridLayout;
    m_outer->addLayout(g);
    // The base class owns most of the fields placed below, so its builders must run before the
    // grid takes them.
    makeFields();
    Command2 = named(new QPushButton(QStringLiteral("..."), this), "Command2");
    Command2->setToolTip(QStringLiteral("Cadastro de tipos"));
    makePlanButtonAndRemarks();

    // The field takes all spare width and the button keeps its own. The row has no parent until
    // the grid's addLayout() adopts it.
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
    m_outer->addStretch();

    // The fields the window carries without showing them.
    auto* hidden = named(new QWidget(this), "hidden");
    auto* h = new QHBoxLayout(hidden);
    CD = field(hidden, "CD");
    makeSettlementFields(hidden);
    c7 = field(hidden, "c7");
    C22 = field(hidden, "C22");
    EMPE = named(new QLabel(hidden), "EMPE");
    USU = named(new QLabel(hidden), "USU");
    nr = named(new QLabel(hidden), "nr");
    for (QWidget* w :
         std::initializer_list<QWidget*>{CD, C11, C12, C13, C14, C20, C21, c7, C22, EMPE, USU, nr}) {
        // These widgets only hold values, so none may take the keyboard focus. Hiding their
        // container below hides them all, while their texts stay readable.
        w->setFocusPolicy(Qt::NoFocus);
        h->addWidget(w);
    }
    hidden->hide();
    m_outer->addWidget(hidden);

    // c7, C22 and EMPE are private to this class, so the base can reach them only through these
    // pointers.
    m_fields.extra = c7;
    m_fields.extra2 = C22;
    m_fields.company = EMPE;
    m_fields.user = USU;
    setTypedAmounts({{c5, QStringLiteral("Valor")}});
    // The visible fields are listed as the grid shows them, left to right and top to bottom.
    finishLayout({C1, C2, c3, c4, c5, c6, c8, c9, C10, C15}, QSize(820, 420));
}

void Pagar::wireBook()
{
    m_conventions->keepTyped(c9);
    // Command2 must already exist, so build() has to run first.
    connect(Command2, &QPushButton::clicked, this, &Pagar::editTypes);
}

void Pagar::editTypes()
{
    EditPickList(m_context, payables::typesFile(), c4, payables::typePrompt(), true,
                 PickListProposal::NewTextOnly);
    c4->setFocus(Qt::OtherFocusReason);
}

} // namespace tervix
