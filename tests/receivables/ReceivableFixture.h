#pragma once

// The receivables of a small salon, shared by the core and the window tests of the receivables.

#include "support/KeptTotals.h"
#include "support/Records.h"
#include "support/TempFolder.h"

#include "accounts/AccountEntry.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/FixedPoint.h"
#include "data/Schema.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace tervix::test {

inline Money money(const char* text)
{
    return Money::parse(QString::fromUtf8(text)).value();
}

// One account written straight into Receber.mdb (or the accounts file named: Pagar.mdb), as
// another part of the program would write it. For a payable `client` is the payee and `form` the
// type.
struct Account
{
    const char* code;
    const char* state;
    QDate issued;
    QDate due;
    const char* client;
    const char* amount;
    const char* form = "DINHEIRO";
    const char* plan = "SERVIÇOS";
    QDate received = {};
    const char* amountReceived = "0";
    const char* document = "";
    const char* description = "CORTE";
};

inline void addAccount(DataFolder& folder, const Account& a,
                       const QString& file = QStringLiteral("Receber.mdb"))
{
    QVariantMap fields{{QStringLiteral("CODIGO"), QString::fromUtf8(a.code)},
                       {QStringLiteral("TP"), QString::fromUtf8(a.state)},
                       {QStringLiteral("C1"), a.issued},
                       {QStringLiteral("C2"), a.due},
                       {QStringLiteral("C3"), QString::fromUtf8(a.document)},
                       {QStringLiteral("C4"), QString::fromUtf8(a.form)},
                       {QStringLiteral("C5"), QVariant::fromValue(money(a.amount))},
                       {QStringLiteral("C6"), QString::fromUtf8(a.client)},
                       {QStringLiteral("C8"), QStringLiteral("SIM")},
                       {QStringLiteral("C9"), QString::fromUtf8(a.description)},
                       {QStringLiteral("C10"), QString::fromUtf8(a.plan)},
                       {QStringLiteral("C12"), QVariant::fromValue(Money())},
                       {QStringLiteral("C13"), QVariant::fromValue(Money())},
                       {QStringLiteral("C14"), QVariant::fromValue(money(a.amountReceived))}};
    if (a.received.isValid())
        fields.insert(QStringLiteral("C11"), a.received);
    insertRow(folder, file, QStringLiteral("CADA"), fields);
}

// Open and received accounts of March 2026 and around it, with the names and texts that break
// careless queries: a quote and accents, a "%" in a plan, a negative partial balance.
inline void addMarchAccounts(DataFolder& folder)
{
    for (const Account& a : std::initializer_list<Account>{
             {"000001", "A", {2026, 3, 1}, {2026, 3, 10}, "ANA SOUZA", "150,00", "DINHEIRO", "SERVIÇOS"},
             {"000002", "A", {2026, 2, 20}, {2026, 3, 31}, "D'ÁVILA", "80,00", "CHEQUE", "50% PROMOÇÃO"},
             {"000003",
              "B",
              {2026, 2, 1},
              {2026, 2, 20},
              "MARCOS",
              "200,00",
              "CARTÃO",
              "500 CLUBE",
              {2026, 3, 5},
              "190,00"},
             {"000004",
              "B",
              {2026, 3, 2},
              {2026, 3, 20},
              "MARIA",
              "60,00",
              "DINHEIRO",
              "SERVIÇOS",
              {2026, 4, 2},
              "60,00"},
             {"000005", "A", {2026, 3, 3}, {2026, 3, 1}, "MARIA", "-20,00", "SALDO", "SALDO"},
             {"000006", "A", {2026, 3, 4}, {2026, 4, 10}, "MARCOS", "45,50", "CHEQUE", "PRODUTOS"},
             {"000007", "A", {2026, 1, 5}, {2026, 3, 10}, "ROSA", "1.000,00", "DINHEIRO", "500 CLUBE"},
             {"000008",
              "B",
              {2026, 3, 6},
              {2026, 3, 8},
              "d'ávila",
              "30,00",
              "DINHEIRO",
              "SERVIÇOS",
              {2026, 3, 8},
              "30,00"},
         })
        addAccount(folder, a);
}

