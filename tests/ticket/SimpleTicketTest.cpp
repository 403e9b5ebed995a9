#include "TicketFixture.h"

#include "support/FixedClock.h"

#include "cash/CashBook.h"
#include "receivables/ReceivableSettlement.h"
#include "ticket/SimpleTicketBook.h"
#include "ticket/SimpleTicketEditor.h"
#include "ticket/TicketListModel.h"

using namespace tervix;
using namespace tervix::test;

namespace {

struct SimpleTicketTest : TicketFixture
{
    const QTime at{14, 5};

    static SimpleTicketLine line(const char* item, const char* quantity, const char* unit, const char* who,
                                 bool product)
    {
        SimpleTicketEditor e;
        EXPECT_TRUE(e.addLine(item, quantity, unit, who, product).done);
        return e.lines().value(0);
    }
    // A service of 30,00 and one ESMALTE at 12,50.
    SimpleTicket visit(const QString& position, const QString& destination, const QString& number = {})
    {
        return {
            number,
            client,
            today,
            position,
            destination,
            {line("CORTE FEMININO", "1", "30", "BIA", false), line("ESMALTE", "1", "12,50", "CAU", true)}};
    }
    // Back to the fixture's salon, for the next case of a table.
    void resetSalon()
    {
        QStringList tables = touchedTables();
        tables << "FILI.mdb/FILI";
        for (const QString& t : tables) {
            DataFile f(temp.folder(), t.section(u'/', 0, 0));
            f.exec(QStringLiteral("DELETE FROM %1").arg(t.section(u'/', 1)));
        }
        SetUp();
    }
    // Every file the simplified ticket touches, and the two it must leave alone.
    QStringList sixFiles()
    {
        QStringList out;
        for (const char* t : {"FECHA.mdb/CADA", "TABE.mdb/TABE", "regi.mdb/regi", "produ.mdb/CLIENTE",
                              "Caixa.Mdb/CADA", "Receber.mdb/CADA"})
            for (const QString& r : rows(t))
                out << QString::fromLatin1(t) + u':' + r;
        return out;
    }
};

// Open or closed, to the cash book or to the receivables: every row of the six files.
TEST_F(SimpleTicketTest, PostingMatrixWritesExactlyTheRowsOfItsPosition)
{
    const QString header = "A2=D'ÁVILA|DATA=2026-03-02|TOTAL=425000|CODIGO=00000001|TP=%1|s=300000|p=125000|"
                           "NOMEBUSCA=d'ávila|PONTOS=0";
    const QString lines =
        "A1=00000001|A2=D'ÁVILA|HI=14:05|HF=|VL=300000|A3=BIA|A4=CORTE FEMININO|QT=10000|TP=%1|"
        "DATA=2026-03-02|memo2=S|ID=1;"
        "A1=00000001|A2=D'ÁVILA|HI=14:05|HF=|VL=125000|A3=CAU|A4=ESMALTE|QT=10000|TP=%1|"
        "DATA=2026-03-02|memo2=P|ID=2";
    const QString sales =
        "data=2026-03-02|CLI=D'ÁVILA|produto=CORTE "
        "FEMININO|subtot=300000|profissi=BIA|nr=000001|total=425000|"
        "pagamento=|quant=10000|cod=SERV|NRF=00000001|vlunit=300000|NOME=|pcomi=A "
        "PAGAR|tt1=300000|tt2=125000|"
        "memo=|MEMO2=|NOMEBUSCA=d'ávila;"
        "data=2026-03-02|CLI=D'ÁVILA|produto=ESMALTE|subtot=125000|profissi=CAU|nr=000001|total=425000|"
        "pagamento=|quant=10000|cod=00007|NRF=00000001|vlunit=125000|NOME=|pcomi=A "
        "PAGAR|tt1=300000|tt2=125000|"
        "memo=|MEMO2=|NOMEBUSCA=d'ávila";
    const QString cash =
        "CODIGO=0000001|A6=D'ÁVILA|A5=425000|A2=Crédito|A1=2026-03-02|A3=00000001|A4=COM.SIMP.|"
        "PLANO=Receita Serviço/Produto|NOME=|ORIGEM=SER:00000001";
    const QString receivable = "C6=D'ÁVILA|TP=A|C2=2026-03-02|C3=00000001|C5=425000|C1=2026-03-02|C4=|"
                               "CODIGO=000001|C7=|C8=SIM|C9=Receita Serviço/Produto|C10=|C11=|C12=0|C13=0|"
                               "C14=0|C15=|C20=|C21=|EMPE=|USU=|C22=|NOMEBUSCA=d'ávila|ORIGEM=SER:00000001|BAIXA=";
    struct Case
    {
        const char* position;
        const char* destination;
        QString stock; // ESMALTE's, 5 before
        bool sold;
        QString cash;
        QString receivable;
    };
    const QList<Case> cases = {
        {"ABERTA", "CAIXA", "50000", false, {}, {}},
        {"ABERTA", "CONTAS", "50000", false, {}, {}},
        {"FECHADO", "CAIXA", "40000", true, cash, {}},
        {"FECHADO", "CONTAS", "40000", true, {}, receivable},
    };
    const auto split = [](const QString& s) { return s.isEmpty() ? QStringList() : s.split(u';'); };
    for (const Case& c : cases) {
        resetSalon();
        SimpleTicketBook book(temp.folder());
        const auto r = book.record(visit(c.position, c.destination), at);
        const std::string name = std::string(c.position) + "/" + c.destination;
        ASSERT_TRUE(r.recorded) << name << r.message.toStdString();
        EXPECT_EQ(r.message, "Operação realizada.") << name;
        EXPECT_EQ(r.number, "00000001") << name;
        EXPECT_EQ(r.closed, c.sold) << name;
        EXPECT_EQ(rows("FECHA.mdb/CADA"), QStringList{header.arg(c.position)}) << name;
        EXPECT_EQ(rows("TABE.mdb/TABE"), split(lines.arg(c.position))) << name;
        EXPECT_EQ(rows("regi.mdb/regi"), c.sold ? split(sales) : QStringList()) << name;
        EXPECT_EQ(field("produ.mdb/CLIENTE", "A9"), QStringList{c.stock}) << name;
        EXPECT_EQ(rows("Caixa.Mdb/CADA"), split(c.cash)) << name;
        EXPECT_EQ(rows("Receber.mdb/CADA"), split(c.receivable)) << name;
        EXPECT_TRUE(rows("ponto3.mdb/PONTO").isEmpty()) << name;
        EXPECT_TRUE(rows("cartao.mdb/cartao").isEmpty()) << name;
    }
}

// An open ticket recorded again is replaced: one header and its lines, under its number and
// date, whatever the date field says now; it is then closed once, and a second closing is refused.
TEST_F(SimpleTicketTest, AnOpenTicketIsReplacedAndAClosedOneIsNeverRecordedAgain)
{
    SimpleTicketBook book(temp.folder());
    ASSERT_TRUE(book.record(visit("ABERTA", "CAIXA"), at).recorded);

    auto loaded = book.load("1");
    EXPECT_EQ(loaded.number, "00000001");
    EXPECT_EQ(loaded.date, today);
    EXPECT_EQ(loaded.position, "ABERTA");
    EXPECT_TRUE(loaded.recordable);
    SimpleTicket again{loaded.number, loaded.client, loaded.date, "ABERTA", "CAIXA", loaded.lines};
    EXPECT_EQ(again.lines, visit("ABERTA", "CAIXA").lines);
    ASSERT_TRUE(book.record(again, QTime(15, 0)).recorded);
    EXPECT_EQ(field("FECHA.mdb/CADA", "CODIGO || DATA"), QStringList{"000000012026-03-02"});
    EXPECT_EQ(field("TABE.mdb/TABE", "HI"), (QStringList{"15:00", "15:00"}));

    again.position = "FECHADO";
    ASSERT_TRUE(book.record(again, at).recorded);
    const QStringList closed = salon();
    const auto second = book.record(again, at);
    EXPECT_FALSE(second.recorded);
    EXPECT_EQ(second.message, "A comanda 00000001 já está FECHADA: não pode ser gravada novamente.");
    EXPECT_EQ(salon(), closed);
    EXPECT_FALSE(book.load("00000001").recordable);
    EXPECT_EQ(field("regi.mdb/regi", "count(*)"), QStringList{"2"});
}

// Both ticket windows number from one sequence of eight digits. A number typed at the top of the
// range takes that number only: the tickets after it, of either window, go on from the largest
// number below, never past eight digits, and the top numbers typed later stay taken.
TEST_F(SimpleTicketTest, ATypedTopNumberDoesNotStopTheNextTicketsOfEitherWindow)
{
    SimpleTicketBook book(temp.folder());
    TicketHeaderStore headers(temp.folder());
    const auto simple = [&](const QString& typed) {
        const auto r = book.record(visit("ABERTA", "CAIXA", typed), at);
        EXPECT_TRUE(r.recorded) << r.message.toStdString();
        return r.number;
    };
    const auto full = [&](const QString& who) {
        const auto r = headers.open(who, today);
        EXPECT_TRUE(r.opened) << r.message.toStdString();
        return r.header.number;
    };

    EXPECT_EQ(simple("99999999"), "99999999");
    EXPECT_EQ(headers.nextNumber(), "00000001");
    EXPECT_EQ(full("ANA"), "00000001");
    EXPECT_EQ(simple({}), "00000002");
    EXPECT_EQ(simple("99999998"), "99999998");
    EXPECT_EQ(full("BIA"), "00000003");
    EXPECT_EQ(simple({}), "00000004");
    EXPECT_EQ(simple("00000010"), "00000010");
    EXPECT_EQ(full("CAU"), "00000011");
    EXPECT_EQ(field("FECHA.mdb/CADA", "CODIGO", "length(CODIGO) <> 8"), QStringList());
}

// The full ticket's open ticket is shown but not recorded here; the next simplified ticket follows
// its number.
TEST_F(SimpleTicketTest, TheFullTicketsTicketsAreShownNotRecorded)
{
    const QString full = openVisit();
    SimpleTicketBook book(temp.folder());
    const auto loaded = book.load(full);
    EXPECT_TRUE(loaded.found);
    EXPECT_FALSE(loaded.recordable);
    EXPECT_EQ(loaded.position, "ABERTO");
    ASSERT_EQ(loaded.lines.size(), 2);
    EXPECT_EQ(loaded.lines[0].quantity, Quantity::fromUnits(1));
    EXPECT_EQ(loaded.lines[0].value, money("50"));
    const QStringList before = salon();
    const auto r = book.record(visit("FECHADO", "CAIXA", full), at);
    EXPECT_FALSE(r.recorded);
    EXPECT_EQ(r.message, SimpleTicketBook::fullTicket(full));
    EXPECT_EQ(salon(), before);
    EXPECT_EQ(book.record(visit("ABERTA", "CAIXA"), at).number, "00000002");
}

// Position and destination come from their lists, whatever the letter case; anything else, an
// empty ticket or a number with letters is refused before anything is written.
TEST_F(SimpleTicketTest, RefusalsWriteNothingAndListTextsIgnoreCase)
{
    struct Case
    {
        SimpleTicket ticket;
        QString message;
        SimpleTicketBook::Field focus;
    };
    SimpleTicket empty = visit("ABERTA", "CAIXA");
    empty.lines.clear();
    const QList<Case> cases = {
        {empty, "Nenhum produto ou serviço lançado.", SimpleTicketBook::Field::Lines},
        {visit("FECHADA", "CAIXA"), SimpleTicketBook::badPosition(), SimpleTicketBook::Field::Position},
        {visit("", "CAIXA"), SimpleTicketBook::badPosition(), SimpleTicketBook::Field::Position},
        {visit("FECHADO", "BANCO"), SimpleTicketBook::badDestination(), SimpleTicketBook::Field::Destination},
        {visit("FECHADO", "CAIXA", "12a"), SimpleTicketBook::badNumber(), SimpleTicketBook::Field::Number},
    };
    SimpleTicketBook book(temp.folder());
    const QStringList before = salon();
    for (const Case& c : cases) {
        const auto r = book.record(c.ticket, at);
        EXPECT_FALSE(r.recorded) << c.message.toStdString();
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.focus, c.focus) << c.message.toStdString();
    }
    EXPECT_EQ(salon(), before);

