/*
 * Checks typed passwords against one row of CDSEN and rewrites them as hashes. A check goes
 * through stored(), which fetches a single column, to verdict(), which upper-cases the typed text
 * and compares it. store() and addRow() look for the row and write it inside one Transaction, and
 * return false before commit() when there is nothing for them to write. The field names are at
 * once the keys of the caller's map and part of the SQL text, so the fixed list limits what can be
 * read or changed.
 */
#include "foundation/ModulePasswords.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Transaction.h"
#include "foundation/PasswordHash.h"

namespace tervix {

namespace {

const QString PasswordsFile = QStringLiteral("CDSE.Mdb");
const QString RowCode = QStringLiteral("1");

// Field names reach the SQL text only from this fixed list, never from what was typed.
QStringList editedFields()
{
    // The main field stands first, so in store() the result holds rowid in column 0, A1 in column
    // 1 and A2 in column 2.
    return QStringList{ModulePasswords::MainField} + ModulePasswords::moduleCodes();
}

// A missing row and an empty stored value differ: the first gives NoRow, while the second is
// compared, so "abc" is Wrong against it and empty text is Right.
ModulePasswords::Check verdict(const std::optional<QString>& stored, const QString& typed)
{
    if (!stored)
        return ModulePasswords::Check::NoRow;
    return VerifyPassword(typed.toUpper(), *stored) ? ModulePasswords::Check::Right
                                                    : ModulePasswords::Check::Wrong;
}

} // namespace

ModulePasswords::ModulePasswords(DataFolder& folder) : m_folder(folder) {}

const QStringList& ModulePasswords::moduleCodes()
{
    static const QStringList codes{
        QStringLiteral("A2"), QStringLiteral("A3"),  QStringLiteral("A21"),
        QStringLiteral("A4"), QStringLiteral("A19"), QStringLiteral("A5"),
        QStringLiteral("A6"), QStringLiteral("A7"),  QStringLiteral("A20"),
    };
    return codes;
}

bool ModulePasswords::isModuleCode(const QString& code)
{
    return moduleCodes().contains(code); // exact: "a2" is no module's code
}

QString ModulePasswords::windowFor(const QString& code)
{
    static const QHash<QString, QString> windows{
        {QStringLiteral("A2"), QStringLiteral("agenda")}, {QStringLiteral("A3"), QStringLiteral("CLIENTE")},
        {QStringLiteral("A21"), QStringLiteral("PROFI")}, {QStringLiteral("A4"), QStringLiteral("PRODU")},
        {QStringLiteral("A19"), QStringLiteral("SERVI")}, {QStringLiteral("A5"), QStringLiteral("MOVI")},
        {QStringLiteral("A6"), QStringLiteral("SER")},    {QStringLiteral("A20"), QStringLiteral("OPERA2")},
        // "A7", the closing module, guards no window of its own.
    };
    // QHash::value returns an empty string both for "A7" and for a code that is not in the table.
    return windows.value(code);
}

bool ModulePasswords::hasRow()
{
    DataFile file(m_folder, PasswordsFile);
    return file.scalar(QStringLiteral("SELECT COUNT(*) FROM CDSEN WHERE CODIGO = ?"), {RowCode}).toInt() > 0;
}

bool ModulePasswords::addRow()
{
    DataFile file(m_folder, PasswordsFile);
    Transaction tx(file);
    if (file.scalar(QStringLiteral("SELECT 1 FROM CDSEN WHERE CODIGO = ?"), {RowCode}).isValid())
        return false;
    // Every other field takes the schema's empty text.
    file.exec(QStringLiteral("INSERT INTO CDSEN (CODIGO) VALUES (?)"), {RowCode});
    tx.commit();
    return true;
}

ModulePasswords::Check ModulePasswords::check(const QString& code, const QString& typed)
{
    // stored() puts the code into the SQL text as a column name, so nothing outside the list may
    // pass. "A1" is not in the list and gives NoRow here.
    if (!isModuleCode(code))
        return Check::NoRow;
    return verdict(stored(code), typed);
}

ModulePasswords::Check ModulePasswords::checkMain(const QString& typed)
{
    const std::optional<QString> value = stored(MainField);
    // This has to come before verdict(), which would call "abc" Wrong against an empty value.
    // Without the row the test fails and verdict() answers NoRow.
    if (value && value->isEmpty())
        return Check::Right;
    return verdict(value, typed);
}

std::optional<QString> ModulePasswords::stored(const QString& field)
{
    DataFile file(m_folder, PasswordsFile);
    // A placeholder cannot stand for a column name, so the field is put in as text; callers must
    // pass MainField or a code that isModuleCode() accepted.
    Rows q = file.query(QStringLiteral("SELECT %1 FROM CDSEN WHERE CODIGO = ?").arg(field), {RowCode});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

bool ModulePasswords::store(const QHash<QString, QString>& entries)
{
    const QStringList fields = editedFields();
    // Hash before opening the file: hashing takes a moment and the file is held for no longer
    // than the write.
    QHash<QString, QString> hashed;
    for (const QString& field : fields) {
        // A field absent from the map reads as empty, so leaving an entry out has the same effect
        // as leaving it blank.
        const QString text = entries.value(field);
        if (!text.isEmpty())
            hashed.insert(field, HashPassword(text.toUpper()));
    }

    DataFile file(m_folder, PasswordsFile);
    Transaction tx(file);
    Rows q = file.query(
        QStringLiteral("SELECT rowid, %1 FROM CDSEN WHERE CODIGO = ?").arg(fields.join(u", ")), {RowCode});
    if (!q.next())
        return false;
    const qint64 id = q.value(0).toLongLong();
    QStringList assignments;
    QVariantList values;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString& field = fields[i];
        QString value = hashed.value(field);
        if (value.isEmpty()) {
            // A password an older version kept in clear is kept, but no longer readable: its
            // hash accepts exactly what the clear value accepted.
            const QString stored = q.value(static_cast<int>(i) + 1).toString();
            // An unset password must stay empty: the hash of an empty text is not itself empty,
            // and checkMain() would stop accepting any text for it.
            if (stored.isEmpty() || PasswordHash::isHash(stored))
                continue;
            value = HashPassword(stored);
        }
        assignments << QStringLiteral("%1 = ?").arg(field);
        values << value;
    }
    q.finish();
    // With all fields skipped the SET list would be empty and the SQL invalid. Otherwise the id
    // goes last, to match the final placeholder: entries for A1 and A3 give "A1 = ?, A3 = ?" with
    // two hashes, then the id.
    if (!assignments.isEmpty()) {
        values << id;
        file.exec(QStringLiteral("UPDATE CDSEN SET %1 WHERE rowid = ?").arg(assignments.join(u", ")), values);
    }
    tx.commit();
    return true;
}

} // namespace tervix
