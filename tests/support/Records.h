#pragma once

#include "data/FixedPoint.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace tervix {
class DataFolder;
}

namespace tervix::test {

// Writes one row straight into a data file, fields by name, values bound. Money and dates may be
// given as Money / QDate: they are stored as the schema says (ten-thousandths, ISO text). A name
// that the table keeps a folded copy of gets its copy, as the program's writers give it.
void insertRow(DataFolder& folder, const QString& file, const QString& table, const QVariantMap& fields);

// Gives the rows written straight into the files without the folded copies of their names (as an
// earlier version or another tool leaves them) their copies, as the program's next start does.
void fillFoldedNames(const DataFolder& folder);

// Builders of the records most tests need; `extra` adds or overrides fields.
void addClient(DataFolder& folder, const QString& code, const QString& name, const QVariantMap& extra = {});
void addCashEntry(DataFolder& folder, const QString& code, const QDate& date, const QString& kind,
                  Money amount, const QString& history, const QVariantMap& extra = {});
void addTicket(DataFolder& folder, const QString& code, const QString& client, const QDate& date, Money total,
               const QVariantMap& extra = {});
void addSaleLine(DataFolder& folder, const QString& saleNumber, const QString& client, const QDate& date,
                 const QString& item, Money subtotal, const QVariantMap& extra = {});
void addReceivable(DataFolder& folder, const QString& code, const QString& client, const QDate& due,
                   Money amount, const QString& status, const QVariantMap& extra = {});

} // namespace tervix::test
