#pragma once

#include <QString>

namespace tervix {

// The key filter of money and quantity fields: digits and Backspace pass, a comma or a full stop
// becomes a comma unless the text already holds one, every other key becomes 0 (dropped).
// Writes the code to use into `keyCode` and returns it.
int DecimalKeyFilter(const QString& text, int& keyCode);

} // namespace tervix
