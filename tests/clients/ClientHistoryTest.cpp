#include "support/TempFolder.h"

#include "clients/ClientHistory.h"
#include "data/DataFile.h"
#include "data/Dates.h"

#include <gtest/gtest.h>

using namespace tervix;

namespace {

Money money(const char* text)
{
    return Money::parse(QString::fromLatin1(text)).value();
}

// The stored form of an amount: ten-thousandths.
QVariant stored(const char* text)
{
    return QVariant(qlonglong(money(text).raw()));
}

QVariant day(int y, int m, int d)
{
    return dates::bindable(QDate(y, m, d));
}

// The books of a salon where MARIA has receivables, cash entries, tickets and sales, beside
// rows of other clients and other spellings of her name.
void fillBooks(DataFolder& folder)
{
    DataFile receivables(folder, QStringLiteral("Receber.mdb"));
    const QString addReceivable = QStringLiteral("INSERT INTO CADA (CODIGO, C6, TP, C2, C3, C5) VALUES (?, ?, ?, ?, ?, ?)");
    receivables.exec(addReceivable, {"000001", "MARIA", "A", day(2026, 1, 10), "00000012", stored("100,005")});
    receivables.exec(addReceivable, {"000002", "maria", "A", day(2026, 2, 10), "00000013", stored("50,005")});
    receivables.exec(addReceivable, {"000003", "MARIA", "B", day(2025, 12, 1), "00000009", stored("30,00")});
    receivables.exec(addReceivable, {"000004", "MARIANA", "A", day(2026, 1, 10), "00000014", stored("999,00")});
    receivables.exec(addReceivable, {"000005", "ANA", "B", day(2026, 1, 10), "00000015", stored("999,00")});

    DataFile cash(folder, QStringLiteral("Caixa.Mdb"));
    const QString addCash = QStringLiteral("INSERT INTO CADA (CODIGO, A6, A5, A2) VALUES (?, ?, ?, ?)");
    cash.exec(addCash, {"0000001", "MARIA", stored("20,00"), "C"});
    cash.exec(addCash, {"0000002", "MARIA", stored("5,00"), "D"}); // a debit counts like a credit
    cash.exec(addCash, {"0000003", "Maria", stored("1000,00"), "C"});
    cash.exec(addCash, {"0000004", "MARIA ", stored("1000,00"), "C"});
    cash.exec(addCash, {"0000005", "ANA", stored("1000,00"), "C"});

    DataFile tickets(folder, QStringLiteral("FECHA.mdb"));
    const QString addTicket = QStringLiteral("INSERT INTO CADA (CODIGO, A2, DATA, TOTAL, TP) VALUES (?, ?, ?, ?, ?)");
    tickets.exec(addTicket, {"00000001", "MARIA", day(2026, 3, 1), stored("80,00"), "FECHADO"});
    tickets.exec(addTicket, {"00000002", "maria", day(2026, 3, 5), stored("120,00"), "ABERTO"});
    tickets.exec(addTicket, {"00000003", "MARIA", day(2025, 12, 20), stored("40,00"), "FECHADO"});
    tickets.exec(addTicket, {"00000004", "MARIA JOSÉ", day(2026, 3, 2), stored("70,00"), "FECHADO"});

    DataFile sales(folder, QStringLiteral("regi.mdb"));
    const QString addLine = QStringLiteral("INSERT INTO regi (data, CLI, produto, subtot, profissi, nr, total, pagamento) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    sales.exec(addLine, {day(2026, 3, 1), "MARIA", "CORTE", stored("50,00"), "JU", "000001", stored("80,00"), "DINHEIRO"});
    sales.exec(addLine, {day(2026, 3, 1), "MARIA", "ESCOVA", stored("30,00"), "JU", "000001", stored("80,00"), "DINHEIRO"});
    sales.exec(addLine, {day(2026, 3, 5), "maria", "COLORAÇÃO", stored("120,00"), "BIA", "000002", stored("120,00"), "CARTÃO"});
    sales.exec(addLine, {day(2026, 4, 1), "MARIA", "CORTE", stored("50,00"), "JU", "000003", stored("50,00"), "DINHEIRO"});
    sales.exec(addLine, {day(2026, 3, 2), "MARIA JOSÉ", "CORTE", stored("70,00"), "JU", "000004", stored("70,00"), "DINHEIRO"});
}

} // namespace

TEST(ClientHistory, TotalsOfMaria)
{
    test::TempFolder temp;
    fillBooks(temp.folder());
    const auto t = ClientHistory(temp.folder()).totals(QStringLiteral("MARIA"));

    ASSERT_EQ(t.open.size(), 2); // the settled one and MARIANA's are not listed
    EXPECT_EQ(t.open[0].due, QDate(2026, 1, 10));
    EXPECT_EQ(t.open[0].document, QStringLiteral("00000012"));
    EXPECT_EQ(t.open[1].amount, money("50,005"));
    // 100,005 shows as 100,01; plus 50,005 is 150,015, shown 150,02.
    EXPECT_EQ(t.toReceive.toString(), QStringLiteral("150,02"));
    // 30,00 settled + 20,00 and 5,00 in the cash book under "MARIA" exactly.
    EXPECT_EQ(t.received.toString(), QStringLiteral("55,00"));
    EXPECT_EQ(t.tickets, 3);
    EXPECT_EQ(t.lastVisit, QDate(2026, 3, 5));
}

TEST(ClientHistory, NobodyAndEmptyBooksGiveZero)
{
    test::TempFolder temp;
    fillBooks(temp.folder());
    const auto t = ClientHistory(temp.folder()).totals(QStringLiteral("CLARA"));
    EXPECT_TRUE(t.open.isEmpty());
    EXPECT_TRUE(t.toReceive.isZero());
    EXPECT_TRUE(t.received.isZero());
    EXPECT_EQ(t.tickets, 0);
    EXPECT_FALSE(t.lastVisit.isValid());
}

TEST(ClientHistory, LinesAndTicketsOfAPeriodBothDaysIncluded)
{
    test::TempFolder temp;
    fillBooks(temp.folder());
    ClientHistory history(temp.folder());

    auto p = history.period(QStringLiteral("MARIA"), QDate(2026, 3, 1), QDate(2026, 3, 5));
    ASSERT_EQ(p.lines.size(), 3);
    EXPECT_EQ(p.lines[0].date, QDate(2026, 3, 1));
    EXPECT_EQ(p.lines[2].item, QStringLiteral("COLORAÇÃO"));
    EXPECT_EQ(p.lines[2].saleTotal, money("120,00"));
    EXPECT_EQ(p.lines[2].payment, QStringLiteral("CARTÃO"));
    EXPECT_EQ(p.ticketsTotal.toString(), QStringLiteral("200,00"));

    // Dates compare as dates across a month and year boundary (never as dd/mm/yyyy text).
    p = history.period(QStringLiteral("MARIA"), QDate(2025, 12, 15), QDate(2026, 3, 1));
    EXPECT_EQ(p.lines.size(), 2);
    EXPECT_EQ(p.ticketsTotal.toString(), QStringLiteral("120,00"));

    p = history.period(QStringLiteral("MARIA"), QDate(2026, 3, 5), QDate(2026, 3, 5));
    ASSERT_EQ(p.lines.size(), 1);
    EXPECT_EQ(p.ticketsTotal.toString(), QStringLiteral("120,00"));
}

TEST(ClientHistory, ShownTotalIsRoundedAfterEachAmount)
{
    Money shown;
    for (const char* a : {"0,005", "0,005", "0,005"})
        shown = ClientHistory::addToShownTotal(shown, money(a));
    EXPECT_EQ(shown.toString(), QStringLiteral("0,03")); // 0,01 then 0,02 then 0,03; exact sum 0,015
}
