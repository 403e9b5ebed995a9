#include "../CashBookFixture.h"
#include "support/AnotherTool.h"
#include "support/RecordingReports.h"
#include "support/WindowTesting.h"

#include "cash/CashSearch.h"
#include "cash/windows/BUSCAIXA.h"
#include "cash/windows/CashReportWindows.h"
#include "cash/windows/Impecx.h"
#include "data/DataFile.h"
#include "data/StoredAmount.h"
#include "reports/ReportDocument.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervix;
using test::child;
using test::click;

namespace {

QDate d(int day, int month, int year)
{
    return QDate(year, month, day);
}

// The cash report windows on 02/01/2026, reports kept instead of shown, over a book of three days:
// a credit of 100,00 (0000001), the rent of 180,00 (0000002) and a credit of 30,00 (0000003).
void openOverThreeDays(test::TestContext& ctx, test::RecordingReports& reports)
{
    ctx.context.reports = &reports;
    ctx.clock.setDate(d(2, 1, 2026));
    registerCashReportWindows(ctx.windows);
    test::addCashRows(ctx.folder(), {
                                        {d(31, 12, 2025), QStringLiteral("Crédito"), QStringLiteral("100,00"),
                                         QStringLiteral("CORTE D'ÁVILA")},
                                        {d(1, 1, 2026), QStringLiteral("Débito"), QStringLiteral("180,00"),
                                         QStringLiteral("ALUGUEL 50%")},
                                        {d(2, 1, 2026), QStringLiteral("Crédito"), QStringLiteral("30,00"),
                                         QStringLiteral("ESCOVA")},
                                    });
}

struct CashReportWindowsTest : ::testing::Test
{
    test::TestContext ctx;
    test::RecordingReports reports;

    void SetUp() override { openOverThreeDays(ctx, reports); }

    QStringList buffer(const char* sql)
    {
        DataFile rela(ctx.folder(), QStringLiteral("Rela2.Mdb"));
        return rela.column(QString::fromLatin1(sql));
    }

    // Leaves a field for the next control, as the user does with the mouse.
    static void leave(QWidget* field, QWidget* next)
    {
        field->setFocus(Qt::TabFocusReason);
        next->setFocus(Qt::MouseFocusReason);
    }
};

TEST_F(CashReportWindowsTest, PeriodReportPrintsTheBalanceComputedWhenTheEndDateIsLeft)
{
    auto* w = ctx.windows.get<Impecx>(QStringLiteral("Impecx"));
    ASSERT_TRUE(w);
    w->show();
    ASSERT_TRUE(test::activate(w));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Impressão"));
    EXPECT_EQ(w->A2->text(), QStringLiteral("02/01/2026"));
    EXPECT_EQ(w->A9->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->Combo1->currentIndex(), -1);

    // Printing at once keeps the load balance and takes every entry of today.
    click(w, "SSCommand7");
    ASSERT_EQ(reports.sent().size(), 1);
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("COMPLETO"));
    EXPECT_EQ(buffer("SELECT CODIGO || ' ' || SALDO FROM Rela2"), QStringList{QStringLiteral("0000003 0")});

