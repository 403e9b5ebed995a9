#pragma once

#include "data/FixedPoint.h"

#include <QDate>
#include <QString>

namespace tervix {

// One service done on an open ticket (TABE.mdb, table TABE). `id` is the line's own number, never
// shown: the line editor changes or deletes exactly the line the user clicked.
struct TicketLine
{
    qint64 id = 0;        // ID
    QString ticket;       // A1: the ticket's number
    QString client;       // A2: the ticket's client when the line was added
    QString start;        // HI: "HH:mm"
    QString end;          // HF: "HH:mm", empty until set in the line editor
    Money value;          // VL
    QString professional; // A3
    QString service;      // A4
    QString state;        // TP: "ABERTO" / "FECHADO", as the ticket
    QDate date;           // DATA: the day the line was added
    QString note;         // memo2: the service's note; the simplified ticket's mark "S" or "P"
    Quantity quantity;    // QT: written by the simplified ticket only (zero on the full ticket's lines)

    bool operator==(const TicketLine&) const = default;
};

} // namespace tervix
