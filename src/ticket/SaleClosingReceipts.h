#pragma once

#include "ticket/Sale.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tervix {

// The two text receipts of the sale-closing window: "< IMPRIMIR MATRICIAL>" on the default
// printer and "< IMPRIMIR MATRICIAL DOS>" on the receipt printer. Both are built from what the
// window shows when it prints, so the printer-port receipt can be printed before the sale is
// recorded (with no sale number yet).
namespace closingreceipts {

struct Receipt
{
    QString salonLine; // the salon's name, " - ", its phone
    QDate date;        // the day it is printed
    QString saleNumber;
    QString client;
    QList<ClosingLine> lines;
    QString paymentForm;
    QString total; // the fields as shown; printed "###,##0.00", an empty one printed empty
    QString received;
    QString change;
    QString message;
};

// The default printer's lines, top to bottom, without line ends.
QStringList printerLines(const Receipt& receipt);
// The receipt printer's bytes: every write led by ESC SI (condensed print), lines ended by CR LF,
// Windows-1252.
QByteArray portBytes(const Receipt& receipt);

} // namespace closingreceipts
} // namespace tervix
