/*
 * Exercises the package functions against a temporary data folder created anew in each test, so no
 * test depends on rows left by another. Packages go in through save and are read back through
 * load, list or the report. Service prices come from rows inserted straight into FILI. Names with
 * apostrophes, accents and wildcard characters run through the tests, since lookups have to ignore
 * letter case yet match the whole name literally.
 */
#include "support/Records.h"
#include "support/TempFolder.h"

#include "catalogue/Packages.h"
#include "data/DataError.h"
#include "data/DataFile.h"
#include "reports/ReportRunner.h"

#include <gtest/gtest.h>

using namespace tervix;

namespace {

void addService(test::TempFolder& t, const QString& name, Money price)
{
    test::insertRow(t.folder(), QStringLiteral("FILI.mdb"), QStringLiteral("FILI"),
                    {{QStringLiteral("A1"), name}, {QStringLiteral("A2"), QVariant::fromValue(price)}});
}

// The argument counts cents, so reais(4550) is 45,50 and reais(25000) is 250,00.
Money reais(qint64 cents)
{
    return Money::fromHundredths(cents);
}

} // namespace

TEST(Packages, SaveReplacesThePackageAndKeepsTheOrderOfItsLines)
{
    test::TempFolder t;
    // The apostrophe would end an SQL literal early, the Á needs case folding beyond ASCII, and
    // the % would act as a wildcard in a LIKE pattern.
    const QString name = QStringLiteral("Noiva D'Ávila 50%");
    // ESCOVA appears twice on purpose: a repeated service is a line of its own and must not be
    // merged.
    packages::save(t.folder(), name, reais(25000), {"ESCOVA", "MANICURE", "ESCOVA"});
    packages::save(t.folder(), QStringLiteral("DIA DA BELEZA"), reais(9990), {"CORTE"});

    auto loaded = packages::load(t.folder(), name.toUpper());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->price, reais(25000));
    EXPECT_EQ(loaded->services, (QStringList{"ESCOVA", "MANICURE", "ESCOVA"}));

    // Saving again under the name (any letter case) replaces its rows, price included.
    packages::save(t.folder(), name.toLower(), reais(123456), {"PEDICURE"});
    loaded = packages::load(t.folder(), name);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->services, QStringList{"PEDICURE"});
    EXPECT_EQ(loaded->price, reais(123456));

    const auto entries = packages::list(t.folder());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].name, QStringLiteral("DIA DA BELEZA"));
    // The listed name takes the spelling of the latest save, here the lower-case one.
    EXPECT_EQ(entries[1].name, name.toLower());
    EXPECT_EQ(entries[1].price.toString(2), QStringLiteral("1.234,56"));

    // As LIKE patterns, both names below would match the stored package: % covers the rest of the
    // name and _ stands for its final %. Taken literally they match nothing, so the load is empty
    // and the remove leaves both packages in place.
    EXPECT_FALSE(packages::load(t.folder(), QStringLiteral("Noiva%")));
    packages::remove(t.folder(), QStringLiteral("noiva d'ávila 50_"));
    EXPECT_EQ(packages::list(t.folder()).size(), 2);
    packages::remove(t.folder(), name);
    EXPECT_FALSE(packages::load(t.folder(), name));
    EXPECT_EQ(packages::list(t.folder()).size(), 1);
}

