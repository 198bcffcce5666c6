// SPDX-License-Identifier: MIT
// velmarctl send to a far end that streams bytes back the whole time, against one that is silent:
// what comes back is thrown away as it comes, so the peak memory stays that of a silent peer
// (the aim: within twice). The peer is a thread of this program on 127.0.0.1 and a free port;
// it sends up to 1 GB back.
#include "measuredrun.h"

#include "benchmain.h"
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 StreamBytes = qint64(1) << 30;

// Takes one connection, reads what comes, and while streaming sends 64 KB blocks back until
// StreamBytes have gone or the other side has closed.
class Peer {
public:
    explicit Peer(bool streams) : m_streams(streams)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        socklen_t size = sizeof a;
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && ::listen(m_listen, 4) == 0 &&
            ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &size) == 0)
            Port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~Peer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    quint16 Port = 0;
    std::atomic<qint64> Streamed{0};
    std::atomic<qint64> Received{0};

private:
    void serve()
    {
        pollfd l{m_listen, POLLIN, 0};
        while (!m_stop && ::poll(&l, 1, 50) <= 0) {
        }
        if (m_stop)
            return;
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        static char block[65536];
        while (!m_stop) {
            pollfd p{fd, short(POLLIN | (m_streams && Streamed < StreamBytes ? POLLOUT : 0)), 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            if (p.revents & POLLIN) {
                const ssize_t n = ::recv(fd, block, sizeof block, MSG_DONTWAIT);
                if (n == 0 || (n < 0 && errno != EAGAIN))
                    break;
                if (n > 0)
                    Received += n;
            }
            if (p.revents & POLLOUT) {
                const ssize_t n = ::send(fd, block, sizeof block, MSG_DONTWAIT | MSG_NOSIGNAL);
                if (n < 0 && errno != EAGAIN)
                    break;
                if (n > 0)
                    Streamed += n;
            }
        }
        ::close(fd);
    }

    bool m_streams;
    int m_listen = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

qint64 silentPeakKb = 0;

void sendTo(benchmark::State &state, bool streams)
{
    QTemporaryDir dir;
    const QString message = dir.filePath("m.msg");
    QFile f(message);
    f.open(QIODevice::WriteOnly);
    f.write("Scroll \\hello\\.\r\n");
    f.close();
    for (auto _ : state) {
        Peer peer(streams);
        if (!peer.Port) {
            state.SkipWithError("127.0.0.1 cannot be bound here");
            return;
        }
        const TMeasuredRun r = RunMeasured(
            QStringLiteral(VELMARCTL_PATH),
            {"send", message, "--ip", QStringLiteral("127.0.0.1:%1").arg(peer.Port)}, dir.filePath("err"));
        if (r.ExitCode != 0) {
            state.SkipWithError("the send failed");
            return;
        }
        state.SetIterationTime(r.WallMs / 1000);
        state.counters["peak_MB"] = double(r.PeakKb) / 1024;
        state.counters["cpu_ms"] = r.CpuMs;
        state.counters["streamed_MB"] = double(peer.Streamed) / (1 << 20);
        if (!streams)
            silentPeakKb = r.PeakKb;
        else if (silentPeakKb > 0)
            state.counters["peak_vs_silent"] = double(r.PeakKb) / double(silentPeakKb);
    }
}

void BM_SendToASilentPeer(benchmark::State &state)
{
    sendTo(state, false);
}
void BM_SendToAPeerStreamingBack1GB(benchmark::State &state)
{
    sendTo(state, true);
}

BENCHMARK(BM_SendToASilentPeer)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_SendToAPeerStreamingBack1GB)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, BenchApp::Core);
}
