// SPDX-License-Identifier: MIT
// The tools that read a stream and write one line per item, on large inputs: velmarctl parse on
// the largest message file it takes (bytes per second and the largest resident size of the
// process, which stays that of a piece of input and one line however large the file), and the
// emulator's --hex and --json on some 50 MB of hex lines, next to xxd -r -p, the plain decoding
// of the same hex, as the yardstick (the aim: within twice its time).
#include "core/inputfile.h"
#include "core/messageencoder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "benchmain.h"

#include <benchmark/benchmark.h>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

constexpr qint64 Size = 50'000'000;

struct Run {
    double seconds = -1;
    double peakMB = 0;
};

// Runs program with standard input from input and standard output to /dev/null; the wall time
// and the child's own peak resident size.
Run runChild(const QStringList &program, const QString &input)
{
    std::vector<QByteArray> args;
    for (const QString &a : program)
        args.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, input.toLocal8Bit().constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    Run r;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            r.seconds = double(clock.nsecsElapsed()) / 1e9;
            r.peakMB = double(usage.ru_maxrss) / 1024.0;
        }
    }
    posix_spawn_file_actions_destroy(&files);
    return r;
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A message file as large as velmarctl reads, of some 80,000 block lines of every kind.
QString bigMessage()
{
    const QString path = folder().filePath("big.msg");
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
    for (qint64 i = 0; f.size() + lines[i % 5].size() <= InputFile::MessageLimit; ++i)
        f.write(lines[i % 5]);
    return path;
}

// Hex lines as velmarctl --dry-run prints them: message frames of some 8 KB.
QString bigHex()
{
    const QString path = folder().filePath("big.hex");
    if (QFile::exists(path))
        return path;
    QStringList blocks;
    for (int i = 0; i < 160; ++i)
        blocks << QStringLiteral("Jump, Wide, \\Block %1 of the long message\\.").arg(i);
    QByteArray frame;
    EncodeMessage(frame, blocks, TMessageOptions());
    const QByteArray line = frame.toHex(' ') + '\n';
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    for (qint64 written = 0; written < Size;)
        written += f.write(line);
    return path;
}

void report(benchmark::State &state, const Run &r, qint64 bytes)
{
    if (r.seconds <= 0) {
        state.SkipWithError("the program failed");
        return;
    }
    state.SetIterationTime(r.seconds);
    state.counters["MB_per_s"] = double(bytes) / 1e6 / r.seconds;
    state.counters["peak_RSS_MB"] = r.peakMB;
}

void BM_ParseLargestMessage(benchmark::State &state)
{
    const QString input = bigMessage();
    for (auto _ : state)
        report(state, runChild({VELMARCTL_PATH, "parse"}, input), QFileInfo(input).size());
}
BENCHMARK(BM_ParseLargestMessage)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HexReference(benchmark::State &state)
{
    const QString input = bigHex();
    for (auto _ : state)
        report(state, runChild({"/usr/bin/xxd", "-r", "-p"}, input), QFileInfo(input).size());
}
BENCHMARK(BM_HexReference)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EmulatorHex(benchmark::State &state)
{
    const QString input = bigHex();
    for (auto _ : state)
        report(state, runChild({SIGNSIM_PATH, "--hex", "-"}, input), QFileInfo(input).size());
}
BENCHMARK(BM_EmulatorHex)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EmulatorHexJson(benchmark::State &state)
{
    const QString input = bigHex();
    for (auto _ : state)
        report(state, runChild({SIGNSIM_PATH, "--hex", "-", "--json"}, input), QFileInfo(input).size());
}
BENCHMARK(BM_EmulatorHexJson)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, BenchApp::Core);
}
