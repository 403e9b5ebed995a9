#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tervix {

class DataFile;
class DataFolder;

// One module row of a user: the module name (separators are two spaces) and "Sim" / "Não".
struct PermissionRow
{
    QString module;
    QString right;
    bool operator==(const PermissionRow&) const = default;
};

// What a user's rows keep of the password: the user's own hash (a PasswordHash) and the look-up
// key that finds the user by the password (see LoginKey).
struct StoredPassword
{
    QString hash;
    QString key;
};

// One stored row of a user: the user, the stored password and look-up key, the module row.
struct UserRow
{
    QString user;
    QString stored;
    QString key;
    QString module;
    QString right;
};

// The users of the program and their rights: table a1 of a5us.Mdb, one row per user and module
// row, all rows of a user carrying the same stored password (a PasswordHash). The password alone
// identifies the user at the login, so two users must never share one.
class UserPermissions
{
public:
    explicit UserPermissions(DataFolder& folder) : m_folder(folder) {}

    // The thirty module rows offered to a new user, in their fixed order, all "Sim".
    static const QList<PermissionRow>& defaultRows();

    // The stored rows of a user (name compared exactly), in stored order.
    QList<PermissionRow> rowsOf(const QString& userName) const;
    // True when some other user's stored password matches `password`.
    bool passwordUsedByOther(const QString& userName, const QString& password) const;
    // True when the users file holds no row at all (a fresh installation).
    bool empty() const;

    enum class SaveResult { Saved, PasswordInUse };
    // Replaces every row of the user by `rows` (those with a module name), each with the hash of
    // `password`, in one transaction: a failure leaves the old rows. Refuses a password that
    // another user already holds. Throws DataError.
    SaveResult save(const QString& userName, const QString& password, const QList<PermissionRow>& rows);
    // Removes every row of the user.
    void remove(const QString& userName);

    // The hash and look-up key of `password` (two Argon2id computations) for the users file open
    // as `file` (or attached as `alias`), outside a transaction. Throws DataError.
    static StoredPassword storedPassword(DataFile& file, const QString& alias, const QString& password);
    // Which rows to check one by one when the key finds none (Login) or in any case (a new
    // password must be nobody else's, even a user not yet given a key).
    enum class KeylessRows { WhenKeyFindsNone, Always };
    // The rows whose stored password is `typed`, `key` being its look-up key: the rows that carry
    // the key, their user's own hash checked; then the rows written before the keys (none once
    // every user has logged in), checked one by one. Each kind in stored order. Throws DataError.
    static QList<UserRow> rowsOfPassword(DataFile& file, const QString& typed, const QString& key,
                                         KeylessRows keyless);

    // The same actions on a connection where a5us.Mdb is attached as `alias` ("main" when it is
    // the connection's own file), so they join a posting over other files. Throw DataError.
    static void remove(DataFile& file, const QString& alias, const QString& userName);
    // Adds the user's rows (those with a module name), each with the stored password.
    static void add(DataFile& file, const QString& alias, const QString& userName,
                    const StoredPassword& password, const QList<PermissionRow>& rows);
    // A professional's user goes with the professional: every row whose user name is the
    // nickname, letter case ignored as the files compare names ("Ana" goes with "ANA").
    static void removeProfessional(DataFile& file, const QString& alias, const QString& nickname);
    // A professional's new nickname: the rows of `oldName` (letter case ignored) become the rows
    // of `newName`. When `newName` is another user already, that user stays as it is and the rows
    // of `oldName` go, since the old name no longer names anybody and its password must not open
    // the program.
    static void rename(DataFile& file, const QString& alias, const QString& oldName, const QString& newName);

private:
    DataFolder& m_folder;
};

} // namespace tervix
