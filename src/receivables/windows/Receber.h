#pragma once

#include "accounts/windows/AccountEntryWindow.h"

namespace tervix {

// "Contas a Receber": the receivables' entry window over Receber.mdb (see AccountEntryWindow),
// with the settlement's fields shown beside the account's.
class Receber : public AccountEntryWindow
{
    Q_OBJECT
public:
    explicit Receber(AppContext& context, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build() override;
    void wireBook() override;
};

} // namespace tervix
