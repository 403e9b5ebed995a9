/*
 * Tests the loyalty window, with its gift rules on one tab and the clients' point balances on
 * another. The fixture stores two products, two rules and two balances, each pair out of sorted
 * order, and puts a recorder in place of the report output. Tests act through buttons and double
 * clicks, then compare what the grids show with what the tables hold. Questions are answered
 * through ctx.messages: a No set beforehand serves the next question, and later ones are taken as
 * confirmed.
 */
#include "support/RecordingReports.h"
#include "support/Records.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "clients/Loyalty.h"
#include "clients/windows/ClientWindows.h"
#include "clients/windows/PONTOS.h"
#include "data/DataFile.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

struct Loyalty : ::testing::Test
{
    test::TestContext ctx;
    test::RecordingReports reports;
    PONTOS* window = nullptr;

    void SetUp() override
    {
        ctx.context.reports = &reports;
        registerClientWindows(ctx.windows);
        // These products fill the gift list. They go in with SHAMPOO first, while the list is
        // expected to start with ESCOVA, so the sorting is visible.
        for (const auto& [code, name] : {std::pair{"00001", "SHAMPOO"}, std::pair{"00002", "ESCOVA"}})
            test::insertRow(ctx.folder(), QStringLiteral("produ.mdb"), QStringLiteral("CLIENTE"),
                            {{QStringLiteral("CD"), QString::fromLatin1(code)},
                             {QStringLiteral("A1"), QString::fromLatin1(name)}});
        addRule("200", "SHAMPOO");
        addRule("100", "ESCOVA");
        addBalance("MARIA", 150);
        addBalance("JOSÉ D'ÁVILA", 20);
    }

    // Closes the window while the context still exists. A test whose window has already closed
    // itself must set the pointer to null first, or this would use a deleted object.
    void TearDown() override
    {
        if (window)
            window->close();
        QApplication::processEvents();
    }

    void addRule(const char* points, const char* gift)
    {
        test::insertRow(ctx.folder(), QStringLiteral("PONTO2.mdb"), QStringLiteral("PONTO"),
                        {{QStringLiteral("A1"), QString::fromUtf8(points)},
                         {QStringLiteral("A2"), QString::fromUtf8(gift)}});
    }
    // The points are stored in the raw form of Quantity, the form loyalty::balances reads back,
    // and not as the plain number passed in.
    void addBalance(const char* name, int points)
    {
        test::insertRow(ctx.folder(), QStringLiteral("ponto3.mdb"), QStringLiteral("PONTO"),
                        {{QStringLiteral("NOME"), QString::fromUtf8(name)},
                         {QStringLiteral("PONTO"), qlonglong(Quantity::fromUnits(points).raw())}});
    }

    void open()
    {
        window = qobject_cast<PONTOS*>(ctx.windows.open(QStringLiteral("PONTOS")));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(test::activate(window));
    }

    template <class W = QWidget> W* get(const char* name) { return test::child<W>(window, name); }
    void click(const char* name) { test::click(window, name); }
    // Works only on a grid that is on screen, so the tab holding it must be in front. The row is
    // found by its rectangle, which is in viewport coordinates, so the mouse events go to the
    // viewport and not to the grid.
    void doubleClick(QTableWidget* grid, int row)
    {
        grid->setCurrentCell(row, 0);
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        ASSERT_TRUE(grid->isVisible());
        ASSERT_TRUE(cell.isValid());
        // A double click is a press, a release, a press that the system reports as a double
        // click, and a release.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static QStringList rows(const QTableWidget* grid)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, 0)->text() + u'|' + grid->item(r, 1)->text();
        return out;
    }
    // Lists the rules in the order they were stored, so it begins with 200|SHAMPOO where the grid
    // begins with 100|ESCOVA.
    QStringList storedRules()
    {
        DataFile file(ctx.folder(), QStringLiteral("PONTO2.mdb"));
        return file.column(QStringLiteral("SELECT A1 || '|' || A2 FROM PONTO ORDER BY rowid"));
    }
    // Reads through loyalty::balances instead of SQL, so the order and the number format are those
    // of the program's own code.
    QStringList storedBalances()
    {
        QStringList out;
        for (const auto& b : loyalty::balances(ctx.folder()))
            out << b.name + u'|' + loyalty::pointsText(b.points);
        return out;
    }
};

