/*
 * Checks a user's password and changes rows of the sales register. Each function opens its own
 * DataFile, and the two that write use one transaction per call. removeSaleLine() does not ask for
 * the password itself, so a caller has to go through deletionPasswordRight() first.
 */
#include "commissions/PeriodResults.h"

#include "data/DataFile.h"
#include "data/Transaction.h"
#include "foundation/PasswordHash.h"

namespace tervix::periodresults {

bool deletionPasswordRight(const DataFolder& folder, const QString& userName, const QString& typed)
{
    if (typed.isEmpty() || userName.isEmpty())
        return false;
    DataFile users(folder, QStringLiteral("a5us.Mdb"));
    QStringList stored = users.column(QStringLiteral("SELECT DISTINCT a2 FROM a1 WHERE a1 = ?"), {userName});
    stored.removeAll(QString());
    for (bool right : VerifyPasswords(typed, stored))
        if (right)
            return true;
    return false;
}

bool removeSaleLine(const DataFolder& folder, qint64 lineId, const QString& number, const QString& item)
{
    DataFile regi(folder, QStringLiteral("regi.mdb"));
    Transaction tx(regi);
    // The row id alone could point to a different line if the register changed after the list was
    // read, so the sale number and the item must match too.
    Rows q = regi.query(
        QStringLiteral("DELETE FROM regi WHERE rowid = ? AND nr = ? AND produto = ? COLLATE CASEFOLD"),
        {lineId, number, item});
    const bool removed = q.numRowsAffected() == 1;
    tx.commit();
    return removed;
}

int markPaid(const DataFolder& folder, const QList<qint64>& lineIds)
{
    DataFile regi(folder, QStringLiteral("regi.mdb"));
    Transaction tx(regi);
    int changed = 0;
    for (qint64 id : lineIds) {
        Rows q = regi.query(QStringLiteral("UPDATE regi SET pcomi = ? WHERE rowid = ?"), {Paid, id});
        changed += q.numRowsAffected();
    }
    tx.commit();
    return changed;
}

} // namespace tervix::periodresults
