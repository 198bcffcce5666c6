// SPDX-License-Identifier: MIT
// velmar-bridge on a real mosquitto, measured from the publisher: from a publish at QoS 1 to the
// first byte at an idle sign; and commands per second sustained through one bridge and through
// three bridges on one broker, each with ten signs, from the first publish until every command's
// frame has reached its sign. The signs are listeners of this process, so the moments are exact;
// everything is on free ports of 127.0.0.1.
#include "benchmain.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <memory>
#include <mosquitto.h>
#include <vector>

namespace {

template <typename Done> bool waitFor(Done done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return done();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

const char *const host = "127.0.0.1";

// Stock as the README starts it, or with the broker's own TCP_NODELAY.
class Broker {
public:
    explicit Broker(bool nodelay = false)
    {
        QTcpServer probe;
        probe.listen(QHostAddress(QLatin1String(host)), 0);
        port = probe.serverPort();
        probe.close();
        writeFile(dir.filePath("mosquitto.conf"),
                  QStringLiteral("listener %1 %2\nallow_anonymous true\npersistence false\n"
                                 "max_queued_messages 0\n%3log_dest stderr\nlog_type information\n")
                      .arg(port)
                      .arg(QLatin1String(host))
                      .arg(nodelay ? QStringLiteral("set_tcp_nodelay true\n") : QString())
                      .toUtf8());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("mosquitto"), {"-c", dir.filePath("mosquitto.conf")});
        QByteArray log;
        up = waitFor(
                 [&] {
                     log += process.readAll();
                     return log.contains("Opening ipv4 listen socket") ||
                            process.state() == QProcess::NotRunning;
                 },
                 10000) &&
             process.state() == QProcess::Running;
    }
    ~Broker()
    {
        process.terminate();
        process.waitForFinished(10000);
    }
    QTemporaryDir dir;
    QProcess process;
    quint16 port = 0;
    bool up = false;
};

// A bridge on the broker with its signs; up once it has connected.
class Bridge {
public:
    Bridge(const Broker &broker, const QString &prefix, const QString &signs)
    {
        writeFile(
            dir.filePath("bridge.ini"),
            QStringLiteral("[Bridge]\nListen=127.0.0.1:0\nConnectWait=0\nCloseWait=0.01\n"
                           "[MQTT]\nBroker=mqtt://%1:%2\nPrefix=%3\nQueueLimit=1000000\nDiscovery=off\n%4")
                .arg(QLatin1String(host))
                .arg(broker.port)
                .arg(prefix, signs)
                .toUtf8());
        process.start(QStringLiteral(BRIDGE_PATH),
                      {"--config", dir.filePath("bridge.ini"), "--state", dir.filePath("state")});
        QByteArray err;
        up = waitFor(
                 [&] {
                     err += process.readAllStandardError();
                     return err.contains("MQTT: taking commands") || process.state() == QProcess::NotRunning;
                 },
                 20000) &&
             process.state() == QProcess::Running;
        process.setStandardErrorFile(qEnvironmentVariableIsSet("BENCH_BRIDGE_LOG") ? dir.filePath("log")
                                                                                   : QProcess::nullDevice());
    }
    ~Bridge()
    {
        process.terminate();
        process.waitForFinished(10000);
    }
    QTemporaryDir dir;
    QProcess process;
    bool up = false;
};

// Signs as listeners: each connection that brings bytes is one frame.
class Signs {
public:
    Signs(int first, int n)
    {
        for (int i = 0; i < n; ++i) {
            auto server = std::make_unique<QTcpServer>();
            server->listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
            QTcpServer *s = server.get();
            QObject::connect(s, &QTcpServer::newConnection, [this, s] {
                while (QTcpSocket *c = s->nextPendingConnection()) {
                    auto counted = std::make_shared<bool>(false);
                    QObject::connect(c, &QTcpSocket::readyRead, c, [this, c, counted] {
                        if (!*counted) {
                            *counted = true;
                            if (FirstByteNs < 0)
                                FirstByteNs = Clock.nsecsElapsed();
                            ++Frames;
                        }
                        c->readAll();
                    });
                    QObject::connect(c, &QTcpSocket::disconnected, c, [this, c] {
                        ++Closed;
                        c->deleteLater();
                    });
                }
            });
            m_servers.push_back(std::move(server));
        }
    }
    // The configuration's text of sign s0 … as the listeners first … first + n - 1.
    QString Config(int from, int n) const
    {
        QString text;
        for (int i = 0; i < n; ++i)
            text += QStringLiteral("[Sign s%1]\nRoute=tcp %2:%3\nAddress=1\n")
                        .arg(i)
                        .arg(m_servers[size_t(from + i)]->serverAddress().toString())
                        .arg(m_servers[size_t(from + i)]->serverPort());
        return text;
    }
    QElapsedTimer Clock;
    qint64 FirstByteNs = -1;
    int Frames = 0;
    int Closed = 0;

private:
    std::vector<std::unique_ptr<QTcpServer>> m_servers;
};

// The publisher: libmosquitto on its own thread, every message at QoS 1.
class Publisher {
public:
    explicit Publisher(const Broker &broker)
    {
        mosquitto_lib_init();
        m_mosq = mosquitto_new(nullptr, true, this);
        mosquitto_int_option(m_mosq, MOSQ_OPT_TCP_NODELAY, 1);
        mosquitto_publish_callback_set(
            m_mosq, [](mosquitto *, void *self, int) { ++static_cast<Publisher *>(self)->Acknowledged; });
        up = mosquitto_connect(m_mosq, host, broker.port, 30) == MOSQ_ERR_SUCCESS &&
             mosquitto_loop_start(m_mosq) == MOSQ_ERR_SUCCESS;
    }
    ~Publisher()
    {
        mosquitto_disconnect(m_mosq);
        mosquitto_loop_stop(m_mosq, false);
        mosquitto_destroy(m_mosq);
        mosquitto_lib_cleanup();
    }
    void Publish(const QByteArray &topic, const QByteArray &payload)
    {
        if (mosquitto_publish(m_mosq, nullptr, topic.constData(), int(payload.size()), payload.constData(), 1,
                              false) != MOSQ_ERR_SUCCESS)
            ++Failed;
    }
    int Failed = 0;
    bool up = false;
    std::atomic<int> Acknowledged{0};

private:
    mosquitto *m_mosq = nullptr;
};

// A plain subscriber beside the bridge: libmosquitto on its own thread, QoS 1, the moment each
// message arrives.
class PlainSubscriber {
public:
    PlainSubscriber(const Broker &broker, const char *topic)
    {
        m_mosq = mosquitto_new(nullptr, true, this);
        mosquitto_int_option(m_mosq, MOSQ_OPT_TCP_NODELAY, 1);
        mosquitto_message_callback_set(m_mosq, [](mosquitto *, void *self, const mosquitto_message *) {
            auto *me = static_cast<PlainSubscriber *>(self);
            me->ArrivedNs = me->Clock->nsecsElapsed();
        });
        mosquitto_subscribe_callback_set(m_mosq, [](mosquitto *, void *self, int, int, const int *) {
            static_cast<PlainSubscriber *>(self)->Subscribed = true;
        });
        up = mosquitto_connect(m_mosq, host, broker.port, 30) == MOSQ_ERR_SUCCESS &&
             mosquitto_subscribe(m_mosq, nullptr, topic, 1) == MOSQ_ERR_SUCCESS &&
             mosquitto_loop_start(m_mosq) == MOSQ_ERR_SUCCESS;
        up = up && waitFor([&] { return bool(Subscribed); }, 10000);
    }
    ~PlainSubscriber()
    {
        mosquitto_disconnect(m_mosq);
        mosquitto_loop_stop(m_mosq, false);
        mosquitto_destroy(m_mosq);
    }
    QElapsedTimer *Clock = nullptr;
    std::atomic<qint64> ArrivedNs{-1};
    std::atomic<bool> Subscribed{false};
    bool up = false;

private:
    mosquitto *m_mosq = nullptr;
};

void percentiles(benchmark::State &state, std::vector<double> &ms)
{
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))];
}

