/*
 * Checks selection formulas from both sides: the text the formula helpers write and read back, and
 * the rows a report keeps when given such a text. The fixture stores a template and six clients in
 * a temporary folder, and select() passes a formula through buildReport and returns the codes of
 * the lines that come out. Accepted formulas are compared by those codes. Refused ones must throw
 * ReportError and leave the table as it was.
 */
#include "support/RecordingReports.h"
#include "support/TestContext.h"

#include "data/DataFile.h"
#include "data/Dates.h"
#include "reports/FormulaText.h"
#include "reports/ReportError.h"
#include "reports/ReportRunner.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// A list of clients with their birth date in A3, in a template of the salon's own folder.
const char* ClientTemplate = R"({
  "table": "CLIENTE",
  "title": "Clientes",
  "order": ["CD"],
  "columns": [{"field": "CD", "heading": "Código"}, {"field": "A1", "heading": "Nome"},
              {"field": "A3", "heading": "Nascimento"}]
})";

// The template and the rows depend on each other: select() reads the first cell of each line, so
// CD has to stay the first column, and the order by CD makes the codes come out ascending.
struct SelectionTest : ::testing::Test
{
    test::TestContext ctx;

    void SetUp() override
    {
        QFile t(ctx.temp.path() + QStringLiteral("/lista.rpt"));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write(ClientTemplate);
        // Closed here so that the text is on disk before a report reads it.
        t.close();
        DataFile clients(ctx.folder(), QStringLiteral("CLIENTE.Mdb"));
        // The names differ by one apostrophe or one accent, so a loose comparison would be caught.
        // The dates sit just inside and just outside January 2025, one client has no date, and the
        // last name holds % and _, which are wildcards in a SQL LIKE.
        const QList<std::pair<QString, QDate>> rows{{QStringLiteral("D'ÁVILA"), QDate(2024, 12, 31)},
                                                    {QStringLiteral("D'AVILA"), QDate(2025, 1, 1)},
                                                    {QStringLiteral("DÁVILA"), QDate(2025, 1, 31)},
                                                    {QStringLiteral("D'ÁVILA"), QDate(2025, 2, 1)},
                                                    {QStringLiteral("ANA"), QDate()},
                                                    {QStringLiteral("BIA 50%_"), QDate(2025, 1, 15)}};
        int code = 1;
        // Values in braces are evaluated from left to right, so code % 2 sees the number after
        // code++. The first row is stored as 00001 and then tests 2, which gives SÃO PAULO; the
        // fourth is 00004 and tests 5, which gives SANTOS. The two D'ÁVILA rows thus differ in
        // city, and the last selection case relies on it.
        for (const auto& [name, born] : rows)
            clients.exec(QStringLiteral("INSERT INTO CLIENTE (CD, A1, A3, A5) VALUES (?, ?, ?, ?)"),
                         {QStringLiteral("%1").arg(code++, 5, 10, QChar(u'0')), name, dates::bindable(born),
                          code % 2 ? QStringLiteral("SANTOS") : QStringLiteral("SÃO PAULO")});
    }

    // The codes of the rows the selection keeps.
    QStringList select(const QString& selection)
    {
        ReportRequest r;
        r.dataFile = QStringLiteral("\\CLIENTE.Mdb");
        r.templateName = QStringLiteral("\\LISTA.rpt");
        r.selection = selection;
        // buildReport is used instead of RunReport so that a formula it cannot read reaches the
        // test as a ReportError.
        const auto doc =
            buildReport(r, ReportEnvironment{ctx.folder(), QStringLiteral("SALÃO"), QDate(2025, 3, 1)});
        QStringList codes;
        // The template asks for no totals, so each line is a client and its first cell is the
        // code.
        for (const ReportLine& line : doc->lines())
            codes << line.cells.first();
        return codes;
    }
};

