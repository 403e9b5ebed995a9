/*
 * Drives the commission windows resulta, COMIPES and vales, and the main screen SENHA, by typing,
 * clicking and double-clicking, then compares their cells and labels with figures worked out from
 * a small set of sales and cash debits. SetUp writes that set afresh for each test, so the
 * expected amounts trace back to it. Effects outside the windows are caught by test objects:
 * messages and their answers in ctx, reports in RecordingReports, the coupon in
 * ReceiptPrinterFile. The windows expect an order: the period is typed first, then a button lists,
 * and printing, recording or deleting works on what was listed.
 */
#include "../CommissionFixture.h"
#include "support/AnotherTool.h"
#include "support/KeptTotals.h"
#include "support/RecordingReports.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "cash/CashBook.h"
#include "commissions/windows/COMIPES.h"
#include "commissions/windows/CommissionWindows.h"
#include "commissions/windows/resulta.h"
#include "commissions/windows/vales.h"
#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "foundation/PasswordHash.h"
#include "foundation/UserPermissions.h"
#include "foundation/windows/SENHA.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;
using test::child;
using test::click;
using test::reais;
using test::typeThenTab;

namespace {

// Reads the text as displayed, through the model, so it serves both QTableView and QTableWidget; c
// counts from 0.
QStringList column(const QAbstractItemView* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

// Sets up the books of November for each test. Sales in the period are 100 + 50 + 33,33 = 183,33
// and cash debits 0,50 + 20 = 20,50, which leaves 162,83. ANA earns 30 % of 100 and 5 % of 33,33,
// that is 30,00 + 1,67 = 31,67; less her voucher of 0,50 she is owed 31,17.
struct CommissionWindowsTest : ::testing::Test
{
    test::TestContext ctx;
    test::RecordingReports reports;

    void SetUp() override
    {
        ctx.context.reports = &reports;
        // Vouchers recorded in the windows are booked on this day, which lies outside the November
        // period the tests type in.
        ctx.clock.setDate(QDate(2026, 12, 17));
        ctx.session.userName = QStringLiteral("ANA");
        ctx.session.salonName = QStringLiteral("SALÃO BELA");
        registerCommissionWindows(ctx.windows);
        test::CommissionSalon salon(ctx.folder());
        // Her table B selects the second of CORTE's three rates, 30; the 5 applies to CREME, which
        // is given no rates here. BIA gets no record, so her rate shows as 0.
        salon.professional(QStringLiteral("ANA"), "5", QStringLiteral("B"), QStringLiteral("Ana Souza"));
        salon.service(QStringLiteral("CORTE"), "20", "30", "40");
        // Sales sit on both edges of the period and one on the day after, so a bound off by a day
        // would change the totals.
        const QDate first(2026, 11, 1), last(2026, 11, 30);
        salon.sale(QStringLiteral("000001"), first, QStringLiteral("ANA"), QStringLiteral("CORTE"), "100");
        salon.sale(QStringLiteral("000001"), first, QStringLiteral("BIA"), QStringLiteral("CORTE"), "50");
        salon.sale(QStringLiteral("000002"), last, QStringLiteral("ANA"), QStringLiteral("CREME"), "33,33",
                   QStringLiteral("00004"));
        salon.sale(QStringLiteral("000003"), last.addDays(1), QStringLiteral("ANA"), QStringLiteral("CORTE"),
                   "70");
        salon.voucherPaid(QStringLiteral("0000001"), last, "0,50", QStringLiteral("ANA"));
        // Of another type and not for ANA: it counts among the period's debits but not against her
        // commission.
        salon.voucherPaid(QStringLiteral("0000002"), QDate(2026, 11, 15), "20", QStringLiteral("LUZ"),
                          QStringLiteral("DINHEIRO"));
        // The password is stored as a hash, while the tests type the plain word. The A4 and A5
        // pair is what lets ANA open the results from the menu.
        test::insertRow(ctx.folder(), QStringLiteral("a5us.Mdb"), QStringLiteral("a1"),
                        {{QStringLiteral("a1"), QStringLiteral("ANA")},
                         {QStringLiteral("a2"), HashPassword(QStringLiteral("apaga"))},
                         {QStringLiteral("A4"), QStringLiteral("Resultados")},
                         {QStringLiteral("A5"), QStringLiteral("Sim")}});
    }

    // Opens a window by name and brings it to the front, since typed keys go to the active one.
    // ASSERT macros need a void function, so a failure is only noted here; callers assert on the
    // returned pointer, which is null when the window is of another type.
    template <class W> W* openShown(const char* name)
    {
        auto* w = qobject_cast<W*>(ctx.windows.open(QString::fromLatin1(name)));
        EXPECT_TRUE(w && test::activate(w));
        return w;
    }

    // Dates are typed as bare digits, day, month and year; Tab leaves each field before a button
    // reads it.
    void typePeriod(QWidget* w)
    {
        typeThenTab(child<QLineEdit>(w, "A1"), QStringLiteral("01112026"));
        typeThenTab(child<QLineEdit>(w, "A2"), QStringLiteral("30112026"));
    }

    // Counts lines of every date, so it starts at 4 although the November listing has 3.
    int saleLines()
    {
        DataFile regi(ctx.folder(), QStringLiteral("regi.mdb"));
        return regi.scalar(QStringLiteral("SELECT COUNT(*) FROM regi")).toInt();
    }
};

// The receipt printer is a file of the test's own while it lives; the setting is put back after.
class ReceiptPrinterFile
{
public:
    // The initializer reads the old setting before the body overwrites it, and m_dir, which path()
    // needs, is already built by then.
    ReceiptPrinterFile() : m_before(QSettings().value(Key)) { QSettings().setValue(Key, path()); }
    ~ReceiptPrinterFile()
    {
        QSettings settings;
        // An invalid QVariant means the key did not exist before, so it is removed rather than
        // left behind with an empty value.
        if (m_before.isValid())
            settings.setValue(Key, m_before);
        else
            settings.remove(Key);
    }
    // Names a file without creating it: until something is printed there is none to open, and
    // printed() returns an empty array.
    QString path() const { return m_dir.filePath(QStringLiteral("lp0")); }
    // What was printed; nothing when nothing was.
    QByteArray printed() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    static inline const QString Key = QStringLiteral("receiptPrinter/device");
    // Removes its directory, and the printed output in it, when the object goes.
    QTemporaryDir m_dir;
    QVariant m_before;
};

} // namespace

TEST_F(CommissionWindowsTest, ResultsListTheSalesAgainstTheDebitsAndDeleteALineWithThePassword)
{
    auto* w = openShown<resulta>("resulta");
    ASSERT_TRUE(w);
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentText(), QStringLiteral("POR SERVIÇO"));
    typePeriod(w);
    click(w, "Command1");
    auto* grid = child<QTableView>(w, "Grid1");
    EXPECT_EQ(column(grid, 8), (QStringList{"CORTE", "CORTE", "CREME"}));
    EXPECT_EQ(column(grid, 5), (QStringList{"30", "0", "5"}));
    // 33,33 at 5 % is 1,6665, shown rounded as 1,67.
    EXPECT_EQ(column(grid, 6), (QStringList{"30,00", "0,00", "1,67"}));
    EXPECT_EQ(child<QLabel>(w, "R2")->text(), QStringLiteral("183,33"));
    // With no debits listed yet, the result equals the sales.
    EXPECT_EQ(child<QLabel>(w, "R5")->text(), QStringLiteral("183,33"));

