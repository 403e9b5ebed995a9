#pragma once

// The receivables of a small salon, shared by the core and the window tests of the receivables.

#include "support/Records.h"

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
