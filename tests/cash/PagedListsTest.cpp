#include "CashBookFixture.h"

#include "banks/MovementListModel.h"
#include "cash/CardSaleListModel.h"
#include "cash/CashListModel.h"
#include "cash/CashSearch.h"
#include "commissions/CashDebitListModel.h"
#include "data/DataError.h"
#include "receivables/ReceivableSearch.h"
#include "support/AnotherTool.h"
#include "support/KeptTotals.h"
#include "support/Records.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

constexpr int BookSize = 3000;

// Walks every row of a list as a view scrolling to the end would, checking that no more than a
// few pages are ever held, and returns the cells of `column`.
QStringList walk(const PagedRowsModel& model, int column)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r) {
        out << model.index(r, column).data().toString();
        EXPECT_LE(model.readRowCount(), PagedRowsModel::KeptRows) << "row " << r;
    }
    return out;
}

struct PagedListsTest : ::testing::Test
{
    test::TestContext ctx;

    void SetUp() override { test::addManyCashRows(ctx.folder(), BookSize); }
};

// The whole book lists at once but is read a page at a time: a far row reads its own page only.
TEST_F(PagedListsTest, TheWholeCashBookIsReadAPageAtATime)
{
    CashListModel list(ctx.folder());
    list.showAll();
    ASSERT_EQ(list.rowCount(), BookSize);
    EXPECT_EQ(list.readRowCount(), 0);

    // The last entry of the last date (30/01/2026: 7 i mod 30 = 29, i = 17 + 30 k).
    EXPECT_EQ(list.cells(BookSize - 1), (QStringList{"Crédito", "", "DINHEIRO", "entrada 2987", "2.987,00",
                                                     "VENDAS", "0002987", "30/01/2026"}));
    EXPECT_GT(list.readRowCount(), 0);
    EXPECT_LE(list.readRowCount(), PagedRowsModel::PageSize);
    // The first entry of the first date (i = 30 k).
    EXPECT_EQ(list.index(0, CashListModel::Code).data().toString(), QStringLiteral("0000030"));
    EXPECT_EQ(list.index(0, CashListModel::Date).data().toString(), QStringLiteral("01/01/2026"));
    EXPECT_LE(list.readRowCount(), 2 * PagedRowsModel::PageSize);

    // Scrolled to the end: in date order, each date's entries in code order, each once.
    const QStringList dates = walk(list, CashListModel::Date);
    const QStringList codes = walk(list, CashListModel::Code);
    for (int r = 1; r < BookSize; ++r) {
        const QDate before = dates::fromDisplay(dates[r - 1]), now = dates::fromDisplay(dates[r]);
        ASSERT_TRUE(before < now || (before == now && codes[r - 1] < codes[r])) << r;
    }
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), BookSize);
}

TEST_F(PagedListsTest, ADayListsInCodeOrder)
{
    CashListModel list(ctx.folder());
    list.showDay(QDate(2026, 1, 5)); // 7 i mod 30 = 4: i = 22 + 30 k
    ASSERT_EQ(list.rowCount(), BookSize / 30);
    const QStringList codes = walk(list, CashListModel::Code);
    EXPECT_EQ(codes.first(), QStringLiteral("0000022"));
    EXPECT_EQ(codes.last(), QStringLiteral("0002992"));
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));

    list.showDay(QDate(2026, 2, 1));
    EXPECT_EQ(list.rowCount(), 0);
}

// A row taken out (the cash window's picked entry) goes back where it was; rows deleted from the
// book after they were listed show empty.
TEST_F(PagedListsTest, RowsTakenOutAndRowsDeletedMeanwhile)
{
    CashListModel list(ctx.folder());
    list.showDay(QDate(2026, 1, 1)); // codes 30, 60, 90 …
    const qint64 taken = list.takeRow(1);
    EXPECT_EQ(list.rowCount(), BookSize / 30 - 1);
    EXPECT_EQ(list.index(1, CashListModel::Code).data().toString(), QStringLiteral("0000090"));
    list.putBack(1, taken);
    EXPECT_EQ(list.index(1, CashListModel::Code).data().toString(), QStringLiteral("0000060"));

    list.showAll();
    {
        DataFile cash(ctx.folder(), QStringLiteral("Caixa.Mdb"));
        cash.exec(QStringLiteral("DELETE FROM CADA WHERE CODIGO = '0002987'"));
    }
    EXPECT_EQ(list.cells(BookSize - 1), QStringList(CashListModel::ColumnCount, QString()));
    EXPECT_EQ(list.index(BookSize - 2, CashListModel::Code).data().toString(), QStringLiteral("0002957"));
}

