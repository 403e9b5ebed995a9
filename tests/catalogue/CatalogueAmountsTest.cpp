#include "support/Records.h"
#include "support/RefusedAmounts.h"

#include "catalogue/Packages.h"
#include "catalogue/ProfessionalStore.h"
#include "catalogue/Services.h"
#include "data/DataFolder.h"

#include <gtest/gtest.h>

using namespace tervix;
using namespace tervix::test;

namespace {

// CORTE (the services' first row: 50,00, rates 40, 30 and 20%), the package NOIVA (the packages'
// first row: 300,00, with CORTE) and the professional JU (00001, commission 10%).
void fillCatalogue(DataFolder& folder)
{
    insertRow(folder, QStringLiteral("FILI.mdb"), QStringLiteral("FILI"),
              {{QStringLiteral("A1"), QStringLiteral("CORTE")},
               {QStringLiteral("A2"), QVariant::fromValue(Money::fromUnits(50))},
               {QStringLiteral("A3"), qlonglong(Percent::fromUnits(40).raw())},
               {QStringLiteral("A4"), qlonglong(Percent::fromUnits(30).raw())},
               {QStringLiteral("A5"), qlonglong(Percent::fromUnits(20).raw())},
               {QStringLiteral("A6"), QStringLiteral("CABELO")}});
    packages::save(folder, QStringLiteral("NOIVA"), Money::fromUnits(300), {QStringLiteral("CORTE")});
    insertRow(folder, QStringLiteral("profi.mdb"), QStringLiteral("CLIENTE"),
              {{QStringLiteral("CD"), QStringLiteral("00001")},
               {QStringLiteral("A1"), QStringLiteral("JU")},
               {QStringLiteral("A8"), qlonglong(Percent::fromUnits(10).raw())}});
}

RefusedAmount service(const char* figure, const QString& field, std::function<void(DataFolder&)> read)
{
    return {figure, fillCatalogue, "FILI.mdb",     "UPDATE FILI SET " + field + " = %1 WHERE A1 = 'CORTE'",
            field,  "linha 1",     std::move(read)};
}
RefusedAmount package(const char* figure, std::function<void(DataFolder&)> read)
{
    return {figure, fillCatalogue, "pacote.mdb",   "UPDATE pacote SET a2 = %1",
            "a2",   "linha 1",     std::move(read)};
}

} // namespace

// A service's price and rates (looked up for a ticket line, listed, offered in the price list and
// in a package), a package's price and a professional's commission are refused over a value
// another tool stored past the guards, naming the file, the field and the row.
TEST(CatalogueAmounts, EveryFigureOverAValueTheFilesRefuseIsRefusedNamingItsRow)
{
    const auto find = [](DataFolder& f) { services::find(f, QStringLiteral("CORTE")); };
    expectRefused({
        service("service: price", "A2", find),
        service("service: rate A", "A3", find),
        service("service: rate B", "A4", find),
        service("service: rate C", "A5", find),
        service("services", "A2", [](DataFolder& f) { services::list(f); }),
        service("services of a group", "A3",
                [](DataFolder& f) { services::listGroup(f, QStringLiteral("CABELO")); }),
        service("price list", "A2", [](DataFolder& f) { services::prices(f, QStringLiteral("COR")); }),
        service("a package's service price", "A2",
                [](DataFolder& f) { packages::servicePrice(f, QStringLiteral("CORTE")); }),
        package("packages", [](DataFolder& f) { packages::list(f); }),
        package("one package", [](DataFolder& f) { packages::load(f, QStringLiteral("NOIVA")); }),
        {"professional: commission", fillCatalogue, "profi.mdb",
         "UPDATE CLIENTE SET A8 = %1 WHERE CD = '00001'", "A8", "00001",
         [](DataFolder& f) { ProfessionalStore(f).load(QStringLiteral("00001")); }},
    });
}
