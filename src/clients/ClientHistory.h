#pragma once

#include "data/FixedPoint.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tervix {

class DataFolder;

// What the salon's books hold about one client, read from the receivables (Receber.mdb), the
// cash book (Caixa.Mdb), the tickets (FECHA.mdb) and the sales register (regi.mdb). Nothing is
// written. The receivables, tickets and sales name the client ignoring letter case, as the data
// files compare; the cash book's history text must equal the name exactly (case and blanks
// count), because the program compares it itself.
class ClientHistory
{
public:
    struct OpenReceivable
    {
        QDate due;
        QString document; // shown under "Comanda"
        Money amount;
    };
    struct Totals
    {
        QList<OpenReceivable> open;
        Money toReceive;         // "Total a receber:"
        Money received;          // "Total recebido:": settled receivables plus the cash-book entries
        int receivedEntries = 0; // settled receivables and cash-book entries added into `received`
        int tickets = 0;         // "Comandas realizadas:"
        QDate lastVisit;         // "Última presença:"
    };
    struct SaleLine
    {
        QDate date;
        QString item;
        Money subtotal;
        QString professional;
        QString saleNumber;
        Money saleTotal;
        QString payment;
    };
    struct Period
    {
        QList<SaleLine> lines;
        Money ticketsTotal; // the client's tickets of the period
        int tickets = 0;    // how many tickets were added into `ticketsTotal`
    };

    explicit ClientHistory(const DataFolder& folder);

    Totals totals(const QString& name) const;
    // Sales-register lines and tickets whose dates lie from `from` to `to`, both included.
    Period period(const QString& name, const QDate& from, const QDate& to) const;

    // The totals on screen are kept as shown: each amount is added to the total shown so far and
    // the result is brought to two decimals (half away from zero) before the next one.
    static Money addToShownTotal(Money shown, Money amount);

private:
    const DataFolder& m_folder;
};

} // namespace tervix
