/*
 * Renders reports to pages and checks the text read back from them. Most tests store rows, run a
 * request through render(), which insists on a preview, and search the text for what must and must
 * not appear. Labels and birthday reports read a buffer, so their fill function has to run before
 * the render. The statement test goes through PrintClientStatement with a recorder of its own, and
 * the last test runs requests through two ReportControl objects to see which destination wins.
 */
#include "support/RecordingReports.h"
#include "support/Records.h"
#include "support/TestContext.h"

#include "clients/ClientReports.h"
#include "clients/ClientStatement.h"
#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/FixedPoint.h"
#include "reports/FormulaText.h"
#include "reports/ReportRunner.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Renders the shipped templates to PDF and reads them back as the salon would see them.
struct RenderingTest : ::testing::Test
{
    test::TestContext ctx;
    test::RecordingReports out;
    // The accents and the & are deliberate: the name must come through rendering as typed, and it
    // is searched for on the pages.
    const QString salon = QStringLiteral("SALÃO CONCEIÇÃO & FILHAS");

    ReportEnvironment env() { return {ctx.folder(), salon, QDate(2025, 3, 1)}; }

    // The birthday is day and month in four digits: "1503" is 15 March. Columns are not in the
    // order of the arguments: the phone goes to A2, the address to A4 and the city to A5, with a
    // fixed postal code in A6.
    void addClient(const QString& code, const QString& name, const QString& birthday = {},
                   const QString& address = {}, const QString& city = {}, const QString& phone = {},
                   const QString& email = {})
    {
        DataFile clients(ctx.folder(), QStringLiteral("CLIENTE.Mdb"));
        // An argument left out is a null QString; it is turned into an empty text before it is
        // bound.
        const auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
        clients.exec(
            QStringLiteral("INSERT INTO CLIENTE (CD, A1, A9, A4, A5, A6, A2, A14) VALUES (?,?,?,?,?,?,?,?)"),
            {code, name, text(birthday), text(address), text(city), QStringLiteral("11000-000"), text(phone),
             text(email)});
    }

    QString render(const ReportRequest& request, int* pages = nullptr)
    {
        // Cleared first, so that last() can only be a document of this run. If the run fails, the
        // message shown becomes part of the test's output.
        out.clear();
        EXPECT_EQ(RunReport(request, env(), out, ctx.messages), ReportRun::Previewed)
            << ctx.messages.last().toStdString();
        // Without a document the result is an empty text, and the page count of the caller is left
        // untouched.
        if (!out.last())
            return {};
        return test::renderedText(*out.last(), pages);
    }
};

