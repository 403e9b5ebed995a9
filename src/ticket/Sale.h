#pragma once

#include "data/FixedPoint.h"
#include "ticket/TicketLine.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tervix {

// A line of the sale being closed: one service of the ticket or one product sold.
struct ClosingLine
{
    Quantity quantity;    // 1 for a service
    QString description;  // the service's or product's name
    Money unitPrice;      // a product's price after its discount or surcharge
    Money subtotal;       // quantity × unit price, as shown
    QString code;         // "SERV" for a service, else the product's code
    QString professional; // the service's professional or the product's seller
    QString note;         // services only

    bool isService() const { return code == QStringLiteral("SERV"); }
    bool operator==(const ClosingLine&) const = default;
};

// The closing line of an open service line of the ticket: one, at the line's value.
ClosingLine serviceLine(const TicketLine& line);

// Where a payment line's money goes.
namespace destination {
inline QString cash()
{
    return QStringLiteral("Caixa");
}
inline QString receivable()
{
    return QStringLiteral("Contas");
}
inline QString card()
{
    return QStringLiteral("Cartão");
}
} // namespace destination

// One payment of the sale: to the cash book, to a card or to the receivables.
struct PaymentLine
{
    QDate due;
    Money amount;
    QString document;    // as typed; kept on the screen only
    QString destination; // "Caixa", "Contas" or "Cartão"; any other text posts nothing
    QString plan;        // plan of accounts
    QString form;        // payment form
    // A receivable's description; empty: "Comanda" and the ticket's number.
    QString description;

    bool operator==(const PaymentLine&) const = default;
};

// The largest quantity and amount a sale takes. A bar code read into a quantity field, or a
// value typed with too many digits, is refused with these messages instead of being charged (or
// overflowing the totals a sale adds up).
namespace salelimits {
inline Quantity quantity()
{
    return Quantity::fromUnits(999'999);
}
inline Money amount()
{
    return amountlimit::largest();
}
inline QString quantityTooLarge()
{
    return QStringLiteral("Quantidade grande demais: digite uma quantidade de até 999.999.");
}
inline QString amountTooLarge()
{
    return amountlimit::tooLarge();
}
} // namespace salelimits

// The services' and the products' part of a sale's lines.
Money servicesOf(const QList<ClosingLine>& lines);
Money productsOf(const QList<ClosingLine>& lines);

// Everything "Grava operação" records: the ticket in hand, its lines and its payments. Filled by
// the ticket's closing (TicketEditor::sale()); the simplified ticket and the sale closing fill
// it their own way.
struct Sale
{
    QString ticket;       // the ticket's number (eight digits); its client is the ticket's own
    QString professional; // who attended: written on the card sales
    QString paymentForm;  // the ticket's payment form
    QString message;      // "Mensagem para impressão:"
    QString salonName;    // written on every sales-register line
    Money received;       // the amount received: with no payment line the whole total goes to the cash
    QList<ClosingLine> lines;
    QList<PaymentLine> payments;
    QDate today;               // the sale's date: of the sales-register lines and of the payments posted
    bool creditsPoints = true; // the simplified ticket and a sale to "Consumidor final." credit none
    QString salonLine;         // written on the sale's cash entries (the sale closing's salon line)

    // The totals are the lines' subtotals: services, products, and both together.
    Money services() const { return servicesOf(lines); }
    Money products() const { return productsOf(lines); }
    Money total() const { return services() + products(); }
    Money paid() const; // the payment lines' amounts
};

} // namespace tervix
