// SPDX-License-Identifier: MIT
// Start-up against a bare Qt window: both programs run in turn under one virtual display, and the
// time from starting the process to the first pixels its window puts on the screen is taken from
// the display server (the damage extension), so the program under test needs no hook of its own.
// The resident memory is read 1.5 s after that first paint. A loop of many starts looks for the
// rare one that is slow, and shows where it waits.
#include "benchmain.h"
#include "support/processend.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

namespace {

constexpr int Runs = 15;

// An Xvfb on a display nobody else uses, for as long as the benchmark runs.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1280x800x24"),
                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        m_server.start();
        if (!m_server.waitForStarted(5000))
            return;
        QByteArray number;
        QElapsedTimer waited;
        waited.start();
        while (!number.contains('\n') && waited.elapsed() < 10000 && m_server.waitForReadyRead(10000))
            number += m_server.readAllStandardOutput();
        name = ':' + number.trimmed();
        if (!number.trimmed().isEmpty())
            dpy = XOpenDisplay(name.constData());
    }
    ~VirtualDisplay()
    {
        if (dpy)
            XCloseDisplay(dpy);
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    QByteArray name;
    Display *dpy = nullptr;

private:
    QProcess m_server;
};

struct Run {
    double shownMs = -1;
    double rssMb = -1;
};

double residentMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Starts program on the display with its settings in configDir (and its state in stateDir, where
// given), watching the root window for the windows it makes; clock starts with it.
bool startOn(VirtualDisplay &x, QProcess &proc, QElapsedTimer &clock, const QString &program,
             const QString &configDir, const QString &stateDir = {})
{
    XSelectInput(x.dpy, DefaultRootWindow(x.dpy), SubstructureNotifyMask);
    XSync(x.dpy, True);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(x.name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configDir);
    if (!stateDir.isEmpty())
        env.insert(QStringLiteral("XDG_STATE_HOME"), stateDir);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), configDir);
    proc.setProcessEnvironment(env);
    proc.setProgram(program);
    proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    clock.start();
    proc.start();
    return proc.waitForStarted(5000);
}

// The first drawing into any top-level window made since startOn, in milliseconds of clock; -1
// when none came within timeoutMs. Each window is watched from its making on, so not even a paint
// right after mapping is missed. waiting runs between events.
double firstPaintMs(Display *dpy, int damageEvent, const QElapsedTimer &clock, qint64 timeoutMs,
                    const std::function<void()> &waiting = {})
{
    double shownMs = -1;
    pollfd pfd{ConnectionNumber(dpy), POLLIN, 0};
    while (shownMs < 0 && clock.elapsed() < timeoutMs) {
        if (waiting)
            waiting();
        if (!XPending(dpy)) {
            poll(&pfd, 1, 50);
            continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == DefaultRootWindow(dpy))
            XDamageCreate(dpy, ev.xcreatewindow.window, XDamageReportNonEmpty);
        else if (ev.type == damageEvent + XDamageNotify)
            shownMs = double(clock.nsecsElapsed()) / 1e6;
    }
    XSelectInput(dpy, DefaultRootWindow(dpy), NoEventMask);
    return shownMs;
}

