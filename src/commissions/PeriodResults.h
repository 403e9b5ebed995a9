#pragma once

#include <QList>
#include <QString>

namespace tervix {

class DataFolder;

// What the results change in the sales register: the removal of one line, after the user's own
// password, and the lines of a professional's statement marked paid. Each call opens its files
// for that call. Throws DataError.
namespace periodresults {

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
