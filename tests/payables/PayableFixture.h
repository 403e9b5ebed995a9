#pragma once

// The payables of a small salon, shared by the core and the window tests of the payables.

#include "receivables/ReceivableFixture.h"

namespace tervix::test {

inline void addPayable(DataFolder& folder, const Account& a)
{
    addAccount(folder, a, QStringLiteral("Pagar.mdb"));
}

inline void addSupplier(DataFolder& folder, const char* code, const char* name)
{
    insertRow(
        folder, QStringLiteral("FORNEX.Mdb"), QStringLiteral("CLI"),
        {{QStringLiteral("a1"), QString::fromLatin1(code)}, {QStringLiteral("a2"), QString::fromUtf8(name)}});
}

inline void addProfessional(DataFolder& folder, const char* code, const char* nickname)
{
    insertRow(folder, QStringLiteral("profi.mdb"), QStringLiteral("CLIENTE"),
              {{QStringLiteral("CD"), QString::fromLatin1(code)},
               {QStringLiteral("A1"), QString::fromUtf8(nickname)}});
}

// Open, paid and overdue payables around March 2026 (today is 12/03/2026), with the names and
// texts that break careless queries: a quote, a "%" and a "_" in a plan, a professional as payee.
inline void addMarchPayables(DataFolder& folder)
{
    for (const Account& a : std::initializer_list<Account>{
             // Overdue: due before today and still open.
             {"000001",
              "A",
              {2026, 2, 1},
              {2026, 3, 5},
              "ENERGIA SUL",
              "150,00",
              "LUZ",
              "DESPESAS FIXAS",
              {},
              "0",
              "NF 10",
              "LUZMARCO"},
             {"000002",
              "A",
              {2026, 3, 1},
              {2026, 3, 20},
              "D'AVILA COSMETICOS",
              "80,00",
              "PRODUTOS",
              "50% REVENDA",
              {},
              "0",
              "NF 11",
              "SHAMPOO"},
             // Paid in March, due in February.
             {"000003",
              "B",
              {2026, 1, 20},
              {2026, 2, 25},
              "ALUGUEIS LTDA",
              "1.200,00",
              "ALUGUEL",
              "DESPESAS FIXAS",
              {2026, 3, 2},
              "1.150,00",
              "REC 3",
              "ALUGUELFEV"},
             // Paid in April, due in March.
             {"000004",
              "B",
              {2026, 3, 1},
              {2026, 3, 15},
              "D'AVILA COSMETICOS",
              "60,00",
              "PRODUTOS",
              "500 CLUBE",
              {2026, 4, 1},
              "60,00",
              "NF 12",
              "CONDICIONADOR"},
             // Open, due in April.
             {"000005",
              "A",
              {2026, 3, 4},
              {2026, 4, 10},
              "ENERGIA SUL",
              "45,50",
              "LUZ",
              "DESPESAS FIXAS",
              {},
              "0",
              "NF 13",
              "LUZABRIL"},
             // A voucher owed to a professional.
             {"000006",
              "A",
              {2026, 3, 10},
              {2026, 3, 10},
              "BIA",
              "30,00",
              "VALE",
              "",
              {},
              "0",
              "",
              "VALE P/ PGTO FUTURO"},
         })
        addPayable(folder, a);
}

} // namespace tervix::test
