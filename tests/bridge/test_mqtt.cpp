// SPDX-License-Identifier: MIT
// velmar-bridge on a real mosquitto: commands as topics become the same jobs and frames as the
// HTTP API's, results and states come back, Home Assistant finds the signs, many bridges share one
// broker, and nothing published at QoS 1 is lost to a killed bridge or a restarted broker.
#include "bridgefixture.h"
#include "brokerfixture.h"
#include "support/signsimprocess.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using testsupport::Run;

namespace {

using bridgetest::dryRun;
using bridgetest::quickWaits;

// Text that does not parse gives an empty object, so a malformed message shows up as a failed
// comparison of its fields and not as a crash.
QJsonObject json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// One emulator standing for n signs at 127.0.25.(first) … 127.0.25.(first + n - 1).
std::unique_ptr<SignSimProcess> startSigns(int first, int n)
{
    // Port 0 lets the system choose a free port for each address; Signs() asks the emulator
    // afterwards which one it was.
    QStringList args{QStringLiteral("--json")};
    for (int i = 0; i < n; ++i)
        args << QStringLiteral("--tcp") << QStringLiteral("127.0.25.%1:0").arg(first + i);
    return std::make_unique<SignSimProcess>(args);
}

// The last number of the address is what tells signs apart. The tests here take separate ranges,
// 10 to 11, 12, 14 and 20 to 49, so a new test should choose one that is not in use.
QString signAt(int host)
{
    return QStringLiteral("127.0.25.%1").arg(host);
}

class Mqtt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so a machine without mosquitto reports
        // these tests as skipped and not as failed.
        if (!broker::Installed())
            GTEST_SKIP() << "mosquitto and mosquitto-clients are not installed (scripts/install-deps)";
        ASSERT_TRUE(dir.isValid());
    }

    // A broker in its own folder; more goes into its configuration.
    BrokerProcess &StartBroker(const QString &more = {})
    {
        // The size before the push numbers the folders: the first broker gets broker0, the second
        // broker1, and they share no files.
        brokers.push_back(std::make_unique<BrokerProcess>(
            dir.path() + QStringLiteral("/broker%1").arg(brokers.size()), more));
        // ASSERT_TRUE would not compile here, since it returns without a value and this method
        // returns a reference. A failed start is therefore recorded while the test goes on.
        EXPECT_TRUE(brokers.back()->Start()) << brokers.back()->Log().constData();
        return *brokers.back();
    }

    // The text of signs NAME0 … for the emulator's addresses first … first + n - 1.
    static QString Signs(SignSimProcess &sim, const QString &name, int first, int n)
    {
        QString text;
        for (int i = 0; i < n; ++i)
            text += QStringLiteral("[Sign %1%2]\nRoute=tcp %3:%4\nAddress=%5\n")
                        .arg(name)
                        .arg(i)
                        .arg(signAt(first + i))
                        .arg(sim.Port(signAt(first + i)))
                        .arg(i + 1);
        return text;
    }

    // A bridge in its own folder on broker b with the [MQTT] keys and the rest of the file.
    BridgeProcess &Bridge(const BrokerProcess &b, const QString &prefix, const QString &rest,
                          const QString &mqttKeys = {})
    {
        return Bridge(b.Url(), prefix, rest, mqttKeys);
    }
    // The same on the brokers of a Broker= list.
    BridgeProcess &Bridge(const QString &brokers, const QString &prefix, const QString &rest,
                          const QString &mqttKeys = {})
    {
        const QString home = dir.path() + QStringLiteral("/bridge%1").arg(bridges.size());
        QDir().mkpath(home);
        bridges.push_back(std::make_unique<BridgeProcess>(home));
        BridgeProcess &bridge = *bridges.back();
        bridge.WriteConfig(QStringLiteral("[Bridge]\nListen=127.0.25.1:0\nRetryDelay=0.1\n%1\n"
                                          "[MQTT]\nBroker=%2\nPrefix=%3\n%4\n%5")
                               .arg(QLatin1String(quickWaits), brokers, prefix, mqttKeys, rest));
        return bridge;
    }

    // Runs the event loop until the bridge has said text on standard error.
    static bool Says(BridgeProcess &bridge, const QByteArray &text, int n = 1, int timeoutMs = 20000)
    {
        // Occurrences are counted in everything Err() holds, not just in what arrives after the
        // call, so a repeated message has to be awaited with a higher n.
        return bridge.WaitFor([&] { return bridge.Err().count(text) >= n; }, timeoutMs);
    }

    // Members are destroyed in reverse order: the bridges go first, then the brokers, and last the
    // folder in which their files lie.
    QTemporaryDir dir;
    // Holding pointers keeps the references given out by StartBroker() and Bridge() valid when a
    // second broker or bridge makes a vector grow.
    std::vector<std::unique_ptr<BrokerProcess>> brokers;
    std::vector<std::unique_ptr<BridgeProcess>> bridges;
};

} // namespace

TEST(MqttConfig, CheckNamesEachFaultWithFileAndLine)
{
    QTemporaryDir dir;
    BridgeProcess bridge(dir.path());
    const QString open = dir.path() + QStringLiteral("/open.pw"),
                  closed = dir.path() + QStringLiteral("/closed.pw");
    testsupport::WriteAll(open, "secret\n");
    testsupport::WriteAll(closed, "secret\n");
    QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner);
    bridge.WriteConfig(QStringLiteral("[MQTT]\n"
                                      "Broker=tcp://127.0.25.1:1883\n" // 2
                                      "Prefix=velmar/all\n"            // 3
                                      "PasswordFile=open.pw\n"         // 4
                                      "Username=u\n"
                                      "QueueLimit=0\n" // 6
                                      "Colour=red\n"   // 7
                                      "[Sign a]\nRoute=tcp 127.0.25.9:23\n"));
    const auto r = bridge.Tool({QStringLiteral("check")});
    EXPECT_EQ(r.exitCode, 1);
    const QString out = QString::fromUtf8(r.out);
    for (const auto &[line, words] : std::initializer_list<std::pair<int, const char *>>{
             {2, "Broker takes mqtt://ADDRESS:PORT or mqtts://ADDRESS:PORT"},
             {3, "Prefix takes two or more topic levels"},
             {4, "PasswordFile"},
             {6, "QueueLimit takes a whole number from 1 to 1000000"},
             {7, "unknown key Colour in [MQTT]"}})
        EXPECT_TRUE(out.contains(
            QStringLiteral("%1:%2: %3").arg(bridge.Config()).arg(line).arg(QLatin1String(words))))
            << line << "\n"
            << r.out.constData();
    EXPECT_TRUE(
        out.contains(QStringLiteral("open.pw may be read or changed by others than its owner (chmod 600")));

    bridge.WriteConfig(
        QStringLiteral("[MQTT]\nBroker=mqtt://127.0.25.1:1883\nPrefix=velmar/shop\nUsername=u\n"
                       "PasswordFile=closed.pw\n[Sign a]\nRoute=tcp 127.0.25.9:23\n"));
    const auto good = bridge.Tool({QStringLiteral("check")});
    EXPECT_EQ(good.exitCode, 0) << good.out.constData();
}

