/*
 * Fills four data files of a test folder with fixed rows and gives the helpers that turn readable
 * amounts and dates into column values. An amount goes from text through Money to its raw integer,
 * and a date through the dates helper. The rows are written with plain INSERT statements, and the
 * folded names are filled in last, once every row is there. Tests compare against sums worked out
 * from these rows, so a changed amount, date or spelling changes their expected figures too.
 */
#pragma once

// The books of a salon where MARIA has receivables, cash entries, tickets and sales, beside rows
// of other clients and other spellings of her name. Shared by the core and the window tests.

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/FixedPoint.h"
#include "support/Records.h"

namespace tervix::test {

// Takes the parsed value without checking it, so the text must be a valid amount with a decimal
// comma, such as "100,005".
inline Money money(const char* text)
{
    return Money::parse(QString::fromLatin1(text)).value();
}

// The stored form of an amount: ten-thousandths.
inline QVariant stored(const char* text)
{
    // "100,005" becomes 1000050. The cast gives QVariant a 64-bit integer whatever integer type
    // raw() returns.
    return QVariant(qlonglong(money(text).raw()));
}

inline QVariant day(int y, int m, int d)
{
    return dates::bindable(QDate(y, m, d));
}

// Values are bound by position, so a row's list must keep the column order of its INSERT.
inline void fillBooks(DataFolder& folder)
{
    DataFile receivables(folder, QStringLiteral("Receber.mdb"));
    const QString addReceivable =
        QStringLiteral("INSERT INTO CADA (CODIGO, C6, TP, C2, C3, C5) VALUES (?, ?, ?, ?, ?, ?)");
    receivables.exec(addReceivable,
                     {"000001", "MARIA", "A", day(2026, 1, 10), "00000012", stored("100,005")});
    // In this file the lower-case spelling still counts as MARIA, unlike in the cash book below.
    receivables.exec(addReceivable, {"000002", "maria", "A", day(2026, 2, 10), "00000013", stored("50,005")});
    receivables.exec(addReceivable, {"000003", "MARIA", "B", day(2025, 12, 1), "00000009", stored("30,00")});
    // MARIANA begins with MARIA, so a match on the start of the name would add 999,00.
    receivables.exec(addReceivable,
                     {"000004", "MARIANA", "A", day(2026, 1, 10), "00000014", stored("999,00")});
    receivables.exec(addReceivable, {"000005", "ANA", "B", day(2026, 1, 10), "00000015", stored("999,00")});

    DataFile cash(folder, QStringLiteral("Caixa.Mdb"));
    const QString addCash = QStringLiteral("INSERT INTO CADA (CODIGO, A6, A5, A2) VALUES (?, ?, ?, ?)");
    cash.exec(addCash, {"0000001", "MARIA", stored("20,00"), "C"});
    cash.exec(addCash, {"0000002", "MARIA", stored("5,00"), "D"}); // a debit counts like a credit
    // The cash book is matched on the exact name: this spelling, or the one with a trailing blank,
    // would lift the received total from 55,00 to 1055,00.
    cash.exec(addCash, {"0000003", "Maria", stored("1000,00"), "C"});
    cash.exec(addCash, {"0000004", "MARIA ", stored("1000,00"), "C"});
    cash.exec(addCash, {"0000005", "ANA", stored("1000,00"), "C"});

    DataFile tickets(folder, QStringLiteral("FECHA.mdb"));
    const QString addTicket =
        QStringLiteral("INSERT INTO CADA (CODIGO, A2, DATA, TOTAL, TP) VALUES (?, ?, ?, ?, ?)");
    tickets.exec(addTicket, {"00000001", "MARIA", day(2026, 3, 1), stored("80,00"), "FECHADO"});
    tickets.exec(addTicket, {"00000002", "maria", day(2026, 3, 5), stored("120,00"), "ABERTO"});
    // Older than the other two, so it counts as a ticket but must not become the last visit.
    tickets.exec(addTicket, {"00000003", "MARIA", day(2025, 12, 20), stored("40,00"), "FECHADO"});
    tickets.exec(addTicket, {"00000004", "MARIA JOSÉ", day(2026, 3, 2), stored("70,00"), "FECHADO"});

    DataFile sales(folder, QStringLiteral("regi.mdb"));
    const QString addLine =
        QStringLiteral("INSERT INTO regi (data, CLI, produto, subtot, profissi, nr, total, pagamento) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // Two lines of one sale: 50,00 + 30,00 make the 80,00 that both carry as the sale's total.
    sales.exec(addLine, {day(2026, 3, 1), "MARIA", "CORTE", stored("50,00"), "JU", "000001", stored("80,00"),
                         "DINHEIRO"});
    sales.exec(addLine, {day(2026, 3, 1), "MARIA", "ESCOVA", stored("30,00"), "JU", "000001", stored("80,00"),
                         "DINHEIRO"});
    sales.exec(addLine, {day(2026, 3, 5), "maria", "COLORAÇÃO", stored("120,00"), "BIA", "000002",
                         stored("120,00"), "CARTÃO"});
    sales.exec(addLine, {day(2026, 4, 1), "MARIA", "CORTE", stored("50,00"), "JU", "000003", stored("50,00"),
                         "DINHEIRO"});
    // Dated inside the first days of March, so only the name keeps it out of MARIA's period.
    sales.exec(addLine, {day(2026, 3, 2), "MARIA JOSÉ", "CORTE", stored("70,00"), "JU", "000004",
                         stored("70,00"), "DINHEIRO"});
    // The rows are written as another tool would, without the folded copies of the names.
    fillFoldedNames(folder);
}

} // namespace tervix::test
