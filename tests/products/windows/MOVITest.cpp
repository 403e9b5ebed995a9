/*
 * Drives the stock window MOVI as a user would, by typing, clicking and choosing menu entries, and
 * checks both what it shows and what it leaves in the data files. The fixture stores two products,
 * a supplier and two groups; each test then opens the window and reaches its controls by object
 * name. Messages and reports are recorded, so a test can read the last one. Much of the window's
 * work happens when a field loses the focus, so the helpers move the focus deliberately and the
 * order of their steps matters.
 */
#include "support/RecordingReports.h"
#include "support/Records.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/NamePageModel.h"
#include "data/PagedRowsModel.h"
#include "products/StockMovements.h"
#include "products/windows/MOVI.h"
#include "products/windows/StockWindows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

struct StockWindow : ::testing::Test
{
    test::TestContext ctx;
    test::RecordingReports reports;
    // Stays null until open() has run, so TearDown has to check it.
    MOVI* window = nullptr;

    // The clock is set before any window opens, because a new movement takes its date from it. The
    // names contain an apostrophe and a percent sign to show that both pass through saving and
    // lookup as ordinary text.
    void SetUp() override
    {
        ctx.context.reports = &reports;
        ctx.clock.setDate(QDate(2026, 3, 2));
        registerStockWindows(ctx.windows);
        // 00001 has 10 against a minimum of 12 and 00002 has 8 against 5, so the list of products
        // below their minimum has exactly one to find.
        addProduct(QStringLiteral("00001"), QStringLiteral("SHAMPOO D'ÁVILA"), "10", "12", "3,50", "7,00",
                   QStringLiteral("CABELO"));
        addProduct(QStringLiteral("00002"), QStringLiteral("ESMALTE 50%"), "8", "5", "2,00", "4,00",
                   QStringLiteral("UNHAS"));
        test::insertRow(ctx.folder(), QStringLiteral("FORNEX.Mdb"), QStringLiteral("CLI"),
                        {{QStringLiteral("a1"), QStringLiteral("000001")},
                         {QStringLiteral("a2"), QStringLiteral("D'ÁVILA COSMÉTICOS")}});
        test::insertRow(ctx.folder(), QStringLiteral("grupo.mdb"), QStringLiteral("A1"),
                        {{QStringLiteral("A1"), QStringLiteral("UNHAS")}});
        test::insertRow(ctx.folder(), QStringLiteral("grupo.mdb"), QStringLiteral("A1"),
                        {{QStringLiteral("A1"), QStringLiteral("CABELO")}});
    }
    // Closes the window and handles the pending events while ctx and reports still exist; the
    // members are destroyed after this.
    void TearDown() override
    {
        if (window)
            window->close();
        QApplication::processEvents();
    }
    void addProduct(const QString& code, const QString& name, const char* stock, const char* minimum,
                    const char* cost, const char* price, const QString& group)
    {
        // One parser serves quantities and prices because both are stored on the same raw scale of
        // four decimals: 3,50 becomes 35000 either way.
        const auto raw = [](const char* t) {
            return QVariant::fromValue<qlonglong>(Quantity::parse(QString::fromUtf8(t))->raw());
        };
        test::insertRow(ctx.folder(), QStringLiteral("produ.mdb"), QStringLiteral("CLIENTE"),
                        {{QStringLiteral("CD"), code},
                         {QStringLiteral("A1"), name},
                         {QStringLiteral("A9"), raw(stock)},
                         {QStringLiteral("A6"), raw(minimum)},
                         {QStringLiteral("A7"), raw(cost)},
                         {QStringLiteral("A8"), raw(price)},
                         {QStringLiteral("A10"), group}});
    }
    // Opens produ.mdb anew on each call, so the answer is what the window has written and not what
    // it displays.
    QString stockOf(const QString& code)
    {
        DataFile f(ctx.folder(), QStringLiteral("produ.mdb"));
        return stock::plainNumber(
            f.scalar(QStringLiteral("SELECT A9 FROM CLIENTE WHERE CD = ?"), {code}).toLongLong());
    }
    // The ASSERT macros need a function returning void, so the window is kept in a member instead
    // of being returned. It is activated because the tests depend on focus changes, which need an
    // active window.
    void open()
    {
        window = qobject_cast<MOVI*>(ctx.windows.open(QStringLiteral("MOVI")));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(test::activate(window));
    }
    template <class W = QWidget> W* get(const char* name) { return test::child<W>(window, name); }
    void click(const char* name) { test::click(window, name); }
    // Leaving a field is what makes the window look up the product, rewrite the quantity or work
    // out the subtotal. Handling the events here lets that finish before the next check.
    void focus(const char* name)
    {
        get(name)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Types a line as the user does: description, quantity, cost (left by the button's click).
    void addLine(const QString& description, const QString& quantity, const QString& cost = {})
    {
        test::typeOver(get("p1"), description);
        test::typeOver(get("P3"), quantity);
        // A null cost, the default, keeps the product's own cost: p4 is entered but nothing is
        // typed over it.
        if (cost.isNull())
            focus("p4");
        else
            test::typeOver(get("p4"), cost);
        click("Command1");
    }
    // Makes one string per row with the cells joined by a bar, so a whole grid can be compared at
    // once. It asks the model for every row, which matters for a list that reads by pages.
    static QStringList rows(const QTableView* grid)
    {
        const QAbstractItemModel* model = grid->model();
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            out << cells.join(u'|');
        }
        return out;
    }
    QString text(const char* label) { return get<QLabel>(label)->text(); }
};

} // namespace

