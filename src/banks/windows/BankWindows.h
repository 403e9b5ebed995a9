#pragma once

namespace tervix {

class WindowRegistry;

// BANCOS and EXTRATO.
void registerBankWindows(WindowRegistry& registry);

} // namespace tervix
