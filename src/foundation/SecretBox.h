#pragma once

#include <QString>

namespace tervix {

// Keeps a secret (the online service's password) protected at rest with libsodium's
// crypto_secretbox and a key of this installation.
//
// The key lives in its own file, readable by its owner only, in the user's configuration folder
// (QStandardPaths::AppConfigLocation), not in the program's folder: the backup copies the
// program's folder to a pen drive or CD, and a copy that carried the key beside the protected
// password would protect nothing. The key is made on first use.
class SecretBox
{
public:
    // The key file of this installation.
    static QString installationKeyPath();
    static SecretBox forInstallation() { return SecretBox(installationKeyPath()); }

    explicit SecretBox(QString keyFilePath) : m_keyPath(std::move(keyFilePath)) {}

    // "sbx1:" followed by base64 of nonce and ciphertext. An empty secret stays empty.
    // Throws DataError when the key cannot be made or read.
    QString protect(const QString& secret) const;
    // The secret of a protected value. A value that is not in protected form is the secret
    // itself (written by earlier installations). Throws DataError when a protected value cannot
    // be opened with this installation's key.
    QString unprotect(const QString& stored) const;
    static bool isProtected(const QString& stored);

    QString keyPath() const { return m_keyPath; }

private:
    QByteArray key() const;
    QString m_keyPath;
};

} // namespace tervix
