// The login of a salon with thirty users: the password alone names the user. The typed password's
// look-up key (one Argon2id derivation under the folder's salt) finds the user, whose own hash is
// then checked, so the login costs the same with one user or thirty. Beside it, the same work done
// with libsodium and the SQLite C API alone: the key derived, the user's rows read by it, the
// user's hash checked. Run it as the salon's PC runs it, e.g. on two cores:
//     taskset -c 0,1 build/bench/bench_login
// BM_LoginBeforeKeys is the first login after an upgrade, while the users' rows have no key yet: a
// wrong password is then checked against every user's hash (side by side on the cores).
#include "RawFile.h"
#include "SalonGenerator.h"
#include "ViewTiming.h"

#include "data/DataFile.h"
#include "data/DataFolder.h"
#include "foundation/Login.h"
#include "foundation/LoginKey.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <memory>

using namespace tervix;

namespace {

constexpr int Users = 30;
const QString Target = QStringLiteral("< 300 ms, < 30 MB");

struct Salon
{
    QTemporaryDir dir;
    std::unique_ptr<DataFolder> folder;
    Salon()
    {
        folder = std::make_unique<DataFolder>(dir.path());
        folder->prepare();
        SalonGenerator(*folder).addUsers(Users);
    }
    QString users() const { return folder->filePath(QStringLiteral("a5us.Mdb")); }
};

Salon& salon()
{
    static Salon s;
    return s;
}

// The raw work of a login: the key, the rows that carry it, their user's hash checked.
bool rawLogin(const QString& typed)
{
    RawFile users(salon().users());
    RawStatement saltRow(users, "SELECT SAL FROM SAL ORDER BY rowid LIMIT 1");
    const QByteArray salt =
        saltRow.step() ? QByteArray::fromBase64(saltRow.text(0).toLatin1()) : QByteArray();
    const QString key = loginkey::derive(typed, salt);
    RawStatement rows(users, "SELECT a1, a2, A4, A5 FROM a1 WHERE CHAVE = ? ORDER BY rowid");
    rows.bind({key});
    if (!rows.step())
        return false;
    const QByteArray hash = rows.text(1).toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    const bool right = crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                                static_cast<unsigned long long>(utf8.size())) == 0;
    while (rows.step()) {
    }
    return right;
}

void BM_Login(benchmark::State& state)
{
    const bool right = state.range(0) != 0;
    DataFolder& folder = *salon().folder;
    // The last user's password: its rows are read last.
    const QString typed = right ? SalonGenerator::userPassword(Users) : QStringLiteral("errada");
    ViewTiming timing(state,
                      right ? QStringLiteral("login, 30 users, right password")
                            : QStringLiteral("login, 30 users, wrong password"),
                      Target);
    bool rawAnswer = !right, viewAnswer = !right;
    for (auto _ : state) {
        timing.raw([&] { rawAnswer = rawLogin(typed); });
        timing.viewWithMemory([&] { viewAnswer = Login(folder, typed).identified(); });
    }
    if (rawAnswer != right || viewAnswer != right)
        state.SkipWithError("wrong answer");
}

void BM_LoginBeforeKeys(benchmark::State& state)
{
    // The rows as an earlier version left them: no key (a wrong password sets none).
    {
        RawFile users(salon().users());
        users.exec("UPDATE a1 SET CHAVE = ''");
    }
    DataFolder& folder = *salon().folder;
    ViewTiming timing(state, QStringLiteral("login before the keys, wrong password"),
                      QStringLiteral("(once per user)"));
    bool identified = false;
    for (auto _ : state)
        timing.viewWithMemory([&] { identified = Login(folder, QStringLiteral("errada")).identified(); });
    if (identified)
        state.SkipWithError("wrong answer");
    // Each user gets the key back at the next login.
    for (int n = 1; n <= Users; ++n)
        Login(folder, SalonGenerator::userPassword(n));
}

} // namespace

BENCHMARK(BM_Login)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_LoginBeforeKeys)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv)
{
    return runCoreBenchmarks(argc, argv);
}
