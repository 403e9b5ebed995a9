/*
 * Turns a menu entry into an opened window, a web page or a started program. The user's right is
 * checked first, then that the entry's window, address or program file is there, and only then is
 * anything opened. Pages and programs go through two replaceable functions kept for the whole run,
 * so a replacement holds for later calls until the next one.
 */
#include "foundation/widgets/MenuActions.h"

#include "data/DataFolder.h"
#include "foundation/AppContext.h"
#include "foundation/MenuCatalog.h"
#include "foundation/widgets/WindowRegistry.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

namespace tervix {

namespace {

// Built at the first call and returned by reference, so a setter can overwrite it even before any
// page was opened.
std::function<void(const QUrl&)>& linkOpener()
{
    static std::function<void(const QUrl&)> opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return opener;
}

std::function<void(const QString&)>& programStarter()
{
    static std::function<void(const QString&)> starter = [](const QString& program) {
        QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
    };
    return starter;
}

} // namespace

void setLinkOpener(std::function<void(const QUrl&)> opener)
{
    linkOpener() = std::move(opener);
}
void setProgramStarter(std::function<void(const QString&)> starter)
{
    programStarter() = std::move(starter);
}

void openLink(const QUrl& url)
{
    linkOpener()(url);
}

QUrl linkFromSettings(const QString& key)
{
    return QUrl(QSettings().value(key).toString());
}

bool runMenuEntry(AppContext& context, const MenuEntry& entry)
{
    if (!mayUse(context.session, entry))
        return false;
    switch (entry.action) {
    case MenuAction::OpenWindow:
    case MenuAction::BusyWindow: {
        if (!context.windows || !context.windows->contains(entry.window))
            return false;
        // Override cursors stack in Qt, so the one set here needs exactly one restore, made under
        // the same condition.
        const bool busy = entry.action == MenuAction::BusyWindow;
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        QWidget* w = context.windows->open(entry.window);
        if (busy)
            QApplication::restoreOverrideCursor();
        return w != nullptr;
    }
    case MenuAction::OpenLink: {
        const QUrl url = linkFromSettings(entry.target);
        // A key that is not set reads as an empty string and so gives an empty address: nothing is
        // opened.
        if (url.isEmpty())
            return false;
        linkOpener()(url);
        return true;
    }
    case MenuAction::StartProgram: {
        // The entry's target is resolved by the data folder, not by the working directory.
        const QString program = context.folder.filePath(entry.target);
        if (!QFileInfo::exists(program))
            return false;
        programStarter()(program);
        return true;
    }
    case MenuAction::None:
    case MenuAction::Exit:
        return false;
    }
    return false;
}

} // namespace tervix
