#pragma once

#include "data/FixedPoint.h"

#include <QDate>
#include <QString>

namespace tervix {

// One of the salon's bank accounts (Bancos.Mdb, table Bancos). The key is how the salon finds the
// account and how its movements name it: a look-up key, not a secret, stored in upper case and
// held by one account only.
struct BankAccountRecord
{
    QString code;          // CODIGO, four digits
    QString key;           // B2, upper case
    QString holder;        // B3
    QString accountNumber; // B4
    QString branch;        // B5
    QString bank;          // B6
    Money limit;           // B7
    QString manager;       // B8
    QString accountType;   // B9
    QString branchPhone;   // B10
    QString branchFax;     // B11
    QString supportPhone;  // B12
    QString balancePhone;  // B13
    QString homePage;      // B14
    QString email;         // B15
    QString address;       // B16
    QString complement;    // B17
    QString district;      // B18
    QString city;          // B19
    QDate opened;          // B20
    Percent taxes;         // B21, charged on debits

    bool operator==(const BankAccountRecord&) const = default;
};

} // namespace tervix
