/*
 * Makes the receivables reports, the discount cheque and the receipt form available by name
 * through the window registry.
 */
#include "receivables/windows/ReceivableDocumentWindows.h"

#include "foundation/widgets/WindowRegistry.h"
#include "receivables/windows/RECIBO.h"
#include "receivables/windows/RECIMPE.h"
#include "receivables/windows/cheque.h"

namespace tervix {

void registerReceivableDocumentWindows(WindowRegistry& registry)
{
    // The key is the name other code has to use to open the window; the window itself is created
    // when the callback runs, with the parent passed then.
    registry.add(QStringLiteral("RECIMPE"),
                 [](AppContext& c, QWidget* parent) { return new RECIMPE(c, parent); });
    registry.add(QStringLiteral("cheque"),
                 [](AppContext& c, QWidget* parent) { return new cheque(c, parent); });
    registry.add(QStringLiteral("RECIBO"),
                 [](AppContext& c, QWidget* parent) { return new RECIBO(c, parent); });
}

} // namespace tervix