// Starts program, waits for its first paint, and reads its memory 1.5 s later. The display has
// no window manager, so nothing else draws there.
Run runOnce(VirtualDisplay &x, int damageEvent, const QString &program, const QString &configDir)
{
    Run run;
    QProcess proc;
    QElapsedTimer clock;
    if (!startOn(x, proc, clock, program, configDir))
        return run;
    run.shownMs = firstPaintMs(x.dpy, damageEvent, clock, 10000);
    QThread::msleep(1500);
    run.rssMb = residentMb(proc.processId());
    testsupport::EndProcess(proc, 5000);
    // The damage objects went with the windows.
    XSync(x.dpy, True);
    return run;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StartUpAgainstBareWindow(benchmark::State &state)
{
    VirtualDisplay x;
    int damageEvent = 0, damageError = 0;
    if (!x.dpy || !XDamageQueryExtension(x.dpy, &damageEvent, &damageError)) {
        state.SkipWithError("no virtual display with the damage extension (Xvfb)");
        return;
    }
    // Settings of a program that has run before: no startup tip in front of the frame.
    QTemporaryDir config; // 0700, so it serves as the runtime folder too
    QDir().mkpath(config.filePath(QStringLiteral("velmar")));
    QFile ini(config.filePath(QStringLiteral("velmar/ZARN.INI")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Zarn]\nStartTip=0\n");
    ini.close();

    // Either side can be another build, to weigh one change at a time.
    const QString program = qEnvironmentVariable("BENCH_STARTUP_PROGRAM", QStringLiteral(VELMAR_PATH));
    const QString yardstick = qEnvironmentVariable("BENCH_STARTUP_BARE", QStringLiteral(BARE_WINDOW_PATH));
    std::vector<double> velmar, bare, velmarRss, bareRss;
    for (auto _ : state) {
        // One start of each first, unmeasured, so both find their libraries in the page cache.
        runOnce(x, damageEvent, program, config.path());
        runOnce(x, damageEvent, yardstick, config.path());
        for (int i = 0; i < Runs; ++i) {
            const Run v = runOnce(x, damageEvent, program, config.path());
            const Run b = runOnce(x, damageEvent, yardstick, config.path());
            if (v.shownMs < 0 || b.shownMs < 0) {
                state.SkipWithError("a window did not show within 10 s");
                return;
            }
            velmar.push_back(v.shownMs);
            bare.push_back(b.shownMs);
            velmarRss.push_back(v.rssMb);
            bareRss.push_back(b.rssMb);
        }
    }
    const double v = median(velmar), b = median(bare);
    const double vr = median(velmarRss), br = median(bareRss);
    state.counters["velmar_ms"] = v;
    state.counters["bare_ms"] = b;
    state.counters["ratio"] = v / b;
    state.counters["velmar_rss_MB"] = vr;
    state.counters["bare_rss_MB"] = br;
    state.counters["rss_ratio"] = vr / br;
    std::printf("start-up, median of %d alternating runs: velmar %.1f ms, bare window %.1f ms, ratio %.3f\n"
                "resident memory 1.5 s after showing: velmar %.1f MB, bare window %.1f MB, ratio %.3f\n",
                Runs, v, b, v / b, vr, br, vr / br);
}
BENCHMARK(BM_StartUpAgainstBareWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

// Many starts of the program alone, each ended as soon as its window has painted: a start that
// has not painted after a second is caught in the act, with the stack of every thread where it
// waits, and given up after 20 s. BENCH_STARTUP_LOOP sets the number of starts (2,000 unless
// given); every start has the settings the last one left at its end. Each is ended at a moment
// drawn from the first BENCH_STARTUP_HOLD_MS milliseconds after its first paint (0: at once), so
// that the ends fall into every part of a start.
QByteArray stacksOf(qint64 pid)
{
    QProcess gdb;
    gdb.start(QStringLiteral("gdb"), {QStringLiteral("-p"), QString::number(pid), QStringLiteral("-batch"),
                                      QStringLiteral("-ex"), QStringLiteral("set pagination off"),
                                      QStringLiteral("-ex"), QStringLiteral("thread apply all bt 30")});
    if (!gdb.waitForFinished(30000))
        gdb.kill();
    QByteArray frames;
    for (const QByteArray &line : gdb.readAllStandardOutput().split('\n'))
        if (line.startsWith('#') || line.startsWith("Thread "))
            frames += "    " + line + '\n';
    return frames.isEmpty() ? QByteArray("    (no stack: gdb is missing or may not attach)\n") : frames;
}

void BM_StartUpLoop(benchmark::State &state)
{
    VirtualDisplay x;
    int damageEvent = 0, damageError = 0;
    if (!x.dpy || !XDamageQueryExtension(x.dpy, &damageEvent, &damageError)) {
        state.SkipWithError("no virtual display with the damage extension (Xvfb)");
        return;
    }
    QTemporaryDir config;
    QDir().mkpath(config.filePath(QStringLiteral("velmar")));
    const int starts = qEnvironmentVariableIntValue("BENCH_STARTUP_LOOP") > 0
                           ? qEnvironmentVariableIntValue("BENCH_STARTUP_LOOP")
                           : 2000;
    const QString program = qEnvironmentVariable("BENCH_STARTUP_PROGRAM", QStringLiteral(VELMAR_PATH));
    const int hold = qEnvironmentVariableIntValue("BENCH_STARTUP_HOLD_MS");
    QRandomGenerator draw(20270103);
    Display *dpy = x.dpy;
    std::vector<double> times;
    int slow = 0, never = 0;
    for (auto _ : state) {
        for (int i = 0; i < starts; ++i) {
            QProcess proc;
            QElapsedTimer clock;
            if (!startOn(x, proc, clock, program, config.path(), config.filePath(QStringLiteral("state")))) {
                state.SkipWithError("the program did not start");
                return;
            }
            bool caught = false;
            const double shownMs = firstPaintMs(dpy, damageEvent, clock, 20000, [&] {
                if (!caught && clock.elapsed() > 1000) {
                    caught = true;
                    const QByteArray stacks = stacksOf(proc.processId());
                    std::fprintf(stderr, "start %d: no window after %lld ms; it waits here:\n%s", i + 1,
                                 static_cast<long long>(clock.elapsed()), stacks.constData());
                }
            });
            if (hold > 0 && shownMs >= 0)
                QThread::msleep(draw.bounded(hold));
            if (shownMs < 0) {
                ++never;
                std::fprintf(stderr, "start %d: no window within 20 s\n", i + 1);
            } else {
                times.push_back(shownMs);
                if (caught) {
                    ++slow;
                    std::fprintf(stderr, "start %d: its window showed after %.0f ms\n", i + 1, shownMs);
                }
            }
            proc.terminate();
            if (!proc.waitForFinished(10000)) {
                std::fprintf(stderr, "start %d: did not end within 10 s of SIGTERM; it waits here:\n%s", i + 1,
                             stacksOf(proc.processId()).constData());
                proc.kill();
                proc.waitForFinished(5000);
            }
            XSync(dpy, True);
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["starts"] = starts;
    state.counters["over_1s"] = slow;
    state.counters["never"] = never;
    state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
    state.counters["p999_ms"] = times.empty() ? 0 : times[std::min(times.size() - 1, times.size() * 999 / 1000)];
    state.counters["max_ms"] = times.empty() ? 0 : times.back();
}
BENCHMARK(BM_StartUpLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, BenchApp::Core);
}
