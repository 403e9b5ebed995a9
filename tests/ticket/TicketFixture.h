#pragma once

// A small salon for the ticket's tests: two services, a product in stock, and a way to see every
// row of every file a sale touches.

#include "receivables/ReceivableFixture.h"
#include "support/TempFolder.h"

#include "data/DataFile.h"
#include "data/FixedPoint.h"
#include "ticket/SaleRecorder.h"
#include "ticket/TicketEditor.h"
#include "ticket/TicketHeaderStore.h"
#include "ticket/TicketLineStore.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <gtest/gtest.h>

namespace tervix::test {

struct TicketFixture : ::testing::Test
{
    TempFolder temp;
    const QDate today{2026, 3, 2};
    const QDateTime now{today, QTime(9, 15)};
    const QString client = QStringLiteral("D'ÁVILA");

    // The files a recording touches, as "file/table".
    static QStringList touchedTables()
    {
        return {"FECHA.mdb/CADA",   "TABE.mdb/TABE",  "regi.mdb/regi",     "produ.mdb/CLIENTE",
                "ponto3.mdb/PONTO", "Caixa.Mdb/CADA", "cartao.mdb/cartao", "Receber.mdb/CADA"};
    }

    void SetUp() override
    {
        insertRow(temp.folder(), "FILI.mdb", "FILI",
                  {{"A1", "CORTE"}, {"A2", QVariant::fromValue(money("50"))}});
        insertRow(temp.folder(), "FILI.mdb", "FILI",
                  {{"A1", "ESCOVA"}, {"A2", QVariant::fromValue(money("30"))}});
        insertRow(temp.folder(), "produ.mdb", "CLIENTE",
                  {{"CD", "00007"},
                   {"A1", "ESMALTE"},
                   {"A8", QVariant::fromValue(money("10"))},
                   {"A9", QVariant::fromValue(money("5"))},
                   {"des", QVariant::fromValue(money("10"))}});
    }

    QStringList rows(const QString& fileAndTable)
    {
        return tableRows(temp.folder(), fileAndTable.section(u'/', 0, 0), fileAndTable.section(u'/', 1));
    }
    // The salon as the eight files hold it.
    QStringList salon()
    {
        QStringList out;
        for (const QString& t : touchedTables())
            for (const QString& r : rows(t))
                out << t + u':' + r;
        return out;
    }
    // One field of the rows of a table, in order.
    QStringList field(const QString& fileAndTable, const QString& name,
                      const QString& where = QStringLiteral("1"))
    {
        DataFile f(temp.folder(), fileAndTable.section(u'/', 0, 0));
        return f.column(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid")
                            .arg(name, fileAndTable.section(u'/', 1), where));
    }

    // Opens a ticket for the client and adds the two services.
    QString openVisit()
    {
        const auto opened = TicketHeaderStore(temp.folder()).open(client, today);
        EXPECT_TRUE(opened.opened) << opened.message.toStdString();
        TicketLineStore lines(temp.folder());
        EXPECT_TRUE(lines.add(opened.header.number, client, "BIA", "CORTE", "franja curta", now).added);
        EXPECT_TRUE(lines.add(opened.header.number, client, "CAU", "ESCOVA", "", now).added);
        return opened.header.number;
    }

    // The worked example's closing: the two services and two of the product, sold by BIA.
    TicketEditor closeVisit(const QString& number)
    {
        TicketEditor editor;
        editor.close(number, client, TicketLineStore(temp.folder()).openLines(number));
        TicketEditor::Product esmalte{"00007", "ESMALTE", money("10"), Quantity::fromUnits(5),
                                      Percent::fromUnits(10)};
        EXPECT_TRUE(editor.addProduct("2", esmalte, "BIA", "", TicketEditor::Adjustment::Discount).done);
        editor.setPaymentForm("DINHEIRO");
        editor.setProfessional("BIA");
        editor.setMessage("Volte sempre!");
        return editor;
    }

    static PaymentLine payment(const QDate& due, const char* amount, const QString& destination,
                               const char* plan, const char* form)
    {
        return {due, money(amount), {}, destination, QString::fromUtf8(plan), QString::fromUtf8(form)};
    }

    // The visit opened, closed and recorded, paid 40,00 in cash, 30,00 by card and 30,00 on
    // account: its number.
    QString recordVisitPaidThreeWays()
    {
        const QString number = openVisit();
        TicketEditor editor = closeVisit(number);
        editor.addPayment(payment(today, "40", destination::cash(), "SERVIÇOS", "PIX"));
        editor.addPayment(payment(today, "30", destination::card(), "", "VISA"));
        editor.addPayment(payment(today.addDays(30), "30", destination::receivable(), "SERVIÇOS", "BOLETO"));
        SaleRecorder recorder(temp.folder());
        EXPECT_TRUE(editor.record(recorder, today, "SALÃO BELA").recorded);
        return number;
    }
};

} // namespace tervix::test
