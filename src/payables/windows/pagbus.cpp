/*
 * Sets up the payables' search and settlement window on top of the shared one. payablesSearch()
 * supplies the texts, files and window names, and the overrides supply the list model, the payee
 * box, the panel's layout and the pick lists. periodList() turns the two date fields into a query
 * and shows its result. Settling goes through the PayableSettlement handed to the base, which
 * describes the same book as the search.
 */
#include "payables/windows/pagbus.h"

#include "catalogue/Professionals.h"
#include "catalogue/widgets/EditPickList.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/NameBox.h"
#include "foundation/widgets/WindowActions.h"
#include "payables/PayableLists.h"
#include "payables/PayableSettlement.h"
#include "suppliers/SupplierStore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tervix {

namespace {

AccountSearchBook payablesSearch()
{
    // "Pagar" and "PAGIMPE" are the names under which registerPayableWindows() enters the entry
    // and report windows; a change must be made in both places.
    AccountSearchBook book{QStringLiteral("Pesquisa - Pagar"),
                           PayableSettlement::book(),
                           payables::plansFile(),
                           "Pagar",
                           "PAGIMPE",
                           true,
                           {QStringLiteral("BUSCA A PAGAR"), QStringLiteral("BUSCA PAGAS")},
                           "Command1",
                           "Command5",
                           QStringLiteral("NOME:")};
    book.panelCaption = QStringLiteral("BAIXA DE CONTA A PAGAR:");
    book.settleCaption = QStringLiteral("< BAIXAR    ");
    book.cashQuestion = QStringLiteral("Deseja debitar o caixa?");
    book.size = QSize(1100, 620);
    book.menuNames = {"gh", "hj"};
    return book;
}

} // namespace

pagbus::pagbus(AppContext& context, QWidget* parent)
    : AccountSearchWindow(context, payablesSearch(), std::make_unique<PayableSettlement>(context.folder),
                          parent)
{
    // Runs once this class's part of the object is under construction, so that virtual calls reach
    // the overrides below. Among them, makePartyBox() must come before fillBookLists(), which uses
    // m_payees without a check.
    start();
}

AccountListModel* pagbus::makeModel()
{
    return new PayableListModel(m_context.folder, this);
}

QComboBox* pagbus::makePartyBox()
{
    // The payees: the suppliers from their name index, then the professionals (vouchers and tips
    // are owed to them), a page at a time.
    m_payees = new NameBox(this, "c6", m_context.folder, SupplierStore::nameIndex());
    return m_payees;
}

void pagbus::layOutPanel(QGroupBox* panel, QGridLayout* p)
{
    const auto small = [panel](const QString& text) { return new QLabel(text, panel); };
    Q6->setMaxLength(64);
    // Captions stand on rows 0 and 2, each above its field on the next row. Q1 spans columns 1 and
    // 2.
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
    p->addWidget(Estorno, 3, 4);
    p->addWidget(Command4, 3, 5);
    // Of the spare width, column 1 gets three parts in six, and columns 3, 4 and 5 get one part
    // each.
    p->setColumnStretch(1, 3);
    for (int column : {3, 4, 5})
        p->setColumnStretch(column, 1);
}

void pagbus::wireBook(InputConventions* conventions)
{
    conventions->keepTyped(c6);
    conventions->onExit(A1, [this] { leaveStateList(); });
}

void pagbus::fillBookLists()
{
    LoadPickList(m_context, payables::typesFile(), c4);
    // The nicknames are read before setExtraNames() is called, so a failed read leaves the box's
    // extra names as they were.
    guarded([this] { m_payees->names()->setExtraNames(professionalNicknames(m_context.folder)); });
    c6->setCurrentIndex(-1);
    c6->setEditText(QString());
}

void pagbus::periodList()
{
    // The dates as their fields left them; one still empty counts as today.
    const auto day = [this](QLineEdit* field) {
        // Each bound falls back on its own, and text that gives no valid date counts as empty.
        // With 01/12/2025 in D1, nothing in D2 and a clock at 15/12/2025, the period runs from
        // 01/12 to 15/12.
        const QDate typed = dates::fromDisplay(field->text());
        return typed.isValid() ? typed : m_context.clock.today();
    };
    showList(PayableQuery::period(state(), day(D1), day(D2)));
    // For paid payables the period is matched against the payment date, so the user is told once
    // the list has been requested.
    if (state() == PayableQuery::State::Paid)
        m_context.messages.show(QStringLiteral("A pesquisa é apresentada pela data do pagamento"));
}

} // namespace tervix
