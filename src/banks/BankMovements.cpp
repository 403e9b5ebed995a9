/*
 * Reads and writes the rows of table BAN, one file opening for each call. A movement usually takes
 * shape in forAccount, which gives it the account's copies, its tax and its mark; post and alter
 * then write the tax they are handed and do not work one out. The writing methods do their checks,
 * writes and commit inside one Transaction, and return false before the commit when the code has
 * no row. The helper values() sets the column order that the INSERT and the UPDATE both rely on.
 */
#include "banks/BankMovements.h"

#include "banks/BankStatement.h"
#include "data/Codes.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/StoredAmount.h"
#include "data/Transaction.h"

namespace tervix {

namespace {

const QString MovementsFile = QStringLiteral("Ban.Mdb");

QVariant text(const QString& s)
{
    // A null QString would reach the database as NULL; the empty literal is not null, so the
    // column holds an empty text instead.
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

// Amounts are never NULL in the file: a movement without a tax (a credit) stores 0.
QVariant amount(const std::optional<Money>& m)
{
    // The raw integer counts ten-thousandths, so 12,50 is bound as 125000 and no floating point is
    // involved.
    return qlonglong(m ? m->raw() : 0);
}

// E1, E2, E3, E4, D1, D2, D3, D4, D5, D20, D6, D7
QVariantList values(const BankMovement& m)
{
    // The order must match the column lists of both statements below. The code is left out because
    // the INSERT wants it first and the UPDATE wants it last, in the WHERE clause.
    return {text(m.key),
            text(m.accountNumber),
            text(m.bank),
            text(m.holder),
            dates::bindable(m.operationDate),
            text(m.type),
            text(m.description),
            dates::bindable(m.dueDate),
            qlonglong(m.amount.raw()),
            text(m.document),
            m.cleared ? BankMovement::ClearedMark : QStringLiteral(""),
            amount(m.tax)};
}

} // namespace

// The four account fields are copies, so a movement keeps them as written even if the account
// changes later.
BankMovement BankMovements::forAccount(BankMovement m, const BankAccountRecord& account)
{
    m.key = account.key;
    m.accountNumber = account.accountNumber;
    m.bank = account.bank;
    m.holder = account.holder;
    // The test is for a credit, so a movement of any other type text takes the debit branch and
    // gets a tax.
    if (m.isCredit()) {
        m.cleared = true;
        m.tax.reset();
    } else {
        // The tax is worked out afresh from the amount, and a tax already in the movement is
        // replaced.
        m.tax = bankstatement::taxOf(m.amount, account.taxes);
    }
    return m;
}

BankMovements::Posted BankMovements::post(BankMovement m)
{
    // Checked before the file is opened; a movement without a tax is checked with zero in its
    // place.
    amountlimit::require({m.amount, m.tax.value_or(Money())});
    DataFile file(m_folder, MovementsFile);
    Transaction transaction(file);
    // The next code is read inside the transaction that inserts it, so the reading and the use of
    // the number belong to one unit.
    m.code = nextCode(file, QStringLiteral("BAN"), QStringLiteral("CODIGO"), CodeWidth);
    QVariantList v = values(m);
    v.prepend(m.code);
    Rows q =
        file.query(QStringLiteral("INSERT INTO BAN (CODIGO, E1, E2, E3, E4, D1, D2, D3, D4, D5, D20, "
                                  "D6, D7) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   v);
    // The rowid is what MovementListModel::appendStored takes to show the new row without listing
    // everything again.
    const qint64 rowid = q.lastInsertId().toLongLong();
    transaction.commit();
    return {m, rowid};
}

bool BankMovements::alter(const QString& code, const BankMovement& typed)
{
    amountlimit::require({typed.amount, typed.tax.value_or(Money())});
    DataFile file(m_folder, MovementsFile);
    Transaction transaction(file);
    // An invalid result means that no row has the code. An unmarked movement is different: its D6
    // holds an empty text, which is still a valid value.
    const QVariant mark = file.scalar(QStringLiteral("SELECT D6 FROM BAN WHERE CODIGO = ?"), {code});
    if (!mark.isValid())
        return false;
    BankMovement m = typed;
    // A debit takes its mark from the file, whatever the typed movement says. A credit is written
    // with the mark and tax it arrives with, so it must have passed through forAccount first.
    if (m.isDebit())
        m.cleared = mark.toString() == BankMovement::ClearedMark; // the bank's mark stays
    QVariantList v = values(m);
    // The code goes last, for the question mark of the WHERE clause.
    v << code;
    file.exec(QStringLiteral("UPDATE BAN SET E1 = ?, E2 = ?, E3 = ?, E4 = ?, D1 = ?, D2 = ?, D3 = ?, D4 = ?, "
                             "D5 = ?, D20 = ?, D6 = ?, D7 = ? WHERE CODIGO = ?"),
              v);
    transaction.commit();
    return true;
}

bool BankMovements::remove(const QString& code)
{
    DataFile file(m_folder, MovementsFile);
    Transaction transaction(file);
    // The row is looked for first because the DELETE alone would not tell the caller that nothing
    // had the code.
    if (!file.scalar(QStringLiteral("SELECT 1 FROM BAN WHERE CODIGO = ?"), {code}).isValid())
        return false;
    file.exec(QStringLiteral("DELETE FROM BAN WHERE CODIGO = ?"), {code});
    transaction.commit();
    return true;
}

bool BankMovements::setCleared(const QString& code, bool cleared)
{
    DataFile file(m_folder, MovementsFile);
    Transaction transaction(file);
    if (!file.scalar(QStringLiteral("SELECT 1 FROM BAN WHERE CODIGO = ?"), {code}).isValid())
        return false;
    // The mark is D6 alone; amount, tax and type stay as they are, and the type is not tested.
    file.exec(QStringLiteral("UPDATE BAN SET D6 = ? WHERE CODIGO = ?"),
              {cleared ? BankMovement::ClearedMark : QStringLiteral(""), code});
    transaction.commit();
    return true;
}

std::optional<BankMovement> BankMovements::load(const QString& code) const
{
    DataFile file(m_folder, MovementsFile);
    // The amount and the tax, shown and posted again, are held to the bound as a sum holds them.
    Rows q = file.query(QStringLiteral("SELECT CODIGO, E1, E2, E3, E4, D1, D2, D3, D4, %1, D20, D6, %2 "
                                       "FROM BAN WHERE CODIGO = ?")
                            .arg(storedamount::checked(QStringLiteral("BAN"), QStringLiteral("D5")),
                                 storedamount::checked(QStringLiteral("BAN"), QStringLiteral("D7"))),
                        {code});
    // CODIGO names one movement, so a single row is read; no row gives an empty result.
    if (!q.next())
        return std::nullopt;
    BankMovement m;
    m.code = q.value(0).toString();
    m.key = q.value(1).toString();
    m.accountNumber = q.value(2).toString();
    m.bank = q.value(3).toString();
    m.holder = q.value(4).toString();
    m.operationDate = dates::fromStored(q.value(5).toString());
    m.type = q.value(6).toString();
    m.description = q.value(7).toString();
    m.dueDate = dates::fromStored(q.value(8).toString());
    m.amount = Money::fromStored(q.value(9));
    m.document = q.value(10).toString();
    m.cleared = q.value(11).toString() == BankMovement::ClearedMark;
    // The file stores 0 as the tax of a credit. Leaving the field unset here gives back the same
    // "no tax" that forAccount produced.
    if (m.isDebit())
        m.tax = Money::fromStored(q.value(12));
    return m;
}

} // namespace tervix