    test::typeOver(w->A2, QStringLiteral("31122025"));
    test::typeOver(w->A3, QStringLiteral("01012026"));
    leave(w->A3, w->Combo1);
    EXPECT_EQ(w->A9->text(), QStringLiteral("-80"));
    w->Combo1->setCurrentIndex(0);
    click(w, "SSCommand7");
    ASSERT_EQ(reports.sent().size(), 2);
    const QString printed = test::renderedText(*reports.last());
    EXPECT_TRUE(printed.contains(QStringLiteral("CORTE D'ÁVILA"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("ALUGUEL 50%"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Período: 31/12/2025 a 01/01/2026")))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Saldo do caixa em 01/01/2026: -80,00")))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Controle"))) << printed.toStdString(); // heading whole
    w->Combo1->setCurrentIndex(1);                                                      // "SOMENTE DÉBITOS"
    click(w, "SSCommand7");
    ASSERT_EQ(reports.sent().size(), 3);
    EXPECT_EQ(buffer("SELECT CODIGO || ' ' || L || ' ' || SALDO || ' ' || DI || ' ' || DF FROM Rela2"),
              QStringList{QStringLiteral("0000002 D -800000 2025-12-31 2026-01-01")});

    // An end date that is no date becomes today when it is left.
    test::typeOver(w->A3, QStringLiteral("99992026"));
    leave(w->A3, w->Combo1);
    EXPECT_EQ(w->A3->text(), QStringLiteral("02/01/2026"));
    EXPECT_EQ(w->A9->text(), QStringLiteral("-50"));
}

// The rent of 01/01/2026 stored by another tool past the guards (beyond the bound, or the text
// "12,50"), the period typed as a person does and "Imprime" clicked: whether the period holds that
// debit or only the balance through its end does, nothing is previewed or printed, and the message
// names the cash book's file, field and entry.
TEST(CashReportWindow, PrintsNothingOverAnAmountTheFilesRefuse)
{
    const struct
    {
        const char* period;
        const char* from;
        const char* to;
    } periods[] = {
        {"the period holds the debit", "01012026", "01012026"},
        {"only the balance through the end holds it", "02012026", "02012026"},
    };
    for (const auto& p : periods) {
        for (const char* value : {"9999999999901", "'12,50'"}) {
            SCOPED_TRACE(std::string(p.period) + ", A5 = " + value);
            test::TestContext ctx;
            test::RecordingReports reports;
            openOverThreeDays(ctx, reports);
            test::storeAsAnotherTool(ctx.temp.file(QStringLiteral("Caixa.Mdb")),
                                     QStringLiteral("UPDATE CADA SET A5 = %1 WHERE CODIGO = '0000002'")
                                         .arg(QString::fromLatin1(value)));
            const QString named =
                storedamount::invalidMessage(QStringLiteral("Caixa.Mdb"), QStringLiteral("A5"),
                                             QStringLiteral("0000002"), value[0] != '\'');

            auto* w = ctx.windows.get<Impecx>(QStringLiteral("Impecx"));
            ASSERT_TRUE(w);
            w->show();
            ASSERT_TRUE(test::activate(w));
            test::typeOver(w->A2, QString::fromLatin1(p.from));
            test::typeOver(w->A3, QString::fromLatin1(p.to));
            click(w, "SSCommand7");
            EXPECT_EQ(w->A2->text(), QString::fromLatin1(p.from).insert(4, u'/').insert(2, u'/'));
            EXPECT_EQ(w->A3->text(), QString::fromLatin1(p.to).insert(4, u'/').insert(2, u'/'));
            EXPECT_TRUE(reports.sent().isEmpty());
            EXPECT_EQ(ctx.messages.last(), named);
            EXPECT_EQ(w->A9->text(), QString());
            w->close();
        }
    }
}

TEST_F(CashReportWindowsTest, SearchListsTheWholeBookUntilAPeriodIsAskedFor)
{
    auto* w = ctx.windows.get<BUSCAIXA>(QStringLiteral("BUSCAIXA"));
    ASSERT_TRUE(w);
    w->show();
    ASSERT_TRUE(test::activate(w));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Busca - Caixa"));
    EXPECT_EQ(w->A2->text(), QStringLiteral("01/01/2000"));
    EXPECT_EQ(w->A3->text(), QStringLiteral("02/01/2026"));
    EXPECT_EQ(w->model()->rowCount(), 3);
    EXPECT_EQ(w->A8->text(), QStringLiteral("30,00")); // today's totals
    EXPECT_EQ(w->A7->text(), QStringLiteral("0,00"));

    // Answered No: nothing changes.
    test::typeOver(w->A2, QStringLiteral("31122025"));
    test::typeOver(w->A3, QStringLiteral("01012026"));
    ctx.messages.answer(MessageService::Answer::No);
    click(w, "Command13");
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Confirma consulta?"));
    EXPECT_EQ(w->model()->rowCount(), 3);
    EXPECT_EQ(w->A9->text(), QStringLiteral("30,00"));

    click(w, "Command13"); // Yes
    EXPECT_EQ(w->model()->rowCount(), 2);
    EXPECT_EQ(w->A7->text(), QStringLiteral("180,00"));
    EXPECT_EQ(w->A8->text(), QStringLiteral("100,00"));
    EXPECT_EQ(w->A9->text(), QStringLiteral("-80,00"));

    // Sorting keeps the totals.
    w->Combo2->setCurrentIndex(cashsearch::orderTexts().indexOf(QStringLiteral("HISTÓRICO")));
    emit w->Combo2->activated(w->Combo2->currentIndex());
    EXPECT_EQ(w->model()->index(0, 5).data().toString(), QStringLiteral("ALUGUEL 50%"));
    EXPECT_EQ(w->A9->text(), QStringLiteral("-80,00"));

    // A history corrected in the list is written to the book; an amount that is no amount is refused.
    auto* grid = child<QTableView>(w, "DBGrid1");
    EXPECT_TRUE(grid->model()->setData(grid->model()->index(1, 5), QStringLiteral("CORTE D'ÁVILA 50%")));
    EXPECT_FALSE(grid->model()->setData(grid->model()->index(1, 4), QStringLiteral("cem")));
    EXPECT_EQ(ctx.messages.last(), QStringLiteral("Valor inválido: cem"));
    DataFile cash(ctx.folder(), QStringLiteral("Caixa.Mdb"));
    EXPECT_EQ(cash.scalar(QStringLiteral("SELECT A6 FROM CADA WHERE CODIGO = '0000001'")).toString(),
              QStringLiteral("CORTE D'ÁVILA 50%"));
}

// Today's credit stored by another tool as the text "12,50", past the file's guards: the search
// lists the whole book but shows no total of today, the message naming the file, the field and the
// row; a period without that row has its totals.
TEST_F(CashReportWindowsTest, SearchShowsNoTotalOverAnAmountTheFilesRefuse)
{
    test::storeAsAnotherTool(ctx.temp.file(QStringLiteral("Caixa.Mdb")),
                             QStringLiteral("UPDATE CADA SET A5 = '12,50' WHERE A1 = '2026-01-02'"));
    const QString code = DataFile(ctx.folder(), QStringLiteral("Caixa.Mdb"))
                             .scalar(QStringLiteral("SELECT CODIGO FROM CADA WHERE A1 = '2026-01-02'"))
                             .toString();
    auto* w = ctx.windows.get<BUSCAIXA>(QStringLiteral("BUSCAIXA"));
    ASSERT_TRUE(w);
    EXPECT_EQ(ctx.messages.texts(), QStringList{storedamount::invalidMessage(QStringLiteral("Caixa.Mdb"),
                                                                             QStringLiteral("A5"), code)});
    w->show();
    ASSERT_TRUE(test::activate(w));
    EXPECT_EQ(w->model()->rowCount(), 3);
    for (QLineEdit* total : {w->A7, w->A8, w->A9})
        EXPECT_EQ(total->text(), QString()) << total->objectName().toStdString();

    ctx.messages.clear();
    test::typeOver(w->A2, QStringLiteral("31122025"));
    test::typeOver(w->A3, QStringLiteral("01012026"));
    click(w, "Command13");
    EXPECT_EQ(ctx.messages.texts(), QStringList{QStringLiteral("Confirma consulta?")});
    EXPECT_EQ(w->A7->text(), QStringLiteral("180,00"));
    EXPECT_EQ(w->A9->text(), QStringLiteral("-80,00"));
}

TEST_F(CashReportWindowsTest, EnteringTheStartDateOffersTheWholeBook)
{
    auto* w = ctx.windows.get<BUSCAIXA>(QStringLiteral("BUSCAIXA"));
    ASSERT_TRUE(w);
    w->show();
    ASSERT_TRUE(test::activate(w));
    test::typeThenTab(w->A2, QStringLiteral("15062025"));
    test::typeThenTab(w->A3, QStringLiteral("20062025"));
    w->Combo2->setFocus(Qt::MouseFocusReason);
    w->A2->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(w->A2->text(), QStringLiteral("01/01/2000"));
    EXPECT_EQ(w->A3->text(), QStringLiteral("02/01/2026"));
    // A start date typed up to the month becomes today when it is left.
    test::typeOver(w->A2, QStringLiteral("1506"));
    w->A3->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(w->A2->text(), QStringLiteral("02/01/2026"));
}

// The search opens on the whole book at once, reading only the rows it shows.
TEST(CashSearchWindow, OpensOnTheWholeBookReadingOnlyTheRowsItShows)
{
    test::TestContext ctx;
    ctx.clock.setDate(d(5, 1, 2026));
    registerCashReportWindows(ctx.windows);
    test::addManyCashRows(ctx.folder(), 3000);
    auto* w = ctx.windows.get<BUSCAIXA>(QStringLiteral("BUSCAIXA"));
    ASSERT_TRUE(w);
    w->show();
    ASSERT_TRUE(test::activate(w));
    QApplication::processEvents();
    EXPECT_EQ(w->model()->rowCount(), 3000);
    EXPECT_LE(w->model()->readRowCount(), PagedRowsModel::PageSize);
    EXPECT_EQ(w->A8->text(), QStringLiteral("150.700,00")); // today's: 7 i mod 30 = 4, i = 22 + 30 k
    EXPECT_EQ(w->model()->index(2999, 6).data().toString(), QStringLiteral("0003000"));
    w->close();
}

} // namespace
