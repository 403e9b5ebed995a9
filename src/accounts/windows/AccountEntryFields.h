#pragma once

#include "accounts/AccountEntry.h"

#include <QDate>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tervix {

// The fields of an accounts entry window (`Receber`, `Pagar`), one per field of the account; the
// ones a window does not have stay null. Dates are "dd/mm/yyyy" fields, amounts "1.234,56".
struct AccountEntryFields
{
    QLineEdit* issued = nullptr;        // C1
    QLineEdit* due = nullptr;           // C2
    QLineEdit* document = nullptr;      // c3
    QComboBox* form = nullptr;          // c4: payment form or type
    QLineEdit* amount = nullptr;        // c5
    QComboBox* party = nullptr;         // c6
    QLineEdit* extra = nullptr;         // c7
    QComboBox* delivered = nullptr;     // c8: "SIM" / "NÃO"
    QComboBox* description = nullptr;   // c9
    QComboBox* plan = nullptr;          // C10
    QLineEdit* settled = nullptr;       // C11
    QLineEdit* discount = nullptr;      // C12
    QLineEdit* surcharge = nullptr;     // C13
    QLineEdit* settledAmount = nullptr; // C14
    QPlainTextEdit* remarks = nullptr;  // C15
    QLineEdit* bank = nullptr;          // C20
    QLineEdit* bankAccount = nullptr;   // C21
    QLineEdit* extra2 = nullptr;        // C22
    QLabel* company = nullptr;          // EMPE
    QLabel* user = nullptr;             // USU

    // Fills every field with the stored account.
    void show(const AccountEntry& entry) const;
    // The account as the fields hold it (without its code); an amount that is no number counts as
    // zero, and the state follows the settlement date.
    AccountEntry read() const;
    // The fields of a new account: issued and due today, the amounts "0,00", the document
    // delivered ("SIM"), everything else empty.
    void clear(const QDate& today) const;
};

} // namespace tervix
