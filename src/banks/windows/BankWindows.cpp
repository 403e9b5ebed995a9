/*
 * Ties the window names BANCOS and EXTRATO to functions that create a fresh window on each call,
 * and gives amount fields their rule for when the cursor leaves them.
 */
#include "banks/windows/BankWindows.h"

#include "banks/BankStatement.h"
#include "banks/windows/BANCOS.h"
#include "banks/windows/EXTRATO.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowRegistry.h"

#include <QLineEdit>

namespace tervix {

void registerBankWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("BANCOS"), [](AppContext& context, QWidget* parent) -> QWidget* {
        return new BANCOS(context, parent);
    });
    registry.add(QStringLiteral("EXTRATO"), [](AppContext& context, QWidget* parent) -> QWidget* {
        return new EXTRATO(context, parent);
    });
}

void settleBankAmount(InputConventions& conventions, QLineEdit* field)
{
    conventions.settleOnExit(field, [field] {
        // Text that Money::parse() refuses matches neither branch and stays as typed, so code
        // reading the field must still handle a failed parse.
        if (field->text().trimmed().isEmpty())
            field->setText(QStringLiteral("0,00"));
        else if (const auto value = Money::parse(field->text()))
            field->setText(bankstatement::boxAmount(*value));
    });
}

} // namespace tervix
