// SPDX-License-Identifier: MIT
// The terminal window under a continuous stream on a pseudo-terminal pair: how many bytes per
// second it takes in and puts on its screen, and the longest time the event loop is kept from
// other work meanwhile (a 1 ms timer's worst lateness), which must stay under a frame (16 ms).
#include "core/profilefile.h"
#include "core/settings.h"
#include "terminal/terminalview.h"
#include "terminal/termwin.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include "benchmain.h"

#include <benchmark/benchmark.h>

namespace {

struct Stream {
    QTemporaryDir dir;
    QProcess socat;
    QProcess writer;
    bool ok = false;

    // source is a shell command whose output is written to the far end without a pause.
    explicit Stream(const QString &source)
    {
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
        const QString tag = QString::number(QCoreApplication::applicationPid());
        const QString a = dir.filePath("termA" + tag), b = dir.filePath("termB" + tag);
        socat.start("socat", {"pty,raw,echo=0,link=" + a, "pty,raw,echo=0,link=" + b});
        QDeadlineTimer deadline(5000);
        while (!(QFile::exists(a) && QFile::exists(b)) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ProfileFile(ZarnGlob::Zarn2IniPath()).writeString("Ports", "COM1", a);
        writer.start("sh", {"-c", "exec " + source + " > " + b});
        ok = writer.waitForStarted(5000);
    }
    ~Stream()
    {
        for (QProcess *p : {&writer, &socat}) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
};

void runTerminal(benchmark::State &state, const QString &source)
{
    Stream stream(source);
    TTermWin win;
    QString error;
    if (!stream.ok || !win.OpenPort(1, 6, &error)) {
        state.SkipWithError(("no stream: " + error).toStdString().c_str());
        return;
    }
    win.show();
    win.FormActivate();

    QElapsedTimer clock;
    qint64 last = 0;
    qint64 worst = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        worst = std::max(worst, now - last);
        last = now;
    });
    const qint64 before = win.Term->BytesShown();
    clock.start();
    heartbeat.start(1);
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(250, &loop, &QEventLoop::quit);
        loop.exec();
    }
    heartbeat.stop();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const double bytes = double(win.Term->BytesShown() - before);
    state.counters["bytes_per_second"] = bytes / seconds;
    state.counters["longest_stall_ms"] = double(worst) / 1e6;
    win.FormClose();
}

void BM_TerminalTextStream(benchmark::State &state)
{
    runTerminal(state,
                "yes 'Velmar terminal stream: the quick brown fox jumps over the lazy dog 0123456789'");
}
BENCHMARK(BM_TerminalTextStream)->Iterations(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// Every byte value, most of them control bytes shown in caret notation.
void BM_TerminalRandomBytes(benchmark::State &state)
{
    runTerminal(state, "cat /dev/urandom");
}
BENCHMARK(BM_TerminalRandomBytes)->Iterations(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same window and port with nothing arriving: the stall a loaded machine adds by itself.
void BM_TerminalIdleBaseline(benchmark::State &state)
{
    runTerminal(state, "sleep 60");
}
BENCHMARK(BM_TerminalIdleBaseline)->Iterations(8)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, BenchApp::Widgets);
}
