#pragma once

namespace tervix {

class WindowRegistry;

// The receivables reports `RECIMPE`, the discount cheque `cheque` and the receipt form `RECIBO`.
void registerReceivableDocumentWindows(WindowRegistry& registry);

} // namespace tervix
