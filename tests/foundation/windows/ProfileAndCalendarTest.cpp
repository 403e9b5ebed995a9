/*
 * Tests the calendar dialog Cale and the profile window CADEMPE by sending them keys and clicks.
 * Cale::GetDate blocks in a modal loop until the dialog closes, so pick() queues a script that
 * runs inside that loop and then hands back the answer and the date. ProfileWindow fills C15.Mdb
 * and zolmaric.Mdb before it opens CADEMPE, and its tests compare the boxes with what the two
 * files hold after a save or a close. The last test counts coloured pixels in a picture of the
 * month sheet.
 */
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "data/DataFile.h"
#include "foundation/SalonProfile.h"
#include "app/AllWindows.h"
#include "foundation/windows/CADEMPE.h"
#include "foundation/windows/Cale.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace tervix;

namespace {

// Runs GetDate and, once the calendar is up, lets `act` drive it.
struct Picked
{
    bool answer;
    QDate date;
};

// Opens the calendar at start, lets act work on it and waits until it is closed. The script may
// close the calendar itself; the optional under is the control it should hang from.
Picked pick(test::TestContext& t, QDate start, const std::function<void(Cale&)>& act,
            QWidget* under = nullptr)
{
    Cale cale(t.context);
    // Tells a script that ran from one that never did; without it a test whose checks sit inside
    // act could pass with none of them made.
    bool acted = false;
    // A zero timer fires as soon as an event loop runs, and the next one to run is the modal loop
    // inside GetDate. It has to be queued first, because the call does not return before the
    // calendar closes.
    QTimer::singleShot(0, [&] {
        acted = true;
        EXPECT_EQ(QApplication::activeModalWidget(), &cale);
        act(cale);
        // Without this, a script that leaves the calendar open would keep GetDate, and the test
        // run with it, waiting forever.
        if (cale.isVisible()) // a script that did not close it gives up
            QTest::keyClick(cale.findChild<QWidget*>(QStringLiteral("picMonth")), Qt::Key_Escape);
    });
    // GetDate writes through its argument, so it gets a copy. The caller can then compare the
    // result with the start it passed.
    QDate date = start;
    const bool answer = cale.GetDate(date, QStringLiteral("Data"), under);
    EXPECT_TRUE(acted);
    EXPECT_EQ(cale.windowTitle(), QStringLiteral("Data"));
    return {answer, date};
}

// The month sheet is the child that receives the keys and the clicks on days.
QWidget* sheet(Cale& c)
{
    return c.findChild<QWidget*>(QStringLiteral("picMonth"));
}

// Each key acts at once, so a key that closes the calendar has to come last in the list.
void keys(Cale& c, std::initializer_list<Qt::Key> list)
{
    for (Qt::Key k : list)
        QTest::keyClick(sheet(c), k);
}

// The centre of the cell at column (0 = Sunday) and row of the month sheet.
QPoint cell(Cale& c, int column, int row)
{
    // One pixel is taken off before the division, and the remainder is dropped. A sheet 211 wide
    // has columns of (211 - 1) / 7 = 30, and column 2 has its centre at 2 * 30 + 15 = 75.
    const int w = (sheet(c)->width() - 1) / 7;
    const int h = (sheet(c)->height() - 1) / 6;
    return QPoint(column * w + w / 2, row * h + h / 2);
}

} // namespace

TEST(Cale, KeysMoveAndEnterConfirms)
{
    test::TestContext t;
    // A start date, the keys pressed from it and the date expected once Return confirms. From the
    // 17th, Up goes back seven days to the 10th and Left one more to the 9th; from 30 December,
    // Down lands on 6 January.
    struct Case
    {
        const char* what;
        QDate start;
        std::vector<Qt::Key> keys;
        QDate expected;
    };
    const Case cases[] = {
        {"two days on", {2026, 12, 17}, {Qt::Key_Right, Qt::Key_Right}, {2026, 12, 19}},
        {"a week back, a day back", {2026, 12, 17}, {Qt::Key_Up, Qt::Key_Left}, {2026, 12, 9}},
        {"across the month's end", {2026, 12, 30}, {Qt::Key_Down}, {2027, 1, 6}},
        {"a month on keeps the day, cut to the month", {2026, 1, 31}, {Qt::Key_PageDown}, {2026, 2, 28}},
        {"leap year", {2028, 3, 31}, {Qt::Key_PageUp}, {2028, 2, 29}},
    };
    for (const Case& c : cases) {
        // Names the case in failures raised inside pick() as well, where c.what is out of reach.
        SCOPED_TRACE(c.what);
        const Picked p = pick(t, c.start, [&](Cale& cale) {
            for (Qt::Key k : c.keys)
                QTest::keyClick(sheet(cale), k);
            QTest::keyClick(sheet(cale), Qt::Key_Return);
        });
        EXPECT_TRUE(p.answer);
        EXPECT_EQ(p.date, c.expected);
    }
}

