#pragma once

#include "accounts/windows/AccountWindowTest.h"

#include "receivables/windows/ReceivableWindows.h"

namespace tervix::test {

// The receivables windows over a salon with its payment forms, plans and clients, on 12/03/2026.
// A test opens one window and types into it by the controls' names.
struct ReceivableWindowTest : AccountWindowTest
{
    void addClients(std::initializer_list<const char*> names)
    {
        int code = 0;
        for (const char* name : names)
            addClient(ctx.folder(), QStringLiteral("%1").arg(++code, 5, 10, QChar(u'0')),
                      QString::fromUtf8(name));
    }

    void SetUp() override
    {
        setToday();
        registerReceivableWindows(ctx.windows);
        addList("fp.mdb", {"DINHEIRO", "CHEQUE", "PIX"});
    }
    void TearDown() override { closeWindows({"Receber", "recbus", "RECIMPE"}); }
    QStringList rows(const char* file) { return accountRows(file); }
};

} // namespace tervix::test
