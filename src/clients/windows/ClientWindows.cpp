/*
 * Gives the window registry a factory for each client window, keyed by a name. The factories hold
 * no state: each call builds a new window from the context and parent it receives.
 */
#include "clients/windows/ClientWindows.h"

#include "clients/windows/CLIENTE.h"
#include "clients/windows/FrmImg.h"
#include "clients/windows/PESCADA.h"
#include "clients/windows/PONTOS.h"
#include "clients/windows/clipes.h"
#include "foundation/widgets/WindowRegistry.h"

namespace tervix {

void registerClientWindows(WindowRegistry& registry)
{
    // FrmImg finds this window and clipes opens it by this exact string, so the key has to change
    // in those places too.
    registry.add(QStringLiteral("CLIENTE"), [](AppContext& context, QWidget* parent) -> QWidget* {
        return new CLIENTE(context, parent);
    });
    registry.add(QStringLiteral("FrmImg"), [](AppContext& context, QWidget* parent) -> QWidget* {
        return new FrmImg(context, parent);
    });
    registry.add(QStringLiteral("clipes"), [](AppContext& context, QWidget* parent) -> QWidget* {
        return new clipes(context, parent);
    });
    registry.add(QStringLiteral("PONTOS"), [](AppContext& context, QWidget* parent) -> QWidget* {
        return new PONTOS(context, parent);
    });
    registry.add(QStringLiteral("PESCADA"), [](AppContext& context, QWidget* parent) -> QWidget* {
        return new PESCADA(context, parent);
    });
}

} // namespace tervix
