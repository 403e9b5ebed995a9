#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace tervix {

// A supplier of the salon (FORNEX.Mdb, table CLI): a company with a CNPJ or a person with a CPF.
// Products, stock movements and payables know the supplier by its name only.
struct SupplierRecord
{
    QString code;              // a1, six digits; empty until the first save
    QString name;              // a2, company name as typed
    QString tradeName;         // a3
    QDate registered;          // a4
    QString phone1;            // a5
    QString phone2;            // a6
    QString fax;               // a7
    QString taxpayer;          // a8, CNPJ (14 characters) or CPF (11 digits) unpunctuated; empty when none
    QString stateRegistration; // a9
    QString address;           // a10
    QString district;          // a11
    QString city;              // a14
    QString state;             // a15, UF
    QString postalCode;        // a16
    QString site;              // a17, web site or e-mail
    QString bank;              // a18
    QString branch;            // a19
    QString productLine;       // a20
    QString account;           // a21
    QString carrier;           // a24, a carrier's name as typed or picked
    QString remarks;           // a34
};

// One contact person of a supplier (FORNE2.Mdb, table CLI), linked by the supplier's code.
struct SupplierContact
{
    QString name;     // A1, never empty
    QString email;    // A2
    QString birthday; // A3, "dd/mm" or empty

    bool operator==(const SupplierContact&) const = default;
};

// One row of the supplier list: code, name, first phone and product line.
struct SupplierListRow
{
    QString code;
    QString name;
    QString phone;
    QString productLine;
};

} // namespace tervix
