#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tervix {

// The stored form of a password that the program only ever compares: Argon2id through
// libsodium ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"), with a fresh random salt each time.
// A value in that form is told from a password stored in clear by older versions by its prefix.
struct PasswordHash
{
    static bool isHash(const QString& stored);
    // True for a value that is not the form HashPassword makes today: a password kept in clear,
    // or a hash made with other limits (the heavier ones of earlier versions).
    static bool needsRehash(const QString& stored);
};

// Never empty for a usable password; throws std::runtime_error when libsodium cannot hash
// (out of memory), so nothing is ever stored in clear by accident.
QString HashPassword(const QString& password);
// A hash: the typed text hashes with the stored salt to the stored hash. Any other stored value
// (a row written before hashing): equal to the typed text, exactly.
bool VerifyPassword(const QString& typed, const QString& stored);
// VerifyPassword of the typed text against each stored value, answered in their order. The
// hashes are checked side by side on the machine's cores: the login compares one password with
// every user's.
QList<bool> VerifyPasswords(const QString& typed, const QStringList& stored);

} // namespace tervix
