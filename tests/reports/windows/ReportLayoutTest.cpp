/*
 * Renders reports and measures where their words land on the page. Each test writes a template,
 * stores sales in regi, builds the document with report() and has it rendered into one list of
 * words with their boxes for each page. The tests then compare edges of boxes: find() picks a word
 * and expectNoOverlap() checks all pairs on a page. Distances are compared with small tolerances,
 * since drawn boxes are not exact.
 */
#include "support/RecordingReports.h"
#include "support/TestContext.h"

#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/FixedPoint.h"
#include "reports/ReportRunner.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tervix;
using test::RenderedWord;

namespace {

// Where each text lands on the rendered pages: nothing drawn over anything else, long texts kept
// inside their columns, amounts lined up on the right, every line above the page number.
struct LayoutTest : ::testing::Test
{
    test::TestContext ctx;

    // The name is the same each time and is the default of report(), so a second call within a
    // test would replace the first template.
    void writeTemplate(const QByteArray& json)
    {
        QFile t(ctx.temp.path() + QStringLiteral("/layout.rpt"));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write(json);
    }

    // Takes the amount as Brazilian text such as "1.000,05" and stores Money's raw integer. The
    // professional comes first in the arguments, although the template prints the service first.
    void sale(const QString& professional, const QString& service, const char* amount)
    {
        DataFile regi(ctx.folder(), QStringLiteral("regi.mdb"));
        regi.exec(QStringLiteral("INSERT INTO regi (data, profissi, produto, subtot) VALUES (?,?,?,?)"),
                  {dates::bindable(QDate(2025, 1, 5)), professional, service,
                   QVariant::fromValue<qlonglong>(Money::parseOrZero(QString::fromUtf8(amount)).raw())});
    }

    std::shared_ptr<ReportDocument> report(const QString& templateName = QStringLiteral("\\layout.rpt"),
                                           const QString& dataFile = QStringLiteral("\\regi.mdb"))
    {
        return buildReport({dataFile, templateName},
                           {ctx.folder(), QStringLiteral("SALÃO"), QDate(2025, 3, 1)});
    }

    // Returns the first word that matches exactly, case included, or null. The pointer leads into
    // the list passed in, so that list must outlive it. A phrase cannot be found this way, because
    // the renderer delivers single words.
    static const RenderedWord* find(const QList<RenderedWord>& words, const QString& text)
    {
        for (const RenderedWord& w : words)
            if (w.text == text)
                return &w;
        return nullptr;
    }

    // Two words drawn over each other: their boxes share more than a sliver (the font's own
    // box may reach a hair into the next line's).
    static void expectNoOverlap(const QList<RenderedWord>& words, int page)
    {
        // Starting j at i + 1 compares each pair once and never a word with itself.
        for (qsizetype i = 0; i < words.size(); ++i)
            for (qsizetype j = i + 1; j < words.size(); ++j) {
                const QRectF common = words[i].box.intersected(words[j].box);
                // Both limits must be passed: boxes sharing 40 by 1.2 are taken as neighbouring
                // lines, while 40 by 3 is reported.
                EXPECT_FALSE(common.width() > 0.5 && common.height() > 1.5)
                    << "page " << page << ": " << words[i].text.toStdString() << " over "
                    << words[j].text.toStdString();
            }
    }
};

// The service is the first column on purpose: a long one that ran out of its width would run into
// the professional beside it.
const QByteArray ServicesByProfessional = R"({"table": "regi", "title": "Serviços",
    "columns": [{"field": "produto", "heading": "Serviço", "width": 12},
                {"field": "profissi", "heading": "Profissional", "width": 12},
                {"field": "subtot", "heading": "Valor", "width": 10}],
    "totals": {"label": "Total geral", "sums": ["subtot"]}})";

