#include "TicketFixture.h"

#include "accounts/AccountEntryStore.h"
#include "data/Dates.h"
#include "data/Transaction.h"
#include "payables/PayableSettlement.h"
#include "ticket/PurchaseHistoryModel.h"
#include "ticket/SaleLineStore.h"
#include "ticket/ServiceLineEditor.h"

using namespace tervix;
using namespace tervix::test;

namespace {

using TicketRecordsTest = TicketFixture;

TEST_F(TicketRecordsTest, OpeningNumbersTheTicketAndRefusesASecondOpenTicketOrAStoredNumber)
{
    TicketHeaderStore tickets(temp.folder());
    EXPECT_EQ(tickets.nextNumber(), "00000001");
    addTicket(temp.folder(), "00000041", "ANA", today, Money(), {{"TP", "FECHADO"}});
    EXPECT_EQ(tickets.nextNumber(), "00000042");

    const auto opened = tickets.open(client, today);
    ASSERT_TRUE(opened.opened);
    EXPECT_EQ(opened.message, TicketHeaderStore::openedMessage());
    EXPECT_EQ(opened.header.number, "00000042");
    EXPECT_EQ(tickets.load("00000042"), opened.header);

    // The same client, whatever the letter case, while the ticket is open.
    const auto twice = tickets.open("d'ávila", today);
    EXPECT_FALSE(twice.opened);
    EXPECT_EQ(twice.message,
              "Já existe uma comanda aberta para este cliente.\nNa lista de comandas do lado direito "
              "da tela, procure a comanda e de um duplo clique sobre a mesma.");
    // A number typed that is a stored ticket is not opened again, whatever its client.
    const auto stored = tickets.open("BRUNA", today, "41");
    EXPECT_FALSE(stored.opened);
    EXPECT_EQ(stored.message, TicketHeaderStore::numberExists("00000041"));
    // Without a client the ticket stands for itself.
    const auto anonymous = tickets.open("", today);
    EXPECT_EQ(anonymous.header.client, "00000043");
    EXPECT_EQ(tickets.openTickets().size(), 2);
}

// "Lança" checks in its order; a closed ticket takes no line; a service not in the catalogue is
// worth zero.
TEST_F(TicketRecordsTest, AddingALineChecksInOrder)
{
    TicketLineStore lines(temp.folder());
    struct Case
    {
        const char* ticket;
        const char* client;
        const char* professional;
        const char* service;
        QString message;
        TicketLineStore::Field focus;
    };
    const QString number = TicketHeaderStore(temp.folder()).open(client, today).header.number;
    const QByteArray n = number.toLatin1();
    const QList<Case> cases = {
        {"00000077", "", "", "", TicketLineStore::noTicket(), TicketLineStore::Field::None},
        {n.constData(), "", "", "", TicketLineStore::clientMissing(), TicketLineStore::Field::Client},
        {n.constData(), "ANA", "", "", TicketLineStore::professionalMissing(),
         TicketLineStore::Field::Professional},
        {n.constData(), "ANA", "BIA", "", TicketLineStore::serviceMissing(), TicketLineStore::Field::Service},
    };
    for (const Case& c : cases) {
        const auto r = lines.add(c.ticket, c.client, c.professional, c.service, {}, now);
        EXPECT_FALSE(r.added) << c.message.toStdString();
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.focus, c.focus) << c.message.toStdString();
    }
    EXPECT_TRUE(lines.openLines(number).isEmpty());

    const auto hidratacao = lines.add(number, client, "BIA", "HIDRATAÇÃO", {}, now);
    ASSERT_TRUE(hidratacao.added);
    EXPECT_EQ(hidratacao.line.value, Money());
    EXPECT_EQ(lines.add(number, client, "BIA", "corte", {}, now).line.value, money("50"));
}

