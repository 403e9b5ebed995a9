/*
 * Checks the receivables search against a fixed set of accounts: which ones a query lists, in what
 * order and with what total, how the cells read, which index the database uses and what the type
 * filter offers. A ReceivableQuery goes to the list model and to the total function separately, or
 * to sqlOf for its clauses and bound values. GoogleTest builds the fixture anew for each test, so
 * rows inserted by one are not seen by another. The expected codes and sums are worked out from
 * addMarchAccounts, so changing an account there means reworking the figures here.
 */
#include "receivables/ReceivableFixture.h"
#include "support/TempFolder.h"

#include "catalogue/PickList.h"
#include "data/DataFile.h"
#include "receivables/ReceivableLists.h"
#include "receivables/ReceivableSearch.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

using State = ReceivableQuery::State;
using Filter = ReceivableQuery::Filter;

struct ReceivableSearchTest : ::testing::Test
{
    test::TempFolder temp;
    // The period's ends fall on real due dates: 000005 is due on 1 March and 000002 on 31 March,
    // so a search that left out either end would lose an account.
    const QDate march1{2026, 3, 1};
    const QDate march31{2026, 3, 31};

    void SetUp() override { test::addMarchAccounts(temp.folder()); }

    // The codes listed and the total shown, "000001 000002 = 230,00".
    QString listed(const ReceivableQuery& query)
    {
        // The rows come from the model and the total from a query of its own, so a filter applied
        // to only one of them shows up as a mismatch. With no rows the codes are empty and the
        // text starts with the space: " = 0,00".
        ReceivableListModel model(temp.folder());
        model.show(query);
        QStringList codes;
        for (int r = 0; r < model.rowCount(); ++r)
            codes << model.codeAt(r);
        return codes.join(u' ') + QStringLiteral(" = ") +
               receivablesearch::totalText(receivablesearch::total(temp.folder(), query));
    }
};

} // namespace

TEST_F(ReceivableSearchTest, EachStateAndFilterListsItsAccountsInOrderWithTheirTotal)
{
    struct Case
    {
        const char* what;
        ReceivableQuery query;
        // In the format of listed(), codes in row order, so a wrong order fails as well as a wrong
        // set.
        const char* expected;
    };
    // Open totals add the amounts, received totals what was actually received: 190,00 + 30,00 +
    // 60,00 = 280,00, although 000003 was for 200,00. Accounts 000001 and 000007 are both due on
    // 10 March and are expected in code order. For the plan filter, a "%" taken as a wildcard
    // would make "50%" list 000007 ("500 CLUBE") beside 000002 ("50% PROMOÇÃO"), and "50_" would
    // find both instead of none.
    const QList<Case> cases{
        {"opening: every account, newest first, no total", ReceivableQuery::everything(),
         "000008 000007 000006 000005 000004 000003 000002 000001 = 0,00"},
        // A negative partial balance is an open account like any other.
        {"all open by due date", ReceivableQuery::allOf(State::Open),
         "000005 000001 000007 000002 000006 = 1.255,50"},
        {"all received by due date, total received", ReceivableQuery::allOf(State::Received),
         "000003 000008 000004 = 280,00"},
        {"open due in March", ReceivableQuery::period(State::Open, march1, march31, false),
         "000005 000001 000007 000002 = 1.210,00"},
        // Received in the period, whatever the due date; ordered by the date received.
        {"received in March", ReceivableQuery::period(State::Received, march1, march31, false),
         "000003 000008 = 220,00"},
        {"open issued in March, by due date", ReceivableQuery::period(State::Open, march1, march31, true),
         "000005 000001 000006 = 175,50"},
        {"received issued in March, by date received",
         ReceivableQuery::period(State::Received, march1, march31, true), "000008 000004 = 90,00"},
        {"one day: both ends included",
         ReceivableQuery::period(State::Open, QDate(2026, 3, 10), QDate(2026, 3, 10), false),
         "000001 000007 = 1.150,00"},
        {"a period that ends before it starts", ReceivableQuery::period(State::Open, march31, march1, false),
         " = 0,00"},
        // Client, type and plan: prefixes ignoring case, within the due (open) or received period.
        {"client MAR, open", ReceivableQuery::filtered(State::Open, Filter::Client, "MAR", march1, march31),
         "000005 = -20,00"},
        {"client mar, received",
         ReceivableQuery::filtered(State::Received, Filter::Client, "mar", march1, march31),
         "000003 = 190,00"},
        {"client D'ÁVILA in any case",
         ReceivableQuery::filtered(State::Open, Filter::Client, "d'ávila", march1, march31),
         "000002 = 80,00"},
        {"client d'Á, received",
         ReceivableQuery::filtered(State::Received, Filter::Client, "D'Á", march1, march31),
         "000008 = 30,00"},
        {"a client nobody is", ReceivableQuery::filtered(State::Open, Filter::Client, "ZÉ", march1, march31),
         " = 0,00"},
        {"type CHEQUE", ReceivableQuery::filtered(State::Open, Filter::Type, "cheque", march1, march31),
         "000002 = 80,00"},
        {"type SALDO", ReceivableQuery::filtered(State::Open, Filter::Type, "SALDO", march1, march31),
         "000005 = -20,00"},
        // "%" and "_" stand for themselves.
        {"plan 50%", ReceivableQuery::filtered(State::Open, Filter::Plan, "50%", march1, march31),
         "000002 = 80,00"},
        {"plan 50_", ReceivableQuery::filtered(State::Open, Filter::Plan, "50_", march1, march31), " = 0,00"},
        {"plan 500", ReceivableQuery::filtered(State::Open, Filter::Plan, "500", march1, march31),
         "000007 = 1.000,00"},
        {"plan servi, received",
         ReceivableQuery::filtered(State::Received, Filter::Plan, "servi", march1, march31),
         "000008 = 30,00"},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message; EXPECT_EQ lets the remaining cases run.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(listed(c.query), QString::fromUtf8(c.expected));
    }
}

