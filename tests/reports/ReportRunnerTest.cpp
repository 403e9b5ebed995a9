/*
 * Runs reports end to end against a temporary folder and checks where each one goes, what the user
 * is told and what is left in the report buffer. Each test fills table Rela through
 * ClearReportBuffer, hands a ReportRequest to RunReport and reads the result from the returned
 * ReportRun, the documents kept by the recorder and the messages shown. The buffer tests skip the
 * run and look at the table itself, where a refill counts only after commit(). The last test calls
 * buildReport directly with amounts that must be refused.
 */
#include "support/RecordingReports.h"
#include "support/RefusedAmounts.h"
#include "support/TestContext.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "reports/FormulaText.h"
#include "reports/ReportBuffer.h"
#include "reports/ReportRunner.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// GoogleTest builds a new fixture for each test, so the folder, the messages and the recorded
// documents of one test do not reach the next.
struct RunnerTest : ::testing::Test
{
    test::TestContext ctx;
    test::RecordingReports out;

    // The date is fixed, not today's, because the page head is compared with it: 2025-03-01 must
    // print as 01/03/2025.
    ReportEnvironment env() { return {ctx.folder(), QStringLiteral("SALÃO BELA"), QDate(2025, 3, 1)}; }

    // The template lands in the salon's own folder, the first place a run looks. QFile's
    // destructor closes it on return, so the bytes are on disk before a report reads them. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    void writeTemplate(const QString& name, const QByteArray& json)
    {
        QFile t(ctx.temp.path() + u'/' + name);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write(json);
    }

    // Opens the data file anew for each count, so the number comes from the stored table and not
    // from a buffer object still in memory.
    int labelRows()
    {
        DataFile rela(ctx.folder(), QStringLiteral("Rela.Mdb"));
        return rela.scalar(QStringLiteral("SELECT COUNT(*) FROM Rela")).toInt();
    }

    // Replaces whatever the table held: the clear, the rows and commit() belong together, and
    // without the commit the earlier rows would stay. An empty list is valid and leaves the table
    // with no rows.
    void fillLabels(const QStringList& names)
    {
        auto buffer = ClearReportBuffer(ctx.folder(), QStringLiteral("\\Rela.MDB"), QStringLiteral("Rela"));
        for (const QString& n : names)
            buffer->add({QStringLiteral("NOME")}, {n});
        buffer->commit();
    }
};

TEST_F(RunnerTest, DestinationFollowsTheControlOrTheAnswer)
{
    fillLabels({QStringLiteral("ANA")});
    // No destination is set for the first run, which shows that a request previews by default.
    ReportRequest r;
    r.dataFile = QStringLiteral("\\Rela.MDB");
    r.templateName = QStringLiteral("\\R4xx.rpt");

    EXPECT_EQ(RunReport(r, env(), out, ctx.messages), ReportRun::Previewed);
    r.destination = ReportDestination::Printer;
    EXPECT_EQ(RunReport(r, env(), out, ctx.messages), ReportRun::Printed);
    EXPECT_TRUE(ctx.messages.texts().isEmpty());

    r.destination = ReportDestination::AskYesNo;
    // The answer is set before the run because the question is asked inside RunReport. The
    // question offers to view the print, so No goes straight to the printer and Yes opens the
    // preview.
    ctx.messages.answer(MessageService::Answer::No);
    EXPECT_EQ(RunReport(r, env(), out, ctx.messages), ReportRun::Printed);
    ctx.messages.answer(MessageService::Answer::Yes);
    EXPECT_EQ(RunReport(r, env(), out, ctx.messages), ReportRun::Previewed);
    // Four runs gave four documents in call order: preview, print, print after No, preview after
    // Yes. The size is asserted first because the lines below index the list.
    ASSERT_EQ(out.sent().size(), 4);
    EXPECT_FALSE(out.sent()[0].printed);
    EXPECT_TRUE(out.sent()[1].printed);
    EXPECT_TRUE(out.sent()[2].printed);
    EXPECT_FALSE(out.sent()[3].printed);
    EXPECT_EQ(ctx.messages.shown().last().text, QStringLiteral("Deseja visualizar a impressão?"));
    EXPECT_EQ(ctx.messages.shown().last().buttons, MessageService::Buttons::YesNo);
}

TEST_F(RunnerTest, CancelRunsNothingAndTheBufferKeepsItsRows)
{
    fillLabels({QStringLiteral("ANA"), QStringLiteral("BIA")});
    ReportRequest r{
        QStringLiteral("\\Rela.MDB"), QStringLiteral("\\R4.rpt"), {}, {}, ReportDestination::AskYesNoCancel};
    // With three buttons Cancel differs from No: No would still print, while Cancel sends no
    // document.
    ctx.messages.answer(MessageService::Answer::Cancel);
    EXPECT_EQ(RunReport(r, env(), out, ctx.messages), ReportRun::Cancelled);
    EXPECT_TRUE(out.sent().isEmpty());
    EXPECT_EQ(ctx.messages.shown().last().buttons, MessageService::Buttons::YesNoCancel);
    EXPECT_EQ(labelRows(), 2);
}

