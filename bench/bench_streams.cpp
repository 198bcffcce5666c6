// SPDX-License-Identifier: MIT
// The tools that read a stream and write one line per item, on large inputs: velmarctl parse on a
// 50 MB message (bytes per second and the largest resident size of the process, which stays that
// of a piece of input and one line however large the file), encode, count and check beside it on
// 50 KB to 50 MB, and the emulator's --hex and --json on some 100 MB of hex lines of 20 KB message
// frames, next to xxd -r -p, the plain decoding of the same hex, as the yardstick (the aim: --hex
// within 1.5 times its time, --json within 2.5 times, and the memory of a piece of input).
#include "core/messageencoder.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "benchmain.h"
#include "measuredrun.h"

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 Size = 50'000'000;

// The program with input as its standard input, measured.
TMeasuredRun runChild(const QString &program, const QStringList &args, const QString &input)
{
    return RunMeasured(program, args, QStringLiteral("/dev/null"), {}, input);
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A message of about size bytes of block lines of every kind (some 1,500,000 lines for 50 MB).
QString bigMessage(qint64 size = Size)
{
    const QString path = folder().filePath(QStringLiteral("big-%1.msg").arg(size));
    if (QFile::exists(path))
        return path;
    const QByteArray lines[] = {
        "Scroll, Flashing, \\Fresh bread every morning\\.\r\n",
        "Jump, Wide, Centered, \\SALE\\ then Freeze.\r\n",
        "Pause for 4 seconds.\r\n",
        "Comment \"shop front\".\r\n",
        "Wipe \\Open from 8 to 6 |TIME|\\.\r\n",
    };
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    for (qint64 written = 0, i = 0; written < size; ++i)
        written += f.write(lines[i % 5]);
    return path;
}

// Hex lines as velmarctl --dry-run prints them: some 100 MB of message frames of about 20 KB, each
// with blocks of every kind (wide, flashing, centred, frozen, pauses, fields).
constexpr qint64 HexSize = 100'000'000;
QString bigHex()
{
    const QString path = folder().filePath("big.hex");
    if (QFile::exists(path))
        return path;
    const QString kinds[] = {
        QStringLiteral("Scroll \\Fresh bread every morning %1\\."),
        QStringLiteral("Jump, Wide, Centered, \\SALE %1\\ then Freeze."),
        QStringLiteral("Pause for 4 seconds."),
        QStringLiteral("Wipe, Flashing, \\Open from 8 to 6 |TIME| %1\\."),
        QStringLiteral("Up \\Line %1 going up\\."),
        QStringLiteral("Comment \"shop %1\"."),
        QStringLiteral("Blink \\Now %1\\."),
        QStringLiteral("Open, Wide \\Doors %1\\."),
    };
    QStringList blocks;
    QByteArray frame;
    for (int i = 0; frame.size() < 20'000; ++i) {
        const QString &k = kinds[i % std::size(kinds)];
        blocks << (k.contains(QLatin1String("%1")) ? k.arg(i) : k);
        if (i % 64 == 0)
            EncodeMessage(frame, blocks, TMessageOptions());
    }
    const QByteArray line = frame.toHex(' ') + '\n';
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    for (qint64 written = 0; written < HexSize;)
        written += f.write(line);
    return path;
}

void report(benchmark::State &state, const TMeasuredRun &r, qint64 bytes)
{
    if (r.ExitCode != 0) {
        state.SkipWithError("the program failed");
        return;
    }
    state.SetIterationTime(r.WallMs / 1000);
    state.counters["MB_per_s"] = double(bytes) / 1e3 / r.WallMs;
    state.counters["peak_RSS_MB"] = double(r.PeakKb) / 1024;
}

void BM_ParseFiftyMegabytes(benchmark::State &state)
{
    const QString input = bigMessage();
    for (auto _ : state)
        report(state, runChild(VELMARCTL_PATH, {"parse"}, input), QFileInfo(input).size());
}
BENCHMARK(BM_ParseFiftyMegabytes)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// encode, count and check beside parse on messages of 50 KB, 5 MB and 50 MB: the peak memory stays
// that of parse whatever the size (the aim), since each reads a line at a time and keeps no more
// than the frame. The two larger ones are refused as too long (exit 1), as soon as the frame
// passes what a sign holds.
void BM_MessageTools(benchmark::State &state)
{
    static const char *const commands[] = {"parse", "encode", "count", "check"};
    const char *command = commands[state.range(0)];
    const QString input = bigMessage(state.range(1));
    for (auto _ : state) {
        const TMeasuredRun r = runChild(VELMARCTL_PATH, {QLatin1String(command), QStringLiteral("-")}, input);
        if (r.ExitCode != 0 && r.ExitCode != 1) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(r.WallMs / 1000);
        state.counters["peak_RSS_MB"] = double(r.PeakKb) / 1024;
        state.counters["exit"] = r.ExitCode;
    }
}
BENCHMARK(BM_MessageTools)
    ->ArgNames({"command", "bytes"})
    ->ArgsProduct({{0, 1, 2, 3}, {50'000, 5'000'000, 50'000'000}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Each emulator run beside a run of xxd, one after the other, so that a loaded machine weighs on
// both alike.
void hexRun(benchmark::State &state, const QStringList &args)
{
    const QString input = bigHex();
    for (auto _ : state) {
        const TMeasuredRun xxd = runChild("/usr/bin/xxd", {"-r", "-p"}, input);
        if (args.isEmpty()) {
            report(state, xxd, QFileInfo(input).size());
            continue;
        }
        const TMeasuredRun r = runChild(SIGNSIM_PATH, args, input);
        report(state, r, QFileInfo(input).size());
        if (r.ExitCode == 0 && xxd.ExitCode == 0)
            state.counters["vs_xxd"] = r.WallMs / xxd.WallMs;
    }
}

void BM_HexReference(benchmark::State &state)
{
    hexRun(state, {});
}
BENCHMARK(BM_HexReference)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EmulatorHex(benchmark::State &state)
{
    hexRun(state, {"--hex", "-"});
}
BENCHMARK(BM_EmulatorHex)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EmulatorHexJson(benchmark::State &state)
{
    hexRun(state, {"--hex", "-", "--json"});
}
BENCHMARK(BM_EmulatorHexJson)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, BenchApp::Core);
}
