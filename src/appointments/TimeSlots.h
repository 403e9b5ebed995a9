#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tervix {

class DataFolder;

// The salon's time slots (hora.mdb, table hora): the times that can be booked. Each slot has a
// six-digit code, the largest plus one, and that code is the slots' order everywhere (the order
// in which they were entered, not the order of the times: 07:00 entered after 08:00 comes after
// it). An appointment keeps the slot's text, never its code, so changing the table never touches
// an appointment. Texts are kept as typed and need not be unique.
class TimeSlots
{
public:
    struct Slot
    {
        QString code; // "000001"
        QString time; // "08:30", as typed
        bool operator==(const Slot&) const = default;
    };

    explicit TimeSlots(const DataFolder& folder);

    // Every slot, in code order. Throws DataError.
    QList<Slot> ordered() const;
    // The slots' texts in code order: the agenda's time list and the rows of a day sheet.
    QStringList times() const;

    // Stores a new slot with the next code (taken inside the writing transaction) and returns it.
    Slot add(const QString& time);
    // Deletes the first slot, in code order, whose text is exactly `time`; one row at most.
    // False when none matches.
    bool removeFirst(const QString& time);
    // Empties the table; numbering starts again at "000001".
    void clear();

private:
    const DataFolder& m_folder;
};

} // namespace tervix