TEST_F(RunnerTest, AnEmptyBufferStillRuns)
{
    // Clears and commits without adding a row, so the report runs over an empty table and must
    // yield a document with zero rows, not a failure.
    fillLabels({});
    ReportRequest r{
        QStringLiteral("\\Rela.MDB"), QStringLiteral("\\R4.rpt"), {}, {}, ReportDestination::Window};
    EXPECT_EQ(RunReport(r, env(), out, ctx.messages), ReportRun::Previewed);
    // Stops the test here if no document was recorded, since the next line dereferences it.
    ASSERT_TRUE(out.last());
    EXPECT_EQ(out.last()->rowCount(), 0);
}

TEST_F(RunnerTest, FailuresAreToldAndTheWindowGoesOn)
{
    fillLabels({QStringLiteral("ANA")});
    // Three ways for a template to be wrong: text that is not JSON, valid JSON naming a field the
    // table lacks, and a total over a field that holds text.
    writeTemplate(QStringLiteral("ruim.rpt"), "{ isto não é um modelo");
    writeTemplate(QStringLiteral("campo.rpt"), R"({"columns": [{"field": "NADA"}]})");
    writeTemplate(QStringLiteral("soma.rpt"),
                  R"({"columns": [{"field": "NOME", "format": "money"}], "totals": {"sums": ["NOME"]}})");
    // Each request breaks one thing and must give exactly its own message. Positions in a
    // selection count from 1: in "{Rela.NOME} = ANA" the field ends at 11, the equals sign is 13,
    // and 15 is the A where a quoted value was expected. The 1 in "A fórmula 1" is the key the
    // formula was given under, and its value X fails for want of quotes.
    const struct
    {
        ReportRequest request;
        QString message;
    } cases[] = {
        {{QStringLiteral("\\Rela.MDB"), QStringLiteral("\\naoexiste.rpt")},
         QStringLiteral("O modelo de relatório naoexiste.rpt não foi encontrado na pasta do programa.")},
        {{QStringLiteral("\\Rela.MDB"), QStringLiteral("\\ruim.rpt")},
         QStringLiteral("O modelo de relatório ruim.rpt está danificado e não pôde ser lido.")},
        {{QStringLiteral("\\Rela.MDB"), QStringLiteral("\\campo.rpt")},
         QStringLiteral("O modelo de relatório campo.rpt usa o campo NADA, que a tabela Rela não tem.")},
        // A name is no amount: summed, it would print a total read from its digits, or nothing as 0,00.
        {{QStringLiteral("\\Rela.MDB"), QStringLiteral("\\soma.rpt")},
         QStringLiteral("O modelo de relatório soma.rpt soma o campo NOME, que não guarda valores.")},
        {{QStringLiteral("\\NADA.MDB"), QStringLiteral("\\R4.rpt")},
         QStringLiteral("O arquivo de dados NADA.MDB do relatório não existe.")},
        {{QStringLiteral("\\Rela.MDB"), QStringLiteral("\\R4.rpt"), QStringLiteral("{Rela.NOME} = ANA")},
         QStringLiteral(
             "A fórmula de seleção do relatório não pôde ser lida (esperado um valor na posição 15). "
             "O relatório não foi emitido.")},
        {{QStringLiteral("\\Rela.MDB"), QStringLiteral("\\R4.rpt"), {}, {{1, QStringLiteral("empresa = X")}}},
         QStringLiteral("A fórmula 1 do relatório não pôde ser lida. O relatório não foi emitido.")},
    };
    for (const auto& c : cases) {
        // Cleared in each round so that last() can only be the message of this run, not one left
        // by the case before.
        ctx.messages.clear();
        EXPECT_EQ(RunReport(c.request, env(), out, ctx.messages), ReportRun::Failed);
        EXPECT_EQ(ctx.messages.last(), c.message);
    }
    // After all the failures no document has gone out and the one row in the buffer is still
    // there.
    EXPECT_TRUE(out.sent().isEmpty());
    EXPECT_EQ(labelRows(), 1);
}

