#include "foundation/PasswordHash.h"

#include <QThread>

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace tervix {

namespace {

// OWASP's Argon2id setting (19 MiB, two passes, one lane): each check costs a few tens of
// milliseconds, so the login, which checks every user's password, answers at once with the
// thirty users of a large salon.
constexpr unsigned long long OpsLimit = 2;
constexpr size_t MemLimit = 19u * 1024u * 1024u;

void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

bool verifyHash(const QByteArray& hash, const QByteArray& typedUtf8)
{
    return crypto_pwhash_str_verify(hash.constData(), typedUtf8.constData(),
                                    static_cast<unsigned long long>(typedUtf8.size())) == 0;
}

} // namespace

bool PasswordHash::isHash(const QString& stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}

bool PasswordHash::needsRehash(const QString& stored)
{
    if (!isHash(stored))
        return true;
    ensureSodium();
    return crypto_pwhash_str_needs_rehash(stored.toLatin1().constData(), OpsLimit, MemLimit) != 0;
}

QString HashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()), OpsLimit,
                          MemLimit) != 0)
        throw std::runtime_error("password hashing failed");
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& typed, const QString& stored)
{
    if (!PasswordHash::isHash(stored))
        return typed == stored;
    ensureSodium();
    return verifyHash(stored.toLatin1(), typed.toUtf8());
}

QList<bool> VerifyPasswords(const QString& typed, const QStringList& stored)
{
    QList<bool> answers(stored.size(), false);
    // Values kept in clear are compared here; the hashes go to the workers as plain bytes, so
    // the threads share nothing of Qt's.
    std::vector<QByteArray> hashes;
    std::vector<qsizetype> positions;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (PasswordHash::isHash(stored[i])) {
            hashes.push_back(stored[i].toLatin1());
            positions.push_back(i);
        } else {
            answers[i] = typed == stored[i];
        }
    }
    if (hashes.empty())
        return answers;
    ensureSodium();
    const QByteArray typedUtf8 = typed.toUtf8();
    std::vector<char> matched(hashes.size(), 0);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < hashes.size(); i = next++)
            matched[i] = verifyHash(hashes[i], typedUtf8) ? 1 : 0;
    };
    // One worker per core (as the process may use them), this thread being one of them; each
    // holds one hash's memory at a time.
    const size_t workers =
        std::min(hashes.size(), static_cast<size_t>(std::max(1, QThread::idealThreadCount())));
    std::vector<std::thread> threads;
    threads.reserve(workers - 1);
    try {
        for (size_t w = 1; w < workers; ++w)
            threads.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to spare: the ones started and this one share the rest.
    }
    work();
    for (std::thread& t : threads)
        t.join();
    for (size_t i = 0; i < hashes.size(); ++i)
        answers[positions[i]] = matched[i] != 0;
    return answers;
}

} // namespace tervix