// A fault in a list of brokers is named by its place; a good list passes.
TEST(MqttConfig, BrokerListNamesABadUrlByItsPlace)
{
    QTemporaryDir dir;
    BridgeProcess bridge(dir.path());
    struct TCase {
        const char *Brokers;
        const char *Says; // empty: no fault
    };
    const TCase cases[] = {
        {"mqtt://127.0.25.1:1883, mqtt://127.0.25.2:1883,mqtt://127.0.25.3", ""},
        {"mqtts://127.0.25.1, mqtts://127.0.25.2:8884", ""},
        {"mqtt://127.0.25.1:1883, mqtt://broker.local:1883",
         "Broker URL 2 of 2 takes mqtt://ADDRESS:PORT or mqtts://ADDRESS:PORT, the address dotted-decimal, "
         "not \"mqtt://broker.local:1883\""},
        {"mqtt://127.0.25.1:1883, mqtt://127.0.25.2:70000, mqtt://127.0.25.3",
         "Broker URL 2 of 3 takes mqtt://ADDRESS:PORT"},
        {"mqtt://127.0.25.1:1883,,mqtt://127.0.25.3", "Broker URL 2 of 3 is empty"},
        {"mqtt://127.0.25.1:1883,", "Broker URL 2 of 2 is empty"},
        {"mqtt://127.0.25.1:1883, mqtts://127.0.25.2",
         "Broker URL 2 of 2 is mqtts:// but the URLs before it are mqtt://"},
        {"mqtt://127.0.25.1, mqtt://127.0.25.1:1883", "Broker URL 2 of 2 names 127.0.25.1:1883 again"},
        {"tcp://127.0.25.1:1883", "Broker takes mqtt://ADDRESS:PORT"},
    };
    for (const TCase &c : cases) {
        bridge.WriteConfig(QStringLiteral("[MQTT]\nBroker=%1\nPrefix=velmar/shop\n[Sign a]\nRoute=tcp "
                                          "127.0.25.9:23\n")
                               .arg(QLatin1String(c.Brokers)));
        const auto r = bridge.Tool({QStringLiteral("check")});
        if (!*c.Says) {
            EXPECT_EQ(r.exitCode, 0) << c.Brokers << "\n" << r.out.constData();
            continue;
        }
        EXPECT_EQ(r.exitCode, 1) << c.Brokers;
        EXPECT_TRUE(
            r.out.contains(QStringLiteral("%1:2: %2").arg(bridge.Config(), QLatin1String(c.Says)).toUtf8()))
            << c.Brokers << "\n"
            << r.out.constData();
    }
}

// Commands to a sign and a group reach the sign as velmarctl's frames; results, states,
// discovery and the status come back; bad payloads are answered and send nothing.
TEST_F(Mqtt, CommandsBecomeJobsAndAnswersComeBack)
{
    BrokerProcess &b = StartBroker();
    auto sim = startSigns(10, 2);
    ASSERT_TRUE(sim->Ready);
    BridgeProcess &bridge = Bridge(b, QStringLiteral("velmar/t"),
                                   Signs(*sim, QStringLiteral("s"), 10, 2) + "[Group both]\nSigns=s0, s1\n",
                                   QStringLiteral("PayloadLimit=1024\nActivateMessage=5\n"));
    Subscriber sub(b, {QStringLiteral("velmar/t/#"), QStringLiteral("homeassistant/#")});
    ASSERT_TRUE(sub.Ready);
    ASSERT_TRUE(bridge.Start()) << bridge.Err().constData();
    ASSERT_TRUE(sub.WaitOn(QStringLiteral("velmar/t/status"), 1));
    EXPECT_EQ(sub.On(QStringLiteral("velmar/t/status")).last(), "online");

    // Plain block lines, a bare value, and JSON for a group.
    ASSERT_TRUE(b.Publish(QStringLiteral("velmar/t/s0/send/set"), "Scroll \\Hello\\.\nScroll \\World\\.\n"));
    ASSERT_TRUE(b.Publish(QStringLiteral("velmar/t/s0/scroll-speed/set"), "3"));
    ASSERT_TRUE(b.Publish(QStringLiteral("velmar/t/group/both/activate/set"), R"({"number":2})"));
    ASSERT_TRUE(sim->WaitForLines(4)) << bridge.Err().constData();
    const QList<QJsonObject> frames = sim->Json();
    ASSERT_EQ(frames.size(), 4);
    auto bytes = [](const QJsonObject &f) {
        return QByteArray::fromHex(f.value(QStringLiteral("bytes")).toString().toLatin1());
    };
    // The two signs are served side by side, each in the order of its commands.
    QList<QByteArray> got,
        expected{dryRun({"send", "-", "--address", "1"}, "Scroll \\Hello\\.\r\nScroll \\World\\.\r\n"),
                 dryRun({"scroll-speed", "--address", "1", "3"}),
                 dryRun({"activate", "--address", "1", "--number", "2"}),
                 dryRun({"activate", "--address", "2", "--number", "2"})};
    for (const QJsonObject &f : frames)
        if (f.value(QStringLiteral("address")).toInt() == 1)
            got.append(bytes(f));
    for (const QJsonObject &f : frames)
        if (f.value(QStringLiteral("address")).toInt() == 2)
            got.append(bytes(f));
    EXPECT_EQ(got, expected);
    ASSERT_TRUE(sub.WaitOn(QStringLiteral("velmar/t/s0/result"), 3));
    ASSERT_TRUE(sub.WaitOn(QStringLiteral("velmar/t/s1/result"), 1));
    const QJsonObject sent = json(sub.On(QStringLiteral("velmar/t/s0/result")).first());
    EXPECT_EQ(sent.value(QStringLiteral("result")), QStringLiteral("sent"));
    EXPECT_EQ(sent.value(QStringLiteral("command")), QStringLiteral("send"));
    EXPECT_FALSE(sent.value(QStringLiteral("job")).toString().isEmpty());
    // The job is the API's too.
    const QByteArray token = bridge.AddToken(QStringLiteral("ci"));
    EXPECT_EQ(bridge
                  .Call("GET", QStringLiteral("/api/v1/jobs/") + sent.value(QStringLiteral("job")).toString(),
                        token)
                  .Json.value(QStringLiteral("state")),
              QStringLiteral("sent"));

    // The state is retained: a newcomer sees the last job.
    {
        Subscriber late(b, {QStringLiteral("velmar/t/s0/state")});
        ASSERT_TRUE(late.WaitOn(QStringLiteral("velmar/t/s0/state"), 1));
        const QJsonObject state = json(late.On(QStringLiteral("velmar/t/s0/state")).last());
        EXPECT_EQ(state.value(QStringLiteral("command")), QStringLiteral("activate"));
        EXPECT_EQ(state.value(QStringLiteral("result")), QStringLiteral("sent"));
        EXPECT_FALSE(state.value(QStringLiteral("finished")).toString().isEmpty());
    }

    // Discovery: five entities per sign, each with its own id, available with the bridge.
    QSet<QString> ids;
    for (const char *sign : {"s0", "s1"})
        for (const char *topic : {"text/velmar_2ft__%1/message", "button/velmar_2ft__%1/activate",
                                  "number/velmar_2ft__%1/scroll_speed", "number/velmar_2ft__%1/flash_rate",
                                  "sensor/velmar_2ft__%1/result"}) {
            const QString t = QStringLiteral("homeassistant/") +
                              QLatin1String(topic).arg(QLatin1String(sign)) + QStringLiteral("/config");
            ASSERT_TRUE(sub.WaitOn(t, 1)) << qPrintable(t);
            const QJsonObject config = json(sub.On(t).last());
            ids.insert(config.value(QStringLiteral("unique_id")).toString());
            EXPECT_EQ(config.value(QStringLiteral("availability_topic")), QStringLiteral("velmar/t/status"));
        }
    EXPECT_EQ(ids.size(), 10);
    // Home Assistant come online again is told everything again.
    const QString sensor = QStringLiteral("homeassistant/sensor/velmar_2ft__s1/result/config");
    const qsizetype told = sub.On(sensor).size();
    ASSERT_TRUE(b.Publish(QStringLiteral("homeassistant/status"), "online"));
    ASSERT_TRUE(sub.WaitOn(sensor, int(told) + 1));
    EXPECT_EQ(json(sub.On(QStringLiteral("homeassistant/button/velmar_2ft__s0/activate/config")).last())
                  .value(QStringLiteral("payload_press")),
              QStringLiteral("{\"number\":5}"));

    // Bad payloads: each answered with the reason, none sent.
    const struct {
        const char *Command;
        QByteArray Payload;
        const char *Reason;
    } bad[] = {
        {"scroll-speed", R"({"speed":)", "the payload is not JSON"},
        {"activate", "2", "the payload of activate is JSON with the fields of its request"},
        {"send", "Scroll \\\xff\xfe\\.", "the payload is not UTF-8"},
        {"send", QByteArray(2000, 'x'), "the payload is 2000 bytes, over the limit of 1024"},
        {"scroll-speed", "9", "field \"speed\" takes a whole number from 0 to 3, not \"9\""},
        {"send", R"({"lines":["Scroll \\x\\."],"colour":"red"})", "unknown field \"colour\""},
        // A text that would end the frame, and lines that do not parse: refused, never skipped.
        {"send", R"({"lines":["Scroll \\a\u0012b\\."]})", "line 1, column 10: U+0012 is a control character"},
        {"send", "Scroll \\ok\\.\ngarbage line", "line 2 does not parse"},
        {"blink", "1", "no command is called \"blink\""},
    };
    for (const auto &c : bad)
        ASSERT_TRUE(b.Publish(QStringLiteral("velmar/t/s1/%1/set").arg(QLatin1String(c.Command)), c.Payload));
    ASSERT_TRUE(sub.WaitOn(QStringLiteral("velmar/t/s1/result"), 1 + int(std::size(bad))));
    const QList<QByteArray> answers = sub.On(QStringLiteral("velmar/t/s1/result")).mid(1);
    for (size_t i = 0; i < std::size(bad); ++i) {
        const QJsonObject a = json(answers[qsizetype(i)]);
        EXPECT_EQ(a.value(QStringLiteral("result")), QStringLiteral("refused")) << bad[i].Command;
        EXPECT_TRUE(a.value(QStringLiteral("reason")).toString().contains(QLatin1String(bad[i].Reason)))
            << bad[i].Command << ": " << qPrintable(a.value(QStringLiteral("reason")).toString());
        // A fault in a message line is placed as the API places it.
        if (QByteArray(bad[i].Reason).startsWith("line 1, column 10")) {
            const QJsonObject p = a.value(QStringLiteral("problems")).toArray().first().toObject();
            EXPECT_EQ(p.value(QStringLiteral("field")), QStringLiteral("lines"));
            EXPECT_EQ(p.value(QStringLiteral("column")).toInt(), 10);
        }
    }
    EXPECT_EQ(sim->Lines().size(), 4);

    // Stopped, it says offline; started again without s1, Home Assistant forgets s1.
    const QString gone = QStringLiteral("homeassistant/sensor/velmar_2ft__s1/result/config");
    const qsizetype announced = sub.On(gone).size();
    bridge.Stop();
    ASSERT_TRUE(
        sub.WaitFor([&] { return sub.On(QStringLiteral("velmar/t/status")).last() == "offline"; }, 10000));
    bridge.WriteConfig(QString::fromUtf8(testsupport::ReadAll(bridge.Config()))
                           .replace(QStringLiteral("[Group both]\nSigns=s0, s1\n"), QString())
                           .section(QStringLiteral("[Sign s1]"), 0, 0));
    ASSERT_TRUE(bridge.Start()) << bridge.Err().constData();
    ASSERT_TRUE(sub.WaitFor([&] { return sub.On(gone).size() > announced; }, 20000));
    EXPECT_EQ(sub.On(gone).last(), "(null)"); // an empty retained message
    ASSERT_TRUE(
        sub.WaitFor([&] { return sub.On(QStringLiteral("velmar/t/status")).last() == "online"; }, 10000));
    Subscriber late(b, {QStringLiteral("homeassistant/#")});
    ASSERT_TRUE(late.WaitOn(QStringLiteral("homeassistant/sensor/velmar_2ft__s0/result/config"), 1));
    EXPECT_FALSE(late.Has(gone));
}