// The receivables and the cash book as an earlier version left them, written by a plain SQLite
// connection: no record of any settlement, the cash credits and rests naming the account they
// were written for, or nothing at all.
inline void writtenEarlier(const TempFolder& temp, const QString& file, const QString& sql)
{
    runAsAnotherProgram(temp.file(file), sql.toUtf8().constData());
}

// One of BIA's accounts (document "NF 9", due 20/03/2026): code, state, issued, form, amount,
// description, plan, date received (SQL: '2026-03-05' or NULL), amount received, source.
inline const QString EarlierAccount = QStringLiteral(
    "INSERT INTO CADA (CODIGO, TP, C1, C2, C3, C4, C5, C6, C8, C9, C10, C11, C12, C13, C14, NOMEBUSCA, "
    "ORIGEM) VALUES ('%1', '%2', '%3', '2026-03-20', 'NF 9', '%4', %5, 'BIA', 'SIM', '%6', '%7', %8, 0, 0, "
    "%9, 'bia', '%10');");
// A cash credit of a receipt of one of BIA's accounts, in cash: code, date, amount, history, source.
inline const QString EarlierCredit = QStringLiteral(
    "INSERT INTO CADA (CODIGO, A1, A2, A3, A4, A5, A6, PLANO, NOME, ORIGEM) VALUES ('%1', '%2', 'Crédito', "
    "'NF 9', 'DINHEIRO', %3, '%4', 'SERVIÇOS', '', '%5');");

// BIA's open account `code` of 100,00 for a CORTE received 60,00 in cash ("DINHEIRO" typed) on
// 05/03/2026 in the receivables search of the version before settlements kept a record, as it
// wrote it: the account settled with that form, the discount and surcharge zero and 60,00
// received; the cash credit `credit`; the open rest `rest` of 40,00 for the same document, client
// and due date. The credit and the rest name the account ("recbus:000009").
inline void receivedInPartEarlier(const TempFolder& temp, const QString& code, const QString& rest,
                                  const QString& credit)
{
    const QString source = QStringLiteral("recbus:") + code;
    writtenEarlier(temp, QStringLiteral("Receber.mdb"),
                   QStringLiteral("UPDATE CADA SET TP = 'B', C4 = 'DINHEIRO', C11 = '2026-03-05', C12 = 0, "
                                  "C13 = 0, C14 = 600000 WHERE CODIGO = '%1';")
                           .arg(code) +
                       EarlierAccount.arg(rest, QStringLiteral("A"), QStringLiteral("2026-03-05"),
                                          AccountEntry::balanceMark(), QStringLiteral("400000"),
                                          AccountEntry::balanceDescription(), AccountEntry::balanceMark(),
                                          QStringLiteral("NULL"), QStringLiteral("0"), source));
    writtenEarlier(temp, QStringLiteral("Caixa.Mdb"),
                   EarlierCredit.arg(credit, QStringLiteral("2026-03-05"), QStringLiteral("600000"),
                                     QStringLiteral("CORTE-BIA"), source));
}

// Every row of a table, every field, in the order written: two snapshots are equal only when
// nothing at all changed.
inline QStringList tableRows(DataFolder& folder, const QString& file, const QString& table)
{
    DataFile f(folder, file);
    Rows q = f.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.record().fieldName(i) + u'=' + q.value(i).toString();
        rows << cells.join(u'|');
    }
    return rows;
}

// Every row of every table of every data file of the salon, each prefixed with its file and table:
// two snapshots are equal only when no file changed at all.
inline QStringList everyDataFile(DataFolder& folder)
{
    QStringList out;
    for (const FileDef& file : schema::dataFiles())
        for (const TableDef& table : file.tables)
            for (const QString& row : tableRows(folder, file.name, table.name))
                out << file.name + u'/' + table.name + u':' + row;
    return out;
}

} // namespace tervix::test
