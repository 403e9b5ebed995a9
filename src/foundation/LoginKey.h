#pragma once

#include <QByteArray>
#include <QString>

namespace tervix {

class DataFile;

// The users' look-up keys. The password alone names the user at the login, and checking it
// against every user's own hash (salted each with its own salt) costs one Argon2id computation per
// user. So each user's rows also keep a key derived from the password with Argon2id under one salt
// of this folder: the login derives the typed password's key once, finds the user whose rows
// carry it, and checks that user's own hash. The salt is not secret; it is made once per
// installation, kept beside the keys (a5us.Mdb, table SAL) so that a copied or restored users file
// keeps its keys working, and the key is as hard to reverse as a hash. Neither the password nor
// the key material is kept anywhere else.
namespace loginkey {

// The folder's salt, on a connection where a5us.Mdb is `alias` ("main" when it is the
// connection's own file), read outside a transaction: it is made on first use, in a transaction
// of its own. The keys of a file without a salt cannot be checked,
// so they are cleared then and each user gets a new one at the next login. Throws DataError.
QByteArray salt(DataFile& file, const QString& alias = QStringLiteral("main"));
// The look-up key of `password` under `salt` ("k1:" and base64). Throws std::runtime_error when
// libsodium cannot derive it (out of memory).
QString derive(const QString& password, const QByteArray& salt);

} // namespace loginkey
} // namespace tervix
