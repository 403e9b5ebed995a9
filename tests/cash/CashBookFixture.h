#pragma once

#include "support/TestContext.h"

#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/FixedPoint.h"

#include <QSqlQuery>

namespace tervix::test {

// A cash book written straight into Caixa.Mdb, as the cash window and the tickets would.
struct CashRow
{
    QDate date;
    QString operation;
    QString amount; // "1.234,56"
    QString history;
    QString document = QStringLiteral("00000001");
    QString form = QStringLiteral("DINHEIRO");
    QString plan = QStringLiteral("VENDAS");
    QString name = QStringLiteral("SALÃO D'ÁVILA");
};

inline void addCashRows(DataFolder& folder, const QList<CashRow>& rows)
{
    DataFile cash(folder, QStringLiteral("Caixa.Mdb"));
    for (const CashRow& r : rows) {
        const QString code = QStringLiteral("%1").arg(
            cash.scalar(QStringLiteral("SELECT COUNT(*) FROM CADA")).toInt() + 1, 7, 10, QChar(u'0'));
        cash.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A3, A4, A5, A6, PLANO, NOME) "
                                 "VALUES (?,?,?,?,?,?,?,?,?)"),
                  {code, dates::bindable(r.date), r.operation, r.document, r.form,
                   qlonglong(Money::parse(r.amount)->raw()), r.history, r.plan, r.name});
    }
}

// A large book written at once: entry i (1..count, code i) is a credit of i reais dated 1 January
// 2026 plus (7 i mod 30) days, so date order and code order differ, with the history "entrada i".
inline void addManyCashRows(DataFolder& folder, int count)
{
    DataFile cash(folder, QStringLiteral("Caixa.Mdb"));
    cash.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                             "INSERT INTO CADA (CODIGO, A1, A2, A3, A4, A5, A6, PLANO, NOME) "
                             "SELECT printf('%07d', i), date('2026-01-01', '+' || (i * 7 % 30) || ' days'), "
                             "'Crédito', '', 'DINHEIRO', i * 10000, 'entrada ' || i, 'VENDAS', '' FROM n"),
              {count});
}

// Card sales written at once: sale i (1..count, number i) is dated 1 March 2024 plus (i mod 10)
// days, paid with VISA for an even i and MASTER for an odd one, of i centavos, ticket i.
inline void addManyCardSales(DataFolder& folder, int count)
{
    DataFile cards(folder, QStringLiteral("cartao.mdb"));
    cards.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                              "INSERT INTO cartao (cd, data, comanda, cliente, cartao, valor, atendido) "
                              "SELECT i, date('2024-03-01', '+' || (i % 10) || ' days'), printf('%08d', i), "
                              "'D''ÁVILA', CASE i % 2 WHEN 0 THEN 'VISA' ELSE 'MASTER' END, i * 100, 'ANA' "
                              "FROM n"),
               {count});
}

} // namespace tervix::test
