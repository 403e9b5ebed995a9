// The cash book's lists over ten years of entries read a page at a time through a connection they
// keep: a read that stops is told, the connection waits as the action it reads in waits, and a book
// gone from the folder is named.

#include "support/AnotherTool.h"
#include "support/FileHolder.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "cash/CashListModel.h"
#include "cash/CashSearch.h"
#include "cash/windows/BUSCAIXA.h"
#include "cash/windows/CAIXA.h"
#include "cash/windows/CashReportWindows.h"
#include "cash/windows/CashWindows.h"
#include "data/DataFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace tervix;
using test::child;

namespace {

const QString Damaged =
    QStringLiteral("O arquivo Caixa.Mdb não é um arquivo de dados do programa ou está danificado.");
const QString Held = QStringLiteral("O arquivo de dados Caixa.Mdb está em uso por outro programa. "
                                    "Feche esse arquivo no outro programa e tente de novo.");

struct CashListsTest : ::testing::Test
{
    test::TestContext ctx;
    const QDate today{2026, 3, 2};

    void SetUp() override
    {
        ctx.clock.set(QDateTime(today, QTime(9, 0)));
        registerCashWindows(ctx.windows);
        registerCashReportWindows(ctx.windows);
    }

    QString cashPath() { return ctx.temp.file(QStringLiteral("Caixa.Mdb")); }

    // `count` credits of January, `perDay` a day in the order they were written, each with a
    // history of `historyLength` letters: the later an entry was written, the later it lists.
    void addEntries(int count, int perDay, int historyLength)
    {
        DataFile cash(ctx.folder(), QStringLiteral("Caixa.Mdb"));
        cash.exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO CADA (CODIGO, A1, A2, A3, A4, A5, A6, PLANO, NOME) "
                           "SELECT printf('%07d', i), date('2026-01-01', '+' || ((i - 1) / ?) || ' days'), "
                           "'Crédito', '', 'DINHEIRO', 100000, substr('entrada ' || i || ' ' || "
                           "replace(hex(zeroblob(?)), '0', 'x'), 1, ?), 'VENDAS', '' FROM n"),
            {count, perDay, historyLength, historyLength});
    }

    // A window on screen and active, as the person has it.
    template <class W> W* openShown(const char* name)
    {
        auto* w = qobject_cast<W*>(ctx.windows.open(QString::fromLatin1(name)));
        EXPECT_TRUE(w && test::activate(w));
        return w;
    }

    // A click of the mouse on a button: the event the person's action is.
    static void press(QWidget* window, const char* name)
    {
        QTest::mouseClick(child<QPushButton>(window, name), Qt::LeftButton);
        QApplication::processEvents();
    }

    // The list scrolled to its end, as the person drags its bar, and painted.
    static void scrollToEnd(QTableView* grid)
    {
        grid->scrollToBottom();
        grid->viewport()->repaint();
        QApplication::processEvents();
    }

    // The history of an entry as the file at `path` holds it, read as another program reads it.
    static QString historyIn(const QString& path, const QString& code)
    {
        sqlite3* db = nullptr;
        QString history;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* q = nullptr;
            const QByteArray key = code.toUtf8();
            if (sqlite3_prepare_v2(db, "SELECT A6 FROM CADA WHERE CODIGO = ?", -1, &q, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(q, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
                if (sqlite3_step(q) == SQLITE_ROW)
                    history = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
            }
            sqlite3_finalize(q);
        }
        sqlite3_close(db);
        return history;
    }

    // The waits for Caixa.Mdb held by another program, shortened, counted step by step with what
    // was told; another window to go to, so that the cash window comes back to the front.
    struct WaitsCounted
    {
        test::TestContext& ctx;
        const test::ShortBusyWait shortWait;
        QStringList waits;
        QWidget elsewhere;

        explicit WaitsCounted(test::TestContext& context) : ctx(context)
        {
            DataFile::setWaitObserver([this](DataFile& file) { waits << file.fileName(); });
            elsewhere.show();
        }
        ~WaitsCounted() { DataFile::setWaitObserver({}); }

        void expect(const char* after, int waited, const QStringList& told)
        {
            SCOPED_TRACE(after);
            EXPECT_EQ(waits, QStringList(waited, QStringLiteral("Caixa.Mdb")));
            EXPECT_EQ(ctx.messages.texts(), told);
            waits.clear();
            ctx.messages.clear();
        }
        void backToTheFront(QWidget* w)
        {
            ASSERT_TRUE(test::activate(&elsewhere));
            ASSERT_TRUE(test::activate(w));
        }
    };

    static void expectNoFigures(CAIXA* w, const QString& reason)
    {
        for (QLabel* box : {w->A7, w->A8, w->A9}) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_EQ(box->text(), QString());
            EXPECT_EQ(box->toolTip(), reason);
        }
    }
};

