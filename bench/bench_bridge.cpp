// SPDX-License-Identifier: MIT
// velmar-bridge as a process, measured from the client's side: stored jobs accepted per second
// (each one on the disk before its 202); from a request to the first byte at an idle sign; and a
// group of 1,000 emulated signs against one sign, with the signs' real waits. The signs listen on
// free ports of 127.0.0.1, the bridge too.
#include "benchmain.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

template <typename Done> bool waitFor(Done done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return done();
}

// The bridge measured: this build's, or VELMAR_BENCH_BRIDGE's, so that another build can be
// measured beside it in the same run.
QString bridgePath()
{
    return qEnvironmentVariable("VELMAR_BENCH_BRIDGE", QStringLiteral(BRIDGE_PATH));
}

// A bridge with the configuration given, its token, and requests to it.
class Bridge {
public:
    explicit Bridge(const QString &config)
    {
        testsupportWrite(dir.filePath("bridge.ini"), config.toUtf8());
        QProcess add;
        add.start(bridgePath(),
                  {"token", "add", "bench", "--config", dir.filePath("bridge.ini"), "--state",
                   dir.filePath("state")});
        add.waitForFinished(10000);
        token = add.readAllStandardOutput().trimmed();
        process.start(bridgePath(),
                      {"--config", dir.filePath("bridge.ini"), "--state", dir.filePath("state")});
        static const QRegularExpression where(QStringLiteral("listening on (http://[0-9.]+:[0-9]+)"));
        QByteArray err;
        waitFor(
            [&] {
                err += process.readAllStandardError();
                return where.match(QString::fromUtf8(err)).hasMatch() ||
                       process.state() == QProcess::NotRunning;
            },
            20000);
        url = where.match(QString::fromUtf8(err)).captured(1);
        // The job lines are not read by anyone here.
        process.setStandardErrorFile(QProcess::nullDevice());
    }
    ~Bridge()
    {
        process.terminate();
        process.waitForFinished(10000);
    }
    bool Up() const { return !url.isEmpty() && token.startsWith("vb_"); }

    QNetworkReply *Post(const QString &path, const QJsonObject &body)
    {
        QNetworkRequest r(QUrl(url + path));
        r.setRawHeader("Authorization", "Bearer " + token);
        r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        return http.post(r, QJsonDocument(body).toJson(QJsonDocument::Compact));
    }
    QJsonObject Get(const QString &path)
    {
        QNetworkRequest r(QUrl(url + path));
        r.setRawHeader("Authorization", "Bearer " + token);
        QNetworkReply *reply = http.get(r);
        waitFor([&] { return reply->isFinished(); }, 20000);
        const QJsonObject o = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return o;
    }
    // Posts and waits for the answer; the job's id, or empty.
    QString Job(const QString &path, const QJsonObject &body)
    {
        QNetworkReply *reply = Post(path, body);
        waitFor([&] { return reply->isFinished(); }, 20000);
        const QString job = QJsonDocument::fromJson(reply->readAll()).object().value("job").toString();
        reply->deleteLater();
        return job;
    }
    // Waits until the job has ended; its state. Asked of the list of jobs, which leaves out each
    // address's tries, so that asking costs the bridge little beside the work measured.
    QString Finished(const QString &job, int timeoutMs)
    {
        QString state;
        waitFor(
            [&] {
                state.clear();
                for (const QJsonValue &v : Get("/api/v1/jobs?limit=20").value("jobs").toArray())
                    if (v.toObject().value("job").toString() == job)
                        state = v.toObject().value("state").toString();
                if (state == u"sent" || state == u"failed")
                    return true;
                QEventLoop pause;
                QTimer::singleShot(50, &pause, &QEventLoop::quit);
                pause.exec();
                return false;
            },
            timeoutMs);
        return state;
    }

    static void testsupportWrite(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }

    QTemporaryDir dir;
    QProcess process;
    QString url;
    QByteArray token;
    QNetworkAccessManager http;
};

const char *const quick = "ConnectWait=0\nCloseWait=0.01\n";

