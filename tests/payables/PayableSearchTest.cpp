/*
 * Checks the payables search against data files in a temporary folder: which payables a state,
 * filter and period select, in what order, and with what total. SetUp writes the March payables;
 * the table of cases then sends each query to a list model and to the total, and joins both
 * answers into one string, so a wrong row, order or sum shows in a single comparison. The
 * remaining tests cover the list's headings, cells and read-only behaviour, and the names offered
 * to the name filter.
 */
#include "payables/PayableFixture.h"
#include "support/TempFolder.h"

#include "payables/PayableLists.h"
#include "payables/PayableSearch.h"

#include <gtest/gtest.h>

using namespace tervix;

namespace {

using State = PayableQuery::State;
using Filter = PayableQuery::Filter;

struct PayableSearchTest : ::testing::Test
{
    test::TempFolder temp;
    const QDate march1{2026, 3, 1};
    const QDate march31{2026, 3, 31};

    void SetUp() override { test::addMarchPayables(temp.folder()); }

    // The codes listed and the total shown, "000001 000002 = 230,00".
    QString listed(const PayableQuery& query)
    {
        // The model and the total are two separate readings of the folder, so comparing them
        // together shows that they select the same payables. With no rows the join is empty and
        // the result starts with a space, " = 0,00".
        PayableListModel model(temp.folder());
        model.show(query);
        QStringList codes;
        for (int r = 0; r < model.rowCount(); ++r)
            codes << model.codeAt(r);
        return codes.join(u' ') + QStringLiteral(" = ") +
               accountsearch::totalText(payablesearch::total(temp.folder(), query));
    }
};

} // namespace

TEST_F(PayableSearchTest, EachStateAndFilterListsItsPayablesInOrderWithTheirTotal)
{
    struct Case
    {
        const char* what;
        PayableQuery query;
        const char* expected;
    };
    const QDate april1{2026, 4, 1};
    const QDate april30{2026, 4, 30};
    // The sums check the selection: open in March is 150,00 + 80,00 + 30,00 = 260,00, and 000005
    // adds the 45,50 that makes 305,50. Paid totals count what was paid: 000003 was due at
    // 1.200,00 but adds 1.150,00.
    const QList<Case> cases{
        {"opening: every payable, newest first, no total", PayableQuery::everything(),
         "000006 000005 000004 000003 000002 000001 = 0,00"},
        {"all open by due date, total due", PayableQuery::allOf(State::Open),
         "000001 000006 000002 000005 = 305,50"},
        {"all paid by due date, total paid", PayableQuery::allOf(State::Paid), "000003 000004 = 1.210,00"},
        {"open due in March", PayableQuery::period(State::Open, march1, march31),
         "000001 000006 000002 = 260,00"},
        // Paid: by the day paid, whatever the due date.
        {"paid in March", PayableQuery::period(State::Paid, march1, march31), "000003 = 1.150,00"},
        {"paid in April", PayableQuery::period(State::Paid, april1, april30), "000004 = 60,00"},
        {"one day, both ends included",
         PayableQuery::period(State::Open, QDate(2026, 3, 5), QDate(2026, 3, 5)), "000001 = 150,00"},
        {"type by its first letters",
         PayableQuery::filtered(State::Open, Filter::Type, "lu", march1, march31), "000001 = 150,00"},
        {"plan 50% literally", PayableQuery::filtered(State::Open, Filter::Plan, "50%", march1, march31),
         "000002 = 80,00"},
        {"plan 50_ is no wildcard", PayableQuery::filtered(State::Open, Filter::Plan, "50_", march1, march31),
         " = 0,00"},
        {"plan 500, paid in April", PayableQuery::filtered(State::Paid, Filter::Plan, "500", april1, april30),
         "000004 = 60,00"},
        {"a supplier with a quote",
         PayableQuery::filtered(State::Open, Filter::Name, "d'avila", march1, march31), "000002 = 80,00"},
        {"a professional's voucher",
         PayableQuery::filtered(State::Open, Filter::Name, "BIA", march1, march31), "000006 = 30,00"},
        {"a name nobody is", PayableQuery::filtered(State::Open, Filter::Name, "ZE", march1, march31),
         " = 0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(listed(c.query), QString::fromUtf8(c.expected));
    }
}

TEST_F(PayableSearchTest, TheListShowsThePayablesReadOnly)
{
    PayableListModel model(temp.folder());
    EXPECT_EQ(model.columnCount(), 13);
    EXPECT_EQ(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Valor a Pagar"));
    EXPECT_EQ(model.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Fornecedor"));
    EXPECT_EQ(model.headerData(7, Qt::Horizontal).toString(), QStringLiteral("Data Pgto."));
    model.show(PayableQuery::allOf(State::Paid));
    // Due on 25/02/2026 and paid on 02/03/2026, this payable is the one the period cases count
    // under March.
    EXPECT_EQ(model.cells(0), (QStringList{"000003", "25/02/2026", "20/01/2026", "REC 3", "R$ 1.200,00",
                                           "ALUGUEIS LTDA", "ALUGUELFEV", "02/03/2026", "R$ 1.150,00", "SIM",
                                           "ALUGUEL", "DESPESAS FIXAS", "000003"}));
    // Read-only: a payable is changed in the entry window.
    for (int column = 0; column < model.columnCount(); ++column)
        EXPECT_FALSE(model.flags(model.index(0, column)) & Qt::ItemIsEditable) << column;
    // The flags only tell a view not to open an editor; a direct setData has to be refused as
    // well.
    EXPECT_FALSE(model.setData(model.index(0, PayableListModel::Party), QStringLiteral("X")));
}

TEST_F(PayableSearchTest, TheNameFilterOffersSuppliersThenProfessionals)
{
    // CARLA has the lower code yet comes after BIA, so names sort by name, within their own group:
    // one common sort would put BIA before ZULU TINTAS.
    test::addSupplier(temp.folder(), "000002", "ZULU TINTAS");
    test::addSupplier(temp.folder(), "000001", "ALUGUEIS LTDA");
    test::addProfessional(temp.folder(), "00001", "CARLA");
    test::addProfessional(temp.folder(), "00002", "BIA");
    EXPECT_EQ(payables::supplierNames(temp.folder()), (QStringList{"ALUGUEIS LTDA", "ZULU TINTAS"}));
    EXPECT_EQ(payables::payeeNames(temp.folder()),
              (QStringList{"ALUGUEIS LTDA", "ZULU TINTAS", "BIA", "CARLA"}));
}