// Two open lines of the same service: the editor changes and deletes the one clicked.
TEST_F(TicketRecordsTest, TheLineEditorChangesTheLineClicked)
{
    const QString number = TicketHeaderStore(temp.folder()).open(client, today).header.number;
    TicketLineStore lines(temp.folder());
    lines.add(number, client, "BIA", "CORTE", {}, now);
    const TicketLine second = lines.add(number, client, "CAU", "CORTE", {}, now).line;

    ServiceLineEditor editor(second);
    ASSERT_TRUE(editor.setTimes("09:15", "10:05").done);
    ASSERT_TRUE(editor.applyDiscount("10").done);
    ASSERT_TRUE(editor.applyDiscount("10").done); // once, from the value the line had
    EXPECT_EQ(editor.line().value, money("45"));
    ASSERT_TRUE(editor.save(temp.folder(), client, today).done);

    const auto open = lines.openLines(number);
    ASSERT_EQ(open.size(), 2);
    EXPECT_EQ(open[0].value, money("50"));
    EXPECT_EQ(open[0].professional, "BIA");
    EXPECT_EQ(open[1].value, money("45"));
    EXPECT_EQ(open[1].end, "10:05");

    ASSERT_TRUE(ServiceLineEditor(open[1]).remove(temp.folder()).done);
    EXPECT_EQ(lines.openLines(number), QList<TicketLine>{open[0]});
    EXPECT_EQ(ServiceLineEditor(open[1]).remove(temp.folder()).message, ServiceLineEditor::lineGone());
}

TEST_F(TicketRecordsTest, TheLineEditorRefusesWhatIsNotATimeOrAnAmount)
{
    const QString number = TicketHeaderStore(temp.folder()).open(client, today).header.number;
    ServiceLineEditor editor(
        TicketLineStore(temp.folder()).add(number, client, "BIA", "CORTE", {}, now).line);
    for (const auto& [start, end] : QList<std::pair<QString, QString>>{
             {"9:15", ""}, {"25:00", ""}, {"09:15", "10:61"}, {"", ""}, {"ab:cd", ""}})
        EXPECT_EQ(editor.setTimes(start, end).message, ServiceLineEditor::badTime()) << start.toStdString();
    for (const char* typed : {"abc", "-5", "1,2,3"}) {
        EXPECT_EQ(editor.setValue(typed).message, ServiceLineEditor::badAmount()) << typed;
        EXPECT_EQ(editor.setTip(typed).message, ServiceLineEditor::badAmount()) << typed;
    }
    for (const char* typed : {"x", "-1", "100,5"})
        EXPECT_EQ(editor.applyDiscount(typed).message, ServiceLineEditor::badPercent()) << typed;
    EXPECT_EQ(editor.line().value, money("50")); // nothing refused changed it
}

// A discount is made in centavos (half away from zero): what the value field shows is what the line
// stores, the sale sums and a payment pays. 33,33 less 15 % is 28,33, recorded and paid as 28,33.
TEST_F(TicketRecordsTest, ADiscountIsStoredSummedAndPaidInCentavos)
{
    struct Case
    {
        const char* value;
        const char* percent;
        const char* shown;
    };
    const QString number = TicketHeaderStore(temp.folder()).open(client, today).header.number;
    const TicketLine corte = TicketLineStore(temp.folder()).add(number, client, "BIA", "CORTE", {}, now).line;
    for (const Case& c : QList<Case>{{"33,33", "15", "28,33"},
                                     {"19,99", "33,33", "13,33"},
                                     {"10,00", "0,05", "10,00"}, // 9,995 is 10,00
                                     {"33,335", "0", "33,34"}}) {
        ServiceLineEditor editor(corte);
        ASSERT_TRUE(editor.setValue(c.value).done) << c.value;
        ASSERT_TRUE(editor.applyDiscount(c.percent).done) << c.percent;
        EXPECT_EQ(editor.line().value, money(c.shown)) << c.value << " less " << c.percent;
    }

    ServiceLineEditor editor(corte);
    ASSERT_TRUE(editor.setValue("33,33").done);
    ASSERT_TRUE(editor.applyDiscount("15").done);
    ASSERT_TRUE(editor.save(temp.folder(), client, today).done);
    EXPECT_EQ(field("TABE.mdb/TABE", "VL"), QStringList{"283300"});

    TicketEditor closing;
    closing.close(number, client, TicketLineStore(temp.folder()).openLines(number));
    closing.setPaymentForm("PIX");
    ASSERT_TRUE(closing.addPayment(payment(today, "28,33", destination::cash(), "SERVIÇOS", "PIX")).done);
    SaleRecorder recorder(temp.folder());
    const auto recorded = closing.record(recorder, today, "SALÃO BELA");
    ASSERT_TRUE(recorded.recorded) << recorded.message.toStdString();
    EXPECT_EQ(field("regi.mdb/regi", "subtot || '|' || total"), QStringList{"283300|283300"});
    EXPECT_EQ(field("Caixa.Mdb/CADA", "A5"), QStringList{"283300"});
    EXPECT_EQ(field("FECHA.mdb/CADA", "TOTAL"), QStringList{"283300"});
}

