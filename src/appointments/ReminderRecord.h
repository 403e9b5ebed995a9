#pragma once

#include <QDate>
#include <QString>

namespace tervix {

// One reminder of lembra.mdb (table LEMBRA): a dated note in free text.
struct ReminderRecord
{
    qint64 number = 0; // CD, given by the data file when the reminder is added; 0 for a new one
    QDate date;        // A4
    QString text;      // A13, possibly of several lines
    bool operator==(const ReminderRecord&) const = default;
};

} // namespace tervix
