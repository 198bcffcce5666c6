// SPDX-License-Identifier: MIT
#include "core/blockinfo.h"
#include "core/linkfixtures.h"
#include "core/messageencoder.h"
#include "core/settings.h"
#include "support/signsimprocess.h"
#include "support/testsupport.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace linkfixtures;

namespace {

const QByteArray Activate = "\x04\x07"
                            "003\x0a"
                            "07\x12";

QByteArray messageFrame(const QStringList &lines, int address, int number)
{
    TMessageOptions o;
    o.Address = address;
    o.MessageNo = number;
    QByteArray frame;
    EncodeMessage(frame, lines, o);
    return frame;
}

// Sends bytes over one connection and closes it, as a transmission does.
bool sendTcp(quint16 port, const QByteArray &bytes)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!s.waitForConnected(5000))
        return false;
    s.write(bytes);
    s.waitForBytesWritten(5000);
    s.disconnectFromHost();
    return s.state() == QAbstractSocket::UnconnectedState || s.waitForDisconnected(5000);
}

class SignSim : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        ZarnGlob::ResetSettings();
    }
};

TEST_F(SignSim, DecodesEachConnectionGoesOnAfterAFaultAndActivatesWhatItStored)
{
    SignSimProcess sim({"--tcp", "127.0.0.1:0", "--json", "--dump"});
    ASSERT_TRUE(sim.Ready) << sim.Err().toStdString();
    const quint16 port = sim.Port("127.0.0.1");
    ASSERT_NE(port, 0);

    const QStringList lines = {"Jump, Centered, \\SALE\\.", "Pause for 4 seconds.", "Scroll, Wide, \\now\\."};
    ASSERT_TRUE(sendTcp(port, messageFrame(lines, 3, 7)));
    ASSERT_TRUE(sim.WaitForLines(1));
    // A cut-off frame, then two good ones on one connection.
    ASSERT_TRUE(sendTcp(port, QByteArray("\x04\x07"
                                         "003\x0a"
                                         "07\x09"
                                         "A") +
                                  Activate +
                                  "\x04\x07"
                                  "001\x1bH2\x12"));
    ASSERT_TRUE(sim.WaitForLines(4));
    ASSERT_TRUE(sendTcp(port, "\x04\x07"
                              "003\x0a"
                              "08\x12"));
    ASSERT_TRUE(sim.WaitForLines(5));
    EXPECT_EQ(sim.Stop(), 0);

    const QList<QJsonObject> out = sim.Json();
    ASSERT_EQ(out.size(), 6) << sim.Lines().join('\n').toStdString();
    EXPECT_EQ(out[0]["kind"], "message");
    EXPECT_EQ(out[0]["address"], 3);
    EXPECT_EQ(out[0]["number"], 7);
    EXPECT_EQ(out[0]["lines"].toArray().toVariantList(), QVariantList(lines.begin(), lines.end()));
    EXPECT_EQ(out[0]["sign"], QStringLiteral("127.0.0.1:%1").arg(port));
    EXPECT_TRUE(out[0]["peer"].toString().startsWith("127.0.0.1:"));
    EXPECT_TRUE(QDateTime::fromString(out[0]["time"].toString(), Qt::ISODateWithMs).isValid());

    EXPECT_EQ(out[1]["kind"], "malformed");
    EXPECT_EQ(out[1]["at"], 10);
    EXPECT_TRUE(out[1]["problem"].toString().contains("close the Jump block"))
        << out[1]["problem"].toString().toStdString();
    EXPECT_EQ(out[2]["kind"], "activate");
    EXPECT_EQ(out[2]["shows"].toArray().toVariantList(), QVariantList(lines.begin(), lines.end()));
    EXPECT_EQ(out[3]["kind"], "scroll-speed");
    EXPECT_EQ(out[3]["speed"], 2);
    EXPECT_TRUE(out[4]["shows"].isNull());
    // The dump at the end: what the sign holds.
    EXPECT_EQ(out[5]["dump"], QStringLiteral("127.0.0.1:%1").arg(port));
    EXPECT_EQ(out[5]["number"], 7);
}

// The preview plays what arrives; decoding goes on meanwhile.
TEST_F(SignSim, ShowPlaysMessagesWhileDecodingGoesOn)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    SignSimProcess sim({"--tcp", "127.0.0.1:0", "--show"});
    ASSERT_TRUE(sim.Ready) << sim.Err().toStdString();
    const quint16 port = sim.Port("127.0.0.1");
    ASSERT_TRUE(sendTcp(port, messageFrame({"Scroll, Flashing, \\shown\\."}, 3, 7)));
    ASSERT_TRUE(sendTcp(port, Activate));
    ASSERT_TRUE(sim.WaitForLines(2)) << sim.Err().toStdString();
    EXPECT_TRUE(sim.Running());
    EXPECT_EQ(sim.Stop(), 0) << sim.Err().toStdString();
    EXPECT_TRUE(sim.Lines()[1].endsWith("shows: Scroll, Flashing, \\shown\\."))
        << sim.Lines()[1].toStdString();
}