// Stored jobs per second: requests kept in flight on the client's connections, each answered
// once its job is in the outbox. The sign is slow (its real waits), so the jobs wait there.
void BM_StoredJobsPerSecond(benchmark::State &state)
{
    QTcpServer sign;
    sign.listen(QHostAddress("127.0.0.1"), 0);
    QObject::connect(&sign, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *s = sign.nextPendingConnection())
            QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
    });
    Bridge bridge(
        QStringLiteral("[Bridge]\nListen=127.0.0.1:0\n[Sign slow]\nRoute=tcp 127.0.0.1:%1\nAddress=1\n")
            .arg(sign.serverPort()));
    if (!bridge.Up()) {
        state.SkipWithError("the bridge did not start");
        return;
    }
    const int perRound = int(state.range(0));
    const int inFlight = 6; // as many as the client opens connections to one host
    qint64 accepted = 0;
    for (auto _ : state) {
        int sent = 0, done = 0, ok = 0;
        std::vector<QNetworkReply *> replies;
        std::function<void()> next = [&] {
            if (sent >= perRound)
                return;
            QNetworkReply *r = bridge.Post("/api/v1/signs/slow/activate", {{"number", sent % 100}});
            ++sent;
            QObject::connect(r, &QNetworkReply::finished, [&, r] {
                ok += r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 202;
                ++done;
                r->deleteLater();
                next();
            });
        };
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < inFlight; ++i)
            next();
        waitFor([&] { return done == perRound; }, 120000);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (ok != perRound) {
            state.SkipWithError(
                QStringLiteral("%1 of %2 answered 202").arg(ok).arg(perRound).toLocal8Bit().constData());
            return;
        }
        accepted += ok;
    }
    state.SetItemsProcessed(accepted);
}
BENCHMARK(BM_StoredJobsPerSecond)->Arg(500)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The CPU time a process has used so far, from /proc.
double processCpuSeconds(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = f.readAll();
    // The fields after the command's name in parentheses; utime and stime are the 12th and 13th.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(::sysconf(_SC_CLK_TCK));
}

// The floor of storing: fdatasync calls per second on a small file in the folder given, for about
// a second, as a job's commit makes one.
double fdatasyncPerSecond(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder + "/floor");
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return 0;
    QElapsedTimer clock;
    clock.start();
    qint64 n = 0;
    const QByteArray record(200, 'x');
    while (clock.elapsed() < 1000) {
        if (::pwrite(fd, record.constData(), size_t(record.size()), off_t(n % 64) * record.size()) < 0 ||
            ::fdatasync(fd) != 0)
            break;
        ++n;
    }
    ::close(fd);
    ::unlink(path.constData());
    return n / (clock.nsecsElapsed() / 1e9);
}

