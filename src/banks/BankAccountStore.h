#pragma once

#include "banks/BankAccountRecord.h"

#include <QStringList>

#include <optional>

namespace tervix {

class DataFolder;

// The bank accounts of Bancos.Mdb. Each call opens the file for its action and closes it; a
// failing file throws DataError.
class BankAccountStore
{
public:
    static constexpr int CodeWidth = 4;

    explicit BankAccountStore(const DataFolder& folder) : m_folder(folder) {}

    // Every place that finds an account or its movements by a typed key spells it this way.
    static QString normalizedKey(const QString& typed) { return typed.trimmed().toUpper(); }

    std::optional<BankAccountRecord> load(const QString& code) const;
    // The code of the account of a key, typed in any letter case.
    std::optional<QString> findByKey(const QString& typedKey) const;
    // The account of a key, typed in any letter case.
    std::optional<BankAccountRecord> loadByKey(const QString& typedKey) const;

    // Writes the account under its code, the key in upper case; a code that no account has adds
    // one. Refused (a Portuguese reason, nothing written) when another account holds the key, or
    // when the code is another stored account's than `shownCode`, the one the window showed: a
    // key that found nothing must never write over the account shown before it.
    struct Saved
    {
        QString refusal;
        BankAccountRecord record;
    };
    Saved save(BankAccountRecord record, const QString& shownCode);

    // Deletes the account of `code` and, in the same transaction, every movement of its key in
    // Ban.Mdb. False when no account has the code (nothing removed).
    bool remove(const QString& code);

    QString nextCode() const;
    int count() const;
    // The account numbers of every account, in account-number order.
    QStringList accountNumbers() const;

private:
    const DataFolder& m_folder;
};

} // namespace tervix
