/*
 * Checks the products-sold report, the stock and price reports and the barcode labels. For the
 * sales, the fixture seeds products and professionals, sale() adds ticket lines, fillSalesBuffer
 * copies the matching ones to a buffer table, and buffer() turns that table into text for
 * comparison. The report reads the same buffer, so a fill has to come before it. The labels work
 * in the same two steps: fillLabels rewrites a table and the sheet is built from what it left
 * there.
 */
#include "support/TestContext.h"

#include "data/DataFile.h"
#include "data/Dates.h"
#include "products/BarcodeLabels.h"
#include "products/ProductReports.h"
#include "products/ProductSales.h"
#include "reports/ReportRunner.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Takes the day first, so d(29, 2, 2024) is 29 February 2024; QDate itself takes the year first.
QDate d(int day, int month, int year)
{
    return QDate(year, month, day);
}

// Filled by position in the tests, so the order of the fields matters. Amounts are in hundredths,
// 3333 being 33,33, and the subtotal need not agree with the unit price, as sale() stores a
// quantity of 1 whatever the two are.
struct SaleRow
{
    QDate date;
    QString code, professional, product;
    qint64 unitCents, subtotalCents;
};

struct ProductSalesTest : ::testing::Test
{
    test::TestContext ctx;

    // The two codes stored here decide which sale lines count as products, and the names which
    // lines earn a commission.
    void SetUp() override
    {
        DataFile produ(ctx.folder(), QStringLiteral("produ.mdb"));
        // The cost of 99,00 matches no unit price used in the tests, so an expected custo such as
        // 33,3300 proves that the column comes from the sale line and not from this record.
        for (const char* cd : {"00001", "00002"})
            produ.exec(QStringLiteral("INSERT INTO CLIENTE (CD, A1, A7) VALUES (?, 'PRODUTO', ?)"),
                       {QString::fromLatin1(cd), qlonglong(Money::fromUnits(99).raw())});
        DataFile profi(ctx.folder(), QStringLiteral("profi.mdb"));
        // Percentages are raw values with four decimals: 100000 is 10% and 125000 is 12,5%. CAIO,
        // who appears in sales below, is absent here, so his lines stand for a name without a
        // record.
        const QList<std::pair<QString, qint64>> pros{
            {QStringLiteral("ANA"), 100000}, {QStringLiteral("D'ÁVILA"), 125000}, {QStringLiteral("BIA"), 0}};
        int cd = 1;
        for (const auto& [name, pct] : pros)
            profi.exec(QStringLiteral("INSERT INTO CLIENTE (CD, A1, A8) VALUES (?,?,?)"),
                       {QStringLiteral("%1").arg(cd++, 5, 10, QChar(u'0')), name, qlonglong(pct)});
    }

    void sale(const SaleRow& s)
    {
        DataFile regi(ctx.folder(), QStringLiteral("regi.mdb"));
        regi.exec(QStringLiteral("INSERT INTO regi (data, cod, profissi, produto, vlunit, subtot, CLI, NOME, "
                                 "quant) VALUES (?,?,?,?,?,?,?,?,?)"),
                  {dates::bindable(s.date), s.code, s.professional, s.product,
                   qlonglong(Money::fromHundredths(s.unitCents).raw()),
                   qlonglong(Money::fromHundredths(s.subtotalCents).raw()), QStringLiteral("CLIENTE D'ÁGUA"),
                   QStringLiteral("SALÃO"), qlonglong(Quantity::fromUnits(1).raw())});
    }

    // One buffer row as text: pro|produto|custo|total|data|comi|VLcomi
    QStringList buffer()
    {
        DataFile tmp(ctx.folder(), QStringLiteral("TMP01.MDB"));
        // Reading by rowid gives the rows in the order they were inserted, so the comparisons also
        // check the order the fill wrote them in. Columns 5 to 7 are selected but left out of the
        // text.
        Rows q = tmp.query(QStringLiteral("SELECT pro, produto, custo, total, data, cliente, ficha, "
                                               "quantidade, comi, VLcomi FROM TMP ORDER BY rowid"));
        QStringList out;
        while (q.next()) {
            // A null shows as a dash so that it cannot pass for a stored zero, which shows as
            // 0,0000. The percentage in comi goes through Money too because it has the same four
            // decimals: raw 125000 prints as 12,5000.
            const auto money = [&](int i) {
                return q.value(i).isNull() ? QStringLiteral("-")
                                           : Money::fromRaw(q.value(i).toLongLong()).toString(4);
            };
            out << QStringList{q.value(0).toString(),
                               q.value(1).toString(),
                               money(2),
                               money(3),
                               q.value(4).toString(),
                               money(8),
                               money(9)}
                       .join(u'|');
        }
        return out;
    }
};