// A bar code read into a quantity field, or an amount with too many digits, is refused with a
// message and changes nothing; it never overflows the sums a sale adds up.
TEST_F(TicketRecordsTest, TooLargeAQuantityOrAmountIsRefused)
{
    const auto discount = TicketEditor::Adjustment::Discount;
    TicketEditor editor;
    const TicketEditor::Product esmalte{"00007", "ESMALTE", money("10"), std::nullopt, Percent()};
    const TicketEditor::Product jewel{"00008", "TIARA", money("990.000.000"), std::nullopt, Percent()};
    struct Case
    {
        const char* quantity;
        TicketEditor::Product product;
        QString message;
    };
    for (const Case& c : QList<Case>{{"7891234567895", esmalte, salelimits::quantityTooLarge()},
                                     {"1.000.000", esmalte, salelimits::quantityTooLarge()},
                                     {"999.999", jewel, salelimits::amountTooLarge()},
                                     {"2", jewel, salelimits::amountTooLarge()}}) {
        const auto r = editor.addProduct(c.quantity, c.product, "BIA", "", discount);
        EXPECT_FALSE(r.done) << c.quantity;
        EXPECT_EQ(r.message, c.message) << c.quantity;
        EXPECT_EQ(r.focus, TicketEditor::Field::Quantity) << c.quantity;
    }
    EXPECT_TRUE(editor.lines().isEmpty());
    // Up to the limits a line is taken; one more that would carry the total past them is not.
    ASSERT_TRUE(editor.addProduct("999.999", esmalte, "BIA", "", discount).done);
    ASSERT_TRUE(editor.addProduct("1", jewel, "BIA", "", discount).done);
    EXPECT_EQ(editor.total(), money("999.999.990"));
    EXPECT_EQ(editor.addProduct("1", esmalte, "BIA", "", discount).message, salelimits::amountTooLarge());
    EXPECT_EQ(editor.lines().size(), 2);

    EXPECT_EQ(editor.setReceived("1.000.000.000").message, salelimits::amountTooLarge());
    EXPECT_EQ(editor.addPayment(payment(today, "1.000.000.000", destination::cash(), "", "PIX")).message,
              salelimits::amountTooLarge());
    EXPECT_TRUE(editor.payments().isEmpty());
    const QString number = TicketHeaderStore(temp.folder()).open(client, today).header.number;
    ServiceLineEditor line(TicketLineStore(temp.folder()).add(number, client, "BIA", "CORTE", {}, now).line);
    EXPECT_EQ(line.setValue("7.891.234.567.895").message, salelimits::amountTooLarge());
    EXPECT_EQ(line.setTip("7.891.234.567.895").message, salelimits::amountTooLarge());
    EXPECT_EQ(line.line().value, money("50"));
}

// A tip is booked as an open payable to the professional, with the line's change, as one unit.
TEST_F(TicketRecordsTest, ATipIsBookedWithTheLine)
{
    const QString number = TicketHeaderStore(temp.folder()).open(client, today).header.number;
    ServiceLineEditor editor(
        TicketLineStore(temp.folder()).add(number, client, "BIA", "CORTE", {}, now).line);
    ASSERT_TRUE(editor.setTip("5").done);
    ASSERT_TRUE(editor.save(temp.folder(), client, today).done);
    const auto tip = AccountEntryStore(temp.folder(), AccountEntryStore::payablesFile()).load("000001");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->amount, money("5"));
    EXPECT_EQ(tip->party, "BIA");
    EXPECT_EQ(tip->form, client);
    EXPECT_EQ(tip->document, number);
    EXPECT_EQ(tip->description, "CORTE");
    EXPECT_EQ(tip->plan, "CX EXTRA");
    EXPECT_TRUE(tip->isOpen());
}