// The book's last leaf pages overwritten by another program's fault, its date index whole: the whole
// book lists, but a page reaching the damage is no part of it. An action reading such a row (a
// double click picking it, a coupon listing the rows) is told the file damaged; a view painting it
// gets no cell, and once the painting is over the list is emptied and says why, once.
TEST_F(PagedListsTest, APageThatStopsIsToldAndLeavesNoRowOfTheList)
{
    test::overwriteLastLeafPages(ctx.temp.file(QStringLiteral("Caixa.Mdb")), QStringLiteral("CADA"));
    const QString damaged =
        QStringLiteral("O arquivo Caixa.Mdb não é um arquivo de dados do programa ou está danificado.");
    CashListModel list(ctx.folder());
    QStringList told;
    QObject::connect(&list, &PagedRowsModel::stopped, [&told](const QString& why) { told << why; });

    list.showAll();
    ASSERT_EQ(list.rowCount(), BookSize);
    QString refused;
    try {
        list.cells(0);
    } catch (const DataError& e) {
        refused = e.message();
    }
    EXPECT_EQ(refused, damaged);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(told, QStringList());

    list.showAll();
    ASSERT_EQ(list.rowCount(), BookSize);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < CashListModel::ColumnCount; ++c)
            EXPECT_EQ(list.index(r, c).data().toString(), QString()) << r << ", " << c;
    QCoreApplication::processEvents();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(told, QStringList{damaged});

    // The cash window holds a picked row out of its list and puts it back on a "Não": once the
    // list stopped, that one row is not shown alone as if it were the book.
    list.showAll();
    const qint64 picked = list.takeRow(0);
    ASSERT_NE(picked, 0);
    EXPECT_EQ(list.index(0, 0).data().toString(), QString());
    QCoreApplication::processEvents();
    list.putBack(0, picked);
    EXPECT_EQ(list.rowCount(), 0);
}

TEST_F(PagedListsTest, TheCashSearchListsAndEditsFarRows)
{
    CashSearchModel search(ctx.folder());
    search.showAll(); // in the order written: by code here
    ASSERT_EQ(search.rowCount(), BookSize);
    EXPECT_EQ(search.codeAt(BookSize - 1), QStringLiteral("0003000"));
    EXPECT_LE(search.readRowCount(), PagedRowsModel::PageSize);
    EXPECT_TRUE(search.setData(search.index(BookSize - 1, 5), QStringLiteral("D'ÁVILA 50%")));
    EXPECT_FALSE(search.setData(search.index(BookSize - 1, 4), QStringLiteral("muito")));
    EXPECT_EQ(search.index(BookSize - 1, 5).data().toString(), QStringLiteral("D'ÁVILA 50%"));
    DataFile cash(ctx.folder(), QStringLiteral("Caixa.Mdb"));
    EXPECT_EQ(cash.scalar(QStringLiteral("SELECT A6 FROM CADA WHERE CODIGO = '0003000'")).toString(),
              QStringLiteral("D'ÁVILA 50%"));

    // Sorted by amount over a period: the sort is the file's, the rows still come a page at a time.
    search.showPeriod(QDate(2026, 1, 1), QDate(2026, 1, 10), cashsearch::orderField(QStringLiteral("VALOR")));
    ASSERT_EQ(search.rowCount(), BookSize / 3);
    EXPECT_EQ(search.index(search.rowCount() - 1, 4).data().toString(), QStringLiteral("3.000,00"));
    EXPECT_LE(search.readRowCount(), PagedRowsModel::PageSize);
    const QStringList amounts = walk(search, 4);
    EXPECT_TRUE(std::is_sorted(amounts.begin(), amounts.end(), [](const QString& a, const QString& b) {
        return Money::parseOrZero(a) < Money::parseOrZero(b);
    }));

    // A deleted entry can no longer be corrected.
    cash.exec(QStringLiteral("DELETE FROM CADA WHERE CODIGO = '0000003'"));
    search.showAll();
    cash.exec(QStringLiteral("DELETE FROM CADA WHERE CODIGO = '0000004'"));
    EXPECT_FALSE(search.setData(search.index(2, 5), QStringLiteral("x")));
    EXPECT_EQ(search.codeAt(2), QString());
}

