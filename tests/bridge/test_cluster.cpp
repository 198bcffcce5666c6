// SPDX-License-Identifier: MIT
// velmar-bridge on a two-node RabbitMQ cluster, with the emulator as the sign: commands published
// to either node reach it, Home Assistant's birth message on either node brings the discovery, and
// when the node the bridge is on stops, the bridge moves to the other and what is published there
// meanwhile arrives in order, once each.
#include "bridgefixture.h"
#include "brokerfixture.h"
#include "rabbitfixture.h"
#include "support/signsimprocess.h"

#include <QJsonArray>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QByteArray activate(int number)
{
    return QStringLiteral(R"({"number":%1})").arg(number).toUtf8();
}

} // namespace

// One cluster for the whole story, as starting one takes seconds.
TEST(Cluster, BridgeServesFromEitherNodeAndMovesWhenItsNodeStops)
{
    if (const QString why = rabbit::Missing(); !why.isEmpty())
        GTEST_SKIP() << qPrintable(why);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RabbitCluster cluster(dir.path() + QStringLiteral("/cluster"));
    ASSERT_TRUE(cluster.Start()) << qPrintable(cluster.Problem());

    SignSimProcess sim({QStringLiteral("--json"), QStringLiteral("--tcp"), QStringLiteral("127.0.25.60:0")});
    ASSERT_TRUE(sim.Ready);
    QDir().mkpath(dir.path() + QStringLiteral("/bridge"));
    BridgeProcess bridge(dir.path() + QStringLiteral("/bridge"));
    bridge.WriteConfig(QStringLiteral("[Bridge]\nListen=127.0.0.1:0\nRetryDelay=0.1\n%1\n"
                                      "[MQTT]\nBroker=%2, %3\nPrefix=velmar/c\n"
                                      "[Sign s0]\nRoute=tcp 127.0.25.60:%4\nAddress=1\n")
                           .arg(QLatin1String(bridgetest::quickWaits), cluster.Url(0), cluster.Url(1))
                           .arg(sim.Port(QStringLiteral("127.0.25.60"))));
    ASSERT_TRUE(bridge.Start()) << bridge.Err().constData();
    auto says = [&](const QByteArray &text, int n = 1) {
        return bridge.WaitFor([&] { return bridge.Err().count(text) >= n; }, 60000);
    };
    ASSERT_TRUE(says("MQTT: taking commands")) << bridge.Err().constData();
    auto onNode = [&](int i) {
        return QRegularExpression(QStringLiteral("connected to %1 as \\S+ \\(broker %2 of 2\\)")
                                      .arg(QRegularExpression::escape(cluster.Url(i)))
                                      .arg(i + 1))
            .match(QString::fromUtf8(bridge.Err()))
            .hasMatch();
    };
    ASSERT_TRUE(onNode(0)) << bridge.Err().constData();

    // Either node takes the bridge's commands.
    ASSERT_TRUE(cluster.Publish(0, QStringLiteral("velmar/c/s0/activate/set"), activate(1)));
    ASSERT_TRUE(sim.WaitForLines(1)) << bridge.Err().constData();
    ASSERT_TRUE(cluster.Publish(1, QStringLiteral("velmar/c/s0/activate/set"), activate(2)));
    ASSERT_TRUE(sim.WaitForLines(2)) << bridge.Err().constData();
    EXPECT_EQ(sim.Numbers(), (QList<int>{1, 2}));

    // This broker gives retained messages only to subscriptions of their exact topic, so Home
    // Assistant, which subscribes to homeassistant/#, finds the signs once it has said online; on
    // either node, whichever the bridge is on.
    for (int i = 0; i < RabbitCluster::Nodes; ++i) {
        SCOPED_TRACE(qPrintable(cluster.Name(i)));
        Subscriber assistant(cluster.ClientArgs(i), {QStringLiteral("homeassistant/#")});
        ASSERT_TRUE(assistant.Ready);
        auto configs = [&] {
            QSet<QByteArray> topics;
            for (const QByteArray &line : assistant.Lines())
                if (line.startsWith("homeassistant/") && line.contains("/config {"))
                    topics.insert(line.left(line.indexOf(' ')));
            return topics.size();
        };
        ASSERT_TRUE(cluster.Publish(i, QStringLiteral("homeassistant/status"), "online"));
        // Five entities for the one sign.
        EXPECT_TRUE(assistant.WaitFor([&] { return configs() >= 5; }, 20000))
            << assistant.Lines().join('\n').constData() << bridge.Err().constData();
    }

    // The bridge's node stops; what is published to the other while the bridge moves, and after,
    // comes once each, in order.
    cluster.EndNode(0);
    for (int n = 3; n <= 5; ++n)
        ASSERT_TRUE(cluster.Publish(1, QStringLiteral("velmar/c/s0/activate/set"), activate(n)));
    cluster.StopNode(0);
    ASSERT_TRUE(says("MQTT: taking commands", 2)) << bridge.Err().constData();
    EXPECT_TRUE(onNode(1)) << bridge.Err().constData();
    ASSERT_TRUE(cluster.Publish(1, QStringLiteral("velmar/c/s0/activate/set"), activate(6)));
    ASSERT_TRUE(sim.WaitForLines(6, 30000))
        << bridge.Err().constData() << cluster.Log(1).right(3000).constData();
    sim.WaitForLines(7, 1500);
    EXPECT_EQ(sim.Numbers(), (QList<int>{1, 2, 3, 4, 5, 6})) << bridge.Err().constData();
    bridge.Stop();
}
