#pragma once

#include "cash/CashEntry.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <optional>

namespace tervix {

class DataFile;
class DataFolder;
class Transaction;

// Debits and credits of a set of cash entries; the balance is credits minus debits. Entries
// whose operation is neither "Crédito" nor "Débito" count in neither. The book's own totals are
// summed by SQLite (CashBook::totalsOn…); add() and of() sum entries already in hand the same way.
struct CashTotals
{
    Money debits;
    Money credits;
    Money balance() const { return credits - debits; }
    void add(const CashEntry& e);
    void add(const CashTotals& more);
    static CashTotals of(const QList<CashEntry>& entries);
};

// What came in on one day through one payment form: the cash-book credits of that form, the
// open receivables of that form issued that day and the card sales of that form that day.
struct PaymentFormTotal
{
    QString form;
    Money cash;
    Money receivables;
    Money cards;
    Money total() const { return cash + receivables + cards; }
};

// The cash book: every writer adds its rows here and every view reads them from here. Each call
// opens Caixa.Mdb (and the other file it reads) for that call only. Throws DataError.
class CashBook
{
public:
    explicit CashBook(const DataFolder& folder) : m_folder(folder) {}

    // How a sum matches the operation to "Crédito" and "Débito": the cash window and the period
    // report compare it exactly; the cash-flow projection as the database compares text, letter
    // case ignored.
    enum class OperationMatch { Exact, IgnoringCase };

    // Adds the entry in a transaction of its own and returns its code (see post()). The entry's own
    // code and source are ignored. A book that already holds 9.999.999 codes takes no more: that
    // is refused with a message rather than given an eight-digit code.
    QString add(const CashEntry& entry, const PostingSource& source = {});

    // Postings made inside a caller's transaction (a ticket, a settlement, a voucher, the deletion
    // of a ticket), so that the cash rows and the caller's own rows are written as one unit:
    //     DataFile tickets(folder, "FECHA.mdb");
    //     CashBook::attach(tickets);            // before the Transaction starts
    //     Transaction tx(tickets);
    //     …the ticket's own rows…
    //     CashBook::post(tx, entry, {"SER", number});
    //     tx.commit();
    // Makes the cash book reachable from the caller's connection (nothing when it is its own file).
    static void attach(DataFile& connection);
    // Adds the entry under the next code, read from the code's index inside the transaction, and
    // returns that code. A code already taken, or an eighth digit, throws DataError: the caller's
    // whole posting rolls back. The entry's own code and source are ignored.
    static QString post(Transaction& transaction, const CashEntry& entry, const PostingSource& source);
    // Deletes every entry that `source` posted, inside the caller's transaction, and returns how
    // many. Entries of other postings and entries typed by hand stay, whatever their document
    // number. A source without a number throws DataError.
    static int removePosted(Transaction& transaction, const PostingSource& source);
    // The codes of the entries that `source` posted, as the transaction sees them, in code order.
    static QStringList postedCodes(DataFile& connection, const PostingSource& source);
    // The codes of the entries that `source` posted dated `date` (none: undated), of that operation
    // and amount, in code order.
    static QStringList postedOn(DataFile& connection, const PostingSource& source, const QDate& date,
                                const QString& operation, Money amount);
    // The codes of the entries whose source is `sourceKey` (empty: entries written before the
    // program kept a source) and that hold what `like` holds: its date (when it has one),
    // operation, document, type, amount and history. In code order.
    static QStringList entriesLike(DataFile& connection, const CashEntry& like, const QString& sourceKey);
    // Deletes the entry of `code` inside the caller's transaction; false when there is none.
    static bool removeEntry(Transaction& transaction, const QString& code);

    // Where the cash window's own entries come from.
    static PostingSource handEntry() { return {QStringLiteral("CAIXA"), {}}; }
    static PostingSource opening() { return {QStringLiteral("ABRECX"), {}}; }
    static PostingSource closing() { return {QStringLiteral("FECHACX"), {}}; }

    // The cash window's "Apaga": deletes the entry with this code, provided it may go alone. An
    // entry that a posting over several files wrote (a ticket's payment, a settlement's credit or
    // debit) leaves only with that posting: refused, with the message that says where it is undone,
    // and nothing deleted. A settlement's entry is judged by its account book among `books`: it
    // leaves alone once that settlement no longer stands or its reversal would not take it. No
    // entry with the code: nothing removed and no message.
    using Removal = posting::SingleRemoval;
    Removal remove(const QString& code, const posting::SettlementBooks& books = {});
    // The refusal remove() would give the entry of `code`, read without deleting anything: empty
    // when it may go alone (or there is no such entry). Asked before "Apaga"'s question.
    QString removalRefusal(const QString& code, const posting::SettlementBooks& books = {}) const;
    static QString fileName();

    // The opening of the cash: a credit of `amount` dated and timed now.
    QString openCash(Money amount, const QDateTime& now);
    // The closing of the cash: a debit of `amount` (the day's balance unless the user typed
    // another, possibly negative) dated and timed now.
    QString closeCash(Money amount, const QDateTime& now);

    QList<CashEntry> entriesOn(const QDate& day) const; // in code order
    QList<CashEntry> allEntries() const;                // in date order, then code order
    // Every total is one SQL sum, amounts kept to the ten-thousandth (rounded only when shown).
    CashTotals totalsOn(const QDate& day) const;
    // The day's total of one operation (CashEntry::debit() or credit()) alone: what a window still
    // shows when the day's other operation holds an amount no sum takes.
    Money operationTotalOn(const QDate& day, const QString& operation) const;
    // The entries dated from `from` through `to`, both included; nothing when either date is invalid.
    CashTotals totalsBetween(const QDate& from, const QDate& to,
                             OperationMatch match = OperationMatch::Exact) const;
    // The whole book, whatever the dates (entries without a date included): the kept yearly
    // totals and the undated entries.
    CashTotals bookTotals() const;

    // The open credit sales of a day: receivables issued that day whose status begins with "A".
    Money openReceivablesOn(const QDate& day) const;

    // The day's intake per payment form, one result per form in the given order: one grouped
    // query over the three files, each read by its date. The form is compared ignoring letter case.
    QList<PaymentFormTotal> totalsByPaymentForm(const QDate& day, const QStringList& forms) const;

    static QString openingHistory() { return QStringLiteral("Abertura de cx - saldo inicial."); }
    static QString closingHistory() { return QStringLiteral("Fechamento de cx - retirada."); }

    // The two ways the cash window writes amounts. Both round half away from zero to centavos;
    // sums are kept to the ten-thousandth and only rounded when shown.
    //   list cells "###,###.00": no digit before the comma below one real (",50", ",00");
    //   totals "###,##0.00": "0,50", "0,00", "-1.234,50".
    static QString listAmount(Money amount);
    static QString totalAmount(Money amount);

    // The amount typed in an amount field of the cash windows. A field left empty (every key
    // typed was refused, letters for instance) holds no amount, like a lone ",": nullopt, never
    // zero.
    static std::optional<Money> typedAmount(const QString& text);

private:
    QList<CashEntry> read(const QString& where, const QString& order, const QVariantList& values) const;
    CashTotals sums(const QString& where, const QVariantList& values, OperationMatch match) const;

    const DataFolder& m_folder;
};

} // namespace tervix
