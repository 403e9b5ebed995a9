#pragma once

#include "appointments/AppointmentRecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tervix {

class DataFolder;

// The appointment book's file, AGENDA.Mdb. Each call opens the file for its action; a file that
// cannot be read or written throws DataError.
//
// Names (professional, client, service) are compared ignoring letter case, the whole name, in
// every view and in the conflict rule, through the folded copies the file keeps of them, so one
// appointment shows in the day sheet, the board and the lists alike.
class AppointmentStore
{
public:
    static constexpr int CodeWidth = 7;

    explicit AppointmentStore(const DataFolder& folder) : m_folder(folder) {}

    enum class Outcome {
        Done,
        Conflict,    // the professional already holds that date and slot
        CodeTaken,   // the code the booking was given is held by another appointment
        NotFound,    // no appointment has the code (deleted since it was loaded)
        InvalidDate, // the date is not a whole valid date
    };

    // The conflict rule: another appointment, not cancelled, of the same professional (whole name,
    // any letter case), on the same date and in the same slot (the whole time text). Blanks around
    // the professional and the time count for nothing: the booking and the alteration store both
    // without them. The appointment of `exceptCode` (the one being altered) does not count.
    bool conflicts(const AppointmentRecord& appointment, const QString& exceptCode = {}) const;

    // Books the appointment under the next code, allocated, checked and written in one
    // transaction; the record's own code is ignored. `code` receives the code given.
    Outcome book(const AppointmentRecord& appointment, QString* code = nullptr);
    // Rewrites every field of the appointment of `code` (the code kept), under the conflict rule.
    Outcome alter(const QString& code, const AppointmentRecord& appointment);
    // False when no appointment has the code.
    bool remove(const QString& code);
    std::optional<AppointmentRecord> load(const QString& code) const;

    // The number of appointments in the book, and on one date (any status).
    int count() const;
    int countOfDay(const QDate& date) const;

    // One professional's appointments of a date, in slot order.
    QList<AppointmentRecord> ofProfessionalOnDay(const QString& professional, const QDate& date) const;
    // The same for each of several professionals, in their order, over one opening of the file
    // (the board's twelve boxes).
    QList<QList<AppointmentRecord>> ofProfessionalsOnDay(const QStringList& professionals,
                                                         const QDate& date) const;

private:
    const DataFolder& m_folder;
};

} // namespace tervix
