#pragma once

#include <QString>
#include <QStringView>

struct sqlite3;

namespace tervix::text {

// Equality ignoring letter case, for every letter, but not accents: "josé" == "JOSÉ", "JOSE" != "JOSÉ".
bool equalsIgnoringCase(QStringView a, QStringView b);
// The order of the CASEFOLD collation: accents and case ignored first, then accents decide,
// so ÁLVARO sorts beside ALVARO and JOSE before JOSÉ, never equal to it.
int compareCaseFold(QStringView a, QStringView b);
// A key whose plain order (QString::compare, case-sensitive) is the CASEFOLD order of the texts:
// sorting many names in memory compares keys instead of folding on every comparison.
QString caseFoldKey(QStringView text);
// The stored folded copy of a name (NOMEBUSCA, see the schema): every letter's case folded as
// CASEFOLD compares, accents kept ("José" -> "josé", "ÇA" -> "ça"). equalsIgnoringCase(a, b) is
// exactly folded(a) == folded(b), so a look-up by name compares folded copies through an index.
// Every writer of a name with such a copy stores folded(name) beside it.
QString folded(QStringView text);
// SQL LIKE with % and _, ignoring case as above; `escape` (if not null) escapes the next character.
bool likeMatch(QStringView text, QStringView pattern, QChar escape = QChar());

// Registers COLLATE CASEFOLD and the LIKE function on a connection.
void registerOn(sqlite3* db);

} // namespace tervix::text