TEST(CardSaleListModel, ListsAPeriodAPageAtATimeWithItsTotalFromTheFile)
{
    test::TempFolder temp;
    test::addManyCardSales(temp.folder(), 2000);
    CardSaleListModel list(temp.folder());
    struct Case
    {
        QDate from, to;
        QString form;
        int rows;
        const char* total;
        QStringList last; // the last row
    };
    const QList<Case> cases{
        {QDate(2024, 3, 1),
         QDate(2024, 3, 10),
         {},
         2000,
         "20.010,00",
         {"10/03/2024", "00001999", "D'ÁVILA", "MASTER", "19,99", "ANA", "1999"}},
        {QDate(2024, 3, 2),
         QDate(2024, 3, 3),
         QStringLiteral("VISA"),
         200,
         "1.994,00",
         {"03/03/2024", "00001992", "D'ÁVILA", "VISA", "19,92", "ANA", "1992"}},
        {QDate(2024, 3, 1), QDate(2024, 3, 10), QStringLiteral("visa"), 0, "0,00", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.toStdString());
        list.showPeriod(c.from, c.to, c.form);
        ASSERT_EQ(list.rowCount(), c.rows);
        EXPECT_EQ(list.total().toString(2), QString::fromLatin1(c.total));
        if (c.rows == 0)
            continue;
        EXPECT_EQ(list.cells(c.rows - 1), c.last);
        EXPECT_LE(list.readRowCount(), PagedRowsModel::PageSize);
        EXPECT_EQ(list.index(0, CardSaleListModel::Amount).data().toString(),
                  c.form.isEmpty() ? QStringLiteral(",10") : QStringLiteral(",02")); // "###,###.00"
    }
}

