#pragma once

#include <QIcon>
#include <QString>

class QToolButton;

namespace tervix {

// The icon theme the program's pictures come from: KDE's Breeze, installed with the program
// (Debian's breeze-icon-theme; its licence is named in docs/ICONS.md).
inline constexpr const char* IconTheme = "breeze";

// The theme's picture at `path` inside the theme ("apps/48/muon.svg"), found along Qt's icon
// theme search path; a null icon when the theme, the file or Qt's SVG support is missing.
QIcon themeIcon(const QString& path);

// Shows `picture` on the button in the given style, or only the button's own text when there is
// no picture: a missing theme leaves words, never an empty square.
void showPictureOrText(QToolButton* button, const QIcon& picture, Qt::ToolButtonStyle withPicture);

// Done once at start, before the first window: Qt's own texts (message buttons, the print, page
// and file dialogs) in Brazilian Portuguese, and the standard pictures of every window drawn from
// the program's icon theme. True when Qt's Portuguese texts were found and loaded.
bool setUpLookAndLanguage();

} // namespace tervix
