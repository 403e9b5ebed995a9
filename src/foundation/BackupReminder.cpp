#include "foundation/BackupReminder.h"

#include "data/Clock.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/Transaction.h"

namespace tervix {

ExitCount recordExit(DataFolder& folder, const Clock& clock)
{
    DataFile file(folder, QStringLiteral("backup.Mdb"));
    Transaction tx(file);
    ExitCount result;
    QSqlQuery q = file.query(QStringLiteral("SELECT rowid, conta, data FROM a1 ORDER BY conta LIMIT 1"));
    if (q.next()) {
        const qint64 row = q.value(0).toLongLong();
        result.count = q.value(1).toInt() + 1;
        result.reminderDate = dates::fromStored(q.value(2).toString());
        q.finish();
        file.exec(QStringLiteral("UPDATE a1 SET conta = ? WHERE rowid = ?"), {result.count, row});
    } else {
        q.finish();
        result.count = 1;
        file.exec(QStringLiteral("INSERT INTO a1 (conta, data) VALUES (?, NULL)"), {result.count});
    }
    tx.commit();
    result.remind = result.reminderDate.isValid() && result.reminderDate <= clock.today();
    return result;
}

} // namespace tervix
