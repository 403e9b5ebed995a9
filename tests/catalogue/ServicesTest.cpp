/*
 * Tests the services catalogue in a temporary folder: saving and finding by name, the lists and
 * the price picker, the amounts, and the reports. The name is the key of a service, compared
 * without regard to letter case but with regard to accents, and saving under a known name updates
 * its row. Amounts go from typed text through Money or Percent into whole numbers in the table and
 * back into text with a decimal comma. The reports are first checked as requests and then built,
 * to show that their selection works on the stored rows.
 */
#include "support/TempFolder.h"

#include "catalogue/Services.h"
#include "data/DataFile.h"
#include "reports/ReportRunner.h"

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// The price is text in the salon's form, with a decimal comma. It must be one that Money::parse
// accepts, because the result is dereferenced without a check.
ServiceRecord service(const QString& name, const char* price = "0", const QString& group = {})
{
    ServiceRecord s;
    s.name = name;
    s.price = *Money::parse(QString::fromUtf8(price));
    s.group = group;
    return s;
}

// Keeps the order of the list, so the tests can compare sorting as well as content.
QStringList names(const QList<ServiceRecord>& list)
{
    QStringList out;
    for (const auto& s : list)
        out << s.name;
    return out;
}

} // namespace

TEST(Services, SaveAddsThenUpdatesTheRowOfTheNameIgnoringCase)
{
    test::TempFolder t;
    ServiceRecord s = service(QStringLiteral("ESCOVA"), "1.234,56", QStringLiteral("CABELO"));
    s.rateA = *Percent::parse(QStringLiteral("10"));
    s.rateB = *Percent::parse(QStringLiteral("12,5"));
    // Four decimals are the finest step that ten-thousandths can hold, and the comparison with the
    // found record shows that none of them is lost.
    s.rateC = *Percent::parse(QStringLiteral("33,3333"));
    s.averageTime = QStringLiteral("40 min");
    s.details = QStringLiteral("Lavar antes.\nSecar com difusor.");
    EXPECT_EQ(services::save(t.folder(), s), services::Saved::Added);
    EXPECT_EQ(services::find(t.folder(), QStringLiteral("escova")), s);

    // Typed again in small letters: the same row, its name now as typed.
    s.name = QStringLiteral("escova");
    s.price = *Money::parse(QStringLiteral("80"));
    EXPECT_EQ(services::save(t.folder(), s), services::Saved::Updated);
    EXPECT_EQ(services::count(t.folder()), 1);
    // The whole record is compared, so this also shows that the stored name changed from ESCOVA to
    // escova along with the price.
    EXPECT_EQ(services::find(t.folder(), QStringLiteral("ESCOVA")), s);

    // Other letters with accents count for the case rule, accents do not fold.
    EXPECT_EQ(services::save(t.folder(), service(QStringLiteral("ESCÓVA"))), services::Saved::Added);
    EXPECT_EQ(services::count(t.folder()), 2);
    // find needs the whole name; the beginning of one is not enough.
    EXPECT_FALSE(services::find(t.folder(), QStringLiteral("escov")).has_value());
}

TEST(Services, NamesWithQuotesAndWildcardsAreJustText)
{
    test::TempFolder t;
    const QStringList odd{QStringLiteral("D'Ávila escova"), QStringLiteral("Desconto 50%"),
                          QStringLiteral("Corte_1"), QStringLiteral("Corte\\2")};
    for (const QString& n : odd)
        services::save(t.folder(), service(n, "10"));
    // These two are decoys: as LIKE patterns, "Desconto 50%" would match "Desconto 500" and
    // "Corte_1" would match "CorteX1".
    services::save(t.folder(), service(QStringLiteral("Desconto 500"), "10"));
    services::save(t.folder(), service(QStringLiteral("CorteX1"), "10"));

    for (const QString& n : odd) {
        // The search is in capitals, á included, yet the record comes back with its name as it was
        // saved.
        ASSERT_TRUE(services::find(t.folder(), n.toUpper()).has_value()) << n.toStdString();
        EXPECT_EQ(services::find(t.folder(), n.toUpper())->name, n);
    }
    // Apostrophe, accent and changed letter case meet in one removal, which has to follow the same
    // rule as find.
    EXPECT_TRUE(services::remove(t.folder(), QStringLiteral("d'ávila ESCOVA")));
    EXPECT_FALSE(services::find(t.folder(), QStringLiteral("D'Ávila escova")).has_value());

    // In the picker's prefix, % and _ are letters.
    const auto pick = [&](const QString& prefix) {
        QStringList out;
        for (const auto& p : services::prices(t.folder(), prefix))
            out << p.name;
        return out;
    };
    EXPECT_EQ(pick(QStringLiteral("desconto 50%")), QStringList{QStringLiteral("Desconto 50%")});
    // With _ as a wildcard this prefix would also bring CorteX1 and Corte\2.
    EXPECT_EQ(pick(QStringLiteral("corte_")), QStringList{QStringLiteral("Corte_1")});
    EXPECT_EQ(pick(QStringLiteral("Corte\\")), QStringList{QStringLiteral("Corte\\2")});
}

