#include "ticket/BookingHandOver.h"

#include "data/TextCollation.h"
#include "ticket/TicketHeaderStore.h"

namespace tervix {

bool BookingHandOver::mustLeave(const std::optional<TicketHeader>& inHand, const QString& booked)
{
    // The client is compared as the files compare names: ANA's ticket is ana's.
    return inHand && (!inHand->isOpen() || !text::equalsIgnoringCase(inHand->client, booked));
}

BookingHandOver::Decision BookingHandOver::decide(const std::optional<TicketHeader>& inHand,
                                                  const QString& booked,
                                                  const std::optional<TicketHeader>& bookedOpen)
{
    Decision d;
    if (!mustLeave(inHand, booked))
        return d;
    if (!booked.isEmpty() && bookedOpen && bookedOpen->isOpen()) {
        d.take = Take::ClientsOpen;
        d.number = bookedOpen->number;
        d.client = bookedOpen->client;
        return d;
    }
    d.take = Take::New;
    // A recorded ticket is done with: going to a new one after it is the usual course of the day.
    if (!booked.isEmpty() && inHand->isOpen())
        d.message = bookedClientHasNoTicket(inHand->number, inHand->client, booked);
    return d;
}

BookingHandOver::Decision BookingHandOver::forBooking(const DataFolder& folder, const QString& inHandNumber,
                                                      const QString& booked)
{
    const TicketHeaderStore tickets(folder);
    const auto inHand = inHandNumber.isEmpty() ? std::nullopt : tickets.load(inHandNumber);
    std::optional<TicketHeader> own;
    if (mustLeave(inHand, booked) && !booked.isEmpty())
        own = tickets.openTicketOf(booked);
    return decide(inHand, booked, own);
}

} // namespace tervix
