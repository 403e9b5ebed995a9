#pragma once

#include "accounts/AccountEntry.h"
#include "accounts/AccountEntryStore.h"
#include "cash/CashEntry.h"
#include "data/FixedPoint.h"
#include "data/PostingSource.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tervix {

class Clock;
class DataFile;
class DataFolder;

namespace accountsettlement {

// How a settlement panel speaks of what it does: a receivable is "recebida" on the date "do
// recebimento" for the amount "recebido"; a payable "paga", "do pagamento", "pago".
struct Words
{
    QString settled;
    QString date;
    QString amount;
};

QString nothingWritten();

} // namespace accountsettlement

// One settlement as a search's panel orders it, whichever the book.
struct AccountSettlementOrder
{
    QString code;                // the account's control number
    QDate date;                  // the day it was received or paid
    std::optional<QString> form; // the payment form to write to the account; none keeps the account's
    std::optional<Money> amount; // none when the field holds no number
    bool postCash = false;       // post the amount to the cash book
};

struct AccountSettlementOutcome
{
    bool ok = false;
    QString message;     // Portuguese, when refused: why, and that nothing was written
    QString cashCode;    // the cash entry written, when the cash was posted to
    QString balanceCode; // the open partial-balance account added, when part of the amount stays open
};

// What makes one accounts file a book of its own: the receivables are received from clients into
// the cash, the payables paid out of it. The settlement rules are the same for both; this is what
// differs.
struct AccountBook
{
    enum class Cash { Credit, Debit };

    QString file;                   // "Receber.mdb", "Pagar.mdb"
    QString searchWindow;           // the window that settles; its cash rows carry it as their source
    QString entryCaption;           // the caption of its entry window: "Contas a Receber"
    accountsettlement::Words words; // for the refusals
    bool writesForm = false;        // a settlement writes its payment form to the account
    Cash cash = Cash::Credit;       // what a settlement posts to the cash book
    bool leavesBalance = false;     // less than the amount leaves an open "SALDO" account for the rest
    // The cash row's type, history and plan; the book fills the date, the operation, the document
    // and the amount.
    void (*describeCash)(CashEntry& row, const AccountEntry& account,
                         const AccountSettlementOrder& order) = nullptr;
};

// Settles one account of a book, in one transaction over the book's file and Caixa.Mdb: the
// settlement's record (its own number and what it overwrites on the account, see
// AccountEntryStore::keepSettlement), the cash row (when asked for), the account settled ("B"
// with the date, the amount and, when the order names one, the payment form; discount and
// surcharge zero) and, in a book that leaves a balance,
// one new open account for the rest when less than the amount was settled. Either all of it is
// written or nothing is. Refused, writing nothing: an account that does not exist or is settled
// already (a settled account is never settled again), a missing date, an amount that is empty,
// zero or negative, or above the amount due (a settlement closes the account: more than it owes
// would post money it never owed), and an account reopened by hand while its settlement's record
// still stands (reversed first, so no account carries two settlements' rows).
class AccountSettlement : public posting::SettlementBook
{
public:
    // `clock` dates the balance account; a book that leaves none needs none.
    AccountSettlement(const DataFolder& folder, const Clock* clock, AccountBook book);

    // The control number as typed in the panel: "45" -> "000045"; text that is no number stays.
    static QString panelCode(const QString& typed);

    // The account for the panel, or none. Throws DataError.
    std::optional<AccountEntry> load(const QString& code) const;
    // Why the order cannot be carried out as things stand, or an empty text: the window checks
    // before asking about the cash; settle() checks again inside its transaction. Throws DataError.
    QString refusal(const AccountSettlementOrder& order) const;
    // Carries the order out. A data file that fails throws DataError with nothing written.
    AccountSettlementOutcome settle(const AccountSettlementOrder& order) const;

    // The reversal of a settlement ("Estorna baixa"), in one transaction: the cash row and the
    // open rest the settlement wrote are deleted, and everything it overwrote on the account
    // (state, payment form, settlement date, discount, surcharge, amount settled) is put back, so
    // the files are row for row as before it. A settlement's rows carry its own number, which no
    // later settlement takes, whatever codes are given again. An account reopened by hand in its
    // entry window while its settlement still stands is reversed the same way. Refused, writing
    // nothing: an account that does not exist, one open with no settlement standing, and one whose
    // rest was settled in its turn (that settlement is reversed first).
    // A settlement made before settlements had a number wrote rows that carry the account's code,
    // or nothing, and kept no record: it stands while its account is settled. A cash row that names
    // the account, dated the day it was settled and of the amount settled, is its own whatever its
    // history says since, provided it is the only one; rows that name it where none is certain are
    // refused, naming them, and the account is not reopened. A row naming nothing is taken only
    // when it holds exactly what that settlement wrote and is the only such row. A rest that names
    // the account is its rest whatever its description, client or form say since; a rest naming
    // nothing is taken likewise only when it holds what that settlement wrote (a rest settled in its
    // turn is known by its plan and description). A rest no longer in the book (deleted) does not
    // stop the reversal: the message says it was gone already, and names the client's open
    // accounts that may still be it (see AccountEntryStore::maybeRests). Its reversal reopens
    // the account as it stands (a rest, known by its source or by its plan and description, gets
    // back its form "SALDO") and the message names what it could not put back (form, discount,
    // surcharge). A settlement of this version whose account lost its mark (a tool rebuilt the
    // table) is found through its record and the source of its rows (a record with no row, of a
    // settlement in full without the cash, included), and undone whole, its record dropped. The
    // outcome's message says what was undone, and a cash row not found is said as not found.
    QString reversalRefusal(const QString& code) const;
    AccountSettlementOutcome reverse(const QString& code) const;

