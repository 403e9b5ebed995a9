#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace tervix {

// One appointment of the salon's book (AGENDA.Mdb, table AGENDA). Service, client and
// professional are names, as typed or picked in the book; nothing links them to their registries.
struct AppointmentRecord
{
    static inline const QString Booked = QStringLiteral("AGENDADO");
    static inline const QString Confirmed = QStringLiteral("CONFIRMADO");
    static inline const QString FittedIn = QStringLiteral("ENCAIXE");
    static inline const QString Cancelled = QStringLiteral("CANCELADO");
    // The status list of the book, in its order.
    static QStringList statuses() { return {Booked, Confirmed, FittedIn, Cancelled}; }

    QString code;            // CODIGO, seven digits, given by the booking
    QString service;         // A1
    QString client;          // A2
    QString phone;           // A3, as typed or copied (at most 64 characters)
    QString professional;    // combo1
    QDate date;              // A4
    QString slot;            // A5, the time slot's text ("08:30")
    QString status = Booked; // ST

    bool operator==(const AppointmentRecord&) const = default;
};

} // namespace tervix