TEST_F(StockWindow, AnEntryIsEnteredSavedAndRaisesTheStock)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Movimento de Estoque"));
    // With nothing stored yet, the numbering starts at the first control number.
    EXPECT_EQ(text("a3"), QStringLiteral("000001"));
    EXPECT_EQ(get<QComboBox>("A1")->currentText(), QStringLiteral("ENTRADA"));
    EXPECT_EQ(get<QLineEdit>("a2")->text(), QStringLiteral("02/03/2026"));
    EXPECT_EQ(text("tt"), QStringLiteral("0"));
    EXPECT_EQ(get<QComboBox>("p1")->count(), 0); // the products are read as they are typed
    // CABELO comes first although UNHAS was inserted before it, so the groups are not in the order
    // of entry.
    EXPECT_EQ(get<QComboBox>("A10")->itemText(0), QStringLiteral("CABELO"));

    // Another letter case finds the product; its code, cost and stock show. Set, not typed: typing
    // completes the description to the list's capitals, and the line keeps the case it was given.
    focus("p1");
    get<QComboBox>("p1")->setEditText(QStringLiteral("shampoo d'ávila"));
    // Moving on to P3 leaves the description, and that starts the lookup which fills p2, es and
    // p4.
    focus("P3");
    EXPECT_EQ(text("p2"), QStringLiteral("00001"));
    EXPECT_EQ(text("es"), QStringLiteral("10"));
    EXPECT_EQ(get<QLineEdit>("p4")->text(), QStringLiteral("3,50"));
    test::typeOver(get("P3"), QStringLiteral("1,5"));
    // Leaving the quantity rewrites it with three decimals.
    focus("p4");
    EXPECT_EQ(get<QLineEdit>("P3")->text(), QStringLiteral("1,500"));
    // Leaving the cost works out the subtotal, 1,5 × 3,50 = 5,25.
    focus("Command1");
    EXPECT_EQ(text("p5"), QStringLiteral("5,25"));
    click("Command1");
    // The typed cost of 3,50 takes the place of the product's own 2,00, giving 2 × 3,50 = 7,00 and
    // a total of 5,25 + 7,00 = 12,25.
    addLine(QStringLiteral("ESMALTE 50%"), QStringLiteral("2"), QStringLiteral("3,50"));
    EXPECT_EQ(rows(get<QTableWidget>("Grid1")),
              (QStringList{QStringLiteral("shampoo d'ávila|00001|1,500|3,50|5,25"),
                           QStringLiteral("ESMALTE 50%|00002|2,000|3,50|7,00")}));
    EXPECT_EQ(text("tt"), QStringLiteral("12,25"));

    // The lines are there but the supplier is missing, so the save is refused before any stock
    // moves.
    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Digite o nome do fornecedor."));
    EXPECT_EQ(stockOf(QStringLiteral("00001")), QStringLiteral("10"));

    test::typeOver(get("a4"), QStringLiteral("NF 77"));
    test::typeOver(get("A5"), QStringLiteral("D'ÁVILA COSMÉTICOS"));
    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Movimentação gravada com sucesso."));
    // The entry adds to each product: 10 + 1,5 = 11,5 and 8 + 2 = 10.
    EXPECT_EQ(stockOf(QStringLiteral("00001")), QStringLiteral("11,5"));
    EXPECT_EQ(stockOf(QStringLiteral("00002")), QStringLiteral("10"));
    // After a save both the button and the menu entry are disabled, so the same movement can't be
    // sent twice; Command19 starts a new one and enables the button again.
    EXPECT_FALSE(get<QPushButton>("Command20")->isEnabled());
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("dfgdf"))->isEnabled());

    click("Command19");
    EXPECT_TRUE(get<QPushButton>("Command20")->isEnabled());
    EXPECT_EQ(text("a3"), QStringLiteral("000002"));
    EXPECT_EQ(get<QTableWidget>("Grid1")->rowCount(), 0);
    EXPECT_EQ(rows(get<QTableView>("Grid2")),
              QStringList{QStringLiteral("ENTRADA|02/03/2026|NF 77|D'ÁVILA COSMÉTICOS|0,00|000001")});
    EXPECT_LE(get<QComboBox>("p1")->count(), NamePageModel::PageSize); // what was typed, a page at most
    // The stock list shows the new stock.
    EXPECT_EQ(get<QTableWidget>("Grid3")->item(1, 0)->text(), QStringLiteral("11,5"));
}

