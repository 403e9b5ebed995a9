#pragma once

#include <QByteArray>
#include <QString>

namespace tervix::cp1252 {

// Windows-1252, the code page of the salon's receipt printers and of the program's old texts.
// A character the code page cannot hold becomes '?'.
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);
// The code of one character, or -1 when the code page has none.
int codeOf(QChar c);

} // namespace tervix::cp1252
