#include "foundation/windows/FoundationWindows.h"

#include "foundation/widgets/WindowRegistry.h"
#include "foundation/windows/CADSENHA.h"
#include "foundation/windows/OPERA.h"
#include "foundation/windows/OPERA2.h"
#include "foundation/windows/OPERA3.h"
#include "foundation/windows/SENHA.h"
#include "foundation/windows/frmTip.h"
#include "foundation/windows/lay.h"
#include "foundation/windows/msn.h"
#include "foundation/windows/senhax.h"
#include "foundation/windows/uso.h"

#include <QCoreApplication>

namespace tervix {

void registerFoundationWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("SENHA"), [](AppContext& c, QWidget* p) { return new SENHA(c, p); });
    registry.add(QStringLiteral("OPERA3"), [](AppContext& c, QWidget* p) { return new OPERA3(c, p); });
    registry.add(QStringLiteral("OPERA2"), [](AppContext& c, QWidget* p) { return new OPERA2(c, p); });
    registry.add(QStringLiteral("OPERA"), [](AppContext& c, QWidget* p) { return new OPERA(c, p); });
    registry.add(QStringLiteral("uso"), [](AppContext& c, QWidget* p) { return new uso(c, p); });
    registry.add(QStringLiteral("msn"), [](AppContext& c, QWidget* p) { return new msn(c, p); });
    // The tip closes as it loads when the salon chose not to see tips: then there is no window.
    registry.add(QStringLiteral("frmTip"), [](AppContext& c, QWidget* p) -> QWidget* {
        auto* w = new frmTip(c, p);
        if (w->closedAtLoad()) {
            delete w;
            return nullptr;
        }
        return w;
    });
    registry.add(QStringLiteral("senhax"), [](AppContext& c, QWidget* p) { return new senhax(c, p); });
    registry.add(QStringLiteral("CADSENHA"), [](AppContext& c, QWidget* p) { return new CADSENHA(c, p); });
    registry.add(QStringLiteral("lay"), [&registry](AppContext& c, QWidget* p) {
        auto* w = new lay(c, p);
        // Saving a layout ends the program so the next start uses it. Ending it closes the main
        // screen, which must not count an exit nor show the backup reminder then.
        QObject::connect(w, &lay::programEnded, qApp, [&registry] {
            if (auto* main = registry.find<SENHA>(QStringLiteral("SENHA")))
                main->endProgram();
            else
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        });
        return w;
    });
}

} // namespace tervix