    click(w, "Command7");
    // Ordered by day, not by code: LUZ's 0000002 is of the 15th, ANA's 0000001 of the 30th.
    EXPECT_EQ(column(child<QTableView>(w, "Grid6"), 1), (QStringList{"LUZ", "ANA"}));
    EXPECT_EQ(child<QLabel>(w, "R4")->text(), QStringLiteral("20,50"));
    EXPECT_EQ(child<QLabel>(w, "R5")->text(), QStringLiteral("162,83"));

    // A wrong password deletes nothing; the right one asks first.
    typeThenTab(child<QLineEdit>(w, "Text1"), QStringLiteral("errada"));
    // Rows count from 0, so this is BIA's CORTE, the line that must be missing from the
    // professionals' column at the end.
    test::doubleClickRow(grid, 1);
    EXPECT_EQ(saleLines(), 4);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    test::typeOver(child<QLineEdit>(w, "Text1"), QStringLiteral("apaga"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The right password alone deletes nothing either: answered No, the four lines stay.
    ctx.messages.answer(MessageService::Answer::No);
    test::doubleClickRow(grid, 1);
    EXPECT_EQ(ctx.messages.shown().last().title, QStringLiteral("Serviços"));
    EXPECT_EQ(saleLines(), 4);
    ctx.messages.answer(MessageService::Answer::Yes);
    test::doubleClickRow(grid, 1);
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Deseja apagar este lançamento?"));
    EXPECT_EQ(saleLines(), 3);
    EXPECT_EQ(column(grid, 3), (QStringList{"ANA", "ANA"}));
}

TEST_F(CommissionWindowsTest, ResultsStatementReportsAndCoupon)
{
    auto* w = openShown<resulta>("resulta");
    ASSERT_TRUE(w);
    typePeriod(w);
    // No name is chosen yet, so a message appears and no report goes out; the count of one report
    // further down relies on that.
    click(w, "Command6");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Selecione o nome antes"));
    test::clickTab(child<QTabWidget>(w, "SSTab1"), 3);
    // Typed in lower case, the name still finds ANA's record and its table B.
    typeThenTab(child<QComboBox>(w, "A5"), QStringLiteral("ana"));
    EXPECT_EQ(child<QLabel>(w, "tc")->text(), QStringLiteral("B"));
    click(w, "Command4");
    EXPECT_EQ(column(child<QTableView>(w, "Grid7"), 6), (QStringList{"30,00", "1,67"}));
    // The statement writes amounts under one without a leading zero, unlike the 0,00 of the
    // results grid.
    EXPECT_EQ(column(child<QTableWidget>(w, "Grid8"), 1), QStringList{",50"});
    EXPECT_EQ(child<QLabel>(w, "ddf")->text(), QStringLiteral("31,67"));
    EXPECT_EQ(child<QLabel>(w, "ttt")->text(), QStringLiteral(",50"));
    EXPECT_EQ(child<QLabel>(w, "RRR")->text(), QStringLiteral("31,17"));

    click(w, "Command6");
    ASSERT_EQ(reports.sent().size(), 1);
    EXPECT_EQ(reports.last()->rowCount(), 2);
    EXPECT_EQ(reports.last()->reportTemplate().name, QStringLiteral("tmp124.rpt"));

    // A buffer that cannot be refilled stops the report with a message: the last one is not printed again.
    DataFile other(ctx.folder(), QStringLiteral("TMP12.MDB"));
    // An exclusive SQLite transaction on a second connection locks the buffer's file, so the
    // refill behind the next click fails. It is rolled back straight afterwards, before later
    // steps can run into the lock.
    other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    ctx.messages.clear();
    click(w, "Command3");
    other.exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(reports.sent().size(), 1);
    EXPECT_EQ(ctx.messages.shown().size(), 1);

    ReceiptPrinterFile printer;
    click(w, "Command9");
    const QByteArray bytes = printer.printed();
    EXPECT_TRUE(bytes.contains("  NOME: ANA\n"));
    // The coupon is in Latin-1: \xC1 is Á in one byte, where UTF-8 would take two. The escape ends
    // before V because V is no hexadecimal digit.
    EXPECT_TRUE(bytes.contains("MARIA D'\xC1VILA  -  30,00\nCORTE  -  100,00\n"));
    EXPECT_TRUE(bytes.contains("  SALDO           31,17\n"));
}

// ANA's later line (000002, CREME 33,33) stored by another tool past the guards, beyond the bound
// or as the text '12,50', and the folder opened again as the next start does. No commission window
// shows a figure made without it: the listing of every professional, ANA's statement, her own
// search and the voucher window leave their totals, and the result against the vouchers or the
// debits, empty, their tips and one message naming the file, the field and the row; they list none
// of the lines read before it and print, mark paid or hand on nothing. Once the line is mended the
// same clicks show the books' figures again.
TEST_F(CommissionWindowsTest, ALineTheFilesRefuseLeavesNoCommissionFigureAndPrintsNothing)
{
    // The tip must equal the reason exactly, so a blank figure always comes with its explanation.
    const auto expectEmpty = [](std::initializer_list<QLabel*> figures, const QString& reason) {
        for (QLabel* figure : figures) {
            EXPECT_EQ(figure->text(), QString()) << figure->objectName().toStdString();
            EXPECT_EQ(figure->toolTip(), reason) << figure->objectName().toStdString();
        }
    };
    // Demands an empty tip as well: a reason left from a refused listing would contradict the
    // figure now shown.
    const auto expectShown = [](std::initializer_list<std::pair<QLabel*, const char*>> figures) {
        for (const auto& [figure, text] : figures) {
            EXPECT_EQ(figure->text(), QString::fromUtf8(text)) << figure->objectName().toStdString();
            EXPECT_EQ(figure->toolTip(), QString()) << figure->objectName().toStdString();
        }
    };
    // Each window is brought to the front, as the menu does, before it is typed into.
    resulta* results = nullptr;
    COMIPES* own = nullptr;
    vales* vouchers = nullptr;
    // The window type is deduced from the pointer passed in, which is set by reference;
    // decltype(*w) is itself a reference, hence remove_reference before it can name the template
    // argument.
    const auto front = [&](auto*& w, const char* name) {
        w = openShown<std::remove_reference_t<decltype(*w)>>(name);
        return w;
    };
    // Serves all three windows: the tab and the professional's box are used where a window has
    // them and skipped where it does not.
    const auto list = [&](QWidget* w, const char* button) {
        typePeriod(w);
        if (auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("SSTab1")))
            test::clickTab(tabs, 3);
        if (auto* professional = w->findChild<QComboBox*>(QStringLiteral("A5")))
            typeThenTab(professional, QStringLiteral("ANA"));
        click(w, button);
    };
    const QString regi = ctx.temp.file(QStringLiteral("regi.mdb"));

    // The first value is a number out of range; the second carries its own quotes so that SQL
    // stores a text. Each round mends the line before it ends, so the second round starts from
    // good books.
    for (const char* value : {"9999999999901", "'12,50'"}) {
        SCOPED_TRACE(value);
        test::storeAsAnotherTool(regi, QStringLiteral("UPDATE regi SET subtot = %1 WHERE nr = '000002'")
                                           .arg(QString::fromLatin1(value)));
        DataFolder(ctx.temp.path()).prepare();
        // A printer for each round, so that an empty output speaks for that round alone.
        ReceiptPrinterFile printer;
        ctx.messages.clear();

        // Every professional's lines: no sales total, no result once the debits are listed.
        ASSERT_TRUE(front(results, "resulta"));
        typePeriod(results);
        click(results, "Command1");
        ASSERT_EQ(ctx.messages.texts().size(), 1);
        // This text is the yardstick for the rest of the round: later messages and tips have to
        // match it word for word.
        const QString reason = ctx.messages.last();
        for (const char* named : {"regi.mdb", "subtot", "000002"})
            EXPECT_TRUE(reason.contains(QString::fromLatin1(named))) << reason.toStdString();
        EXPECT_EQ(results->Grid1->model()->rowCount(), 0);
        expectEmpty({results->R2, results->R5}, reason);
        ctx.messages.clear();
        // The cash book is intact, so the debits are listed and totalled without a message; the
        // result also needs the sales and therefore stays empty, with their reason in its tip.
        click(results, "Command7");
        EXPECT_TRUE(ctx.messages.texts().isEmpty()) << ctx.messages.last().toStdString();
        expectShown({{results->R4, "20,50"}});
        expectEmpty({results->R5}, reason);
        // Clearing first makes the comparison exact: one click gives this one message and no
        // other.
        const auto refusedClick = [&](QWidget* w, const char* button) {
            ctx.messages.clear();
            click(w, button);
            EXPECT_EQ(ctx.messages.texts(), QStringList{reason}) << button;
        };
        refusedClick(results, "Command2");
        refusedClick(results, "Command3");

        // ANA's statement: no commission, no vouchers against it, no report, no coupon.
        ctx.messages.clear();
        list(results, "Command4");
        EXPECT_EQ(ctx.messages.texts(), QStringList{reason});
        expectEmpty({results->ddf, results->ttt, results->RRR}, reason);
        EXPECT_EQ(results->Grid7->model()->rowCount(), 0);
        // Her voucher could be read from the cash book, yet it is not listed beside a commission
        // that has no figure.
        EXPECT_EQ(results->Grid8->rowCount(), 0);
        refusedClick(results, "Command6");
        refusedClick(results, "Command9");

        // Her own search: nothing shown, nothing marked paid or printed.
        ctx.messages.clear();
        ASSERT_TRUE(front(own, "COMIPES"));
        list(own, "Command1");
        EXPECT_EQ(ctx.messages.texts(), QStringList{reason});
        expectEmpty({own->ddf, own->ttt, own->RRR}, reason);
        EXPECT_EQ(own->Grid7->model()->rowCount(), 0);
        EXPECT_EQ(own->Grid8->rowCount(), 0);
        refusedClick(own, "Command2"); // asked, it would be answered Yes

        // The vouchers: no lines to pick, no totals.
        ctx.messages.clear();
        ASSERT_TRUE(front(vouchers, "vales"));
        list(vouchers, "Command4");
        EXPECT_EQ(ctx.messages.texts(), QStringList{reason});
        // In vales the label tc is the total of the vouchers paid, whereas in resulta and COMIPES
        // the label of that name shows the professional's table.
        expectEmpty({vouchers->TL, vouchers->tc}, reason);
        EXPECT_EQ(vouchers->Grid1->model()->rowCount(), 0);
        EXPECT_EQ(vouchers->Grid3->rowCount(), 0);

        EXPECT_TRUE(reports.sent().isEmpty());
        EXPECT_TRUE(printer.printed().isEmpty());
        DataFile file(ctx.folder(), QStringLiteral("regi.mdb"));
        // A single distinct value over the whole table shows that no line was marked PAGO, whoever
        // it belongs to.
        EXPECT_EQ(file.column(QStringLiteral("SELECT DISTINCT pcomi FROM regi")), QStringList{"A PAGAR"});

        // Mended: the same clicks show the books' figures.
        test::runAsAnotherProgram(regi, "UPDATE regi SET subtot = 333300 WHERE nr = '000002'");
        ctx.messages.clear();
        // The period typed earlier in the round is still in the window, so the listing buttons can
        // be clicked at once.
        front(results, "resulta");
        click(results, "Command1");
        click(results, "Command7");
        // The line is back at 333300, which is 33,33, so 183,33 less 20,50 gives 162,83 again.
        expectShown({{results->R2, "183,33"}, {results->R4, "20,50"}, {results->R5, "162,83"}});
        list(results, "Command4");
        expectShown({{results->ddf, "31,67"}, {results->ttt, ",50"}, {results->RRR, "31,17"}});
        front(own, "COMIPES");
        list(own, "Command1");
        expectShown({{own->ddf, "31,67"}, {own->ttt, ",50"}, {own->RRR, "31,17"}});
        front(vouchers, "vales");
        list(vouchers, "Command4");
        expectShown({{vouchers->TL, "31,67"}, {vouchers->tc, ",50"}});
        EXPECT_TRUE(ctx.messages.texts().isEmpty()) << ctx.messages.texts().join(u'|').toStdString();
    }
}

// A cash debit of the period (ANA's voucher, 0000001) stored by another tool past the guards:
// "Ver" on the debits lists none and shows neither their total nor the result, the reason told
// once and in their tips. The sales total, which does not read the cash book, stays.
TEST_F(CommissionWindowsTest, ADebitTheFilesRefuseLeavesTheResultWithoutAFigure)
{
    auto* w = openShown<resulta>("resulta");
    ASSERT_TRUE(w);
    typePeriod(w);
    click(w, "Command1");
    // Taken before the cash book is damaged, so that finding the same text afterwards shows the
    // sales total was left alone.
    ASSERT_EQ(w->R2->text(), QStringLiteral("183,33"));
    const QString cash = ctx.temp.file(QStringLiteral("Caixa.Mdb"));
    for (const char* value : {"9999999999901", "'12,50'"}) {
        SCOPED_TRACE(value);
        test::storeAsAnotherTool(cash, QStringLiteral("UPDATE CADA SET A5 = %1 WHERE CODIGO = '0000001'")
                                           .arg(QString::fromLatin1(value)));
        DataFolder(ctx.temp.path()).prepare();
        ctx.messages.clear();
        click(w, "Command7");
        ASSERT_EQ(ctx.messages.texts().size(), 1);
        const QString reason = ctx.messages.last();
        for (const char* named : {"Caixa.Mdb", "A5", "0000001"})
            EXPECT_TRUE(reason.contains(QString::fromLatin1(named))) << reason.toStdString();
        // The result goes blank together with the debits' total because it is the sales less that
        // total.
        for (QLabel* figure : {w->R4, w->R5}) {
            EXPECT_EQ(figure->text(), QString()) << figure->objectName().toStdString();
            EXPECT_EQ(figure->toolTip(), reason) << figure->objectName().toStdString();
        }
        EXPECT_EQ(w->R2->text(), QStringLiteral("183,33"));
        EXPECT_EQ(w->Grid6->model()->rowCount(), 0);

        // 5000 is 0,50 in ten-thousandths. The next click has to read the book afresh: the window
        // is not reopened, and the old tip must go.
        test::runAsAnotherProgram(cash, "UPDATE CADA SET A5 = 5000 WHERE CODIGO = '0000001'");
        click(w, "Command7");
        EXPECT_EQ(w->R4->text(), QStringLiteral("20,50"));
        EXPECT_EQ(w->R5->text(), QStringLiteral("162,83"));
        EXPECT_EQ(w->R5->toolTip(), QString());
    }
}

TEST_F(CommissionWindowsTest, TheAbcCurveRanksThePeriod)
{
    auto* w = openShown<resulta>("resulta");
    ASSERT_TRUE(w);
    typePeriod(w);
    click(w, "Command8");
    EXPECT_EQ(column(child<QTableWidget>(w, "Grid3"), 0), (QStringList{"00002", "00001"}));
    // Shares go by number of lines: 2 of 3 is 66,67 % and 1 of 3 is 33,33 %. By amount the first
    // would be 150 of 183,33, about 81,82 %.
    EXPECT_EQ(column(child<QTableWidget>(w, "Grid4"), 0), (QStringList{"66,67 %", "33,33 %"}));
    EXPECT_EQ(column(child<QTableWidget>(w, "Grid4"), 3), (QStringList{"00002", "00003"}));
}

TEST_F(CommissionWindowsTest, AVoucherPicksEachLineOnceAndIsBookedOnce)
{
    auto* w = openShown<vales>("vales");
    ASSERT_TRUE(w);
    typePeriod(w);
    typeThenTab(child<QComboBox>(w, "A5"), QStringLiteral("ANA"));
    click(w, "Command4");
    EXPECT_EQ(child<QLabel>(w, "NC")->text(), QStringLiteral("Ana Souza"));
    EXPECT_EQ(child<QLineEdit>(w, "TJ")->text(), QStringLiteral("B"));
    EXPECT_EQ(column(child<QTableView>(w, "Grid1"), 6), (QStringList{"30,00", "1,67"}));
    EXPECT_EQ(child<QLabel>(w, "TL")->text(), QStringLiteral("31,67"));
    EXPECT_EQ(child<QLabel>(w, "tc")->text(), QStringLiteral(",50"));

    // Lines are listed but none is picked, so recording is refused.
    click(w, "Command2");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Adicione ao vale um serviço da tabela acima."));
    test::doubleClickRow(child<QTableView>(w, "Grid1"), 0);
    // The repeated double-click must leave the voucher as it was: with the next line it has 2 rows
    // and an amount of 30,00 + 1,67 = 31,67, not 61,67.
    test::doubleClickRow(child<QTableView>(w, "Grid1"), 0);
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Este serviço já está no vale."));
    test::doubleClickRow(child<QTableView>(w, "Grid1"), 1);
    EXPECT_EQ(child<QTableWidget>(w, "Grid2")->rowCount(), 2);
    EXPECT_EQ(child<QLineEdit>(w, "C5")->text(), QStringLiteral("31,67"));

    // A typed amount overrides the sum of the lines and is rewritten with two decimals when the
    // field is left; 25,50 is then what gets booked.
    test::typeOver(child<QLineEdit>(w, "C5"), QStringLiteral("25,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(child<QLineEdit>(w, "C5")->text(), QStringLiteral("25,50"));
    ctx.messages.clear();
    click(w, "Command2");
    EXPECT_TRUE(ctx.messages.texts().isEmpty()) << ctx.messages.last().toStdString();
    const auto entries = CashBook(ctx.folder()).entriesOn(QDate(2026, 12, 17));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].amount, reais("25,50"));
    EXPECT_EQ(entries[0].history, QStringLiteral("ANA"));
    // After recording, the voucher can be printed but not recorded again. The disabled button is
    // not the only barrier: the refusal below is reached once a new listing has enabled it.
    EXPECT_FALSE(child<QPushButton>(w, "Command2")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "Command1")->isEnabled());

