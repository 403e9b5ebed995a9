#pragma once

#include <QDate>
#include <QString>

namespace tervix {

// One client of the salon: a row of table CLIENTE of CLIENTE.Mdb. Every other file names the
// client by `name` (A1), stored in upper case.
struct ClientRecord
{
    QString code;         // CD: five digits, "00001"
    QString name;         // A1
    QString phone;        // A2
    QDate registered;     // A3: registration date
    QString address;      // A4
    QString city;         // A5: city and state
    QString postalCode;   // A6: CEP
    QString phone2;       // A7
    QString phone3;       // A8
    QString birthday;     // A9: day and month, four digits "0503"
    QString registeredBy; // A10: the professional who registered the client
    QString status;       // A11: "ATIVO" / "INATIVO"
    QString photo1;       // A12: main photo, a file of the folder `fotos`
    QString notes;        // A13
    QString email;        // A14
    QString cpf;          // A19: eleven digits, no dots or dash
    QString rg;           // A20
    QString photo2;       // FOTO2
    QString photo3;       // FOTO3

    QString photo(int slot) const { return slot == 1 ? photo1 : slot == 2 ? photo2 : photo3; }
    void setPhoto(int slot, const QString& file)
    {
        (slot == 1 ? photo1 : slot == 2 ? photo2 : photo3) = file;
    }
};

} // namespace tervix