TEST_F(ReceivableSearchTest, TheListShowsTheAccountsAsTheProgramDoes)
{
    ReceivableListModel model(temp.folder());
    EXPECT_EQ(model.columnCount(), 13);
    // Header texts are compared with their trailing spaces, so trimming them fails here.
    EXPECT_EQ(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Valor a receber        "));
    EXPECT_EQ(model.headerData(8, Qt::Horizontal).toString(), QStringLiteral("Vl.Recebido     "));
    model.show(ReceivableQuery::allOf(State::Received));
    // Row 0 is 000003, the received account due first. The due date stands before the issue date,
    // and the code fills both the first and the last column.
    EXPECT_EQ(model.cells(0),
              (QStringList{"000003", "20/02/2026", "01/02/2026", "", "R$ 200,00", "MARCOS", "CORTE",
                           "05/03/2026", "R$ 190,00", "SIM", "CARTÃO", "500 CLUBE", "000003"}));
    // The same model is shown a second query, whose rows must replace the first's. By due date
    // they begin 000005, 000001, 000007, so row 2 below is the account of 1.000,00.
    model.show(ReceivableQuery::allOf(State::Open));
    EXPECT_EQ(model.cells(0)[ReceivableListModel::Received], QString());
    EXPECT_EQ(model.cells(2)[ReceivableListModel::Amount], QStringLiteral("R$ 1.000,00"));
    // Read-only: an account is changed in the entry window.
    EXPECT_FALSE(model.flags(model.index(0, ReceivableListModel::Client)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, ReceivableListModel::Client), QStringLiteral("X")));
}

TEST_F(ReceivableSearchTest, PeriodSearchesUseAnIndexOfTheirDate)
{
    DataFile file(temp.folder(), QStringLiteral("Receber.mdb"));
    // Open accounts are searched by due date (C2), received ones by date received (C11), and
    // either by issue date (C1) when the last argument is true. The index names are matched as
    // text, so renaming an index means changing it here.
    const QList<std::pair<ReceivableQuery, const char*>> cases{
        {ReceivableQuery::period(State::Open, march1, march31, false), "ix_CADA_C2"},
        {ReceivableQuery::period(State::Received, march1, march31, false), "ix_CADA_C11"},
        {ReceivableQuery::period(State::Open, march1, march31, true), "ix_CADA_C1"},
        // By a client's name: the folded copy's index, which holds the dates and amounts too.
        {ReceivableQuery::filtered(State::Received, Filter::Client, "MAR", march1, march31),
         "ix_CADA_NOMEBUSCA_C11_C2_TP_C5_C14"},
    };
    for (const auto& [query, index] : cases) {
        const auto sql = receivablesearch::sqlOf(query);
        // The where and order clauses are the search's own, and its values are bound as in a real
        // run. EXPLAIN QUERY PLAN only describes the steps, without running the search.
        Rows plan = file.query(
            QStringLiteral("EXPLAIN QUERY PLAN SELECT rowid FROM CADA %1 %2").arg(sql.where, sql.order),
            sql.values);
        QString steps;
        // Column 3 of SQLite's plan holds the readable step. The line break added to each step
        // lets the check below tell a bare "SCAN CADA", which reads the whole table, from a scan
        // that goes on to name an index.
        while (plan.next())
            steps += plan.value(3).toString() + u'\n';
        EXPECT_TRUE(steps.contains(QString::fromLatin1(index))) << steps.toStdString();
        EXPECT_FALSE(steps.contains(QStringLiteral("SCAN CADA\n"))) << steps.toStdString();
    }
}

TEST_F(ReceivableSearchTest, TheTypeFilterOffersWhatTheAccountsHoldInTheirType)
{
    for (const char* form : {"DINHEIRO", "CHEQUE", "CARTÃO"})
        test::insertRow(temp.folder(), QStringLiteral("fp.mdb"), QStringLiteral("A1"),
                        {{QStringLiteral("A1"), QString::fromUtf8(form)}});
    // SALDO is not among the forms inserted above, but account 000005 has it as its type. The
    // choices come in alphabetical order, not in the order inserted.
    EXPECT_EQ(receivables::typeFilterChoices(temp.folder()),
              (QStringList{"CARTÃO", "CHEQUE", "DINHEIRO", "SALDO"}));
    // A type kept in r1.mdb follows, once.
    for (const char* type : {"BOLETO", "cheque"})
        test::insertRow(temp.folder(), QStringLiteral("r1.mdb"), QStringLiteral("A1"),
                        {{QStringLiteral("A1"), QString::fromUtf8(type)}});
    // BOLETO goes after SALDO instead of being sorted in, and "cheque" adds nothing because it
    // differs from CHEQUE only in case.
    EXPECT_EQ(receivables::typeFilterChoices(temp.folder()),
              (QStringList{"CARTÃO", "CHEQUE", "DINHEIRO", "SALDO", "BOLETO"}));
}
