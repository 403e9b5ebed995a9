/*
 * Supplies the receivables' part of the shared account entry window. The book describes the files,
 * lists and captions, and start() sets the window going from the constructor. build() creates the
 * fields and lays them out, and wireBook() then adds the behaviour of the settlement date and of
 * the amount received. wireBook() and eventFilter() use fields made in build(), so build() has to
 * run first.
 */
#include "receivables/windows/Receber.h"

#include "clients/ClientStore.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "receivables/ReceivableLists.h"
#include "receivables/ReceivableSettlement.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tervix {

namespace {

// The receivables: payment forms and clients; the delivery may be typed.
AccountEntryBook receivablesBook()
{
    AccountEntryBook book{"Receber", QStringLiteral("Contas a Receber"), ReceivableSettlement::book(),
                          ClientStore::nameIndex(), QStringLiteral("Cliente")};
    book.deliveredTyped = true;
    book.lists = {receivables::paymentFormsFile(), receivables::plansFile()};
    book.menuNames = {"aa", "ss", "dd", "ff", "gg", "hh"};
    book.menuCaptions = {"Grava ", "Novo   ", "Relança ", "Exclui   ", "Pesquisa", "Volta"};
    return book;
}

} // namespace

Receber::Receber(AppContext& context, QWidget* parent)
    : AccountEntryWindow(context, receivablesBook(), parent)
{
    // Called from this constructor's body because virtual calls made while the base constructor
    // runs would not reach the overrides of build() and wireBook() here.
    start();
}

void Receber::build()
{
    nr = named(new QLabel(this), "nr");
    addMenuAndToolRow()->addWidget(nr);

    auto* g = new QGridLayout;
    m_outer->addLayout(g);
    CD = named(new QLineEdit(this), "CD");
    // The window numbers the accounts itself; a typed code could land on another account.
    CD->setReadOnly(true);
    // A read-only field could still take the focus; without it, Tab and the mouse pass over the
    // account number.
    CD->setFocusPolicy(Qt::NoFocus);
    // The make calls come before the table of places below, because the table copies the field
    // pointers as they are at that moment. A field created later would leave a stale pointer in
    // its row.
    makeFields();
    makePlanButtonAndRemarks();
    makeSettlementFields(this);
    for (QLineEdit* amount : {C12, C13, C14})
        amount->setAlignment(Qt::AlignRight);

    // Each field beside its caption, in two columns; the wide fields span the second column too.
    struct Place
    {
        const char* caption;
        // A row sets either field or layout and leaves the other null; the loop below tests field
        // to choose between adding a widget and adding a layout.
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
    // The caption goes in the given column and its field in the next one. Column 0 gives caption 0
    // and field 1, column 2 gives caption 2 and field 3; a span of 3 from column 1 therefore
    // covers columns 1 to 3.
    for (const Place& p : places) {
        g->addWidget(new QLabel(QString::fromUtf8(p.caption), this), p.row, p.column, Qt::AlignRight);
        if (p.field)
            g->addWidget(p.field, p.row, p.column + 1, 1, p.span);
        else
            g->addLayout(p.layout, p.row, p.column + 1, 1, p.span);
    }
    // Columns 1 and 3 hold the fields, so extra width goes to them and the captions keep their
    // size.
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
    m_outer->addLayout(browse);
    m_outer->addStretch();

    setTypedAmounts({{c5, QStringLiteral("Valor")},
                     {C12, QStringLiteral("Desconto")},
                     {C13, QStringLiteral("Acréscimo")},
                     {C14, QStringLiteral("Valor recebido")}});
    // The order differs from the grid's rows: the settlement fields are listed down the left
    // column (C11, C20, C21) and then down the right one (C12, C13, C14).
    finishLayout({C1, C2, c3, c4, c5, c6, c8, c9, C10, C15, C11, C20, C21, C12, C13, C14}, QSize(760, 560));
}

void Receber::wireBook()
{
    // The settlement date stays empty until a real date is typed.
    m_conventions->settleOnExit(C11, [this] {
        // Text that does not parse as a date is removed on leaving the field, so a half-typed date
        // does not stay behind.
        if (!dates::fromDisplay(C11->text()).isValid())
            C11->clear();
    });
    // Installed after the conventions, so it runs before their selection of the text.
    C14->installEventFilter(this);
}

// With "150,00" in c5, entering a C14 that reads as zero copies "150,00" into it, while an amount
// already there, such as "80,00", stays. The event is not consumed, so the field still gets its
// focus as usual.
bool Receber::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the amount received of an account not yet received proposes the whole amount.
    if (watched == C14 && event->type() == QEvent::FocusIn && Money::parseOrZero(C14->text()).isZero())
        C14->setText(c5->text());
    return QWidget::eventFilter(watched, event);
}

} // namespace tervix
