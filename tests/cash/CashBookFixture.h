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

} // namespace tervix::test
