// SPDX-License-Identifier: MIT
#include "core/blockinfo.h"
#include "core/linkfixtures.h"
#include "core/messageencoder.h"
#include "core/settings.h"
#include "support/signsimprocess.h"
#include "support/testsupport.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QJsonArray>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace linkfixtures;

namespace {

// Activates message 07 at address 003. The literal is split because a \x escape takes in as many
// hex digits as follow: "\x07003" would be read as one number. The frames written out further down
// are split for the same reason.
const QByteArray Activate = "\x04\x07"
                            "003\x0a"
                            "07\x12";

// Encodes with the protocol codes this process holds in ZarnGlob. A test whose emulator reads
// other codes has to set them here too, or the two sides would not agree.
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
    // The socket may already be unconnected when disconnectFromHost returns, and
    // waitForDisconnected would then report false; the state is therefore asked first.
    return s.state() == QAbstractSocket::UnconnectedState || s.waitForDisconnected(5000);
}

// Sends bytes from a connection of its own, made from the loopback address from.
std::unique_ptr<QTcpSocket> connectFrom(const QString &from, quint16 port, const QString &to = "127.0.22.1")
{
    // The bind has to come before connecting, since it fixes the source address by which the
    // emulator tells its peers apart. The port is left to the system. A null result means that
    // binding or connecting failed; otherwise the caller owns the open socket, and letting go of
    // it closes the connection.
    auto s = std::make_unique<QTcpSocket>();
    if (!s->bind(QHostAddress(from)))
        return {};
    s->connectToHost(to, port);
    if (!s->waitForConnected(5000))
        return {};
    return s;
}

bool sendFrom(const QString &from, quint16 port, const QByteArray &bytes)
{
    const auto s = connectFrom(from, port);
    if (!s)
        return false;
    s->write(bytes);
    s->waitForBytesWritten(5000);
    s->disconnectFromHost();
    return s->state() == QAbstractSocket::UnconnectedState || s->waitForDisconnected(5000);
}