// Killed, the bridge gets at its return what was published meanwhile, through a broker restart;
// while the broker is away the API goes on serving and the bridge comes back by itself.
TEST_F(Mqtt, NothingPublishedAtQos1IsLost)
{
    BrokerProcess &b = StartBroker();
    auto sim = startSigns(12, 1);
    ASSERT_TRUE(sim->Ready);
    BridgeProcess &bridge = Bridge(b, QStringLiteral("velmar/p"), Signs(*sim, QStringLiteral("s"), 12, 1));
    const QByteArray token = bridge.AddToken(QStringLiteral("ci"));
    ASSERT_TRUE(bridge.Start()) << bridge.Err().constData();
    // Killed before the broker has its subscriptions, the session would hold nothing.
    ASSERT_TRUE(Says(bridge, "MQTT: taking commands on velmar/p/+/+/set"));

    bridge.Kill();
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(
            b.Publish(QStringLiteral("velmar/p/s0/send/set"),
                      QStringLiteral(R"({"lines":["Scroll \\Message %1\\."],"number":%1})").arg(n).toUtf8()));
    // The broker keeps them through its own restart.
    b.Stop();
    ASSERT_TRUE(bridge.Start()) << bridge.Err().constData();
    ASSERT_TRUE(Says(bridge, "is away"));
    EXPECT_EQ(bridge.Call("GET", QStringLiteral("/api/v1/signs"), token).Status, 200);
    EXPECT_EQ(sim->Lines().size(), 0);
    ASSERT_TRUE(b.Start()) << b.Log().constData();
    ASSERT_TRUE(sim->WaitForLines(3, 30000)) << bridge.Err().constData();
    EXPECT_EQ(sim->Numbers(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(bridge.Err().count("is away"), 1) << bridge.Err().constData();

    // A broker restarted under a running bridge: it comes back and takes what follows.
    b.Stop();
    ASSERT_TRUE(b.Start());
    ASSERT_TRUE(Says(bridge, "MQTT: taking commands", 2, 30000)) << bridge.Err().constData();
    ASSERT_TRUE(b.Publish(QStringLiteral("velmar/p/s0/scroll-speed/set"), "1"));
    ASSERT_TRUE(sim->WaitForLines(4));
}

// Three bridges, thirty signs, one broker: a sign's command reaches its own bridge only, and
// velmar/all every sign once.
TEST_F(Mqtt, ManyBridgesShareOneBroker)
{
    BrokerProcess &b = StartBroker();
    auto sim = startSigns(20, 30);
    ASSERT_TRUE(sim->Ready);
    const QStringList sites{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    for (int i = 0; i < 3; ++i) {
        // Bridge a gets the hosts 20 to 29, b 30 to 39 and c 40 to 49. The sign names s0 to s9
        // repeat at each of them, so only the prefix keeps their topics apart.
        BridgeProcess &bridge = Bridge(b, QStringLiteral("velmar/") + sites[i],
                                       Signs(*sim, QStringLiteral("s"), 20 + 10 * i, 10));
        ASSERT_TRUE(bridge.Start()) << bridge.Err().constData();
    }
    // All three must have subscribed before anything is published; otherwise a command to every
    // sign could miss a bridge that is still connecting.
    for (auto &bridge : bridges)
        ASSERT_TRUE(Says(*bridge, "MQTT: taking commands"));

    ASSERT_TRUE(b.Publish(QStringLiteral("velmar/b/s5/activate/set"), R"({"number":3})"));
    ASSERT_TRUE(sim->WaitForLines(1));
    const QString where = sim->Json().first().value(QStringLiteral("sign")).toString();
    // Bridge b begins at host 30, so its s5 is 127.0.25.35. The emulator reports address and port,
    // hence the colon.
    EXPECT_TRUE(where.startsWith(signAt(35) + u':')) << qPrintable(where);

    ASSERT_TRUE(b.Publish(QStringLiteral("velmar/all/activate/set"), R"({"number":4})"));
    // One frame from the single command and thirty from velmar/all.
    ASSERT_TRUE(sim->WaitForLines(31, 30000));
    QMap<QString, int> reached;
    // The first frame, from the command to s5 alone, is left out; the port is cut off so that the
    // count is by address.
    for (const QJsonObject &f : sim->Json().mid(1))
        ++reached[f.value(QStringLiteral("sign")).toString().section(u':', 0, 0)];
    EXPECT_EQ(reached.size(), 30);
    for (auto it = reached.begin(); it != reached.end(); ++it)
        EXPECT_EQ(it.value(), 1) << qPrintable(it.key());
    // Nothing more comes.
    sim->WaitForLines(32, 1000);
    // The wait above may run out without failing the test; this count is what decides.
    EXPECT_EQ(sim->Lines().size(), 31);
}

// A flood is taken up to the bound and the rest answered; a wrong password is told once and
// tried again, with the API serving meanwhile.
TEST_F(Mqtt, FloodsAndRefusalsAreAnswered)
{
    BrokerProcess &b = StartBroker();
    // A sign nobody answers for: its jobs stay waiting.
    BridgeProcess &bridge = Bridge(b, QStringLiteral("velmar/f"),
                                   QStringLiteral("[Sign s0]\nRoute=tcp 127.0.25.250:9\nAddress=1\n"),
                                   QStringLiteral("QueueLimit=3\n"));
    // Replaces the short delay that Bridge() writes. With it, jobs could use up their tries during
    // the test and make room in the queue, and the number of refusals would no longer be fixed.
    bridge.WriteConfig(
        QString::fromUtf8(testsupport::ReadAll(bridge.Config()))
            .replace(QStringLiteral("RetryDelay=0.1"), QStringLiteral("RetryDelay=600\nRetries=100")));
    Subscriber sub(b, {QStringLiteral("velmar/f/s0/result")});
    ASSERT_TRUE(sub.Ready);
    ASSERT_TRUE(bridge.Start()) << bridge.Err().constData();
    ASSERT_TRUE(Says(bridge, "MQTT: taking commands"));
    // Ten values running 0, 1, 2, 3, 0 and so on. Each is a valid speed, so only the queue limit
    // can be a reason to refuse.
    QByteArray lines;
    for (int i = 0; i < 10; ++i)
        lines += QByteArray::number(i % 4) + '\n';
    // With -l mosquitto_pub sends each line of its input as a message of its own, so ten commands
    // arrive over one connection.
    ASSERT_EQ(testsupport::Run(
                  QStringLiteral("mosquitto_pub"),
                  b.ClientArgs() + QStringList{"-q", "1", "-t", "velmar/f/s0/scroll-speed/set", "-l"}, lines)
                  .exitCode,
              0);
    // Ten commands less the three that QueueLimit lets wait leaves seven refusals. The three
    // waiting jobs have no result yet.
    ASSERT_TRUE(sub.WaitOn(QStringLiteral("velmar/f/s0/result"), 7));
    for (const QByteArray &a : sub.On(QStringLiteral("velmar/f/s0/result")))
        EXPECT_TRUE(json(a).value(QStringLiteral("reason")).toString().contains(QStringLiteral("its limit")))
            << a.constData();
    // Gives an eighth answer a second to turn up; the exact count follows.
    sub.WaitOn(QStringLiteral("velmar/f/s0/result"), 8, 1000);
    EXPECT_EQ(sub.On(QStringLiteral("velmar/f/s0/result")).size(), 7);
    EXPECT_EQ(bridge.Err().count("queued (scroll-speed)"), 3);

    // A broker with users, and a wrong password.
    const QString users = dir.path() + QStringLiteral("/users");
    // -c creates the file and -b takes the password from the command line, so nothing prompts for
    // it.
    ASSERT_EQ(
        testsupport::Run(QStringLiteral("mosquitto_passwd"), QStringList{"-b", "-c", users, "site", "right"})
            .exitCode,
        0);
    BrokerProcess &guarded = StartBroker(QStringLiteral("password_file ") + users);
    const QString pw = dir.path() + QStringLiteral("/pw");
    testsupport::WriteAll(pw, "wrong\n");
    // Mode 0600, since the bridge's check objects to a password file that others may read.
    QFile::setPermissions(pw, QFile::ReadOwner | QFile::WriteOwner);
    BridgeProcess &refused = Bridge(guarded, QStringLiteral("velmar/g"),
                                    QStringLiteral("[Sign s0]\nRoute=tcp 127.0.25.250:9\nAddress=1\n"),
                                    QStringLiteral("Username=site\nPasswordFile=%1\n").arg(pw));
    const QByteArray token = refused.AddToken(QStringLiteral("ci"));
    ASSERT_TRUE(refused.Start()) << refused.Err().constData();
    ASSERT_TRUE(Says(refused, "refused the connection"));
    // Tried again after 1 s and 2 s, told once.
    refused.WaitFor([] { return false; }, 3500);
    // The condition of the wait above never holds, so the full 3.5 s pass. With pauses of 1 s and
    // 2 s the attempts fall at about 0, 1 and 3 s, and only the first may be told.
    EXPECT_EQ(refused.Err().count("refused the connection"), 1) << refused.Err().constData();
    // The password is itself the word "wrong", so no message of the bridge may use that word, or
    // this fails without a leak.
    EXPECT_FALSE(refused.Err().contains("wrong")) << "the password is in the log";
    EXPECT_EQ(refused.Call("GET", QStringLiteral("/api/v1/signs"), token).Status, 200);
    // The broker's own log proves that the bridge did try again, which its single line of output
    // cannot show.
    EXPECT_GE(guarded.Log().count("not authorised"), 2) << guarded.Log().constData();
}

// mqtts: the broker's certificate is checked against CaFile, and a broker the bridge cannot
// trust gets nothing.
TEST_F(Mqtt, TlsBrokerIsCheckedAgainstItsAuthority)
{
    const QString d = dir.path();
    auto openssl = [](const QStringList &args) {
        return testsupport::Run(QStringLiteral("openssl"), args).exitCode == 0;
    };
    testsupport::WriteAll(d + QStringLiteral("/ext"), "subjectAltName=IP:127.0.25.1\n");
    ASSERT_TRUE(openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "/ca.key", "-out",
                         d + "/ca.pem", "-days", "2", "-subj", "/CN=test authority"}));
    ASSERT_TRUE(openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "/server.key", "-out",
                         d + "/server.csr", "-subj", "/CN=127.0.25.1"}));
    ASSERT_TRUE(
        openssl({"x509", "-req", "-in", d + "/server.csr", "-CA", d + "/ca.pem", "-CAkey", d + "/ca.key",
                 "-CAcreateserial", "-out", d + "/server.pem", "-days", "2", "-extfile", d + "/ext"}));
    BrokerProcess &b = StartBroker(
        QStringLiteral("cafile %1/ca.pem\ncertfile %1/server.pem\nkeyfile %1/server.key\n").arg(d));
    auto sim = startSigns(14, 1);
    ASSERT_TRUE(sim->Ready);
    const QString tlsUrl = b.Url().replace(QStringLiteral("mqtt://"), QStringLiteral("mqtts://"));
    auto tlsBridge = [&](const QString &prefix, const QString &ca) -> BridgeProcess & {
        BridgeProcess &bridge = Bridge(b, prefix, Signs(*sim, QStringLiteral("s"), 14, 1), ca);
        bridge.WriteConfig(QString::fromUtf8(testsupport::ReadAll(bridge.Config())).replace(b.Url(), tlsUrl));
        return bridge;
    };
    BridgeProcess &trusting =
        tlsBridge(QStringLiteral("velmar/tls"), QStringLiteral("CaFile=%1/ca.pem\n").arg(d));
    BridgeProcess &doubting = tlsBridge(QStringLiteral("velmar/doubt"), {});
    ASSERT_TRUE(trusting.Start()) << trusting.Err().constData();
    ASSERT_TRUE(doubting.Start()) << doubting.Err().constData();
    ASSERT_TRUE(Says(trusting, "MQTT: taking commands")) << trusting.Err().constData();
    // Told with the reason, not as a broker away.
    ASSERT_TRUE(Says(doubting,
                     "failed TLS: its certificate is refused: self-signed certificate in certificate chain"))
        << doubting.Err().constData();
    const QStringList ca{QStringLiteral("--cafile"), d + QStringLiteral("/ca.pem")};
    for (int n = 1; n <= 5; ++n)
        ASSERT_TRUE(
            b.Publish(QStringLiteral("velmar/tls/s0/send/set"),
                      QStringLiteral(R"({"lines":["Scroll \\Message %1\\."],"number":%1})").arg(n).toUtf8(),
                      false, ca));
    ASSERT_TRUE(b.Publish(QStringLiteral("velmar/doubt/s0/send/set"), "Scroll \\Not this\\.", false, ca));
    ASSERT_TRUE(sim->WaitForLines(5)) << trusting.Err().constData();
    sim->WaitForLines(6, 1000);
    EXPECT_EQ(sim->Lines().size(), 5);
    EXPECT_FALSE(doubting.Err().contains("MQTT: connected"));

    // A certificate of the right authority for another address.
    testsupport::WriteAll(d + QStringLiteral("/ext"), "subjectAltName=IP:127.0.25.99\n");
    ASSERT_TRUE(openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "/other.key", "-out",
                         d + "/other.csr", "-subj", "/CN=elsewhere"}));
    ASSERT_TRUE(
        openssl({"x509", "-req", "-in", d + "/other.csr", "-CA", d + "/ca.pem", "-CAkey", d + "/ca.key",
                 "-CAcreateserial", "-out", d + "/other.pem", "-days", "2", "-extfile", d + "/ext"}));
    BrokerProcess &elsewhere =
        StartBroker(QStringLiteral("cafile %1/ca.pem\ncertfile %1/other.pem\nkeyfile %1/other.key\n").arg(d));
    BridgeProcess &misnamed =
        Bridge(elsewhere, QStringLiteral("velmar/name"), Signs(*sim, QStringLiteral("s"), 14, 1),
               QStringLiteral("CaFile=%1/ca.pem\n").arg(d));
    misnamed.WriteConfig(
        QString::fromUtf8(testsupport::ReadAll(misnamed.Config()))
            .replace(
                elsewhere.Url(),
                QString(elsewhere.Url()).replace(QStringLiteral("mqtt://"), QStringLiteral("mqtts://"))));
    ASSERT_TRUE(misnamed.Start()) << misnamed.Err().constData();
    ASSERT_TRUE(Says(misnamed, "failed TLS")) << misnamed.Err().constData();
    EXPECT_TRUE(misnamed.Err().contains("mismatch")) << misnamed.Err().constData();
}

