#pragma once

#include "data/FixedPoint.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tervix {

class DataFolder;

// The first two tabs of the results: what left the cash in a period, and the removal of one
// sales-register line. Each call opens its files for that call. Throws DataError.
namespace periodresults {

// A cash-book debit of the period, as "Débitos em caixa no período" lists it.
struct Debit
{
    QDate date;
    QString history;
    QString type;
    QString document;
    Money amount;
    QString code;
};

struct Debits
{
    QList<Debit> rows; // in date order, then code order
    Money total;       // summed by SQLite
};

// The entries whose operation is "Débito" (letter case ignored) dated within the period, both
// days included. Every kind counts: vouchers, settled payables, the closing, hand entries.
Debits debitsBetween(const DataFolder& folder, const QDate& from, const QDate& to);

// Whether `typed` is the logged-in user's own login password. The stored passwords are hashes
// (PasswordHash) and the typed text is only ever verified against them, never compared in clear
// nor put in a query. An empty text, or a user without rows, is never right.
bool deletionPasswordRight(const DataFolder& folder, const QString& userName, const QString& typed);

// Deletes the sales-register line `lineId` (the row the list shows), provided it still is a line
// of sale `number` with the item `item` (letter case ignored); nothing else of the sale changes,
// also when the sale holds the same item twice. False when there was no such line.
bool removeSaleLine(const DataFolder& folder, qint64 lineId, const QString& number, const QString& item);

// Marks the listed lines of the professional's own search paid ("PAGO"), in one transaction:
// exactly those register rows, so lines of other professionals of the same sale, and lines the
// search did not list, keep their state. Answers how many rows changed.
int markPaid(const DataFolder& folder, const QList<qint64>& lineIds);

inline const QString Paid = QStringLiteral("PAGO");

} // namespace periodresults
} // namespace tervix
