#pragma once

#include "data/FixedPoint.h"

#include <QDate>
#include <QString>

namespace tervix {

// One account to be received from a client (Receber.mdb) or paid to a supplier (Pagar.mdb): a
// row of table CADA. Both files keep this one layout; the payables use `extra2` (C22) as well.
// Dates are real dates (empty: invalid QDate, stored NULL) and amounts fixed point; a NULL amount
// written by another program reads as zero.
struct AccountEntry
{
    QString code;        // CODIGO: six digits, "000001" for the first account of the file
    QString state;       // TP: "A" open, "B" settled (received or paid)
    QDate issued;        // C1: issue date
    QDate due;           // C2: due date
    QString document;    // C3: document number as typed; a ticket's receivable holds the ticket number
    QString form;        // C4: receivables: payment form (fp.mdb); payables: type (pp1.mdb);
                         //     "SALDO" on a partial-balance row
    Money amount;        // C5
    QString party;       // C6: receivables: the client's name; payables: the supplier's
    QString extra;       // C7: payables: the window's first uncaptioned field; receivables: empty
    QString delivered;   // C8: document delivered, "SIM" or "NÃO"
    QString description; // C9
    QString plan;        // C10: plan of accounts (r3.mdb / cp3.mdb); "SALDO" on a partial-balance row
    QDate settled;       // C11: received on / paid on; invalid while the account is open
    Money discount;      // C12
    Money surcharge;     // C13
    Money settledAmount; // C14: amount received / paid
    QString remarks;     // C15: several lines
    QString bank;        // C20
    QString bankAccount; // C21
    QString extra2;      // C22: payables only, the window's second uncaptioned field
    QString company;     // EMPE: written empty by the entry windows, kept on an update
    QString user;        // USU: likewise

    static QString open() { return QStringLiteral("A"); }
    static QString settledState() { return QStringLiteral("B"); }
    // The state is read as the program always has: by its first letter.
    bool isOpen() const { return state.startsWith(open(), Qt::CaseInsensitive); }
    bool isSettled() const { return state.startsWith(settledState(), Qt::CaseInsensitive); }

    static QString yes() { return QStringLiteral("SIM"); }
    static QString no() { return QStringLiteral("NÃO"); }
    // C4 and C10 of the row a partial settlement leaves for the rest.
    static QString balanceMark() { return QStringLiteral("SALDO"); }
    static QString balanceDescription() { return QStringLiteral("SALDO DEVEDOR EM RECEBIMENTO PARCIAL"); }

    bool operator==(const AccountEntry&) const = default;
};

} // namespace tervix