// A number the kernel keeps about a process: "VmHWM" (kB) from status, "rchar" from io.
qint64 procValue(qint64 pid, const char *file, const QByteArray &key)
{
    // A line such as "VmHWM:   5120 kB" loses its key and colon, is trimmed to "5120 kB" and gives
    // 5120. The result is -1 if no line starts with the key.
    for (const QByteArray &line : testsupport::ReadAll(QStringLiteral("/proc/%1/%2").arg(pid).arg(file)).split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Processor time used so far, in clock ticks.
qint64 cpuTicks(qint64 pid)
{
    const QByteArray stat = testsupport::ReadAll(QStringLiteral("/proc/%1/stat").arg(pid));
    // The second field is the program's name in parentheses and may itself hold spaces or
    // parentheses, so the split starts behind the last one. Index 0 is then field 3 of the line,
    // and indexes 11 and 12 are fields 14 and 15, the time spent in user and in kernel mode.
    const QList<QByteArray> f = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return f.size() > 12 ? f[11].toLongLong() + f[12].toLongLong() : -1;
}

// The frames are encoded in this process, from ZarnGlob, and one test below changes codes there
// without putting them back; hence the settings are reset before each test and not once for all.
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
    // Port 0 lets the system pick a free port, which sim.Port then tells.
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
    // One line for the message before, one for the fault and one for each of the two good frames.
    ASSERT_TRUE(sim.WaitForLines(4));
    // Message 08 was not stored, so this activation is told with nothing to show.
    ASSERT_TRUE(sendTcp(port, "\x04\x07"
                              "003\x0a"
                              "08\x12"));
    ASSERT_TRUE(sim.WaitForLines(5));
    EXPECT_EQ(sim.Stop(), 0);

    const QList<QJsonObject> out = sim.Json();
    // Five decoded records and the dump that --dump adds when the emulator stops.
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
    // The activation came over a later connection than the message it shows, so what is stored
    // belongs to the sign and not to the connection.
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
    // Set before the emulator starts, which inherits it: Qt's offscreen platform lets the preview
    // run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    SignSimProcess sim({"--tcp", "127.0.0.1:0", "--show"});
    ASSERT_TRUE(sim.Ready) << sim.Err().toStdString();
    const quint16 port = sim.Port("127.0.0.1");
    ASSERT_TRUE(sendTcp(port, messageFrame({"Scroll, Flashing, \\shown\\."}, 3, 7)));
    ASSERT_TRUE(sendTcp(port, Activate));
    // One line for the message and one for the activation.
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
    // The two codes are given in both notations, decimal 64 and hexadecimal 0x13.
    testsupport::WriteAll(config.filePath("ZARN2.INI"), "[Protocol]\nJump=64\nSignRun=0x13\n");
    // Named below /dev, as a real line is.
    const QString device = QFileInfo(pty.B).canonicalFilePath();
    ASSERT_TRUE(device.startsWith("/dev/")) << device.toStdString();
    SignSimProcess sim({"--serial", device, "--baud", "9600", "--config", config.path(), "--gap", "1000"});
    ASSERT_TRUE(sim.Ready) << sim.Err().toStdString();

    // The same two codes for the encoder of this process, which does not read the INI file in the
    // config folder.
    ZarnGlob::ProtocolCodes[ZarnGlob::pcJump] = 64;
    ZarnGlob::ProtocolCodes[ZarnGlob::pcSignRun] = 0x13;
    const QByteArray frame = messageFrame({"Jump \\at\\."}, 1, 2) + "\x04\x07"
                                                                    "000\x1b"
                                                                    "E235959\x12";
    // Makes sure the encoder took the codes before anything is sent: "@" is 64, and the frame must
    // run on to 0x13. The set-time frame after it still ends in 0x12, because its codes are fixed.
    ASSERT_TRUE(frame.contains("@at\x01\x13"));
    {
        QSerialPort port(pty.A);
        ASSERT_TRUE(port.open(QIODevice::WriteOnly));
        port.write(frame);
        ASSERT_TRUE(port.waitForBytesWritten(5000));
        // Waited for inside the block, so the port stays open until both frames have been told.
        ASSERT_TRUE(sim.WaitForLines(2));
    }
    // What is still within the gap at Ctrl-C is told too, under the same sign.
    {
        // This record is sent but not awaited. Stop has to come before the 1000 ms of --gap are
        // over, so that the third line can be put down to the stop and not to the end of the gap.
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
    // Two lines from the first transmission and the one told at the stop.
    ASSERT_EQ(out.size(), 3);
    EXPECT_TRUE(out[0].endsWith(
        QStringLiteral(" %1 from serial message address=1 number=2: Jump \\at\\.").arg(device).toUtf8()))
        << out[0].toStdString();
    EXPECT_TRUE(out[1].endsWith("set-time address=0 hour=23 minute=59 second=59")) << out[1].toStdString();
    EXPECT_TRUE(
        out[2].contains(QStringLiteral(" %1 from serial scroll-speed address=5").arg(device).toUtf8()))
        << out[2].toStdString();
}

// One peer floods garbage without end: the emulator keeps its memory, tells the run once with its
// length when the peer goes, and serves another peer meanwhile.
TEST_F(SignSim, AFloodFromOnePeerNeitherGrowsItNorHoldsTheOthersUp)
{
    SignSimProcess sim({"--tcp", "127.0.22.1:0", "--json"});
    ASSERT_TRUE(sim.Ready) << sim.Err().toStdString();
    const quint16 port = sim.Port("127.0.22.1");
    // Random bytes without STX (a stray STX … ETX reads as a text record, so random bytes would
    // hold frames now and then); with the start of sign commands left in, the faults come in
    // every kind and place. Sent from a thread of its own, as fast as the emulator takes them.
    QByteArray garbage(1 << 20, Qt::Uninitialized);
    // The fixed seed gives the same garbage in each run, so a failure can be repeated.
    QRandomGenerator random(20);
    for (char &c : garbage)
        c = char(random.bounded(3, 256));
    // Shared between the two threads: the test clears it and the sender looks at it before each
    // send.
    std::atomic<bool> flooding = true;
    // A plain blocking socket needs no event loop in the sender's thread, and send holds the
    // thread back whenever the emulator does not keep up.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{}, far{};
    local.sin_family = far.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(0x7F001602); // 127.0.22.2
    far.sin_addr.s_addr = htonl(0x7F001601);   // 127.0.22.1
    far.sin_port = htons(port);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local), 0);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&far), sizeof far), 0);
    // The thread closes the socket when it ends, and that close is how the emulator learns that
    // the peer has gone. MSG_NOSIGNAL turns a connection closed by the other side into an error
    // return, where a SIGPIPE would end the test program.
    std::thread flood([&] {
        while (flooding && ::send(fd, garbage.constData(), size_t(garbage.size()), MSG_NOSIGNAL) > 0) {
        }
        ::close(fd);
    });
    // rchar counts what the emulator has read so far, which measures the flood at its receiving
    // end.
    auto taken = [&] { return procValue(sim.Pid(), "io", "rchar"); };
    // Lets 20 MB pass first, so that the good frame arrives when the flood is well under way.
    ASSERT_TRUE(WaitFor([&] { return taken() > 20'000'000; }, 20000)) << taken();

    const QStringList lines = {"Scroll \\between the waves\\."};
    ASSERT_TRUE(sendFrom("127.0.22.3", port, messageFrame(lines, 4, 9)));
    ASSERT_TRUE(sim.WaitForLines(1)) << sim.Err().toStdString();
    // Taken right after the good frame was told and compared below: a value under Flooded shows
    // that the frame did not have to wait for the flood's end.
    const qint64 whileFlooding = taken();

    constexpr qint64 Flooded = 150'000'000;
    // The result is kept and asserted only after the join. A failed ASSERT returns from the test
    // at once, and destroying a thread that was not joined ends the whole program.
    const bool flooded = WaitFor([&] { return taken() > Flooded; }, 60000);
    flooding = false;
    flood.join();
    ASSERT_TRUE(flooded) << taken();
    EXPECT_LT(whileFlooding, Flooded) << "the good frame was told in the midst of the flood";
