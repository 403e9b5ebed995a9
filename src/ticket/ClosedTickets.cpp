/*
 * Supplies the columns for a list of closed tickets and for the lines of one recorded sale, and
 * reads such a sale back from SaleLineStore. Headings and widths pair up by position, so a column
 * added or moved in one list must change in the other.
 */
#include "ticket/ClosedTickets.h"

#include "ticket/SaleLineStore.h"
#include "ticket/TicketPrintouts.h"

namespace tervix::closedtickets {

QStringList headings()
{
    return {QStringLiteral("Data"),     QStringLiteral("Comanda"),  QStringLiteral("Cliente"),
            QStringLiteral("Serviços"), QStringLiteral("Produtos"), QStringLiteral("Total")};
}

QList<int> widths()
{
    return {18, 14, 71, 15, 15, 21};
}

RecordedSale recordedSale(const DataFolder& folder, const QString& ticket)
{
    RecordedSale sale;
    sale.lines = SaleLineStore(folder).linesOf(ticket);
    // A ticket without lines gives an empty sale; last() below needs at least one line.
    if (sale.lines.isEmpty())
        return sale;
    // The lines of one recording share its head; the viewer shows the last line's, as it always did.
    const SaleLine& head = sale.lines.last();
    sale.ticket = head.ticket;
    sale.client = head.client;
    sale.date = head.date;
    sale.payment = head.payment;
    sale.services = head.services;
    sale.products = head.products;
    sale.total = head.total;
    return sale;
}

QStringList saleHeadings()
{
    return {QStringLiteral("QUANT."),    QStringLiteral("PRODUTO/SERVIÇO"), QStringLiteral("VL.UNIT."),
            QStringLiteral("SUB.TOTAL"), QStringLiteral("CÓDIGO"),          QStringLiteral("PROFISSIONAL")};
}

QList<int> saleWidths()
{
    return {8, 42, 14, 13, 14, 35};
}

// The cells follow the order of saleHeadings. The quantity's text depends on the line's code as
// well as on the number.
QStringList saleCells(const SaleLine& l)
{
    return {printouts::quantityText(l.code, l.quantity),
            l.item,
            l.unitPrice.toString(),
            l.subtotal.toString(),
            l.code,
            l.professional};
}

} // namespace tervix::closedtickets