// "Exclui lançamento" takes the open tip that the line booked with it, so the salon never pays a
// tip on a service no longer on the ticket. A tip names its ticket, service and professional, not
// its line: the line's tips are those of its service whose professional no other open line of the
// ticket holds with that service. A paid tip refuses the deletion, every file as it was.
TEST_F(TicketRecordsTest, DeletingALineTakesTheOpenTipItBookedAndRefusesAPaidOne)
{
    const QString number = TicketHeaderStore(temp.folder()).open(client, today).header.number;
    TicketLineStore lines(temp.folder());
    // Books a tip on a new line of the ticket; the tip's professional may differ from the line's
    // when the line's professional is changed afterwards.
    auto lineWithTip = [&](const QString& service, const QString& professional, const char* tip,
                           const QString& changedTo = {}) {
        ServiceLineEditor editor(lines.add(number, client, professional, service, {}, now).line);
        EXPECT_TRUE(editor.setTip(QString::fromLatin1(tip)).done);
        EXPECT_TRUE(editor.save(temp.folder(), client, today).done);
        if (changedTo.isEmpty())
            return editor.line();
        ServiceLineEditor change(editor.line());
        change.setProfessional(changedTo);
        EXPECT_TRUE(change.save(temp.folder(), client, today).done);
        return change.line();
    };
    const TicketLine bia = lineWithTip("CORTE", "BIA", "5");              // 000001
    const TicketLine cau = lineWithTip("CORTE", "CAU", "3");              // 000002
    const TicketLine changed = lineWithTip("ESCOVA", "CAU", "2", "DANI"); // 000003
    const TicketLine twin1 = lineWithTip("HIDRATAÇÃO", "BIA", "4");       // 000004
    const TicketLine twin2 = lineWithTip("HIDRATAÇÃO", "BIA", "0");
    const TicketLine plain = lineWithTip("ESCOVA", "BIA", "0");
    {
        // Another ticket's tip of the same service and professional, and a bill typed by hand.
        AccountEntry other;
        other.state = AccountEntry::open();
        other.document = number;
        other.amount = money("12");
        other.party = "CAU";
        other.description = "CORTE";
        DataFile payables(temp.folder(), AccountEntryStore::payablesFile());
        Transaction tx(payables);
        AccountEntryStore::post(tx, AccountEntryStore::payablesFile(), other,
                                ServiceLineEditor::tipSource("00000077"));
        AccountEntryStore::post(tx, AccountEntryStore::payablesFile(), other);
        tx.commit();
    }
    auto payables = [&] { return field("Pagar.mdb/CADA", "CODIGO"); };
    ASSERT_EQ(payables(), QStringList({"000001", "000002", "000003", "000004", "000005", "000006"}));

    struct Case
    {
        TicketLine line;
        QStringList payablesAfter;
    };
    const QList<Case> cases = {
        // BIA's CORTE stays on the ticket: CAU's tip only.
        {cau, {"000001", "000003", "000004", "000005", "000006"}},
        // The ESCOVA left is BIA's: the tip given to CAU before the line went to DANI goes.
        {changed, {"000001", "000004", "000005", "000006"}},
        // A line with no tip of its own takes none.
        {plain, {"000001", "000004", "000005", "000006"}},
        // Two HIDRATAÇÃO by BIA: the tip may be the other line's, and stays with it…
        {twin1, {"000001", "000004", "000005", "000006"}},
        // …until that line goes too.
        {twin2, {"000001", "000005", "000006"}},
    };
    for (const Case& c : cases) {
        const auto r = ServiceLineEditor(c.line).remove(temp.folder());
        EXPECT_TRUE(r.done) << r.message.toStdString();
        EXPECT_EQ(payables(), c.payablesAfter) << c.line.service.toStdString();
    }

    const auto paid = PayableSettlement(temp.folder()).settle({"000001", today.addDays(3), money("5"), true});
    ASSERT_TRUE(paid.ok) << paid.message.toStdString();
    const QStringList settled = everyDataFile(temp.folder());
    const auto refused = ServiceLineEditor(bia).remove(temp.folder());
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.message,
              "O serviço CORTE da comanda 00000001 tem a caixinha de BIA (conta a pagar 000001, 5,00) "
              "paga em 05/03/2026: estorne o pagamento antes de excluir o serviço (em \"Contas a Pagar\", "
              "\"Pesquisa\": informe 000001 em \"NR DE CONTROLE:\" e clique em \"Estorna baixa\"). Nada foi "
              "excluído.");
    EXPECT_EQ(everyDataFile(temp.folder()), settled);
    EXPECT_EQ(lines.openLines(number), QList<TicketLine>{bia});

    // Reopened by hand in "Contas a Pagar" (its date of payment emptied): the payment's cash debit
    // is still in the book, so the line is still refused, and goes once the payment is reversed.
    AccountEntryStore store(temp.folder(), AccountEntryStore::payablesFile());
    AccountEntry reopened = *store.load(QStringLiteral("000001"));
    const AccountEntry shown = reopened;
    reopened.settled = QDate();
    ASSERT_TRUE(store.save(reopened, shown).ok);
    ASSERT_TRUE(store.load(QStringLiteral("000001"))->isOpen());
    const QStringList reopenedFiles = everyDataFile(temp.folder());
    const auto stillRefused = ServiceLineEditor(bia).remove(temp.folder());
    EXPECT_FALSE(stillRefused.done);
    EXPECT_EQ(stillRefused.message,
              "O serviço CORTE da comanda 00000001 tem a caixinha de BIA (conta a pagar 000001, 5,00) "
              "reaberta sem estornar o seu pagamento, que ainda tem o lançamento 0000001 do caixa: estorne o "
              "pagamento antes de excluir o serviço (em \"Contas a Pagar\", \"Pesquisa\": informe 000001 em "
              "\"NR DE CONTROLE:\" e clique em \"Estorna baixa\"). Nada foi excluído.");
    EXPECT_EQ(everyDataFile(temp.folder()), reopenedFiles);

    const auto reversed = PayableSettlement(temp.folder()).reverse(QStringLiteral("000001"));
    ASSERT_TRUE(reversed.ok) << reversed.message.toStdString();
    const auto removed = ServiceLineEditor(bia).remove(temp.folder());
    EXPECT_TRUE(removed.done) << removed.message.toStdString();
    EXPECT_TRUE(lines.openLines(number).isEmpty());
    EXPECT_TRUE(field("Caixa.Mdb/CADA", "CODIGO").isEmpty());
}