TEST_F(StockWindow, LinesAreRefusedRemovedAndAnIssueLowersTheStock)
{
    open();
    // A product that is not registered is refused when the line is added, so the grid stays empty
    // and nothing reaches the save.
    addLine(QStringLiteral("CONDICIONADOR"), QStringLiteral("1"));
    EXPECT_EQ(
        ctx.messages.last(),
        QStringLiteral("Atenção este produto não esta cadastrado no cadastro de produto, tem que cadastrar "
                       "ele antes de fazer a movimentação."));
    EXPECT_EQ(get<QTableWidget>("Grid1")->rowCount(), 0);

    // Emptied so that the next check can't be met by the message of the refused product.
    ctx.messages.clear();
    addLine(QStringLiteral("ESMALTE 50%"), QStringLiteral("dois"));
    EXPECT_TRUE(ctx.messages.last().startsWith(QStringLiteral("Quantidade:")));
    EXPECT_EQ(get<QTableWidget>("Grid1")->rowCount(), 0);

    addLine(QStringLiteral("ESMALTE 50%"), QStringLiteral("2"));
    EXPECT_EQ(text("tt"), QStringLiteral("4,00"));
    // Taking the line away subtracts its subtotal, 4,00 - 4,00, and the total reads "0,00", not
    // the "0" of a new movement.
    window->removeLine(0);
    EXPECT_EQ(get<QTableWidget>("Grid1")->rowCount(), 0);
    EXPECT_EQ(text("tt"), QStringLiteral("0,00"));

    // Lines and supplier are both missing at this point. The message is about the lines, so they
    // are checked first.
    click("Command20");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Lance todos os produtos antes de gravar."));

    test::typeOver(get("A1"), QStringLiteral("SAÍDA"));
    test::typeOver(get("A5"), QStringLiteral("BALCÃO"));
    // An issue may exceed the stock: 8 - 12 = -4 is saved without complaint.
    addLine(QStringLiteral("ESMALTE 50%"), QStringLiteral("12"));
    click("Command20");
    EXPECT_EQ(stockOf(QStringLiteral("00002")), QStringLiteral("-4"));

    // Reopened from the list, then deleted: its lines go and the stock comes back.
    click("Command19");
    // Command19 has already begun a new movement, so finding 000001 in a3 again shows that row 0
    // was really loaded.
    window->reopen(0);
    EXPECT_EQ(text("a3"), QStringLiteral("000001"));
    EXPECT_EQ(get<QComboBox>("A1")->currentText(), QStringLiteral("SAÍDA"));
    EXPECT_EQ(rows(get<QTableWidget>("Grid1")),
              QStringList{QStringLiteral("ESMALTE 50%|00002|12,000|2,00|24,00")});
    EXPECT_EQ(text("tt"), QStringLiteral("24,00"));
    // The answer has to be ready before the click, because the question is asked while the click
    // is being handled.
    ctx.messages.answer(MessageService::Answer::Yes);
    click("Command18");
    // Deleting the issue gives its 12 back, -4 + 12 = 8, and with no movement left the number
    // 000001 is offered again.
    EXPECT_EQ(stockOf(QStringLiteral("00002")), QStringLiteral("8"));
    EXPECT_EQ(text("a3"), QStringLiteral("000001"));
    EXPECT_EQ(get<QTableView>("Grid2")->model()->rowCount(), 0);
}

