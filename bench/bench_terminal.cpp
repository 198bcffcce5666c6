// SPDX-License-Identifier: MIT
// The terminal window under a continuous stream on a pseudo-terminal pair: how many bytes per
// second it takes in and puts on its screen, and the longest time the event loop is kept from
// other work meanwhile (a 1 ms timer's worst lateness), which must stay under a frame (16 ms).
// Terminal Assist typed at 20 keys a second, far faster than one key's send (some 3.5 s with the
// real waits): whether every key reaches the far end, in order, and how long the last one takes.
#include "app/forms.h"
#include "comm/commstat1.h"
#include "core/profilefile.h"
#include "core/settings.h"
#include "core/transmission.h"
#include "terminal/termast.h"
#include "terminal/terminalview.h"
#include "terminal/termwin.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTimer>
#include "benchmain.h"

#include <benchmark/benchmark.h>

namespace {

struct Stream {
    QTemporaryDir dir;
    QProcess socat;
    QProcess writer;
    QString B; // the far end
    bool ok = false;

    // source is a shell command whose output is written to the far end without a pause.
    explicit Stream(const QString &source)
    {
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
        const QString tag = QString::number(QCoreApplication::applicationPid());
        const QString a = dir.filePath("termA" + tag);
        B = dir.filePath("termB" + tag);
        const QString &b = B;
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

// Keys typed as a keyboard types them: to the focus widget of the window in front, whichever
// that is (the transmission window of the key before, most of the time).
void typeKey(char key)
{
    QWidget *front = QApplication::activeModalWidget();
    if (!front)
        return;
    QWidget *target = front->focusWidget() ? front->focusWidget() : front;
    const QString text(QChar::fromLatin1(key));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (key - 'A'), Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + (key - 'A'), Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

void runAssistTyping(benchmark::State &state, int keys, const TTransmissionTiming &timing)
{
    Stream line("sleep 600");
    QSerialPort sign(line.B);
    QByteArray received;
    QObject::connect(&sign, &QSerialPort::readyRead, [&] { received += sign.readAll(); });
    // The writer holds the far end too; the sign reads it alongside.
    if (!line.ok || !sign.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no pty pair");
        return;
    }
    ZarnGlob::CommPort = 1;
    ZarnGlob::CommBaud = 6;
    const TTransmissionTiming before = Transmission::DefaultTiming();
    Transmission::DefaultTiming() = timing;
    TCommStat1 comm;
    CommStat1 = &comm;
    Forms::InstallSending();
    TTermAst assist;
    TermAst = &assist;
    QByteArray typed;
    for (int i = 0; i < keys; ++i)
        typed += char('A' + i % 26);

    double lastKeyToLastByte = 0;
    for (auto _ : state) {
        received.clear();
        QElapsedTimer clock;
        QTimer::singleShot(0, &assist, [&] {
            clock.start();
            for (int i = 0; i < keys; ++i)
                QTimer::singleShot(50 * i, Qt::PreciseTimer, &assist, [&, i] { typeKey(typed[i]); });
            auto *done = new QTimer(&assist);
            QObject::connect(done, &QTimer::timeout, &assist, [&, done] {
                const bool all = received.size() >= keys && assist.Waiting() == 0 &&
                                 QApplication::activeModalWidget() == &assist;
                if (all || clock.elapsed() > 20000 + qint64(keys) * 10000) {
                    done->deleteLater();
                    assist.accept();
                }
            });
            done->start(20);
        });
        assist.exec();
        lastKeyToLastByte = double(clock.elapsed()) / 1000.0 - 0.05 * (keys - 1);
    }
    if (received != typed)
        fprintf(stderr, "received %s\n", received.constData());
    state.counters["keys"] = keys;
    state.counters["all_in_order"] = received == typed ? 1 : 0;
    state.counters["last_key_to_last_byte_s"] = lastKeyToLastByte;
    state.counters["seconds_per_key"] = (lastKeyToLastByte + 0.05 * (keys - 1)) / keys;
    TermAst = nullptr;
    Forms::UninstallSending();
    CommStat1 = nullptr;
    Transmission::DefaultTiming() = before;
}

// The real waits: a second before the send and two after it, for each key.
void BM_TerminalAssistTwentyKeysASecond(benchmark::State &state)
{
    runAssistTyping(state, 10, TTransmissionTiming());
}
BENCHMARK(BM_TerminalAssistTwentyKeysASecond)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// Waits cut short, so that the sends keep up with the keys: a long run in order.
void BM_TerminalAssistTwentyKeysASecondShortWaits(benchmark::State &state)
{
    TTransmissionTiming t;
    t.TickMs = 5;
    t.SerialHoldMs = 5;
    runAssistTyping(state, 100, t);
}
BENCHMARK(BM_TerminalAssistTwentyKeysASecondShortWaits)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, BenchApp::Widgets);
}