    const auto r = book.record(visit(" fechado", "contas", "12"), at);
    ASSERT_TRUE(r.recorded) << r.message.toStdString();
    EXPECT_EQ(r.number, "00000012");
    EXPECT_EQ(field("FECHA.mdb/CADA", "TP"), QStringList{"FECHADO"});
    EXPECT_EQ(field("Receber.mdb/CADA", "C3"), QStringList{"00000012"});
}

// The deletion takes the salon back to where it was before the ticket: the stock comes back, the
// cash credit or the receivable goes, and a settlement's credit and a hand entry under the
// ticket's number stay.
TEST_F(SimpleTicketTest, DeletionLeavesTheSalonAsBeforeTheTicket)
{
    for (const char* destination : {"CAIXA", "CONTAS"}) {
        resetSalon();
        CashEntry e;
        e.date = today;
        e.operation = CashEntry::credit();
        e.document = "00000001";
        e.amount = money("40");
        e.history = "RECEBIMENTO";
        CashBook(temp.folder()).add(e, {"recbus", "000009"});
        e.history = "TROCO";
        CashBook(temp.folder()).add(e);
        const QStringList before = salon();

        SimpleTicketBook book(temp.folder());
        ASSERT_TRUE(book.record(visit("FECHADO", destination), at).recorded);
        ASSERT_NE(salon(), before);
        EXPECT_EQ(book.remove("").message, "Busque a comanda para depois excluir.");
        EXPECT_EQ(book.remove("0").message, "Busque a comanda para depois excluir.");
        const auto d = book.remove("1");
        EXPECT_TRUE(d.deleted) << destination << d.message.toStdString();
        EXPECT_EQ(salon(), before) << destination;
    }
}

