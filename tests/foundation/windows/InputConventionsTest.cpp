#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace tervix;

namespace {

// A line edit that tells where its caret is drawn, so a test can drag to a character.
struct CaretField : QLineEdit
{
    using QLineEdit::cursorRect;
    using QLineEdit::QLineEdit;
};

struct Form
{
    QWidget window;
    QLineEdit* name = new QLineEdit(&window);
    QLineEdit* amount = new QLineEdit(&window);
    QComboBox* service = new QComboBox(&window);
    QPushButton* save = new QPushButton(QStringLiteral("Grava"), &window);
    InputConventions* conventions = nullptr;
    int exits = 0;

    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{name, amount, service, save})
            layout->addWidget(w);
        service->setEditable(true);
        service->addItems(
            {QStringLiteral("MANICURE"), QStringLiteral("MASSAGEM"), QStringLiteral("manicure pé")});
        conventions = InputConventions::install(&window);
        conventions->decimalField(amount);
        conventions->onExit(name, [this] { ++exits; });
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        name->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
};

} // namespace

TEST(InputConventions, EntryColoursAndSelectsExitTurnsWhite)
{
    Form f;
    QTest::keyClicks(f.name, QStringLiteral("MARIA")); // the name has the focus
    f.amount->setFocus(Qt::TabFocusReason);
    f.name->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(f.name->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_EQ(f.name->selectedText(), QStringLiteral("MARIA"));
    f.amount->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.name->palette().color(QPalette::Base), QColor(255, 255, 255));
}

// A window that has just been shown gives its first focus as it becomes active; that is an
// entry like a Tab, so typing replaces the "0,00" it shows (whether the window set that focus
// before showing or left it to the tab order). Focus given back after another window closes is
// not an entry: the text keeps its caret.
TEST(InputConventions, TheFirstFocusOfAShownWindowSelectsButAReturnKeepsTheCaret)
{
    for (const bool focusSetBeforeShow : {false, true}) {
        SCOPED_TRACE(focusSetBeforeShow);
        QDialog window;
        auto* layout = new QVBoxLayout(&window);
        auto* first = new QLineEdit(QStringLiteral("0,00"), &window);
        auto* amount = new QLineEdit(QStringLiteral("0,00"), &window);
        layout->addWidget(first);
        layout->addWidget(amount);
        auto* conventions = InputConventions::install(&window);
        conventions->decimalField(first);
        conventions->decimalField(amount);
        QLineEdit* entered = focusSetBeforeShow ? amount : first;
        if (focusSetBeforeShow)
            amount->setFocus();
        window.show();
        ASSERT_TRUE(test::activate(&window));
        ASSERT_EQ(QApplication::focusWidget(), entered);
        QTest::keyClicks(entered, QStringLiteral("150,00"));
        EXPECT_EQ(entered->text(), QStringLiteral("150,00"));

        entered->setCursorPosition(1);
        {
            QDialog other;
            other.show();
            ASSERT_TRUE(test::activate(&other));
        }
        ASSERT_TRUE(test::activate(&window));
        ASSERT_EQ(QApplication::focusWidget(), entered);
        QApplication::processEvents();
        EXPECT_FALSE(entered->hasSelectedText());
        EXPECT_EQ(entered->cursorPosition(), 1);
    }
}

// A field entered by a mouse click is entered like any other: its whole text selected, so what is
// typed replaces it ("10,00" over "25,00", a quantity "1" over "1"), however the hand clicks. A
// drag across the text keeps the part dragged, and a click into the field already being typed in
// places the caret, as it does everywhere.
TEST(InputConventions, AFieldEnteredByAClickSelectsItsWholeText)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* amount = new CaretField(&window);
    amount->setAlignment(Qt::AlignRight);
    auto* date = new QLineEdit(&window);
    date->setInputMask(QStringLiteral("99/99/9999; "));
    auto* list = new QComboBox(&window);
    list->setEditable(true);
    list->addItems({QStringLiteral("DINHEIRO"), QStringLiteral("PIX")});
    for (QWidget* w : std::initializer_list<QWidget*>{other, amount, date, list})
        layout->addWidget(w);
    auto* conventions = InputConventions::install(&window);
    conventions->decimalField(amount);
    window.show();
    ASSERT_TRUE(test::activate(&window));

    struct Case
    {
        const char* how;
        QLineEdit* field;
        QString shown, typed, expected;
        std::function<void(QWidget*)> click;
    };
    const auto quick = [](QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, w->height() / 2));
    };
    const auto hand = [](QWidget* w) { test::clickInto(w); };
    const QList<Case> cases = {
        {"quick click, amount", amount, "25,00", "10,00", "10,00", quick},
        {"hand's click, amount", amount, "25,00", "10,00", "10,00", hand},
        {"hand's click, quantity", amount, "1", "1", "1", hand},
        {"hand's click, date", date, "02/03/2026", "05032026", "05/03/2026", hand},
        {"hand's click, list", list->lineEdit(), "DINHEIRO", "PIX", "PIX", hand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        other->setFocus(Qt::TabFocusReason);
        c.field->setText(c.shown);
        c.click(c.field);
        ASSERT_TRUE(c.field->hasFocus());
        EXPECT_EQ(c.field->selectedText(), c.field->text());
        test::typeText(c.field, c.typed);
        QApplication::processEvents();
        EXPECT_EQ(c.field->text(), c.expected);
    }

    // Dragged from after the "1" of "125,00" to before its last "0": that part is the user's.
    other->setFocus(Qt::TabFocusReason);
    amount->setAlignment(Qt::AlignLeft);
    amount->setText(QStringLiteral("125,00"));
    const auto xOf = [amount](int position) {
        amount->setCursorPosition(position);
        amount->repaint(); // the text's scroll, which places the caret, is laid out by the painting
        return amount->cursorRect().center().x();
    };
    const int y = amount->height() / 2;
    const QPoint from(xOf(1), y), to(xOf(5), y);
    QTest::mousePress(amount, Qt::LeftButton, {}, from);
    QApplication::processEvents();
    QTest::mouseMove(amount, to);
    QTest::mouseRelease(amount, Qt::LeftButton, {}, to);
    EXPECT_EQ(amount->selectedText(), QStringLiteral("25,0"));

    // Clicked again while being typed in: the caret goes where the click is.
    amount->setText(QStringLiteral("125,00"));
    amount->setCursorPosition(6);
    test::clickInto(amount);
    EXPECT_FALSE(amount->hasSelectedText());
    EXPECT_EQ(amount->cursorPosition(), 0);
}

