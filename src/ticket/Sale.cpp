#include "ticket/Sale.h"

namespace tervix {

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
