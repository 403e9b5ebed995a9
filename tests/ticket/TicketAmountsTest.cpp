/*
 * Checks what becomes of figures that plain SQL has put into a ticket's files. Both tests start
 * from the ticket that fillTicket stores and then spoil a field of it. The first hands
 * expectRefused a table of cases, each pairing an UPDATE with the reading that must refuse its
 * result; header, serviceLine and saleLine build the cases, one helper per file. The second spoils
 * a total and a subtotal itself and expects the list models to keep the row and mark that cell.
 */
#include "support/AnotherTool.h"
#include "support/Records.h"
#include "support/RefusedAmounts.h"
#include "support/TempFolder.h"

#include "data/DataFolder.h"
#include "ticket/PurchaseHistory.h"
#include "ticket/PurchaseHistoryModel.h"
#include "ticket/SaleLineStore.h"
#include "ticket/TicketHeaderStore.h"
#include "ticket/TicketLineStore.h"
#include "ticket/TicketListModel.h"

#include <gtest/gtest.h>

using namespace tervix;
using namespace tervix::test;

namespace {

const QString Maria = QStringLiteral("MARIA");
// The UPDATE statements below spell this number out, so a new value here has to go there too;
// otherwise they match no row and spoil nothing.
const QString Ticket = QStringLiteral("00000001");

// MARIA's open ticket 00000001 of 2026-03-02 (services 50,00, products 18,00, 5 points), its
// service line (the file's first row) and one of its sale lines (000001: 2 at 9,00).
void fillTicket(DataFolder& folder)
{
    // The figures agree across the three files: the header's 68 is 50 + 18, the service row holds
    // the 50 and the sale line holds 2 x 9 = 18.
    addTicket(folder, Ticket, Maria, QDate(2026, 3, 2), Money::fromUnits(68),
              {{QStringLiteral("TP"), QStringLiteral("ABERTO")},
               {QStringLiteral("s"), QVariant::fromValue(Money::fromUnits(50))},
               {QStringLiteral("p"), QVariant::fromValue(Money::fromUnits(18))},
               {QStringLiteral("PONTOS"), qlonglong(Quantity::fromUnits(5).raw())}});
    // The ID is set by hand because serviceLine finds this row by ID = 1 and expects it to be
    // named "linha 1".
    insertRow(folder, QStringLiteral("TABE.mdb"), QStringLiteral("TABE"),
              {{QStringLiteral("ID"), 1},
               {QStringLiteral("A1"), Ticket},
               {QStringLiteral("A2"), Maria},
               {QStringLiteral("A4"), QStringLiteral("CORTE")},
               {QStringLiteral("VL"), QVariant::fromValue(Money::fromUnits(50))},
               {QStringLiteral("QT"), qlonglong(Quantity::fromUnits(1).raw())},
               {QStringLiteral("TP"), QStringLiteral("ABERTO")},
               {QStringLiteral("DATA"), QDate(2026, 3, 2)}});
    addSaleLine(folder, QStringLiteral("000001"), Maria, QDate(2026, 3, 2), QStringLiteral("ESMALTE"),
                Money::fromUnits(18),
                {{QStringLiteral("NRF"), Ticket},
                 {QStringLiteral("quant"), qlonglong(Quantity::fromUnits(2).raw())},
                 {QStringLiteral("vlunit"), QVariant::fromValue(Money::fromUnits(9))},
                 {QStringLiteral("tt1"), QVariant::fromValue(Money::fromUnits(50))},
                 {QStringLiteral("tt2"), QVariant::fromValue(Money::fromUnits(18))}});
}

// The field name is joined with + and not put in with arg(), which would fill the %1 that has to
// stay open for the spoiling value: "TOTAL" gives UPDATE CADA SET TOTAL = %1 WHERE CODIGO =
// '00000001'.
RefusedAmount header(const char* figure, const QString& field, std::function<void(DataFolder&)> read)
{
    return {
        figure, fillTicket, "FECHA.mdb",    "UPDATE CADA SET " + field + " = %1 WHERE CODIGO = '00000001'",
        field,  Ticket,     std::move(read)};
}
RefusedAmount serviceLine(const char* figure, const QString& field, std::function<void(DataFolder&)> read)
{
    return {figure, fillTicket, "TABE.mdb",     "UPDATE TABE SET " + field + " = %1 WHERE ID = 1",
            field,  "linha 1",  std::move(read)};
}
// A sale line is both found and named by its own nr, 000001, not by its ticket's number.
RefusedAmount saleLine(const char* figure, const QString& field, std::function<void(DataFolder&)> read)
{
    return {figure, fillTicket, "regi.mdb",     "UPDATE regi SET " + field + " = %1 WHERE nr = '000001'",
            field,  "000001",   std::move(read)};
}

} // namespace

