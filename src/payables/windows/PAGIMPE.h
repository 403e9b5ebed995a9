#pragma once

#include "accounts/windows/AccountReportsWindow.h"

namespace tervix {

// "Contas a Pagar -> Relatórios": the eight payables reports of a period. The search window
// `pagbus` opens it with its period; the name, type and plan of accounts of the filtered reports
// are those the search window shows when "&Imprime" is clicked.
class PAGIMPE : public AccountReportsWindow
{
    Q_OBJECT
public:
    explicit PAGIMPE(AppContext& context, QWidget* parent = nullptr);
};

} // namespace tervix