// Several brokers: the bridge takes the first that answers, moves on to the next when its broker
// goes, round to the first again, and says each time which one it is on.
TEST_F(Mqtt, BrokerListFailsOverInOrder)
{
    // The first broker of the list is not there when the bridge starts.
    BrokerProcess &first = StartBroker();
    first.Stop();
    BrokerProcess &second = StartBroker();
    auto sim = startSigns(15, 1);
    ASSERT_TRUE(sim->Ready);
    BridgeProcess &bridge = Bridge(first.Url() + QStringLiteral(", ") + second.Url(),
                                   QStringLiteral("velmar/o"), Signs(*sim, QStringLiteral("s"), 15, 1));
    ASSERT_TRUE(bridge.Start()) << bridge.Err().constData();
    ASSERT_TRUE(Says(bridge, "MQTT: taking commands")) << bridge.Err().constData();
    EXPECT_TRUE(
        bridge.Err().contains(
            QStringLiteral("the broker at 127.0.25.1:%1 is away").arg(first.Port()).toUtf8() + " (") &&
        bridge.Err().contains(QStringLiteral("trying %1 next").arg(second.Url()).toUtf8()))
        << bridge.Err().constData();
    EXPECT_TRUE(
        bridge.Err().contains(QStringLiteral("connected to %1 as velmar-bridge-velmar_2fo (broker 2 of 2)")
                                  .arg(second.Url())
                                  .toUtf8()))
        << bridge.Err().constData();
    ASSERT_TRUE(second.Publish(QStringLiteral("velmar/o/s0/activate/set"), R"({"number":1})"));
    ASSERT_TRUE(sim->WaitForLines(1)) << bridge.Err().constData();

    // The second goes: back round to the first, which takes the commands from then on.
    ASSERT_TRUE(first.Start()) << first.Log().constData();
    second.Stop();
    ASSERT_TRUE(Says(bridge, "MQTT: taking commands", 2, 30000)) << bridge.Err().constData();
    EXPECT_TRUE(
        bridge.Err().contains(QStringLiteral("connected to %1 as velmar-bridge-velmar_2fo (broker 1 of 2)")
                                  .arg(first.Url())
                                  .toUtf8()))
        << bridge.Err().constData();
    ASSERT_TRUE(first.Publish(QStringLiteral("velmar/o/s0/activate/set"), R"({"number":2})"));
    ASSERT_TRUE(sim->WaitForLines(2)) << bridge.Err().constData();
    EXPECT_EQ(sim->Numbers(), (QList<int>{1, 2}));
}

