#pragma once

#include "data/FixedPoint.h"

#include <QString>

namespace tervix {

// How the program reads a number from a text (points to redeem, a number of days, the exit count):
// blanks are ignored wherever they stand, then an optional sign, digits and at most one decimal
// point (a full stop) are taken from the start, and the first other character ends the number,
// so "150,5" reads 150 and "12abc" reads 12. An empty text, or one that does not start with a
// number, reads 0. Decimals beyond the fourth are dropped; a number too long to hold stops
// growing at its last digit that fits.
Quantity leadingNumber(const QString& text);

// The same reading brought to a whole number, its fraction dropped (a number of days, the exit
// count): "12abc" -> 12, "1.9" -> 1, "" -> 0.
qint64 leadingWholeNumber(const QString& text);

// The digits of a text, in order, everything else left out: the value of a masked field without
// its separators ("31/12/2025" -> "31122025"), a CPF or a phone as digits.
QString digitsOf(const QString& text);

} // namespace tervix
