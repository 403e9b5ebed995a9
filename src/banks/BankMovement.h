#pragma once

#include "data/FixedPoint.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tervix {

// One debit or credit of a bank account (Ban.Mdb, table BAN). `key` is the account's key as the
// account stores it (upper case); number, bank and holder are copies taken when it was written.
struct BankMovement
{
    static inline const QString Debit = QStringLiteral("Débito");
    static inline const QString Credit = QStringLiteral("Crédito");
    static inline const QString ClearedMark = QStringLiteral("OK");

    QString code;             // CODIGO, seven digits
    QString key;              // E1
    QString accountNumber;    // E2
    QString bank;             // E3
    QString holder;           // E4
    QDate operationDate;      // D1
    QString type;             // D2, Debit or Credit
    QString description;      // D3
    QDate dueDate;            // D4
    Money amount;             // D5
    QString document;         // D20
    bool cleared = false;     // D6 "OK"
    std::optional<Money> tax; // D7: a debit's tax; a credit carries none

    bool isDebit() const { return type == Debit; }
    bool isCredit() const { return type == Credit; }
    bool operator==(const BankMovement&) const = default;
};

} // namespace tervix
