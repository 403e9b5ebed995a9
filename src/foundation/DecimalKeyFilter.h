#pragma once

#include <QString>

namespace tervix {

// The key filter of money and quantity fields: digits and Backspace pass, a comma or a full stop
// becomes a comma unless the text already holds one, every other key becomes 0 (dropped).
// Writes the code to use into `keyCode` and returns it.
int DecimalKeyFilter(const QString& text, int& keyCode);

// An amount typed with its thousands point, "1.500,00": the filter has made that point the
// field's comma ("1,500") by the time the decimal comma comes, so a comma or a full stop typed at
// the end of such a text tells that its comma was a thousands point. The text with that comma
// made a point ("1.500", to which the key's comma is then added), or an empty text when `text`
// is not an amount whose comma stands before exactly three digits at its end after a first group
// of one to three digits that starts with no zero (",500" and "0,500" stay decimals).
QString ThousandsPointBefore(const QString& text);

} // namespace tervix
