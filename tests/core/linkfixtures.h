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
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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
// in parallel, so each test takes its own <net>.
inline std::vector<std::unique_ptr<SignServer>> ServersOn(int net, int count)
{
    std::vector<std::unique_ptr<SignServer>> servers;
    quint16 port = 0;
    for (int i = 1; i <= count; ++i) {
        auto s = std::make_unique<SignServer>();
        if (!s->Listen(QStringLiteral("127.0.%1.%2").arg(net).arg(i), port))
            return {};
        port = s->Port;
        servers.push_back(std::move(s));
    }
    return servers;
}

} // namespace linkfixtures
