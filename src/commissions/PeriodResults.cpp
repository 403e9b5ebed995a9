#include "commissions/PeriodResults.h"

#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/Transaction.h"
#include "foundation/PasswordHash.h"

#include <QSqlQuery>

namespace tervix::periodresults {

Debits debitsBetween(const DataFolder& folder, const QDate& from, const QDate& to)
{
    Debits out;
    if (!from.isValid() || !to.isValid())
        return out;
    DataFile cash(folder, QStringLiteral("Caixa.Mdb"));
    const QVariantList period{dates::bindable(from), dates::bindable(to), QStringLiteral("Débito")};
    QSqlQuery q = cash.query(QStringLiteral("SELECT A1, A6, A4, A3, A5, CODIGO FROM CADA "
                                            "WHERE A1 >= ? AND A1 <= ? AND A2 = ? COLLATE CASEFOLD "
                                            "ORDER BY A1, CODIGO"),
                             period);
    while (q.next())
        out.rows << Debit{dates::fromStored(q.value(0).toString()),
                          q.value(1).toString(),
                          q.value(2).toString(),
                          q.value(3).toString(),
                          Money::fromRaw(q.value(4).toLongLong()),
                          q.value(5).toString()};
    out.total =
        Money::fromRaw(cash.scalar(QStringLiteral("SELECT COALESCE(SUM(A5), 0) FROM CADA "
                                                  "WHERE A1 >= ? AND A1 <= ? AND A2 = ? COLLATE CASEFOLD"),
                                   period)
                           .toLongLong());
    return out;
}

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
    QSqlQuery q = regi.query(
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
        QSqlQuery q = regi.query(QStringLiteral("UPDATE regi SET pcomi = ? WHERE rowid = ?"), {Paid, id});
        changed += q.numRowsAffected();
    }
    tx.commit();
    return changed;
}

} // namespace tervix::periodresults
