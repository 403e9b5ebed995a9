/*
 * Turns a ticket's service into a line of the sale and adds up the lines and the payments.
 */
#include "ticket/Sale.h"

namespace tervix {

ClosingLine serviceLine(const TicketLine& l)
{
    return {Quantity::fromUnits(1), l.service,      l.value, l.value,
            QStringLiteral("SERV"), l.professional, l.note};
}

Money servicesOf(const QList<ClosingLine>& lines)
{
    Money sum;
    for (const ClosingLine& l : lines)
        if (l.isService())
            sum += l.subtotal;
    return sum;
}

Money productsOf(const QList<ClosingLine>& lines)
{
    // Whatever is not coded "SERV" counts here, an empty code included, so services and products
    // together cover every line once.
    Money sum;
    for (const ClosingLine& l : lines)
        if (!l.isService())
            sum += l.subtotal;
    return sum;
}

Money Sale::paid() const
{
    Money sum;
    for (const PaymentLine& p : payments)
        sum += p.amount;
    return sum;
}

} // namespace tervix
