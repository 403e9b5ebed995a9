#pragma once

#include "accounts/windows/AccountEntryWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tervix {

// "Contas a Pagar": the payables' entry window over Pagar.mdb (see AccountEntryWindow), which also
// keeps the payable types. The payment data (settled in the search) and the hidden fields ride
// along unseen, so a save writes them back as they were.
class Pagar : public AccountEntryWindow
{
    Q_OBJECT
public:
    explicit Pagar(AppContext& context, QWidget* parent = nullptr);

    void editTypes();

private:
    void build() override;
    void wireBook() override;

    QPushButton* Command2 = nullptr;
    // Not shown: they carry the payable's other fields.
    QLineEdit* c7 = nullptr;
    QLineEdit* C22 = nullptr;
    QLabel* EMPE = nullptr;
};

} // namespace tervix