#ifndef VELMAR_SANITIZED // the address checks' shadow memory and quarantine are no measure of ours
    // VmHWM is the peak of resident memory. The limit of 100,000 kB lies below the 150 MB that
    // went through, so an emulator that kept the garbage would exceed it.
    EXPECT_LT(procValue(sim.Pid(), "status", "VmHWM"), 100'000) << "kB at most";
#endif
    // The second line is the run of garbage, told when its peer has gone.
    ASSERT_TRUE(sim.WaitForLines(2)) << sim.Err().toStdString();
    EXPECT_EQ(sim.Stop(), 0);

    const QList<QJsonObject> out = sim.Json();
    ASSERT_EQ(out.size(), 2) << out.size();
    EXPECT_EQ(out[0]["kind"], "message");
    EXPECT_TRUE(out[0]["peer"].toString().startsWith("127.0.22.3:"));
    EXPECT_EQ(out[0]["lines"].toArray().toVariantList(), QVariantList(lines.begin(), lines.end()));
    EXPECT_EQ(out[1]["kind"], "malformed");
    EXPECT_TRUE(out[1]["peer"].toString().startsWith("127.0.22.2:")) << out[1]["peer"].toString().toStdString();
    // One record covers the whole run. The length may fall a tenth short of Flooded because rchar
    // also counts what the emulator read from elsewhere.
    EXPECT_GT(out[1]["length"].toDouble(), double(Flooded) * 0.9);
    // The record quotes no more than a short piece of the run: 64 bytes at three characters each.
    EXPECT_LE(out[1]["bytes"].toString().size(), 64 * 3);
}

// A peer that brings no whole frame for --idle seconds is closed, however it keeps the line busy;
// one that keeps bringing frames is not.
TEST_F(SignSim, IdlePeersAreClosedBusyOnesKept)
{
    SignSimProcess sim({"--tcp", "127.0.22.1:0", "--idle", "1"});
    ASSERT_TRUE(sim.Ready) << sim.Err().toStdString();
    const quint16 port = sim.Port("127.0.22.1");
    const auto trickle = connectFrom("127.0.22.4", port);
    const auto busy = connectFrom("127.0.22.5", port);
    ASSERT_TRUE(trickle && busy);
    // Noted while the connection stands, since localPort returns 0 once the socket is closed, and
    // the note checked below names this port.
    const QString trickler = QStringLiteral("127.0.22.4:%1").arg(trickle->localPort());
    QTimer everyFifth;
    QObject::connect(&everyFifth, &QTimer::timeout, [&] {
        trickle->write("0"); // never the start of a frame
        busy->write("\x04\x07"
                    "005\x1bH3\x12");
    });
    // Both peers send every 200 ms, well within the idle limit of one second. What parts them is
    // that the bytes of one make whole frames and those of the other do not.
    everyFifth.start(200);
    EXPECT_TRUE(WaitFor([&] { return trickle->state() == QAbstractSocket::UnconnectedState; }, 10000));
    // Another second and a half, longer than the limit, in which the busy peer must still be
    // connected.
    WaitFor([] { return false; }, 1500);
    EXPECT_EQ(busy->state(), QAbstractSocket::ConnectedState);
    everyFifth.stop();
    EXPECT_TRUE(sim.WaitForNote(QStringLiteral("closed %1 on 127.0.22.1:%2: no whole frame for 1 s").arg(trickler).arg(port).toUtf8()))
        << sim.Err().toStdString();
    EXPECT_FALSE(sim.Err().contains("closed 127.0.22.5"));
    EXPECT_EQ(sim.Stop(), 0);
}