// Stored jobs per second with as many connections as given, each keeping one request in flight on
// a kept-alive connection, beside the fdatasync floor of the same folder; and the 99th percentile
// of the time from a request to its 202. With a second argument of 1 the sign takes its jobs
// quickly, so that a backlog is being sent meanwhile.
void BM_AcceptAtTheDisksPace(benchmark::State &state)
{
    QTcpServer sign;
    sign.listen(QHostAddress("127.0.0.1"), 0);
    QObject::connect(&sign, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *s = sign.nextPendingConnection())
            QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
    });
    const bool backlog = state.range(1) != 0;
    Bridge bridge(QStringLiteral("[Bridge]\nListen=127.0.0.1:0\nQueueLimit=10000000\n%1"
                                 "[Sign slow]\nRoute=tcp 127.0.0.1:%2\nAddress=1\n")
                      .arg(backlog ? QLatin1String(quick) : QLatin1String())
                      .arg(sign.serverPort()));
    if (!bridge.Up()) {
        state.SkipWithError("the bridge did not start");
        return;
    }
    const QUrl url(bridge.url);
    const int connections = int(state.range(0));
    const int perRound = 3000;
    const QByteArray body = R"({"number":2})";
    const QByteArray request = "POST /api/v1/signs/slow/activate HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                               bridge.token + "\r\nContent-Type: application/json\r\nContent-Length: " +
                               QByteArray::number(body.size()) + "\r\n\r\n" + body;
    std::vector<double> ms;
    qint64 accepted = 0;
    double floor = 0, seconds = 0;
    for (auto _ : state) {
        int sent = 0, done = 0, ok = 0;
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        std::vector<QByteArray> got(static_cast<size_t>(connections));
        std::vector<QElapsedTimer> since(static_cast<size_t>(connections));
        for (int i = 0; i < connections; ++i) {
            sockets.emplace_back(new QTcpSocket);
            sockets.back()->connectToHost(url.host(), quint16(url.port()));
            sockets.back()->waitForConnected(5000);
        }
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < connections; ++i) {
            QTcpSocket *s = sockets[size_t(i)].get();
            auto next = [&, s, i] {
                if (sent >= perRound)
                    return;
                ++sent;
                since[size_t(i)].start();
                s->write(request);
            };
            QObject::connect(s, &QTcpSocket::readyRead, s, [&, s, i, next] {
                QByteArray &in = got[size_t(i)];
                in += s->readAll();
                // Each answer is a head with Content-Length and that many bytes.
                for (qsizetype end; (end = in.indexOf("\r\n\r\n")) >= 0;) {
                    const qsizetype at = in.indexOf("Content-Length: ");
                    const qsizetype length = in.mid(at + 16, in.indexOf("\r\n", at) - at - 16).toLongLong();
                    if (in.size() < end + 4 + length)
                        break;
                    ok += in.startsWith("HTTP/1.1 202");
                    ++done;
                    ms.push_back(since[size_t(i)].nsecsElapsed() / 1e6);
                    in.remove(0, end + 4 + length);
                    next();
                }
            });
            next();
        }
        waitFor([&] { return done == perRound; }, 120000);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        seconds += clock.nsecsElapsed() / 1e9;
        if (ok != perRound) {
            state.SkipWithError(
                QStringLiteral("%1 of %2 answered 202").arg(ok).arg(perRound).toLocal8Bit().constData());
            return;
        }
        accepted += ok;
        floor = std::max(floor, fdatasyncPerSecond(bridge.dir.filePath("state")));
    }
    state.SetItemsProcessed(accepted);
    std::sort(ms.begin(), ms.end());
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))];
    state.counters["fdatasync_per_s"] = floor;
    // Jobs stored per second over fdatasync calls per second on the same folder.
    state.counters["floor_x"] = floor > 0 ? accepted / seconds / floor : 0;
}
BENCHMARK(BM_AcceptAtTheDisksPace)
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// From the request to the first byte at an idle sign: the sign is the listener here, so the
// moment is exact. The wait after connecting is set to none, so the figure is the bridge's own.
void BM_RequestToFirstByte(benchmark::State &state)
{
    QTcpServer sign;
    sign.listen(QHostAddress("127.0.0.1"), 0);
    QElapsedTimer clock;
    qint64 firstByteNs = -1;
    QObject::connect(&sign, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *s = sign.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [&, s] {
                if (firstByteNs < 0)
                    firstByteNs = clock.nsecsElapsed();
                s->readAll();
            });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    Bridge bridge(
        QStringLiteral("[Bridge]\nListen=127.0.0.1:0\n%1[Sign idle]\nRoute=tcp 127.0.0.1:%2\nAddress=1\n")
            .arg(QLatin1String(quick))
            .arg(sign.serverPort()));
    if (!bridge.Up()) {
        state.SkipWithError("the bridge did not start");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        firstByteNs = -1;
        clock.start();
        const QString job = bridge.Job("/api/v1/signs/idle/activate", {{"number", 2}});
        if (job.isEmpty() || !waitFor([&] { return firstByteNs >= 0; }, 10000)) {
            state.SkipWithError("no byte reached the sign");
            return;
        }
        state.SetIterationTime(firstByteNs / 1e9);
        ms.push_back(firstByteNs / 1e6);
        // The sign is idle again before the next request.
        bridge.Finished(job, 10000);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))];
}
BENCHMARK(BM_RequestToFirstByte)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

