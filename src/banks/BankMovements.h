#pragma once

#include "banks/BankAccountRecord.h"
#include "banks/BankMovement.h"

#include <optional>

namespace tervix {

class DataFolder;

// The movements of Ban.Mdb: posted, altered, deleted and cleared from the statement window. Each
// call opens the file for its action; a failing file throws DataError.
class BankMovements
{
public:
    static constexpr int CodeWidth = 7;

    explicit BankMovements(const DataFolder& folder) : m_folder(folder) {}

    // The movement as the statement writes it for `account`: key, number, bank and holder from
    // the account; a debit gets the tax of the account's percentage, a credit none and the mark "OK".
    static BankMovement forAccount(BankMovement typed, const BankAccountRecord& account);

    // Adds the movement with the next code; returns it as stored (code and rowid).
    struct Posted
    {
        BankMovement movement;
        qint64 rowid = 0;
    };
    Posted post(BankMovement movement);
    // Rewrites the movement of `code` (its code kept). A debit keeps its mark, a credit is marked
    // "OK" and loses any tax. False when no movement has the code.
    bool alter(const QString& code, const BankMovement& movement);
    // False when no movement has the code.
    bool remove(const QString& code);
    // Sets or clears the mark "OK"; false when no movement has the code.
    bool setCleared(const QString& code, bool cleared);
    std::optional<BankMovement> load(const QString& code) const;

private:
    const DataFolder& m_folder;
};

} // namespace tervix
