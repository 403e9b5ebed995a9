#pragma once

#include "data/FixedPoint.h"

#include <QDate>
#include <QString>

namespace tervix {

// One ticket of a visit (FECHA.mdb, table CADA): whose it is, whether it is still open and, once
// the sale is recorded, its totals.
struct TicketHeader
{
    QString number; // CODIGO: eight digits, "00000001" for the salon's first ticket
    QString client; // A2: the client as typed or picked; the ticket's own number when none was given
    QString state;  // TP: "ABERTO" while open, "FECHADO" once the sale is recorded
    QDate date;     // DATA: the day it was opened
    Money total;    // TOTAL: zero until recorded
    Money services; // s
    Money products; // p
    // PONTOS: the loyalty points its recording credited (none from the simplified ticket)
    Quantity points;

    static QString open() { return QStringLiteral("ABERTO"); }
    static QString closed() { return QStringLiteral("FECHADO"); }
    // The simplified ticket's open position.
    static QString openSimple() { return QStringLiteral("ABERTA"); }
    bool isOpen() const { return state == open(); }
    bool operator==(const TicketHeader&) const = default;
};

} // namespace tervix
