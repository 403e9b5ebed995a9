#pragma once

#include "receivables/ReceivableSearch.h"
#include "accounts/windows/AccountSearchWindow.h"

class QRadioButton;

namespace tervix {

// "Pesquisa - Receber": the receivables' search (see AccountSearchWindow): open or received
// accounts, by client, type or plan of accounts, a period of the due or of the issue date. Its
// lower part settles one receivable (ReceivableSettlement) with the payment form chosen there.
class recbus : public AccountSearchWindow
{
    Q_OBJECT
public:
    explicit recbus(AppContext& context, QWidget* parent = nullptr);

    QString clientFilter() const { return partyFilter(); }

    void periodList() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AccountListModel* makeModel() override;
    QComboBox* makePartyBox() override;
    void addPeriodChoice(QGridLayout* top) override;
    void layOutPanel(QGroupBox* panel, QGridLayout* grid) override;
    void wireBook(InputConventions* conventions) override;
    void fillBookLists() override;
    void showBookPanel(const AccountEntry& account) override;
    void clearBookPanel() override;
    std::optional<QString> panelForm() const override;

    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* Command5 = nullptr;
    QLabel* PP = nullptr;
    QLabel* c9 = nullptr;
    QComboBox* tt = nullptr;
};

} // namespace tervix