// Another program's fault overwrote the last leaf pages of the book's table; the date index that
// lists the whole book is whole. "VER TODOS" lists none of the book's rows as rows (not the ones
// read before the damage, nor the others as empty ones), names the damaged file once, and the
// figures listed with them are left empty with that reason.
TEST_F(CashListsTest, AListThatStopsMidReadShowsNoneOfItsRowsAndIsToldOnce)
{
    addEntries(200, 10, 200);
    test::overwriteLastLeafPages(cashPath(), QStringLiteral("CADA"));
    CAIXA* w = openShown<CAIXA>("CAIXA");
    ASSERT_TRUE(w);
    EXPECT_EQ(ctx.messages.texts(), QStringList());

    press(w, "Command4");
    w->Grid1->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(ctx.messages.texts(), QStringList{Damaged});
    EXPECT_EQ(w->Grid1->model()->rowCount(), 0);
    expectNoFigures(w, Damaged);
    w->close();
}

// A book longer than a page whose first page reads well: the list shows, and says it stopped when
// it is scrolled to the damage: once, with none of its rows left, the figures of that listing gone
// too and the list's tip naming the file.
TEST_F(CashListsTest, AListThatStopsWhereItIsScrolledIsToldOnceAndShowsNoneOfItsRows)
{
    addEntries(1200, 40, 20);
    test::overwriteLastLeafPages(cashPath(), QStringLiteral("CADA"));
    CAIXA* w = openShown<CAIXA>("CAIXA");
    ASSERT_TRUE(w);
    press(w, "Command4");
    ASSERT_EQ(ctx.messages.texts(), QStringList());
    ASSERT_EQ(w->Grid1->model()->rowCount(), 1200);
    EXPECT_EQ(w->Grid1->model()->index(0, CashListModel::Code).data().toString(), QStringLiteral("0000001"));

    scrollToEnd(w->Grid1);
    scrollToEnd(w->Grid1);
    EXPECT_EQ(ctx.messages.texts(), QStringList{Damaged});
    EXPECT_EQ(w->Grid1->model()->rowCount(), 0);
    EXPECT_EQ(w->Grid1->toolTip(), Damaged);
    expectNoFigures(w, Damaged);
    w->close();
}

// Caixa.Mdb held by another program (BEGIN EXCLUSIVE) while the cash window is open: the window
// coming back to the front reads again without waiting, though its list's connection was opened by
// an action that waits; "Grava" waits once and says so once, and the window at the front again
// after the message does not wait; the next click waits once.
TEST_F(CashListsTest, ComingBackToTheFrontWaitsNotAndEachClickWaitsOnce)
{
    addEntries(3, 3, 10);
    WaitsCounted counted(ctx);
    const auto expectWaits = [&counted](const char* after, int waited, const QStringList& told) {
        counted.expect(after, waited, told);
    };
    const auto backToTheFront = [&counted](QWidget* w) { counted.backToTheFront(w); };

    // The list's connection opened by the window's opening, an action that waits.
    CAIXA* w = openShown<CAIXA>("CAIXA");
    ASSERT_TRUE(w);
    press(w, "Command4");
    ASSERT_EQ(w->Grid1->model()->rowCount(), 3);
    expectWaits("opening", 0, {});
    {
        test::FileHolder other(cashPath(), QStringLiteral("BEGIN EXCLUSIVE;"));
        backToTheFront(w);
        expectWaits("coming back to the front", 0, {});

        w->A6->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(w->A6, QStringLiteral("Vale"));
        QTest::keyClick(w->A6, Qt::Key_Tab);
        QTest::keyClicks(w->A5, QStringLiteral("40"));
        press(w, "Command16");
        expectWaits("Grava", 1, {Held});
        // The message's box closed: the window is at the front again.
        backToTheFront(w);
        expectWaits("back to the front after the message", 0, {});

        press(w, "Command3");
        expectWaits("POR DATA", 1, {Held});
    }
    w->close();
}

