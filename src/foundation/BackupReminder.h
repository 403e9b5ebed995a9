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

// Counts one exit of the program: conta becomes its value read as a number (anything else
// counts 0) plus one. A missing row is created. Throws DataError.
ExitCount recordExit(DataFolder& folder, const Clock& clock);

// The reminder window's choices, in order: a number of days each.
inline constexpr int ReminderDayChoices[] = {1, 2, 3, 4, 5, 10, 20, 30, 120};

// Stores today + days as the next reminder date, leaving the count alone, and returns it.
// A missing row is created. Throws DataError.
QDate saveReminderDate(DataFolder& folder, const Clock& clock, int days);

} // namespace tervix