TEST(ProductSalesPeriod, AtMostFortyFiveDays)
{
    // The limit applies to the distance between the two dates, not to the number of days covered.
    // From 1 March to 15 April is 30 + 15 = 45 and passes, although 46 calendar days are selected
    // when both ends count.
    const struct
    {
        QDate from, to;
        bool accepted;
    } cases[] = {
        {d(1, 3, 2024), d(15, 4, 2024), true},  // 45 days
        {d(1, 3, 2024), d(16, 4, 2024), false}, // 46 days
        {d(20, 12, 2023), d(3, 2, 2024), true}, // across the year's end, 45 days
        {d(20, 12, 2023), d(4, 2, 2024), false},
        {d(10, 3, 2024), d(1, 3, 2024), true}, // end before start: passes, selects nothing
        {QDate(), d(1, 3, 2024), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(productsales::periodAccepted(c.from, c.to), c.accepted)
            << c.from.toString().toStdString() << c.to.toString().toStdString();
    EXPECT_EQ(productsales::PeriodTooLong, QStringLiteral("O período máximo é de 45 dias."));
}

TEST(ProductSalesCommission, PercentageOfTheSubtotalRoundedToFourDecimals)
{
    // 33,33 at 12,5% is 4,16625, and the half goes away from zero on both sides, to 4,1663 and
    // -4,1663. Half to even, the rule for adjusted prices in ProductStore, would give 4,1662.
    const struct
    {
        qint64 subtotalCents;
        qint64 percentRaw;
        QString expected;
    } cases[] = {
        {3500, 100000, "3,5000"},
        {3333, 125000, "4,1663"}, // 4,16625 half away from zero
        {3333, 0, "0,0000"},
        {-3333, 125000, "-4,1663"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            productsales::commission(Money::fromHundredths(c.subtotalCents), Percent::fromRaw(c.percentRaw))
                .toString(4),
            c.expected);
}

TEST_F(ProductSalesTest, OnlyProductLinesOfThePeriodInDateOrder)
{
    // Entered out of date order: ESMALTE of 1 March comes before XAMPU D'OURO of 29 February, yet
    // the buffer must list the February line first.
    sale({d(1, 3, 2024), "00002", "ANA", "ESMALTE", 1000, 3500});
    sale({d(29, 2, 2024), "00001", "D'ÁVILA", "XAMPU D'OURO", 3333, 3333}); // start day
    sale({d(28, 2, 2024), "00001", "ANA", "ANTES", 100, 100});              // the day before
    sale({d(2, 3, 2024), "SERV", "ANA", "CORTE", 5000, 5000});              // a service
    sale({d(2, 3, 2024), "00009", "ANA", "APAGADO", 100, 100});             // product since deleted
    sale({d(2, 3, 2024), "", "ANA", "SIMPLES", 100, 100});                  // simplified ticket service
    sale({d(3, 3, 2024), "00001", "CAIO", "SEM CADASTRO", 1000, 2000});     // end day, no record
    sale({d(4, 3, 2024), "00001", "ANA", "DEPOIS", 100, 100});

    // The result is the number of rows written, three of the eight lines. A line passes when its
    // date lies within the period, both ends included, and its code has a record in produ.mdb.
    // CAIO's line stays although he has no record, with zeros for percentage and commission.
    EXPECT_EQ(productsales::fillSalesBuffer(ctx.folder(), d(29, 2, 2024), d(3, 3, 2024), QString()), 3);
    EXPECT_EQ(buffer(), (QStringList{"D'ÁVILA|XAMPU D'OURO|33,3300|33,3300|2024-02-29|12,5000|4,1663",
                                     "ANA|ESMALTE|10,0000|35,0000|2024-03-01|10,0000|3,5000",
                                     "CAIO|SEM CADASTRO|10,0000|20,0000|2024-03-03|0,0000|0,0000"}));

    // The other fields are copied from the line as they stand.
    {
        // The block closes this file and its query before the next fill rewrites the same table.
        DataFile tmp(ctx.folder(), QStringLiteral("TMP01.MDB"));
        Rows q =
            tmp.query(QStringLiteral("SELECT cliente, ficha, quantidade FROM TMP ORDER BY rowid LIMIT 1"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("CLIENTE D'ÁGUA"));
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("SALÃO"));
        EXPECT_EQ(q.value(2).toLongLong(), Quantity::fromUnits(1).raw());
    }

    // End before start: nothing, and the earlier run's rows are gone.
    EXPECT_EQ(productsales::fillSalesBuffer(ctx.folder(), d(3, 3, 2024), d(29, 2, 2024), QString()), 0);
    EXPECT_TRUE(buffer().isEmpty());
}

TEST_F(ProductSalesTest, TheChosenProfessionalExactlyAsTyped)
{
    sale({d(1, 3, 2024), "00001", "ANA", "A", 100, 100});
    sale({d(1, 3, 2024), "00002", "D'ÁVILA", "B", 100, 200});
    sale({d(2, 3, 2024), "00002", "ana", "C", 100, 1000}); // typed in another case on the ticket

    // The filter compares the name as written, letter case included: d'ávila finds nothing
    // although D'ÁVILA has a line, and ANA does not pick up the line typed as ana.
    EXPECT_EQ(productsales::fillSalesBuffer(ctx.folder(), d(1, 3, 2024), d(2, 3, 2024), "D'ÁVILA"), 1);
    EXPECT_EQ(buffer(), QStringList{"D'ÁVILA|B|1,0000|2,0000|2024-03-01|12,5000|0,2500"});
    EXPECT_EQ(productsales::fillSalesBuffer(ctx.folder(), d(1, 3, 2024), d(2, 3, 2024), "d'ávila"), 0);
    EXPECT_EQ(productsales::fillSalesBuffer(ctx.folder(), d(1, 3, 2024), d(2, 3, 2024), "ANA"), 1);
    // The professional's record is found ignoring case, so the "ana" line has ANA's percentage.
    EXPECT_EQ(productsales::fillSalesBuffer(ctx.folder(), d(1, 3, 2024), d(2, 3, 2024), "ana"), 1);
    EXPECT_EQ(buffer(), QStringList{"ana|C|1,0000|10,0000|2024-03-02|10,0000|1,0000"});
    EXPECT_EQ(productsales::fillSalesBuffer(ctx.folder(), d(1, 3, 2024), d(2, 3, 2024), "NINGUÉM"), 0);
}

TEST_F(ProductSalesTest, EveryLineOfAProfessionalHasItsPercentage)
{
    // Lines of one professional, in turns with others: each line gets its own commission.
    sale({d(1, 3, 2024), "00001", "ANA", "A", 100, 1000});
    // With the names alternating, a percentage carried over from the line before would show: B
    // would get ANA's 10% and a commission of 1,0000 instead of zero.
    sale({d(1, 3, 2024), "00002", "CAIO", "B", 100, 1000}); // no record
    sale({d(1, 3, 2024), "00002", "ANA", "C", 100, 2000});
    sale({d(1, 3, 2024), "00001", "ana", "D", 100, 3000});
    sale({d(1, 3, 2024), "00001", "CAIO", "E", 100, 4000});
    sale({d(1, 3, 2024), "00002", "D'ÁVILA", "F", 100, 3333});
    sale({d(1, 3, 2024), "00002", "ANA", "G", 100, 5000});

    EXPECT_EQ(productsales::fillSalesBuffer(ctx.folder(), d(1, 3, 2024), d(1, 3, 2024), QString()), 7);
    // The seven lines share one date, so they are expected in the order they were entered. The
    // name stays as the line has it, while ana still gets 10% of 30,00, which is 3,0000.
    EXPECT_EQ(buffer(), (QStringList{"ANA|A|1,0000|10,0000|2024-03-01|10,0000|1,0000",
                                     "CAIO|B|1,0000|10,0000|2024-03-01|0,0000|0,0000",
                                     "ANA|C|1,0000|20,0000|2024-03-01|10,0000|2,0000",
                                     "ana|D|1,0000|30,0000|2024-03-01|10,0000|3,0000",
                                     "CAIO|E|1,0000|40,0000|2024-03-01|0,0000|0,0000",
                                     "D'ÁVILA|F|1,0000|33,3300|2024-03-01|12,5000|4,1663",
                                     "ANA|G|1,0000|50,0000|2024-03-01|10,0000|5,0000"}));
}

TEST_F(ProductSalesTest, ProfessionalsListAndReportOverTheBuffer)
{
    // Sorted by name, though SetUp stored BIA last; BIA is listed despite a percentage of zero and
    // no sales.
    EXPECT_EQ(productsales::professionals(ctx.folder()), (QStringList{"ANA", "BIA", "D'ÁVILA"}));
    sale({d(1, 3, 2024), "00001", "D'ÁVILA", "XAMPU D'OURO", 3333, 3333});
    // The report does not gather sales itself, so this call has to fill the buffer first.
    productsales::fillSalesBuffer(ctx.folder(), d(1, 3, 2024), d(1, 3, 2024), QString());
    const ReportEnvironment env{ctx.folder(), QStringLiteral("SALÃO"), d(5, 3, 2024)};
    const auto report = buildReport(productsales::salesReport(), env);
    EXPECT_EQ(report->reportTemplate().name, QStringLiteral("movi2.rpt"));
    EXPECT_EQ(report->rowCount(), 1);
    const QString text = report->text();
    EXPECT_TRUE(text.contains(QStringLiteral("XAMPU D'OURO"))) << text.toStdString();
    // The buffer holds the commission as 4,1663; the printed text shows two decimals, 4,17.
    EXPECT_TRUE(text.contains(QStringLiteral("4,17"))) << text.toStdString();
}

TEST(ProductReports, StockAndPriceTableOverTheProductsFile)
{
    test::TestContext ctx;
    DataFile produ(ctx.folder(), QStringLiteral("produ.mdb"));
    // One product is stored and neither request has a selection, so the row count of 1 below
    // stands for the whole file.
    produ.exec(
        QStringLiteral("INSERT INTO CLIENTE (CD, A1, A7, A8, A9) VALUES ('00001', 'ÓLEO D''ARGAN', ?, ?, ?)"),
        {qlonglong(Money::fromUnits(10).raw()), qlonglong(Money::fromUnits(25).raw()),
         qlonglong(Quantity::fromUnits(3).raw())});
    const ReportEnvironment env{ctx.folder(), QStringLiteral("SALÃO"), d(5, 3, 2024)};
    for (auto [which, name] : {std::pair{productreports::ProductReport::Stock, "produ.rpt"},
                               std::pair{productreports::ProductReport::PriceTable, "produ1.rpt"}}) {
        const ReportRequest r = productreports::request(which);
        EXPECT_TRUE(r.selection.isEmpty());
        const auto report = buildReport(r, env);
        EXPECT_EQ(report->reportTemplate().name, QString::fromLatin1(name));
        EXPECT_EQ(report->rowCount(), 1);
        EXPECT_TRUE(report->text().contains(QStringLiteral("25,00")));
    }
}

TEST(BarcodeLabels, OneLabelPerCodeOfTheRange)
{
    // Four digits are a minimum and not a limit: 42 is padded to 0042, while 10000 keeps its five
    // digits.
    EXPECT_EQ(barcodelabels::labelText(42), QStringLiteral("*0042*"));
    EXPECT_EQ(barcodelabels::labelText(10000), QStringLiteral("*10000*"));
    EXPECT_EQ(barcodelabels::labelText(0), QStringLiteral("*0000*"));

    test::TestContext ctx;
    // Reopens the file on each call and reads the table as the last run left it. In SQL, joining
    // with || gives NULL as soon as one part is NULL, so the text *0001*| also shows that RUA,
    // CIDADE, CEP and fone hold empty strings.
    const auto labels = [&] {
        DataFile rela(ctx.folder(), QStringLiteral("Rela.Mdb"));
        Rows q = rela.query(
            QStringLiteral("SELECT NOME || '|' || RUA || CIDADE || CEP || fone FROM Rela ORDER BY rowid"));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    {
        // A row that no label run made: the first fill has to remove it, or it would head the list
        // below.
        DataFile rela(ctx.folder(), QStringLiteral("Rela.Mdb"));
        rela.exec(QStringLiteral("INSERT INTO Rela (NOME, RUA) VALUES ('ANA', 'RUA A')"));
    }
    auto run = barcodelabels::fillLabels(ctx.folder(), 1, 3);
    EXPECT_EQ(run.written, 3);
    EXPECT_EQ(run.next, 4);
    EXPECT_EQ(labels(), (QStringList{"*0001*|", "*0002*|", "*0003*|"}));

    // The table is replaced and not extended, so the three labels of the first run are gone.
    run = barcodelabels::fillLabels(ctx.folder(), 9999, 10000);
    EXPECT_EQ(labels(), (QStringList{"*9999*|", "*10000*|"}));
    EXPECT_EQ(run.next, 10001);

    run = barcodelabels::fillLabels(ctx.folder(), 7, 7);
    EXPECT_EQ(labels(), QStringList{"*0007*|"});

    run = barcodelabels::fillLabels(ctx.folder(), 8, 2); // start above the end: an empty sheet
    // Nothing was made, so next stays at the start, 8, instead of becoming the end plus one, 3.
    EXPECT_EQ(run.written, 0);
    EXPECT_EQ(run.next, 8);
    EXPECT_TRUE(labels().isEmpty());
}

} // namespace

TEST(BarcodeLabels, ARangeBackwardsOrOfMoreThanTenThousandLabelsIsRefused)
{
    const QString backwards =
        QStringLiteral("O código inicial é maior que o código final. Nenhuma etiqueta foi feita.");
    const QString tooMany =
        QStringLiteral("São no máximo 10.000 etiquetas de cada vez. Nenhuma etiqueta foi feita.");
    // An empty text means the range is accepted. The size counts both ends, so 1 to 10000 is
    // exactly 10000 labels and passes, while 1 to 10001 is one too many. The refusal is separate
    // from the filling: fillLabels, given 8 to 2 above, just makes an empty sheet.
    const struct
    {
        std::int64_t first;
        std::int64_t last;
        QString refusal;
    } cases[] = {
        {1, 3, {}},        {7, 7, {}},        {0, 0, {}},          {1, 10000, {}},
        {8, 2, backwards}, {5, 0, backwards}, {1, 10001, tooMany}, {0, 999999999, tooMany},
    };
    for (const auto& c : cases)
        EXPECT_EQ(barcodelabels::rangeRefusal(c.first, c.last), c.refusal) << c.first << ".." << c.last;
}

#include "reports/Code39.h"

namespace {

TEST(BarcodeLabels, SheetDrawsCode39Bars)
{
    const QImage bars = code39Bars(QStringLiteral("*0042*"));
    ASSERT_FALSE(bars.isNull());
    EXPECT_EQ(bars, code39Bars(QStringLiteral("0042"))); // the asterisks are the start and stop characters
    EXPECT_NE(bars, code39Bars(QStringLiteral("*0043*")));
    // Start, four characters and stop: six characters of 13 modules at least, plus the gaps.
    EXPECT_GE(bars.width(), 6 * 13);
    // Counts dark pixels along the middle row. The width check alone would pass for a blank
    // picture.
    int dark = 0;
    for (int x = 0; x < bars.width(); ++x)
        dark += qGray(bars.pixel(x, bars.height() / 2)) < 128;
    EXPECT_GT(dark, 20);
    // Ç and Ã are outside the Code 39 character set, and such a text gives no image at all instead
    // of one with parts left out.
    EXPECT_TRUE(code39Bars(QStringLiteral("*ÇÃO*")).isNull());

    test::TestContext ctx;
    // The labels have to be in the table before the sheet is built from it.
    barcodelabels::fillLabels(ctx.folder(), 42, 43);
    const auto sheet = buildReport(barcodelabels::labelSheet(), {ctx.folder(), QString(), QDate(2024, 3, 1)});
    EXPECT_EQ(sheet->reportTemplate().sheetRows * sheet->reportTemplate().sheetColumns, 65);
    ASSERT_EQ(sheet->labels().size(), 2);
    // The bars, with the code beneath them for the eye.
    ASSERT_EQ(sheet->labels()[0].size(), 1);
    // bars holds the text to be encoded and not a picture, which is why it can equal text,
    // asterisks included.
    EXPECT_EQ(sheet->labels()[0][0].bars, QStringLiteral("*0042*"));
    EXPECT_EQ(sheet->labels()[0][0].text, QStringLiteral("*0042*"));
    EXPECT_EQ(sheet->labels()[1][0].bars, QStringLiteral("*0043*"));
}

} // namespace
