#pragma once

#include "payables/PayableFixture.h"
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "payables/windows/PayableWindows.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace tervix::test {

// The payables windows over a salon with its types, plans, suppliers and professionals, on
// 12/03/2026. A test opens one window and types into it by the controls' names.
struct PayableWindowTest : ::testing::Test
{
    TestContext ctx;
    QWidget* shown = nullptr;

    void addList(const char* file, std::initializer_list<const char*> values)
    {
        for (const char* value : values)
            insertRow(ctx.folder(), QString::fromLatin1(file), QStringLiteral("A1"),
                      {{QStringLiteral("A1"), QString::fromUtf8(value)}});
    }

    void SetUp() override
    {
        ctx.clock.set(QDateTime(QDate(2026, 3, 12), QTime(9, 0)));
        registerPayableWindows(ctx.windows);
        addList("pp1.mdb", {"LUZ", "ALUGUEL", "PRODUTOS"});
        addList("cp3.mdb", {"DESPESAS FIXAS", "50% REVENDA"});
        addSupplier(ctx.folder(), "000001", "ENERGIA SUL");
        addSupplier(ctx.folder(), "000002", "D'AVILA COSMETICOS");
        addProfessional(ctx.folder(), "00001", "BIA");
    }
    void TearDown() override
    {
        for (const char* name : {"Pagar", "pagbus", "PAGIMPE"})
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
    QStringList rows(const char* file = "Pagar.mdb")
    {
        return tableRows(ctx.folder(), QString::fromLatin1(file), QStringLiteral("CADA"));
    }
};

} // namespace tervix::test
