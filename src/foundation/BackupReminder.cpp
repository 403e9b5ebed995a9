#include "foundation/BackupReminder.h"

#include "data/Clock.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/Transaction.h"
#include "foundation/NumberReading.h"

#include <algorithm>
#include <limits>

namespace tervix {

namespace {

const QString BackupFile = QStringLiteral("backup.Mdb");

// The counted row is the one with the smallest count, as every reader and writer takes it.
// An old file may hold the count as text, so it is read as stored and turned into a number here.
struct ReminderRow
{
    qint64 rowid = -1;
    int count = 0;
    QDate date;
};

ReminderRow readRow(DataFile& file)
{
    ReminderRow row;
    Rows q = file.query(QStringLiteral("SELECT rowid, conta, data FROM a1 ORDER BY conta LIMIT 1"));
    if (!q.next())
        return row;
    row.rowid = q.value(0).toLongLong();
    row.count =
        int(std::clamp<qint64>(leadingWholeNumber(q.value(1).toString()),
                               -(std::numeric_limits<int>::max() - 1), std::numeric_limits<int>::max() - 1));
    const QString stored = q.value(2).toString();
    row.date = dates::fromStored(stored);
    if (!row.date.isValid())
        row.date = dates::fromDisplay(stored); // a date kept as "dd/mm/yyyy" by an old file
    return row;
}

} // namespace

ExitCount recordExit(DataFolder& folder, const Clock& clock)
{
    DataFile file(folder, BackupFile);
    Transaction tx(file);
    ReminderRow row = readRow(file);
    ExitCount result;
    result.count = row.count + 1;
    result.reminderDate = row.date;
    if (row.rowid < 0)
        file.exec(QStringLiteral("INSERT INTO a1 (conta, data) VALUES (?, ?)"),
                  {result.count, dates::bindable({})});
    else
        file.exec(QStringLiteral("UPDATE a1 SET conta = ? WHERE rowid = ?"), {result.count, row.rowid});
    tx.commit();
    result.remind = row.date.isValid() && row.date <= clock.today();
    return result;
}

QDate saveReminderDate(DataFolder& folder, const Clock& clock, int days)
{
    const QDate next = clock.today().addDays(days);
    DataFile file(folder, BackupFile);
    Transaction tx(file);
    const ReminderRow row = readRow(file);
    if (row.rowid < 0)
        file.exec(QStringLiteral("INSERT INTO a1 (conta, data) VALUES (0, ?)"), {dates::bindable(next)});
    else
        file.exec(QStringLiteral("UPDATE a1 SET data = ? WHERE rowid = ?"),
                  {dates::bindable(next), row.rowid});
    tx.commit();
    return next;
}

} // namespace tervix