// The list's connection first opened by the window coming back to the front, which does not wait:
// the person's next click still waits, once, and lists once the other program has let go.
TEST_F(CashListsTest, AListsConnectionOpenedWithoutWaitingWaitsForThePersonsClick)
{
    addEntries(3, 3, 10);
    WaitsCounted counted(ctx);
    const auto expectWaits = [&counted](const char* after, int waited, const QStringList& told) {
        counted.expect(after, waited, told);
    };
    const auto backToTheFront = [&counted](QWidget* w) { counted.backToTheFront(w); };
    CAIXA* w = nullptr;
    {
        test::FileHolder other(cashPath(), QStringLiteral("BEGIN EXCLUSIVE;"));
        w = openShown<CAIXA>("CAIXA");
        ASSERT_TRUE(w);
        expectWaits("opening while held", 1, {Held});
    }
    backToTheFront(w);
    expectWaits("back to the front, let go", 0, {});
    {
        test::FileHolder other(cashPath(), QStringLiteral("BEGIN EXCLUSIVE;"));
        press(w, "Command4");
        expectWaits("VER TODOS", 1, {Held});
        EXPECT_EQ(w->Grid1->model()->rowCount(), 0);
    }
    press(w, "Command4");
    expectWaits("VER TODOS, let go", 0, {});
    EXPECT_EQ(w->Grid1->model()->rowCount(), 3);
    w->close();
}

// Caixa.Mdb moved away while the search lists the book: a history corrected in the grid names the
// file gone and its folder, nothing is written into the moved file, and the list's next page is not
// read from it either: the list stops there, the file named once.
TEST_F(CashListsTest, ABookGoneIsNamedByTheListsEditAndPages)
{
    addEntries(1200, 40, 20);
    auto* w = openShown<BUSCAIXA>("BUSCAIXA");
    ASSERT_TRUE(w);
    ASSERT_EQ(w->model()->rowCount(), 1200);
    QApplication::processEvents();
    ctx.messages.clear();

    QTemporaryDir elsewhere;
    const QString away = elsewhere.filePath(QStringLiteral("Caixa.Mdb"));
    ASSERT_TRUE(QFile::rename(cashPath(), away));
    const QString gone =
        QStringLiteral("O arquivo de dados Caixa.Mdb não está mais na pasta do programa (%1): foi "
                       "apagado, movido ou levado por um programa de sincronização enquanto o programa "
                       "estava aberto. Nada foi gravado. Feche o programa, coloque o arquivo de volta "
                       "na pasta (ou, se ele se perdeu, a cópia do último backup) e abra o programa de "
                       "novo.")
            .arg(QDir::toNativeSeparators(ctx.temp.path()));

    QTableView* grid = w->DBGrid1;
    grid->setFocus(Qt::MouseFocusReason);
    grid->setCurrentIndex(grid->model()->index(0, 5));
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" PAGO"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(ctx.messages.texts(), QStringList{gone});
    EXPECT_FALSE(QFile::exists(cashPath()));
    EXPECT_EQ(historyIn(away, QStringLiteral("0000001")), QStringLiteral("entrada 1 xxxxxxxxxx"));
    ctx.messages.clear();

    scrollToEnd(grid);
    scrollToEnd(grid);
    EXPECT_EQ(ctx.messages.texts(), QStringList{gone});
    EXPECT_EQ(w->model()->rowCount(), 0);
    EXPECT_FALSE(QFile::exists(cashPath()));
    w->close();
}

} // namespace