TEST(FormulaText, WritesTheProgramsFormulas)
{
    // The text is compared to the last space: month and day carry no leading zero, and both ends
    // of the range are included.
    EXPECT_EQ(formula::dateRange(QStringLiteral("agenda"), QStringLiteral("A4"), QDate(2025, 1, 1),
                                 QDate(2025, 1, 31)),
              QStringLiteral("{agenda.A4} >= Date ( 2025,1,1) and  {agenda.A4} <= Date ( 2025,1,31)"));
    EXPECT_EQ(formula::fieldEquals(QStringLiteral("fili"), QStringLiteral("A6"), QStringLiteral("D'ÁVILA")),
              QStringLiteral("{fili.A6} = 'D''ÁVILA'"));
    // Each part gets its own parentheses, so an "or" inside one part cannot take in the next.
    EXPECT_EQ(formula::allOf({QStringLiteral("{a.X} = '1'"), QStringLiteral("{a.Y} = '2'")}),
              QStringLiteral("({a.X} = '1') and ({a.Y} = '2')"));
    EXPECT_EQ(formula::named(QStringLiteral("empresa"), QStringLiteral("SALÃO D'OURO")),
              QStringLiteral("empresa = 'SALÃO D''OURO'"));
    // Reading undoes the doubling of the quote, so the value returns as it was before named()
    // wrote it.
    const auto back = formula::readNamed(QStringLiteral("empresa = 'SALÃO D''OURO'"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, QStringLiteral("empresa"));
    EXPECT_EQ(back->value, QStringLiteral("SALÃO D'OURO"));
    // Only one quoted text is accepted as a value; an expression gives an empty result.
    EXPECT_FALSE(formula::readNamed(QStringLiteral("empresa = 'A' + 'B'")));
}

TEST_F(SelectionTest, SelectsExactlyTheRowsTheFormulaNames)
{
    // "and" binds tighter than "or": with no city NADA, the case without parentheses keeps ANA
    // alone, while grouping the "or" first would keep no row. "BIA 5" finds nothing because
    // equality compares the whole text. The client without a date stays out of each date
    // comparison, even "up to 2025-01-01", where an empty date counted as the earliest would get
    // in.
    const struct
    {
        QString selection;
        QStringList codes;
    } cases[] = {
        {QString(), {"00001", "00002", "00003", "00004", "00005", "00006"}},
        {formula::fieldEquals("CLIENTE", "A1", "D'ÁVILA"), {"00001", "00004"}},
        {formula::fieldEquals("CLIENTE", "A1", "d'ávila"),
         {"00001", "00004"}}, // letter case as the files did
        {formula::fieldEquals("CLIENTE", "A1", "BIA 50%_"), {"00006"}},
        {formula::fieldEquals("CLIENTE", "A1", "BIA 5"), {}},
        {formula::dateRange("CLIENTE", "A3", QDate(2025, 1, 1), QDate(2025, 1, 31)),
         {"00002", "00003", "00006"}},
        {QStringLiteral("{CLIENTE.A1} = 'ANA' or {CLIENTE.A1} = 'DÁVILA' and {CLIENTE.A5} = 'NADA'"),
         {"00005"}},
        {QStringLiteral("({CLIENTE.A1} = 'ANA' or {CLIENTE.A1} = 'DÁVILA') and not {CLIENTE.A1} = 'ANA'"),
         {"00003"}},
        {QStringLiteral("{CLIENTE.A3} > '15/01/2025'"), {"00003", "00004"}},
        {QStringLiteral("{cliente.a1} <> \"D'ÁVILA\" and {CLIENTE.A3} <= Date ( 2025,1,1)"), {"00002"}},
        {formula::allOf({formula::fieldEquals("CLIENTE", "A1", "D'ÁVILA"),
                         formula::fieldEquals("CLIENTE", "A5", "SÃO PAULO")}),
         {"00001"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(select(c.selection), c.codes) << c.selection.toStdString();
}

TEST_F(SelectionTest, RefusesWhatItCannotReadAndTouchesNothing)
{
    // Among these are SQL added after a good comparison, an unclosed quote and parenthesis, a
    // field and a table the report does not have, a day that does not exist (30 February), a word
    // where a date belongs, and a value on the left of the comparison.
    const QString refused[] = {
        QStringLiteral("{CLIENTE.A1} = 'X'; DELETE FROM CLIENTE"),
        QStringLiteral("{CLIENTE.A1} = 'X' OR 1=1 --"),
        QStringLiteral("{CLIENTE.A1} = 'X"),
        QStringLiteral("{CLIENTE.NADA} = 'X'"),
        QStringLiteral("{OUTRA.A1} = 'X'"),
        QStringLiteral("{CLIENTE.A3} >= Date ( 2025,2,30)"),
        QStringLiteral("{CLIENTE.A3} >= 'amanhã'"),
        QStringLiteral("{CLIENTE.A1} LIKE 'A%'"),
        QStringLiteral("{CLIENTE.A1} = 'A' and"),
        QStringLiteral("({CLIENTE.A1} = 'A'"),
        QStringLiteral("'A' = {CLIENTE.A1}"),
    };
    for (const QString& f : refused) {
        try {
            // Expected to throw; the next line is reached only when the formula was accepted.
            select(f);
            ADD_FAILURE() << "accepted " << f.toStdString();
        } catch (const ReportError& e) {
            // Only the start of the message is compared, because what follows it depends on the
            // formula.
            EXPECT_TRUE(
                e.message().startsWith(QStringLiteral("A fórmula de seleção do relatório não pôde ser lida")))
                << e.message().toStdString();
        }
    }
    DataFile clients(ctx.folder(), QStringLiteral("CLIENTE.Mdb"));
    // All six clients must remain, above all after the case that carries a DELETE.
    EXPECT_EQ(clients.scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE")).toInt(), 6);
}

} // namespace