// Sites whose prefixes differ only in their first level keep their own sessions, so every
// command reaches its site; a second client with a bridge's ClientId is told once, not fought.
TEST_F(Mqtt, SitesOnOneBrokerKeepTheirOwnSessions)
{
    BrokerProcess &b = StartBroker();
    auto sim = startSigns(16, 2);
    ASSERT_TRUE(sim->Ready);
    BridgeProcess &a = Bridge(
        b, QStringLiteral("siteA/velmar"),
        QStringLiteral("[Sign s]\nRoute=tcp %1:%2\nAddress=1\n").arg(signAt(16)).arg(sim->Port(signAt(16))));
    BridgeProcess &c = Bridge(
        b, QStringLiteral("siteB/velmar"),
        QStringLiteral("[Sign s]\nRoute=tcp %1:%2\nAddress=2\n").arg(signAt(17)).arg(sim->Port(signAt(17))));
    for (BridgeProcess *bridge : {&a, &c}) {
        ASSERT_TRUE(bridge->Start()) << bridge->Err().constData();
        ASSERT_TRUE(Says(*bridge, "MQTT: taking commands")) << bridge->Err().constData();
    }
    for (int n = 1; n <= 20; ++n)
        ASSERT_TRUE(b.Publish(QStringLiteral("siteA/velmar/s/activate/set"),
                              QStringLiteral(R"({"number":%1})").arg(n).toUtf8()));
    ASSERT_TRUE(b.Publish(QStringLiteral("siteB/velmar/s/activate/set"), R"({"number":1})"));
    ASSERT_TRUE(sim->WaitForLines(21)) << a.Err().constData() << c.Err().constData();
    QList<int> expected;
    for (int n = 1; n <= 20; ++n)
        expected.append(n);
    EXPECT_EQ(sim->Numbers(1), expected);
    EXPECT_FALSE(a.Err().contains("another client")) << a.Err().constData();

    // A third bridge given site A's ClientId: neither takes the session back at once, and each
    // says why once.
    const QByteArray id = QRegularExpression(QStringLiteral("as ([^\\s,]+)"))
                              .match(QString::fromUtf8(a.Err()))
                              .captured(1)
                              .toUtf8();
    ASSERT_EQ(id, "velmar-bridge-siteA_2fvelmar");
    BridgeProcess &twin =
        Bridge(b, QStringLiteral("siteC/velmar"), QStringLiteral("[Sign s]\nRoute=tcp 127.0.25.250:9\n"),
               QStringLiteral("ClientId=%1\n").arg(QLatin1String(id)));
    ASSERT_TRUE(twin.Start()) << twin.Err().constData();
    for (BridgeProcess *bridge : {&a, &twin})
        ASSERT_TRUE(Says(*bridge, "another client has the ClientId velmar-bridge-siteA_2fvelmar", 1, 30000))
            << bridge->Err().constData();
    // Once more each, and not told again.
    for (BridgeProcess *bridge : {&a, &twin}) {
        const int connections = int(bridge->Err().count("MQTT: connected"));
        ASSERT_TRUE(Says(*bridge, "MQTT: connected", connections + 1, 30000));
    }
    for (BridgeProcess *bridge : {&a, &twin})
        EXPECT_EQ(bridge->Err().count("another client"), 1) << bridge->Err().constData();
}

