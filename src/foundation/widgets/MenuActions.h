#pragma once

#include <QUrl>

#include <functional>

class QWidget;

namespace tervix {

struct AppContext;
struct MenuEntry;

// Carries out an entry of the main screen or of a sub-menu: silently nothing when the user
// lacks its right or its window is not part of the program yet; otherwise the window opened
// modeless as its single instance, the web page opened in the browser, the help program started.
// Returns true when something was opened or started. Exit entries are the main screen's own.
bool runMenuEntry(AppContext& context, const MenuEntry& entry);

// The web address kept in the settings under `key` (empty when not set).
QUrl linkFromSettings(const QString& key);

// Opens a web page in the system's browser (through the opener below).
void openLink(const QUrl& url);

// How pages are opened and programs started; tests replace them to see what was asked.
void setLinkOpener(std::function<void(const QUrl&)> opener);
void setProgramStarter(std::function<void(const QString& program)> starter);

} // namespace tervix
