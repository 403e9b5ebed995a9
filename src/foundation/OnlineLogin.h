#pragma once

#include <QString>

namespace tervix {

class DataFolder;
class SecretBox;

// The salon's login to the online service: the one row of table zolmaric of zolmaric.Mdb.
// The password is kept protected (SecretBox); `password` here is always the plain password.
struct OnlineLogin
{
    QString cpf;      // a1: the owner's CPF, its 11 digits
    QString password; // a2, unprotected
    QString email;    // ema: the salon's e-mail as last saved in the salon's data

    // The first row of "Select * From zolmaric order by a1"; empty when there is none.
    // Throws DataError (also when a protected password cannot be opened).
    static OnlineLogin load(DataFolder& folder, const SecretBox& box);
    // Writes the three fields into the first row (made when missing), the password protected. The
    // file keeps no trace of a password written over: freed space is zeroed.
    void save(DataFolder& folder, const SecretBox& box) const;
    // A password that an earlier installation stored in clear is protected where it stands (the
    // upload reads the login without ever saving it). Throws DataError.
    static void protectStoredPassword(DataFolder& folder, const SecretBox& box);

    // The salon's data window copies its e-mail into `ema` at each save: see
    // SalonProfile::saveWithOnlineEmail.
};

} // namespace tervix
