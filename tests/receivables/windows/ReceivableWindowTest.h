#pragma once

#include "receivables/ReceivableFixture.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "receivables/windows/ReceivableWindows.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace tervix::test {

// The receivables windows over a salon with its payment forms, plans and clients, on 12/03/2026.
// A test opens one window and types into it by the controls' names.
struct ReceivableWindowTest : ::testing::Test
{
    TestContext ctx;
    QWidget* shown = nullptr;

    void addList(const char* file, std::initializer_list<const char*> values)
    {
        for (const char* value : values)
            insertRow(ctx.folder(), QString::fromLatin1(file), QStringLiteral("A1"),
                      {{QStringLiteral("A1"), QString::fromUtf8(value)}});
    }
    void addClients(std::initializer_list<const char*> names)
    {
        int code = 0;
        for (const char* name : names)
            addClient(ctx.folder(), QStringLiteral("%1").arg(++code, 5, 10, QChar(u'0')),
                      QString::fromUtf8(name));
    }

    void SetUp() override
    {
        ctx.clock.set(QDateTime(QDate(2026, 3, 12), QTime(9, 0)));
        registerReceivableWindows(ctx.windows);
        addList("fp.mdb", {"DINHEIRO", "CHEQUE", "PIX"});
    }
    void TearDown() override
    {
        for (const char* name : {"Receber", "recbus", "RECIMPE"})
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
    QStringList rows(const char* file)
    {
        return tableRows(ctx.folder(), QString::fromLatin1(file), QStringLiteral("CADA"));
    }
};

} // namespace tervix::test
