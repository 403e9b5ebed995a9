/*
 * Puts two window factories into the WindowRegistry under the names "PROFI" and "pacote"; each
 * builds its window on the heap with the context and parent passed to it.
 */
#include "catalogue/windows/ProfessionalWindows.h"

#include "catalogue/windows/PROFI.h"
#include "catalogue/windows/pacote.h"
#include "foundation/widgets/WindowRegistry.h"

namespace tervix {

void registerProfessionalWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("PROFI"),
                 [](AppContext& context, QWidget* parent) -> QWidget* { return new PROFI(context, parent); });
    registry.add(QStringLiteral("pacote"), [](AppContext& context, QWidget* parent) -> QWidget* {
        return new pacote(context, parent);
    });
}

} // namespace tervix