TEST_F(RunnerTest, FormulasAndTheSalonFillTheHeaderAsTyped)
{
    // {@periodo} takes its text from a formula of the request and {NOME} from a field of the data.
    // No formula is called nada, so {@nada} prints as nothing and "{@nada}fim" becomes "fim". The
    // name is written in small letters and asked for in capitals, so the lookup must ignore case.
    writeTemplate(QStringLiteral("cab.rpt"),
                  R"({"title": "Período {@periodo}", "header": ["Primeiro: {NOME}", "{@nada}fim"],
        "columns": [{"field": "NOME", "heading": "Nome"}]})");
    fillLabels({QStringLiteral("<b>ANA & CIA</b>"), QStringLiteral("BIA")});
    // named() doubles the quotes inside the value, giving periodo = 'jan/2025 ''D''', and the
    // title must show them single again.
    ReportRequest r{QStringLiteral("\\Rela.MDB"),
                    QStringLiteral("\\CAB.RPT"),
                    {},
                    {{1, formula::named(QStringLiteral("periodo"), QStringLiteral("jan/2025 'D'"))}}};
    ASSERT_EQ(RunReport(r, env(), out, ctx.messages), ReportRun::Previewed);
    // Printed as plain text: a value that looks like markup prints as typed.
    const auto& head = out.last()->pageHead();
    EXPECT_EQ(head.salon, QStringLiteral("SALÃO BELA"));
    EXPECT_EQ(head.date, QStringLiteral("01/03/2025"));
    EXPECT_EQ(head.title, QStringLiteral("Período jan/2025 'D'"));
    // A field in the header takes the value of the first row, so ANA's name appears here and BIA's
    // does not.
    EXPECT_EQ(head.lines, (QStringList{QStringLiteral("Primeiro: <b>ANA & CIA</b>"), QStringLiteral("fim")}));
    EXPECT_EQ(out.last()->lines().first().cells, QStringList{QStringLiteral("<b>ANA & CIA</b>")});
}

TEST_F(RunnerTest, TheSalonsOwnTemplateComesBeforeTheShippedOne)
{
    fillLabels({QStringLiteral("ANA")});
    ReportRequest r{QStringLiteral("\\Rela.MDB"), QStringLiteral("\\R4xx.rpt")};
    ASSERT_EQ(RunReport(r, env(), out, ctx.messages), ReportRun::Previewed);
    EXPECT_EQ(out.last()->title(), QStringLiteral("Aniversariantes do Mês"));
    // The same request is run again after this write. The new title shows that the folder is
    // searched on each run, ahead of the shipped template, and that r4XX.RPT answers to R4xx.rpt.
    writeTemplate(QStringLiteral("r4XX.RPT"),
                  R"({"title": "Lista da casa", "columns": [{"field": "NOME"}]})");
    ASSERT_EQ(RunReport(r, env(), out, ctx.messages), ReportRun::Previewed);
    EXPECT_EQ(out.last()->title(), QStringLiteral("Lista da casa"));
}

TEST_F(RunnerTest, ARefillThatFailsLeavesTheBufferAsItWas)
{
    fillLabels({QStringLiteral("ANA"), QStringLiteral("BIA")});
    {
        // This buffer goes out of scope without commit(). CAIO was added before the unknown field
        // threw, yet the table must still hold ANA and BIA, not a half-written refill.
        auto buffer = ClearReportBuffer(ctx.folder(), QStringLiteral("\\Rela.MDB"), QStringLiteral("Rela"));
        buffer->add({QStringLiteral("NOME")}, {QStringLiteral("CAIO")});
        EXPECT_THROW(buffer->add({QStringLiteral("NADA")}, {QStringLiteral("X")}), DataError);
    }
    EXPECT_EQ(labelRows(), 2);
    // An abandoned refill must not block the next one, which replaces the two old rows with one.
    fillLabels({QStringLiteral("CAIO")});
    EXPECT_EQ(labelRows(), 1);
}

// A refill prepares its INSERT once; rows that give other fields get an INSERT of their own,
// every empty text is written '', and nothing of one row is left bound for the next.
TEST_F(RunnerTest, RowsOfOtherFieldsAreWrittenThroughTheirOwnInsert)
{
    const QStringList nameAndStreet{QStringLiteral("NOME"), QStringLiteral("RUA")};
    {
        auto buffer = ClearReportBuffer(ctx.folder(), QStringLiteral("\\Rela.MDB"), QStringLiteral("Rela"));
        // A null value is given on purpose: it must be stored as '' and not as NULL.
        buffer->add(nameAndStreet, {QStringLiteral("ANA"), QVariant()});
        buffer->add(nameAndStreet, {QStringLiteral("D'ÁVILA"), QStringLiteral("RUA B")});
        // Only the city is given here. If the name or street of the row before stayed bound, this
        // row would read D'ÁVILA|RUA B|SANTOS instead of ||SANTOS.
        buffer->add({QStringLiteral("CIDADE")}, {QStringLiteral("SANTOS")});
        buffer->add(nameAndStreet, {QString(), QStringLiteral("RUA D")});
        // A line short of a value is refused, not given the previous line's street.
        EXPECT_THROW(buffer->add(nameAndStreet, {QStringLiteral("ZÉ")}), DataError);
        // The refused line does not spoil the refill: the four good rows are still committed, and
        // ZÉ is not among them.
        buffer->commit();
    }
    DataFile rela(ctx.folder(), QStringLiteral("Rela.Mdb"));
    // In SQL, joining NULL with || gives NULL, so one field stored as NULL would turn the whole
    // row into an empty text and fail the comparison. Ordering by rowid keeps the order of
    // insertion.
    Rows q =
        rela.query(QStringLiteral("SELECT NOME || '|' || RUA || '|' || CIDADE FROM Rela ORDER BY rowid"));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString();
    EXPECT_EQ(rows, QStringList({"ANA||", "D'ÁVILA|RUA B|", "||SANTOS", "|RUA D|"}));
}

