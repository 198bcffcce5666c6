// SPDX-License-Identifier: MIT
// The serial send on a pseudo-terminal pair: how fast the byte-by-byte pacing loop itself runs
// (a real 9600-baud 8N2 line carries about 873 bytes/s), and how long the event loop is kept
// from other work at most while 3,000 bytes go out.
#include "core/profilefile.h"
#include "core/settings.h"
#include "core/transmission.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTimer>
#include "benchmain.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double LineRate9600 = 9600.0 / 11.0; // start, 8 data and 2 stop bits
constexpr int FrameBytes = 3000;

struct Line {
    QTemporaryDir dir;
    QProcess socat;
    QSerialPort far;
    bool ok = false;

    Line()
    {
        // Ports are locked by the device's file name alone: keep it apart from test runs.
        const QString tag = QString::number(QCoreApplication::applicationPid());
        const QString a = dir.filePath("benchA" + tag), b = dir.filePath("benchB" + tag);
        socat.start("socat", {"pty,raw,echo=0,link=" + a, "pty,raw,echo=0,link=" + b});
        QDeadlineTimer deadline(5000);
        while (!(QFile::exists(a) && QFile::exists(b)) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ProfileFile(ZarnGlob::Zarn2IniPath()).writeString("Ports", "COM1", a);
        far.setPortName(b);
        ok = far.open(QIODevice::ReadOnly);
        // The far end drains whatever arrives, as a sign would.
        QObject::connect(&far, &QSerialPort::readyRead, [this] { far.readAll(); });
    }
    ~Line()
    {
        far.close();
        socat.kill();
        socat.waitForFinished(5000);
    }
};

Line &line()
{
    static Line l;
    return l;
}

void sendFrame(Transmission &tx)
{
    tx.OutComm = QByteArray(FrameBytes, 'x');
    tx.CPort = 1;
    tx.CBaud = 6;
    tx.Timing.SerialHoldMs = 0;
    tx.StartHerUp();
}

void BM_SerialPacingRate(benchmark::State &state)
{
    if (!line().ok) {
        state.SkipWithError("no pty pair");
        return;
    }
    qint64 bytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        Transmission tx;
        QElapsedTimer clock;
        clock.start();
        sendFrame(tx);
        seconds += clock.nsecsElapsed() / 1e9;
        if (tx.CResult) {
            state.SkipWithError(tx.Reason.toStdString().c_str());
            return;
        }
        bytes += FrameBytes;
    }
    state.SetBytesProcessed(bytes);
    state.counters["bytes_per_s"] = bytes / seconds;
    state.counters["times_9600_line"] = bytes / seconds / LineRate9600;
}
BENCHMARK(BM_SerialPacingRate)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LongestEventLoopStall(benchmark::State &state)
{
    if (!line().ok) {
        state.SkipWithError("no pty pair");
        return;
    }
    qint64 worstNs = 0;
    for (auto _ : state) {
        QElapsedTimer sinceTick;
        qint64 worst = 0;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (sinceTick.isValid())
                worst = std::max(worst, sinceTick.nsecsElapsed());
            sinceTick.start();
        });
        probe.start(1);
        Transmission tx;
        sendFrame(tx);
        probe.stop();
        worstNs = std::max(worstNs, worst);
    }
    state.counters["max_stall_ms"] = worstNs / 1e6;
}
BENCHMARK(BM_LongestEventLoopStall)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, BenchApp::Core);
}
