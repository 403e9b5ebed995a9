#pragma once

#include "accounts/windows/AccountReportsWindow.h"

namespace tervix {

// "Contas a Receber -> Relatórios": the nine receivables reports of a period. The client, type and
// plan of accounts of the filtered reports are those the search window `recbus` shows.
class RECIMPE : public AccountReportsWindow
{
    Q_OBJECT
public:
    explicit RECIMPE(AppContext& context, QWidget* parent = nullptr);
};

} // namespace tervix
