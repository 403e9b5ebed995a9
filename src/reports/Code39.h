#pragma once

#include <QImage>
#include <QString>

namespace tervix {

// The bars of a Code 39 label, drawn by zint. `text` is the label's text as the program writes it,
// start and stop asterisks included ("*0042*"); zint draws the start and stop characters itself.
// A null image when the text holds a character Code 39 cannot carry.
QImage code39Bars(const QString& text);

} // namespace tervix