// One command at a time, the sign idle before each: from the publish to the first byte at the
// sign through the bridge, or (the floor) to a plain subscriber of the same topic on the same
// broker. range(0): the broker with its own TCP_NODELAY; range(1): the plain subscriber.
void BM_MqttPublishToFirstByte(benchmark::State &state)
{
    const bool plain = state.range(1) != 0;
    Broker broker(state.range(0) != 0);
    Signs signs(2, 1);
    std::unique_ptr<Bridge> bridge;
    std::unique_ptr<PlainSubscriber> subscriber;
    if (plain)
        subscriber = std::make_unique<PlainSubscriber>(broker, "velmar/bench/s0/activate/set");
    else
        bridge = std::make_unique<Bridge>(broker, "velmar/bench", signs.Config(0, 1));
    Publisher publisher(broker);
    if (!broker.up || (bridge && !bridge->up) || (subscriber && !subscriber->up) || !publisher.up) {
        state.SkipWithError("the broker, the bridge, the subscriber or the publisher did not start");
        return;
    }
    QElapsedTimer clock;
    if (subscriber)
        subscriber->Clock = &clock;
    std::vector<double> ms;
    for (auto _ : state) {
        const int closed = signs.Closed;
        signs.FirstByteNs = -1;
        if (subscriber)
            subscriber->ArrivedNs = -1;
        clock.start();
        signs.Clock = clock;
        publisher.Publish("velmar/bench/s0/activate/set", R"({"number":2})");
        auto arrived = [&] { return subscriber ? subscriber->ArrivedNs.load() : signs.FirstByteNs; };
        if (!waitFor([&] { return arrived() >= 0; }, 10000)) {
            state.SkipWithError("nothing arrived");
            return;
        }
        state.SetIterationTime(double(arrived()) / 1e9);
        ms.push_back(double(arrived()) / 1e6);
        // The sign is idle again before the next command.
        if (bridge)
            waitFor([&] { return signs.Closed > closed; }, 10000);
        waitFor([] { return false; }, 20);
    }
    percentiles(state, ms);
}
BENCHMARK(BM_MqttPublishToFirstByte)
    ->ArgNames({"broker_nodelay", "plain_subscriber"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(200);

// Commands published as fast as the publisher goes, spread over every bridge's ten signs.
void BM_MqttCommandsPerSecond(benchmark::State &state)
{
    const int bridges = int(state.range(0));
    const int perRound = int(state.range(1));
    constexpr int signsEach = 10;
    Broker broker;
    Signs signs(10, bridges * signsEach);
    std::vector<std::unique_ptr<Bridge>> running;
    for (int b = 0; b < bridges; ++b)
        running.push_back(std::make_unique<Bridge>(broker, QStringLiteral("velmar/bench%1").arg(b),
                                                   signs.Config(b * signsEach, signsEach)));
    Publisher publisher(broker);
    const bool up = broker.up && publisher.up &&
                    std::all_of(running.begin(), running.end(), [](const auto &b) { return b->up; });
    if (!up) {
        state.SkipWithError("the broker, a bridge or the publisher did not start");
        return;
    }
    qint64 done = 0;
    for (auto _ : state) {
        const int before = signs.Frames;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < perRound; ++i)
            publisher.Publish(QStringLiteral("velmar/bench%1/s%2/scroll-speed/set")
                                  .arg(i % bridges)
                                  .arg((i / bridges) % signsEach)
                                  .toUtf8(),
                              QByteArray::number(i % 4));
        if (!waitFor([&] { return signs.Frames - before >= perRound; }, 120000)) {
            if (qEnvironmentVariableIsSet("BENCH_BRIDGE_LOG"))
                for (auto &b : running)
                    QFile::copy(
                        b->dir.filePath("log"),
                        QStringLiteral("/tmp/bench_mqtt_%1.log").arg(b->dir.path().section(u'-', -1)));
            fprintf(stderr, "publish failures %d acknowledged %d\n", publisher.Failed,
                    int(publisher.Acknowledged));
            state.SkipWithError(QStringLiteral("%1 of %2 commands reached their signs")
                                    .arg(signs.Frames - before)
                                    .arg(perRound)
                                    .toLocal8Bit()
                                    .constData());
            return;
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        done += perRound;
    }
    state.SetItemsProcessed(done);
}
BENCHMARK(BM_MqttCommandsPerSecond)
    ->ArgNames({"bridges", "commands"})
    ->Args({1, 2000})
    ->Args({3, 6000})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, BenchApp::Core);
}