TEST_F(Loyalty, GiftRulesAreSavedAndDeletedFromTheFirstTab)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Cadastro - Brindes x Pontos"));
    EXPECT_EQ(get<QTabWidget>("SSTab2")->currentIndex(), 0);
    auto* gift = get<QComboBox>("A2");
    ASSERT_EQ(gift->count(), 2);
    EXPECT_EQ(gift->itemText(0), QStringLiteral("ESCOVA"));
    auto* grid = get<QTableWidget>("Grid1");
    EXPECT_EQ(rows(grid), (QStringList{"100|ESCOVA", "200|SHAMPOO"}));

    // A missing field takes the focus and nothing is saved, without a message.
    get<QLineEdit>("A1")->clear();
    click("Command2");
    EXPECT_TRUE(get<QLineEdit>("A1")->hasFocus());
    // With the points filled in, the check moves on to the gift, which is still empty and takes
    // the focus in turn.
    test::typeOver(get<QLineEdit>("A1"), QStringLiteral("50"));
    click("Command2");
    EXPECT_TRUE(gift->hasFocus());
    EXPECT_EQ(storedRules().size(), 2);

    // Saved twice as typed: shown at the end, not in gift order.
    for (int i = 0; i < 2; ++i) {
        test::typeOver(get<QLineEdit>("A1"), QStringLiteral("50"));
        // This gift is not among the products: the box accepts free text, and the rule is saved
        // with it.
        test::typeOver(gift, QStringLiteral("Água de coco"));
        click("Command2");
        // A successful save empties both fields and returns to the points, ready for the next
        // rule. The second pass of the loop depends on this and shows that an identical rule is
        // not refused.
        EXPECT_TRUE(get<QLineEdit>("A1")->text().isEmpty());
        EXPECT_TRUE(gift->currentText().isEmpty());
        EXPECT_TRUE(get<QLineEdit>("A1")->hasFocus());
    }
    EXPECT_EQ(rows(grid), (QStringList{"100|ESCOVA", "200|SHAMPOO", "50|Água de coco", "50|Água de coco"}));
    EXPECT_TRUE(ctx.messages.texts().isEmpty());

    // Deleting one of the identical rules deletes both; "No" keeps them.
    ctx.messages.answer(MessageService::Answer::No);
    doubleClick(grid, 3);
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Confirma exclusão?"));
    EXPECT_EQ(storedRules().size(), 4);
    // Nothing was set for this question, so it counts as confirmed. Row 3 is the second of the
    // twins, yet both go, which means the rule is matched by its content and not by its row.
    doubleClick(grid, 3);
    EXPECT_EQ(storedRules(), (QStringList{"200|SHAMPOO", "100|ESCOVA"}));
    EXPECT_EQ(rows(grid), (QStringList{"100|ESCOVA", "200|SHAMPOO"}));
}

