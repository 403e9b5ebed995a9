/*
 * Keeps the users' module rights and passwords in table a1 and finds users by password. Saving
 * derives a hash and a look-up key, makes sure nobody else has the password, then replaces the
 * user's rows in one transaction. The look-up uses the key to narrow the rows and lets the hash
 * decide, falling back on rows without a key. The static methods take an open connection and an
 * alias and start no transaction themselves, so the caller decides what is committed together.
 */
#include "foundation/UserPermissions.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Transaction.h"
#include "foundation/LoginKey.h"
#include "foundation/PasswordHash.h"

#include <QSet>

namespace tervix {

// The list is built at the first call and lives for the rest of the run, so the reference stays
// valid.
const QList<PermissionRow>& UserPermissions::defaultRows()
{
    static const QList<PermissionRow> rows = [] {
        // Two spaces, not an empty text: add() leaves out rows with an empty module name, and the
        // separators have to be stored to keep their places.
        const QString sep = QStringLiteral("  ");
        const QStringList modules = {QStringLiteral("Cadastro de clientes"),
                                     QStringLiteral("Cadastro de profissionais"),
                                     QStringLiteral("Cadastro de produtos"),
                                     QStringLiteral("Cadastro de serviços"),
                                     QStringLiteral("Cadastro de fornecedores"),
                                     QStringLiteral("Cadastro de brindes"),
                                     sep,
                                     QStringLiteral("Agenda"),
                                     sep,
                                     QStringLiteral("Comanda"),
                                     sep,
                                     QStringLiteral("Movimento de estoque"),
                                     sep,
                                     QStringLiteral("Caixa"),
                                     QStringLiteral("Caixa-Apaga tudo"),
                                     QStringLiteral("Contas a pagar"),
                                     QStringLiteral("Contas a receber"),
                                     QStringLiteral("Resultados"),
                                     QStringLiteral("Fluxo"),
                                     QStringLiteral("Cheque desconto"),
                                     QStringLiteral("Vale funcionários"),
                                     QStringLiteral("Bancos"),
                                     sep,
                                     QStringLiteral("Cadastro do tervix"),
                                     QStringLiteral("Backup"),
                                     QStringLiteral("Manutenção"),
                                     QStringLiteral("Permissões"),
                                     QStringLiteral("Pesquisa retorno"),
                                     QStringLiteral("Envia e-mail"),
                                     sep};
        QList<PermissionRow> list;
        for (const QString& m : modules)
            list.append({m, QStringLiteral("Sim")});
        return list;
    }();
    return rows;
}

QList<PermissionRow> UserPermissions::rowsOf(const QString& userName) const
{
    DataFile file(m_folder, QStringLiteral("a5us.Mdb"));
    // a1 = ? compares exactly (the file's own binary collation), as the window expects.
    Rows q = file.query(QStringLiteral("SELECT A4, A5 FROM a1 WHERE a1 = ? ORDER BY rowid"), {userName});
    QList<PermissionRow> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString()});
    return rows;
}

namespace {

// The user's own rows do not count, so a user can be saved again with an unchanged password. Names
// are compared exactly here. Rows without a key are checked even when the key finds some, since
// their owner could hold the same password.
bool usedByOther(DataFile& file, const QString& userName, const QString& password, const QString& key)
{
    const QList<UserRow> rows =
        UserPermissions::rowsOfPassword(file, password, key, UserPermissions::KeylessRows::Always);
    for (const UserRow& row : rows)
        if (row.user != userName)
            return true;
    return false;
}

// `where` goes into the SQL text as it is, so it must be the program's own condition; what comes
// from outside belongs in `values`, which are bound. The column order must follow the fields of
// UserRow, which are filled by position.
QList<UserRow> readRows(DataFile& file, const QString& where, const QVariantList& values)
{
    Rows q = file.query(
        QStringLiteral("SELECT a1, a2, CHAVE, A4, A5 FROM a1 WHERE %1 ORDER BY rowid").arg(where), values);
    QList<UserRow> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                     q.value(3).toString(), q.value(4).toString()});
    return rows;
}

// The rows whose stored value is among those `typed` verifies: each distinct value checked once,
// side by side when `together` (rows without a key), one after the other otherwise (normally one
// user's, so the login holds one hash's memory).
QList<UserRow> verified(const QList<UserRow>& rows, const QString& typed, bool together)
{
    QStringList values;
    for (const UserRow& row : rows)
        if (!values.contains(row.stored))
            values << row.stored;
    // matches[i] is the answer for values[i]; the loop below relies on both lists having the same
    // order.
    QList<bool> matches;
    if (together) {
        matches = VerifyPasswords(typed, values);
    } else {
        for (const QString& v : std::as_const(values))
            matches << VerifyPassword(typed, v);
    }
    QList<UserRow> out;
    // Goes through the rows again rather than the values, so that each matching row is answered,
    // in stored order.
    for (const UserRow& row : rows)
        if (matches[values.indexOf(row.stored)])
            out << row;
    return out;
}

} // namespace