// Years of movements: the list of recorded movements reads the fields of the rows it shows, a
// page, not of every movement, and a double click on a row reopens the movement shown there.
TEST_F(StockWindow, TheRecordedMovementsAreReadAPageAtATime)
{
    // Two full pages and ten more rows, so reading one page can be told apart from reading
    // everything.
    const int count = 2 * PagedRowsModel::PageSize + 10;
    {
        // Rows are inserted directly with SQLite's recursive query, two per movement. Values are
        // raw, with four decimals: i * 10000 shows as i,00 in the total, j * 10000 as j,000 in the
        // quantity and 20000 as 2,00 in the cost.
        DataFile movi(ctx.folder(), QStringLiteral("movi.mdb"));
        // Movement i (two lines) dated i days after 1 January 2016: the last is the latest.
        movi.exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?), "
                           "l(j) AS (VALUES (1), (2)) "
                           "INSERT INTO movi (cd, a1, a2, a4, a5, a6, p1, p2, p3, p4, p5) "
                           "SELECT printf('%06d', i), 'ENTRADA', date('2016-01-01', '+' || i || ' days'), "
                           "'NF ' || i, 'D''ÁVILA COSMÉTICOS', i * 10000, 'ESMALTE 50%', '00002', "
                           "j * 10000, 20000, j * 20000 FROM n, l ORDER BY i, j"),
            {count});
    }
    open();
    auto* list = get<QTableView>("Grid2");
    const auto* model = qobject_cast<const PagedRowsModel*>(list->model());
    ASSERT_TRUE(model);
    // The list is on the second tab, and a view asks for the rows it paints, so it has to be
    // showing before any are read.
    get<QTabWidget>("SSTab1")->setCurrentIndex(1);
    QApplication::processEvents();
    // The row count is of movements, not of their lines, and is known without reading the fields.
    // These three checks must come before rows(list), which asks for every row.
    EXPECT_EQ(model->rowCount(), count);
    EXPECT_GT(model->readRowCount(), 0);
    EXPECT_LE(model->readRowCount(), PagedRowsModel::PageSize);

    const QString latest = QString::number(count).rightJustified(6, u'0');
    // The dates grow with the number, so the movement numbered count is the latest and heads the
    // list.
    EXPECT_EQ(rows(list).first(), QStringLiteral("ENTRADA|%1|NF %2|D'ÁVILA COSMÉTICOS|%3,00|%4")
                                      .arg(dates::toDisplay(QDate(2016, 1, 1).addDays(count)),
                                           QString::number(count), QString::number(count), latest));
    // visualRect gives positions within the viewport, so the mouse events are sent there and not
    // to the view itself.
    const QRect first = list->visualRect(list->model()->index(0, 3));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(text("a3"), latest);
    // Reopening also brings the first tab back, where the movement is edited.
    EXPECT_EQ(get<QTabWidget>("SSTab1")->currentIndex(), 0);
    EXPECT_EQ(rows(get<QTableWidget>("Grid1")),
              (QStringList{QStringLiteral("ESMALTE 50%|00002|1,000|2,00|2,00"),
                           QStringLiteral("ESMALTE 50%|00002|2,000|2,00|4,00")}));
}