TEST_F(RenderingTest, ClientListShowsTheSalonEveryClientAndTheCount)
{
    addClient(QStringLiteral("00001"), QStringLiteral("JOSÉ D'ÁVILA"), {},
              QStringLiteral("RUA DAS FLORES, 12"), QStringLiteral("SÃO JOÃO DEL-REI"));
    addClient(QStringLiteral("00002"), QStringLiteral("<b>MARIA</b> & CIA"));
    addClient(QStringLiteral("00003"), QStringLiteral("ÇÉLIA ÂNGELA"));
    const QString text = render(clientreports::clientList());
    ASSERT_FALSE(text.isEmpty());
    // The salon's name must come before all other text on the page.
    EXPECT_TRUE(text.trimmed().startsWith(salon)) << text.toStdString();
    // The count follows the three clients stored, the date is the fixed one of env(), and the <b>
    // marks must be printed as characters instead of turning the name bold.
    for (const char* expected :
         {"Relação Geral de Clientes", "JOSÉ D'ÁVILA", "SÃO JOÃO DEL-REI", "<b>MARIA</b> & CIA",
          "ÇÉLIA ÂNGELA", "Total de clientes: 3", "Página 1", "01/03/2025"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(RenderingTest, ASelectionPrintsOnlyItsRows)
{
    addClient(QStringLiteral("00001"), QStringLiteral("D'ÁVILA"));
    addClient(QStringLiteral("00002"), QStringLiteral("DÁVILA"));
    addClient(QStringLiteral("00003"), QStringLiteral("D'AVILA"));
    ReportRequest r = clientreports::clientList();
    // Three names one character apart, of which only the exact one may be kept.
    r.selection =
        formula::fieldEquals(QStringLiteral("CLIENTE"), QStringLiteral("A1"), QStringLiteral("D'ÁVILA"));
    const QString text = render(r);
    EXPECT_TRUE(text.contains(QStringLiteral("D'ÁVILA")));
    EXPECT_FALSE(text.contains(QStringLiteral("00002")));
    EXPECT_FALSE(text.contains(QStringLiteral("D'AVILA")));
    // The total counts the selected rows, 1 and not the 3 in the table.
    EXPECT_TRUE(text.contains(QStringLiteral("Total de clientes: 1")));
}

TEST_F(RenderingTest, LongListsRunOverSeveralNumberedPages)
{
    // Codes are padded to five digits, so client 7 becomes 00007.
    for (int i = 1; i <= 120; ++i)
        addClient(QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), QStringLiteral("CLIENTE Nº %1").arg(i));
    int pages = 0;
    const QString text = render(clientreports::clientList(), &pages);
    EXPECT_GT(pages, 1);
    // The line break closes the number, so a page number that merely begins with the same digits
    // does not match.
    EXPECT_TRUE(text.contains(QStringLiteral("Página %1\n").arg(pages)));
    // The space or line break after the number matters: without it, client 1 would be found inside
    // "CLIENTE Nº 10" and a lost row could go unseen.
    for (int i = 1; i <= 120; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("CLIENTE Nº %1 ").arg(i)) ||
                    text.contains(QStringLiteral("CLIENTE Nº %1\n").arg(i)))
            << i;
    EXPECT_EQ(text.count(salon), pages); // the page header repeats on every page
}

TEST_F(RenderingTest, LabelsFillThirtyToASheet)
{
    // Thirty labels fill the first sheet, so the 31st is the one that forces a second.
    for (int i = 1; i <= 31; ++i)
        addClient(QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), QStringLiteral("CLIENTE Nº %1").arg(i), {},
                  QStringLiteral("AVENIDA SÃO LUÍS, %1").arg(i), QStringLiteral("JUNDIAÍ"));
    // Copies the clients into the buffer the labels are printed from, so it has to come after the
    // inserts and before the render.
    clientreports::fillAddressLabels(ctx.folder());
    int pages = 0;
    const QString text = render(clientreports::addressLabels(), &pages);
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(text.contains(QStringLiteral("CLIENTE Nº 31")));
    EXPECT_TRUE(text.contains(QStringLiteral("AVENIDA SÃO LUÍS, 17")));
    // Each label prints the city once, so 31 matches mean that no label was lost or printed twice.
    EXPECT_EQ(text.count(QStringLiteral("JUNDIAÍ")), 31);
}

