#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace tervix {

class DataFile;
class Transaction;

// What undoes a posting as a whole, told by its kind alone (the number's form is the posting's own
// business). A posting over several files is undone only whole, by its own action: a window that
// deletes single rows never takes one of its rows alone, since the rest would stay behind (a
// ticket "FECHADO" with its sales and no payment anywhere).
enum class PostingUndo {
    Alone,              // a hand entry, the opening and closing, a voucher, a tip, a row written
                        // before rows kept their posting: deleted as a single row
    TicketDeletion,     // a service ticket, a simplified ticket, a sale closing ("SER:<ticket>"):
                        // "EXCLUIR COMANDA" in the cash window
    SettlementReversal, // a receivable received ("recbus:…") or a payable paid ("pagbus:…"): "Estorna
                        // baixa" in the book's search
};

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
    // Whether a row of this posting leaves only with the posting as a whole, and through what.
    PostingUndo undoneBy() const;
    bool operator==(const PostingSource&) const = default;
};

namespace posting {

// The caller's open transaction, for a posting function of another subsystem; a transaction
// already committed (or rolled back) is refused with DataError rather than written outside it.
void requireOpen(const Transaction& transaction);

// Where a ticket is deleted whole: "no "Caixa", informe N em "EXCLUSÃO DE COMANDA PELO NÚMERO:" e
// clique em "EXCLUIR COMANDA"".
QString ticketDeletionStep(const QString& number);

// Why a window that deletes single rows (the cash window's "Apaga", the books' "Exclui") must not
// delete a row that `source` posted, and where that posting is undone whole; empty when the row may
// go alone. `row` names the row as the message begins: "O lançamento 0000012 do caixa". A
// settlement's row is judged by its account book (SettlementBook); here, with no book to ask, it is
// kept with a refusal that names no account.
QString singleDeletionRefusal(const PostingSource& source, const QString& row);

// What such a window's deletion of one row answers: the row went, or why it may not go alone
// (that refusal, nothing deleted). Neither: no row had the key, nothing to say. The window asks
// for the refusal first (each store's removalRefusal(), which writes nothing), so its question
// comes only before a deletion that can happen; the deletion checks again in its own transaction.
struct SingleRemoval
{
    bool removed = false;
    QString refusal; // Portuguese, when refused
};

// One row of a shared file as a window that deletes single rows picks it: where it is, where it
// keeps its posting, and how the messages name it ("O lançamento 0000012 do caixa").
struct SingleRow
{
    QString table;    // as the connection reaches it ("CADA", or "receber.CADA" when attached)
    QString keyField; // "CODIGO", "cd"
    QVariant key;
    QString sourceField; // "ORIGEM", "origem"
    QString name;
    QString file; // the data file that holds it ("Caixa.Mdb", "Receber.mdb")
};

// An account book as the rows of its settlements see it. Whether a settlement still stands and
// which rows its reversal takes is the book's own knowledge (its record of the settlement, the
// account it settled), and so are the words that say where it is reversed: the data layer only
// knows that such a row leaves with its settlement (PostingUndo::SettlementReversal). Whoever deletes
// single rows hands in the books whose rows it may meet.
class SettlementBook
{
public:
    virtual ~SettlementBook() = default;
    // The kind of the rows its settlements write ("recbus").
    virtual QString sourceKind() const = 0;
    // Makes the files it reads reachable from `connection`; called before a transaction begins.
    virtual void attachTo(DataFile& connection) const = 0;
    // Why `row`, which the settlement `source` wrote, may not go alone: where that settlement is
    // reversed, while it stands and its reversal takes the row. Empty when the row may go alone (its
    // settlement no longer stands, or its reversal would not take it).
    virtual QString refusalFor(DataFile& connection, const PostingSource& source,
                               const SingleRow& row) const = 0;
};
using SettlementBooks = QList<const SettlementBook*>;

// Makes the files of `books` reachable from `file`, before its transaction begins.
void attachBooks(DataFile& file, const SettlementBooks& books);

// Why `row` may not be deleted alone, as `file` reads it: none when no row has the key, an empty
// text when it may go. A settlement's row is judged by the book of its kind among `books`, whose
// files are attached to `file` already (attachBooks).
std::optional<QString> singleRowRefusal(DataFile& file, const SingleRow& row,
                                        const SettlementBooks& books = {});

// Deletes `row` in a transaction of its own on `file`, provided it may go alone; refused, or
// nothing to delete, writes nothing.
SingleRemoval removeSingleRow(DataFile& file, const SingleRow& row, const SettlementBooks& books = {});

// Deletes, inside the caller's transaction, the rows of `table` in the data file `fileName`
// (attached to the transaction's connection, or its own file) whose `sourceField` holds `source`,
// and returns how many. A source that cannot be undone as a whole throws DataError.
int removeRows(Transaction& transaction, const QString& fileName, const QString& table,
               const QString& sourceField, const PostingSource& source);

} // namespace posting
} // namespace tervix
