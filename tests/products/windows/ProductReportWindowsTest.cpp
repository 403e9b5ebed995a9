/*
 * Runs the product report windows against small seeded data files and checks what they hand to the
 * report service. A RecordingReports object stands in for that service and keeps each report sent,
 * so the tests can ask for its template, its rendered text and its rows. The sales and label
 * windows first fill a buffer table and then report on it; the tests read that table directly,
 * which also shows whether a refused request left it alone. Counts of sent reports grow over a
 * whole test, so each check includes the earlier runs.
 */
#include "support/RecordingReports.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "data/DataFile.h"
#include "data/Dates.h"
#include "data/FixedPoint.h"
#include "products/ProductReports.h"
#include "products/ProductSales.h"
#include "products/windows/ETI.h"
#include "products/windows/ProductReportWindows.h"
#include "products/windows/improdu.h"
#include "products/windows/movi2.h"
#include "reports/widgets/ReportControl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;
using test::child;
using test::click;

namespace {

struct ProductReportWindowsTest : ::testing::Test
{
    test::TestContext ctx;
    test::RecordingReports reports;

    void SetUp() override
    {
        // The recorder is put in the context before any window is opened, so their reports end up
        // in it.
        ctx.context.reports = &reports;
        ctx.clock.setDate(QDate(2024, 3, 2));
        registerProductReportWindows(ctx.windows);
        DataFile produ(ctx.folder(), QStringLiteral("produ.mdb"));
        // Amounts are stored as the raw integers of the fixed-point types, so raw() is bound and
        // not a decimal number. The doubled quote is SQL's way of writing the apostrophe in XAMPU
        // D'OURO.
        produ.exec(QStringLiteral("INSERT INTO CLIENTE (CD, A1, A8) VALUES ('00001', 'XAMPU D''OURO', ?)"),
                   {qlonglong(Money::fromUnits(25).raw())});
        // Here A8 holds the professional's percentage, not a price: 10 for D'ÁVILA and 5 for ANA.
        DataFile profi(ctx.folder(), QStringLiteral("profi.mdb"));
        profi.exec(
            QStringLiteral(
                "INSERT INTO CLIENTE (CD, A1, A8) VALUES ('00001', 'D''ÁVILA', ?), ('00002', 'ANA', ?)"),
            {qlonglong(Percent::fromUnits(10).raw()), qlonglong(Percent::fromUnits(5).raw())});
        DataFile regi(ctx.folder(), QStringLiteral("regi.mdb"));
        // One sale falls on the leap day and one on the day after. Both were sold at 35,00 while
        // the product's own price is 25,00, so a report shows which of the two it calculated from.
        const QList<std::pair<QDate, QString>> lines{{QDate(2024, 2, 29), "D'ÁVILA"},
                                                     {QDate(2024, 3, 1), "ANA"}};
        for (const auto& [date, pro] : lines)
            regi.exec(
                QStringLiteral("INSERT INTO regi (data, cod, profissi, produto, vlunit, subtot, CLI, quant) "
                               "VALUES (?, '00001', ?, 'XAMPU D''OURO', ?, ?, 'CLIENTE', ?)"),
                {dates::bindable(date), pro, qlonglong(Money::fromUnits(35).raw()),
                 qlonglong(Money::fromUnits(35).raw()), qlonglong(Quantity::fromUnits(1).raw())});
    }