TEST_F(StockWindow, StockListsAndSalesIssuesAcrossAMonthEnd)
{
    // No quantity is stored with these sales, so the list of issues further down shows 0 for it.
    test::addSaleLine(ctx.folder(), QStringLiteral("31"), QStringLiteral("ANA"), QDate(2026, 2, 28),
                      QStringLiteral("ESMALTE 50%"), Money::fromHundredths(400),
                      {{QStringLiteral("cod"), QStringLiteral("00002")}});
    test::addSaleLine(ctx.folder(), QStringLiteral("32"), QStringLiteral("ANA"), QDate(2026, 3, 1),
                      QStringLiteral("ESCOVA"), Money::fromHundredths(5000),
                      {{QStringLiteral("cod"), QStringLiteral("SERV")}});
    test::addSaleLine(ctx.folder(), QStringLiteral("33"), QStringLiteral("BIA"), QDate(2026, 3, 2),
                      QStringLiteral("SHAMPOO D'ÁVILA"), Money::fromHundredths(700),
                      {{QStringLiteral("cod"), QStringLiteral("00001")}});
    open();
    EXPECT_EQ(get<QTableWidget>("Grid3")->rowCount(), 2);
    // The window opens with all products listed, valued at cost: 10 × 3,50 + 8 × 2,00 = 51,00.
    EXPECT_EQ(text("TT1"), QStringLiteral("51,00"));

    click("Command2");
    // Just the shampoo is below its minimum, by 12 - 10 = 2. Its 10 in stock are worth 35,00 at
    // cost and 70,00 at the sale price.
    EXPECT_EQ(rows(get<QTableWidget>("Grid3")),
              QStringList{QStringLiteral("10|12|00001|SHAMPOO D'ÁVILA|3,50|7,00|2")});
    EXPECT_EQ(text("TT1"), QStringLiteral("35,00"));
    EXPECT_EQ(text("TT2"), QStringLiteral("70,00"));

    // Set, not typed: typing completes the group to the list's "UNHAS", and the list is meant to
    // find nothing for a group in another letter case.
    get<QComboBox>("A10")->setEditText(QStringLiteral("unhas"));
    click("Command3");
    EXPECT_EQ(get<QTableWidget>("Grid3")->rowCount(), 0);
    EXPECT_EQ(text("TT1"), QStringLiteral("0"));
    test::typeOver(get("A10"), QStringLiteral("UNHAS"));
    click("Command3");
    // ESMALTE is above its minimum, and the last cell shows by how much: 8 - 5 = 3.
    EXPECT_EQ(rows(get<QTableWidget>("Grid3")),
              QStringList{QStringLiteral("8|5|00002|ESMALTE 50%|2,00|4,00|3")});

    // The start date is typed as digits without slashes. The end date is left as the window set
    // it, and it takes in the sale of 2 March, the day on the clock.
    test::typeOver(get("K1"), QStringLiteral("28022026"));
    click("Command4");
    // The sale of 1 March carries SERV and is left out, so the total is 4,00 + 7,00 = 11,00.
    EXPECT_EQ(rows(get<QTableWidget>("Grid4")),
              (QStringList{QStringLiteral("28/02/2026|31|0|00002|ESMALTE 50%|ANA|4,00"),
                           QStringLiteral("02/03/2026|33|0|00001|SHAMPOO D'ÁVILA|BIA|7,00")}));
    EXPECT_EQ(text("TT3"), QStringLiteral("11,00"));
}

