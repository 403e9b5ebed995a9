/*
 * Asks for one amount and posts it to the cash book as an opening or a closing, the kind given at
 * construction deciding both the captions and the posting. confirm() keeps a strict order: read
 * the amount, post it, close, then have an open cash window reload. A refused amount or a
 * DataError from the posting ends it early, with the dialog still open and the typed text in
 * place.
 */
#include "cash/windows/ABRECX.h"

#include "cash/CashBook.h"
#include "cash/windows/CAIXA.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervix {

CashMovementDialog::CashMovementDialog(Kind kind, AppContext& context, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_context(context)
{
    const bool opening = kind == Kind::Opening;
    setWindowTitle(opening ? QStringLiteral("Abre Caixa") : QStringLiteral("Fecha Caixa"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(opening ? QStringLiteral("VALOR DE ABERTURA:") : QStringLiteral("VALOR DE RETIRADA:"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Starts at zero; for a closing, CAIXA::closeCash puts today's balance here before the dialog
    // is shown.
    A1 = new QLineEdit(QStringLiteral("0,00"), this);
    A1->setObjectName(QStringLiteral("A1"));
    Label2 = new QLabel(opening ? QStringLiteral("DIGITE O VALOR DE ABERTURA DO CAIXA  E CONFIRME")
                                : QStringLiteral("DIGITE O VALOR DE RETIRADA DO CAIXA  E CONFIRME"),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Command28 = new QPushButton(QStringLiteral("01- CONFIRMA"), this);
    Command28->setObjectName(QStringLiteral("Command28"));
    // Buttons in a QDialog are auto-default, so without this Enter in the amount could press the
    // button and post.
    Command28->setAutoDefault(false);
    NN = new QLineEdit(this);
    NN->setObjectName(QStringLiteral("NN"));
    NN->hide();
    layout->addWidget(Label1);
    layout->addWidget(A1);
    layout->addWidget(Label2);
    layout->addWidget(Command28);

    auto* conventions = InputConventions::install(this);
    // A field left empty stays empty: confirming refuses it rather than posting zero.
    conventions->decimalField(A1);
    connect(Command28, &QPushButton::clicked, this, &CashMovementDialog::confirm);
    CenterForm(this);
}

void CashMovementDialog::confirm()
{
    const auto amount = CashBook::typedAmount(A1->text());
    if (!amount) {
        m_context.messages.warn(QStringLiteral("Valor inválido."));
        A1->setFocus();
        return;
    }
    try {
        // Opened inside the try, so a DataError from opening the book is told like one from
        // posting.
        CashBook book(m_context.folder);
        const QDateTime now = m_context.clock.now();
        NN->setText(m_kind == Kind::Opening ? book.openCash(*amount, now) : book.closeCash(*amount, now));
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return;
    }
    // Read before close(), so the lines after it use no member of the dialog. The registry may be
    // null and the cash window need not be open; then there is nothing to reload.
    WindowRegistry* windows = m_context.windows;
    close();
    if (windows)
        if (auto* caixa = windows->find<CAIXA>(QStringLiteral("CAIXA")))
            caixa->CARREGA();
}

} // namespace tervix
