// SPDX-License-Identifier: MIT
#pragma once

// Real far ends for link tests: a pseudo-terminal pair made by socat, and TCP servers on
// loopback addresses. Every wait here is bounded.

#include "core/profilefile.h"
#include "core/settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace linkfixtures {

// Runs the event loop until done() holds or timeoutMs has passed; returns done().
inline bool WaitFor(const std::function<bool()> &done, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// socat's pty pair: the program's end is A (named as COMn in [Ports]), the sign's end is B.
class PtyPair {
public:
    PtyPair()
    {
        // Serial ports are locked by the file name of the device alone, so the names must differ
        // between the test processes that run at the same time.
        static int made = 0;
        const QString tag = QStringLiteral("%1n%2").arg(QCoreApplication::applicationPid()).arg(++made);
        A = m_dir.filePath(QStringLiteral("ttyA") + tag);
        B = m_dir.filePath(QStringLiteral("ttyB") + tag);
        m_socat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_socat.start(QStringLiteral("socat"), {QStringLiteral("-d"), QStringLiteral("-d"),
                                                QStringLiteral("pty,raw,echo=0,link=%1").arg(A),
                                                QStringLiteral("pty,raw,echo=0,link=%1").arg(B)});
        m_socat.waitForStarted(5000);
        WaitFor([this] { return QFile::exists(A) && QFile::exists(B); }, 5000);
    }
    ~PtyPair() { Stop(); }
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool Ok() const { return QFile::exists(A) && QFile::exists(B); }
    // The far end goes away: socat is ended by its own process id.
    void Stop()
    {
        if (m_socat.state() != QProcess::NotRunning) {
            m_socat.kill();
            m_socat.waitForFinished(5000);
        }
        // A killed socat leaves its links behind, and the terminal they name may soon belong to
        // another test's pair.
        QFile::remove(A);
        QFile::remove(B);
    }
    // Names A as serial port n in ZARN2.INI.
    void NameAsCom(int n) const
    {
        ProfileFile(ZarnGlob::Zarn2IniPath())
            .writeString(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(n), A);
    }
    // `stty -a` of end A.
    QString Stty() const
    {
        QProcess p;
        p.start(QStringLiteral("stty"), {QStringLiteral("-a"), QStringLiteral("-F"), A});
        p.waitForFinished(5000);
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    QString A, B;

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
};

// Collects what arrives at end B.
class PtyReader {
public:
    explicit PtyReader(const QString &device)
    {
        m_port.setPortName(device);
        m_port.setBaudRate(9600);
        if (m_port.open(QIODevice::ReadOnly))
            QObject::connect(&m_port, &QSerialPort::readyRead, [this] { Received += m_port.readAll(); });
    }
    bool Ok() const { return m_port.isOpen(); }
    QByteArray Received;

private:
    QSerialPort m_port;
};

// A sign on a serial line: a pty pair whose program end is named as COMn, and what arrives at
// the far end.
class PtySign {
public:
    explicit PtySign(int com) : m_reader((m_pair.NameAsCom(com), m_pair.B)) {}
    bool Ok() const { return m_pair.Ok() && m_reader.Ok(); }
    // What has arrived once at least size bytes have (or the wait is over); taken away.
    QByteArray Await(qsizetype size)
    {
        WaitFor([&] { return m_reader.Received.size() >= size; });
        return std::exchange(m_reader.Received, {});
    }
    const QByteArray &Received() const { return m_reader.Received; }
    const PtyPair &Pair() const { return m_pair; }

private:
    PtyPair m_pair;
    PtyReader m_reader;
};

// One connection as the far end saw it.
struct Peer {
    QByteArray Received;
    std::vector<qint64> ArrivalMs; // per byte, on the server's clock
    qint64 ConnectedMs = -1;
    qint64 ClosedMs = -1;
};

// A loopback server standing in for a sign. HangUpAfter > 0 closes each connection once that
// many bytes have arrived.
class SignServer {
public:
    SignServer() { m_clock.start(); }
    bool Listen(const QString &address, quint16 port = 0)
    {
        Address = address;
        if (!m_server.listen(QHostAddress(address), port))
            return false;
        Port = m_server.serverPort();
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                auto peer = std::make_shared<Peer>();
                peer->ConnectedMs = m_clock.elapsed();
                Peers.push_back(peer);
                QObject::connect(s, &QTcpSocket::readyRead, [this, s, peer] {
                    const QByteArray data = s->readAll();
                    for (qsizetype i = 0; i < data.size(); ++i)
                        peer->ArrivalMs.push_back(m_clock.elapsed());
                    peer->Received += data;
                    if (OnBytes)
                        OnBytes(*peer);
                    if (HangUpAfter > 0 && peer->Received.size() >= HangUpAfter)
                        s->abort();
                });
                QObject::connect(s, &QTcpSocket::disconnected, [this, s, peer] {
                    peer->ClosedMs = m_clock.elapsed();
                    s->deleteLater();
                });
            }
        });
        return true;
    }
    QString Address;
    quint16 Port = 0;
    int HangUpAfter = 0;
    std::function<void(Peer &)> OnBytes;
    std::vector<std::shared_ptr<Peer>> Peers;