TEST(InputConventions, LeavingForAnotherControlIsAnExitButAnotherWindowIsNot)
{
    Form f;
    f.amount->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.exits, 1);
    f.name->setFocus(Qt::TabFocusReason);

    // A dialog opening (as F1 opening a window, or a message box) takes the focus: no exit.
    QDialog other;
    auto* field = new QLineEdit(&other);
    other.show();
    other.activateWindow();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    field->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(f.exits, 1);
    other.close();

    // A click on a button takes the focus first, so the exit runs before the button acts.
    int exitsWhenClicked = -1;
    QObject::connect(f.save, &QPushButton::clicked, [&] { exitsWhenClicked = f.exits; });
    QApplication::setActiveWindow(&f.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    f.name->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(f.save, Qt::LeftButton);
    EXPECT_EQ(exitsWhenClicked, 2);
}

TEST(InputConventions, ASaveFromTheMenuSettlesTheFocusedFieldButRunsNoLookUp)
{
    Form f;
    f.conventions->settleOnExit(f.amount, [&f] {
        if (f.amount->text().isEmpty())
            f.amount->setText(QStringLiteral("0,00"));
    });
    // The name's exit is a look-up: a save started from the menu does not run it.
    InputConventions::commitFocusedField(&f.window);
    EXPECT_EQ(f.exits, 0);

    f.amount->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.exits, 1);
    QTest::keyClicks(f.amount, QStringLiteral("5"));
    QTest::keyClick(f.amount, Qt::Key_Backspace);
    InputConventions::commitFocusedField(&f.window);
    EXPECT_EQ(f.amount->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(f.amount->hasFocus()); // the user goes on typing where he was
    EXPECT_EQ(f.exits, 1);

    // Leaving the field afterwards runs the rule again, which changes nothing.
    test::typeOver(f.amount, QString()); // selected and erased
    f.name->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.amount->text(), QStringLiteral("0,00"));
}

TEST(InputConventions, EnterMovesToTheNextField)
{
    Form f;
    QTest::keyClick(f.name, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(f.amount->hasFocus());
    EXPECT_EQ(f.exits, 1);
}

TEST(InputConventions, EnterOnAFocusedButtonPressesIt)
{
    Form f;
    int clicks = 0;
    QObject::connect(f.save, &QPushButton::clicked, [&] { ++clicks; });
    f.save->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.save, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
}

TEST(InputConventions, EnterPressesAFocusedButtonInEveryWindowWhenEverItWasMade)
{
    Form f;
    // A button made after the window's conventions, and the buttons of a window without them.
    auto* late = new QPushButton(QStringLiteral("Confirma"), &f.window);
    f.window.layout()->addWidget(late);
    QWidget bare;
    auto* ok = new QPushButton(QStringLiteral("OK"), &bare);
    auto* picture = new QToolButton(&bare);
    auto* layout = new QVBoxLayout(&bare);
    layout->addWidget(ok);
    layout->addWidget(picture);
    int clicks = 0;
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{late, ok, picture})
        QObject::connect(b, &QAbstractButton::clicked, [&] { ++clicks; });

    late->show();
    late->setFocus(Qt::TabFocusReason);
    QTest::keyClick(late, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    bare.show();
    ASSERT_TRUE(test::activate(&bare));
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{ok, picture}) {
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_EQ(clicks, 3);
    // A chord is not Enter; a button without the focus is not pressed.
    QTest::keyClick(picture, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(clicks, 3);
}

TEST(InputConventions, MoneyFieldsTakeDigitsAndOneComma)
{
    Form f;
    f.amount->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.amount, QStringLiteral("12a-3.4.5"));
    EXPECT_EQ(f.amount->text(), QStringLiteral("123,45"));
    QTest::keyClick(f.amount, Qt::Key_Backspace);
    EXPECT_EQ(f.amount->text(), QStringLiteral("123,4"));

    // Typed over a selected "0,00": the comma of the selection is replaced, so ",50" keeps its comma.
    test::typeOver(f.amount, QStringLiteral("0,00"));
    f.name->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.name, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.amount);
    ASSERT_EQ(f.amount->selectedText(), QStringLiteral("0,00"));
    QTest::keyClicks(f.amount, QStringLiteral(",50"));
    EXPECT_EQ(f.amount->text(), QStringLiteral(",50"));

    // Ctrl+A selects the amount, as in any field, so what is typed next replaces it.
    QTest::keyClick(f.amount, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f.amount->selectedText(), QStringLiteral(",50"));
    QTest::keyClicks(f.amount, QStringLiteral("5,50"));
    EXPECT_EQ(f.amount->text(), QStringLiteral("5,50"));
}