TEST_F(RunnerTest, ACopyThatWouldLeaveATextEmptyIsRefusedAndTheBufferKeepsItsRows)
{
    fillLabels({QStringLiteral("ANA")});
    {
        auto buffer = ClearReportBuffer(ctx.folder(), QStringLiteral("\\Rela.MDB"), QStringLiteral("Rela"));
        // copy() returns how many rows the SELECT gave, two here, with the values filling the
        // question marks in order.
        EXPECT_EQ(buffer->copy({QStringLiteral("NOME")}, QStringLiteral("SELECT ? UNION ALL SELECT ?"),
                               {QStringLiteral("BIA"), QStringLiteral("CAIO")}),
                  2);
        EXPECT_THROW(buffer->copy({QStringLiteral("NOME")}, QStringLiteral("SELECT NULL")), DataError);
    }
    // BIA and CAIO had been copied before the refusal, but without a commit the table still holds
    // only ANA.
    EXPECT_EQ(labelRows(), 1);
}

// An amount a report adds up that is not an integer within the bound stops the report, named by
// its row (by its line where the table has no code), wherever the report reads it: a report's own
// buffer (a fill that copied a value without the check) is held to it as a book is.
TEST(RunnerOverARefusedAmount, NamesTheRowInsteadOfATotal)
{
    const QDate day(2026, 3, 5);
    // Returns a callable that is run later, after the parameters of this lambda are gone, hence
    // the captures by value; the two pointers stay valid because they point to string literals. It
    // calls buildReport and not RunReport, which answers a bad request with a message and
    // ReportRun::Failed.
    const auto run = [day](const char* data, const char* templ) {
        return [=](DataFolder& f) {
            buildReport({QString::fromLatin1(data), QString::fromLatin1(templ)},
                        {f, QStringLiteral("SALÃO"), day});
        };
    };
    // Each entry pairs a way to fill a table with the UPDATE that changes the amount in its second
    // row, the field and row the refusal must name, and the report that reads them.
    test::expectRefused({
        {"a voucher's lines, which have no code",
         [](DataFolder& f) {
             // Two lines are needed, since the UPDATE aims at rowid 2. Their amounts of 25000 each
             // make up the 50000 in valor.
             DataFile vale(f, QStringLiteral("vale.mdb"));
             for (const char* item : {"CORTE", "ESMALTE"})
                 vale.exec(QStringLiteral(
                               "INSERT INTO vale (profi, valor, a1, a2, a3, a4) VALUES (?, ?, ?, ?, ?, ?)"),
                           {QStringLiteral("ANA"), 50000, QStringLiteral("00000001"),
                            QString::fromLatin1(item), 25000, QStringLiteral("2026-03-05")});
         },
         QStringLiteral("vale.mdb"), QStringLiteral("UPDATE vale SET a3 = %1 WHERE rowid = 2"),
         QStringLiteral("a3"), QStringLiteral("linha 2"), run("\\vale.mdb", "\\vale.rpt")},
        {"a cash report's buffer",
         [day](DataFolder& f) {
             auto buffer = ClearReportBuffer(f, QStringLiteral("Rela2.Mdb"), QStringLiteral("Rela2"));
             for (const qlonglong debit : {100000, 30000})
                 buffer->add({QStringLiteral("A1"), QStringLiteral("DE")},
                             {QStringLiteral("2026-03-05"), debit});
             // Without the commit the UPDATE on rowid 2 would find no row to change.
             buffer->commit();
         },
         QStringLiteral("Rela2.Mdb"), QStringLiteral("UPDATE Rela2 SET DE = %1 WHERE rowid = 2"),
         QStringLiteral("DE"), QStringLiteral("linha 2"), run("\\Rela2.MDB", "\\R5.rpt")},
    });
}

} // namespace
