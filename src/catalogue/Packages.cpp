/*
 * Stores service packages as rows of pacote.mdb and looks up services and their prices in
 * FILI.mdb. Each data function opens its own DataFile and keeps nothing afterwards, so no call
 * relies on an earlier one. save() writes one row per service and load() folds those rows back
 * into one price and a list. addToTotal() and report() open no file: they only compute a text and
 * fill in a request.
 */
#include "catalogue/Packages.h"

#include "catalogue/Services.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/StoredAmount.h"
#include "data/Transaction.h"
#include "reports/FormulaText.h"

namespace tervix::packages {

namespace {

const QString PackageFile = QStringLiteral("pacote.mdb");
const QString ServiceFile = QStringLiteral("FILI.mdb");

// Keeps a null QString from reaching a statement as a null value; in SQL a comparison with NULL
// matches no row.
QVariant text(const QString& s)
{
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

// A package's price as it is read (storedamount::columns): shown and added into a total.
QString packagePrice()
{
    return storedamount::columns(QStringLiteral("pacote"), QStringLiteral("a2"), QStringLiteral("a2"));
}

} // namespace

QList<PackageEntry> list(const DataFolder& folder)
{
    DataFile file(folder, PackageFile);
    // Grouping folds the rows of a package into one entry: three services at 90,00 list once. Rows
    // of one name with two prices give two entries.
    Rows q = file.query(QStringLiteral("SELECT a1, %1 FROM pacote GROUP BY a1 COLLATE CASEFOLD, a2 "
                                       "ORDER BY a1 COLLATE CASEFOLD, a2")
                            .arg(packagePrice()));
    QList<PackageEntry> entries;
    while (q.next())
        entries << PackageEntry{q.value(0).toString(), Money::fromStored(q.value(1))};
    return entries;
}

std::optional<StoredPackage> load(const DataFolder& folder, const QString& name)
{
    DataFile file(folder, PackageFile);
    // Ordering by rowid returns the services in the order save() inserted them.
    Rows q =
        file.query(QStringLiteral("SELECT %1, a3 FROM pacote WHERE a1 = ? COLLATE CASEFOLD ORDER BY rowid")
                       .arg(packagePrice()),
                   {text(name)});
    std::optional<StoredPackage> package;
    while (q.next()) {
        // The first row creates the package and sets its price; later rows only add services. With
        // no row the result stays nullopt.
        if (!package)
            package = StoredPackage{Money::fromStored(q.value(0)), {}};
        package->services << q.value(1).toString();
    }
    return package;
}

bool save(const DataFolder& folder, const QString& name, Money price, const QStringList& services)
{
    if (name.trimmed().isEmpty())
        return false;
    // Runs before the file is opened, so a price it throws on leaves the stored rows untouched.
    amountlimit::require({price});
    DataFile file(folder, PackageFile);
    Transaction transaction(file);
    // Letter case is ignored, so saving "Corte" replaces the rows of "CORTE". With an empty
    // service list nothing is inserted afterwards and the package is gone.
    file.exec(QStringLiteral("DELETE FROM pacote WHERE a1 = ? COLLATE CASEFOLD"), {text(name)});
    for (const QString& service : services)
        file.exec(QStringLiteral("INSERT INTO pacote (a1, a2, a3) VALUES (?, ?, ?)"),
                  {text(name), qlonglong(price.raw()), text(service)});
    transaction.commit();
    return true;
}

void remove(const DataFolder& folder, const QString& name)
{
    DataFile file(folder, PackageFile);
    file.exec(QStringLiteral("DELETE FROM pacote WHERE a1 = ? COLLATE CASEFOLD"), {text(name)});
}

QStringList serviceNames(const DataFolder& folder)
{
    DataFile file(folder, ServiceFile);
    return file.column(QStringLiteral("SELECT A1 FROM FILI ORDER BY NOMEORDEM, NOMEBUSCA"));
}

std::optional<Money> servicePrice(const DataFolder& folder, const QString& service)
{
    DataFile file(folder, ServiceFile);
    const QVariant price =
        file.scalar(QStringLiteral("SELECT %1 FROM FILI WHERE A1 = ? COLLATE CASEFOLD LIMIT 1")
                        .arg(services::readColumns(QStringLiteral("A2"))),
                    {text(service)});
    if (!price.isValid())
        return std::nullopt;
    return Money::fromStored(price);
}

QString addToTotal(const QString& shownTotal, Money price)
{
    // A shown text that does not parse counts as zero. For example, "10,00" plus 2,505 makes
    // 12,505, written as "12,51".
    const Money sum = Money::parseOrZero(shownTotal) + price;
    return sum.rounded(2, Rounding::HalfAwayFromZero).toString(2);
}

ReportRequest report(const QString& name, const QString& salonName)
{
    ReportRequest r;
    r.dataFile = QStringLiteral("\\pacote.mdb");
    r.templateName = QStringLiteral("\\pacote.rpt");
    r.formulas << ReportFormula{1, formula::named(QStringLiteral("NOME"), salonName)};
    r.selection = formula::fieldEquals(QStringLiteral("pacote"), QStringLiteral("A1"), name);
    return r;
}

} // namespace tervix::packages
