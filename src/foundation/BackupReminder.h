#pragma once

#include <QDate>

namespace tervix {

class Clock;
class DataFolder;

// The exit count and the date of the next backup reminder: the one row of table a1 of
// backup.Mdb.
struct ExitCount
{
    int count = 0;       // the count after this exit
    QDate reminderDate;  // the stored reminder date; invalid when none is stored
    bool remind = false; // the reminder date is today or earlier
};

// Counts one exit of the program. A missing row is created. Throws DataError.
ExitCount recordExit(DataFolder& folder, const Clock& clock);

} // namespace tervix
