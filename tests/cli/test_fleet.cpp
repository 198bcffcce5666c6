// SPDX-License-Identifier: MIT
// One emulator stands for a hundred signs, each on a free port of 127.0.0.1, and velmarctl serves
// them all at once with the real waits.
#include "core/blockinfo.h"
#include "core/messageencoder.h"
#include "core/messagefile.h"
#include "core/settings.h"
#include "support/signsimprocess.h"
#include "support/testsupport.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int FleetSize = 100;

// A port of 127.0.0.1 that nobody listens on right now.
quint16 unusedPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

TEST(Fleet, BroadcastWithParallelReachesEverySignAndTellsTheOneThatFailed)
{
    testsupport::IsolateSettings();
    ZarnGlob::ResetSettings();
    QStringList simArgs = {"--json"};
    for (int i = 0; i < FleetSize; ++i)
        simArgs << "--tcp" << "127.0.0.1:0";
    SignSimProcess sim(simArgs);
    ASSERT_TRUE(sim.Ready) << sim.Err().toStdString();
    QStringList fleet, sendArgs;
    static const QRegularExpression listening(QStringLiteral("listening on (127\\.0\\.0\\.1:[0-9]+)"));
    for (auto it = listening.globalMatch(QString::fromLocal8Bit(sim.Err())); it.hasNext();) {
        fleet << it.next().captured(1);
        sendArgs << "--ip" << fleet.last();
    }
    ASSERT_EQ(fleet.size(), FleetSize);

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
    const QString dead = QStringLiteral("127.0.0.1:%1").arg(unusedPort());
    const testsupport::ProcessResult r = testsupport::Run(
        QStringLiteral(VELMARCTL_PATH), QStringList{"send", msg, "--parallel"} + sendArgs + QStringList{"--ip", dead},
        {}, 120000);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QString err = QString::fromLocal8Bit(r.err);
    const QString last = err.trimmed().split(u'\n').last();
    EXPECT_TRUE(last.contains(dead + ": no connection")) << last.toStdString();
    EXPECT_FALSE(last.contains(fleet[0] + ": ")) << last.toStdString();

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
    EXPECT_EQ(signs, QSet<QString>(fleet.begin(), fleet.end()));
}

// Descriptors for many connections at once: the soft limit is raised to the hard one, and when even
// that is too few the send is refused before the first address, with the reason, rather than
// failing addresses half way. Nobody listens on the port these addresses are given: each one fails
// at once.
TEST(Fleet, ParallelMakesRoomForItsConnectionsOrSaysWhyNotBeforeStarting)
{
    testsupport::IsolateSettings();
    const quint16 unused = unusedPort();
    ASSERT_NE(unused, 0);
    QStringList send{"send", "-", "--parallel"};
    for (int i = 0; i < 600; ++i)
        send << "--ip" << QStringLiteral("127.0.0.1:%1").arg(unused);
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