// A ticket closed to the receivables whose account was received in part is not deleted here either:
// the refusal is said and every file stays as it was.
TEST_F(SimpleTicketTest, ATicketWhoseAccountWasReceivedIsNotDeleted)
{
    SimpleTicketBook book(temp.folder());
    ASSERT_TRUE(book.record(visit("FECHADO", "CONTAS"), at).recorded);
    const test::FixedClock clock(QDateTime(today, QTime(16, 0)));
    ASSERT_TRUE(
        ReceivableSettlement(temp.folder(), clock).settle({"000001", today, "PIX", money("10"), true}).ok);
    const QStringList settled = everyDataFile(temp.folder());

    const auto d = book.remove("1");
    EXPECT_FALSE(d.deleted);
    EXPECT_TRUE(
        d.message.startsWith("A comanda 00000001 tem a conta a receber 000001 de D'ÁVILA (42,50) recebida "
                             "em 02/03/2026, 10,00 recebidos"))
        << d.message.toStdString();
    EXPECT_EQ(everyDataFile(temp.folder()), settled);
}

// Only product lines lower the stock, by the product's code: a service that bears a product's
// name does not.
TEST_F(SimpleTicketTest, OnlyProductLinesLowerTheStock)
{
    SimpleTicket t = visit("FECHADO", "CAIXA");
    t.lines = {line("ESMALTE", "1", "20", "BIA", false), line("ESMALTE", "3", "10", "BIA", true)};
    ASSERT_TRUE(SimpleTicketBook(temp.folder()).record(t, at).recorded);
    EXPECT_EQ(field("regi.mdb/regi", "cod"), (QStringList{"SERV", "00007"}));
    EXPECT_EQ(field("produ.mdb/CLIENTE", "A9"), QStringList{"20000"}); // 5 less 3
}

