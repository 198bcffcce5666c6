// SPDX-License-Identifier: MIT
// The peers the MQTT benchmarks measure the bridge with, all on free ports of 127.0.0.1: a
// mosquitto, signs as listeners of this process (so the moment of a first byte is exact), bridges
// as processes, and libmosquitto clients on their own threads.
#pragma once

#include "support/processend.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <memory>
#include <mosquitto.h>
#include <vector>

namespace mqttpeers {

inline const char *const Host = "127.0.0.1";

// One clock for every thread: the signs', the clients' and the publisher's moments compare.
inline qint64 NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

template <typename Done> bool WaitFor(Done done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return done();
}


inline quint16 FreePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress(QLatin1String(Host)), 0) ? probe.serverPort() : 0;
}

using testsupport::EndProcess;
using testsupport::WriteAll;

// Stock as the README starts it, or with the broker's own TCP_NODELAY.
class Mosquitto {
public:
    explicit Mosquitto(bool nodelay = false)
    {
        port = FreePort();
        WriteAll(dir.filePath("mosquitto.conf"),
                  QStringLiteral("listener %1 %2\nallow_anonymous true\npersistence false\n"
                                 "max_queued_messages 0\n%3log_dest stderr\nlog_type information\n")
                      .arg(port)
                      .arg(QLatin1String(Host))
                      .arg(nodelay ? QStringLiteral("set_tcp_nodelay true\n") : QString())
                      .toUtf8());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("mosquitto"), {"-c", dir.filePath("mosquitto.conf")});
        QByteArray log;
        up = WaitFor(
                 [&] {
                     log += process.readAll();
                     return log.contains("Opening ipv4 listen socket") ||
                            process.state() == QProcess::NotRunning;
                 },
                 10000) &&
             process.state() == QProcess::Running;
        process.setStandardOutputFile(QProcess::nullDevice());
    }
    ~Mosquitto() { EndProcess(process); }
    QTemporaryDir dir;
    QProcess process;
    quint16 port = 0;
    bool up = false;
};

// Signs as listeners: each connection that brings bytes is one frame.
class Signs {
public:
    explicit Signs(int n)
    {
        for (int i = 0; i < n; ++i) {
            auto server = std::make_unique<QTcpServer>();
            server->listen(QHostAddress(QLatin1String(Host)), 0);
            QTcpServer *s = server.get();
            QObject::connect(s, &QTcpServer::newConnection, [this, s] {
                while (QTcpSocket *c = s->nextPendingConnection()) {
                    auto counted = std::make_shared<bool>(false);
                    QObject::connect(c, &QTcpSocket::readyRead, c, [this, c, counted] {
                        if (!*counted) {
                            *counted = true;
                            if (FirstByteNs < 0)
                                FirstByteNs = NowNs();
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
    // The configuration's text of signs s0 … for the listeners from … from + n - 1.
    QString Config(int from, int n) const
    {
        QString text;
        for (int i = 0; i < n; ++i)
            text += QStringLiteral("[Sign s%1]\nRoute=tcp %2:%3\nAddress=1\n")
                        .arg(i)
                        .arg(QLatin1String(Host))
                        .arg(m_servers[size_t(from + i)]->serverPort());
        return text;
    }
    qint64 FirstByteNs = -1;
    int Frames = 0;
    int Closed = 0;

private:
    std::vector<std::unique_ptr<QTcpServer>> m_servers;
};

// A bridge on the brokers of its list with its signs; up once it takes commands. Started at once,
// so that several come up side by side; BENCH_BRIDGE_LOG keeps what each said after that.
class Bridge {
public:
    Bridge(const QString &brokers, const QString &prefix, const QString &signs)
    {
        WriteAll(dir.filePath("bridge.ini"),
                  QStringLiteral("[Bridge]\nListen=127.0.0.1:0\nConnectWait=0\nCloseWait=0.01\n"
                                 "[MQTT]\nBroker=%1\nPrefix=%2\nQueueLimit=1000000\nDiscovery=off\n%3")
                      .arg(brokers, prefix, signs)
                      .toUtf8());
        process.start(QStringLiteral(BRIDGE_PATH),
                      {"--config", dir.filePath("bridge.ini"), "--state", dir.filePath("state")});
    }
    static QString Url(quint16 port) { return QStringLiteral("mqtt://%1:%2").arg(QLatin1String(Host)).arg(port); }
    bool WaitUp()
    {
        up = WaitFor(
                 [&] {
                     err += process.readAllStandardError();
                     return err.contains("MQTT: taking commands") || process.state() == QProcess::NotRunning;
                 },
                 60000) &&
             process.state() == QProcess::Running;
        process.setStandardErrorFile(qEnvironmentVariableIsSet("BENCH_BRIDGE_LOG") ? dir.filePath("log")
                                                                                   : QProcess::nullDevice());
        return up;
    }
    ~Bridge() { EndProcess(process); }
    QTemporaryDir dir;
    QProcess process;
    QByteArray err;
    bool up = false;
};

// libmosquitto on its own thread, every message at QoS 1; with an id, its session is kept as the
// bridges' are.
class Client {
public:
    Client(quint16 port, const char *id)
    {
        mosquitto_lib_init();
        m_mosq = mosquitto_new(id, id == nullptr, this);
        mosquitto_int_option(m_mosq, MOSQ_OPT_TCP_NODELAY, 1);
        mosquitto_message_callback_set(m_mosq, [](mosquitto *, void *self, const mosquitto_message *) {
            auto *c = static_cast<Client *>(self);
            c->LastNs = NowNs();
            ++c->Received;
        });
        mosquitto_subscribe_callback_set(m_mosq, [](mosquitto *, void *self, int, int, const int *) {
            static_cast<Client *>(self)->Subscribed = true;
        });
        mosquitto_connect_callback_set(m_mosq, [](mosquitto *, void *self, int rc) {
            static_cast<Client *>(self)->Connected = rc == 0;
        });
        mosquitto_publish_callback_set(m_mosq,
                                       [](mosquitto *, void *self, int) { ++static_cast<Client *>(self)->Acknowledged; });
        up = mosquitto_connect(m_mosq, Host, port, 30) == MOSQ_ERR_SUCCESS &&
             mosquitto_loop_start(m_mosq) == MOSQ_ERR_SUCCESS && WaitFor([&] { return Connected.load(); }, 20000);
    }
    ~Client()
    {
        mosquitto_disconnect(m_mosq);
        mosquitto_loop_stop(m_mosq, false);
        mosquitto_destroy(m_mosq);
        mosquitto_lib_cleanup();
    }
    bool Subscribe(const char *topic)
    {
        return mosquitto_subscribe(m_mosq, nullptr, topic, 1) == MOSQ_ERR_SUCCESS &&
               WaitFor([&] { return Subscribed.load(); }, 20000);
    }
    void Publish(const QByteArray &topic, const QByteArray &payload)
    {
        if (mosquitto_publish(m_mosq, nullptr, topic.constData(), int(payload.size()), payload.constData(), 1,
                              false) != MOSQ_ERR_SUCCESS)
            ++Failed;
    }
    bool up = false;
    int Failed = 0;
    std::atomic<bool> Connected{false};
    std::atomic<bool> Subscribed{false};
    std::atomic<int> Received{0};
    std::atomic<int> Acknowledged{0};
    std::atomic<qint64> LastNs{0};

private:
    mosquitto *m_mosq = nullptr;
};

} // namespace mqttpeers
