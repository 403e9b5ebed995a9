/*
 * Takes a product group, a raise and a discount, and has ProductStore apply them to either the
 * sale or the cost price. Both price buttons lead to adjust(), which differs between them just in
 * the PriceField it receives. It validates first and writes afterwards: group, then both
 * percentages, then the store's own verdict on the discount. The two percentage fields are linked
 * through the event filter, so the order in which they are visited affects what adjust() reads.
 */
#include "products/windows/reajuste.h"

#include "catalogue/widgets/EditPickList.h"
#include "data/DataError.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "products/ProductStore.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tervix {

namespace {

// A percentage field: empty is zero, a text that is not a number is refused.
std::optional<Percent> percentOf(const QLineEdit* field)
{
    return Percent::parse(field->text());
}

} // namespace

reajuste::reajuste(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("reajuste"));
    setWindowTitle(QStringLiteral("Reajuste / Desconto de Estoque"));
    auto* g = new QGridLayout(this);
    E26 = named(new QComboBox(this), "E26");
    E26->setEditable(true);
    E26->setInsertPolicy(QComboBox::NoInsert);
    g->addWidget(new QLabel(QStringLiteral("POR GRUPO:"), this), 0, 0);
    g->addWidget(E26, 0, 1, 1, 2);
    E20 = named(new QLineEdit(this), "E20");
    g->addWidget(new QLabel(QStringLiteral("REAJUSTE:"), this), 1, 0);
    g->addWidget(E20, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("%"), this), 1, 2);
    E31 = named(new QLineEdit(this), "E31");
    g->addWidget(new QLabel(QStringLiteral("DESCONTO:"), this), 2, 0);
    g->addWidget(E31, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("%"), this), 2, 2);
    Command3 = named(new QPushButton(QStringLiteral("< VALOR DE VENDA"), this), "Command3");
    Command5 = named(new QPushButton(QStringLiteral("< VALOR DE CUSTO"), this), "Command5");
    Command2 = named(new QPushButton(QStringLiteral("&VOLTA"), this), "Command2");
    // In a QDialog, Enter inside a line edit presses an auto-default button. Turning that off
    // keeps Enter in a percentage field from starting a price change.
    for (QPushButton* b : {Command3, Command5, Command2})
        b->setAutoDefault(false);
    g->addWidget(Command3, 3, 0);
    g->addWidget(Command5, 3, 1);
    g->addWidget(Command2, 3, 2);

    auto* conventions = InputConventions::install(this);
    conventions->decimalField(E20);
    conventions->decimalField(E31);
    for (QLineEdit* pct : {E20, E31})
        conventions->onExit(pct, [pct] {
            // An empty field stays empty and a text that does not parse stays as typed, so that
            // adjust() can still refuse it. The raw number passes unscaled from Percent to Money,
            // which is right as long as both types keep the same number of decimals.
            if (auto value = Percent::parse(pct->text()); value && !pct->text().isEmpty())
                pct->setText(priceText(Money::fromRaw(value->raw())));
        });
    // Typing a discount clears the raise (typing a raise leaves the discount).
    E31->installEventFilter(this);

    connect(Command3, &QPushButton::clicked, this, &reajuste::salePrices);
    connect(Command5, &QPushButton::clicked, this, &reajuste::costPrices);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // Closing or rejecting the dialog deletes it, so it must be created with new and not be
    // touched by its opener afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    CenterForm(this);
    E20->setText(QStringLiteral("0"));
    E31->setText(QStringLiteral("0"));
    LoadPickList(m_context, QStringLiteral("grupo.mdb"), E26);
    // Leaves no group chosen once the list is loaded; adjust() does nothing until the user picks
    // or types one.
    E26->setCurrentIndex(-1);
    E26->setEditText(QString());
}

bool reajuste::eventFilter(QObject* watched, QEvent* event)
{
    // The reset happens on focus, before any key is pressed: with a raise of 10, merely tabbing
    // into the discount sets the raise to 0. To send both, the discount is entered first and the
    // raise second.
    if (watched == E31 && event->type() == QEvent::FocusIn)
        E20->setText(QStringLiteral("0"));
    // The event is passed on, not swallowed, so the field still takes the focus normally.
    return QDialog::eventFilter(watched, event);
}

void reajuste::salePrices()
{
    adjust(PriceField::Sale);
}

void reajuste::costPrices()
{
    adjust(PriceField::Cost);
}

void reajuste::adjust(PriceField field)
{
    const QString group = E26->currentText();
    if (group.isEmpty())
        return;
    const auto raise = percentOf(E20);
    const auto discount = percentOf(E31);
    // Both fields are parsed before either is judged. The focus goes to the one that failed, and
    // to the raise when both did.
    if (!raise || !discount) {
        m_context.messages.warn(
            QStringLiteral("Digite a porcentagem com números e vírgula, por exemplo 12,50."));
        (raise ? E31 : E20)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (const QString refusal = ProductStore::adjustmentRefusal(*discount); !refusal.isEmpty()) {
        // The focus stays where it is: entering the discount would clear the raise.
        m_context.messages.warn(refusal);
        return;
    }
    int passes = 0;
    // Override cursors stack, so this call needs exactly one restore on each way out. Every path
    // restores before showing its message, which keeps the wait cursor off the message box.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Both handlers tell the user that no price was changed, so adjustPrices must leave
        // nothing written when it throws.
        passes = ProductStore(m_context.folder).adjustPrices(group, field, *raise, *discount);
    } catch (const DataError& e) {
        QApplication::restoreOverrideCursor();
        qWarning("%s", qPrintable(e.detail()));
        m_context.messages.warn(e.message() + QStringLiteral("\nNenhum preço foi alterado."));
        return;
    } catch (const FixedPointOverflow& e) {
        QApplication::restoreOverrideCursor();
        m_context.messages.warn(QString::fromUtf8(e.what()) + QStringLiteral("\nNenhum preço foi alterado."));
        return;
    }
    QApplication::restoreOverrideCursor();
    // The confirmation appears once per pass reported by the store: 2 passes show it twice, 0 show
    // nothing.
    for (int i = 0; i < passes; ++i)
        m_context.messages.show(QStringLiteral("Operação realizada."));
}

} // namespace tervix
