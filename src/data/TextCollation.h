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
// The stored sort key of a name (NOMEORDEM, see the schema): every letter case folded and without
// its accent ("Ângela" -> "angela"). Ordering by the key, then by the folded copy, is the CASEFOLD
// order, so a list of names sorted as the salon reads them walks an index instead of sorting.
QString sortKey(QStringView text);
// The folded copies (NOMEBUSCA) of the names that begin with `prefix` ignoring case, as
// `name LIKE 'prefix%'` finds them: NOMEBUSCA >= from AND NOMEBUSCA < to, a range of the copy's
// index. `to` is empty when there is no upper end (an empty prefix: every name).
struct FoldedRange
{
    QString from;
    QString to;
};
FoldedRange foldedPrefix(QStringView prefix);
// SQL LIKE with % and _, ignoring case as above; `escape` (if not null) escapes the next character.
bool likeMatch(QStringView text, QStringView pattern, QChar escape = QChar());

// Registers COLLATE CASEFOLD and the LIKE function on a connection.
void registerOn(sqlite3* db);

} // namespace tervix::text
