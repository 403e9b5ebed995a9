#pragma once

#include "receivables/ReceivableFixture.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <initializer_list>

namespace tervix::test {

// What the receivables' and the payables' window tests share: the salon's context on 12/03/2026,
// its pick lists, the window shown, and typing into it by the controls' names. Each subsystem's
// fixture registers its windows, fills its lists and names the windows its tests may leave open.
struct AccountWindowTest : ::testing::Test
{
    TestContext ctx;
    QWidget* shown = nullptr;

    void addList(const char* file, std::initializer_list<const char*> values)
    {
        for (const char* value : values)
            insertRow(ctx.folder(), QString::fromLatin1(file), QStringLiteral("A1"),
                      {{QStringLiteral("A1"), QString::fromUtf8(value)}});
    }
    void setToday() { ctx.clock.set(QDateTime(QDate(2026, 3, 12), QTime(9, 0))); }
    void closeWindows(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            if (QWidget* w = ctx.windows.find(QString::fromLatin1(name)))
                w->close();
        QApplication::processEvents();
    }

    template <class W> W* openWindow(const char* name)
    {
        auto* w = qobject_cast<W*>(ctx.windows.open(QString::fromLatin1(name)));
        shown = w;
        EXPECT_TRUE(w && activate(w)) << name;
        return w;
    }
    template <class W = QWidget> W* get(const char* name) { return child<W>(shown, name); }
    QString text(const char* name) { return textOf(get(name)); }
    void type(const char* name, const QString& keys) { typeThenTab(get(name), keys); }
    void click(const char* name) { test::click(shown, name); }
    QStringList accountRows(const char* file)
    {
        return tableRows(ctx.folder(), QString::fromLatin1(file), QStringLiteral("CADA"));
    }
};

} // namespace tervix::test
