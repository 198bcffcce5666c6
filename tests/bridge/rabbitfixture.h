// SPDX-License-Identifier: MIT
#pragma once

// A two-node RabbitMQ cluster with its MQTT plugin, on loopback only: its own epmd on a free
// port, each node with its own name, data folder, distribution port and MQTT listener, the second
// joined to the first with rabbitmqctl, and the MQTT sessions' queues mirrored on both nodes.
// Everything it starts it stops. Every wait is bounded. Qt alone, so that benchmarks use it too.

#include "support/processend.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTcpServer>
#include <QUuid>

namespace rabbit {

inline QString Bin(const char *name)
{
    return QStandardPaths::findExecutable(QLatin1String(name), {QStringLiteral("/usr/lib/rabbitmq/bin")});
}

// Why the cluster cannot be started here; empty when it can.
inline QString Missing()
{
    if (Bin("rabbitmq-server").isEmpty() || Bin("rabbitmqctl").isEmpty())
        return QStringLiteral("RabbitMQ is not installed (rabbitmq-server; scripts/install-deps)");
    if (QStandardPaths::findExecutable(QStringLiteral("epmd")).isEmpty())
        return QStringLiteral("epmd of Erlang is not installed (scripts/install-deps)");
    if (QStandardPaths::findExecutable(QStringLiteral("mosquitto_pub")).isEmpty())
        return QStringLiteral("mosquitto-clients are not installed (scripts/install-deps)");
    return {};
}

template <typename Done> bool WaitFor(Done done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

inline void WriteFile(const QString &path, const QByteArray &bytes)
{
    testsupport::WriteAll(path, bytes);
}

// A node takes its time to stop.
inline void End(QProcess &process)
{
    testsupport::EndProcess(process, 30000);
}

inline quint16 FreePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace rabbit

class RabbitCluster {
public:
    static constexpr int Nodes = 2;

    explicit RabbitCluster(const QString &dir) : m_dir(dir) {}
    ~RabbitCluster() { Stop(); }
    RabbitCluster(const RabbitCluster &) = delete;
    RabbitCluster &operator=(const RabbitCluster &) = delete;

    // Starts epmd and both nodes at once, joins the second to the first and mirrors the sessions.
    // False with the reason in Problem().
    bool Start()
    {
        QDir().mkpath(m_dir + QStringLiteral("/home"));
        // Nodes and rabbitmqctl prove themselves to each other with this cookie, readable by the
        // owner alone or Erlang refuses it.
        const QString cookie = m_dir + QStringLiteral("/home/.erlang.cookie");
        rabbit::WriteFile(cookie, QUuid::createUuid().toString(QUuid::Id128).toUtf8());
        QFile::setPermissions(cookie, QFile::ReadOwner);
        m_epmdPort = rabbit::FreePort();
        m_epmd.setProcessChannelMode(QProcess::MergedChannels);
        m_epmd.start(QStringLiteral("epmd"), {QStringLiteral("-address"), QStringLiteral("127.0.0.1"),
                                              QStringLiteral("-port"), QString::number(m_epmdPort)});
        if (!m_epmd.waitForStarted(5000))
            return fail(QStringLiteral("epmd did not start"));
        for (int i = 0; i < Nodes; ++i)
            if (!startNode(i))
                return false;
        for (int i = 0; i < Nodes; ++i)
            if (!waitUp(i, 1))
                return false;
        const QString second = Name(1);
        for (const QStringList &args :
             {QStringList{"-n", second, "stop_app"}, QStringList{"-n", second, "join_cluster", Name(0)},
              QStringList{"-n", second, "start_app"}})
            if (!Ctl(args))
                return false;
        if (!waitUp(1, 2))
            return false;
        // A session's queue lives on the node that made it; mirrored, it outlives that node.
        return Ctl({"-n", Name(0), "set_policy", "--apply-to", "queues", "velmar-mqtt-sessions",
                    "^mqtt-subscription-", R"({"ha-mode":"all","ha-sync-mode":"automatic"})"});
    }

    // Asks node i to shut down (SIGTERM to its server) and returns at once.
    void EndNode(int i)
    {
        if (m_nodes[i].state() == QProcess::Running)
            m_nodes[i].terminate();
    }
    // Ends node i and waits until it has.
    void StopNode(int i)
    {
        rabbit::End(m_nodes[i]);
        m_out[i] += m_nodes[i].readAll();
    }
    void Stop()
    {
        for (int i = Nodes - 1; i >= 0; --i)
            StopNode(i);
        rabbit::End(m_epmd);
    }

    QString Name(int i) const { return QStringLiteral("velmar%1@localhost").arg(i + 1); }
    quint16 MqttPort(int i) const { return m_mqttPorts[i]; }
    QString Url(int i) const { return QStringLiteral("mqtt://127.0.0.1:%1").arg(m_mqttPorts[i]); }
    QStringList ClientArgs(int i) const
    {
        return {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                QString::number(m_mqttPorts[i])};
    }
    // One message at QoS 1 to node i; true when mosquitto_pub saw it taken.
    bool Publish(int i, const QString &topic, const QByteArray &payload)
    {
        QProcess pub;
        pub.start(QStringLiteral("mosquitto_pub"),
                  ClientArgs(i) + QStringList{QStringLiteral("-q"), QStringLiteral("1"), QStringLiteral("-t"),
                                              topic, QStringLiteral("-s")});
        pub.write(payload);
        pub.closeWriteChannel();
        return pub.waitForFinished(30000) && pub.exitStatus() == QProcess::NormalExit && pub.exitCode() == 0;
    }
    QString Problem() const { return m_problem; }
    QByteArray Log(int i)
    {
        m_out[i] += m_nodes[i].readAll();
        return m_out[i];
    }

    // rabbitmqctl with the cluster's cookie and epmd; false with its output in Problem().
    bool Ctl(const QStringList &args)
    {
        QProcess ctl;
        ctl.setProcessEnvironment(environment(-1));
        ctl.setProcessChannelMode(QProcess::MergedChannels);
        ctl.start(rabbit::Bin("rabbitmqctl"), args);
        if (ctl.waitForFinished(120000) && ctl.exitStatus() == QProcess::NormalExit && ctl.exitCode() == 0)
            return true;
        ctl.kill();
        ctl.waitForFinished(5000);
        return fail(
            QStringLiteral("rabbitmqctl %1: %2").arg(args.join(u' '), QString::fromUtf8(ctl.readAll())));
    }

private:
    bool fail(const QString &why)
    {
        m_problem = why;
        return false;
    }

    // The environment of node i, or of rabbitmqctl for -1: loopback, the cluster's epmd, and
    // nothing read from the machine's own RabbitMQ set-up.
    QProcessEnvironment environment(int i) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString loopbackOnly = QStringLiteral("-kernel inet_dist_use_interface {127,0,0,1}");
        env.insert(QStringLiteral("HOME"), m_dir + QStringLiteral("/home"));
        env.insert(QStringLiteral("ERL_EPMD_ADDRESS"), QStringLiteral("127.0.0.1"));
        env.insert(QStringLiteral("ERL_EPMD_PORT"), QString::number(m_epmdPort));
        env.insert(QStringLiteral("RABBITMQ_CONF_ENV_FILE"), m_dir + QStringLiteral("/no-env.conf"));
        env.insert(QStringLiteral("RABBITMQ_CTL_ERL_ARGS"), loopbackOnly);
        if (i < 0)
            return env;
        const QString node = QStringLiteral("%1/node%2").arg(m_dir).arg(i + 1);
        env.insert(QStringLiteral("RABBITMQ_NODENAME"), Name(i));
        env.insert(QStringLiteral("RABBITMQ_DIST_PORT"), QString::number(m_distPorts[i]));
        env.insert(QStringLiteral("RABBITMQ_SERVER_ADDITIONAL_ERL_ARGS"), loopbackOnly);
        env.insert(QStringLiteral("RABBITMQ_CONFIG_FILE"), node + QStringLiteral("/rabbitmq.conf"));
        env.insert(QStringLiteral("RABBITMQ_ADVANCED_CONFIG_FILE"),
                   node + QStringLiteral("/advanced.config"));
        env.insert(QStringLiteral("RABBITMQ_ENABLED_PLUGINS_FILE"),
                   node + QStringLiteral("/enabled_plugins"));
        env.insert(QStringLiteral("RABBITMQ_MNESIA_BASE"), node + QStringLiteral("/data"));
        env.insert(QStringLiteral("RABBITMQ_LOG_BASE"), node + QStringLiteral("/log"));
        env.insert(QStringLiteral("RABBITMQ_PID_FILE"), node + QStringLiteral("/pid"));
        env.insert(QStringLiteral("RABBITMQ_LOGS"), QStringLiteral("-"));
        return env;
    }

    bool startNode(int i)
    {
        const QString node = QStringLiteral("%1/node%2").arg(m_dir).arg(i + 1);
        QDir().mkpath(node);
        m_mqttPorts[i] = rabbit::FreePort();
        m_distPorts[i] = rabbit::FreePort();
        // MQTT only: no AMQP listener, for nothing here speaks it.
        rabbit::WriteFile(node + QStringLiteral("/rabbitmq.conf"),
                          QStringLiteral("listeners.tcp = none\nmqtt.listeners.tcp.1 = 127.0.0.1:%1\n")
                              .arg(m_mqttPorts[i])
                              .toUtf8());
        rabbit::WriteFile(node + QStringLiteral("/enabled_plugins"), "[rabbitmq_mqtt].\n");
        m_nodes[i].setProcessEnvironment(environment(i));
        m_nodes[i].setWorkingDirectory(node);
        m_nodes[i].setProcessChannelMode(QProcess::MergedChannels);
        m_nodes[i].start(rabbit::Bin("rabbitmq-server"), {});
        if (!m_nodes[i].waitForStarted(5000))
            return fail(QStringLiteral("%1 did not start").arg(Name(i)));
        return true;
    }

    // Until node i has said n times that it is up.
    bool waitUp(int i, int n)
    {
        const bool up = rabbit::WaitFor(
            [&] {
                m_out[i] += m_nodes[i].readAll();
                return m_out[i].count("Server startup complete") >= n ||
                       m_nodes[i].state() != QProcess::Running;
            },
            120000);
        if (up && m_nodes[i].state() == QProcess::Running)
            return true;
        return fail(
            QStringLiteral("%1 did not come up:\n%2").arg(Name(i), QString::fromUtf8(m_out[i].right(4000))));
    }

    QString m_dir;
    QString m_problem;
    quint16 m_epmdPort = 0;
    QProcess m_epmd;
    QProcess m_nodes[Nodes];
    QByteArray m_out[Nodes];
    quint16 m_mqttPorts[Nodes] = {};
    quint16 m_distPorts[Nodes] = {};
};
