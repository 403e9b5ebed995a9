#pragma once

#include "payables/PayableSearch.h"
#include "accounts/windows/AccountSearchWindow.h"

namespace tervix {

class NameBox;

// "Pesquisa - Pagar": the payables' search (see AccountSearchWindow): open or paid payables, by
// type, plan of accounts or payee; "Relatórios" opens the reports with this window's period. Its
// lower part, "BAIXA DE CONTA A PAGAR:", settles one payable (PayableSettlement).
class pagbus : public AccountSearchWindow
{
    Q_OBJECT
public:
    explicit pagbus(AppContext& context, QWidget* parent = nullptr);

    // The period's "< Ver": a date still empty counts as today.
    void periodList() override;

private:
    AccountListModel* makeModel() override;
    QComboBox* makePartyBox() override;
    void layOutPanel(QGroupBox* panel, QGridLayout* grid) override;
    void wireBook(InputConventions* conventions) override;
    void fillBookLists() override;

    NameBox* m_payees = nullptr;
};

} // namespace tervix
