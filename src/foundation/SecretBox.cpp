/*
 * Encrypts and decrypts a secret with a key read from its file when needed and made when the file
 * is absent. protect() and unprotect() both get it from key(), which initialises libsodium first,
 * and both overwrite their copy with zeros after use. The stored text is the prefix and the base64
 * of nonce, authentication tag and ciphertext, which unprotect() takes apart by the same sizes.
 */
#include "foundation/SecretBox.h"

#include "data/DataError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>

namespace tervix {

namespace {

const QString Prefix = QStringLiteral("sbx1:");

void initSodium()
{
    if (sodium_init() < 0)
        throw DataError(QStringLiteral("Não foi possível iniciar a proteção de senhas."));
}

// A file that cannot be opened gives an empty array, which key() rejects by its size.
QByteArray readKey(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

QString SecretBox::installationKeyPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/segredo.key");
}

QByteArray SecretBox::key() const
{
    initSodium();
    QByteArray k = readKey(m_keyPath);
    if (k.size() == crypto_secretbox_KEYBYTES)
        return k;
    // A file that is there but unreadable or of the wrong size is not replaced: a new key could
    // not open passwords protected with the old one.
    if (QFile::exists(m_keyPath))
        throw DataError(QStringLiteral("A chave de proteção de senhas está danificada: %1").arg(m_keyPath));

    // Made once: written beside its place with owner-only permissions, then moved in. A rename
    // never replaces a key that another start made in the meantime; that key wins.
    QDir().mkpath(QFileInfo(m_keyPath).absolutePath());
    QByteArray fresh(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(fresh.data()));
    // The process id gives two programs starting together separate temporary files.
    const QString temp = m_keyPath + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    {
        // The file is born owner-only and new: never readable by others for a moment (a reader
        // that opened it then would keep its handle), never a leftover or a link followed to
        // another place.
        QFile::remove(temp);
        QFile f(temp);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw DataError(QStringLiteral("Não foi possível criar a chave de proteção de senhas."),
                            f.errorString());
        // QFile buffers its writes, so a full disk may show up only at the flush.
        const bool written = f.write(fresh) == fresh.size() && f.flush();
        f.close();
        if (!written) {
            QFile::remove(temp);
            throw DataError(QStringLiteral("Não foi possível criar a chave de proteção de senhas."));
        }
    }
    // A failed rename is not an error yet: another start may have put its key there, and the read
    // below decides.
    if (!QFile::rename(temp, m_keyPath))
        QFile::remove(temp);
    sodium_memzero(fresh.data(), size_t(fresh.size()));
    // Reading the file back, rather than returning the fresh bytes, makes both starts use the key
    // that won.
    k = readKey(m_keyPath);
    if (k.size() != crypto_secretbox_KEYBYTES)
        throw DataError(QStringLiteral("Não foi possível ler a chave de proteção de senhas."));
    return k;
}

bool SecretBox::isProtected(const QString& stored)
{
    return stored.startsWith(Prefix);
}

QString SecretBox::protect(const QString& secret) const
{
    // An empty secret returns before key(), so it neither needs nor creates a key file.
    if (secret.isEmpty())
        return {};
    QByteArray k = key();
    const QByteArray plain = secret.toUtf8();
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    // Each call draws a new nonce, since secretbox must not reuse one with the same key; the same
    // secret therefore gives a different text each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()), quint64(plain.size()),
                          nonce, reinterpret_cast<const unsigned char*>(k.constData()));
    sodium_memzero(k.data(), size_t(k.size()));
    return Prefix + QString::fromLatin1(out.toBase64());
}

QString SecretBox::unprotect(const QString& stored) const
{
    if (!isProtected(stored))
        return stored;
    const QByteArray box = QByteArray::fromBase64(stored.mid(Prefix.size()).toLatin1());
    // The sizes are subtracted below in unsigned arithmetic, so a box shorter than nonce and tag
    // together would wrap round to a huge length.
    if (box.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        throw DataError(QStringLiteral("A senha protegida do serviço online está danificada."));
    QByteArray k = key();
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    const auto* cipher = nonce + crypto_secretbox_NONCEBYTES;
    const auto cipherSize = quint64(box.size()) - crypto_secretbox_NONCEBYTES;
    QByteArray plain(qsizetype(cipherSize - crypto_secretbox_MACBYTES), '\0');
    const int rc =
        crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), cipher, cipherSize, nonce,
                                   reinterpret_cast<const unsigned char*>(k.constData()));
    // The key is wiped before the result is tested, so the throw below does not skip it.
    sodium_memzero(k.data(), size_t(k.size()));
    // The tag does not match when the key is another one or the stored bytes have changed, and no
    // plain text is returned.
    if (rc != 0)
        throw DataError(QStringLiteral(
            "A senha protegida do serviço online não pode ser lida com a chave desta instalação."));
    return QString::fromUtf8(plain);
}

} // namespace tervix
