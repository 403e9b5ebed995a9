#pragma once

#include "accounts/AccountEntry.h"
#include "data/PostingSource.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tervix {

class DataFile;
class DataFolder;
class Transaction;

// The accounts of one file in the AccountEntry layout: the receivables (Receber.mdb) or the
// payables (Pagar.mdb); the file is the store's parameter, so both use this one store. Each call
// opens the file for its action and closes it; every value is bound. Failing files throw
// DataError (a Portuguese message). The rules that refuse a write answer a Portuguese message
// that says what was not done.
//
// For the windows of one file:
//     AccountEntryStore store(folder, AccountEntryStore::receivablesFile());
//     auto shown = store.load(code);                  // the account as the window shows it
//     auto result = store.save(edited, shown);        // updates it, or adds a new account
//     store.remove(shown->code, shown);
// For a posting that writes accounts together with other files (a settlement, a ticket, a tip):
//     DataFile connection(folder, "FECHA.mdb");
//     AccountEntryStore::attach(connection, AccountEntryStore::receivablesFile());
//     Transaction tx(connection);
//     …the caller's own rows…
//     AccountEntryStore::post(tx, AccountEntryStore::receivablesFile(), entry);
//     tx.commit();
//
// Storage: dates as ISO text (NULL when empty), amounts as ten-thousandths; codes of six digits,
// the next one the largest stored code plus one, read from the code's index inside the writing
// transaction. Reports and searches select on TP, C1, C2, C11, C6, C4 and C10 and total C5 and
// C14 in SQL; C1, C2, C11, C3 and C6 are indexed.
class AccountEntryStore
{
public:
    static constexpr int CodeWidth = 6;
    static QString receivablesFile() { return QStringLiteral("Receber.mdb"); }
    static QString payablesFile() { return QStringLiteral("Pagar.mdb"); }
    static QString table() { return QStringLiteral("CADA"); }

    AccountEntryStore(const DataFolder& folder, QString fileName);
    QString fileName() const { return m_fileName; }

    // The account with this code, or none.
    std::optional<AccountEntry> load(const QString& code) const;
    int count() const;
    // How many accounts fall due on `day`, open or settled (the notices of the day).
    int countDueOn(const QDate& day) const;
    // The code the next added account would get now ("000001" for an empty file). A save
    // computes it again inside its own transaction; this is for showing only.
    QString nextCode() const;
    // Whether an account other than `exceptCode` has this document number: the payables' in any
    // letter case ("nf 10" is "NF 10"), the receivables' exactly.
    bool documentInUse(const QString& document, const QString& exceptCode = {}) const;

    struct SaveResult
    {
        bool ok = false;
        QString message;    // Portuguese, when refused
        AccountEntry saved; // as stored, with its code
    };
    // Saves an account typed in an entry window. The state follows the settlement date: "B" when
    // it is filled, "A" when it is empty (an emptied settlement date is stored empty).
    // - No code: the account is added under the next code (EMPE and USU as given).
    // - The code of `shown`, the account as the window loaded it: that row is updated (EMPE and
    //   USU kept) only while it still holds what the window loaded; a row changed or replaced
    //   since (settled in the search, deleted and its code reused) is refused, never overwritten.
    //   When the row is gone, the account is added again under its code.
    // - A code that is not `shown`'s: refused while the window shows a stored account (its fields
    //   under another code would be a second copy of it, or of what another account holds); with
    //   no account shown, added under it when free, refused when another account has it.
    SaveResult save(AccountEntry entry, const std::optional<AccountEntry>& shown);
    // What an entry window says when the search hands it the code of an account deleted since the
    // search listed it.
    static QString gone(const QString& code)
    {
        return QStringLiteral("A conta %1 não existe mais: foi excluída depois da pesquisa.").arg(code);
    }

    struct RemoveResult
    {
        bool removed = false;
        QString message; // Portuguese, when refused; empty when there was nothing to remove
    };
    // Why the stored account may not be deleted, or an empty text; asked inside the deletion's
    // transaction, with the cash book reachable (the settlement's rows that still name it, see
    // AccountSettlement).
    using RemovalCheck = std::function<QString(DataFile& connection, const AccountEntry& stored)>;
    // Deletes the account of `code`, provided it still holds what `shown` holds (when given) and
    // `check` has nothing against it. An account that a posting over several files wrote (a
    // ticket's receivable, a settlement's rest) is refused with where that posting is undone;
    // accounts typed by hand, vouchers and tips go.
    // `check` is asked first; a settlement's rest is judged by its book among `books`.
    RemoveResult remove(const QString& code, const std::optional<AccountEntry>& shown = std::nullopt,
                        const RemovalCheck& check = {}, const posting::SettlementBooks& books = {});
    // The refusal remove() gives the account of `code` (for being a posting's row, or by `check`),
    // read without deleting anything: empty when it may go (or no account has the code). Asked
    // before "Exclui"'s question, so the question comes only before a deletion that can happen.
    QString removalRefusal(const QString& code, const RemovalCheck& check = {},
                           const posting::SettlementBooks& books = {}) const;

