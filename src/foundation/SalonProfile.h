#pragma once

#include <QString>

namespace tervix {

class DataFolder;

// The salon's own data: the one row of table C15 of C15.Mdb. The main screen shows name, phone
// and CNPJ; tickets, receipts, reports and the upload use the name.
struct SalonProfile
{
    QString name;        // NOME
    QString phone;       // FONE
    QString address;     // END
    QString city;        // CIDADE: city and state as one text
    QString taxNumber;   // CNPJ: the salon's CNPJ or the owner's CPF, as typed
    QString email;       // IE
    QString mailFolder;  // comp: no window shows or changes it
    QString colourTheme; // x10: no window shows, changes or applies it
    // No window changes these three; the receipts print them as they stand.
    QString fax;      // FAX
    QString district; // BAIRRO
    QString state;    // UF

    // The first row of "Select * From C15 order by Nome"; empty when there is none.
    static SalonProfile load(DataFolder& folder);

    // Writes the six fields the salon's data window shows into the row (made when missing);
    // comp and x10 keep what is stored.
    void save(DataFolder& folder) const;

    // The save of the salon's data window: the profile and, in the same step, its e-mail copied
    // into the online login. All or nothing over both files.
    void saveWithOnlineEmail(DataFolder& folder) const;

    bool sameShownFields(const SalonProfile& other) const;
};

} // namespace tervix
