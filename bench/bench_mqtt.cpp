// SPDX-License-Identifier: MIT
// velmar-bridge on a real mosquitto, measured from the publisher: from a publish at QoS 1 to the
// first byte at an idle sign; and commands per second sustained through one bridge and through
// three bridges on one broker, each with ten signs, from the first publish until every command's
// frame has reached its sign. The signs are listeners of this process, so the moments are exact;
// everything is on free ports of 127.0.0.1.
#include "benchmain.h"
#include "mqttpeers.h"

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace mqttpeers;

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
    Mosquitto broker(state.range(0) != 0);
    Signs signs(1);
    std::unique_ptr<Bridge> bridge;
    std::unique_ptr<Client> subscriber;
    if (plain) {
        subscriber = std::make_unique<Client>(broker.port, nullptr);
        if (!subscriber->Subscribe("velmar/bench/s0/activate/set"))
            subscriber->up = false;
    } else {
        bridge = std::make_unique<Bridge>(Bridge::Url(broker.port), "velmar/bench", signs.Config(0, 1));
        bridge->WaitUp();
    }
    Client publisher(broker.port, nullptr);
    if (!broker.up || (bridge && !bridge->up) || (subscriber && !subscriber->up) || !publisher.up) {
        state.SkipWithError("the broker, the bridge, the subscriber or the publisher did not start");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const int closed = signs.Closed;
        const int received = subscriber ? subscriber->Received.load() : 0;
        signs.FirstByteNs = -1;
        const qint64 start = NowNs();
        publisher.Publish("velmar/bench/s0/activate/set", R"({"number":2})");
        auto arrived = [&] { return subscriber ? subscriber->Received.load() > received : signs.FirstByteNs >= 0; };
        if (!WaitFor(arrived, 10000)) {
            state.SkipWithError("nothing arrived");
            return;
        }
        const double elapsed = double((subscriber ? subscriber->LastNs.load() : signs.FirstByteNs) - start);
        state.SetIterationTime(elapsed / 1e9);
        ms.push_back(elapsed / 1e6);
        // The sign is idle again before the next command.
        if (bridge)
            WaitFor([&] { return signs.Closed > closed; }, 10000);
        WaitFor([] { return false; }, 20);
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
    Mosquitto broker;
    Signs signs(bridges * signsEach);
    std::vector<std::unique_ptr<Bridge>> running;
    for (int b = 0; b < bridges; ++b)
        running.push_back(std::make_unique<Bridge>(Bridge::Url(broker.port), QStringLiteral("velmar/bench%1").arg(b),
                                                   signs.Config(b * signsEach, signsEach)));
    Client publisher(broker.port, nullptr);
    const bool up = broker.up && publisher.up &&
                    std::all_of(running.begin(), running.end(), [](const auto &b) { return b->WaitUp(); });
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
        if (!WaitFor([&] { return signs.Frames - before >= perRound; }, 120000)) {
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
