// SPDX-License-Identifier: MIT
// A broadcast with velmarctl send --parallel to 1, 100 and 1,000 emulated signs, with a frame of
// 603 bytes and one of 8 KB, and the real waits (2 s after connecting, 1 s after every 101 bytes,
// 2 s before closing). The emulator is velmar-signsim on a thousand free ports of 127.0.0.1, read
// back from what it says, so runs beside other work on this machine do not meet; each run checks that every sign decoded the frame. The aim: a thousand signs take at most 1.2
// times as long as one. Told per run: that ratio, and the CPU time and memory per address.
#include "core/messageencoder.h"

#include "measuredrun.h"

#include "benchmain.h"
#include <QDeadlineTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int FleetSize = 1000;

// The emulator for the whole run; every benchmark sends to some of its signs.
struct Fleet {
    QProcess sim;
    bool ok = false;
    QByteArray out;
    QStringList addresses; // ADDRESS:PORT of each sign

    Fleet()
    {
        QStringList args;
        for (int i = 0; i < FleetSize; ++i)
            args << "--tcp" << QStringLiteral("127.0.0.1:0");
        sim.start(QStringLiteral(SIGNSIM_PATH), args);
        QByteArray err;
        QDeadlineTimer deadline(30000);
        while (!err.contains("ready") && sim.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            sim.waitForReadyRead(50);
            err += sim.readAllStandardError();
        }
        static const QRegularExpression listening(QStringLiteral("listening on (127\\.0\\.0\\.1:[0-9]+)"));
        for (auto it = listening.globalMatch(QString::fromUtf8(err)); it.hasNext();)
            addresses << it.next().captured(1);
        ok = err.contains("ready") && addresses.size() == FleetSize;
        if (!ok)
            fprintf(stderr, "velmar-signsim did not start: %s\n", err.constData());
    }
    ~Fleet()
    {
        sim.terminate();
        sim.waitForFinished(10000);
    }
    void Take() { out += sim.readAllStandardOutput(); }
    // Frames decoded since the last call; waits until count of them have arrived.
    int Decoded(int count)
    {
        QDeadlineTimer deadline(30000);
        while (out.count("message address=") < count && !deadline.hasExpired()) {
            sim.waitForReadyRead(50);
            Take();
        }
        const int n = int(out.count("message address="));
        out.clear();
        return n;
    }
};

Fleet &fleet()
{
    static Fleet f;
    return f;
}

// A message whose frame is exactly size bytes: blocks of 200 letters, the last one cut to fit.
QStringList linesOfFrame(int size)
{
    QStringList lines;
    QByteArray frame;
    for (;;) {
        lines << "Scroll \\" + QString(200, QChar(char16_t(u'a' + lines.size() % 26))) + "\\.";
        EncodeMessage(frame, lines, TMessageOptions());
        if (frame.size() >= size)
            break;
    }
    QString &last = lines.last();
    while (frame.size() > size && last.size() > 12) {
        last.remove(8, 1);
        EncodeMessage(frame, lines, TMessageOptions());
    }
    return frame.size() == size ? lines : QStringList();
}

QMap<int, TMeasuredRun> &oneSign()
{
    static QMap<int, TMeasuredRun> runs; // by frame size
    return runs;
}

void BM_Broadcast(benchmark::State &state)
{
    const int bytes = int(state.range(0));
    const int signs = int(state.range(1));
    if (!fleet().ok) {
        state.SkipWithError("the emulator could not listen on a thousand ports of 127.0.0.1");
        return;
    }
    const QStringList lines = linesOfFrame(bytes);
    QTemporaryDir dir;
    QFile msg(dir.filePath("fleet.msg"));
    if (lines.isEmpty() || !msg.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no message of that frame size");
        return;
    }
    msg.write(lines.join("\r\n").toLatin1() + "\r\n");
    msg.close();
    QStringList args{"send", msg.fileName(), "--parallel"};
    for (int i = 0; i < signs; ++i)
        args << "--ip" << fleet().addresses[i];
    for (auto _ : state) {
        const TMeasuredRun r =
            RunMeasured(QStringLiteral(VELMARCTL_PATH), args, dir.filePath("err"), [] { fleet().Take(); });
        if (r.ExitCode != 0) {
            QFile err(dir.filePath("err"));
            err.open(QIODevice::ReadOnly);
            state.SkipWithError(err.readAll().right(300).constData());
            return;
        }
        state.SetIterationTime(r.WallMs / 1000);
        if (const int decoded = fleet().Decoded(signs); decoded != signs) {
            state.SkipWithError(QStringLiteral("%1 of the %2 signs decoded the frame")
                                    .arg(decoded)
                                    .arg(signs)
                                    .toLocal8Bit()
                                    .constData());
            return;
        }
        state.counters["cpu_ms_per_address"] = r.CpuMs / signs;
        state.counters["peak_MB"] = double(r.PeakKb) / 1024;
        if (signs == 1) {
            oneSign()[bytes] = r;
        } else if (oneSign().contains(bytes)) {
            const TMeasuredRun &one = oneSign()[bytes];
            state.counters["time_vs_one"] = r.WallMs / one.WallMs;
            state.counters["kB_per_address"] = double(r.PeakKb - one.PeakKb) / (signs - 1);
        }
    }
}

BENCHMARK(BM_Broadcast)
    ->ArgNames({"bytes", "signs"})
    ->ArgsProduct({{603, 8192}, {1, 100, FleetSize}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, BenchApp::Core);
}