// A command published retained is answered "refused" once, through restarts, and never sent.
TEST_F(Mqtt, RetainedCommandsAreRefusedNotRun)
{
    BrokerProcess &b = StartBroker();
    auto sim = startSigns(18, 1);
    ASSERT_TRUE(sim->Ready);
    BridgeProcess &bridge = Bridge(b, QStringLiteral("velmar/r"), Signs(*sim, QStringLiteral("s"), 18, 1));
    Subscriber sub(b, {QStringLiteral("velmar/r/s0/result")});
    ASSERT_TRUE(sub.Ready);
    ASSERT_TRUE(bridge.Start()) << bridge.Err().constData();
    ASSERT_TRUE(Says(bridge, "MQTT: taking commands"));
    // One while the bridge listens, one while it is away.
    ASSERT_TRUE(b.Publish(QStringLiteral("velmar/r/s0/activate/set"), R"({"number":2})", true));
    ASSERT_TRUE(sub.WaitOn(QStringLiteral("velmar/r/s0/result"), 1));
    bridge.Stop();
    ASSERT_TRUE(b.Publish(QStringLiteral("velmar/r/s0/scroll-speed/set"), "2", true));
    for (int start = 0; start < 2; ++start) {
        ASSERT_TRUE(bridge.Start()) << bridge.Err().constData();
        ASSERT_TRUE(Says(bridge, "MQTT: taking commands"));
        // A plain command after them shows that they have been seen.
        ASSERT_TRUE(b.Publish(QStringLiteral("velmar/r/s0/activate/set"), R"({"number":9})"));
        ASSERT_TRUE(sim->WaitForLines(start + 1)) << bridge.Err().constData();
        ASSERT_TRUE(sub.WaitOn(QStringLiteral("velmar/r/s0/result"), 3 + start));
        bridge.Stop();
    }
    for (const QJsonObject &f : sim->Json())
        EXPECT_EQ(f.value(QStringLiteral("number")).toInt(), 9);
    QStringList refused;
    for (const QByteArray &a : sub.On(QStringLiteral("velmar/r/s0/result"))) {
        const QJsonObject r = json(a);
        if (r.value(QStringLiteral("result")).toString() == u"refused") {
            refused.append(r.value(QStringLiteral("command")).toString());
            EXPECT_TRUE(
                r.value(QStringLiteral("reason")).toString().contains(QStringLiteral("published retained")))
                << a.constData();
        }
    }
    EXPECT_EQ(refused, (QStringList{QStringLiteral("activate"), QStringLiteral("scroll-speed")}));
}

namespace {

// The most memory the process has held, in KiB.
qint64 peakKiB(qint64 pid)
{
    const QByteArray status = testsupport::ReadAll(QStringLiteral("/proc/%1/status").arg(pid));
    const auto m =
        QRegularExpression(QStringLiteral("VmHWM:\\s*(\\d+) kB")).match(QString::fromLatin1(status));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

} // namespace

// The bridge tells the broker the largest packet it takes: a payload far over PayloadLimit never
// reaches it, so its memory stays where it was, and the commands after it are served.
TEST_F(Mqtt, AnOversizedPublishNeverReachesTheBridge)
{
    BrokerProcess &b = StartBroker();
    auto sim = startSigns(19, 1);
    ASSERT_TRUE(sim->Ready);
    BridgeProcess &bridge = Bridge(b, QStringLiteral("velmar/m"), Signs(*sim, QStringLiteral("s"), 19, 1));
    Subscriber sub(b, {QStringLiteral("velmar/m/s0/result")});
    ASSERT_TRUE(sub.Ready);
    ASSERT_TRUE(bridge.Start()) << bridge.Err().constData();
    ASSERT_TRUE(Says(bridge, "MQTT: taking commands"));
    ASSERT_TRUE(b.Publish(QStringLiteral("velmar/m/s0/activate/set"), R"({"number":1})"));
    ASSERT_TRUE(sim->WaitForLines(1));
    const qint64 idle = peakKiB(bridge.Pid());
    ASSERT_GT(idle, 0);

    const QString big = dir.path() + QStringLiteral("/big");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray chunk(1 << 20, 'x');
        for (int i = 0; i < 64; ++i)
            f.write(chunk);
    }
    ASSERT_EQ(
        testsupport::Run(QStringLiteral("mosquitto_pub"),
                         b.ClientArgs() + QStringList{"-q", "1", "-t", "velmar/m/s0/send/set", "-f", big})
            .exitCode,
        0);
    ASSERT_TRUE(b.Publish(QStringLiteral("velmar/m/s0/activate/set"), R"({"number":2})"));
    ASSERT_TRUE(sim->WaitForLines(2)) << bridge.Err().constData();
    EXPECT_EQ(sim->Json().last().value(QStringLiteral("number")).toInt(), 2);
    EXPECT_LT(peakKiB(bridge.Pid()) - idle, 8 * 1024) << "idle " << idle << " KiB";
    EXPECT_TRUE(bridge.Running());

    // A little over the limit still reaches it, and is answered.
    ASSERT_TRUE(b.Publish(QStringLiteral("velmar/m/s0/send/set"), QByteArray(65536 + 100, 'x')));
    ASSERT_TRUE(sub.WaitFor(
        [&] {
            const QList<QByteArray> r = sub.On(QStringLiteral("velmar/m/s0/result"));
            return !r.isEmpty() && r.last().contains("over the limit of 65536");
        },
        20000));
}

// A broker that speaks only MQTT 3.1.1 answers MQTT 5's CONNECT with "unacceptable protocol
// version", or closes the connection without a word: either way the bridge connects again at once
// with 3.1.1, and says so.
TEST_F(Mqtt, AnOlderBrokerIsSpokenToInMqtt311)
{
    for (const bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "answers" : "closes");
        QTcpServer old;
        ASSERT_TRUE(old.listen(QHostAddress(QLatin1String(BrokerProcess::Address)), 0));
        QList<int> levels;
        QObject::connect(&old, &QTcpServer::newConnection, [&] {
            while (QTcpSocket *peer = old.nextPendingConnection())
                QObject::connect(peer, &QTcpSocket::readyRead, [&, peer] {
                    // CONNECT: 0x10, a one-byte length, the protocol's name "MQTT" with its length,
                    // and its level. What follows it is taken and left unanswered.
                    const QByteArray in = peer->peek(9);
                    if (in.size() < 9 || peer->property("level").isValid()) {
                        if (in.size() >= 9)
                            peer->readAll();
                        return;
                    }
                    const int level = quint8(in[8]);
                    peer->setProperty("level", level);
                    levels.append(level);
                    peer->readAll();
                    if (level != 5 || answers)
                        peer->write(QByteArray::fromHex(level == 5 ? "20020001" : "20020000"));
                    if (level == 5)
                        peer->disconnectFromHost();
                });
        });
        BridgeProcess &bridge = Bridge(
            QStringLiteral("mqtt://%1:%2").arg(QLatin1String(BrokerProcess::Address)).arg(old.serverPort()),
            QStringLiteral("velmar/o"), QStringLiteral("[Sign s]\nRoute=tcp 127.0.25.250:9\n"));
        ASSERT_TRUE(bridge.Start()) << bridge.Err().constData();
        ASSERT_TRUE(Says(bridge, "MQTT: connected")) << bridge.Err().constData();
        EXPECT_EQ(levels, (QList<int>{5, 4}));
        EXPECT_TRUE(bridge.Err().contains("speaks MQTT 3.1.1, not 5")) << bridge.Err().constData();
        EXPECT_TRUE(bridge.Err().contains(", MQTT 3.1.1\n")) << bridge.Err().constData();
        EXPECT_FALSE(bridge.Err().contains("refused the connection")) << bridge.Err().constData();
        EXPECT_FALSE(bridge.Err().contains("is away")) << bridge.Err().constData();
        bridge.Stop();
    }
}