TEST_F(SignSim, ReadsASerialLineAndTheCodesOfItsConfigFolder)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    pty.NameAsCom(2);
    QTemporaryDir config;
    testsupport::WriteAll(config.filePath("ZARN2.INI"), "[Protocol]\nJump=64\nSignRun=0x13\n");
    // Named below /dev, as a real line is.
    const QString device = QFileInfo(pty.B).canonicalFilePath();
    ASSERT_TRUE(device.startsWith("/dev/")) << device.toStdString();
    SignSimProcess sim({"--serial", device, "--baud", "9600", "--config", config.path(), "--gap", "1000"});
    ASSERT_TRUE(sim.Ready) << sim.Err().toStdString();

    ZarnGlob::ProtocolCodes[ZarnGlob::pcJump] = 64;
    ZarnGlob::ProtocolCodes[ZarnGlob::pcSignRun] = 0x13;
    const QByteArray frame = messageFrame({"Jump \\at\\."}, 1, 2) + "\x04\x07"
                                                                    "000\x1b"
                                                                    "E235959\x12";
    ASSERT_TRUE(frame.contains("@at\x01\x13"));
    {
        QSerialPort port(pty.A);
        ASSERT_TRUE(port.open(QIODevice::WriteOnly));
        port.write(frame);
        ASSERT_TRUE(port.waitForBytesWritten(5000));
        ASSERT_TRUE(sim.WaitForLines(2));
    }
    // What is still within the gap at Ctrl-C is told too, under the same sign.
    {
        QSerialPort port(pty.A);
        ASSERT_TRUE(port.open(QIODevice::WriteOnly));
        port.write("\x04\x07"
                   "005\x1bH3\x13");
        ASSERT_TRUE(port.waitForBytesWritten(5000));
    }
    // The link between the two ends passes the bytes on in its own time; well within the gap.
    WaitFor([] { return false; }, 400);
    EXPECT_EQ(sim.Stop(), 0);
    const QList<QByteArray> out = sim.Lines();
    ASSERT_EQ(out.size(), 3);
    EXPECT_TRUE(out[0].endsWith(
        QStringLiteral(" %1 from serial message address=1 number=2: Jump \\at\\.").arg(device).toUtf8()))
        << out[0].toStdString();
    EXPECT_TRUE(out[1].endsWith("set-time address=0 hour=23 minute=59 second=59")) << out[1].toStdString();
    EXPECT_TRUE(
        out[2].contains(QStringLiteral(" %1 from serial scroll-speed address=5").arg(device).toUtf8()))
        << out[2].toStdString();
}

TEST_F(SignSim, PrintoutOfThePrinterRouteAndBadUsage)
{
    const testsupport::ProcessResult r =
        testsupport::Run(QStringLiteral(SIGNSIM_PATH), {"--printout", "-", "--stx", "numeric"},
                         "TOP FORM                Page 1\n*04*07*30*30*31*0:*30*31*12*02*31\n*32*03\n");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(
        " printout from printer activate address=1 number=1 shows nothing: no such message stored"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith("numeric value=\"12\"")) << lines[1].toStdString();

    // What velmarctl --dry-run prints, one transmission per line.
    const testsupport::ProcessResult hex =
        testsupport::Run(QStringLiteral(SIGNSIM_PATH), {"--hex", "-", "--json"},
                         "04 07 30 30 35 1b 48 33 12\n\n02 30 31 32 35 30 0d\n");
    ASSERT_EQ(hex.exitCode, 0) << hex.err.toStdString();
    const QList<QByteArray> decoded = hex.out.trimmed().split('\n');
    ASSERT_EQ(decoded.size(), 2);
    EXPECT_TRUE(decoded[0].contains("\"kind\":\"scroll-speed\"")) << decoded[0].toStdString();
    EXPECT_TRUE(decoded[1].contains("\"peer\":\"line 3\"")) << decoded[1].toStdString();
    EXPECT_EQ(testsupport::Run(QStringLiteral(SIGNSIM_PATH), {"--hex", "-"}, "04 07 3\n").exitCode, 1);

    for (const QStringList &args : QList<QStringList>{{},
                                                      {"--hex", "-", "--printout", "-"},
                                                      {"--tcp", "localhost"},
                                                      {"--tcp", "127.0.0.1:70000"},
                                                      {"--tcp", "127.0.0.1:0", "--stx", "hex"},
                                                      {"--tcp", "127.0.0.1:0", "--frames", "0"},
                                                      {"--serial"},
                                                      {"--loud"}}) {
        const testsupport::ProcessResult bad = testsupport::Run(QStringLiteral(SIGNSIM_PATH), args);
        EXPECT_EQ(bad.exitCode, 2) << args.join(' ').toStdString() << bad.err.toStdString();
        EXPECT_TRUE(bad.err.startsWith("velmar-signsim: ")) << bad.err.toStdString();
    }
    const testsupport::ProcessResult gone =
        testsupport::Run(QStringLiteral(SIGNSIM_PATH), {"--serial", "/nonexistent/tty"});
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_TRUE(gone.err.contains("cannot open /nonexistent/tty")) << gone.err.toStdString();
}

} // namespace
