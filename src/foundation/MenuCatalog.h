#pragma once

#include <QList>
#include <QString>

namespace tervix {

struct UserSession;

// What an entry does when chosen.
enum class MenuAction {
    None,         // a menu of the menu bar holding other entries
    OpenWindow,   // opens `window` (modeless, single instance) when it is registered
    BusyWindow,   // the same, with the busy pointer until the window has loaded
    OpenLink,     // opens the web page named by the setting `target`
    StartProgram, // starts the program file `target` of the program's folder, without waiting
    Exit,         // leaves the main screen
};

// One entry of the main screen (menu bar, image buttons with their keys, picture tabs) or of a
// sub-menu. Later parts of the program only register their windows by name: the entry that
// names a window opens it as soon as it exists, and does nothing before.
struct MenuEntry
{
    QString control; // the control's name (objectName): "dfd", "img_menu_2", "Option6"
    QString parent;  // the menu bar menu holding it ("sasa"); empty for a top-level entry
    QString caption; // the text shown, exactly
    MenuAction action = MenuAction::None;
    QString window;       // the window opened (OpenWindow, BusyWindow)
    QString right;        // the module name asked of HasPermission; empty: no check
    bool visible = true;  // hidden entries are built but never shown, so never chosen
    QString target;       // OpenLink: the setting's key; StartProgram: the file
    int functionKey = 0;  // image buttons: 1..6 for F1..F6
    QString picture;      // image buttons: normal picture file; tabs: tool tip
    QString hoverPicture; // image buttons: picture while the pointer is over it
    // Image buttons and tabs: the picture drawn from the program's icon theme, a path inside
    // the theme ("apps/48/office-address-book.svg"), until the folder's own file replaces it.
    QString icon;
};

class MenuCatalog
{
public:
    // The groups: "SENHA.menu" (menu bar, top-level entries in order, each followed by its own
    // entries), "SENHA.buttons", "SENHA.tabs", and the sub-menus "OPERA3", "OPERA2", "OPERA" and
    // the ticket menu "OPERA5".
    static const QList<MenuEntry>& entries(const QString& group);
    static const MenuEntry* find(const QString& group, const QString& control);
    // The sub-menus' window captions.
    static QString subMenuCaption(const QString& group);
};

// True when the session may use the entry: no right needed, or HasPermission finds it exactly.
bool mayUse(const UserSession& session, const MenuEntry& entry);

} // namespace tervix