// A ticket's stored header and lines, read to be shown, totalled, recorded or undone, and the
// client's purchase history are refused over a value another tool stored past the guards, naming
// the file, the field and the row, instead of being made over it.
TEST(TicketAmounts, EveryFigureOverAValueTheFilesRefuseIsRefusedNamingItsRow)
{
    // These readings drop their result, since only the refusal counts.
    const auto load = [](DataFolder& f) { TicketHeaderStore(f).load(Ticket); };
    const auto lines = [](DataFolder& f) { TicketLineStore(f).allLines(Ticket); };
    const auto sold = [](DataFolder& f) { SaleLineStore(f).linesOf(Ticket); };
    // Readings of one table still get cases of their own: load, openTickets and openTicketOf all
    // read the header, and a refusal by one says nothing about the others.
    expectRefused({
        header("header: total", "TOTAL", load),
        header("header: services", "s", load),
        header("header: products", "p", load),
        header("header: points", "PONTOS", load),
        header("open tickets", "TOTAL", [](DataFolder& f) { TicketHeaderStore(f).openTickets(); }),
        header("the client's open ticket", "p",
               [](DataFolder& f) { TicketHeaderStore(f).openTicketOf(Maria); }),
        serviceLine("service lines: value", "VL", lines),
        serviceLine("service lines: quantity", "QT", lines),
        serviceLine("open service lines", "VL", [](DataFolder& f) { TicketLineStore(f).openLines(Ticket); }),
        serviceLine("one service line", "VL", [](DataFolder& f) { TicketLineStore(f).load(1); }),
        saleLine("sale lines: total", "total", sold),
        saleLine("sale lines: services", "tt1", sold),
        saleLine("sale lines: products", "tt2", sold),
        saleLine("sale lines: quantity", "quant", sold),
        saleLine("sale lines: unit price", "vlunit", sold),
        saleLine("sale lines: subtotal", "subtot", sold),
        saleLine("purchase history", "subtot", [](DataFolder& f) { PurchaseHistory(f).of(Maria); }),
    });
}

// The lists of tickets and of a client's purchases show an amount beyond the program's bound as
// "valor inválido", as they show one that is no integer, and go on with the other cells.
TEST(TicketAmounts, TheListsShowAnAmountBeyondTheBoundAsInvalid)
{
    TempFolder temp;
    fillTicket(temp.folder());
    // Amounts are stored with four decimals (50,00 is 500000), so 9999999999901 is
    // 999.999.999,9901, one step above 999.999.999,99.
    storeAsAnotherTool(temp.file(QStringLiteral("FECHA.mdb")),
                       QStringLiteral("UPDATE CADA SET TOTAL = 9999999999901 WHERE CODIGO = '00000001'"));
    storeAsAnotherTool(temp.file(QStringLiteral("regi.mdb")),
                       QStringLiteral("UPDATE regi SET subtot = 9999999999901 WHERE nr = '000001'"));

    TicketListModel tickets(temp.folder(),
                            {"Data", "Comanda", "Cliente", "Serviços", "Produtos", "Total", "Situação"});
    // The period has to take in 2 March, the ticket's day, or the list would have no row to check.
    tickets.showPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(tickets.rowCount(), 1);
    EXPECT_EQ(tickets.cells(0).value(TicketListModel::Total), QStringLiteral("valor inválido"));
    EXPECT_EQ(tickets.cells(0).value(TicketListModel::Services), QStringLiteral("50,00"));

    PurchaseHistoryModel purchases(temp.folder());
    purchases.showClient(Maria);
    ASSERT_EQ(purchases.rowCount(), 1);
    EXPECT_EQ(purchases.cells(0).value(PurchaseHistoryModel::Value), QStringLiteral("valor inválido"));
    EXPECT_EQ(purchases.cells(0).value(PurchaseHistoryModel::Item), QStringLiteral("ESMALTE"));
}