// The product block: discount up to the product's maximum, surcharge only on a product that has
// one, the stock warning, and the totals.
TEST_F(TicketRecordsTest, ProductLinesFollowTheirDiscountRules)
{
    struct Case
    {
        const char* name;
        const char* maxDiscount;
        const char* percent;
        TicketEditor::Adjustment adjustment;
        const char* price; // nullptr: refused
    };
    const auto discount = TicketEditor::Adjustment::Discount;
    const auto surcharge = TicketEditor::Adjustment::Surcharge;
    const QList<Case> cases = {
        {"discount at the maximum", "10", "10", discount, "22,50"},
        {"discount above the maximum", "10", "10,5", discount, nullptr},
        {"any discount without a maximum", "0", "5", discount, nullptr},
        {"no discount", "0", "", discount, "25,00"},
        {"surcharge without a maximum", "0", "10", surcharge, "25,00"},
        {"surcharge with a maximum", "10", "10", surcharge, "27,50"},
    };
    for (const Case& c : cases) {
        TicketEditor editor;
        TicketEditor::Product p{"00009", "XAMPU", money("25"), std::nullopt,
                                Percent::parse(c.maxDiscount).value()};
        const auto r = editor.addProduct("2", p, "BIA", c.percent, c.adjustment);
        if (!c.price) {
            EXPECT_FALSE(r.done) << c.name;
            EXPECT_EQ(r.message, TicketEditor::discountTooHigh()) << c.name;
            continue;
        }
        ASSERT_TRUE(r.done) << c.name;
        EXPECT_EQ(editor.lines()[0].unitPrice, money(c.price)) << c.name;
        EXPECT_EQ(editor.products(), money(c.price).timesInt(2)) << c.name;
    }

    TicketEditor editor;
    TicketEditor::Product p{"00009", "XAMPU", money("25"), Quantity::fromUnits(2), Percent()};
    const auto warned = editor.addProduct("3", p, "BIA", "", discount);
    EXPECT_TRUE(warned.done);
    EXPECT_EQ(warned.message, TicketEditor::stockShort());
    EXPECT_EQ(editor.addProduct("dois", p, "BIA", "", discount).message, TicketEditor::badQuantity());
    EXPECT_EQ(editor.addProduct("1", p, "", "", discount).message, TicketEditor::sellerMissing());
    EXPECT_TRUE(editor.addProduct("", {}, "", "", discount).toPayment);
    // A seller without a product looked up (none chosen, or a description of no product).
    TicketEditor::Product unknown;
    unknown.description = QStringLiteral("XAMPOO");
    for (const TicketEditor::Product& none : {TicketEditor::Product{}, unknown}) {
        const auto refused = editor.addProduct("1", none, "BIA", "", discount);
        EXPECT_FALSE(refused.done);
        EXPECT_EQ(refused.message, TicketEditor::productMissing());
        EXPECT_EQ(refused.focus, TicketEditor::Field::Product);
    }
    EXPECT_EQ(editor.total(), money("75"));
    EXPECT_TRUE(editor.removeLine(0).done);
    EXPECT_EQ(editor.total(), Money());
}