    // Browsing in code order; previous/next answer nothing at the ends or for a code not stored.
    std::optional<QString> first() const;
    std::optional<QString> last() const;
    std::optional<QString> previous(const QString& code) const;
    std::optional<QString> next(const QString& code) const;

    // The copy that "Relança" makes of the account shown: the same account due thirty days later,
    // without a code and unsettled (no settlement date, amount settled, discount or surcharge).
    static AccountEntry reissue(AccountEntry shown);

    // --- Inside a caller's transaction (the file's own connection or one it is attached to).
    // Makes the accounts file reachable from the caller's connection (nothing when it is its own
    // file). Call before the Transaction starts.
    static void attach(DataFile& connection, const QString& fileName);
    // The account of `code` as the transaction sees it.
    static std::optional<AccountEntry> read(DataFile& connection, const QString& fileName,
                                            const QString& code);
    // Adds the entry under the next code and answers that code. The entry's own code is ignored;
    // its state and every other field are written as given, and `source` (the posting that wrote
    // it) is kept in ORIGEM. A seventh digit throws DataError, so the caller's whole posting rolls
    // back.
    static QString post(Transaction& transaction, const QString& fileName, AccountEntry entry,
                        const PostingSource& source = {});
    // The rests after `settled` of the amount a settlement of it in part left open, in code order,
    // open or not. With a `sourceKey`, those whose source is that key: a rest naming its settlement
    // is its rest whatever its other fields were corrected to since. An empty key asks for rests
    // written before rests were linked to their settlement, which only their fields tell: no
    // source, the document, party and due date of `settled`, "SALDO" (a rest settled in its turn
    // holds that settlement's payment form, and is known by its plan and description), written the
    // day the account was settled.
    static QList<AccountEntry> restsLike(DataFile& connection, const QString& fileName,
                                         const AccountEntry& settled, const QString& sourceKey);

    // The open accounts after `settled` that may be the rest a settlement of it in part left though
    // restsLike() does not take them: one naming that settlement (`sourceKey`) whose amount was
    // changed, or one naming no posting, of the same client, with the plan, the form or the
    // description of a rest. They are named for the user to check, never taken.
    static QList<AccountEntry> maybeRests(DataFile& connection, const QString& fileName,
                                          const AccountEntry& settled, const QString& sourceKey);

    // What a settlement overwrote on its account, kept beside the account (table BAIXA) while the
    // settlement stands; `id` is the settlement's own number, never given again.
    struct SettlementRecord
    {
        QString id;
        QString code;
        QString state;
        QString form;
        QDate settled;
        Money discount;
        Money surcharge;
        Money settledAmount;
    };
    // Keeps the fields of `before` that a settlement overwrites, names the new settlement on the
    // stored account and answers its number.
    static QString keepSettlement(Transaction& transaction, const QString& fileName,
                                  const AccountEntry& before);
    // The posting that wrote the account of `code` (empty for an account typed in a window).
    static PostingSource sourceOf(DataFile& connection, const QString& fileName, const QString& code);
    // The numbers of the settlements whose record names the account of `code`, marked on it or not.
    static QStringList settlementsOf(DataFile& connection, const QString& fileName, const QString& code);
    // The number of the settlement standing on the account of `code` ("" when none).
    static QString standingSettlement(DataFile& connection, const QString& fileName, const QString& code);
    // The record of settlement `id` of the account of `code`, or none.
    static std::optional<SettlementRecord> settlementRecord(DataFile& connection, const QString& fileName,
                                                            const QString& id, const QString& code);
    // Forgets settlement `id`: its record goes and the account of `code` names no settlement.
    static void dropSettlement(Transaction& transaction, const QString& fileName, const QString& id,
                               const QString& code);
    // The accounts that `source` posted, as the transaction sees them, in code order.
    static QList<AccountEntry> posted(DataFile& connection, const QString& fileName,
                                      const PostingSource& source);
    // Deletes every account that `source` posted and returns how many; accounts typed in a window
    // and those of other postings stay, whatever their document. A source without a number throws
    // DataError.
    static int removePosted(Transaction& transaction, const QString& fileName, const PostingSource& source);
    // Deletes the account of `code`; false when there is none.
    static bool removeEntry(Transaction& transaction, const QString& fileName, const QString& code);
    // Rewrites every field of the stored account of `entry.code` (EMPE and USU included).
    static void rewrite(Transaction& transaction, const QString& fileName, const AccountEntry& entry);

private:
    QString refusalOf(DataFile& file, const AccountEntry& stored, const RemovalCheck& check,
                      const posting::SettlementBooks& books) const;

    const DataFolder& m_folder;
    QString m_fileName;
};

} // namespace tervix
