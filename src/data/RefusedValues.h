#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tervix {

class DataFile;
struct FileDef;
struct TableDef;

// A value stored in a book that the book's own guard (schema::guardSql) refuses: an amount that is
// not an integer (another tool's "12,50" or 12.5) or one beyond the program's bound. Only a tool
// that dropped the guard first, or an earlier version that had none, can have written it; no total
// takes it (storedamount), and the start and the repair name each one until it is mended.
struct RefusedValue
{
    QString field; // "C5"; "BAIXA.C12" in a file where another table comes first
    QString code;  // the row's code; empty where it has none
    qint64 rowid = 0;
    QString line;   // a line among those sharing its code: storedamount::lineName(); empty otherwise
    QString stored; // as SQLite quotes it: '12,50', 12.5, 9999999999901
    bool outOfBounds = false; // an integer beyond the bound; otherwise not an integer
};

namespace refusedvalues {

// At most this many of a file's values are named at once; the rest are counted.
constexpr int Listed = 20;

// The mark a file keeps (in its header's user_version, which no other reader of the program's
// files uses) while it holds values its guards refuse: each start reads such a file for them again
// and names them, until they are mended.
constexpr int Mark = 1;
// Whether the file holds the mark: the last start found such values in it. Reads its header alone.
bool isMarked(DataFile& file);

// What a guarded file keeps of its schema as the program last left it, in the same user_version
// above the mark: the schema's version (PRAGMA schema_version, which every change of a table, an
// index or a trigger moves, whoever makes it) folded into the bits above the mark, never 0. A file
// whose schema moved since is one another program changed: it may have dropped the guards, written
// what they refuse and made them again as they were, so it is read for such values once. 0 in a
// file the program has not opened since it began to keep it.
// Whether the file keeps it: a file with guards (schema::guardedFields) over some table.
bool remembersSchema(const FileDef& def);
// `userVersion` (its mark kept) remembering `schemaVersion`.
int withSchema(int userVersion, qint64 schemaVersion);
// Whether `userVersion` remembers `schemaVersion`.
bool remembers(int userVersion, qint64 schemaVersion);

// The values a file's books hold that their guards refuse, in the order of the books and their
// rows, at most Listed of them (`more` gets how many rows beyond those hold more). Reads each
// book from end to end: for a file whose guards were missing.
QList<RefusedValue> find(DataFile& file, const FileDef& def, qsizetype* more = nullptr);

// The same through a reader of its own connection (the repair's, which opens the files without
// the program's preparation): `read` answers one statement's rows, each cell as text, and
// `present` whether a table is in the file (every table when not given).
using RowReader = std::function<QList<QStringList>(const QString& sql)>;
QList<RefusedValue> find(const FileDef& def, const RowReader& read, qsizetype* more = nullptr,
                         const std::function<bool(const TableDef&)>& present = {});

// What the start tells: one line per value, and one for the rest.
QStringList toldAtStart(const QString& fileName, const QList<RefusedValue>& found, qsizetype more);
// Why the repair leaves the file as it was (the repair puts the file's name before it).
QString toldByRepair(const QList<RefusedValue>& found, qsizetype more);

} // namespace refusedvalues
} // namespace tervix