// A failure at the last write (the receivable) leaves every file as it was.
TEST_F(SimpleTicketTest, AFailureAtTheLastWriteLeavesEveryFileAsItWas)
{
    SimpleTicketBook book(temp.folder());
    ASSERT_TRUE(book.record(visit("ABERTA", "CONTAS"), at).recorded);
    {
        DataFile receivables(temp.folder(), "Receber.mdb");
        receivables.exec(
            "CREATE TRIGGER full_disk BEFORE INSERT ON CADA BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    }
    const QStringList before = salon();
    const auto r = book.record(visit("FECHADO", "CONTAS", "00000001"), at);
    EXPECT_FALSE(r.recorded);
    EXPECT_TRUE(r.message.startsWith("A comanda não foi gravada:")) << r.message.toStdString();
    EXPECT_EQ(salon(), before);
}

// Lines: refusals, the value from quantity and unit value, totals always the sums of the lines,
// and a line taken back keeps its unit value.
TEST_F(SimpleTicketTest, LinesAndTotals)
{
    SimpleTicketEditor e;
    struct Refusal
    {
        const char *item, *quantity, *value, *who;
        QString message;
        SimpleTicketEditor::Field focus;
    };
    for (const Refusal& c : QList<Refusal>{
             {"", "1", "10", "BIA", "Selecione o serviço ou produto.", SimpleTicketEditor::Field::Item},
             {"CORTE", "1", "10", "", "Selecione o profissional.", SimpleTicketEditor::Field::Professional},
             {"CORTE", "0", "10", "BIA", SimpleTicketEditor::badQuantity(),
              SimpleTicketEditor::Field::Quantity},
             {"CORTE", "dois", "10", "BIA", SimpleTicketEditor::badQuantity(),
              SimpleTicketEditor::Field::Quantity},
             {"CORTE", "1", "1,2,3", "BIA", SimpleTicketEditor::badValue(), SimpleTicketEditor::Field::Value},
         }) {
        const auto o = e.addLine(c.item, c.quantity, c.value, c.who, false);
        EXPECT_FALSE(o.done);
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(o.focus, c.focus) << c.message.toStdString();
    }
    EXPECT_TRUE(e.lines().isEmpty());

    ASSERT_TRUE(e.addLine("CORTE", "", "30", "BIA", false).done);
    ASSERT_TRUE(e.addLine("ESMALTE", "2,000", "10", "CAU", true).done);
    ASSERT_TRUE(e.addLine("ESCOVA", "1", "999,99", "BIA", false).done);
    EXPECT_EQ(e.lines()[0].quantity, Quantity::fromUnits(1));
    EXPECT_EQ(e.lines()[1].value, money("20"));
    EXPECT_EQ(SimpleTicketEditor::amountText(e.total()), "1.049,99");
    EXPECT_EQ(SimpleTicketEditor::amountText(e.services()), "1.029,99");
    EXPECT_EQ(SimpleTicketEditor::amountText(e.products()), "20,00");

    const auto back = e.takeBack(1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->unitValue, money("10"));
    EXPECT_EQ(SimpleTicketEditor::quantityText(back->quantity), "2,000");
    EXPECT_EQ(e.products(), Money());
    EXPECT_EQ(e.total(), money("1029,99"));
    ASSERT_TRUE(e.addLine(back->item, SimpleTicketEditor::quantityText(back->quantity),
                          back->unitValue.toString(), back->professional, back->product)
                    .done);
    EXPECT_EQ(e.lines().last().value, money("20"));
    EXPECT_FALSE(e.takeBack(5));
}

// The search lists the headers of the period in date order; the position filter compares exactly.
TEST_F(SimpleTicketTest, SearchByPeriodAndExactPosition)
{
    SimpleTicketBook book(temp.folder());
    // The search page's list, every column shown.
    TicketListModel list(temp.folder(), QStringList(TicketListModel::ColumnCount, QString()));
    const auto search = [&](const QDate& from, const QDate& to, const std::optional<QString>& position) {
        list.showPeriod(from, to, position);
        QList<QStringList> rows;
        for (int r = 0; r < list.rowCount(); ++r)
            rows << list.cells(r);
        return rows;
    };
    openVisit(); // the full ticket's "ABERTO", today
    SimpleTicket earlier = visit("ABERTA", "CAIXA");
    earlier.date = today.addDays(-1);
    ASSERT_TRUE(book.record(earlier, at).recorded);
    ASSERT_TRUE(book.record(visit("FECHADO", "CAIXA"), at).recorded);

    const auto numbers = [](const QList<QStringList>& rows) {
        QStringList out;
        for (const QStringList& r : rows)
            out << r.value(1);
        return out;
    };
    const QDate from = today.addDays(-1);
    EXPECT_EQ(numbers(search(from, today, std::nullopt)), (QStringList{"00000002", "00000001", "00000003"}));
    EXPECT_EQ(search(from, today, std::nullopt).value(2),
              (QStringList{"02/03/2026", "00000003", "D'ÁVILA", "30,00", "12,50", "42,50", "FECHADO"}));
    EXPECT_EQ(numbers(search(from, today, QString("ABERTA"))), QStringList{"00000002"});
    EXPECT_EQ(numbers(search(from, today, QString("ABERTO"))), QStringList{"00000001"});
    EXPECT_TRUE(search(from, today, QString("aberta")).isEmpty());
    EXPECT_TRUE(search(today, from, std::nullopt).isEmpty());
}

TEST_F(SimpleTicketTest, PriceAndPhoneLookUps)
{
    addClient(temp.folder(), "00001", "MARIA", {{"A2", "(11)9999-0000"}});
    SimpleTicketBook book(temp.folder());
    EXPECT_EQ(book.priceOf("corte", false), money("50"));
    EXPECT_EQ(book.priceOf("COR", false), Money());
    EXPECT_EQ(book.priceOf("esmalte", true), money("10"));
    EXPECT_EQ(book.priceOf("ESMALTE", false), Money());
    EXPECT_EQ(book.clientByPhone("(11)9999-0000"), QString("MARIA"));
    EXPECT_FALSE(book.clientByPhone("1199990000"));
}

} // namespace
