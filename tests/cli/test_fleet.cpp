// SPDX-License-Identifier: MIT
// One emulator stands for a hundred signs on 127.0.0.10 … 127.0.0.109, port 23, and velmarctl
// serves them all at once with the real waits. These addresses belong to this test alone (CTest
// keeps anything else that takes the lock from running at the same time).
#include "core/blockinfo.h"
#include "core/messageencoder.h"
#include "core/messagefile.h"
#include "core/settings.h"
#include "support/signsimprocess.h"
#include "support/testsupport.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int FleetSize = 100;

QString fleetAddress(int i)
{
    return QStringLiteral("127.0.0.%1").arg(10 + i);
}

TEST(Fleet, BroadcastWithParallelReachesEverySignAndTellsTheOneThatFailed)
{
    testsupport::IsolateSettings();
    ZarnGlob::ResetSettings();
    {
        QTcpServer probe;
        if (!probe.listen(QHostAddress(fleetAddress(0)), 23))
            GTEST_SKIP() << "port 23 of " << fleetAddress(0).toStdString()
                         << " cannot be bound here: " << probe.errorString().toStdString();
    }
    QStringList simArgs = {"--json"};
    QStringList sendArgs;
    for (int i = 0; i < FleetSize; ++i) {
        simArgs << "--tcp" << fleetAddress(i);
        sendArgs << "--ip" << fleetAddress(i);
    }
    SignSimProcess sim(simArgs);
    // Another program on this machine may hold some of the addresses.
    if (!sim.Ready && sim.Err().contains("cannot listen on"))
        GTEST_SKIP() << sim.Err().trimmed().toStdString();
    ASSERT_TRUE(sim.Ready) << sim.Err().toStdString();

    // Long enough for two of the pauses after every 101 bytes.
    QTemporaryDir dir;
    const QStringList lines = {"Jump, Wide, Centered, \\FLEET\\.", "Pause for 2 seconds.",
                               "Scroll \\" + QString(240, u'x') + "\\."};
    const QString msg = dir.filePath("fleet.msg");
    ASSERT_TRUE(MessageFile::Write(msg, {lines, MessageEncoding::SingleByte}));
    TMessageOptions o;
    QByteArray frame;
    ASSERT_TRUE(EncodeMessage(frame, lines, o));
    ASSERT_GT(frame.size(), 202);

    // The last address has nobody listening: it alone fails, the others are served all the same.
    const testsupport::ProcessResult r = testsupport::Run(
        QStringLiteral(VELMARCTL_PATH),
        QStringList{"send", msg, "--parallel"} + sendArgs + QStringList{"--ip", "127.0.0.110"}, {}, 120000);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QString err = QString::fromLocal8Bit(r.err);
    const QString last = err.trimmed().split(u'\n').last();
    EXPECT_TRUE(last.contains("127.0.0.110: no connection")) << last.toStdString();
    EXPECT_FALSE(last.contains(fleetAddress(0))) << last.toStdString();

    ASSERT_TRUE(sim.WaitForLines(FleetSize, 30000)) << sim.Lines().size();
    sim.Stop();
    QSet<QString> signs;
    for (const QJsonObject &f : sim.Json()) {
        EXPECT_EQ(f["kind"], "message");
        EXPECT_EQ(f["lines"].toArray().toVariantList(), QVariantList(lines.begin(), lines.end()));
        EXPECT_EQ(f["bytes"].toString().toLatin1(), frame.toHex(' '));
        signs.insert(f["sign"].toString());
    }
    EXPECT_EQ(signs.size(), FleetSize);
    for (int i = 0; i < FleetSize; ++i)
        EXPECT_TRUE(signs.contains(fleetAddress(i) + ":23")) << fleetAddress(i).toStdString();
}

// Descriptors for many connections at once: the soft limit is raised to the hard one, and when even
// that is too few the send is refused before the first address, with the reason, rather than
// failing addresses half way. Nobody listens on the port these addresses are given: each one fails
// at once.
TEST(Fleet, ParallelMakesRoomForItsConnectionsOrSaysWhyNotBeforeStarting)
{
    testsupport::IsolateSettings();
    quint16 unused = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress(QStringLiteral("127.0.21.100"))));
        unused = probe.serverPort();
    }
    QStringList send{"send", "-", "--parallel"};
    for (int i = 0; i < 600; ++i)
        send << "--ip" << QStringLiteral("127.0.21.%1:%2").arg(100 + i % 150).arg(unused);
    const QByteArray message = "Scroll \\fleet\\.\r\n";
    for (const bool enough : {false, true}) {
        SCOPED_TRACE(enough ? "hard limit high enough" : "hard limit too low");
        const QString limit =
            enough ? QStringLiteral("--nofile=256:4096") : QStringLiteral("--nofile=256:1000");
        const testsupport::ProcessResult r =
            testsupport::Run(QStringLiteral("prlimit"),
                             QStringList{limit, QStringLiteral(VELMARCTL_PATH)} + send, message, 60000);
        const QString err = QString::fromLocal8Bit(r.err);
        EXPECT_EQ(r.exitCode, 1) << err.toStdString();
        EXPECT_FALSE(err.contains("Too many open files") || err.contains("Out of resources"))
            << err.toStdString();
        const QString last = err.trimmed().split(u'\n').last();
        if (enough) {
            EXPECT_TRUE(last.contains("600 addresses: no connection")) << last.toStdString();
        } else {
            EXPECT_TRUE(last.contains("may open only 1000 (its hard limit)")) << last.toStdString();
            EXPECT_FALSE(err.contains("IP #")) << "an address was started";
        }
    }
}

} // namespace
