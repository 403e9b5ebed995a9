#include "banks/windows/BankWindows.h"

#include "banks/windows/BANCOS.h"
#include "banks/windows/EXTRATO.h"
#include "foundation/widgets/WindowRegistry.h"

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

} // namespace tervix
