#pragma once

#include <QString>

#include <optional>

namespace tervix {

class Clock;

// The date texts of the windows for other code. "No value" is std::nullopt.
//
// DateToSql writes a typed date as "mm/dd/yyyy", the text of the program's printed selection
// formulas and of its tests. The data layer never splices it into SQL: it binds real dates.
//   ""            -> today as mm/dd/yyyy
//   "14122026"    -> "12/14/2026"   (eight digits of a masked field)
//   "14/12/2026"  -> "12/14/2026"
//   "31/02/2026"  -> "31/02/2026"   (not a date: unchanged)
//   "1/2/26"      -> no value       (any other length)
std::optional<QString> DateToSql(const QString& text, const Clock& clock);

// The first date of the date picker from a field's text: eight digits become "dd/mm/yyyy", ten
// characters stay as they are, anything else (the empty text included) is no value.
std::optional<QString> NormalizeDate(const QString& text);

// Plain letters for the receipt printer: "AÇÃO" -> "ACAO". Characters the printer's code page
// (Windows-1252) cannot hold become '?'.
QString RemoveAccents(const QString& text);

} // namespace tervix