namespace {

// The text entity's max and pattern take exactly what the bridge does: each sample is matched
// against them and made into a frame as the bridge's send makes it, through render and send.
void expectTakesWhatTheBridgeTakes(int max, const QString &patternText)
{
    const QRegularExpression pattern(patternText);
    ASSERT_TRUE(pattern.isValid()) << qPrintable(pattern.errorString());
    ASSERT_GT(max, 200);
    const QString samples[] = {QString(),
                               QStringLiteral("Fresh bread"),
                               QString(max, u'a'),
                               QString(max + 1, u'a'),
                               QString(max, QChar(0x20AC)),
                               QStringLiteral("a\\b"),
                               QStringLiteral("tab\there"),
                               QStringLiteral("ends in a break\n"),
                               QStringLiteral("\x1f"),
                               QStringLiteral("del \x7f"),
                               QStringLiteral("c1 \u0085"),
                               QStringLiteral("quotes \" and | ~ { } ^ ` are fine"),
                               QStringLiteral("caf\u00e9 \u00a0 \u0152 \u2122 \u00ff"),
                               QStringLiteral("\u4e2d"),
                               QStringLiteral("\u2028"),
                               QString::fromUcs4(U"smile \U0001F600")};
    for (const QString &text : samples) {
        const QByteArray block =
            QJsonDocument(QJsonObject{{QStringLiteral("text"), text}}).toJson(QJsonDocument::Compact);
        const auto lines = testsupport::Run(QStringLiteral(VELMARCTL_PATH),
                                            {QStringLiteral("render"), QStringLiteral("-")}, block);
        const bool taken =
            lines.exitCode == 0 &&
            testsupport::Run(QStringLiteral(VELMARCTL_PATH),
                             {QStringLiteral("send"), QStringLiteral("--dry-run"),
                              QStringLiteral("--address"), QStringLiteral("1"), QStringLiteral("-")},
                             lines.out)
                    .exitCode == 0;
        const bool fits = text.size() <= max && pattern.match(text).hasMatch();
        EXPECT_EQ(fits, taken) << block.constData();
    }
}

} // namespace

