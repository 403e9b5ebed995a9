/*
 * Stores and reads reminders, opening the data file for each operation. Both list methods go
 * through select(), which adds their condition to one shared query and builds the records. save()
 * chooses between updating, inserting under a known number and inserting under a new one, and does
 * so inside a transaction, so the check and the write belong together.
 */
#include "appointments/ReminderStore.h"

#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/Transaction.h"

namespace tervix {

namespace {
const QString kFile = QStringLiteral("lembra.mdb");
} // namespace

ReminderStore::ReminderStore(const DataFolder& folder) : m_folder(folder) {}

QList<ReminderRecord> ReminderStore::all() const
{
    return select({}, {});
}

QList<ReminderRecord> ReminderStore::ofDay(const QDate& day) const
{
    return select(QStringLiteral("WHERE A4 = ?"), {dates::bindable(day)});
}

int ReminderStore::countOn(const QDate& day) const
{
    DataFile file(m_folder, kFile);
    return file.scalar(QStringLiteral("SELECT COUNT(*) FROM LEMBRA WHERE A4 = ?"), {dates::bindable(day)})
        .toInt();
}

// `where` becomes part of the SQL text, so it must be a fixed clause, with its data passed in
// `values` for the placeholders. An empty clause selects the whole table.
QList<ReminderRecord> ReminderStore::select(const QString& where, const QVariantList& values) const
{
    DataFile file(m_folder, kFile);
    // Reminders without a date (written by another tool) come first, as the earliest.
    Rows q =
        file.query(QStringLiteral("SELECT CD, A4, A13 FROM LEMBRA %1 ORDER BY A4, CD").arg(where), values);
    QList<ReminderRecord> rows;
    while (q.next())
        rows.append(
            {q.value(0).toLongLong(), dates::fromStored(q.value(1).toString()), q.value(2).toString()});
    return rows;
}

ReminderRecord ReminderStore::save(const ReminderRecord& reminder)
{
    DataFile file(m_folder, kFile);
    Transaction tx(file);
    ReminderRecord saved = reminder;
    // A number of 0 skips the lookup and leads to the last branch below. A positive number leads
    // to the UPDATE if its row exists, or to the INSERT that names CD if it does not.
    const bool stored =
        reminder.number > 0 &&
        file.scalar(QStringLiteral("SELECT 1 FROM LEMBRA WHERE CD = ?"), {reminder.number}).isValid();
    if (stored) {
        file.exec(QStringLiteral("UPDATE LEMBRA SET A4 = ?, A13 = ? WHERE CD = ?"),
                  {dates::bindable(reminder.date), reminder.text, reminder.number});
    } else if (reminder.number > 0) {
        file.exec(QStringLiteral("INSERT INTO LEMBRA (CD, A4, A13) VALUES (?, ?, ?)"),
                  {reminder.number, dates::bindable(reminder.date), reminder.text});
    } else {
        Rows q = file.query(QStringLiteral("INSERT INTO LEMBRA (A4, A13) VALUES (?, ?)"),
                                 {dates::bindable(reminder.date), reminder.text});
        // The number was assigned by the INSERT just run, so it is read from that same query and
        // put in the copy that is returned.
        saved.number = q.lastInsertId().toLongLong();
    }
    tx.commit();
    return saved;
}

bool ReminderStore::remove(qint64 number)
{
    DataFile file(m_folder, kFile);
    Transaction tx(file);
    const bool stored = file.scalar(QStringLiteral("SELECT 1 FROM LEMBRA WHERE CD = ?"), {number}).isValid();
    if (stored)
        file.exec(QStringLiteral("DELETE FROM LEMBRA WHERE CD = ?"), {number});
    tx.commit();
    return stored;
}

} // namespace tervix
