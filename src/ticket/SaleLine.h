#pragma once

#include "data/FixedPoint.h"

#include <QDate>
#include <QString>

namespace tervix {

// One line of a recorded sale in the sales register (regi.mdb, table regi): a service or a product.
// All lines of one recording share its number, date, totals, payment form, client and ticket.
struct SaleLine
{
    QString number;       // nr: six digits, shared by the lines of one recording
    QString commission;   // pcomi: "A PAGAR" until the professional's commission is paid ("PAGO")
    QDate date;           // data
    Money total;          // total: the ticket's total
    Money services;       // tt1
    Money products;       // tt2
    QString payment;      // pagamento: the ticket's payment form
    QString salon;        // NOME: the salon's name
    QString client;       // CLI
    QString ticket;       // NRF: the ticket's number
    QString message;      // memo: the message printed on the receipts
    Quantity quantity;    // quant: 1 for a service
    QString item;         // produto: service or product name
    Money unitPrice;      // vlunit
    Money subtotal;       // subtot
    QString code;         // cod: "SERV" for a service, else the product's code
    QString professional; // profissi: the service's professional or the product's seller
    QString note;         // MEMO2: the service's note

    static QString service() { return QStringLiteral("SERV"); }
    static QString unpaid() { return QStringLiteral("A PAGAR"); }
    bool isService() const { return code == service(); }
    bool operator==(const SaleLine&) const = default;
};

} // namespace tervix
