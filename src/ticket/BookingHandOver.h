#pragma once

#include "ticket/TicketHeader.h"

#include <QString>

#include <optional>

namespace tervix {

class DataFolder;

// The agenda's "Abrir comanda" hands a booked client, service and professional to the ticket
// window, whose "Lança" writes on the ticket in hand. This decides which ticket that is, so a
// booked service never goes on another client's ticket: the ticket in hand when it is not another
// client's open ticket; else the booked client's own open ticket; else a new ticket, which the user
// opens with "Abre comanda".
class BookingHandOver
{
public:
    enum class Take {
        InHand,      // stay on the ticket in hand (none, closed, or the booked client's own)
        ClientsOpen, // take the booked client's open ticket
        New,         // go to a new ticket
    };
    struct Decision
    {
        Take take = Take::InHand;
        QString number;  // ClientsOpen: the ticket to take
        QString client;  // ClientsOpen: its client as stored
        QString message; // New: what the user is told; empty when no client was booked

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
    // The ticket in hand is another client's open ticket: the booking must not stay on it.
    static bool isAnotherClientsOpenTicket(const std::optional<TicketHeader>& inHand, const QString& booked);
};

} // namespace tervix
