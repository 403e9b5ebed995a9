#pragma once

class QLineEdit;

namespace tervix {

class InputConventions;
class WindowRegistry;

// BANCOS and EXTRATO.
void registerBankWindows(WindowRegistry& registry);

// An amount field of the bank windows: left empty it becomes "0,00", otherwise it shows the whole
// centavos it stands for, as the balance boxes do.
void settleBankAmount(InputConventions& conventions, QLineEdit* field);

} // namespace tervix