// A peer that has sent and reset before the emulator came to it is still named by its address.
TEST_F(SignSim, APeerThatResetIsNamedByItsAddress)
{
    SignSimProcess sim({"--tcp", "127.0.22.1:0"});
    ASSERT_TRUE(sim.Ready) << sim.Err().toStdString();
    const quint16 port = sim.Port("127.0.22.1");
    ::kill(pid_t(sim.Pid()), SIGSTOP);
    // Kept outside the block, because the socket is gone by the time the lines are checked.
    quint16 from = 0;
    {
        // The emulator is stopped, yet connecting works: the kernel completes the handshake and
        // holds the connection and its bytes until the process accepts it.
        const auto s = connectFrom("127.0.22.6", port);
        ASSERT_TRUE(s);
        from = s->localPort();
        s->write("\x04\x07"
                 "006\x1bH1\x12");
        s->waitForBytesWritten(5000);
        // Lingering for zero seconds makes the close a reset, so the connection is dead before the
        // emulator runs again.
        const linger hard{1, 0};
        ::setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        s->abort();
    }
    ::kill(pid_t(sim.Pid()), SIGCONT);
    WaitFor([] { return false; }, 500);
    sendFrom("127.0.22.7", port, "\x04\x07"
                                 "007\x1bH2\x12");
    // Only one line is sure to come, the second peer's. The frame of the peer that reset may be
    // lost with its connection, so its line is checked below only if it is there.
    ASSERT_TRUE(sim.WaitForLines(1));
    EXPECT_EQ(sim.Stop(), 0);
    for (const QByteArray &line : sim.Lines()) {
        // This is how a peer without a known address would be printed.
        EXPECT_FALSE(line.contains(" from :0 ")) << line.toStdString();
        if (line.contains("address=6"))
            EXPECT_TRUE(line.contains(QStringLiteral(" from 127.0.22.6:%1 ").arg(from).toUtf8())) << line.toStdString();
    }
}

// With its descriptors used up the emulator waits, without spinning, and serves the peers that
// waited once descriptors are free again.
TEST_F(SignSim, OutOfDescriptorsItWaitsAndServesTheQueueLater)
{
#ifdef VELMAR_SANITIZED
    // The undefined-behaviour checks probe memory through a pipe, which a process without a free
    // descriptor cannot make: they then report sound objects as broken.
    GTEST_SKIP() << "not meaningful with the sanitizers' runtime";
#endif
    // prlimit starts the emulator with room for 32 descriptors, fewer than the 40 peers below.
    SignSimProcess sim({"--tcp", "127.0.22.1:0"}, {"prlimit", "--nofile=32:32"});
    ASSERT_TRUE(sim.Ready) << sim.Err().toStdString();
    const quint16 port = sim.Port("127.0.22.1");
    std::vector<std::unique_ptr<QTcpSocket>> peers;
    // Connecting succeeds for all 40, since the kernel queues those the emulator cannot accept
    // yet. The addresses run from 100 to 139.
    for (int i = 0; i < 40; ++i) {
        peers.push_back(connectFrom("127.0.22.8", port));
        ASSERT_TRUE(peers.back());
        peers.back()->write(QStringLiteral("\x04\x07%1\x1bH1\x12").arg(100 + i, 3, 10, QLatin1Char('0')).toLatin1());
    }
    ASSERT_TRUE(sim.WaitForNote("cannot accept connections on 127.0.22.1")) << sim.Err().toStdString();
    const qint64 before = cpuTicks(sim.Pid());
    WaitFor([] { return false; }, 1000);
    // At the usual 100 ticks a second, 30 ticks are about a third of one processor. A loop that
    // tried to accept over and over would use nearly all of it.
    EXPECT_LT(cpuTicks(sim.Pid()) - before, 30) << "ticks in a second of waiting";
    for (auto &p : peers)
        p->disconnectFromHost();
    // Each peer that closes frees a descriptor for one in the queue, so in the end all 40 frames
    // are told, including those whose sender has already gone.
    ASSERT_TRUE(sim.WaitForLines(40, 30000)) << sim.Lines().size() << sim.Err().toStdString();
    EXPECT_TRUE(sim.Err().contains("accepting connections on 127.0.22.1")) << sim.Err().toStdString();
    EXPECT_EQ(sim.Stop(), 0);
}