    // Listing again enables recording, but the voucher recorded is not booked twice.
    click(w, "Command4");
    click(w, "Command2");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Este vale já foi gravado."));
    EXPECT_EQ(CashBook(ctx.folder()).entriesOn(QDate(2026, 12, 17)).size(), 1);

    click(w, "Command1");
    ASSERT_EQ(reports.sent().size(), 1);
    // The two rows are the two picked lines: listing the same professional again did not drop the
    // recorded voucher before it was printed.
    EXPECT_EQ(reports.last()->rowCount(), 2);
    EXPECT_TRUE(reports.last()->pageHead().lines.contains(QStringLiteral("SALÃO BELA")));
}

TEST_F(CommissionWindowsTest, AVoucherHoldsTheLinesOfOneProfessionalAndGoesToHer)
{
    auto* w = openShown<vales>("vales");
    ASSERT_TRUE(w);
    typePeriod(w);
    auto* professional = child<QComboBox>(w, "A5");
    typeThenTab(professional, QStringLiteral("ANA"));
    click(w, "Command4");
    test::doubleClickRow(child<QTableView>(w, "Grid1"), 0);
    EXPECT_EQ(child<QTableWidget>(w, "Grid2")->rowCount(), 1);

    // Another name typed over ANA's, not listed: her lines are not booked to it.
    professional->setFocus(Qt::TabFocusReason);
    // Selects ANA's name so that the typed one replaces it instead of being added to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("BIA"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The box now says BIA while the picked line was listed for ANA; the mismatch has to stop the
    // booking before the cash book is written.
    click(w, "Command2");
    EXPECT_EQ(ctx.messages.last(),
              QStringLiteral("Os serviços deste vale são de ANA. Liste os serviços de BIA "
                             "para fazer o vale de BIA. Nada foi gravado."));
    EXPECT_TRUE(CashBook(ctx.folder()).entriesOn(QDate(2026, 12, 17)).isEmpty());

    // Listing BIA starts her own voucher: ANA's line is no longer in it.
    click(w, "Command4");
    EXPECT_EQ(child<QTableWidget>(w, "Grid2")->rowCount(), 0);
    // Without lines the amount is blank, not 0,00.
    EXPECT_EQ(child<QLineEdit>(w, "C5")->text(), QString());
    // BIA has a sale in November, but listing it does not pick it, so her voucher is still empty.
    click(w, "Command2");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Adicione ao vale um serviço da tabela acima."));
    EXPECT_TRUE(CashBook(ctx.folder()).entriesOn(QDate(2026, 12, 17)).isEmpty());
}

