// SPDX-License-Identifier: MIT
// A fleet of sites on one broker: ten bridges with a hundred signs each, first on one mosquitto,
// then on a two-node RabbitMQ cluster on loopback, where each bridge lists both nodes (half of
// them one node first, half the other). A publisher on the first node measures commands per
// second, from the first publish until every command's frame has reached its sign, and from one
// publish at QoS 1 to the first byte at an idle sign (p50 and p99). The floor beside each: the
// same messages to a plain subscriber with a kept session, on the other node of the cluster. The
// signs are listeners of this process, so the moments are exact; everything is on free ports of
// 127.0.0.1.
#include "benchmain.h"

#include "bridge/rabbitfixture.h"
#include "mqttpeers.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mosquitto.h>
#include <vector>

namespace {

constexpr int Sites = 10;
constexpr int SignsEach = 100;
constexpr int Commands = 10000; // a round of the throughput benchmarks

using namespace mqttpeers;

// The brokers, the signs, the bridges and the two clients of one kind of broker.
struct Site {
    explicit Site(bool cluster)
    {
        QList<quint16> ports;
        if (cluster) {
            if (const QString why = rabbit::Missing(); !why.isEmpty()) {
                problem = why;
                return;
            }
            rabbitmq = std::make_unique<RabbitCluster>(dir.filePath("cluster"));
            if (!rabbitmq->Start()) {
                problem = rabbitmq->Problem();
                return;
            }
            ports = {rabbitmq->MqttPort(0), rabbitmq->MqttPort(1)};
        } else {
            if (!(mosquitto = std::make_unique<Mosquitto>(true))->up) {
                problem = QStringLiteral("mosquitto did not start");
                return;
            }
            ports = {mosquitto->port};
        }
        // The clients first: libmosquitto's loop watches its socket with select(), which takes only
        // the lowest thousand or so descriptors, and the signs' listeners hold a thousand.
        publisher = std::make_unique<Client>(ports.first(), nullptr);
        floor = std::make_unique<Client>(ports.last(), "velmar-bench-floor");
        if (!publisher->up || !floor->up) {
            problem = QStringLiteral("the publisher or the plain subscriber did not connect");
            return;
        }
        if (!floor->Subscribe("velmar/floor/#")) {
            problem = QStringLiteral("the plain subscriber's subscription was not granted");
            return;
        }
        signs = std::make_unique<Signs>(Sites * SignsEach);
        auto url = [&](int i) { return Bridge::Url(ports[i]); };
        for (int b = 0; b < Sites; ++b) {
            const QString list = ports.size() == 1 ? url(0)
                                 : b % 2           ? url(1) + u',' + url(0)
                                                   : url(0) + u',' + url(1);
            bridges.push_back(std::make_unique<Bridge>(list, QStringLiteral("velmar/site%1").arg(b),
                                                       signs->Config(b * SignsEach, SignsEach)));
        }
        for (auto &b : bridges)
            if (!b->WaitUp()) {
                problem = QStringLiteral("a bridge did not come up: ") + QString::fromLocal8Bit(b->err);
                return;
            }
    }
    ~Site()
    {
        publisher.reset();
        floor.reset();
        bridges.clear();
    }
    QTemporaryDir dir;
    std::unique_ptr<Mosquitto> mosquitto;
    std::unique_ptr<RabbitCluster> rabbitmq;
    std::unique_ptr<Signs> signs;
    std::vector<std::unique_ptr<Bridge>> bridges;
    std::unique_ptr<Client> publisher, floor;
    QString problem;
};

std::unique_ptr<Site> current;
bool currentIsCluster = false;

// One kind at a time: the other's processes are ended first.
Site *site(benchmark::State &state, bool cluster)
{
    if (!current || currentIsCluster != cluster) {
        current.reset();
        current = std::make_unique<Site>(cluster);
        currentIsCluster = cluster;
    }
    if (!current->problem.isEmpty()) {
        state.SkipWithError(current->problem.toLocal8Bit().constData());
        return nullptr;
    }
    return current.get();
}

void percentiles(benchmark::State &state, std::vector<double> &ms)
{
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))];
}

