#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace tervix::test {

// A control of a window by its program name; a missing one fails the test.
template <class W = QWidget> W* child(QWidget* window, const char* name)
{
    W* w = window ? window->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// A click as the user makes it: the button takes the focus first, so the field being left runs
// its exit before the button acts.
inline void click(QWidget* window, const char* name)
{
    if (auto* b = child<QPushButton>(window, name)) {
        b->setFocus(Qt::MouseFocusReason);
        b->click();
    }
}

// The text a field, a list or a label shows.
inline QString textOf(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->toPlainText();
    return {};
}

// Types `text` key by key into `target`, as the keyboard does. QTest::keyClicks takes ASCII only: a
// letter beyond it (an accent, a cedilla) goes as the key event of its text.
inline void typeText(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(target, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Enters a field as the Tab key does, types key by key and leaves it with Tab. The field settles
// its selection first (a masked field selects again once the focus has arrived), as it has by the
// time a person types.
inline void typeThenTab(QWidget* field, const QString& keys)
{
    if (!field)
        return;
    field->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    typeText(QApplication::focusWidget(), keys);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

// Clicks into a field, selects all it shows (Home, then Shift+End) and types over it key by key;
// no keys erase it. The focus stays there, so the next click or Tab leaves it. A masked date takes
// its digits only ("31122025").
inline void typeOver(QWidget* field, const QString& keys)
{
    if (!field)
        return;
    field->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
    if (keys.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        typeText(field, keys);
}

// Clicks into a field as a hand does: the press, a moment in which the program runs what is
// pending, the pixel the hand moves while the button is down, and the release. `at` is a point of
// the field (its left end by default: the caret's place in a right-aligned amount). The focus stays
// there.
inline void clickInto(QWidget* field, QPoint at = {})
{
    if (!field)
        return;
    if (at.isNull())
        at = QPoint(2, field->height() / 2);
    QTest::mousePress(field, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    QTest::mouseMove(field, at + QPoint(1, 0));
    QTest::mouseRelease(field, Qt::LeftButton, {}, at + QPoint(1, 0));
}

// Waits until the window is the application's active window, where the keys go. (Qt's own
// qWaitForWindowActive counts a dialog as active as soon as the window it belongs to is, before
// the dialog has the focus.) False when it never became so.
inline bool becameActive(QWidget* window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Makes the window the active one, as the user's window would be; false when it never became so.
inline bool activate(QWidget* window)
{
    QApplication::setActiveWindow(window);
    return becameActive(window);
}

// Double-clicks a cell of a list as the user does: a click, then the double click, on the cell.
inline void doubleClickRow(QAbstractItemView* list, int row, int column = 0)
{
    const QModelIndex cell = list->model()->index(row, column);
    list->scrollTo(cell);
    const QPoint at = list->visualRect(cell).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

// Clicks the tab `page` of a tab widget, as the user changes pages.
inline void clickTab(QTabWidget* tabs, int page)
{
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
    QApplication::processEvents();
}

} // namespace tervix::test