TEST(Packages, AFailedSaveLeavesThePackageAsItWas)
{
    test::TempFolder t;
    packages::save(t.folder(), QStringLiteral("NOIVA"), reais(100), {"ESCOVA", "MANICURE"});
    {
        DataFile file(t.folder(), QStringLiteral("pacote.mdb"));
        // RAISE(ABORT) undoes only the statement that failed. Whatever the save had already
        // changed needs a rollback of its own for the old lines and the price of 1,00 to survive.
        file.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON pacote WHEN NEW.a3 = 'QUEBRA' "
                                 "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    }
    EXPECT_THROW(packages::save(t.folder(), QStringLiteral("NOIVA"), reais(200), {"CORTE", "QUEBRA"}),
                 DataError);
    const auto loaded = packages::load(t.folder(), QStringLiteral("NOIVA"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->services, (QStringList{"ESCOVA", "MANICURE"}));
    EXPECT_EQ(loaded->price, reais(100));
}

TEST(Packages, APackageWithoutANameIsNotSaved)
{
    test::TempFolder t;
    // Covers a null name and one made only of spaces; save reports both by returning false, not by
    // throwing.
    for (const QString& name : {QString(), QStringLiteral("   ")})
        EXPECT_FALSE(packages::save(t.folder(), name, reais(100), {"ESCOVA"}))
            << '"' << name.toStdString() << '"';
    EXPECT_TRUE(packages::list(t.folder()).isEmpty());
    EXPECT_TRUE(packages::save(t.folder(), QStringLiteral("NOIVA"), reais(100), {"ESCOVA"}));
}

TEST(Packages, CataloguePricesAndTheRunningTotal)
{
    test::TempFolder t;
    addService(t, QStringLiteral("ESCOVA"), reais(4550));
    addService(t, QStringLiteral("D'ÁVILA TRATAMENTO"), reais(100000));
    // ESCOVA was inserted first, so this order comes from sorting, not from insertion.
    EXPECT_EQ(packages::serviceNames(t.folder()), (QStringList{"D'ÁVILA TRATAMENTO", "ESCOVA"}));
    EXPECT_EQ(packages::servicePrice(t.folder(), QStringLiteral("escova")), reais(4550));
    EXPECT_EQ(packages::servicePrice(t.folder(), QStringLiteral("d'ávila tratamento")), reais(100000));
    EXPECT_FALSE(packages::servicePrice(t.folder(), QStringLiteral("ESC%")));

    QString total = QStringLiteral("0");
    // The total travels as display text, so each result must be readable as the next input: 45,50
    // plus 1.000,00 gives 1.045,50.
    total = packages::addToTotal(total, reais(4550));
    EXPECT_EQ(total, QStringLiteral("45,50"));
    total = packages::addToTotal(total, reais(100000));
    EXPECT_EQ(total, QStringLiteral("1.045,50"));
    // The label keeps cents: a price with more decimals is rounded at each step.
    EXPECT_EQ(packages::addToTotal(QStringLiteral("0"), Money::fromRaw(12345)), QStringLiteral("1,23"));
}

TEST(Packages, TheReportPrintsTheStoredLinesOfOnePackage)
{
    test::TempFolder t;
    const QString name = QStringLiteral("NOIVA D'ÁVILA");
    packages::save(t.folder(), name, reais(25000), {"ESCOVA", "MAQUIAGEM"});
    packages::save(t.folder(), QStringLiteral("OUTRO"), reais(100), {"CORTE"});

    const ReportRequest request = packages::report(name, QStringLiteral("SALÃO O'HARA"));
    // The apostrophe is doubled inside the quoted selection value; left single, it would close the
    // value after the D.
    EXPECT_EQ(request.selection, QStringLiteral("{pacote.A1} = 'NOIVA D''ÁVILA'"));
    const auto doc = buildReport(
        request, ReportEnvironment{t.folder(), QStringLiteral("SALÃO O'HARA"), QDate(2026, 12, 17)});
    ASSERT_TRUE(doc);
    // One row for each of the package's two services; OUTRO's line is left out by the selection.
    EXPECT_EQ(doc->rowCount(), 2);
    const QString lines = doc->text();
    EXPECT_TRUE(lines.contains(QStringLiteral("MAQUIAGEM")));
    EXPECT_FALSE(lines.contains(QStringLiteral("CORTE")));
    EXPECT_TRUE(doc->pageHead().lines.join(u'\n').contains(QStringLiteral("250,00")));
}
