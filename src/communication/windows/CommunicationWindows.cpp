/*
 * Enters seven windows of the program into a registry, each under its name with a function that
 * creates it. Code that holds the registry can then ask for a window by name without including its
 * class. Entering them creates no window; that happens when a stored function is called.
 */
#include "communication/windows/CommunicationWindows.h"

#include "communication/windows/AUTO.h"
#include "communication/windows/REPARA.h"
#include "communication/windows/Server.h"
#include "communication/windows/avisabac.h"
#include "communication/windows/cademail.h"
#include "communication/windows/enviaemail.h"
#include "communication/windows/zolmaric.h"
#include "foundation/widgets/WindowRegistry.h"

namespace tervix {

// The functions capture nothing: context and parent arrive with each call, and each call makes a
// new window that is handed the given parent.
void registerCommunicationWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("AUTO"), [](AppContext& c, QWidget* parent) { return new AUTO(c, parent); });
    registry.add(QStringLiteral("REPARA"),
                 [](AppContext& c, QWidget* parent) { return new REPARA(c, parent); });
    registry.add(QStringLiteral("avisabac"),
                 [](AppContext& c, QWidget* parent) { return new avisabac(c, parent); });
    registry.add(QStringLiteral("Server"),
                 [](AppContext& c, QWidget* parent) { return new Server(c, parent); });
    registry.add(QStringLiteral("cademail"),
                 [](AppContext& c, QWidget* parent) { return new cademail(c, parent); });
    registry.add(QStringLiteral("enviaemail"),
                 [](AppContext& c, QWidget* parent) { return new enviaemail(c, parent); });
    registry.add(QStringLiteral("zolmaric"),
                 [](AppContext& c, QWidget* parent) { return new zolmaric(c, parent); });
}

} // namespace tervix