// A group of 1,000 emulated signs, each on its own port of velmar-signsim, against one sign, with
// the real waits (2 s after connecting, 2 s before closing): the time from the request until the
// job has ended at every sign.
void BM_GroupOf1000AgainstOne(benchmark::State &state)
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    const int signs = int(state.range(0));
    QStringList args{"--json"};
    for (int i = 0; i < signs; ++i)
        args << "--tcp" << QStringLiteral("127.0.0.1:0");
    QProcess sim;
    sim.start(QStringLiteral(SIGNSIM_PATH), args);
    QByteArray err;
    waitFor(
        [&] {
            err += sim.readAllStandardError();
            return err.contains("ready") || sim.state() == QProcess::NotRunning;
        },
        60000);
    static const QRegularExpression listening(QStringLiteral("listening on (127\\.0\\.0\\.1:[0-9]+)"));
    QString config = QStringLiteral("[Bridge]\nListen=127.0.0.1:0\nRetries=0\n");
    QStringList names;
    for (auto it = listening.globalMatch(QString::fromUtf8(err)); it.hasNext();) {
        const QString where = it.next().captured(1);
        names << QStringLiteral("s%1").arg(names.size());
        config += QStringLiteral("[Sign %1]\nRoute=tcp %2\nAddress=1\n").arg(names.last(), where);
    }
    if (names.size() != signs) {
        state.SkipWithError("the emulator did not listen on every port");
        return;
    }
    config += QStringLiteral("[Group all]\nSigns=%1\n").arg(names.join(u','));
    Bridge bridge(config);
    if (!bridge.Up()) {
        state.SkipWithError("the bridge did not start");
        return;
    }
    double bridgeCpu = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const double before = processCpuSeconds(bridge.process.processId());
        const QString job = bridge.Job(signs == 1 ? QStringLiteral("/api/v1/signs/s0/activate")
                                                  : QStringLiteral("/api/v1/groups/all/activate"),
                                       {{"number", 5}});
        const QString end = job.isEmpty() ? QString() : bridge.Finished(job, 120000);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        bridgeCpu += processCpuSeconds(bridge.process.processId()) - before;
        if (end != u"sent") {
            state.SkipWithError(QStringLiteral("the job ended %1").arg(end).toLocal8Bit().constData());
            return;
        }
    }
    // The same send from velmarctl --parallel to the same signs, with the same waits, as many
    // times: its CPU time a sign beside the bridge's. CPU time is counted in ticks of 10 ms, so
    // one send of a few tenths of a second is read only roughly.
    QStringList parallel{"activate", "--number", "5", "--address", "1", "--parallel"};
    for (auto it = listening.globalMatch(QString::fromUtf8(err)); it.hasNext();)
        parallel << "--ip" << it.next().captured(1);
    rusage before{}, after{};
    getrusage(RUSAGE_CHILDREN, &before);
    for (qint64 i = 0; i < state.iterations(); ++i) {
        QProcess ctl;
        ctl.start(QStringLiteral(VELMARCTL_PATH), parallel);
        waitFor([&] { return ctl.state() == QProcess::NotRunning; }, 120000);
    }
    getrusage(RUSAGE_CHILDREN, &after);
    auto seconds = [](const rusage &r) {
        return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    };
    const double ctlCpu = (seconds(after) - seconds(before)) / double(state.iterations());
    const double perSign = bridgeCpu / double(state.iterations()) / signs;
    state.counters["bridge_cpu_ms_per_sign"] = perSign * 1000;
    state.counters["parallel_cpu_ms_per_sign"] = ctlCpu / signs * 1000;
    state.counters["cpu_x_parallel"] = ctlCpu > 0 ? perSign * signs / ctlCpu : 0;
    sim.terminate();
    sim.waitForFinished(10000);
}
BENCHMARK(BM_GroupOf1000AgainstOne)
    ->Arg(1)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, BenchApp::Core);
}
