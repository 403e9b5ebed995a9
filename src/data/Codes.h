#pragma once

#include <QString>

namespace tervix {

class DataFile;

// The next record code of a table: the largest code of the table's numbering plus one, padded with
// zeros to `width` ("00042" after "00041"; "00001" for an empty table). The numbering is every code
// of exactly `width` digits and every whole number longer than that (typed by hand, or the numbers
// that follow the width's last code: "100000" after "99999"), compared as numbers. Codes with other
// characters, shorter codes and longer ones with leading zeros (none of which the program writes)
// are left out rather than breaking the sequence.
//
// Read from the code's index, never from every row, so it stays instant on a book of a million
// rows: `field` must be declared in the schema with this `width` (a Code, or a shared number),
// which gives it the index of its longer codes. `schema` names the file in the connection ("main"
// or an attached alias, see DataFile::schemaOf). A posting calls it inside its Transaction, so that
// no other writer can take the code before the row is written.
QString nextCode(DataFile& file, const QString& table, const QString& field, int width,
                 const QString& schema = QStringLiteral("main"));

// "7" -> "00007" for width 5; a text that is not a number is returned trimmed, unchanged.
QString padCode(const QString& code, int width);

} // namespace tervix