TEST_F(LayoutTest, ALongTextWrapsInsideItsColumnAndTheRowGrowsForIt)
{
    writeTemplate(ServicesByProfessional);
    // No word repeats in this text, so find() can look up each one. A comma stays part of its
    // word, as in "QUERATINA,", both in the split and on the page.
    const QString longService =
        QStringLiteral("HIDRATAÇÃO PROFUNDA COM QUERATINA, ÓLEO DE ARGAN E ESCOVA MODELADA NO FINAL");
    sale(QStringLiteral("JÚLIA"), longService, "150,00");
    sale(QStringLiteral("BEATRIZ"), QStringLiteral("CORTE"), "40,00");
    const auto pages = test::renderedWords(*report());
    ASSERT_EQ(pages.size(), 1);
    const QList<RenderedWord>& words = pages[0];
    expectNoOverlap(words, 1);

    // The heading marks where the second column begins, which is the limit for each word of the
    // wrapped text.
    const RenderedWord* secondColumn = find(words, QStringLiteral("Profissional"));
    const RenderedWord* first = find(words, QStringLiteral("HIDRATAÇÃO"));
    const RenderedWord* last = find(words, QStringLiteral("FINAL"));
    const RenderedWord* next = find(words, QStringLiteral("CORTE"));
    // The checks below dereference these pointers, so the test stops here if a word is missing.
    ASSERT_TRUE(secondColumn && first && last && next);
    for (const QString& word : longService.split(u' ')) {
        const RenderedWord* w = find(words, word);
        ASSERT_TRUE(w) << word.toStdString();
        EXPECT_LT(w->box.right(), secondColumn->box.left()) << word.toStdString();
        EXPECT_GE(w->box.top(), first->box.top() - 0.5) << word.toStdString();
    }
    EXPECT_GT(last->box.top(), first->box.bottom() - 1); // on a line of its own under the first
    EXPECT_GT(next->box.top(), last->box.bottom());      // the next row starts below the wrapped one
    // The short cell stands level with the first line of the wrapped one, not centred or at its
    // foot.
    EXPECT_NEAR(find(words, QStringLiteral("JÚLIA"))->box.top(), first->box.top(), 0.5);
}

TEST_F(LayoutTest, AmountsAndTheirTotalLineUpOnTheRightOfTheirColumn)
{
    writeTemplate(ServicesByProfessional);
    sale(QStringLiteral("ANA"), QStringLiteral("CORTE"), "0,10");
    sale(QStringLiteral("ANA"), QStringLiteral("COLORAÇÃO"), "1.000,05");
    sale(QStringLiteral("ANA"), QStringLiteral("NOIVA"), "12.345,67");
    const auto pages = test::renderedWords(*report());
    ASSERT_EQ(pages.size(), 1);
    const RenderedWord* heading = find(pages[0], QStringLiteral("Valor"));
    ASSERT_TRUE(heading);
    // The last amount was not stored; it is the total: 0,10 + 1.000,05 + 12.345,67 = 13.345,82.
    // The figures differ in length, so equal right edges cannot come from equal widths.
    for (const char* amount : {"0,10", "1.000,05", "12.345,67", "13.345,82"}) {
        const RenderedWord* w = find(pages[0], QString::fromUtf8(amount));
        ASSERT_TRUE(w) << amount;
        EXPECT_NEAR(w->box.right(), heading->box.right(), 1.0) << amount;
    }
    // The label "Total geral" arrives as two words; one of them is enough to check that it shares
    // the line of the total.
    const RenderedWord* label = find(pages[0], QStringLiteral("geral"));
    ASSERT_TRUE(label);
    EXPECT_NEAR(label->box.top(), find(pages[0], QStringLiteral("13.345,82"))->box.top(), 0.5);
}