TEST_F(StockWindow, MovementReportsSelectTheirLines)
{
    // Both movements are saved before the window opens, one entry and one issue with different
    // suppliers, so each report can be judged by how many of the two lines it prints.
    for (const auto& [control, operation, supplier] :
         {std::tuple{"000001", "ENTRADA", "D'ÁVILA COSMÉTICOS"}, std::tuple{"000002", "SAÍDA", "BALCÃO"}}) {
        stock::StockMovement m;
        m.control = QString::fromUtf8(control);
        m.operation = QString::fromUtf8(operation);
        m.date = QDate(2026, 1, 31);
        m.supplier = QString::fromUtf8(supplier);
        m.lines << stock::StockMovementLine{QStringLiteral("ESMALTE 50%"), QStringLiteral("00002"),
                                            *Quantity::parse(QStringLiteral("1,500")),
                                            Money::fromHundredths(200), Money::fromHundredths(300)};
        stock::saveMovement(ctx.folder(), m);
    }
    open();
    // Menu entries are reached by object name and triggered directly, without opening the menu.
    const auto choose = [this](const char* entry) {
        window->findChild<QAction*>(QString::fromLatin1(entry))->trigger();
    };
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("dfsdfds"))->isEnabled());
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("dfgfdgf"))->isEnabled());

    // This report is made for one supplier, so with A5 empty it asks for the name and sends
    // nothing.
    choose("sdfsdfsdddd");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Digite o nome do fornecedor antes da impressão."));
    EXPECT_TRUE(reports.sent().isEmpty());

    test::typeOver(get("A5"), QStringLiteral("d'ávila cosméticos"));
    choose("sdfsdfsdddd");
    ASSERT_EQ(reports.sent().size(), 1);
    // One row: the movement of the other supplier, BALCÃO, is left out.
    EXPECT_EQ(reports.last()->rowCount(), 1);
    const QString text = test::renderedText(*reports.last());
    EXPECT_TRUE(text.contains(QStringLiteral("Movimento de Estoque"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1,500"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("31/01/2026"))) << text.toStdString();

    choose("dfgfdgdf");
    EXPECT_EQ(reports.last()->rowCount(), 1);
    // This entry prints both movements, although A5 still names a single supplier.
    choose("sdfsdfsd");
    EXPECT_EQ(reports.last()->rowCount(), 2);
}

// The refused product is on the second line, so the save fails after work on the first may already
// be done. Neither the stock of 00001 nor any row in movi.mdb may remain changed.
TEST_F(StockWindow, AFailedSaveSaysSoAndWritesNothing)
{
    open();
    test::typeOver(get("A5"), QStringLiteral("D'ÁVILA COSMÉTICOS"));
    addLine(QStringLiteral("SHAMPOO D'ÁVILA"), QStringLiteral("1"));
    addLine(QStringLiteral("ESMALTE 50%"), QStringLiteral("1"));
    {
        DataFile f(ctx.folder(), QStringLiteral("produ.mdb"));
        f.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON CLIENTE WHEN NEW.CD = '00002' "
                              "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    }
    // Cleared so that the count below covers just this save: one message, and not the one for
    // success.
    ctx.messages.clear();
    click("Command20");
    ASSERT_EQ(ctx.messages.texts().size(), 1);
    EXPECT_NE(ctx.messages.last(), QStringLiteral("Movimentação gravada com sucesso."));
    // The button stays enabled, so the movement still on screen can be saved again.
    EXPECT_TRUE(get<QPushButton>("Command20")->isEnabled());
    EXPECT_EQ(stockOf(QStringLiteral("00001")), QStringLiteral("10"));
    DataFile movi(ctx.folder(), QStringLiteral("movi.mdb"));
    EXPECT_EQ(movi.scalar(QStringLiteral("SELECT COUNT(*) FROM movi")).toInt(), 0);
}

// The stock functions move nothing for an operation they don't know, so the window has to turn
// such text into ENTRADA before saving. It does that when the field is left, and a menu entry can
// be triggered without leaving it.
TEST_F(StockWindow, AMenuSaveAppliesTheRuleOfTheOperationBeingTyped)
{
    open();
    addLine(QStringLiteral("SHAMPOO D'ÁVILA"), QStringLiteral("2"));
    ASSERT_EQ(get<QTableWidget>("Grid1")->rowCount(), 1);
    test::typeOver(get("A5"), QStringLiteral("D'ÁVILA COSMÉTICOS"));
    auto* operation = get<QComboBox>("A1");
    focus("A1");
    // Everything is selected first so that the typed X replaces ENTRADA instead of being added to
    // it.
    operation->lineEdit()->selectAll();
    QTest::keyClicks(operation->lineEdit(), QStringLiteral("X"));
    ASSERT_EQ(operation->currentText(), QStringLiteral("X"));

    // The menu entry leaves the focus in the operation: an unknown one is an entry, as on leaving it.
    get<QAction>("dfgdf")->trigger();
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Movimentação gravada com sucesso."));
    const auto stored = stock::loadMovement(ctx.folder(), QStringLiteral("000001"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->operation, QStringLiteral("ENTRADA"));
    // Counted as an entry, the line gives 10 + 2 = 12; saved as "X" it would have left the stock
    // at 10.
    EXPECT_EQ(stockOf(QStringLiteral("00001")), QStringLiteral("12"));
}