TEST(Cale, EscapeOrCloseBoxLeaveTheDateAsItWas)
{
    test::TestContext t;
    const QDate start(2026, 12, 17);
    // The date is moved by a day and a month before Escape, so a calendar that wrote its moves
    // straight into the caller's variable would be caught.
    Picked p = pick(t, start, [](Cale& c) { keys(c, {Qt::Key_Right, Qt::Key_PageDown, Qt::Key_Escape}); });
    EXPECT_FALSE(p.answer);
    EXPECT_EQ(p.date, start);
    p = pick(t, start, [](Cale& c) {
        keys(c, {Qt::Key_Down});
        // The calendar is hidden after this, so pick() finds it closed and sends no Escape.
        c.close();
    });
    EXPECT_FALSE(p.answer);
    EXPECT_EQ(p.date, start);
}

TEST(Cale, ClicksPickDaysAndMonths)
{
    test::TestContext t;
    // March 2025 starts on a Saturday: the 1st is in column 6 of row 0, the 31st in column 1 of
    // row 5.
    Picked p = pick(t, {2025, 3, 10}, [](Cale& c) {
        // Cells count from 0 and the 1st sits in cell 6, so a cell holds day = cell - 6 + 1. Cell
        // 0 would be day -5.
        QTest::mouseClick(sheet(c), Qt::LeftButton, {}, cell(c, 0, 0)); // before the 1st: nothing
        EXPECT_EQ(c.currentDate(), QDate(2025, 3, 10));
        // Row 5, column 2 is cell 5 * 7 + 2 = 37, which would be day 32. One cell to the left is
        // the 31st.
        QTest::mouseClick(sheet(c), Qt::LeftButton, {}, cell(c, 2, 5)); // after the 31st: nothing
        EXPECT_EQ(c.currentDate(), QDate(2025, 3, 10));
        QTest::mouseClick(sheet(c), Qt::LeftButton, {}, cell(c, 1, 5));
        EXPECT_EQ(c.currentDate(), QDate(2025, 3, 31));
        // A double-click chooses the day and confirms it in one go: the answer is true with no
        // Enter sent. The single click above only moved the current day.
        QTest::mouseDClick(sheet(c), Qt::LeftButton, {}, cell(c, 6, 0));
    });
    EXPECT_TRUE(p.answer);
    EXPECT_EQ(p.date, QDate(2025, 3, 1));

    p = pick(t, {2025, 3, 10}, [](Cale& c) {
        auto* next = c.findChild<QLabel*>(QStringLiteral("lblNext"));
        auto* month = c.findChild<QLabel*>(QStringLiteral("lblMonth"));
        EXPECT_EQ(month->text(), QStringLiteral("março 2025"));
        QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_EQ(month->text(), QStringLiteral("abril 2025"));
        // A double-click is a press (one month) and the double-click itself (another).
        QTest::mouseClick(next, Qt::LeftButton);
        // This call sends the double-click event alone and counts for one month. From April, the
        // click before it leads to May and this one to June.
        QTest::mouseDClick(next, Qt::LeftButton);
        EXPECT_EQ(month->text(), QStringLiteral("junho 2025"));
        QTest::mouseClick(c.findChild<QLabel*>(QStringLiteral("lblPrev")), Qt::LeftButton);
        // The Enter key of the number pad confirms as Return does. The day is still the 10th after
        // the months were changed by mouse.
        keys(c, {Qt::Key_Enter});
    });
    EXPECT_TRUE(p.answer);
    EXPECT_EQ(p.date, QDate(2025, 5, 10));
}

TEST(Cale, HangsUnderTheCallersControl)
{
    test::TestContext t;
    QWidget caller;
    auto* button = new QPushButton(QStringLiteral("..."), &caller);
    button->setGeometry(300, 200, 30, 22);
    caller.resize(700, 500);
    caller.move(50, 50);
    caller.show();
    // The button's place on the screen is reliable only once its window is shown there, and both
    // the calendar and the checks below depend on it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&caller));
    pick(
        t, {2026, 12, 17},
        [&](Cale& c) {
            // The lower left corner of the button in screen coordinates; in the caller it is the
            // point (300, 222).
            const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
            EXPECT_GE(c.frameGeometry().top(), below.y() - 1);
            // The right edge may pass that of the button by ten pixels at most, so a calendar
            // wider than the button has to reach out to the left.
            EXPECT_LE(c.frameGeometry().right(), button->mapToGlobal(QPoint(button->width(), 0)).x() + 10);
        },
        button);
}

namespace {

// The profile window on top of one salon row and one login row. The rows go in before the window
// opens, so that it has them to show.
struct ProfileWindow
{
    test::TestContext t;
    // Closing may delete the window, which turns this pointer null, so tests that close it ask for
    // both null and hidden.
    QPointer<CADEMPE> window;

