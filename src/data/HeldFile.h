#pragma once

#include "data/DataError.h"

#include <QSqlError>
#include <QString>

namespace tervix {

class DataFile;

// A data file that another program holds locked: an SQLite browser with a change not yet written,
// a tool writing into the folder, a reader that never finishes. The message names the file, so
// the staff close it there and try again; the action that met it wrote nothing.
class FileHeld : public DataError
{
public:
    using DataError::DataError;
};

namespace heldfile {

// Whether SQLite answered that a file is locked by another connection (SQLITE_BUSY or
// SQLITE_LOCKED, with any of their extended codes).
bool isBusy(const QSqlError& error);

// Which of the files reachable through `file`'s connection (its own and the attached ones)
// another connection holds, found by taking each one's write lock on a connection of its own that
// does not wait, and letting go at once. With `readers` a file another connection only reads is
// found too (a commit waits for readers). Gives the canonical name of the first one found, or an
// empty text when none is held any more, or when `file`'s connection is inside a transaction: its
// own locks would hide the others'.
QString find(DataFile& file, bool readers = false);

// "O arquivo de dados Caixa.Mdb está em uso por outro programa…"
QString message(const QString& fileName);

// The failure of a statement of `file` that found a file locked, naming the file held (see find);
// when none can be told, the files that may be held. The file named is held for the rest of the
// action under way (OneAction).
FileHeld error(DataFile& file, const QString& detail, bool readers = false);

} // namespace heldfile
} // namespace tervix
