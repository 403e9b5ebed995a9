#pragma once

#include "data/FixedPoint.h"
#include "ticket/SaleLine.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tervix {

class DataFolder;

// The tickets of a period (the ticket window's "03 - Comandas Fechadas", listed by
// TicketListModel) and the recorded sale of one ticket (the viewer `vercoma`). Both only read; a
// file that cannot be read throws DataError.
namespace closedtickets {

// The list's headings: "Data", "Comanda", "Cliente", "Serviços", "Produtos", "Total".
QStringList headings();
// The width of each column in characters, the client's the widest.
QList<int> widths();

// The sale recorded for a ticket, as the sales register holds it.
struct RecordedSale
{
    QString ticket;        // NRF; empty when nothing is recorded for the number
    QString client;        // CLI
    QDate date;            // data
    QString payment;       // pagamento
    Money services;        // tt1
    Money products;        // tt2
    Money total;           // total
    QList<SaleLine> lines; // in the order they were recorded

    bool isEmpty() const { return lines.isEmpty(); }
};

// The recorded sale of `ticket`: its lines, and the head that they all share. Empty (no lines,
// empty texts, zero totals) when the ticket has no recorded sale: an open ticket, a number that
// does not exist.
RecordedSale recordedSale(const DataFolder& folder, const QString& ticket);

// The viewer's headings: "QUANT.", "PRODUTO/SERVIÇO", "VL.UNIT.", "SUB.TOTAL", "CÓDIGO",
// "PROFISSIONAL".
QStringList saleHeadings();
QList<int> saleWidths();
// A sale line as a row of the viewer: quantity as the closing list shows it, item, unit price and
// subtotal "###,##0.00", code, professional.
QStringList saleCells(const SaleLine& line);

} // namespace closedtickets
} // namespace tervix
