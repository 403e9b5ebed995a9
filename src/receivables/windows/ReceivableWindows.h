#pragma once

namespace tervix {

class WindowRegistry;

// Registers the receivables entry window "Receber" and the receivables search "recbus".
void registerReceivableWindows(WindowRegistry& registry);

} // namespace tervix
