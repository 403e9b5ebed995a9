// The login of a salon with thirty users: the password alone names the user, so every user's
// stored password is checked, for a wrong password as for a right one. Run it as the salon's PC
// runs it, e.g. on two cores: taskset -c 0,1 build/bench/bench_login
#include "SalonGenerator.h"

#include "data/DataFolder.h"
#include "foundation/Login.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace tervix;

namespace {

constexpr int Users = 30;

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
};

Salon& salon()
{
    static Salon s;
    return s;
}

void BM_Login(benchmark::State& state)
{
    const bool right = state.range(0) != 0;
    DataFolder& folder = *salon().folder;
    // The last user's password: its rows are read last.
    const QString typed = right ? SalonGenerator::userPassword(Users) : QStringLiteral("errada");
    for (auto _ : state) {
        const LoginResult result = Login(folder, typed);
        if (result.identified() != right)
            state.SkipWithError("wrong answer");
    }
    state.SetLabel(right ? "right password" : "wrong password");
}

} // namespace

BENCHMARK(BM_Login)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