TEST_F(TicketRecordsTest, ReceivedAmountGivesChangeOrWhatIsLeftToPlace)
{
    const QString number = openVisit(); // 80,00 of services
    TicketEditor editor;
    editor.close(number, client, TicketLineStore(temp.folder()).openLines(number));
    EXPECT_FALSE(editor.removeLine(0).done); // a service is changed on the first tab
    struct Case
    {
        const char* received;
        const char* change;
        const char* remainder;
    };
    for (const Case& c :
         QList<Case>{{"100", "20", "0"}, {"50", "0", "30"}, {"80", "0", "0"}, {"", "0", "0"}}) {
        ASSERT_TRUE(editor.setReceived(c.received).done) << c.received;
        EXPECT_EQ(editor.change(), money(c.change)) << c.received;
        EXPECT_EQ(editor.remainder(), money(c.remainder)) << c.received;
    }
    EXPECT_EQ(editor.setReceived("abc").message, TicketEditor::badAmount());

    // A payment of nothing (one "< Lança" too many) is no payment line.
    EXPECT_EQ(editor.addPayment(payment(today, "0", destination::receivable(), "", "BOLETO")).message,
              SaleRecorder::paymentWithoutAmount());
    EXPECT_TRUE(editor.payments().isEmpty());
}

// A client's history: the sales-register lines of that name in any letter case, each distinct
// line once, oldest first; another client's lines stay out.
TEST_F(TicketRecordsTest, TheHistoryListsTheClientsDistinctLinesInDateOrder)
{
    addSaleLine(temp.folder(), "000002", client, today, "ESCOVA", money("30"),
                {{"profissi", "CAU"}, {"MEMO2", "x"}});
    addSaleLine(temp.folder(), "000001", "d'ávila", today.addDays(-3), "CORTE", money("50"),
                {{"profissi", "BIA"}});
    addSaleLine(temp.folder(), "000001", "d'ávila", today.addDays(-3), "CORTE", money("50"),
                {{"profissi", "BIA"}});
    addSaleLine(temp.folder(), "000003", "D'AVILA", today, "CORTE", money("50"));
    PurchaseHistoryModel history(temp.folder());
    history.showClient(client);
    QStringList shown;
    for (int r = 0; r < history.rowCount(); ++r) {
        const QStringList l = history.cells(r);
        shown << dates::fromDisplay(l[PurchaseHistoryModel::Date]).toString(Qt::ISODate) + u'|' +
                     l[PurchaseHistoryModel::Item] + u'|' + l[PurchaseHistoryModel::Value] + u'|' +
                     l[PurchaseHistoryModel::Professional] + u'|' + l[PurchaseHistoryModel::Note];
    }
    EXPECT_EQ(shown, QStringList({"2026-02-27|CORTE|50,00|BIA|", "2026-03-02|ESCOVA|30,00|CAU|x"}));
}

} // namespace
