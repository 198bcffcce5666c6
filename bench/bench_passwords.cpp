// SPDX-License-Identifier: MIT
// What a password check costs the operator: one slow hash per stored password, and both the
// operator and the master password are always checked.
#include "core/passwords.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include "benchmain.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MatchHash(benchmark::State &state)
{
    const QString stored = Passwords::Hash(QStringLiteral("Tulip"));
    for (auto _ : state)
        benchmark::DoNotOptimize(Passwords::Matches(stored, QStringLiteral("tulip")));
}
BENCHMARK(BM_MatchHash)->Unit(benchmark::kMillisecond);

void BM_AcceptsOperatorOrMaster(benchmark::State &state)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    Passwords::ChangePassword(QStringLiteral("Tulip"));
    for (auto _ : state)
        benchmark::DoNotOptimize(Passwords::Accepts(QStringLiteral("wrong")));
}
BENCHMARK(BM_AcceptsOperatorOrMaster)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, BenchApp::Core);
}
