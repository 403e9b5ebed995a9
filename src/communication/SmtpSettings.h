#pragma once

#include "communication/MailSender.h"

#include <QString>

namespace tervix {

class DataFolder;
class SecretBox;

// The salon's e-mail account: the one row of table ema1 of ema1.MDB. The password is kept
// protected (SecretBox); `password` here is always the password as typed. A password that an
// earlier installation stored in clear is read as it is and protected at the next save.
struct SmtpSettings
{
    QString sender;    // A1: the sender's bare address
    QString server;    // A2: the SMTP server, "host" or "host:port"
    QString user;      // A3
    QString password;  // A4, unprotected
    QString stopEvery; // A5: pause the send to all after this many e-mails, as typed
    QString software;  // A6: which client file the recipient lists read

    // The first row of "SELECT * FROM ema1"; empty when there is none. Throws DataError (also
    // when a protected password cannot be opened with this installation's key).
    static SmtpSettings load(DataFolder& folder, const SecretBox& box);
    // Writes the six fields into the first row (made when missing), the password protected. The
    // file keeps no trace of a password written over: freed space is zeroed.
    void save(DataFolder& folder, const SecretBox& box) const;

    // The connection for these settings: the server field's host and port, the user and the
    // password as typed, and the certificate authorities of the setting "Email/caFile".
    SmtpServer connection() const;

    // The per-user setting naming a file of certificate authorities that the e-mail trusts
    // instead of the system's (a salon's own server with its own certificate); empty: the
    // system's. Verification itself is never switched off.
    static QString trustedCaFile();
    static const char* const CaFileSetting; // "Email/caFile"
};

} // namespace tervix
