#include "TicketFixture.h"

#include "ticket/ClosedTickets.h"
#include "ticket/TicketListModel.h"

using namespace tervix;
using namespace tervix::test;

namespace {

struct ClosedTicketsTest : TicketFixture
{
    // Records the worked example's sale on the visit's ticket.
    void record(const QString& number)
    {
        TicketEditor editor = closeVisit(number);
        EXPECT_TRUE(editor.addPayment(payment(today, "100", destination::cash(), "SERVIÇOS", "PIX")).done);
        SaleRecorder recorder(temp.folder());
        EXPECT_TRUE(editor.record(recorder, today, QStringLiteral("SALÃO BELA")).recorded);
    }
    QString openOn(const QDate& day, const QString& name)
    {
        const auto opened = TicketHeaderStore(temp.folder()).open(name, day);
        EXPECT_TRUE(opened.opened) << opened.message.toStdString();
        return opened.header.number;
    }
    QStringList listed(const QDate& from, const QDate& to)
    {
        TicketListModel list(temp.folder(), closedtickets::headings());
        list.showPeriod(from, to);
        QStringList out;
        for (int r = 0; r < list.rowCount(); ++r)
            out << list.cells(r).join(u'|');
        return out;
    }
};

// Both days of the period belong to it; the day before and the day after do not. Open tickets are
// listed with their zero totals, a ticket opened without a client under its own number.
TEST_F(ClosedTicketsTest, ThePeriodListHoldsTheTicketsOfItsDaysBothIncluded)
{
    openOn(today.addDays(-1), "ANA");     // 00000001, the day before
    const QString recorded = openVisit(); // 00000002, the first day
    record(recorded);
    openOn(today.addDays(1), "");    // 00000003, the last day, without a client
    openOn(today, "BIA");            // 00000004, the first day, opened later
    openOn(today.addDays(2), "CAU"); // 00000005, the day after

    EXPECT_EQ(listed(today, today.addDays(1)), (QStringList{"02/03/2026|00000002|D'ÁVILA|80,00|20,00|100,00",
                                                            "02/03/2026|00000004|BIA|0,00|0,00|0,00",
                                                            "03/03/2026|00000003|00000003|0,00|0,00|0,00"}));
    EXPECT_EQ(listed(today, today), (QStringList{"02/03/2026|00000002|D'ÁVILA|80,00|20,00|100,00",
                                                 "02/03/2026|00000004|BIA|0,00|0,00|0,00"}));
    EXPECT_TRUE(listed(QDate(2026, 1, 1), QDate(2026, 1, 31)).isEmpty());
    // Dates compare as dates: a period across the turn of the year holds both its ends' tickets.
    openOn(QDate(2025, 12, 31), "DAVI"); // 00000006
    openOn(QDate(2026, 1, 2), "EVA");    // 00000007
    EXPECT_EQ(
        listed(QDate(2025, 12, 30), QDate(2026, 1, 2)),
        (QStringList{"31/12/2025|00000006|DAVI|0,00|0,00|0,00", "02/01/2026|00000007|EVA|0,00|0,00|0,00"}));
    EXPECT_TRUE(listed(today.addDays(1), today).isEmpty()); // start after the end
    EXPECT_EQ(closedtickets::headings(),
              (QStringList{"Data", "Comanda", "Cliente", "Serviços", "Produtos", "Total"}));
}

TEST_F(ClosedTicketsTest, TheRecordedSaleIsReadAsTheSalesRegisterHoldsIt)
{
    const QString number = openVisit();
    record(number);
    const auto sale = closedtickets::recordedSale(temp.folder(), number);
    EXPECT_EQ(sale.ticket, "00000001");
    EXPECT_EQ(sale.client, client);
    EXPECT_EQ(sale.date, today);
    EXPECT_EQ(sale.payment, "DINHEIRO");
    EXPECT_EQ(sale.services, money("80"));
    EXPECT_EQ(sale.products, money("20"));
    EXPECT_EQ(sale.total, money("100"));
    QStringList rows;
    for (const SaleLine& l : sale.lines)
        rows << closedtickets::saleCells(l).join(u'|');
    EXPECT_EQ(rows, (QStringList{"1|CORTE|50,00|50,00|SERV|BIA", "1|ESCOVA|30,00|30,00|SERV|CAU",
                                 "2,000|ESMALTE|10,00|20,00|00007|BIA"}));
}

TEST_F(ClosedTicketsTest, AnOpenTicketOrAMissingNumberHasNoRecordedSale)
{
    const QString open = openVisit();
    for (const QString& number : {open, QStringLiteral("00000099"), QString()}) {
        const auto sale = closedtickets::recordedSale(temp.folder(), number);
        EXPECT_TRUE(sale.isEmpty()) << number.toStdString();
        EXPECT_TRUE(sale.ticket.isEmpty() && sale.client.isEmpty() && sale.payment.isEmpty());
        EXPECT_TRUE(sale.total.isZero() && sale.services.isZero() && sale.products.isZero());
    }
}

} // namespace
