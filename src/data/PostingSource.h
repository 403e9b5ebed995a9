#pragma once

#include <QString>

namespace tervix {

class Transaction;

// Which posting wrote a row that a subsystem adds to a shared file (a cash entry, a card sale…):
// the window or procedure that posted it and that posting's own number. The row keeps it as text
// ("SER:00000123"), so undoing the posting (deleting a ticket, reversing a settlement) removes
// exactly its rows, never a hand entry or another posting's row that shares a document number.
// Rows written before the program kept it hold an empty text.
struct PostingSource
{
    QString kind;   // who posted: "SER" (a service ticket), "recbus" (a settled receivable), "CAIXA"…
    QString number; // that posting's own number (the ticket's); empty for a posting of one row

    // "kind:number", or the kind alone for a posting without a number.
    QString key() const { return number.isEmpty() ? kind : kind + u':' + number; }
    static PostingSource fromKey(const QString& key);
    // Only a posting with a number can be undone as a whole: removing the rows of "CAIXA" would
    // take every entry typed in the cash window.
    bool isUndoable() const { return !kind.isEmpty() && !number.isEmpty(); }
    bool operator==(const PostingSource&) const = default;
};

namespace posting {

// The caller's open transaction, for a posting function of another subsystem; a transaction
// already committed (or rolled back) is refused with DataError rather than written outside it.
void requireOpen(const Transaction& transaction);

// Deletes, inside the caller's transaction, the rows of `table` in the data file `fileName`
// (attached to the transaction's connection, or its own file) whose `sourceField` holds `source`,
// and returns how many. A source that cannot be undone as a whole throws DataError.
int removeRows(Transaction& transaction, const QString& fileName, const QString& table,
               const QString& sourceField, const PostingSource& source);

} // namespace posting
} // namespace tervix