TEST_F(RenderingTest, BirthdayCardsAndListShowTheMonthsClients)
{
    addClient(QStringLiteral("00001"), QStringLiteral("ANA LÚCIA"), QStringLiteral("1503"), {}, {},
              QStringLiteral("1111"));
    // The first of April: outside the month asked for, so this client must not appear.
    addClient(QStringLiteral("00002"), QStringLiteral("BEATRIZ"), QStringLiteral("0104"));
    clientreports::fillBirthdays(ctx.folder(), QStringLiteral("03"), clientreports::BirthdayOutput::Cards);
    QString text = render(clientreports::birthdayReport(clientreports::BirthdayOutput::Cards));
    EXPECT_TRUE(text.contains(QStringLiteral("Feliz Aniversário!")));
    EXPECT_TRUE(text.contains(QStringLiteral("ANA LÚCIA")));
    EXPECT_TRUE(text.contains(QStringLiteral("Dia 15/03")));
    EXPECT_TRUE(text.contains(salon));
    EXPECT_FALSE(text.contains(QStringLiteral("BEATRIZ")));

    // The buffer is filled again for the list, because each kind of output has its own fill and
    // its own request. The list also shows the phone, 1111.
    clientreports::fillBirthdays(ctx.folder(), QStringLiteral("03"), clientreports::BirthdayOutput::List);
    text = render(clientreports::birthdayReport(clientreports::BirthdayOutput::List));
    EXPECT_TRUE(text.contains(QStringLiteral("Aniversariantes do Mês")));
    EXPECT_TRUE(text.contains(QStringLiteral("15/03")));
    EXPECT_TRUE(text.contains(QStringLiteral("1111")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total de aniversariantes: 1")));
}

TEST_F(RenderingTest, StatementShowsThePeriodsLinesAndTotals)
{
    {
        // The block ends before the statement is printed, so both DataFile objects are gone when
        // the statement reads the same data.
        DataFile regi(ctx.folder(), QStringLiteral("regi.mdb"));
        // Gives each line the same professional, payment and sale total of 1.250,00; only the
        // date, client, service, amount and number vary.
        const auto line = [&](QDate d, const char* client, const char* what, const char* amount,
                              const char* nr) {
            regi.exec(QStringLiteral(
                          "INSERT INTO regi (data, CLI, produto, subtot, profissi, nr, total, pagamento) "
                          "VALUES (?,?,?,?,?,?,?,?)"),
                      {dates::bindable(d), QString::fromUtf8(client), QString::fromUtf8(what),
                       QVariant::fromValue<qlonglong>(Money::parseOrZero(QString::fromUtf8(amount)).raw()),
                       QStringLiteral("JÚLIA"), QString::fromUtf8(nr),
                       QVariant::fromValue<qlonglong>(Money::parseOrZero(QStringLiteral("1.250,00")).raw()),
                       QStringLiteral("CARTÃO")});
        };
        // Two lines sit on the first and last day of the period, which shows that both ends are
        // included. The third is one day late and the fourth belongs to another client, so neither
        // may print.
        line(QDate(2025, 1, 1), "D'ÁVILA", "ESCOVAÇÃO", "1.000,00", "000101");
        line(QDate(2025, 1, 31), "D'ÁVILA", "HIDRATAÇÃO", "250,00", "000101");
        line(QDate(2025, 2, 1), "D'ÁVILA", "FORA DO PERÍODO", "99,00", "000102");
        line(QDate(2025, 1, 10), "OUTRA CLIENTE", "MANICURE", "30,00", "000103");
        DataFile fecha(ctx.folder(), QStringLiteral("FECHA.mdb"));
        // The total equals the client's two lines within the period: 1.000,00 + 250,00 = 1.250,00.
        fecha.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A2, DATA, TOTAL) VALUES ('00000001', ?, ?, ?)"),
                   {QStringLiteral("D'ÁVILA"), dates::bindable(QDate(2025, 1, 31)),
                    QVariant::fromValue<qlonglong>(Money::parseOrZero(QStringLiteral("1.250,00")).raw())});
    }
    // Has to run once the rows are in and before the statement looks the client up by name.
    test::fillFoldedNames(ctx.folder());
    test::RecordingReports sent;
    ASSERT_EQ(PrintClientStatement(env(), QStringLiteral("D'ÁVILA"), QDate(2025, 1, 1), QDate(2025, 1, 31),
                                   sent, ctx.messages),
              ReportRun::Previewed);
    ASSERT_TRUE(sent.last());
    const QString text = test::renderedText(*sent.last());
    for (const char* expected :
         {"SALÃO CONCEIÇÃO & FILHAS", "Extrato do Cliente", "Cliente: D'ÁVILA",
          "Período: 01/01/2025 a 31/01/2025", "ESCOVAÇÃO", "HIDRATAÇÃO", "1.000,00", "Total dos serviços",
          "Total das comandas no período: 1.250,00", "Comandas realizadas: 1", "Última presença: 31/01/2025"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("FORA DO PERÍODO")));
    EXPECT_FALSE(text.contains(QStringLiteral("MANICURE")));
    EXPECT_EQ(text.count(QStringLiteral("1.250,00")), 4); // two lines' sale totals, their sum and the period
}

