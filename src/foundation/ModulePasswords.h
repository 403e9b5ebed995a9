#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace tervix {

class DataFolder;

// The salon's per-module passwords: the one row of table CDSEN of CDSE.Mdb whose CODIGO is "1".
// A1 is the main password, which unlocks the editor; each module code ("A2", "A3"…) is the name
// of the field holding that module's password. Passwords do not depend on letter case: they are
// upper-cased before being stored or compared, and stored only as a PasswordHash. A value that
// an older version stored in clear is compared exactly until it is stored again.
// The windows never add nor delete rows: without the row "1" nothing is checked or stored. The
// folder's preparation adds the row, every password empty, when it is missing (addRow).
// Every call opens the file for that action alone and throws DataError when it cannot.
// The old file's database password has no SQLite counterpart: the passwords themselves are
// kept only as hashes, and the file has the folder's owner-only permissions.
class ModulePasswords
{
public:
    explicit ModulePasswords(DataFolder& folder);

    // The module codes the prompt knows, in the editor's order, top to bottom.
    static const QStringList& moduleCodes();
    static bool isModuleCode(const QString& code);
    // The window a right password opens for the module; empty for a module without one.
    static QString windowFor(const QString& code);
    static inline const QString MainField = QStringLiteral("A1");

    enum class Check {
        NoRow, // the row "1" is missing, or the code is not a module's: nothing to decide
        Right,
        Wrong,
    };
    // Whether the row "1" is there.
    bool hasRow();
    // Adds the row "1" with every password empty, unless it is there. False when it was there.
    bool addRow();
    // The typed text, upper-cased, against the module's stored password.
    Check check(const QString& code, const QString& typed);
    // The typed text, upper-cased, against the main password. While no main password is set
    // (stored empty, as in a new installation) any text is right, so the editor can store the
    // first one.
    Check checkMain(const QString& typed);

    // Stores the upper-cased text of every entry that holds text ("A1" and the module codes;
    // other names are ignored) as a PasswordHash in one write; an entry left empty keeps its
    // stored password, protected by a hash when it was still kept in clear. False when the row
    // "1" is missing (nothing is written).
    bool store(const QHash<QString, QString>& entries);

private:
    // The stored value of the field in the row "1"; nullopt without the row.
    std::optional<QString> stored(const QString& field);

    DataFolder& m_folder;
};

} // namespace tervix