TEST_F(CommissionWindowsTest, TheProfessionalsOwnSearchMarksOnlyItsListedLinesPaid)
{
    auto* w = openShown<COMIPES>("COMIPES");
    ASSERT_TRUE(w);
    EXPECT_EQ(child<QLabel>(w, "NOME")->text(), QStringLiteral("ANA"));
    // Printing needs a listing first, since the same button goes on to mark the listed lines paid.
    click(w, "Command2");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Faça a busca antes da impressão."));
    typePeriod(w);
    click(w, "Command1");
    auto* grid = child<QTableView>(w, "Grid7");
    EXPECT_EQ(column(grid, 9), (QStringList{"A PAGAR", "A PAGAR"}));
    EXPECT_EQ(child<QLabel>(w, "RRR")->text(), QStringLiteral("31,17"));
    EXPECT_EQ(child<QLabel>(w, "tc")->text(), QStringLiteral("B"));

    // No declines the marking, not the printing: the report goes out and both lines stay A PAGAR.
    ctx.messages.answer(MessageService::Answer::No);
    click(w, "Command2");
    EXPECT_EQ(reports.sent().size(), 1);
    EXPECT_EQ(column(grid, 9), (QStringList{"A PAGAR", "A PAGAR"}));

    ctx.messages.answer(MessageService::Answer::Yes);
    click(w, "Command2");
    EXPECT_EQ(reports.sent().size(), 2);
    EXPECT_EQ(column(grid, 9), (QStringList{"PAGO", "PAGO"}));
    DataFile regi(ctx.folder(), QStringLiteral("regi.mdb"));
    // Rows come in the order SetUp stored them. BIA's line and ANA's sale of 1 December, which the
    // search did not list, stay unpaid.
    EXPECT_EQ(regi.column(QStringLiteral("SELECT profissi || ':' || pcomi FROM regi ORDER BY rowid")),
              (QStringList{"ANA:PAGO", "BIA:A PAGAR", "ANA:PAGO", "ANA:A PAGAR"}));
}