TEST(InputConventions, AnAmountTypedWithThousandsPointsIsThatAmount)
{
    Form f;
    const std::pair<const char*, const char*> cases[] = {
        {"1.500,00", "1.500,00"},    {"1.500.000,00", "1.500.000,00"},
        {"12.345,6", "12.345,6"},    {"12.5", "12,5"},
        {"1,500.", "1.500,"},        {"0.500,00", "0,50000"},
        {"1.500,00.5", "1.500,005"}, {"1.50,0", "1,500"},
    };
    for (const auto& [keys, shown] : cases) {
        test::typeOver(f.amount, QString::fromUtf8(keys));
        EXPECT_EQ(f.amount->text(), QString::fromUtf8(shown)) << keys;
    }
    // A point typed inside the amount, not at its end, is no thousands point.
    test::typeOver(f.amount, QStringLiteral("1.500"));
    QTest::keyClick(f.amount, Qt::Key_Left);
    QTest::keyClick(f.amount, Qt::Key_Period);
    EXPECT_EQ(f.amount->text(), QStringLiteral("1,500"));
}

TEST(InputConventions, ComboCompletesTheTypedPrefix)
{
    Form f;
    f.service->setFocus(Qt::TabFocusReason);
    QLineEdit* edit = f.service->lineEdit();
    edit->clear();
    QTest::keyClick(edit, 'm');
    EXPECT_EQ(edit->text(), QStringLiteral("MANICURE"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("ANICURE"));
    QTest::keyClick(edit, 'a');
    EXPECT_EQ(edit->text(), QStringLiteral("MANICURE"));
    QTest::keyClick(edit, 's');
    EXPECT_EQ(edit->text(), QStringLiteral("MASSAGEM"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("SAGEM"));
    // Ctrl+A selects the text, completing nothing; a prefix that no entry continues is typed as
    // it is.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("MASSAGEM"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("MASSAGEM"));
    QTest::keyClicks(edit, QStringLiteral("MASX"));
    edit->setCursorPosition(4);
    QTest::keyClick(edit, 'z');
    EXPECT_EQ(edit->text(), QStringLiteral("MASXz"));
}

TEST(WindowProcedures, StripesAndCentres)
{
    EXPECT_EQ(vbColor(0xC0FFFF), QColor(255, 255, 192));
    EXPECT_EQ(vbColor(0xFFFF00), QColor(0, 255, 255));
    QTableWidget grid(4, 2);
    StripeGrid(&grid);
    EXPECT_TRUE(grid.alternatingRowColors());
    EXPECT_EQ(grid.palette().color(QPalette::AlternateBase), QColor(0, 255, 255));

    QWidget w;
    w.resize(200, 100);
    w.show();
    CenterForm(&w);
    const QRect area = w.screen()->availableGeometry();
    EXPECT_NEAR(w.frameGeometry().center().x(), area.center().x(), 2);
    EXPECT_NEAR(w.frameGeometry().center().y(), area.center().y(), 2);
}

TEST(WindowRegistry, OneInstanceBroughtForwardAndLoadedAgainWhenClosed)
{
    test::TestContext t;
    int built = 0;
    t.windows.add(QStringLiteral("CLIENTE"), [&](AppContext&, QWidget* parent) {
        ++built;
        return new QWidget(parent);
    });
    QWidget* first = t.windows.open(QStringLiteral("CLIENTE"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(t.windows.open(QStringLiteral("CLIENTE")), first);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(first->objectName(), QStringLiteral("CLIENTE"));
    first->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(t.windows.find(QStringLiteral("CLIENTE")), nullptr);
    QWidget* second = t.windows.get(QStringLiteral("CLIENTE"));
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(t.windows.open(QStringLiteral("NAO_EXISTE")), nullptr);
    second->close();
}
