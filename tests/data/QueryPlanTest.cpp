#include "support/TempFolder.h"

#include "banks/BankAccountStore.h"
#include "banks/BankStatement.h"
#include "banks/MovementListModel.h"
#include "cash/CardSales.h"
#include "cash/CashBook.h"
#include "clients/ClientHistory.h"
#include "clients/ReturnSearch.h"
#include "data/Codes.h"
#include "data/DataFile.h"
#include "data/Schema.h"
#include "products/ProductSales.h"
#include "products/StockLists.h"
#include "ticket/ClosedTickets.h"
#include "ticket/SaleLineStore.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

using namespace tervix;
using tervix::test::TempFolder;

// How the files answer the salon's main views, read with EXPLAIN QUERY PLAN on the statements the
// views themselves run: at ten years the books hold a million sale lines and hundreds of thousands
// of entries, so each view must reach its rows through an index search, never by reading a book
// from end to end. Indexes are chosen without statistics (the files carry no ANALYZE), so the
// plan does not depend on the rows present.

namespace {

struct Statement
{
    QString sql;
    QStringList plan; // the plan's lines, "SEARCH regi USING INDEX …"
};

// Records the plan of every SELECT run while it lives, on the connection and with the values of
// the real call.
class PlanRecorder
{
public:
    PlanRecorder()
    {
        DataFile::setStatementObserver(
            [this](DataFile& file, const QString& sql, const QVariantList& values) {
                if (!sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive))
                    return;
                Statement s{sql, {}};
                QSqlQuery q = file.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values);
                while (q.next())
                    s.plan << q.value(3).toString();
                m_statements << s;
            });
    }
    ~PlanRecorder() { DataFile::setStatementObserver({}); }
    PlanRecorder(const PlanRecorder&) = delete;
    PlanRecorder& operator=(const PlanRecorder&) = delete;

    QList<Statement> take() { return std::exchange(m_statements, {}); }

private:
    QList<Statement> m_statements;
};

// Each statement searches an index and reads no table from end to end, except the tables named
// in `scanned` (a whole list that the view shows, or a registry of a few rows).
void expectSearchesOnly(const QString& view, const QList<Statement>& statements,
                        const QStringList& scanned = {})
{
    static const QRegularExpression scan(QStringLiteral("^SCAN (\\S+)"));
    EXPECT_FALSE(statements.isEmpty()) << view.toStdString() << ": no statement was seen";
    for (const Statement& s : statements) {
        const QString shown = view + QStringLiteral("\n  ") + s.sql + QStringLiteral("\n  ") +
                              s.plan.join(QStringLiteral("\n  "));
        bool searched = false;
        for (const QString& line : s.plan) {
            searched = searched || line.startsWith(QStringLiteral("SEARCH "));
            const auto m = scan.match(line);
            if (m.hasMatch())
                EXPECT_TRUE(scanned.contains(m.captured(1))) << shown.toStdString();
        }
        EXPECT_TRUE(searched) << shown.toStdString();
    }
}

} // namespace

TEST(QueryPlans, TheMainViewsSearchTheirBooksThroughIndexes)
{
    TempFolder t;
    DataFolder& folder = t.folder();
    const QDate day(2026, 3, 5), from(2026, 3, 1), to(2026, 3, 31);
    PlanRecorder recorder;
    struct View
    {
        const char* name;
        std::function<void()> run;
        QStringList scanned;
    };
    const View views[] = {
        {"caixa do dia",
         [&] {
             CashBook book(folder);
             book.entriesOn(day);
             book.totalsOn(day);
             book.openReceivablesOn(day);
             book.totalsByPaymentForm(day, {QStringLiteral("DINHEIRO"), QStringLiteral("CARTÃO")});
         },
         {}},
        {"totais do cliente", [&] { ClientHistory(folder).totals(QStringLiteral("D'ÁVILA")); }, {}},
        {"histórico do cliente",
         [&] { ClientHistory(folder).period(QStringLiteral("D'ÁVILA"), from, to); },
         {}},
        // Every client is listed or not: the registry is read in code order, the register searched.
        {"clientes que não retornaram", [&] { returnsearch::clientsNotReturned(folder, from, to); }, {"c"}},
        {"vendas em cartão", [&] { cardsales::listByPeriod(folder, from, to); }, {}},
        {"saídas de produtos", [&] { stock::salesIssues(folder, from, to); }, {}},
        // Each line looks its professional up among the salon's few professionals.
        {"vendas de produtos", [&] { productsales::fillSalesBuffer(folder, from, to, QString()); }, {"f"}},
        {"extrato bancário",
         [&] {
             using namespace bankstatement;
             BankAccountStore(folder).findByKey(QStringLiteral("abc"));
             for (DateField field : {DateField::Operation, DateField::Due}) {
                 MovementListModel(folder).FillMovementList(QStringLiteral("ABC"), field, from, to,
                                                            Order::Amount);
                 sumMovements(folder, QStringLiteral("ABC"), field, HistoryStart, to);
             }
         },
         {}},
    };
    for (const View& v : views) {
        v.run();
        expectSearchesOnly(QString::fromUtf8(v.name), recorder.take(), v.scanned);
    }
}

// The next code of every numbered field is read from its indexes, whatever the table's size.
TEST(QueryPlans, TheNextCodeOfEveryTableIsReadFromItsIndexes)
{
    TempFolder t;
    PlanRecorder recorder;
    for (const FileDef& file : schema::dataFiles())
        for (const TableDef& table : file.tables)
            for (const FieldDef& field : table.fields) {
                if (field.width == 0)
                    continue;
                DataFile f(t.folder(), file.name);
                nextCode(f, table.name, field.name, field.width);
                expectSearchesOnly(file.name + u' ' + table.name + u'.' + field.name, recorder.take());
            }
}

// The ticket window's closed-ticket list and the viewer of a recorded sale: the tickets of a
// period through the date index, a ticket's sale lines through the ticket-number index.
TEST(QueryPlans, TheClosedTicketsAndARecordedSaleAreSearched)
{
    TempFolder t;
    PlanRecorder recorder;
    closedtickets::ofPeriod(t.folder(), QDate(2026, 3, 1), QDate(2026, 3, 31));
    expectSearchesOnly(QStringLiteral("comandas fechadas"), recorder.take());
    closedtickets::recordedSale(t.folder(), QStringLiteral("00000001"));
    expectSearchesOnly(QStringLiteral("venda gravada"), recorder.take());
    SaleLineStore(t.folder()).historyOf(QStringLiteral("D'ÁVILA"));
    expectSearchesOnly(QStringLiteral("histórico de serviços da comanda"), recorder.take());
}