// A serial line that goes away is told, and read again once it is back.
TEST_F(SignSim, ASerialLineThatGoesAwayIsWaitedFor)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("ttyA"), b = dir.filePath("ttyB");
    // Starts socat with two linked pseudo-terminals under the names a and b and waits until both
    // names exist. Before a second start the old names must be gone, or the wait would be over at
    // once.
    auto startLine = [&](QProcess &socat) {
        socat.start("socat", {QStringLiteral("pty,raw,echo=0,link=%1").arg(a), QStringLiteral("pty,raw,echo=0,link=%1").arg(b)});
        return WaitFor([&] { return QFile::exists(a) && QFile::exists(b); }, 5000);
    };
    // Opens the port for each transmission and closes it again on return. False means that the
    // port did not open or the bytes were not written in time.
    auto sendOn = [&](const QByteArray &bytes) {
        QSerialPort port(a);
        if (!port.open(QIODevice::WriteOnly))
            return false;
        port.write(bytes);
        return port.waitForBytesWritten(5000);
    };
    QProcess first;
    ASSERT_TRUE(startLine(first));
    SignSimProcess sim({"--serial", b, "--gap", "100"});
    ASSERT_TRUE(sim.Ready) << sim.Err().toStdString();
    ASSERT_TRUE(sendOn("\x04\x07"
                       "001\x1bH1\x12"));
    ASSERT_TRUE(sim.WaitForLines(1));

    // A killed process cannot tidy up, so the two links are removed by hand below.
    first.kill();
    first.waitForFinished(5000);
    QFile::remove(a);
    QFile::remove(b);
    ASSERT_TRUE(sim.WaitForNote(QStringLiteral("serial line %1 went away").arg(b).toUtf8())) << sim.Err().toStdString();
    const qint64 before = cpuTicks(sim.Pid());
    WaitFor([] { return false; }, 1000);
    // Waiting for the line must not turn into a busy loop either.
    EXPECT_LT(cpuTicks(sim.Pid()) - before, 30) << "ticks in a second of waiting";

    QProcess second;
    ASSERT_TRUE(startLine(second));
    // The note is awaited before sending, so that the emulator is reading the new line when the
    // bytes arrive.
    ASSERT_TRUE(sim.WaitForNote(QStringLiteral("serial line %1 is back").arg(b).toUtf8())) << sim.Err().toStdString();
    ASSERT_TRUE(sendOn("\x04\x07"
                       "002\x1bH2\x12"));
    ASSERT_TRUE(sim.WaitForLines(2)) << sim.Err().toStdString();
    EXPECT_EQ(sim.Stop(), 0);
    EXPECT_TRUE(sim.Lines()[1].endsWith("scroll-speed address=2 speed=2")) << sim.Lines()[1].toStdString();
    // Ended and waited for here, so that the QProcess is not destroyed while its program still
    // runs.
    second.kill();
    second.waitForFinished(5000);
}