    // The rows of a settlement of an account that still stand: the cash entries and the rests it
    // wrote (those a reversal would take), or why they cannot be told for certain.
    struct StandingRows
    {
        QString settlement; // the number of the settlement standing on the account, if any
        QStringList cash;   // codes of its cash entries
        QStringList rests;  // codes of its rests
        QString refusal;    // rows that may be its own, when they cannot be told apart
        bool hasRows() const { return !cash.isEmpty() || !rests.isEmpty() || !refusal.isEmpty(); }
        // "o lançamento 0000003 do caixa e o saldo 000004"
        QString rowsText() const;
    };
    // As `connection` sees them (the book's file and Caixa.Mdb reachable from it). Throws DataError.
    StandingRows standingRows(DataFile& connection, const AccountEntry& account) const;
    // Why an entry window ("Exclui") may not delete the stored account, or an empty text: a
    // settlement's rows that still name it are undone only by reversing it, and the text says
    // where. `entryCaption` is the caption of the book's entry window.
    QString removalRefusal(DataFile& connection, const AccountEntry& stored,
                           const QString& entryCaption) const;

    // The book as the rows of its settlements see it (the cash window's "Apaga", the entry window's
    // "Exclui"): a row leaves only with its settlement while that settlement stands and its reversal
    // takes the row, and the refusal says where it is reversed. A row whose settlement no longer
    // stands (its account open or gone, its record dropped), or that its reversal would not take,
    // goes alone: no refusal sends the user to a reversal that has nothing to do with it.
    QString sourceKind() const override { return m_book.searchWindow; }
    void attachTo(DataFile& connection) const override;
    QString refusalFor(DataFile& connection, const PostingSource& source,
                       const posting::SingleRow& row) const override;

    // The source of the rows of settlement `id` of the account of `code`: "recbus:000002/17".
    static PostingSource settlementSource(const QString& kind, const QString& code, const QString& id);
    // The account whose settlement wrote rows with this source: "000002".
    static QString accountOf(const PostingSource& source);
    // " em 05/03/2026", the day a settled account was settled; nothing when it has no date.
    static QString settledOn(const AccountEntry& account);
    // "Deseja estornar a baixa da conta 000012?"
    static QString reversalQuestion(const QString& code);
    // Where a settlement is reversed, for a message that asks for it: "em "Contas a Receber",
    // "Pesquisa": informe 000012 em "NR DE CONTROLE:" e clique em "Estorna baixa"". `entryCaption`
    // is the caption of the book's entry window, whose "Pesquisa" opens the search.
    static QString whereToReverse(const QString& entryCaption, const QString& code);

private:
    // What a reversal takes: the rows of the settlement standing on the account.
    struct SettlementRows
    {
        QString settlement;                                        // its number; empty for an older one
        std::optional<AccountEntryStore::SettlementRecord> record; // what it overwrote, when kept
        QStringList cash;
        QList<AccountEntry> rests;
        bool linked = true; // found by the settlement's own number
        // An older settlement in part whose rest is no longer in the book, and the open accounts
        // that may be it though nothing tells it for certain.
        bool restGone = false;
        QList<AccountEntry> maybeRests;
    };
    // The number of the settlement of this version standing on `account`: the one it names, or,
    // when the account lost its mark (a tool rebuilt its table), the one record that still names
    // the code of the settled account and whose rows (none, or one cash row and one rest) fit it.
    // Several such records answer why they cannot be told apart, in `refusal`.
    QString standingRecord(DataFile& accounts, const AccountEntry& account, QString& refusal) const;
    QString refusal(DataFile& accounts, const std::optional<AccountEntry>& account,
                    const AccountSettlementOrder& order) const;
    QString reversalRefusal(DataFile& accounts, const std::optional<AccountEntry>& account,
                            const QString& code, SettlementRows& rows) const;
    // Finds the rows of the settlement of `account`; answers why they cannot be told for certain,
    // or an empty text.
    QString findRows(DataFile& accounts, const AccountEntry& account, SettlementRows& rows) const;
    // Whether `account` is the rest a settlement in part left: it names that settlement (its source
    // is one of this book's settlements), or, written before rests named it, its plan and
    // description say so.
    bool isRestOf(DataFile& accounts, const AccountEntry& account) const;
    // What the reversal of an older settlement in part says of its rest, gone from the book:
    // ", o saldo de 40,00 que ela deixou em aberto já tinha sido excluído", or the accounts that may
    // still be it.
    QString restGoneText(const AccountEntry& account, const QList<AccountEntry>& maybeRests) const;
    // What the reversal of a settlement made before settlements kept a record could not put back
    // on `reopened` (a `rest`, whose form is known, or another account), for the user to check.
    QString notKept(const AccountEntry& reopened, bool rest) const;
    // The cash entry a settlement of `account` as it stands wrote.
    CashEntry cashRowOf(const AccountEntry& account) const;

    const DataFolder& m_folder;
    const Clock* m_clock;
    AccountBook m_book;
};

// A book's settlement in the words of its own panel: `Order` (the subsystem's order, which turns
// itself into an AccountSettlementOrder with `general()`) is what its window and callers fill in.
template <class Order> class AccountSettlementFor : public AccountSettlement
{
public:
    using AccountSettlement::AccountSettlement;

    QString refusal(const Order& order) const { return AccountSettlement::refusal(order.general()); }
    AccountSettlementOutcome settle(const Order& order) const
    {
        return AccountSettlement::settle(order.general());
    }
};

} // namespace tervix
