#pragma once

#include <QString>

namespace tervix {

class DataFile;

// The next record code of a table: the largest stored code read as a number, plus one, padded
// with zeros to `width` ("00042" after "00041"; "00001" for an empty table). Codes that are not
// whole numbers (typed by hand) are ignored rather than breaking the sequence.
QString nextCode(DataFile& file, const QString& table, const QString& field, int width);

// The next code of a table whose program-given codes all have `width` digits, read from the
// code's unique index rather than from every row, so it stays instant on a book of a million rows:
// the largest code of exactly `width` digits plus one ("0000001" for none). Codes of another width
// or with other characters are left out. `schema` names the file in the connection ("main" or an
// attached alias, see DataFile::schemaOf). Call it inside the posting's Transaction, so that no
// other writer can take the code before the row is written. The answer has width + 1 digits
// after the largest code of `width` nines: the caller refuses it.
QString nextCodeOfWidth(DataFile& file, const QString& schema, const QString& table, const QString& field,
                        int width);

// "7" -> "00007" for width 5; a text that is not a number is returned trimmed, unchanged.
QString padCode(const QString& code, int width);

} // namespace tervix
