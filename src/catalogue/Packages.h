#pragma once

#include "data/FixedPoint.h"
#include "reports/ReportRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tervix {

class DataFolder;

// The service packages of pacote.mdb: a package is the set of rows of one name (a1), each row
// one service (a3), every row carrying the package's own price (a2). The sum of the services'
// catalogue prices is only a guide for the user and is never stored.
namespace packages {

// An entry of the list of stored packages.
struct PackageEntry
{
    QString name;
    Money price;
};
// One entry per stored name and price, ascending by name (names compare ignoring letter case).
QList<PackageEntry> list(const DataFolder& folder);

struct StoredPackage
{
    Money price;          // the price of the first row
    QStringList services; // in the order they were saved
};
// The rows of the package `name` (ignoring letter case); nullopt when it has none.
std::optional<StoredPackage> load(const DataFolder& folder, const QString& name);

// Replaces every row of the package `name` by one row per service, all with `price`, in one
// transaction: a failure leaves the package as it was. Throws DataError. A package without a
// name (empty or blanks) could be neither loaded nor deleted by name: nothing is written and the
// answer is false.
bool save(const DataFolder& folder, const QString& name, Money price, const QStringList& services);
// Removes every row of the package `name` (none when no package has it). Throws DataError.
void remove(const DataFolder& folder, const QString& name);

// The services of the catalogue (FILI.mdb), ascending: the list of the service box.
QStringList serviceNames(const DataFolder& folder);
// The catalogue price of a service (name ignoring letter case); nullopt when the catalogue lacks it.
std::optional<Money> servicePrice(const DataFolder& folder, const QString& service);

// The running total of the services' prices as the window keeps it in its label: the shown
// number plus `price`, written "1.234,56" (so rounded to cents at every step).
QString addToTotal(const QString& shownTotal, Money price);

// The package report (pacote.rpt over pacote.mdb) of the package `name`, headed by the salon's name.
ReportRequest report(const QString& name, const QString& salonName);

} // namespace packages
} // namespace tervix