// The longest message there is, as velmarctl prints it, reads back whole.
TEST_F(SignSim, HexOfTheLongestMessageReadsBack)
{
    // Full blocks, then a last one whose text takes the frame to the very last byte a message
    // may have (each further character of it is one byte more).
    // Jump blocks: consecutive plain Scroll texts would run together in the frame.
    const QString full = QStringLiteral("Jump \\%1\\.").arg(QString(240, u'A'));
    TMessageOptions o;
    QByteArray frame;
    // Encodes the given number of full blocks and a last one of lastLength characters. The frame
    // is left in the variable outside, where the steps below read its size; the lines are
    // returned.
    auto sizeWith = [&](int blocks, int lastLength) {
        QStringList lines(blocks, full);
        lines.append(QStringLiteral("Jump \\%1\\.").arg(QString(lastLength, u'z')));
        EncodeMessage(frame, lines, o);
        return lines;
    };
    sizeWith(1, 1);
    const qsizetype one = frame.size();
    sizeWith(2, 1);
    // What one more full block adds to the frame.
    const qsizetype each = frame.size() - one;
    // The most full blocks that fit beside a last one of a single character. Were one 260 bytes,
    // each 245 and the limit 1000, this would give 1 + 740 / 245 = 4 blocks and a frame of 995
    // bytes.
    const int blocks = int(1 + (MessageBufferSize - 1 - one) / each);
    sizeWith(blocks, 1);
    // frame.size() is read before the call encodes anew, so it is still the size with a last text
    // of one character. In the example 5 bytes are left, and the text becomes 6 characters long.
    const QStringList lines = sizeWith(blocks, int(1 + MessageBufferSize - 1 - frame.size()));
    ASSERT_EQ(frame.size(), MessageBufferSize - 1);
    QTemporaryDir dir;
    const QString file = dir.filePath("longest.msg");
    testsupport::WriteAll(file, lines.join("\r\n").toLatin1() + "\r\n");

    // With --dry-run the address is not contacted; the frame comes back as hex and goes straight
    // into the emulator's standard input below.
    const testsupport::ProcessResult hex =
        testsupport::Run(QStringLiteral(VELMARCTL_PATH), {"send", file, "--ip", "127.0.22.9", "--dry-run"});
    ASSERT_EQ(hex.exitCode, 0) << hex.err.toStdString();
    ASSERT_GT(hex.out.size(), 190000);
    const testsupport::ProcessResult read = testsupport::Run(QStringLiteral(SIGNSIM_PATH), {"--hex", "-", "--json"}, hex.out);
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const QJsonObject o1 = QJsonDocument::fromJson(read.out).object();
    EXPECT_EQ(o1["kind"], "message");
    const QStringList back = o1["lines"].toVariant().toStringList();
    ASSERT_EQ(back.size(), lines.size());
    // Compared line by line, so a failure names the first line that differs and does not print the
    // whole message.
    for (qsizetype i = 0; i < lines.size(); ++i)
        ASSERT_EQ(back[i].toStdString(), lines[i].toStdString()) << i;
}

TEST_F(SignSim, PrintoutOfThePrinterRouteAndBadUsage)
{
    // In a printout each byte is written as * and two digits. The digit after 9 is printed as the
    // next ASCII character, so *0: is 0a, and the first record reads as address 001, number 01.
    // The second record runs over a line break, and --stx numeric makes its 31 32 the value "12".
    // The heading of the page yields no record.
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
    // A lone hex digit at the end makes the input unreadable: status 1, since the command line
    // itself is in order.
    EXPECT_EQ(testsupport::Run(QStringLiteral(SIGNSIM_PATH), {"--hex", "-"}, "04 07 3\n").exitCode, 1);

    for (const QStringList &args : QList<QStringList>{{},
                                                      {"--hex", "-", "--printout", "-"},
                                                      {"--tcp", "localhost"},
                                                      {"--tcp", "127.0.0.1:70000"},
                                                      {"--tcp", "127.0.0.1:0", "--stx", "hex"},
                                                      {"--tcp", "127.0.0.1:0", "--frames", "0"},
                                                      {"--tcp", "127.0.0.1:0", "--idle", "-1"},
                                                      {"--tcp", "127.0.0.1:0", "--frames", " 5"},
                                                      {"--tcp", "127.0.0.1:+0"},
                                                      {"--tcp", "127.0.0.1:0", "--baud", "+9600"},
                                                      {"--serial"},
                                                      {"--loud"}}) {
        const testsupport::ProcessResult bad = testsupport::Run(QStringLiteral(SIGNSIM_PATH), args);
        // The cases include a call without arguments, two sources at once and numbers with a space
        // or a plus sign in front, which are refused even though the value would be in range.
        EXPECT_EQ(bad.exitCode, 2) << args.join(' ').toStdString() << bad.err.toStdString();
        EXPECT_TRUE(bad.err.startsWith("velmar-signsim: ")) << bad.err.toStdString();
    }
    const testsupport::ProcessResult gone =
        testsupport::Run(QStringLiteral(SIGNSIM_PATH), {"--serial", "/nonexistent/tty"});
    // Status 1 again, as the usage is right and only the device is missing.
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_TRUE(gone.err.contains("cannot open /nonexistent/tty")) << gone.err.toStdString();
}

} // namespace
