// SPDX-License-Identifier: MIT
#pragma once

// A real mosquitto on loopback with its own configuration and persistence folder, and
// mosquitto_pub and mosquitto_sub as the other clients. Every wait is bounded.

#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QUuid>
#include <csignal>
#include <pwd.h>
#include <unistd.h>

namespace broker {

inline bool Installed()
{
    return !QStandardPaths::findExecutable(QStringLiteral("mosquitto"),
                                           {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")})
                .isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("mosquitto_pub")).isEmpty();
}

inline QString Program()
{
    return QStandardPaths::findExecutable(QStringLiteral("mosquitto"),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
}

// Runs the event loop until done() or the time is up.
template <typename Done> bool WaitFor(Done done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace broker

class BrokerProcess {
public:
    // dir holds the configuration, the persistence file and the log; more is added to the
    // configuration (password_file …).
    explicit BrokerProcess(const QString &dir, const QString &more = {}) : m_dir(dir), m_more(more) {}
    ~BrokerProcess() { Stop(); }
    BrokerProcess(const BrokerProcess &) = delete;
    BrokerProcess &operator=(const BrokerProcess &) = delete;

    static constexpr const char *Address = "127.0.25.1";

    // Starts it on a free port (the same one again after Stop) and waits until it listens.
    bool Start()
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!m_fixedPort) {
                QTcpServer probe;
                if (!probe.listen(QHostAddress(QLatin1String(Address)), 0))
                    continue;
                m_port = probe.serverPort();
            }
            QDir().mkpath(m_dir);
            testsupport::WriteAll(
                m_dir + QStringLiteral("/mosquitto.conf"),
                QStringLiteral(
                    "listener %1 %2\nallow_anonymous %3\npersistence true\npersistence_location %4/\n"
                    "autosave_interval 1\nmax_queued_messages 0\nmax_inflight_messages 0\n"
                    "log_dest stderr\nlog_type error\nlog_type warning\nlog_type notice\n"
                    "log_type information\nuser %6\n%5\n")
                    .arg(m_port)
                    .arg(QLatin1String(Address))
                    .arg(m_more.contains(QStringLiteral("password_file")) ? QStringLiteral("false")
                                                                          : QStringLiteral("true"))
                    .arg(m_dir, m_more)
                    // Started as root it would become the user mosquitto, who may not read the test's folder.
                    .arg(QString::fromLocal8Bit(::getpwuid(::getuid())->pw_name))
                    .toUtf8());
            m_log.clear();
            m_process.setProcessChannelMode(QProcess::MergedChannels);
            m_process.start(broker::Program(),
                            {QStringLiteral("-c"), m_dir + QStringLiteral("/mosquitto.conf")});
            if (!m_process.waitForStarted(5000))
                return false;
            broker::WaitFor(
                [&] {
                    m_log += m_process.readAll();
                    return m_log.contains("Opening ipv4 listen socket") ||
                           m_process.state() != QProcess::Running;
                },
                10000);
            // It listens once it has said so; a port taken meanwhile by another run ends it.
            if (m_process.state() == QProcess::Running && m_log.contains("Opening ipv4 listen socket")) {
                m_fixedPort = true;
                return true;
            }
            m_process.waitForFinished(2000);
        }
        return false;
    }
    // Ends it with SIGTERM, so that it saves what it holds.
    void Stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        testsupport::EndProcess(m_process);
        m_log += m_process.readAll();
    }
    quint16 Port() const { return m_port; }
    QString Url() const { return QStringLiteral("mqtt://%1:%2").arg(QLatin1String(Address)).arg(m_port); }
    QByteArray Log()
    {
        m_log += m_process.readAll();
        return m_log;
    }

    QStringList ClientArgs() const
    {
        return {QStringLiteral("-h"), QLatin1String(Address), QStringLiteral("-p"), QString::number(m_port)};
    }
    // One message at QoS 1, its payload the bytes given; true when mosquitto_pub saw it taken.
    bool Publish(const QString &topic, const QByteArray &payload, bool retain = false,
                 const QStringList &more = {})
    {
        QStringList args = ClientArgs() + more;
        args << QStringLiteral("-q") << QStringLiteral("1") << QStringLiteral("-t") << topic;
        if (retain)
            args << QStringLiteral("-r");
        if (payload.isEmpty())
            args << QStringLiteral("-n");
        else
            args << QStringLiteral("-s");
        return testsupport::Run(QStringLiteral("mosquitto_pub"), args, payload).exitCode == 0;
    }

private:
    QString m_dir, m_more;
    quint16 m_port = 0;
    bool m_fixedPort = false;
    QProcess m_process;
    QByteArray m_log;
};

// mosquitto_sub on topics, each message a line "TOPIC PAYLOAD"; ready once its own probe has
// come back, so nothing published after that is missed.
class Subscriber {
public:
    // more: further options of mosquitto_sub (a session of its own: -c -i ID).
    Subscriber(const BrokerProcess &broker, const QStringList &topics, const QStringList &more = {})
        : Subscriber(broker.ClientArgs(), topics, more)
    {
    }
    // On any broker, given by mosquitto_sub's -h and -p.
    Subscriber(const QStringList &clientArgs, const QStringList &topics, const QStringList &more = {})
    {
        const QString probe = QStringLiteral("test/probe/") + QUuid::createUuid().toString(QUuid::Id128);
        QStringList args = clientArgs + more;
        args << QStringLiteral("-v") << QStringLiteral("-q") << QStringLiteral("1") << QStringLiteral("-t")
             << probe;
        for (const QString &t : topics)
            args << QStringLiteral("-t") << t;
        m_process.start(QStringLiteral("mosquitto_sub"), args);
        m_process.waitForStarted(5000);
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && !Has(probe)) {
            testsupport::Run(QStringLiteral("mosquitto_pub"),
                             clientArgs + QStringList{QStringLiteral("-t"), probe, QStringLiteral("-m"),
                                                      QStringLiteral("probe")});
            WaitFor([&] { return Has(probe); }, 300);
        }
        Ready = Has(probe);
    }
    ~Subscriber()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    Subscriber(const Subscriber &) = delete;
    Subscriber &operator=(const Subscriber &) = delete;

    bool Ready = false;

    QList<QByteArray> Lines()
    {
        m_out += m_process.readAllStandardOutput();
        QList<QByteArray> lines = m_out.split('\n');
        lines.removeAll(QByteArray());
        return lines;
    }
    // The payloads of messages on topic, in order.
    QList<QByteArray> On(const QString &topic)
    {
        QList<QByteArray> payloads;
        const QByteArray head = topic.toUtf8() + ' ';
        for (const QByteArray &line : Lines())
            if (line.startsWith(head))
                payloads.append(line.mid(head.size()));
        return payloads;
    }
    bool Has(const QString &topic) { return !On(topic).isEmpty(); }
    template <typename Done> bool WaitFor(Done done, int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!done() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            m_process.waitForReadyRead(10);
        }
        return done();
    }
    // Waits until n messages have come on topic.
    bool WaitOn(const QString &topic, int n, int timeoutMs = 20000)
    {
        return WaitFor([&] { return On(topic).size() >= n; }, timeoutMs);
    }

private:
    QProcess m_process;
    QByteArray m_out;
};