    // rowid order is the order in which the rows were written, so the result also checks how the
    // buffer was filled.
    QStringList bufferProfessionals()
    {
        DataFile tmp(ctx.folder(), QStringLiteral("TMP01.MDB"));
        return tmp.column(QStringLiteral("SELECT pro FROM TMP ORDER BY rowid"));
    }
};

TEST_F(ProductReportWindowsTest, ProductReportsRunTheChosenTemplate)
{
    auto* w = ctx.windows.get<improdu>(QStringLiteral("improdu"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Produtos -> Relatórios"));
    ASSERT_TRUE(w->findChild<ReportControl*>(QStringLiteral("Report1")));

    click(w, "SSCommand2"); // only tells the user to choose
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Selecione a opção, antes de imprimir."));
    EXPECT_TRUE(reports.sent().isEmpty());

    // Option1 is already checked at opening, so this button works without any choice by the user.
    click(w, "SSCommand7"); // the stock report is chosen when the window opens
    ASSERT_EQ(reports.sent().size(), 1);
    EXPECT_FALSE(reports.sent()[0].printed);
    EXPECT_EQ(reports.last()->reportTemplate().name, QStringLiteral("produ.rpt"));

    child<QRadioButton>(w, "Option2")->setChecked(true);
    // Radio buttons of one group exclude each other, so checking Option2 must have released
    // Option1.
    EXPECT_FALSE(child<QRadioButton>(w, "Option1")->isChecked());
    click(w, "SSCommand7");
    ASSERT_EQ(reports.sent().size(), 2);
    EXPECT_EQ(reports.last()->reportTemplate().name, QStringLiteral("produ1.rpt"));
    // Looks at the text on the page, which shows that the raw stored price was turned back into
    // 25,00.
    const QString text = test::renderedText(*reports.last());
    EXPECT_TRUE(text.contains(QStringLiteral("XAMPU D'OURO"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("25,00"))) << text.toStdString();
}

TEST_F(ProductReportWindowsTest, SalesByProfessionalFillsTheBufferAndPrintsIt)
{
    auto* w = ctx.windows.get<movi2>(QStringLiteral("movi2"));
    ASSERT_TRUE(w);
    w->show();
    ASSERT_TRUE(test::activate(w));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Vendas / Saída estoque"));
    EXPECT_EQ(child<QLineEdit>(w, "A1")->text(), QStringLiteral("02/03/2024"));
    EXPECT_EQ(child<QLineEdit>(w, "A2")->text(), QStringLiteral("02/03/2024"));
    auto* a3 = child<QComboBox>(w, "A3");
    ASSERT_EQ(a3->count(), 2);
    // The names are in alphabetical order and not in code order: ANA has code 00002.
    EXPECT_EQ(a3->itemText(0), QStringLiteral("ANA"));
    EXPECT_EQ(a3->itemText(1), QStringLiteral("D'ÁVILA"));
    // An empty name stands for all professionals, which is how the first run below comes to list
    // both.
    EXPECT_TRUE(a3->currentText().isEmpty());
    EXPECT_TRUE(child<QLabel>(w, "Label3")->isHidden());

    // Only the start is changed; the end keeps the clock's date, 02/03/2024, so the period covers
    // both sales.
    test::typeOver(child<QLineEdit>(w, "A1"), QStringLiteral("29022024"));
    click(w, "SSCommand7");
    // The sale of 29 February comes first, so the buffer follows the sales and not the
    // alphabetical order of the combo box.
    EXPECT_EQ(bufferProfessionals(), (QStringList{"D'ÁVILA", "ANA"}));
    ASSERT_EQ(reports.sent().size(), 1);
    EXPECT_EQ(reports.last()->reportTemplate().name, QStringLiteral("movi2.rpt"));
    EXPECT_TRUE(child<QLabel>(w, "Label3")->isHidden());
    const QString text = test::renderedText(*reports.last());
    EXPECT_TRUE(text.contains(QStringLiteral("D'ÁVILA"))) << text.toStdString();
    // Calculated on the product's price of 25,00 it would be 2,50, so this value shows that the
    // sale's own amount is used.
    EXPECT_TRUE(text.contains(QStringLiteral("3,50"))) << text.toStdString(); // 10% of 35,00

    // Naming one professional narrows the next run. Only one row is left, so the rows of the first
    // run were removed before the buffer was filled again.
    test::typeOver(a3, QStringLiteral("D'ÁVILA"));
    click(w, "SSCommand7");
    EXPECT_EQ(bufferProfessionals(), QStringList{"D'ÁVILA"});

    // 46 days: refused, the buffer keeps the last run's rows and no report runs.
    test::typeOver(child<QLineEdit>(w, "A1"), QStringLiteral("01032024"));
    // From 1 March it is 30 days to the 31st and 16 more to 16 April, one day over the limit.
    test::typeOver(child<QLineEdit>(w, "A2"), QStringLiteral("16042024"));
    click(w, "SSCommand7");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("O período máximo é de 45 dias."));
    EXPECT_EQ(bufferProfessionals(), QStringList{"D'ÁVILA"});
    EXPECT_EQ(reports.sent().size(), 2);
}

TEST_F(ProductReportWindowsTest, LabelSheetForACodeRange)
{
    {
        // A leftover row from some other use of the table; it must be gone once the labels are
        // written.
        DataFile rela(ctx.folder(), QStringLiteral("Rela.Mdb"));
        rela.exec(QStringLiteral("INSERT INTO Rela (NOME) VALUES ('ANIVERSARIANTE')"));
    }
    auto* w = qobject_cast<ETI*>(ctx.windows.open(QStringLiteral("ETI")));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Etiquetas de Código de Barra"));
    auto* n1 = child<QLineEdit>(w, "n1");
    auto* n2 = child<QLineEdit>(w, "n2");
    ASSERT_TRUE(test::activate(w));
    // The keys need a focused field, and the padding checked below happens when that focus moves
    // on to n2.
    n1->setFocus();
    QTest::keyClicks(n1, QStringLiteral("1a"));
    EXPECT_EQ(n1->text(), QStringLiteral("1"));
    QTest::keyClick(n1, Qt::Key_Backspace);
    QTest::keyClicks(n1, QStringLiteral("9998"));
    n2->setFocus();
    EXPECT_EQ(n1->text(), QStringLiteral("09998"));
    // The range crosses from four to five digits, where comparing the codes as text would put
    // 10000 before 9998.
    QTest::keyClicks(n2, QStringLiteral("10000"));

    click(w, "Command1");
    DataFile rela(ctx.folder(), QStringLiteral("Rela.Mdb"));
    // Both ends are included, 10000 - 9998 + 1 = 3 labels, and the zeros that pad the field to
    // 09998 do not reach the label.
    EXPECT_EQ(rela.column(QStringLiteral("SELECT NOME FROM Rela ORDER BY rowid")),
              (QStringList{"*9998*", "*9999*", "*10000*"}));
    // The start moves to one past the last label, ready for the next sheet.
    EXPECT_EQ(n1->text(), QStringLiteral("10001"));
    ASSERT_EQ(reports.sent().size(), 1);
    EXPECT_EQ(reports.last()->reportTemplate().name, QStringLiteral("BX.rpt"));
    EXPECT_EQ(reports.last()->rowCount(), 3);
    const QString text = test::renderedText(*reports.last());
    EXPECT_TRUE(text.contains(QStringLiteral("*10000*"))) << text.toStdString();

    // The bars reach the page as pictures, one per label.
    const QString pdf = ctx.temp.path() + QStringLiteral("/BX.pdf");
    ASSERT_TRUE(reports.last()->writePdf(pdf));
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // Needs the pdfimages tool on the machine's path; if it can't be started, waitForFinished
    // returns false and the test stops here.
    ASSERT_TRUE(images.waitForFinished());
    const QStringList listed =
        QString::fromLocal8Bit(images.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // At least three and not exactly three, because the page may carry other pictures as well.
    EXPECT_GE(listed.size() - 2, 3)
        << listed.join(u'\n').toStdString(); // two heading lines, then the pictures
}

TEST_F(ProductReportWindowsTest, ALabelRangeBackwardsOrTooLargeIsRefused)
{
    {
        DataFile rela(ctx.folder(), QStringLiteral("Rela.Mdb"));
        rela.exec(QStringLiteral("INSERT INTO Rela (NOME) VALUES ('ANIVERSARIANTE')"));
    }
    auto* w = qobject_cast<ETI*>(ctx.windows.open(QStringLiteral("ETI")));
    ASSERT_TRUE(w);
    ASSERT_TRUE(test::activate(w));
    auto* n1 = child<QLineEdit>(w, "n1");
    auto* n2 = child<QLineEdit>(w, "n2");
    const QString backwards =
        QStringLiteral("O código inicial é maior que o código final. Nenhuma etiqueta foi feita.");
    const QString tooMany =
        QStringLiteral("São no máximo 10.000 etiquetas de cada vez. Nenhuma etiqueta foi feita.");
    // An empty end counts as lower than the start, so it gets the same message as 5 to 2. From 1
    // to 10001 is 10.001 labels, just one over the limit.
    const struct
    {
        const char* first;
        const char* last;
        QString message;
    } cases[] = {{"5", "2", backwards}, {"5", "", backwards}, {"1", "10001", tooMany}};
    for (const auto& c : cases) {
        ctx.messages.clear();
        for (auto [field, typed] : {std::pair{n1, c.first}, std::pair{n2, c.last}}) {
            field->setFocus(Qt::TabFocusReason);
            // The case before left its codes in the fields, so they are emptied before typing.
            field->clear();
            QTest::keyClicks(field, QString::fromLatin1(typed));
        }
        click(w, "Command1");
        EXPECT_EQ(ctx.messages.texts(), QStringList{c.message}) << c.first << ".." << c.last;
    }
    DataFile rela(ctx.folder(), QStringLiteral("Rela.Mdb"));
    // The seeded row is still there, so the refusal comes before the table is emptied.
    EXPECT_EQ(rela.column(QStringLiteral("SELECT NOME FROM Rela")), QStringList{"ANIVERSARIANTE"});
    EXPECT_TRUE(reports.sent().isEmpty());
    // The last case typed 1, padded to 00001 on leaving; a sheet that had been made would have
    // moved it to 10002.
    EXPECT_EQ(n1->text(), QStringLiteral("00001")); // the start does not advance
}

} // namespace
