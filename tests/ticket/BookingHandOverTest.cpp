#include "TicketFixture.h"

#include "ticket/BookingHandOver.h"

using namespace tervix;
using namespace tervix::test;

namespace {

using BookingHandOverTest = TicketFixture;

// Which ticket takes a service booked in the agenda, read from the files: the ticket in hand unless
// it is another client's open ticket or a recorded one; then the booked client's own open ticket;
// else a new ticket, with a word about another client's ticket left open when somebody was booked.
TEST_F(BookingHandOverTest, ABookedServiceNeverGoesOnAnotherClientsOpenTicket)
{
    // JOANA's ticket open (00000001), MARIA's open (00000002), CARLA's recorded (00000003).
    TicketHeaderStore tickets(temp.folder());
    for (const char* c : {"JOANA", "MARIA", "CARLA"})
        ASSERT_TRUE(tickets.open(QString::fromUtf8(c), today).opened) << c;
    {
        DataFile file(temp.folder(), TicketHeaderStore::fileName());
        file.exec("UPDATE CADA SET TP = 'FECHADO' WHERE CODIGO = '00000003'");
    }
    using Take = BookingHandOver::Take;
    struct Case
    {
        const char* inHand; // the number the ticket window shows
        const char* booked;
        BookingHandOver::Decision decision;
    };
    const QString leftOpen = BookingHandOver::bookedClientHasNoTicket("00000001", "JOANA", "RITA");
    for (const Case& c : QList<Case>{
             {"", "RITA", {}},                               // no ticket in hand
             {"00000004", "RITA", {}},                       // the next number: nothing opened yet
             {"00000003", "RITA", {Take::New, {}, {}, {}}},  // a recorded ticket takes no line
             {"00000003", "CARLA", {Take::New, {}, {}, {}}}, // not even of its own client
             {"00000003", "maria", {Take::ClientsOpen, "00000002", "MARIA", {}}},
             {"00000001", "JOANA", {}}, // the booked client's own
             {"00000001", "joana", {}}, // in any letter case
             {"00000001", "MARIA", {Take::ClientsOpen, "00000002", "MARIA", {}}},
             {"00000001", "maria", {Take::ClientsOpen, "00000002", "MARIA", {}}},
             {"00000001", "RITA", {Take::New, {}, {}, leftOpen}}, // RITA has none open
             {"00000001",
              "CARLA",
              {Take::New,
               {},
               {},
               BookingHandOver::bookedClientHasNoTicket("00000001", "JOANA", "CARLA")}}, // recorded only
             {"00000001", "", {Take::New, {}, {}, {}}}, // a booking without a client
         }) {
        SCOPED_TRACE(std::string(c.inHand) + " / " + c.booked);
        EXPECT_EQ(BookingHandOver::forBooking(temp.folder(), QString::fromUtf8(c.inHand),
                                              QString::fromUtf8(c.booked)),
                  c.decision);
    }
}

} // namespace
