// SPDX-License-Identifier: MIT
// A broker that loses the bridge's acknowledgement with its connection delivers the command again
// on the next one, as a cluster's other node does after a failover. This broker is a small peer of
// the test's own that speaks just enough MQTT 3.1.1 to do that on cue; the emulator is the sign.
#include "bridgefixture.h"
#include "support/signsimprocess.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

QByteArray remaining(int n)
{
    QByteArray b;
    do {
        char digit = char(n % 128);
        n /= 128;
        if (n > 0)
            digit = char(digit | 0x80);
        b += digit;
    } while (n > 0);
    return b;
}

QByteArray packet(quint8 type, const QByteArray &body)
{
    return char(type) + remaining(int(body.size())) + body;
}

QByteArray u16(int v)
{
    return QByteArray(1, char(v >> 8)) + char(v & 0xff);
}

// One client at a time; answers CONNECT (refusing MQTT 5, so the bridge speaks 3.1.1) and
// SUBSCRIBE, and counts the bridge's PUBACKs.
class FakeBroker {
public:
    FakeBroker()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *c = m_server.nextPendingConnection()) {
                if (m_client)
                    m_client->deleteLater();
                m_client = c;
                m_in.clear();
                QObject::connect(c, &QTcpSocket::readyRead, c, [this, c] {
                    if (c == m_client)
                        read();
                });
            }
        });
    }
    quint16 Port() const { return m_server.serverPort(); }
    int Acked = 0;
    void Publish(int mid, const QByteArray &topic, const QByteArray &payload, bool dup)
    {
        m_client->write(packet(dup ? 0x3a : 0x32, u16(int(topic.size())) + topic + u16(mid) + payload));
        m_client->flush();
    }
    void Drop()
    {
        m_client->abort();
        m_client->deleteLater();
        m_client = nullptr;
    }

private:
    void read()
    {
        m_in += m_client->readAll();
        while (m_in.size() >= 2) {
            int length = 0, shift = 0, at = 1;
            for (; at < m_in.size(); ++at) {
                length |= (quint8(m_in[at]) & 0x7f) << shift;
                shift += 7;
                if (!(quint8(m_in[at]) & 0x80))
                    break;
            }
            if (at >= m_in.size() || m_in.size() < at + 1 + length)
                return;
            const quint8 type = quint8(m_in[0]) >> 4;
            const QByteArray body = m_in.mid(at + 1, length);
            m_in.remove(0, at + 1 + length);
            if (type == 1) {
                // The protocol level follows the protocol name "MQTT".
                const bool v5 = body.size() > 6 && body[6] == 5;
                m_client->write(packet(0x20, v5 ? QByteArray("\x00\x84\x00", 3) : QByteArray("\x00\x00", 2)));
            } else if (type == 8) {
                // One granted QoS 1 for each topic filter.
                int filters = 0;
                for (int i = 2; i + 2 <= body.size();) {
                    i += 2 + ((quint8(body[i]) << 8) | quint8(body[i + 1])) + 1;
                    ++filters;
                }
                m_client->write(packet(0x90, body.left(2) + QByteArray(filters, '\x01')));
            } else if (type == 4) {
                ++Acked;
            } else if (type == 12) {
                m_client->write(packet(0xd0, {}));
            }
        }
    }
    QTcpServer m_server;
    QTcpSocket *m_client = nullptr;
    QByteArray m_in;
};

} // namespace

TEST(Redelivery, ACommandDeliveredAgainAfterTheConnectionWasLostIsNotSentTwice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeBroker broker;
    SignSimProcess sim({QStringLiteral("--json"), QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0")});
    ASSERT_TRUE(sim.Ready);
    BridgeProcess bridge(dir.path());
    bridge.WriteConfig(QStringLiteral("[Bridge]\nListen=127.0.0.1:0\nRetryDelay=0.1\n%1\n"
                                      "[MQTT]\nBroker=mqtt://127.0.0.1:%2\nPrefix=velmar/r\nDiscovery=off\n"
                                      "[Sign s0]\nRoute=tcp 127.0.0.1:%3\nAddress=1\n")
                           .arg(QLatin1String(bridgetest::quickWaits))
                           .arg(broker.Port())
                           .arg(sim.Port(QStringLiteral("127.0.0.1"))));
    ASSERT_TRUE(bridge.Start()) << bridge.Err().constData();
    auto taking = [&](int n) {
        return bridge.WaitFor([&] { return bridge.Err().count("MQTT: taking commands") >= n; }, 30000);
    };
    ASSERT_TRUE(taking(1)) << bridge.Err().constData();

    const QByteArray topic = "velmar/r/s0/activate/set";
    broker.Publish(1, topic, R"({"number":3})", false);
    ASSERT_TRUE(bridge.WaitFor([&] { return broker.Acked >= 1; }, 20000)) << bridge.Err().constData();
    ASSERT_TRUE(sim.WaitForLines(1)) << bridge.Err().constData();

    // The acknowledgement is lost with the connection; the next one brings the command again,
    // then a new one.
    broker.Drop();
    ASSERT_TRUE(taking(2)) << bridge.Err().constData();
    broker.Publish(1, topic, R"({"number":3})", true);
    broker.Publish(2, topic, R"({"number":4})", false);
    ASSERT_TRUE(bridge.WaitFor([&] { return broker.Acked >= 3; }, 20000)) << bridge.Err().constData();
    ASSERT_TRUE(sim.WaitForLines(2)) << bridge.Err().constData();
    // Once the new command has come, the same words are a command of their own again.
    broker.Publish(3, topic, R"({"number":3})", false);
    ASSERT_TRUE(sim.WaitForLines(3)) << bridge.Err().constData();
    EXPECT_EQ(sim.Numbers(), (QList<int>{3, 4, 3})) << bridge.Err().constData();
    EXPECT_TRUE(bridge.Err().contains("the broker delivered again a command taken before the connection was lost"))
        << bridge.Err().constData();
    bridge.Stop();
}