TEST_F(LayoutTest, EveryPageCarriesItsHeadAndNoLineRunsIntoThePageNumber)
{
    writeTemplate(ServicesByProfessional);
    // One row in seven has a service too long for its column, 21 of the 150, so rows of different
    // heights meet the page breaks.
    for (int i = 1; i <= 150; ++i)
        sale(QStringLiteral("PROFISSIONAL %1").arg(i),
             i % 7 ? QStringLiteral("SERVIÇO %1").arg(i)
                   : QStringLiteral("SERVIÇO %1 COM UM NOME BEM MAIS LONGO QUE A SUA COLUNA").arg(i),
             "1,00");
    const auto pages = test::renderedWords(*report());
    ASSERT_GT(pages.size(), 2);
    int rows = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QList<RenderedWord>& words = pages[p];
        expectNoOverlap(words, int(p + 1));
        const RenderedWord* pageWord = find(words, QStringLiteral("Página"));
        ASSERT_TRUE(pageWord) << p + 1;
        const RenderedWord* number = nullptr;
        // The digits alone are not enough, since "SERVIÇO 1" holds the same word as the number of
        // page 1. The right one stands level with "Página".
        for (const RenderedWord& w : words)
            if (w.text == QString::number(p + 1) && qAbs(w.box.top() - pageWord->box.top()) < 0.5)
                number = &w;
        ASSERT_TRUE(number) << p + 1;
        EXPECT_TRUE(find(words, QStringLiteral("SALÃO")) && find(words, QStringLiteral("Serviços")) &&
                    find(words, QStringLiteral("Profissional")))
            << "page " << p + 1;
        for (const RenderedWord& w : words) {
            // Compares addresses, not texts, so the loops must run over references to the same
            // list: a copy would have another address and the footer would be tested against
            // itself.
            if (&w != pageWord && &w != number)
                EXPECT_LT(w.box.bottom(), pageWord->box.top()) << w.text.toStdString();
            // Adds one for each row printed. The heading "Profissional" is not counted, because
            // the comparison respects case.
            rows += w.text == QLatin1String("PROFISSIONAL");
        }
    }
    EXPECT_EQ(rows, 150); // no row lost or printed twice at a page break
}

TEST_F(LayoutTest, LettersOfOtherAlphabetsAndStraySpacesPrintAsTyped)
{
    writeTemplate(ServicesByProfessional);
    sale(QStringLiteral("ЖАННА ΣΟΦΊΑ"), QStringLiteral("  MASSAGEM\n   RELAXANTE  "), "10,00");
    const auto doc = report();
    // One sale and the total make two lines.
    ASSERT_EQ(doc->lines().size(), 2);
    // The cells follow the order of the template. Spaces at the ends are gone, and the line break
    // with its spaces has become one space.
    EXPECT_EQ(doc->lines()[0].cells, (QStringList{QStringLiteral("MASSAGEM RELAXANTE"),
                                                  QStringLiteral("ЖАННА ΣΟΦΊΑ"), QStringLiteral("10,00")}));
    const QString text = test::renderedText(*doc);
    EXPECT_TRUE(text.contains(QStringLiteral("MASSAGEM RELAXANTE"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ЖАННА ΣΟΦΊΑ"))) << text.toStdString();
    const auto pages = test::renderedWords(*doc);
    ASSERT_EQ(pages.size(), 1);
    expectNoOverlap(pages[0], 1);
}

TEST_F(LayoutTest, LabelsKeepTheirTextsInsideTheirOwnCells)
{
    // Eleven lines once the addresses wrap: more than a label holds, the rest is left off.
    writeTemplate(R"({"table": "regi", "layout": "labels", "fontSize": 9, "sheet": {"rows": 10, "columns": 2,
        "lines": ["{profissi}", "{produto}", "{produto}", "{produto}", "{produto}", "{produto}"]}})");
    // With ten rows of two labels a sheet holds 20, so 25 clients fill one sheet and leave five
    // for the second.
    for (int i = 1; i <= 25; ++i)
        sale(QStringLiteral("CLIENTE %1").arg(i),
             QStringLiteral("RUA DAS PALMEIRAS IMPERIAIS DO JARDIM BOTÂNICO, %1 - FUNDOS").arg(i), "0");
    int count = 0;
    const auto pages = test::renderedWords(*report());
    ASSERT_EQ(pages.size(), 2); // twenty to a sheet
    for (qsizetype p = 0; p < pages.size(); ++p) {
        expectNoOverlap(pages[p], int(p + 1));
        // "CLIENTE" is on the first line of each label, the line that must survive when later ones
        // are left off, so counting it counts labels.
        for (const RenderedWord& w : pages[p])
            count += w.text == QLatin1String("CLIENTE");
    }
    EXPECT_EQ(count, 25);
}

} // namespace