TEST_F(CommissionWindowsTest, ASecondUserAtTheMainScreenNeverActsThroughTheFirstUsersWindows)
{
    // BIA sells too, and holds no "Resultados".
    test::CommissionSalon(ctx.folder())
        .professional(QStringLiteral("BIA"), "10", QStringLiteral("A"), QStringLiteral("Bia Lima"));
    // She gets Caixa and nothing else, which is why the results menu opens no window for her at
    // the end.
    ASSERT_EQ(UserPermissions(ctx.folder())
                  .save(QStringLiteral("BIA"), QStringLiteral("bia-1"),
                        {{QStringLiteral("Caixa"), QStringLiteral("Sim")}}),
              UserPermissions::SaveResult::Saved);
    // SetUp put ANA into the session directly; clearing it makes her come in by password, as BIA
    // does later.
    ctx.session.userName.clear();
    ctx.session.permissions.clear();
    SENHA main(ctx.context);
    main.show();
    // A failed ASSERT leaves only this lambda, not the test, so the session is checked after each
    // login.
    auto logIn = [&](const QString& password) {
        ASSERT_TRUE(test::activate(&main));
        test::typeOver(child<QLineEdit>(&main, "A1"), password);
        QTest::mouseClick(child<QPushButton>(&main, "Command7"), Qt::LeftButton);
    };

    // ANA opens her results and her own commission search.
    logIn(QStringLiteral("apaga"));
    ASSERT_EQ(ctx.session.userName, QStringLiteral("ANA"));
    child<QAction>(&main, "vytd")->trigger(); // 04-Resultados Comissões
    auto* results = ctx.windows.find<resulta>(QStringLiteral("resulta"));
    ASSERT_NE(results, nullptr);
    auto* search = openShown<COMIPES>("COMIPES");
    ASSERT_NE(search, nullptr);
    // COMIPES was opened last and is in front, so resulta has to be active again before the period
    // is typed into it.
    ASSERT_TRUE(test::activate(results));
    typePeriod(results);
    click(results, "Command1");
    ASSERT_EQ(child<QTableView>(results, "Grid1")->model()->rowCount(), 3);

    // BIA's password at the main screen: the windows stay ANA's, and so does the session.
    logIn(QStringLiteral("bia-1"));
    // The refusal lists each open window on a line of its own, so the user knows what to close.
    EXPECT_EQ(ctx.messages.last(),
              QStringLiteral("Feche as janelas abertas antes de entrar com outro usuário.\n"
                             "Resultados\nPesquisa Comissão"));
    EXPECT_EQ(ctx.session.userName, QStringLiteral("ANA"));
    // If the login had switched the session under the open window, this label and the session
    // would name different users.
    EXPECT_EQ(child<QLabel>(search, "NOME")->text(), ctx.session.userName);
    // BIA's own password deletes nothing in ANA's results.
    ASSERT_TRUE(test::activate(results));
    // This password is good for logging in, and row 1 is even BIA's own sale, but it is refused
    // while the session is ANA's.
    typeThenTab(child<QLineEdit>(results, "Text1"), QStringLiteral("bia-1"));
    test::doubleClickRow(child<QTableView>(results, "Grid1"), 1);
    EXPECT_EQ(ctx.messages.last(),
              QStringLiteral("Senha incorreta. Digite a senha para apagar o lançamento."));
    EXPECT_EQ(saleLines(), 4);

    // Once ANA's windows are closed BIA comes in, and what she opens is hers.
    results->close();
    search->close();
    // Lets events queued by the closing run before the next login looks for open windows.
    QApplication::processEvents();
    ctx.messages.clear();
    logIn(QStringLiteral("bia-1"));
    EXPECT_TRUE(ctx.messages.texts().isEmpty());
    ASSERT_EQ(ctx.session.userName, QStringLiteral("BIA"));
    child<QAction>(&main, "vytd")->trigger();
    // The menu action was triggered, yet no window appears, because BIA's permissions do not
    // include Resultados.
    EXPECT_EQ(ctx.windows.find(QStringLiteral("resulta")), nullptr);
    search = openShown<COMIPES>("COMIPES");
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(child<QLabel>(search, "NOME")->text(), QStringLiteral("BIA"));
    typePeriod(search);
    click(search, "Command1");
    ctx.messages.answer(MessageService::Answer::Yes);
    click(search, "Command2");
    DataFile regi(ctx.folder(), QStringLiteral("regi.mdb"));
    // BIA's line alone turns PAGO; ANA's three are untouched, although two of them fall in the
    // same period.
    EXPECT_EQ(regi.column(QStringLiteral("SELECT profissi || ':' || pcomi FROM regi ORDER BY rowid")),
              (QStringList{"ANA:A PAGAR", "BIA:PAGO", "ANA:A PAGAR", "ANA:A PAGAR"}));
    search->close();
}