TEST(Services, ListsInNameOrderAndByExactGroup)
{
    test::TempFolder t;
    services::save(t.folder(), service(QStringLiteral("manicure"), "25", QStringLiteral("UNHAS")));
    services::save(t.folder(), service(QStringLiteral("Escova"), "40", QStringLiteral("CABELO")));
    services::save(t.folder(), service(QStringLiteral("ÁGUA TERMAL"), "15", QStringLiteral("Cabelo")));
    services::save(t.folder(), service(QStringLiteral("CORTE"), "50", QStringLiteral("CABELO")));
    services::save(t.folder(), service(QStringLiteral("Pedicure"), "30", QStringLiteral("UNHAS")));

    // The order ignores letter case and puts Á with A. By character codes the small m of manicure
    // would come after Pedicure, and ÁGUA TERMAL would come last.
    EXPECT_EQ(names(services::list(t.folder())),
              (QStringList{"ÁGUA TERMAL", "CORTE", "Escova", "manicure", "Pedicure"}));
    // Unlike names, groups are compared exactly: ÁGUA TERMAL is in "Cabelo" and therefore not in
    // "CABELO".
    EXPECT_EQ(names(services::listGroup(t.folder(), QStringLiteral("CABELO"))),
              (QStringList{"CORTE", "Escova"}));
    EXPECT_TRUE(services::listGroup(t.folder(), QStringLiteral("cabelo")).isEmpty());
    EXPECT_EQ(services::count(t.folder()), 5);

    QStringList picked;
    for (const auto& p : services::prices(t.folder(), QStringLiteral("p")))
        picked << p.name + u'=' + p.price.toString();
    EXPECT_EQ(picked, QStringList{QStringLiteral("Pedicure=30,00")});
    // An empty prefix matches every service, so the picker starts with the full list.
    EXPECT_EQ(services::prices(t.folder(), QString()).size(), 5);
    EXPECT_TRUE(services::prices(t.folder(), QStringLiteral("x")).isEmpty());

    // Part of a name removes nothing; the whole name in other letter case removes its row.
    EXPECT_FALSE(services::remove(t.folder(), QStringLiteral("Escov")));
    EXPECT_TRUE(services::remove(t.folder(), QStringLiteral("ESCOVA")));
    EXPECT_EQ(services::count(t.folder()), 4);
    services::removeAll(t.folder());
    EXPECT_EQ(services::count(t.folder()), 0);
}

TEST(Services, AmountsAreReadAndShownInTheSalonsForm)
{
    struct Case
    {
        const char* typed;
        const char* shown; // nullptr: refused
    };
    // At least two decimals are shown and a third is kept: 1234,5 becomes 1.234,50, while 12,345
    // stays as it is. Empty text is zero. A minus sign, letters or a second comma are refused.
    const Case cases[] = {
        {"1.234,56", "1.234,56"}, {"1234,5", "1.234,50"}, {"", "0,00"},
        {",5", "0,50"},           {"12,345", "12,345"},   {"0", "0,00"},
        {"-80,00", nullptr},      {"abc", nullptr},       {"1,2,3", nullptr},
    };
    for (const Case& c : cases) {
        QString error;
        const auto price = services::readPrice(QString::fromUtf8(c.typed), &error);
        // The same texts go through both readers, as prices and rates follow one rule. Passing
        // nullptr means that no error text is wanted.
        const auto rate =
            services::readRate(QString::fromUtf8(c.typed), QStringLiteral("Comissão A"), nullptr);
        if (!c.shown) {
            EXPECT_FALSE(price.has_value()) << c.typed;
            EXPECT_FALSE(rate.has_value()) << c.typed;
            // The message names the field and repeats the text as typed, so the user can see which
            // entry was refused.
            EXPECT_EQ(error, QStringLiteral("Valor inválido em \"Valor do serviço\": ") +
                                 QString::fromUtf8(c.typed));
            continue;
        }
        ASSERT_TRUE(price.has_value()) << c.typed;
        EXPECT_EQ(services::amountText(*price), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(services::amountText(*rate), QString::fromUtf8(c.shown)) << c.typed;
    }
}

TEST(Services, StoresAmountsAsTenThousandths)
{
    test::TempFolder t;
    ServiceRecord s = service(QStringLiteral("Progressiva"), "1.234,56");
    s.rateB = *Percent::parse(QStringLiteral("7,5"));
    services::save(t.folder(), s);
    DataFile file(t.folder(), services::FileName);
    // 1.234,56 times 10000 is 12345600, and 7,5 times 10000 is 75000. The queries need no WHERE
    // because the table holds a single row.
    EXPECT_EQ(file.scalar(QStringLiteral("SELECT A2 FROM FILI")).toLongLong(), 12345600);
    EXPECT_EQ(file.scalar(QStringLiteral("SELECT A4 FROM FILI")).toLongLong(), 75000);
}

TEST(Services, ReportOfAllOrOfOneGroup)
{
    test::TempFolder t;
    services::save(t.folder(), service(QStringLiteral("Escova"), "40", QStringLiteral("D'CABELO")));
    services::save(t.folder(), service(QStringLiteral("Manicure"), "25", QStringLiteral("UNHAS")));
    const ReportEnvironment env{t.folder(), QStringLiteral("SALÃO BELA"), QDate(2025, 3, 1)};

    const ReportRequest all = services::report(QString());
    EXPECT_EQ(all.templateName, QStringLiteral("\\fili.rpt"));
    EXPECT_TRUE(all.selection.isEmpty());
    EXPECT_EQ(buildReport(all, env)->rowCount(), 2);

    // A group name selects another template and adds a selection, while the empty one above leaves
    // the selection empty.
    const ReportRequest group = services::report(QStringLiteral("D'CABELO"));
    EXPECT_EQ(group.templateName, QStringLiteral("\\filiX.rpt"));
    // The apostrophe in the name is doubled inside the quoted literal; left single, it would end
    // the literal after D.
    EXPECT_EQ(group.selection, QStringLiteral("{fili.A6} = 'D''CABELO'"));
    // Building the report shows that the escaped selection really finds the group: one of the two
    // rows remains.
    EXPECT_EQ(buildReport(group, env)->rowCount(), 1);
}
