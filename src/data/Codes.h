#pragma once

#include <QString>

namespace tervix {

class DataFile;

// The next record code of a table: the largest stored code read as a number, plus one, padded
// with zeros to `width` ("00042" after "00041"; "00001" for an empty table). Codes that are not
// whole numbers (typed by hand) are ignored rather than breaking the sequence.
QString nextCode(DataFile& file, const QString& table, const QString& field, int width);

// "7" -> "00007" for width 5; a text that is not a number is returned trimmed, unchanged.
QString padCode(const QString& code, int width);

} // namespace tervix