// Home Assistant's configurations read back: ids and topics that cannot collide, the origin, one
// shape for the sensor's state; after a change of prefix and of signs everything announced or
// left retained before is cleared, also what an earlier version listed.
TEST_F(Mqtt, DiscoveryIdsNeverCollideAndAnEarlierPrefixIsWithdrawn)
{
    BrokerProcess &b = StartBroker();
    auto sim = startSigns(40, 2);
    ASSERT_TRUE(sim->Ready);
    const QString signs =
        QStringLiteral("[Sign shop.window]\nRoute=tcp %1:%2\n[Sign shop_window]\nRoute=tcp %3:%4\n")
            .arg(signAt(40))
            .arg(sim->Port(signAt(40)))
            .arg(signAt(41))
            .arg(sim->Port(signAt(41)));
    BridgeProcess &bridge = Bridge(b, QStringLiteral("velmar/a.b"), signs);
    // What an earlier version announced for a sign that has gone, and listed by its name.
    const QString earlier = QStringLiteral("homeassistant/sensor/velmar_a_b_old/result/config");
    ASSERT_TRUE(b.Publish(earlier, R"({"name":"Last result"})", true));
    QDir().mkpath(bridge.State());
    QFile::setPermissions(bridge.State(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    testsupport::WriteAll(bridge.State() + QStringLiteral("/mqtt-discovery"), "old\n");
    QFile::setPermissions(bridge.State() + QStringLiteral("/mqtt-discovery"),
                          QFile::ReadOwner | QFile::WriteOwner);
    Subscriber sub(b, {QStringLiteral("homeassistant/#"), QStringLiteral("velmar/#")});
    ASSERT_TRUE(sub.Ready);
    ASSERT_TRUE(bridge.Start()) << bridge.Err().constData();
    ASSERT_TRUE(Says(bridge, "MQTT: taking commands"));
    ASSERT_TRUE(b.Publish(QStringLiteral("velmar/a.b/shop.window/activate/set"), R"({"number":1})"));
    ASSERT_TRUE(sub.WaitOn(QStringLiteral("velmar/a.b/shop.window/state"), 1));
    ASSERT_TRUE(sub.WaitFor([&] { return sub.On(earlier).size() >= 2; }, 20000));
    EXPECT_EQ(sub.On(earlier).last(), "(null)");

    // Read back: ten configurations, each id and device its own.
    QMap<QString, QJsonObject> configs;
    for (const QByteArray &line : sub.Lines()) {
        const QString topic = QString::fromUtf8(line.left(line.indexOf(' ')));
        const QByteArray payload = line.mid(line.indexOf(' ') + 1);
        if (topic.startsWith(QStringLiteral("homeassistant/")) && topic != earlier && payload != "(null)")
            configs[topic] = json(payload);
    }
    ASSERT_EQ(configs.size(), 10) << qPrintable(QStringList(configs.keys()).join(u' '));
    QSet<QString> ids, devices;
    static const QRegularExpression level(QStringLiteral("^[A-Za-z0-9_-]+$"));
    for (auto it = configs.begin(); it != configs.end(); ++it) {
        const QStringList levels = it.key().split(u'/');
        ASSERT_EQ(levels.size(), 5) << qPrintable(it.key());
        EXPECT_TRUE(level.match(levels[2]).hasMatch() && level.match(levels[3]).hasMatch())
            << qPrintable(it.key());
        ids.insert(it->value(QStringLiteral("unique_id")).toString());
        devices.insert(it->value(QStringLiteral("device"))
                           .toObject()
                           .value(QStringLiteral("identifiers"))
                           .toArray()
                           .first()
                           .toString());
        EXPECT_EQ(it->value(QStringLiteral("origin")).toObject().value(QStringLiteral("name")),
                  QStringLiteral("velmar-bridge"));
    }
    EXPECT_EQ(ids.size(), 10);
    EXPECT_EQ(devices.size(), 2);
    const QJsonObject text =
        configs.value(QStringLiteral("homeassistant/text/velmar_2fa_2eb__shop_5fwindow/message/config"));
    expectTakesWhatTheBridgeTakes(text.value(QStringLiteral("max")).toInt(),
                                  text.value(QStringLiteral("pattern")).toString());
    const QByteArray finishedState = sub.On(QStringLiteral("velmar/a.b/shop.window/state")).last();

    // Started again under another prefix and without shop_window.
    bridge.Stop();
    bridge.WriteConfig(QString::fromUtf8(testsupport::ReadAll(bridge.Config()))
                           .replace(QStringLiteral("Prefix=velmar/a.b"), QStringLiteral("Prefix=velmar/c"))
                           .section(QStringLiteral("[Sign shop_window]"), 0, 0));
    ASSERT_TRUE(bridge.Start()) << bridge.Err().constData();
    ASSERT_TRUE(Says(bridge, "MQTT: taking commands"));
    ASSERT_TRUE(sub.WaitOn(QStringLiteral("velmar/c/shop.window/state"), 1));
    for (auto it = configs.begin(); it != configs.end(); ++it)
        ASSERT_TRUE(sub.WaitFor([&] { return sub.On(it.key()).last() == "(null)"; }, 20000))
            << qPrintable(it.key());
    for (const char *cleared : {"velmar/a.b/shop.window/state", "velmar/a.b/status"})
        EXPECT_EQ(sub.On(QLatin1String(cleared)).last(), "(null)") << cleared;
    // The state told on connecting has the keys of the one told when its job finished.
    EXPECT_EQ(json(sub.On(QStringLiteral("velmar/c/shop.window/state")).last()).keys(),
              json(finishedState).keys());

    // A newcomer finds only what stands now: retained messages come with the subscription, before
    // its probe.
    Subscriber late(b, {QStringLiteral("homeassistant/#"), QStringLiteral("velmar/#")});
    ASSERT_TRUE(late.Ready);
    QStringList retained;
    for (const QByteArray &line : late.Lines())
        if (!line.startsWith("test/probe"))
            retained.append(QString::fromUtf8(line.left(line.indexOf(' '))));
    retained.sort();
    EXPECT_EQ(retained.size(), 7) << qPrintable(retained.join(u' '));
    for (const QString &topic : std::as_const(retained))
        EXPECT_TRUE(topic.contains(QStringLiteral("velmar_2fc__shop_2ewindow")) ||
                    topic.startsWith(QStringLiteral("velmar/c/")))
            << qPrintable(topic);
}

// Jobs that finish while the broker is away have their results published in order once it is
// back; an MQTT 5 publisher gets its answers on its Response Topic with its Correlation Data.
TEST_F(Mqtt, ResultsComeAfterAnOutageAndToTheResponseTopic)
{
    BrokerProcess &b = StartBroker();
    auto sim = startSigns(42, 1);
    ASSERT_TRUE(sim->Ready);
    BridgeProcess &bridge = Bridge(b, QStringLiteral("velmar/u"), Signs(*sim, QStringLiteral("s"), 42, 1));
    const QByteArray token = bridge.AddToken(QStringLiteral("ci"));
    // A session of its own, so that the broker holds what it is sent through its restart.
    Subscriber sub(b, {QStringLiteral("velmar/u/s0/result"), QStringLiteral("answers/#")},
                   {QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("outage-watch"),
                    QStringLiteral("-V"), QStringLiteral("mqttv5"), QStringLiteral("-x"),
                    QStringLiteral("600"), QStringLiteral("-F"), QStringLiteral("%t %p|%D")});
    ASSERT_TRUE(sub.Ready);
    ASSERT_TRUE(bridge.Start()) << bridge.Err().constData();
    ASSERT_TRUE(Says(bridge, "MQTT: taking commands"));

    b.Stop();
    ASSERT_TRUE(Says(bridge, "is away"));
    QStringList jobs;
    for (int n = 1; n <= 3; ++n) {
        const THttpAnswer a = bridge.Post(QStringLiteral("/api/v1/signs/s0/activate"), token,
                                          QJsonObject{{QStringLiteral("number"), n}});
        ASSERT_EQ(a.Status, 202) << a.Body.constData();
        jobs.append(a.Json.value(QStringLiteral("job")).toString());
    }
    ASSERT_TRUE(sim->WaitForLines(3));
    for (const QString &job : std::as_const(jobs))
        ASSERT_EQ(bridge.Finished(job, token).value(QStringLiteral("state")), QStringLiteral("sent"));
    ASSERT_TRUE(b.Start()) << b.Log().constData();
    ASSERT_TRUE(sub.WaitOn(QStringLiteral("velmar/u/s0/result"), 3, 30000)) << bridge.Err().constData();
    QStringList told;
    for (const QByteArray &line : sub.On(QStringLiteral("velmar/u/s0/result"))) {
        const QJsonObject r = json(line.left(line.lastIndexOf('|')));
        EXPECT_EQ(r.value(QStringLiteral("result")), QStringLiteral("sent")) << line.constData();
        EXPECT_EQ(r.value(QStringLiteral("command")), QStringLiteral("activate")) << line.constData();
        told.append(r.value(QStringLiteral("job")).toString());
    }
    EXPECT_EQ(told, jobs);

    // Also when the bridge is restarted before the broker is back.
    ASSERT_TRUE(Says(bridge, "MQTT: taking commands", 2, 30000));
    b.Stop();
    ASSERT_TRUE(Says(bridge, "is away", 2)) << bridge.Err().constData();
    const THttpAnswer late = bridge.Post(QStringLiteral("/api/v1/signs/s0/activate"), token,
                                         QJsonObject{{QStringLiteral("number"), 4}});
    ASSERT_EQ(late.Status, 202) << late.Body.constData();
    const QString lateJob = late.Json.value(QStringLiteral("job")).toString();
    ASSERT_EQ(bridge.Finished(lateJob, token).value(QStringLiteral("state")), QStringLiteral("sent"));
    bridge.Stop();
    ASSERT_TRUE(bridge.Start()) << bridge.Err().constData();
    ASSERT_TRUE(b.Start()) << b.Log().constData();
    // QoS 1 may bring a message again through the broker's restart; the new one comes too.
    EXPECT_TRUE(sub.WaitFor(
        [&] {
            const QList<QByteArray> r = sub.On(QStringLiteral("velmar/u/s0/result"));
            return std::any_of(r.begin(), r.end(), [&](const QByteArray &line) {
                return json(line.left(line.lastIndexOf('|'))).value(QStringLiteral("job")).toString() ==
                       lateJob;
            });
        },
        30000))
        << bridge.Err().constData();

    // A command and a refusal, each answered on the publisher's Response Topic.
    ASSERT_TRUE(Says(bridge, "MQTT: taking commands", 1, 30000));
    for (const auto &[payload, correlation] :
         {std::pair<QByteArray, QString>{R"({"number":7})", QStringLiteral("first")},
          std::pair<QByteArray, QString>{R"({"number":700})", QStringLiteral("second")}})
        ASSERT_TRUE(b.Publish(QStringLiteral("velmar/u/s0/activate/set"), payload, false,
                              {QStringLiteral("-V"), QStringLiteral("mqttv5"), QStringLiteral("-D"),
                               QStringLiteral("publish"), QStringLiteral("response-topic"),
                               QStringLiteral("answers/me"), QStringLiteral("-D"), QStringLiteral("publish"),
                               QStringLiteral("correlation-data"), correlation}));
    ASSERT_TRUE(sub.WaitOn(QStringLiteral("answers/me"), 2)) << bridge.Err().constData();
    QMap<QString, QString> answered;
    for (const QByteArray &line : sub.On(QStringLiteral("answers/me"))) {
        const QJsonObject r = json(line.left(line.lastIndexOf('|')));
        answered[QString::fromUtf8(line.mid(line.lastIndexOf('|') + 1))] =
            r.value(QStringLiteral("result")).toString();
    }
    EXPECT_EQ(answered.value(QStringLiteral("first")), QStringLiteral("sent"));
    EXPECT_EQ(answered.value(QStringLiteral("second")), QStringLiteral("refused"));

    // A Response Topic where commands are read gets nothing, and the publisher is told why.
    ASSERT_TRUE(b.Publish(QStringLiteral("velmar/u/s0/activate/set"), R"({"number":8})", false,
                          {QStringLiteral("-V"), QStringLiteral("mqttv5"), QStringLiteral("-D"),
                           QStringLiteral("publish"), QStringLiteral("response-topic"),
                           QStringLiteral("velmar/u/s0/activate/set")}));
    ASSERT_TRUE(sub.WaitFor(
        [&] {
            const QList<QByteArray> r = sub.On(QStringLiteral("velmar/u/s0/result"));
            return !r.isEmpty() && r.last().contains("where commands or configurations are read");
        },
        20000))
        << bridge.Err().constData();
    EXPECT_EQ(sim->Lines().size(), 5);
}