TEST_F(RenderingTest, GroupsCarryTheirSubtotalsAndTheReportItsTotal)
{
    QFile t(ctx.temp.path() + QStringLiteral("/vendas.rpt"));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write(R"({"table": "regi", "title": "Vendas por profissional",
      "groups": [{"field": "profissi", "heading": "Profissional: {profissi}", "subtotal": "Subtotal", "sums": ["subtot"]}],
      "columns": [{"field": "produto", "heading": "Serviço"}, {"field": "data", "heading": "Data"},
                  {"field": "subtot", "heading": "Valor"}],
      "totals": {"label": "Total geral", "sums": ["subtot"]}})");
    // The file object lives until the end of the test, so it is closed by hand: text still in its
    // buffer would be missing when the report reads the template.
    t.close();
    {
        DataFile regi(ctx.folder(), QStringLiteral("regi.mdb"));
        const auto line = [&](const char* prof, const char* what, const char* amount) {
            regi.exec(QStringLiteral("INSERT INTO regi (data, profissi, produto, subtot) VALUES (?,?,?,?)"),
                      {dates::bindable(QDate(2025, 1, 5)), QString::fromUtf8(prof), QString::fromUtf8(what),
                       QVariant::fromValue<qlonglong>(Money::parseOrZero(QString::fromUtf8(amount)).raw())});
        };
        // The rows of LÚCIA are stored on either side of ANDRÉ's. Two clean groups, ANDRÉ first,
        // can only come from sorting by professional, not from the order of insertion.
        line("LÚCIA", "CORTE", "0,10");
        line("ANDRÉ", "BARBA", "1.000,05");
        line("LÚCIA", "ESCOVA", "0,20");
    }
    const QString text = render({QStringLiteral("\\regi.mdb"), QStringLiteral("\\vendas.rpt")});
    const qsizetype andre = text.indexOf(QStringLiteral("Profissional: ANDRÉ"));
    const qsizetype lucia = text.indexOf(QStringLiteral("Profissional: LÚCIA"));
    // indexOf gives -1 for a missing text, so these two checks prove that both headings are there
    // as well as their order.
    ASSERT_GE(andre, 0);
    ASSERT_GT(lucia, andre);
    EXPECT_TRUE(text.contains(QStringLiteral("05/01/2025")));
    const QStringList lines = text.split(u'\n');
    QStringList subtotals;
    // simplified() reduces the gap between label and amount to one space, so the lines can be
    // compared exactly. ANDRÉ has 1.000,05, LÚCIA 0,10 + 0,20 = 0,30, and together they make
    // 1.000,35.
    for (const QString& l : lines)
        if (l.contains(QStringLiteral("Subtotal")) || l.contains(QStringLiteral("Total geral")))
            subtotals << l.simplified();
    EXPECT_EQ(subtotals, (QStringList{QStringLiteral("Subtotal 1.000,05"), QStringLiteral("Subtotal 0,30"),
                                      QStringLiteral("Total geral 1.000,35")}));
}

} // namespace

#include "reports/widgets/ReportControl.h"

namespace {

TEST(ReportControls, EachControlKeepsItsDestinationUnlessTheRequestAsks)
{
    test::TestContext ctx;
    test::RecordingReports sent;
    // The controls send their documents to the output named in the context, so the recorder is put
    // there first. It is declared before them and therefore outlives them.
    ctx.context.reports = &sent;
    ctx.session.salonName = QStringLiteral("SALÃO");
    QWidget window;
    // The controls are children of the window but live on the stack. Being declared after it, they
    // are destroyed first and leave its list of children; in the other order the window would try
    // to delete them itself.
    ReportControl report1(ctx.context, ReportDestination::Window, QStringLiteral("Report1"), &window);
    ReportControl report2(ctx.context, ReportDestination::Printer, QStringLiteral("Report2"), &window);
    // The name given to the constructor becomes the Qt object name, by which a window can find its
    // control.
    EXPECT_EQ(window.findChild<ReportControl*>(QStringLiteral("Report2")), &report2);

    // No birthdays are filled in: an empty report is enough to see where it is sent.
    ReportRequest r = clientreports::birthdayReport(clientreports::BirthdayOutput::List);
    r.destination = ReportDestination::Printer; // a control's destination is fixed with the window
    EXPECT_EQ(report1.run(r), ReportRun::Previewed);
    EXPECT_EQ(report2.run(r), ReportRun::Printed);
    // Asking is the one wish of the request that overrides the control: with No as the answer,
    // even the window control prints.
    r.destination = ReportDestination::AskYesNo;
    ctx.messages.answer(MessageService::Answer::No);
    EXPECT_EQ(report1.run(r), ReportRun::Printed);
    ASSERT_EQ(sent.sent().size(), 3);
    EXPECT_TRUE(sent.last()->pageHeadHtml().contains(QStringLiteral("SALÃO")));
    // One question in all: the two runs with a fixed destination asked nothing.
    EXPECT_EQ(ctx.messages.texts(), QStringList{QStringLiteral("Deseja visualizar a impressão?")});
}

} // namespace
