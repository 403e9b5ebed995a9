/*
 * Reads, saves and deletes bank accounts, opening the data file anew in each method that needs it.
 * Reading goes through readColumns() and fromRow(), writing through values(), and all of them
 * depend on the column order of Columns. Keys are normalized before they are searched or stored.
 * save() and remove() do their checks and writes inside one transaction, and their early returns
 * leave before anything is written.
 */
#include "banks/BankAccountStore.h"

#include "data/Codes.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/StoredAmount.h"
#include "data/Transaction.h"

namespace tervix {

namespace {

const QString AccountsFile = QStringLiteral("Bancos.Mdb");
const QString MovementsFile = QStringLiteral("Ban.Mdb");
// The DELETE in remove() spells this alias out as ban.BAN, so the two must change together.
const QString MovementsAlias = QStringLiteral("ban");
// The order is a contract: fromRow() reads by position, and the INSERT pairs this list with the
// code followed by values().
const QString Columns = QStringLiteral(
    "CODIGO, B2, B3, B4, B5, B6, B7, B8, B9, B10, B11, B12, B13, B14, B15, B16, B17, B18, B19, B20, B21");

// The fields as an account is read: its limit and its tax rate, which make the statement's
// balance with the limit and each debit's tax, held to the bound as a sum holds an amount.
QString readColumns()
{
    return storedamount::columns(QStringLiteral("Bancos"), Columns, QStringLiteral("B7, B21"));
}

// A null QString would be bound as SQL NULL, which no = comparison matches; it is turned into
// empty text instead.
QVariant text(const QString& s)
{
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

// Column Bn sits at index n - 1, with CODIGO at 0: texts fill 0 to 5, the limit is 6, texts fill 7
// to 18, the opening date is 19 and the tax rate 20. A column added in the middle shifts every
// index after it.
BankAccountRecord fromRow(const Rows& q)
{
    BankAccountRecord r;
    QString* texts[] = {&r.code, &r.key, &r.holder, &r.accountNumber, &r.branch, &r.bank};
    for (int i = 0; i < 6; ++i)
        *texts[i] = q.value(i).toString();
    r.limit = Money::fromStored(q.value(6));
    QString* more[] = {&r.manager,      &r.accountType,  &r.branchPhone, &r.branchFax,
                       &r.supportPhone, &r.balancePhone, &r.homePage,    &r.email,
                       &r.address,      &r.complement,   &r.district,    &r.city};
    for (int i = 0; i < 12; ++i)
        *more[i] = q.value(7 + i).toString();
    r.opened = dates::fromStored(q.value(19).toString());
    r.taxes = Percent::fromStored(q.value(20));
    return r;
}

// Gives B2 to B21 in order, without the code, because its place differs: last for the UPDATE's
// WHERE, first for the INSERT. Amounts are written as their raw integers.
QVariantList values(const BankAccountRecord& r)
{
    return {text(r.key),
            text(r.holder),
            text(r.accountNumber),
            text(r.branch),
            text(r.bank),
            qlonglong(r.limit.raw()),
            text(r.manager),
            text(r.accountType),
            text(r.branchPhone),
            text(r.branchFax),
            text(r.supportPhone),
            text(r.balancePhone),
            text(r.homePage),
            text(r.email),
            text(r.address),
            text(r.complement),
            text(r.district),
            text(r.city),
            dates::bindable(r.opened),
            qlonglong(r.taxes.raw())};
}

std::optional<BankAccountRecord> first(Rows q)
{
    if (q.next())
        return fromRow(q);
    return std::nullopt;
}

} // namespace

std::optional<BankAccountRecord> BankAccountStore::load(const QString& code) const
{
    DataFile file(m_folder, AccountsFile);
    return first(file.query(QStringLiteral("SELECT %1 FROM Bancos WHERE CODIGO = ?").arg(readColumns()),
                            {text(code)}));
}

// An empty key finds nothing and the file isn't even opened. If several accounts hold the key, the
// lowest code wins, the same choice findByKey() makes.
std::optional<BankAccountRecord> BankAccountStore::loadByKey(const QString& typedKey) const
{
    const QString key = normalizedKey(typedKey);
    if (key.isEmpty())
        return std::nullopt;
    DataFile file(m_folder, AccountsFile);
    return first(file.query(
        QStringLiteral("SELECT %1 FROM Bancos WHERE B2 = ? ORDER BY CODIGO LIMIT 1").arg(readColumns()),
        {key}));
}

std::optional<QString> BankAccountStore::findByKey(const QString& typedKey) const
{
    // Only the code: an account whose limit is none of the program's is still found, and refused
    // when it is loaded.
    const QString key = normalizedKey(typedKey);
    if (key.isEmpty())
        return std::nullopt;
    DataFile file(m_folder, AccountsFile);
    const QVariant code =
        file.scalar(QStringLiteral("SELECT CODIGO FROM Bancos WHERE B2 = ? ORDER BY CODIGO LIMIT 1"), {key});
    if (!code.isValid())
        return std::nullopt;
    return code.toString();
}

// Returns a message and the record; an empty message means it was saved. The record comes back
// with its normalized key and final code, so the caller can show what was stored. shownCode is
// compared with the padded code and must have that same form.
BankAccountStore::Saved BankAccountStore::save(BankAccountRecord r, const QString& shownCode)
{
    r.key = normalizedKey(r.key);
    r.code = padCode(r.code, CodeWidth);
    if (!amountlimit::fits(r.limit))
        return {amountlimit::tooLarge(), r};
    DataFile file(m_folder, AccountsFile);
    Transaction transaction(file);
    // Looks for the key in any account but this one. For a new account the code is still empty, so
    // any holder of the key causes the refusal.
    const QVariant holder =
        file.scalar(QStringLiteral("SELECT CODIGO FROM Bancos WHERE B2 = ? AND CODIGO <> ? LIMIT 1"),
                    {r.key, text(r.code)});
    if (holder.isValid())
        return {QStringLiteral("A chave %1 já pertence à conta %2.").arg(r.key, holder.toString()), r};
    const QVariant storedKey =
        file.scalar(QStringLiteral("SELECT B2 FROM Bancos WHERE CODIGO = ?"), {text(r.code)});
    // Guards against overwriting an account that isn't the one on screen. With 0003 shown and 0005
    // typed, an existing 0005 is updated only if its stored key equals the typed one. With 0005
    // itself shown, its key may be changed.
    if (storedKey.isValid() && r.code != shownCode && storedKey.toString() != r.key)
        return {
            QStringLiteral("O número %1 pertence a outra conta. Clique em Limpa para incluir uma nova conta.")
                .arg(r.code),
            r};
    // The number is chosen inside the transaction that inserts it, and only after both refusals,
    // so a refused record returns without a new code.
    if (r.code.isEmpty())
        r.code = tervix::nextCode(file, QStringLiteral("Bancos"), QStringLiteral("CODIGO"), CodeWidth);
    QVariantList v = values(r);
    // A stored key was found, so the code exists and its row is updated; otherwise the account is
    // inserted, also when the user typed an unused code.
    if (storedKey.isValid()) {
        v << text(r.code);
        file.exec(QStringLiteral("UPDATE Bancos SET B2 = ?, B3 = ?, B4 = ?, B5 = ?, B6 = ?, B7 = ?, B8 = ?, "
                                 "B9 = ?, B10 = ?, B11 = ?, B12 = ?, B13 = ?, B14 = ?, B15 = ?, B16 = ?, "
                                 "B17 = ?, B18 = ?, B19 = ?, B20 = ?, B21 = ? WHERE CODIGO = ?"),
                  v);
    } else {
        v.prepend(text(r.code));
        file.exec(
            QStringLiteral("INSERT INTO Bancos (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?)")
                .arg(Columns),
            v);
    }
    transaction.commit();
    return {{}, r};
}

// Deletes an account together with its movements, and returns false when the code doesn't exist.
// The movements file is attached to the same connection so that both deletions belong to one
// transaction.
bool BankAccountStore::remove(const QString& code)
{
    DataFile file(m_folder, AccountsFile);
    file.attach(MovementsFile, MovementsAlias);
    Transaction transaction(file);
    // Movements refer to the account by key, not by code, so the key must be read before its row
    // is gone.
    const QVariant key = file.scalar(QStringLiteral("SELECT B2 FROM Bancos WHERE CODIGO = ?"), {text(code)});
    if (!key.isValid())
        return false;
    // This deletion comes first so that the search for the key below can find only other accounts.
    file.exec(QStringLiteral("DELETE FROM Bancos WHERE CODIGO = ?"), {text(code)});
    // Another account holding the same key (written before keys were unique) keeps the movements.
    if (!file.scalar(QStringLiteral("SELECT 1 FROM Bancos WHERE B2 = ? LIMIT 1"), {key}).isValid())
        file.exec(QStringLiteral("DELETE FROM ban.BAN WHERE E1 = ?"), {key});
    transaction.commit();
    return true;
}

// Gives the next code without reserving it; save() works out its own when the record arrives
// without one.
QString BankAccountStore::nextCode() const
{
    DataFile file(m_folder, AccountsFile);
    return tervix::nextCode(file, QStringLiteral("Bancos"), QStringLiteral("CODIGO"), CodeWidth);
}

int BankAccountStore::count() const
{
    DataFile file(m_folder, AccountsFile);
    return file.scalar(QStringLiteral("SELECT COUNT(*) FROM Bancos")).toInt();
}

// Accounts that share a number, or have none, are listed too, since the query filters nothing.
QStringList BankAccountStore::accountNumbers() const
{
    DataFile file(m_folder, AccountsFile);
    return file.column(QStringLiteral("SELECT B4 FROM Bancos ORDER BY B4"));
}

} // namespace tervix