private:
    QTcpServer m_server;
    QElapsedTimer m_clock;
};

// Servers on 127.0.<net>.1 … 127.0.<net>.count, all on one port: tests of one executable run
// in parallel, so each test takes its own <net>. The port is the first one's free port; when
// another program on the machine holds it on a later address, all start again on a new one.
inline std::vector<std::unique_ptr<SignServer>> ServersOn(int net, int count)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::vector<std::unique_ptr<SignServer>> servers;
        quint16 port = 0;
        for (int i = 1; i <= count; ++i) {
            auto s = std::make_unique<SignServer>();
            if (!s->Listen(QStringLiteral("127.0.%1.%2").arg(net).arg(i), port))
                break;
            port = s->Port;
            servers.push_back(std::move(s));
        }
        if (int(servers.size()) == count)
            return servers;
    }
    return {};
}

// A far end that misbehaves in one way. It runs on a thread of its own with blocking calls, so
// nothing it does waits for the event loop under test, and serves one connection after another
// until it is destroyed.
class HostilePeer {
public:
    enum class Kind {
        StreamsBack,          // takes the frame and sends 64 KB blocks back until we close
        ReadsPartThenResets,  // reads PartRead bytes and resets the connection
        NeverReads,           // a small receive buffer that it never reads
        ClosesAtOnce,         // closes as soon as it has accepted
        ClosesCleanlyAfterAll, // reads frameSize bytes, then closes in order
        ShutsSendingSide       // shuts down its sending side at once, then reads frameSize bytes
    };
    static constexpr int PartRead = 10;
    static constexpr qint64 StreamCap = qint64(1) << 30;

    HostilePeer(Kind kind, const QString &address, quint16 port, qint64 frameSize)
        : m_kind(kind), m_frameSize(frameSize)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (kind == Kind::NeverReads) { // taken over by the connections it accepts
            const int small = 2048;
            ::setsockopt(m_listen, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        }
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        ::inet_pton(AF_INET, address.toLatin1().constData(), &a.sin_addr);
        socklen_t size = sizeof a;
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
            ::listen(m_listen, 16) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &size) != 0)
            return;
        Port = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~HostilePeer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (const int fd : m_held)
            ::close(fd);
        ::close(m_listen);
    }
    HostilePeer(const HostilePeer &) = delete;
    HostilePeer &operator=(const HostilePeer &) = delete;

    bool Ok() const { return Port != 0; }
    quint16 Port = 0;
    std::atomic<int> Connections{0};
    std::atomic<qint64> Read{0};     // frame bytes it took, over every connection
    std::atomic<qint64> Streamed{0}; // bytes it sent back

private:
    // Waits up to 50 ms for events on fd; false once the peer is to stop.
    bool wait(int fd, short events, short &got)
    {
        pollfd p{fd, events, 0};
        got = ::poll(&p, 1, 50) > 0 ? p.revents : 0;
        return !m_stop;
    }
    void run()
    {
        short got = 0;
        while (wait(m_listen, POLLIN, got)) {
            if (!(got & POLLIN))
                continue;
            const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            ++Connections;
            serve(fd);
        }
    }
    void serve(int fd)
    {
        char buffer[65536] = {};
        qint64 got = 0; // of this connection
        auto readUpTo = [&](qint64 want) {
            short ev = 0;
            while (got < want && wait(fd, POLLIN, ev)) {
                if (!(ev & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = ::recv(fd, buffer, size_t(qMin<qint64>(want - got, sizeof buffer)), 0);
                if (n <= 0)
                    return;
                got += n;
                Read += n;
            }
        };
        switch (m_kind) {
        case Kind::ClosesAtOnce:
            break;
        case Kind::ClosesCleanlyAfterAll:
            readUpTo(m_frameSize);
            break;
        case Kind::ShutsSendingSide:
            ::shutdown(fd, SHUT_WR);
            readUpTo(m_frameSize);
            break;
        case Kind::ReadsPartThenResets: {
            readUpTo(PartRead);
            const linger reset{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            break;
        }
        case Kind::NeverReads:
            m_held.push_back(fd); // until the peer goes
            return;
        case Kind::StreamsBack: {
            short ev = 0;
            for (qint64 streamed = 0; streamed < StreamCap && wait(fd, POLLIN | POLLOUT, ev);) {
                if (ev & POLLIN) {
                    const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
                    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
                        break; // we closed
                    if (n > 0) {
                        got += n;
                        Read += n;
                    }
                }
                if (ev & POLLOUT) {
                    const ssize_t n = ::send(fd, buffer, sizeof buffer, MSG_DONTWAIT | MSG_NOSIGNAL);
                    if (n < 0 && errno != EAGAIN && errno != EINTR)
                        break;
                    if (n > 0) {
                        streamed += n;
                        Streamed += n;
                    }
                }
                if (ev & (POLLHUP | POLLERR))
                    break;
            }
            break;
        }
        }
        ::close(fd);
    }

    Kind m_kind;
    qint64 m_frameSize;
    int m_listen = -1;
    std::vector<int> m_held;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace linkfixtures