// A row found by its key still has its hash verified, so the key alone admits nobody. If no keyed
// row passes, the rows without a key are tried in either mode.
QList<UserRow> UserPermissions::rowsOfPassword(DataFile& file, const QString& typed, const QString& key,
                                               KeylessRows keyless)
{
    QList<UserRow> found = verified(readRows(file, QStringLiteral("CHAVE = ?"), {key}), typed, false);
    // Skipping the rows without a key after a match spares the login one hash computation for each
    // distinct password among them.
    if (found.isEmpty() || keyless == KeylessRows::Always)
        found += verified(readRows(file, QStringLiteral("CHAVE = ''"), {}), typed, true);
    return found;
}

bool UserPermissions::passwordUsedByOther(const QString& userName, const QString& password) const
{
    DataFile file(m_folder, QStringLiteral("a5us.Mdb"));
    // The key must be derived with this file's own salt, or it would match none of the stored
    // keys.
    return usedByOther(file, userName, password, loginkey::derive(password, loginkey::salt(file)));
}

// The hash verifies the password and the key finds it. Both come from the same text and are stored
// together, since a row whose key belonged to another password would not be found by its own.
StoredPassword UserPermissions::storedPassword(DataFile& file, const QString& alias, const QString& password)
{
    return {HashPassword(password), loginkey::derive(password, loginkey::salt(file, alias))};
}

bool UserPermissions::empty() const
{
    DataFile file(m_folder, QStringLiteral("a5us.Mdb"));
    // A query that finds no row answers an invalid QVariant, which is told apart from any stored
    // value; LIMIT 1 stops at the first row.
    return !file.scalar(QStringLiteral("SELECT 1 FROM a1 LIMIT 1")).isValid();
}

// Replaces the user completely: when `rows` is empty, or none has a module name, the old rows
// still go and the user no longer exists.
UserPermissions::SaveResult UserPermissions::save(const QString& userName, const QString& password,
                                                  const QList<PermissionRow>& rows)
{
    DataFile file(m_folder, QStringLiteral("a5us.Mdb"));
    // The slow password work is done before the transaction begins, so the file is not kept locked
    // meanwhile. The key made here also serves the check below.
    const StoredPassword stored = storedPassword(file, QStringLiteral("main"), password);
    if (usedByOther(file, userName, password, stored.key))
        return SaveResult::PasswordInUse;
    // Without the commit the deletion is undone too, so a failing insert does not leave the user
    // without rows.
    Transaction tx(file);
    remove(file, QStringLiteral("main"), userName);
    add(file, QStringLiteral("main"), userName, stored, rows);
    tx.commit();
    return SaveResult::Saved;
}

void UserPermissions::remove(const QString& userName)
{
    DataFile file(m_folder, QStringLiteral("a5us.Mdb"));
    remove(file, QStringLiteral("main"), userName);
}

// Compares the name exactly, unlike removeProfessional: removing "Ana" leaves the rows of "ANA". A
// name without rows deletes nothing.
void UserPermissions::remove(DataFile& file, const QString& alias, const QString& userName)
{
    // The alias is the program's own identifier (DataFile::attach has checked it).
    file.exec(QStringLiteral("DELETE FROM %1.a1 WHERE a1 = ?").arg(alias), {userName});
}

// Deletes nothing first, so replacing a user takes a call of remove() before it, as in save(). The
// order of `rows` matters, because rowsOf() reads them back by rowid.
void UserPermissions::add(DataFile& file, const QString& alias, const QString& userName,
                          const StoredPassword& password, const QList<PermissionRow>& rows)
{
    for (const PermissionRow& row : rows) {
        if (row.module.isEmpty())
            continue;
        // Every row repeats the same hash and key, which lets verified() check a user's password
        // once for all of the user's rows.
        file.exec(
            QStringLiteral("INSERT INTO %1.a1 (a1, a2, A4, A5, CHAVE) VALUES (?, ?, ?, ?, ?)").arg(alias),
            {userName, password.hash, row.module, row.right, password.key});
    }
}

void UserPermissions::removeProfessional(DataFile& file, const QString& alias, const QString& nickname)
{
    file.exec(QStringLiteral("DELETE FROM %1.a1 WHERE a1 = ? COLLATE CASEFOLD").arg(alias), {nickname});
}

// The query asks whether `newName` belongs to somebody other than `oldName`. From "Ana" to "ANA"
// the rows found are the user's own, so they are updated; from "Ana" to "Bia" with a "bia" already
// stored, the rows of "Ana" are deleted. Merging them instead would give one user two passwords.
// The query and the change are separate statements, so the caller's transaction is what holds them
// together.
void UserPermissions::rename(DataFile& file, const QString& alias, const QString& oldName,
                             const QString& newName)
{
    // A change of letter case only keeps the user, now spelt as the nickname.
    if (file.scalar(QStringLiteral("SELECT 1 FROM %1.a1 WHERE a1 = ? COLLATE CASEFOLD "
                                   "AND NOT a1 = ? COLLATE CASEFOLD LIMIT 1")
                        .arg(alias),
                    {newName, oldName})
            .isValid())
        removeProfessional(file, alias, oldName);
    else
        file.exec(QStringLiteral("UPDATE %1.a1 SET a1 = ? WHERE a1 = ? COLLATE CASEFOLD").arg(alias),
                  {newName, oldName});
}

} // namespace tervix