    ProfileWindow()
    {
        DataFile file(t.folder(), QStringLiteral("C15.Mdb"));
        // END is a keyword of SQL and needs its quotes to pass as a column name. The e-mail
        // address goes into IE, which is where the window and SalonProfile find it.
        file.exec(QStringLiteral("INSERT INTO C15 (NOME, FONE, \"END\", CIDADE, CNPJ, IE, comp, x10) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QStringLiteral("Salão Bela"), QStringLiteral("1133334444"), QStringLiteral("Rua A, 1"),
                   QStringLiteral("Santos - SP"), QStringLiteral("11.222.333/0001-81"),
                   QStringLiteral("bela@x.com"), QStringLiteral("C:\\OE\\"), QStringLiteral("AZUL")});
        DataFile login(t.folder(), QStringLiteral("zolmaric.Mdb"));
        // The login has an address different from the profile's, so a test can see whether a save
        // carried the new one over to this file.
        login.exec(QStringLiteral(
            "INSERT INTO zolmaric (a1, a2, ema) VALUES ('12345678909', 'sbx1:abc', 'velho@x.com')"));
        registerAllWindows(t.windows);
        // The cast gives null if another kind of window came back, and the first profile test
        // checks for that.
        window = qobject_cast<CADEMPE*>(t.windows.open(QStringLiteral("CADEMPE")));
    }
    QLineEdit* edit(const char* name) { return window->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QString ema()
    {
        DataFile login(t.folder(), QStringLiteral("zolmaric.Mdb"));
        return login.scalar(QStringLiteral("SELECT ema FROM zolmaric")).toString();
    }
};

} // namespace

TEST(CADEMPE, ShowsTheProfileAndGravaWritesItAtOnce)
{
    ProfileWindow w;
    ASSERT_TRUE(w.window);
    EXPECT_EQ(w.window->windowTitle(), QStringLiteral("Cadastro do Tervix"));
    EXPECT_EQ(w.edit("A1")->text(), QStringLiteral("Salão Bela"));
    EXPECT_EQ(w.edit("a12")->text(), QStringLiteral("Santos - SP"));
    EXPECT_EQ(w.edit("MaskEdBox2")->text(), QStringLiteral("bela@x.com"));
    EXPECT_EQ(w.edit("A23")->maxLength(), 64);
    EXPECT_EQ(w.edit("MaskEdBox2")->maxLength(), 64);

    // The apostrophe would end a text literal if the name were pasted into the SQL; it has to come
    // back from the file intact.
    test::typeOver(w.edit("A1"), QStringLiteral("Salão D'Ávila"));
    test::typeOver(w.edit("MaskEdBox2"), QStringLiteral("davila@x.com"));
    QTest::mouseClick(w.window->findChild<QPushButton*>(QStringLiteral("Command20")), Qt::LeftButton);
    EXPECT_EQ(w.t.messages.texts(), QStringList{QStringLiteral("Operação realizada.")});
    // Written at the save, with the window still open.
    ASSERT_TRUE(w.window && w.window->isVisible());
    // Loaded afresh from the folder, so the comparison is with the file and not with the boxes.
    SalonProfile stored = SalonProfile::load(w.t.folder());
    EXPECT_EQ(stored.name, QStringLiteral("Salão D'Ávila"));
    EXPECT_EQ(stored.email, QStringLiteral("davila@x.com"));
    // The theme was not edited here, and saving the boxes must not wipe it from the row.
    EXPECT_EQ(stored.colourTheme, QStringLiteral("AZUL"));
    EXPECT_EQ(w.ema(), QStringLiteral("davila@x.com"));

    // The menu entry saves too.
    test::typeOver(w.edit("A4"), QStringLiteral("1399998888"));
    w.window->findChild<QAction*>(QStringLiteral("ere"))->trigger();
    EXPECT_EQ(SalonProfile::load(w.t.folder()).phone, QStringLiteral("1399998888"));
}

// Closing saves the edited profile without a message, but the login file keeps the old address.
// Only the explicit save, tested above, brings the two together.
TEST(CADEMPE, ClosingKeepsTheEditsButNotTheLoginEmail)
{
    ProfileWindow w;
    test::typeOver(w.edit("a12"), QStringLiteral("Campinas - SP"));
    test::typeOver(w.edit("MaskEdBox2"), QStringLiteral("novo@x.com"));
    QTest::mouseClick(w.window->findChild<QPushButton*>(QStringLiteral("Command16")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(w.window.isNull() || !w.window->isVisible());
    const SalonProfile stored = SalonProfile::load(w.t.folder());
    EXPECT_EQ(stored.city, QStringLiteral("Campinas - SP"));
    EXPECT_EQ(stored.email, QStringLiteral("novo@x.com"));
    EXPECT_EQ(w.ema(), QStringLiteral("velho@x.com"));
    EXPECT_TRUE(w.t.messages.texts().isEmpty());
}

TEST(CADEMPE, ClosingWithoutAnEditWritesNothing)
{
    ProfileWindow w;
    {
        // Someone else changed the row meanwhile: an unedited window must not put it back.
        DataFile file(w.t.folder(), QStringLiteral("C15.Mdb"));
        // The window still shows "Salão Bela", the name it loaded. Had closing written the boxes
        // back, that name would replace this one.
        file.exec(QStringLiteral("UPDATE C15 SET NOME = 'Outro Nome'"));
    }
    w.window->findChild<QAction*>(QStringLiteral("fgf"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(SalonProfile::load(w.t.folder()).name, QStringLiteral("Outro Nome"));
}

TEST(CADEMPE, EnterMovesOnExceptInTheEmailBox)
{
    ProfileWindow w;
    // hasFocus() is true only in the active window, so activation comes before the moves of focus.
    QApplication::setActiveWindow(w.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window));
    w.edit("A1")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w.edit("A1"), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(w.edit("A4")->hasFocus());
    w.edit("MaskEdBox2")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w.edit("MaskEdBox2"), Qt::Key_Return);
    QApplication::processEvents();
    // Enter leaves the focus where it is in this box, whereas in A1 it went on to A4.
    EXPECT_TRUE(w.edit("MaskEdBox2")->hasFocus());
}

TEST(CADEMPE, EnteringAFieldColoursItButSelectsNothing)
{
    ProfileWindow w;
    QApplication::setActiveWindow(w.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window));
    for (const char* name : {"A1", "A4", "A9", "a12", "A23"}) {
        QLineEdit* e = w.edit(name);
        test::typeOver(e, QStringLiteral("Texto"));
        QTest::keyClick(e, Qt::Key_Tab); // left, then entered again with a click at the third letter
        // The cursor is placed before the focus arrives, and the reason given is the mouse. A line
        // edit selects its text by itself when entered with Tab, so that reason would hide what
        // this test looks for.
        e->setCursorPosition(2);
        e->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_TRUE(e->hasFocus()) << name;
        EXPECT_EQ(e->selectedText(), QString()) << name;
        // Pale yellow marks the field being edited; it must be there even though the text is not
        // selected.
        EXPECT_EQ(e->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0)) << name;
    }
}

TEST(Cale, SundaysInRedAndTodayInBold)
{
    test::TestContext t; // today is 17/12/2026
    // Counts the pixels of one kind of ink in the cell of a day: red ones, or dark ones if red is
    // false. Bold strokes cover more pixels, so two counts of the same number tell bold from
    // plain.
    auto inkOf = [&](const QDate& shown, int day, bool red) {
        Cale cale(t.context);
        QDate d = shown;
        int ink = 0;
        QTimer::singleShot(0, [&] {
            QWidget* s = sheet(cale);
            const QImage image = s->grab().toImage();
            // Qt numbers Sunday 7, and the remainder makes it 0. December 2026 starts on a
            // Tuesday, so the 20th is cell 20 + 2 - 1 = 21: row 3, column 0, the Sunday column.
            const int p = day + QDate(shown.year(), shown.month(), 1).dayOfWeek() % 7 - 1;
            const int w = (s->width() - 1) / 7;
            const int h = (s->height() - 1) / 6;
            // The outermost pixels are left out on each side, so that lines between the cells are
            // not counted as ink.
            for (int x = (p % 7) * w + 1; x < (p % 7 + 1) * w - 1; ++x)
                for (int y = (p / 7) * h + 1; y < (p / 7 + 1) * h - 1; ++y) {
                    // The picture can have more pixels than the widget has units on a scaled
                    // screen. At twice the size, x = 40 in the widget is read at 80 in the
                    // picture.
                    const QColor c =
                        image.pixelColor(x * image.width() / s->width(), y * image.height() / s->height());
                    if (red ? (c.red() > 150 && c.green() < 100) : (c.lightness() < 80))
                        ++ink;
                }
            // Ends the modal loop, so that GetDate returns and the count can be handed back.
            cale.reject();
        });
        cale.GetDate(d);
        return ink;
    };
    // 20/12/2026 is a Sunday, 21/12 a Monday.
    EXPECT_GT(inkOf({2026, 12, 1}, 20, true), 0);
    // No red at all in a Monday's cell, so the threshold does not mistake ordinary black digits
    // for red ones.
    EXPECT_EQ(inkOf({2026, 12, 1}, 21, true), 0);
    // The 17th is a Thursday both in 2026 and in 2020: bold only in today's month of today's year.
    EXPECT_GT(inkOf({2026, 12, 1}, 17, false), inkOf({2020, 12, 1}, 17, false));
}
