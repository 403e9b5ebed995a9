#pragma once

#include "appointments/ReminderRecord.h"

#include <QDate>
#include <QList>

namespace tervix {

class DataFolder;

// The salon's reminders (lembra.mdb). Each call opens the file for its action and closes it;
// failures throw DataError.
class ReminderStore
{
public:
    explicit ReminderStore(const DataFolder& folder);

    // Every reminder, earliest date first (reminders of one day in the order they were added).
    QList<ReminderRecord> all() const;
    // The reminders of one day, in the same order.
    QList<ReminderRecord> ofDay(const QDate& day) const;
    // How many reminders one day holds (the notices of the day).
    int countOn(const QDate& day) const;

    // Adds a reminder when its number is 0, else rewrites the reminder of that number (added
    // again under it when it was deleted meanwhile). Returns the reminder as stored, with its number,
    // so that saving the same reminder again updates it instead of adding a copy.
    ReminderRecord save(const ReminderRecord& reminder);
    // Deletes the reminder of this number; false when there was none.
    bool remove(qint64 number);

private:
    QList<ReminderRecord> select(const QString& where, const QVariantList& values) const;

    const DataFolder& m_folder;
};

} // namespace tervix