// Another program may store an amount that is none of the program's: a fraction of a
// ten-thousandth, a number beyond 64 bits, or one beyond the program's bound. A list shows "valor inválido"
// in its place and goes on with the other cells and rows: nothing is thrown out of the view's painting,
// whichever way the list shows its cells (the common cell text, or a list's own).
TEST(PagedLists, AnAmountThatIsNoneOfTheProgramsShowsAsInvalidAndTheListGoesOn)
{
    test::TempFolder temp;
    test::addManyCardSales(temp.folder(), 4);
    test::addReceivable(temp.folder(), QStringLiteral("000001"), QStringLiteral("D'ÁVILA"),
                        QDate(2026, 3, 10), Money::parse(QStringLiteral("30,00")).value(),
                        QStringLiteral("ABERTO"));
    test::addReceivable(temp.folder(), QStringLiteral("000002"), QStringLiteral("BIA"), QDate(2026, 3, 11),
                        Money::parse(QStringLiteral("40,00")).value(), QStringLiteral("ABERTO"));
    test::addReceivable(temp.folder(), QStringLiteral("000003"), QStringLiteral("CAU"), QDate(2026, 3, 12),
                        Money::parse(QStringLiteral("50,00")).value(), QStringLiteral("ABERTO"));
    test::addReceivable(temp.folder(), QStringLiteral("000004"), QStringLiteral("DUDA"), QDate(2026, 3, 13),
                        Money::parse(QStringLiteral("60,00")).value(), QStringLiteral("ABERTO"));
    for (const char* code : {"0000001", "0000002", "0000003"})
        test::addCashEntry(temp.folder(), QString::fromLatin1(code), QDate(2026, 3, 10),
                           QStringLiteral("Débito"), Money::parse(QStringLiteral("7,00")).value(),
                           QStringLiteral("LUZ"));
    const auto file = [&](const char* name) {
        return temp.folder().path() + u'/' + QString::fromLatin1(name);
    };
    // The commissions' cash debits are listed, with their total, before the other program writes:
    // their rows are read as the view shows them.
    CashDebitListModel debits(temp.folder());
    debits.showPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    // The files' own guard refuses such values: the other program dropped it first.
    test::runAsAnotherProgram(file("cartao.mdb"), "DROP TRIGGER cartao_amounts_update;"
                                                  "UPDATE cartao SET valor = 12.5 WHERE rowid = 1;"
                                                  "UPDATE cartao SET valor = 1e19 WHERE rowid = 2;"
                                                  "UPDATE cartao SET valor = 9999999999901 WHERE rowid = 4;");
    test::storeAsAnotherTool(file("Caixa.Mdb"),
                             QStringLiteral("UPDATE CADA SET A5 = 12.5 WHERE CODIGO = '0000001';"
                                            "UPDATE CADA SET A5 = 9999999999901 "
                                            "WHERE CODIGO = '0000003';"));
    test::runAsAnotherProgram(file("Receber.mdb"),
                              "DROP TRIGGER CADA_amounts_update;"
                              "UPDATE CADA SET C5 = 12.5 WHERE CODIGO = '000001';"
                              "UPDATE CADA SET C5 = 1e19 WHERE CODIGO = '000002';"
                              "UPDATE CADA SET C5 = 9999999999901 WHERE CODIGO = '000004';");
    test::runAsAnotherProgram(
        file("Ban.Mdb"),
        "DROP TRIGGER BAN_amounts_insert;"
        "INSERT INTO BAN (CODIGO, E1, D1, D2, D3, D4, D5, D7) VALUES "
        "('0000001', 'ABC', '2026-05-10', 'Débito', 'ALUGUEL', '2026-05-10', 1e19, 0),"
        "('0000002', 'ABC', '2026-05-11', 'Crédito', 'PIX', '2026-05-11', 2500000, 0),"
        "('0000003', 'ABC', '2026-05-12', 'Débito', 'TARIFA', '2026-05-12', 9999999999901, 0);");

    CardSaleListModel cards(temp.folder());
    // The period's total cannot be told: an error naming the file, never a figure; the rows are listed.
    EXPECT_THROW(cards.showPeriod(QDate(2000, 1, 1), QDate(2099, 12, 31)), DataError);
    ReceivableListModel accounts(temp.folder());
    accounts.show(AccountQuery::allOf(AccountQuery::State::Open));
    MovementListModel movements(temp.folder());
    movements.FillMovementList(QStringLiteral("ABC"), bankstatement::DateField::Due, QDate(2026, 5, 1),
                               QDate(2026, 5, 31), bankstatement::Order::DueDate);

    const QString invalid = QStringLiteral("valor inválido");
    struct Case
    {
        const char* list;
        const QAbstractItemModel& model;
        int column;
        QStringList shown; // the column, row by row
    };
    const QList<Case> cases{
        {"card sales", cards, CardSaleListModel::Amount, {invalid, invalid, QStringLiteral(",03"), invalid}},
        {"receivables",
         accounts,
         ReceivableListModel::Amount,
         {invalid, invalid, QStringLiteral("R$ 50,00"), invalid}},
        {"cash debits", debits, CashDebitListModel::Amount, {invalid, QStringLiteral("7,00"), invalid}},
        {"bank movements", movements, MovementListModel::Debit, {invalid, QString(), invalid}},
        {"bank movements",
         movements,
         MovementListModel::Credit,
         {invalid, QStringLiteral("250,00"), invalid}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        QStringList shown;
        for (int r = 0; r < c.model.rowCount(); ++r)
            EXPECT_NO_THROW(shown << c.model.index(r, c.column).data().toString());
        EXPECT_EQ(shown, c.shown);
    }
    // The other cells of a row with such an amount show what they hold.
    EXPECT_EQ(accounts.index(0, ReceivableListModel::Client).data().toString(), QStringLiteral("D'ÁVILA"));
}

// Ban.Mdb moved away after the statement was listed: the view painting a movement of a page not
// read yet gets no cell and nothing thrown, and a picking or a printout that asks for it is told
// the file gone, instead of taking it for a movement deleted since and leaving it out.
TEST(PagedLists, AMovementOfAListThatStoppedIsToldToTheActionThatAsksForIt)
{
    test::TempFolder temp;
    DataFile(temp.folder(), QStringLiteral("Ban.Mdb"))
        .exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                             "INSERT INTO BAN (CODIGO, E1, D1, D2, D3, D4, D5, D7) "
                             "SELECT printf('%07d', i), 'ABC', '2026-05-10', 'Crédito', 'PIX ' || i, "
                             "'2026-05-10', 100000, 0 FROM n"),
              {600});
    MovementListModel movements(temp.folder());
    movements.FillMovementList(QStringLiteral("ABC"), bankstatement::DateField::Due, QDate(2026, 5, 1),
                               QDate(2026, 5, 31), bankstatement::Order::DueDate);
    ASSERT_EQ(movements.rowCount(), 600);
    ASSERT_TRUE(movements.movement(0));

    QTemporaryDir elsewhere;
    ASSERT_TRUE(
        QFile::rename(temp.file(QStringLiteral("Ban.Mdb")), elsewhere.filePath(QStringLiteral("Ban.Mdb"))));
    QString shown = QStringLiteral("?");
    EXPECT_NO_THROW(shown = movements.index(599, MovementListModel::Description).data().toString());
    EXPECT_EQ(shown, QString());
    QString told;
    try {
        movements.movement(599);
    } catch (const DataError& e) {
        told = e.message();
    }
    EXPECT_TRUE(
        told.startsWith(QStringLiteral("O arquivo de dados Ban.Mdb não está mais na pasta do programa")))
        << told.toStdString();
}

} // namespace
