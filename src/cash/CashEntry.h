#pragma once

#include "data/FixedPoint.h"
#include "data/PostingSource.h"

#include <QDate>
#include <QString>

namespace tervix {

// One movement of the salon's cash book (table CADA of Caixa.Mdb). The direction is in the
// operation alone: "Crédito" is money in, "Débito" money out; the amount is taken as written, so a
// closing may carry a negative day balance. No balance is ever stored: every figure the cash
// window shows is summed from these rows when it is shown.
struct CashEntry
{
    QString code;         // CODIGO: seven digits, "0000001" for the first entry of the book
    QDate date;           // A1
    QString operation;    // A2: "Crédito" or "Débito"; any other text counts in no total
    QString document;     // A3: the number typed, a ticket number, or the time of an opening/closing
    QString type;         // A4: a payment form or any text typed
    Money amount;         // A5
    QString history;      // A6
    QString plan;         // PLANO: plan of accounts
    QString salonName;    // NOME: only entries typed in the cash window carry it
    PostingSource source; // ORIGEM: the posting that wrote it; read back, never taken from here on a write

    static QString credit() { return QStringLiteral("Crédito"); }
    static QString debit() { return QStringLiteral("Débito"); }
    bool isCredit() const { return operation == credit(); }
    bool isDebit() const { return operation == debit(); }
};

} // namespace tervix