TEST_F(Loyalty, RedemptionTakesThePointsOfTheChosenClient)
{
    open();
    auto* balances = get<QTableWidget>("Grid2");
    EXPECT_EQ(rows(balances), (QStringList{"JOSÉ D'ÁVILA|20", "MARIA|150"}));
    auto* points = get<QLineEdit>("bx");

    // The two checks, in order.
    click("Command3");
    EXPECT_EQ(ctx.messages.last(), loyalty::PointsMissing);
    EXPECT_TRUE(points->hasFocus());
    // Letters, the minus sign and the comma are dropped, so neither a negative amount nor a
    // fraction can be typed.
    QTest::keyClicks(points, QStringLiteral("3a-0,"));
    EXPECT_EQ(points->text(), QStringLiteral("30"));
    click("Command3");
    // The points are now present, so the second check is reached: no client has been chosen yet.
    // Both checks come before anything is written.
    EXPECT_EQ(ctx.messages.last(), loyalty::ClientMissing);
    EXPECT_EQ(storedBalances(), (QStringList{"JOSÉ D'ÁVILA|20", "MARIA|150"}));

    // The balances must be in front before the double click, which needs a visible grid.
    get<QTabWidget>("SSTab2")->setCurrentIndex(1);
    doubleClick(balances, 0);
    EXPECT_EQ(get<QLabel>("cli")->text(), QStringLiteral("JOSÉ D'ÁVILA"));
    EXPECT_EQ(get<QLabel>("pt")->text(), QStringLiteral("20"));
    // Choosing a client moves the focus to the points and keeps the 30 typed earlier, which the
    // next clicks redeem.
    EXPECT_TRUE(points->hasFocus());

    ctx.messages.answer(MessageService::Answer::No);
    click("Command3");
    EXPECT_EQ(ctx.messages.last(), loyalty::ConfirmRedeem);
    EXPECT_EQ(storedBalances(), (QStringList{"JOSÉ D'ÁVILA|20", "MARIA|150"}));

    // More points than the balance are taken all the same: the balance goes below zero.
    click("Command3");
    // 20 less 30 gives -10. The grid is filled again after the change, but the label beside the
    // chosen client is not.
    EXPECT_EQ(storedBalances(), (QStringList{"JOSÉ D'ÁVILA|-10", "MARIA|150"}));
    EXPECT_EQ(rows(balances), (QStringList{"JOSÉ D'ÁVILA|-10", "MARIA|150"}));
    EXPECT_EQ(get<QLabel>("pt")->text(), QStringLiteral("20")); // as it was chosen
    EXPECT_EQ(points->text(), QStringLiteral("30"));
    // The choice stays, so confirming again takes the points again.
    click("Command3");
    // The points come off the stored balance, -10 less 30, and not off the 20 still shown in the
    // label, which would have given -10 again.
    EXPECT_EQ(storedBalances(), (QStringList{"JOSÉ D'ÁVILA|-40", "MARIA|150"}));
}

TEST_F(Loyalty, BalancesArePrintedAndDeletedOnlyWhenConfirmed)
{
    open();
    click("Command4");
    ASSERT_EQ(reports.sent().size(), 1);
    EXPECT_FALSE(reports.sent()[0].printed);
    EXPECT_EQ(reports.last()->reportTemplate().name, QStringLiteral("ponto.rpt"));
    const QString text = test::renderedText(*reports.last());
    EXPECT_TRUE(text.contains(QStringLiteral("JOSÉ D'ÁVILA"))) << text.toStdString();
    // The printout shows points with two decimals and a comma, unlike the grid, where the same
    // balance reads 150.
    EXPECT_TRUE(text.contains(QStringLiteral("150,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Total de clientes: 2"))) << text.toStdString();
    // indexOf gives -1 for a missing text, which would pass as the smaller side; the earlier check
    // that JOSÉ is present rules that out.
    EXPECT_LT(text.indexOf(QStringLiteral("JOSÉ")), text.indexOf(QStringLiteral("MARIA")));

    ctx.messages.answer(MessageService::Answer::No);
    click("Command1");
    EXPECT_EQ(ctx.messages.last(), loyalty::ConfirmDeleteAll);
    EXPECT_EQ(storedBalances().size(), 2);
    EXPECT_TRUE(window->isVisible());

    // Confirmed this time: the balances are deleted and the window closes by itself.
    click("Command1");
    EXPECT_TRUE(storedBalances().isEmpty());
    // Lets the closed window be destroyed before it is looked up by name.
    QApplication::processEvents();
    EXPECT_EQ(ctx.windows.find(QStringLiteral("PONTOS")), nullptr);
    // The window no longer exists, so TearDown must not call close on it.
    window = nullptr;
}

} // namespace
