#pragma once

#include "ticket/TicketHeader.h"

#include <QString>

#include <optional>

namespace tervix {

class DataFolder;

// The agenda's "Abrir comanda" hands a booked client, service and professional to the ticket
// window, whose "Lança" writes on the ticket in hand. This decides which ticket that is, so a
// booked service never goes on another client's ticket nor on a ticket whose sale is recorded: the
// ticket in hand when it is none yet or the booked client's own open ticket; else the booked
// client's open ticket; else a new ticket, which the user opens with "Abre comanda".
class BookingHandOver
{
public:
    enum class Take {
        InHand,      // stay on the ticket in hand (none yet, or the booked client's own open one)
        ClientsOpen, // take the booked client's open ticket
        New,         // go to a new ticket
    };
    struct Decision
    {
        Take take = Take::InHand;
        QString number;  // ClientsOpen: the ticket to take
        QString client;  // ClientsOpen: its client as stored
        // New: what the user is told when another client's ticket was left open for the booking;
        // empty when no client was booked or the ticket in hand was recorded.
        QString message;

        bool operator==(const Decision&) const = default;
    };

    // The rule over what the files hold: the ticket in hand (none when its number names no
    // ticket), the booked client, and that client's open ticket (read only when it matters).
    static Decision decide(const std::optional<TicketHeader>& inHand, const QString& booked,
                           const std::optional<TicketHeader>& bookedOpen);
    // The ticket for a booking of `booked` while the window shows the ticket number `inHandNumber`.
    static Decision forBooking(const DataFolder& folder, const QString& inHandNumber, const QString& booked);

    // Another client's ticket was in hand and the booked client has none open.
    static QString bookedClientHasNoTicket(const QString& number, const QString& inHand,
                                           const QString& booked)
    {
        return QStringLiteral("A comanda %1 de %2 continua aberta na lista de comandas. Para %3, clique em "
                              "Abre comanda.")
            .arg(number, inHand, booked);
    }

private:
    // The ticket in hand takes no line of the booking: another client's open ticket, or a ticket
    // no longer open (its sale recorded, where "Lança" is refused).
    static bool mustLeave(const std::optional<TicketHeader>& inHand, const QString& booked);
};

} // namespace tervix