// From a publish to the first byte at an idle sign, a different sign of a different site each time.
void publishToFirstByte(benchmark::State &state, bool cluster)
{
    Site *s = site(state, cluster);
    if (!s)
        return;
    std::vector<double> ms;
    int k = 0;
    for (auto _ : state) {
        const int sign = (k++ * 37) % (Sites * SignsEach);
        const int closed = s->signs->Closed;
        s->signs->FirstByteNs = -1;
        const qint64 start = NowNs();
        s->publisher->Publish(
            QStringLiteral("velmar/site%1/s%2/activate/set").arg(sign % Sites).arg(sign / Sites).toUtf8(),
            R"({"number":2})");
        if (!WaitFor([&] { return s->signs->FirstByteNs >= 0; }, 10000)) {
            state.SkipWithError("no byte reached the sign");
            return;
        }
        const double elapsed = double(s->signs->FirstByteNs - start);
        state.SetIterationTime(elapsed / 1e9);
        ms.push_back(elapsed / 1e6);
        // The sign is idle again before the next command.
        WaitFor([&] { return s->signs->Closed > closed; }, 10000);
        WaitFor([] { return false; }, 20);
    }
    percentiles(state, ms);
}

// The floor: from a publish to its arrival at a plain subscriber.
void publishToReceipt(benchmark::State &state, bool cluster)
{
    Site *s = site(state, cluster);
    if (!s)
        return;
    std::vector<double> ms;
    for (auto _ : state) {
        const int before = s->floor->Received;
        const qint64 start = NowNs();
        s->publisher->Publish("velmar/floor/s0/activate/set", R"({"number":2})");
        if (!WaitFor([&] { return s->floor->Received > before; }, 10000)) {
            state.SkipWithError("nothing reached the plain subscriber");
            return;
        }
        const double elapsed = double(s->floor->LastNs - start);
        state.SetIterationTime(elapsed / 1e9);
        ms.push_back(elapsed / 1e6);
        WaitFor([] { return false; }, 20);
    }
    percentiles(state, ms);
}

// Commands published as fast as the publisher goes, spread over every site's signs.
void commandsPerSecond(benchmark::State &state, bool cluster)
{
    Site *s = site(state, cluster);
    if (!s)
        return;
    qint64 done = 0;
    for (auto _ : state) {
        const int before = s->signs->Frames;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < Commands; ++i)
            s->publisher->Publish(QStringLiteral("velmar/site%1/s%2/scroll-speed/set")
                                      .arg(i % Sites)
                                      .arg((i / Sites) % SignsEach)
                                      .toUtf8(),
                                  QByteArray::number(i % 4));
        if (!WaitFor([&] { return s->signs->Frames - before >= Commands; }, 300000)) {
            state.SkipWithError(QStringLiteral("%1 of %2 commands reached their signs")
                                    .arg(s->signs->Frames - before)
                                    .arg(Commands)
                                    .toLocal8Bit()
                                    .constData());
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        done += Commands;
    }
    state.SetItemsProcessed(done);
}

// The floor: the same messages to the plain subscriber.
void messagesPerSecond(benchmark::State &state, bool cluster)
{
    Site *s = site(state, cluster);
    if (!s)
        return;
    qint64 done = 0;
    for (auto _ : state) {
        const int before = s->floor->Received;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < Commands; ++i)
            s->publisher->Publish(
                QStringLiteral("velmar/floor/s%1/scroll-speed/set").arg(i % SignsEach).toUtf8(),
                QByteArray::number(i % 4));
        if (!WaitFor([&] { return s->floor->Received - before >= Commands; }, 300000)) {
            state.SkipWithError("not every message reached the plain subscriber");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        done += Commands;
    }
    state.SetItemsProcessed(done);
}

bool registerAll()
{
    for (const bool cluster : {false, true}) {
        const std::string kind = cluster ? "rabbitmq_cluster" : "mosquitto";
        auto add = [&](const char *name, void (*fn)(benchmark::State &, bool), int iterations) {
            benchmark::RegisterBenchmark(("Sites/" + kind + "/" + name).c_str(),
                                         [fn, cluster](benchmark::State &state) { fn(state, cluster); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(iterations);
        };
        add("floor_publish_to_receipt", publishToReceipt, 200);
        add("publish_to_first_byte", publishToFirstByte, 200);
        add("floor_messages_per_second", messagesPerSecond, 3);
        add("commands_per_second", commandsPerSecond, 3);
    }
    // The last kind's processes end while the application is still there.
    qAddPostRoutine([] { current.reset(); });
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    mosquitto_lib_init();
    const int rc = RunBenchmarks(argc, argv, BenchApp::Core, registerAll);
    mosquitto_lib_cleanup();
    return rc;
}
