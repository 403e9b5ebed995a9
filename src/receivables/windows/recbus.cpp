/*
 * Supplies the receivables' part of the shared account search window. The book gives its captions
 * and files, and ReceivableSettlement does the settling. The overrides create the list model, the
 * client box, the choice between due and issue date and the lower panel with plan, description and
 * payment form. Listing by period reads the dates and that choice; the panel is filled from one
 * account, and its payment form is handed back through panelForm().
 */
#include "receivables/windows/recbus.h"

#include "accounts/windows/AccountSearchParts.h"
#include "catalogue/widgets/EditPickList.h"
#include "clients/ClientStore.h"
#include "data/Dates.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/NameBox.h"
#include "receivables/ReceivableLists.h"
#include "receivables/ReceivableSettlement.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tervix {

namespace {

// The receivables: "Relatórios" opens the reports without a period; a typed amount received is
// shown in centavos.
AccountSearchBook receivablesSearch()
{
    // The members are given by position, so the order must match AccountSearchBook. Neighbours of
    // the same type, such as "Command6" and "Command1", could be swapped without a compile error.
    AccountSearchBook book{QStringLiteral("Pesquisa - Receber"),
                           ReceivableSettlement::book(),
                           receivables::plansFile(),
                           "Receber",
                           "RECIMPE",
                           false,
                           {QStringLiteral("BUSCA A RECEBER"), QStringLiteral("BUSCA RECEBIDAS")},
                           "Command6",
                           "Command1",
                           QStringLiteral("CLIENTE:"),
                           QStringLiteral("BAIXA DE CONTA A RECEBER:"),
                           QStringLiteral("< Baixar "),
                           QStringLiteral("Deseja creditar o caixa?"),
                           true,
                           QSize(1100, 660),
                           {"fggh", "hjhj"}};
    return book;
}

} // namespace

recbus::recbus(AppContext& context, QWidget* parent)
    : AccountSearchWindow(context, receivablesSearch(),
                          std::make_unique<ReceivableSettlement>(context.folder, context.clock), parent)
{
    // Runs once the base class is complete, since virtual calls made from the base constructor
    // would not reach overrides such as makeModel() and layOutPanel().
    start();
}

AccountListModel* recbus::makeModel()
{
    // The window is the model's parent, so Qt deletes the model together with it.
    return new ReceivableListModel(m_context.folder, this);
}

QComboBox* recbus::makePartyBox()
{
    return new NameBox(this, "c6", m_context.folder, ClientStore::nameIndex());
}

void recbus::addPeriodChoice(QGridLayout* top)
{
    Option1 = named(new QRadioButton(QStringLiteral("Pelo Vencimento"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Pelo Emissão"), this), "Option2");
    // The search starts by due date; as the two radio buttons share a parent, checking one
    // unchecks the other.
    Option1->setChecked(true);
    auto* options = new QVBoxLayout;
    options->addWidget(Option1);
    options->addWidget(Option2);
    top->addLayout(options, 0, 5, 2, 1);
}

void recbus::layOutPanel(QGroupBox* panel, QGridLayout* p)
{
    Command5 = named(new QPushButton(QStringLiteral("< Ver"), panel), "Command5");
    PP = accountsearchparts::panelValue(panel, "PP");
    PP->setStyleSheet(QStringLiteral("color: red"));
    c9 = accountsearchparts::panelValue(panel, "c9");
    tt = combo(panel, "tt");
    m_panelTabs = {Command5, tt};

    // Caption over value, a grid row of the panel a line.
    struct Place
    {
        const char* caption;
        QWidget* value;
        int row;
        int column;
        int span;
        // Needed where the caption is narrower than its value: "CLIENTE:" takes column 2 alone
        // while Q1 covers columns 2 and 3. At 0 the caption gets the value's span.
        int captionSpan = 0; // none: the value's
    };
    const Place places[] = {
        {"NR DE CONTROLE:", CD, 0, 0, 1}, {nullptr, Command5, 0, 1, 1}, {"CLIENTE:", Q1, 0, 2, 2, 1},
        {"NR.DOC:", Q2, 0, 4, 1},         {"VALOR:", Q3, 0, 5, 1},      {"PLANO DE CONTAS:", PP, 2, 0, 2},
        {"HISTÓRICO:", c9, 2, 2, 2},      {"TIPO:", tt, 2, 4, 1},       {"VENCIMENTO:", Q4, 2, 5, 1},
        {"DT.RECIMENTO:", Q5, 4, 0, 1},   {"VALOR REC.:", Q6, 4, 2, 1}, {nullptr, Estorno, 4, 4, 1},
        {nullptr, Command4, 4, 5, 1}};
    // A value goes one row below its caption, which is why the table uses rows 0, 2 and 4. "PLANO
    // DE CONTAS:" at row 2, column 0, span 2 puts PP in row 3 over columns 0 and 1. A null caption
    // adds no label, yet the button still lines up with the values of its line.
    for (const Place& place : places) {
        if (place.caption)
            p->addWidget(new QLabel(QString::fromUtf8(place.caption), panel), place.row, place.column, 1,
                         place.captionSpan ? place.captionSpan : place.span);
        p->addWidget(place.value, place.row + 1, place.column, 1, place.span);
    }
    p->setColumnStretch(2, 2);
    p->setColumnStretch(3, 1);
}

void recbus::wireBook(InputConventions*)
{
    // Installed after the conventions, so they see the keys first.
    A1->installEventFilter(this);
    connect(Command5, &QPushButton::clicked, this, &recbus::LoadSettlementPanel);
}

// Lists the accounts when Enter is pressed in A1, then passes the event to the base class. Qt
// calls the filter installed last first, so the list is started before the focus moves on.
bool recbus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == A1 && event->type() == QEvent::KeyPress) {
        // Key_Return is the main keyboard's key and Key_Enter the keypad's; both have to be
        // tested.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only Enter lists; the conventions then move on to the next field.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            stateList();
    }
    return AccountSearchWindow::eventFilter(watched, event);
}

void recbus::fillBookLists()
{
    LoadPickList(m_context, receivables::paymentFormsFile(), tt);
    // Cleared before the guarded read, so a failure leaves the type list empty instead of showing
    // old choices.
    c4->clear();
    guarded([this] { c4->addItems(receivables::typeFilterChoices(m_context.folder)); });
    // Qt selects the first item when items are added to an empty combo box. Without this step the
    // search would open with a type already chosen as its filter.
    for (QComboBox* list : {c4, c6}) {
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    }
}

void recbus::periodList()
{
    // Both dates pass through keepValidDate() before they are parsed, so the query uses the texts
    // that are left in the fields.
    keepValidDate(D1);
    keepValidDate(D2);
    // The last argument is false for the due date, the starting choice, and true for the issue
    // date.
    showList(ReceivableQuery::period(state(), dates::fromDisplay(D1->text()), dates::fromDisplay(D2->text()),
                                     Option2->isChecked()));
}

void recbus::showBookPanel(const AccountEntry& account)
{
    c9->setText(account.description);
    // Set as text and not by index, so a payment form that is no longer among the list's choices
    // can still be shown.
    tt->setEditText(account.form);
    PP->setText(account.plan);
}

void recbus::clearBookPanel()
{
    for (QLabel* label : {c9, PP})
        label->clear();
    // Empties the text alone; clear() on the combo box would also drop the payment forms loaded by
    // fillBookLists().
    tt->setEditText(QString());
}

// This window has a payment form box, so a value is returned even when the box is empty: an empty
// string, not nullopt.
std::optional<QString> recbus::panelForm() const
{
    return tt->currentText();
}

} // namespace tervix
