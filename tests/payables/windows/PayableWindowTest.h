#pragma once

#include "payables/PayableFixture.h"
#include "accounts/windows/AccountWindowTest.h"

#include "payables/windows/PayableWindows.h"

namespace tervix::test {

// The payables windows over a salon with its types, plans, suppliers and professionals, on
// 12/03/2026. A test opens one window and types into it by the controls' names.
struct PayableWindowTest : AccountWindowTest
{
    void SetUp() override
    {
        setToday();
        registerPayableWindows(ctx.windows);
        addList("pp1.mdb", {"LUZ", "ALUGUEL", "PRODUTOS"});
        addList("cp3.mdb", {"DESPESAS FIXAS", "50% REVENDA"});
        addSupplier(ctx.folder(), "000001", "ENERGIA SUL");
        addSupplier(ctx.folder(), "000002", "D'AVILA COSMETICOS");
        addProfessional(ctx.folder(), "00001", "BIA");
    }
    void TearDown() override { closeWindows({"Pagar", "pagbus", "PAGIMPE"}); }
    QStringList rows(const char* file = "Pagar.mdb") { return accountRows(file); }
};

} // namespace tervix::test
