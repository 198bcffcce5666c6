// SPDX-License-Identifier: MIT
// A broadcast with velmarctl's --parallel, to one emulated sign and to a hundred, with the real
// waits (2 s after connecting, 1 s after every 101 bytes, 2 s before closing). The emulator is
// velmar-signsim on 127.0.2.10 … 127.0.2.109, port 23; each run checks that every sign decoded
// the frame. The aim: a hundred signs take at most 1.2 times as long as one.
#include "core/iplist.h"
#include "core/messageencoder.h"
#include "core/sendtosign.h"
#include "core/settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include "benchmain.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int FleetSize = 100;

QString address(int i)
{
    return QStringLiteral("127.0.2.%1").arg(10 + i);
}

// The emulator for the whole run; every benchmark sends to some of its signs.
struct Fleet {
    QProcess sim;
    bool ok = false;
    QByteArray out;

    Fleet()
    {
        QStringList args;
        for (int i = 0; i < FleetSize; ++i)
            args << "--tcp" << address(i);
        sim.start(QStringLiteral(SIGNSIM_PATH), args);
        QByteArray err;
        QDeadlineTimer deadline(20000);
        while (!err.contains("ready") && sim.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            sim.waitForReadyRead(50);
            err += sim.readAllStandardError();
        }
        ok = err.contains("ready");
        if (!ok)
            fprintf(stderr, "velmar-signsim did not start: %s\n", err.constData());
    }
    ~Fleet()
    {
        sim.terminate();
        sim.waitForFinished(10000);
    }
    // Lines decoded since the last call; waits until count of them have arrived.
    int Decoded(int count)
    {
        QDeadlineTimer deadline(30000);
        while (out.count("message address=") < count && !deadline.hasExpired()) {
            sim.waitForReadyRead(50);
            out += sim.readAllStandardOutput();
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

// About 600 bytes, the size of a long message: five pauses of 1 s at each sign.
QByteArray frame()
{
    QByteArray f;
    EncodeMessage(f,
                  {"Scroll \\" + QString(200, u'a') + "\\.", "Scroll, Wide, \\" + QString(200, u'b') + "\\.",
                   "Jump, Centered, \\" + QString(190, u'c') + "\\."},
                  TMessageOptions());
    return f;
}

void broadcast(benchmark::State &state, int signs)
{
    if (!fleet().ok) {
        state.SkipWithError("the emulator could not listen on port 23 of 127.0.2.x");
        return;
    }
    const QByteArray bytes = frame();
    ZarnGlob::CommPort = 10;
    ZarnGlob::IPList.clear();
    for (int i = 0; i < signs; ++i)
        ZarnGlob::IPList << address(i);
    ZarnGlob::SendParallel = true;
    for (auto _ : state) {
        if (ZarnGlob::SendToSign(bytes)) {
            state.SkipWithError(ZarnGlob::LastSendReport().Text.toLocal8Bit().constData());
            return;
        }
        state.PauseTiming();
        if (fleet().Decoded(signs) != signs)
            state.SkipWithError("not every sign decoded the frame");
        state.ResumeTiming();
    }
    state.counters["signs"] = signs;
    state.counters["bytes"] = double(bytes.size());
}

void BM_BroadcastOneSign(benchmark::State &state)
{
    broadcast(state, 1);
}
void BM_BroadcastHundredSigns(benchmark::State &state)
{
    broadcast(state, FleetSize);
}

BENCHMARK(BM_BroadcastOneSign)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_BroadcastHundredSigns)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, BenchApp::Core);
}
