/*
 * Derives a repeatable look-up key from a password with Argon2id, under a salt kept in the users
 * database. A caller first gets the salt, then passes it to derive; the same password, salt and
 * limits give the same key, which is what makes an equality search possible. Stored keys depend on
 * the salt, so making a new salt clears them in the same transaction.
 */
#include "foundation/LoginKey.h"

#include "data/DataFile.h"
#include "data/Transaction.h"

#include <sodium.h>

#include <stdexcept>

namespace tervix::loginkey {

namespace {

// The same limits as the users' own hashes (PasswordHash): one derivation costs what one check does.
constexpr unsigned long long OpsLimit = 2;
// Both limits enter the derivation: with either changed, a password gives another key and the
// CHAVE values already stored no longer match.
constexpr size_t MemLimit = 19u * 1024u * 1024u;

const QString Prefix = QStringLiteral("k1:");

QByteArray storedSalt(DataFile& file, const QString& alias)
{
    const QVariant v =
        file.scalar(QStringLiteral("SELECT SAL FROM %1.SAL ORDER BY rowid LIMIT 1").arg(alias));
    const QByteArray salt = QByteArray::fromBase64(v.toString().toLatin1());
    // A missing salt, or one that does not decode to 16 bytes, counts as none; salt() then makes a
    // new one.
    return salt.size() == crypto_pwhash_SALTBYTES ? salt : QByteArray();
}

} // namespace

QByteArray salt(DataFile& file, const QString& alias)
{
    if (QByteArray s = storedSalt(file, alias); !s.isEmpty())
        return s;
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
    QByteArray fresh(crypto_pwhash_SALTBYTES, Qt::Uninitialized);
    randombytes_buf(fresh.data(), size_t(fresh.size()));
    // The salt and the cleared keys go together.
    Transaction tx(file);
    // Another program on the same folder may have made it meanwhile.
    if (QByteArray s = storedSalt(file, alias); !s.isEmpty())
        return s;
    // Clears an unusable row too, since storedSalt reads the lowest rowid.
    file.exec(QStringLiteral("DELETE FROM %1.SAL").arg(alias));
    file.exec(QStringLiteral("INSERT INTO %1.SAL (SAL) VALUES (?)").arg(alias),
              {QString::fromLatin1(fresh.toBase64())});
    file.exec(QStringLiteral("UPDATE %1.a1 SET CHAVE = '' WHERE CHAVE <> ''").arg(alias));
    tx.commit();
    return fresh;
}

QString derive(const QString& password, const QByteArray& salt)
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
    if (salt.size() != crypto_pwhash_SALTBYTES)
        throw std::runtime_error("login key salt of the wrong size");
    const QByteArray utf8 = password.toUtf8();
    unsigned char key[32];
    if (crypto_pwhash(key, sizeof key, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                      reinterpret_cast<const unsigned char*>(salt.constData()), OpsLimit, MemLimit,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("login key derivation failed");
    // 32 bytes give 44 base64 characters, so a key with its prefix is 47 characters long.
    const QString out =
        Prefix + QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(key), sizeof key).toBase64());
    sodium_memzero(key, sizeof key);
    return out;
}

} // namespace tervix::loginkey
