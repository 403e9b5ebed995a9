#include "support/Records.h"
#include "support/RefusedAmounts.h"

#include "clients/ClientHistory.h"
#include "clients/Loyalty.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Transaction.h"

#include <gtest/gtest.h>

using namespace tervix;
using namespace tervix::test;

namespace {

const QString Maria = QStringLiteral("MARIA");

// MARIA's books: an open receivable (000001) and a settled one (000002), a cash credit under her
// name (0000001), a sale line (000001) and a ticket (00000001) in March 2026, and 10 points.
void fillClientBooks(DataFolder& folder)
{
    addReceivable(folder, QStringLiteral("000001"), Maria, QDate(2026, 3, 10), Money::fromUnits(50),
                  QStringLiteral("A"));
    addReceivable(folder, QStringLiteral("000002"), Maria, QDate(2026, 2, 10), Money::fromUnits(30),
                  QStringLiteral("B"));
    addCashEntry(folder, QStringLiteral("0000001"), QDate(2026, 3, 1), QStringLiteral("C"),
                 Money::fromUnits(20), Maria);
    addSaleLine(folder, QStringLiteral("000001"), Maria, QDate(2026, 3, 2), QStringLiteral("CORTE"),
                Money::fromUnits(50));
    addTicket(folder, QStringLiteral("00000001"), Maria, QDate(2026, 3, 2), Money::fromUnits(50));
    insertRow(folder, QStringLiteral("ponto3.mdb"), QStringLiteral("PONTO"),
              {{QStringLiteral("NOME"), Maria},
               {QStringLiteral("PONTO"), qlonglong(Quantity::fromUnits(10).raw())}});
}

RefusedAmount clientFigure(const char* figure, const QString& file, const QString& store,
                           const QString& field, const QString& row, std::function<void(DataFolder&)> read,
                           bool balance = false)
{
    return {figure, fillClientBooks, file, store, field, row, std::move(read), balance};
}

} // namespace

// Every figure a client's books make from a stored amount (the history's totals and its period's
// lines and tickets, the points' balances, their redemption and a ticket's credit) is refused over
// a value another tool stored past the guards, naming the file, the field and the row.
TEST(ClientAmounts, EveryFigureOverAValueTheFilesRefuseIsRefusedNamingItsRow)
{
    const auto totals = [](DataFolder& f) { ClientHistory(f).totals(Maria); };
    const auto period = [](DataFolder& f) {
        ClientHistory(f).period(Maria, QDate(2026, 3, 1), QDate(2026, 3, 31));
    };
    const QString points = QStringLiteral("UPDATE PONTO SET PONTO = %1");
    expectRefused({
        clientFigure("to receive", "Receber.mdb", "UPDATE CADA SET C5 = %1 WHERE CODIGO = '000001'", "C5",
                     "000001", totals),
        clientFigure("received: settled accounts", "Receber.mdb",
                     "UPDATE CADA SET C5 = %1 WHERE CODIGO = '000002'", "C5", "000002", totals),
        clientFigure("received: cash book", "Caixa.Mdb", "UPDATE CADA SET A5 = %1 WHERE CODIGO = '0000001'",
                     "A5", "0000001", totals),
        clientFigure("period: line's subtotal", "regi.mdb", "UPDATE regi SET subtot = %1 WHERE nr = '000001'",
                     "subtot", "000001", period),
        clientFigure("period: sale's total", "regi.mdb", "UPDATE regi SET total = %1 WHERE nr = '000001'",
                     "total", "000001", period),
        clientFigure("period: tickets' total", "FECHA.mdb",
                     "UPDATE CADA SET TOTAL = %1 WHERE CODIGO = '00000001'", "TOTAL", "00000001", period),
        clientFigure(
            "points: balances", "ponto3.mdb", points, "PONTO", "linha 1",
            [](DataFolder& f) { loyalty::balances(f); }, true),
        clientFigure(
            "points: redeemed", "ponto3.mdb", points, "PONTO", "linha 1",
            [](DataFolder& f) { loyalty::redeem(f, Maria, Quantity::fromUnits(1)); }, true),
        clientFigure(
            "points: credited by a ticket", "ponto3.mdb", points, "PONTO", "linha 1",
            [](DataFolder& f) {
                DataFile file(f, QStringLiteral("ponto3.mdb"));
                Transaction tx(file);
                loyalty::credit(tx, Maria, Quantity::fromUnits(1));
            },
            true),
    });
}
