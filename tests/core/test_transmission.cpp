// SPDX-License-Identifier: MIT
#include "core/iplist.h"
#include "core/sendtosign.h"
#include "core/serialportopener.h"
#include "core/settings.h"
#include "core/transmission.h"
#include "linkfixtures.h"
#include "support/testsupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/socket.h>

using namespace linkfixtures;

namespace {

// Every byte value but the terminator, the high half included.
QByteArray allByteValues()
{
    QByteArray b;
    for (int i = 1; i < 256; ++i)
        b.append(char(i));
    return b;
}

TTransmissionTiming quick()
{
    TTransmissionTiming t;
    t.TickMs = 0;
    t.ConnectWaitMs = 100;
    t.PauseMs = 20;
    t.CloseWaitMs = 100;
    t.SerialHoldMs = 100;
    return t;
}

// StartHerUp with a bound: a send still running after boundMs is stopped, so that a wait that
// never ends fails the test instead of hanging it; StoppedByOperator then tells.
bool startHerUpWithin(Transmission &tx, int boundMs)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &tx,
                     [&tx, boundMs] { tx.Stop(QStringLiteral("still running after %1 ms").arg(boundMs)); });
    guard.start(boundMs);
    return tx.StartHerUp();
}

// The sign's end of a pty pair that takes what arrives only while Reading is set; otherwise the
// line fills up and the program's end answers "try again".
struct PausedSign {
    explicit PausedSign(const QString &device) : Port(device)
    {
        Port.setReadBufferSize(4096); // so that not reading fills the line
        if (!Port.open(QIODevice::ReadOnly))
            return;
        QObject::connect(&Port, &QSerialPort::readyRead, [this] {
            if (Reading)
                Received += Port.readAll();
        });
    }
    void Resume()
    {
        Reading = true;
        Received += Port.readAll();
    }
    QSerialPort Port;
    QByteArray Received;
    bool Reading = false;
};

class TransmissionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        ZarnGlob::ResetSettings();
        ZarnGlob::IPList.clear();
        ZarnGlob::SendDirect = false;
        ZarnGlob::SetTransmissionPresenter({});
        ZarnGlob::SetPrinterRoute({});
        ZarnGlob::SetSendReporter({});
        Transmission::DefaultTiming() = quick();
    }
};

// Serial route.

TEST_F(TransmissionTest, SerialFrameArrivesWholeAt8N2AndTheChosenSpeedThenHoldsTwoSeconds)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    pty.NameAsCom(3);
    PtyReader sign(pty.B);
    ASSERT_TRUE(sign.Ok());

    Transmission tx;
    tx.Timing.SerialHoldMs = TTransmissionTiming().SerialHoldMs; // the real hold
    tx.OutComm = allByteValues() + QByteArray("\0tail", 5);
    tx.CPort = 3;
    tx.CBaud = 6;
    QString stty;
    QElapsedTimer sinceLastByte;
    QObject::connect(&tx, &Transmission::Progress, [&](qint64 sent, qint64 total) {
        if (sent == total) {
            sinceLastByte.start();
            stty = pty.Stty(); // while the port is still held open
        }
    });
    QSignalSpy finished(&tx, &Transmission::Finished);
    EXPECT_FALSE(tx.StartHerUp());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_GE(sinceLastByte.elapsed(), 1900);

    ASSERT_TRUE(WaitFor([&] { return sign.Received.size() >= 255; }));
    EXPECT_EQ(sign.Received, allByteValues());
    EXPECT_TRUE(stty.contains(QStringLiteral("speed 9600 baud"))) << stty.toStdString();
    for (const char *flag : {"cs8", "cstopb", "-parenb", "-crtscts", "-ixon", "-ixoff"})
        EXPECT_TRUE(stty.split(QRegularExpression("\\s+")).contains(QLatin1String(flag))) << flag;
}

TEST_F(TransmissionTest, SerialLongFrameArrivesExactlyWhileOtherTimersRun)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    pty.NameAsCom(7);
    PtyReader sign(pty.B);
    ASSERT_TRUE(sign.Ok());
    QByteArray frame;
    for (int i = 0; i < 60000; ++i)
        frame.append(char(1 + i % 255));
    Transmission tx;
    tx.OutComm = frame;
    tx.CPort = 7;
    tx.CBaud = 6;
    int ticks = 0;
    QTimer other;
    QObject::connect(&other, &QTimer::timeout, [&] { ++ticks; });
    other.start(1);
    EXPECT_FALSE(tx.StartHerUp()) << tx.Reason.toStdString();
    ASSERT_TRUE(WaitFor([&] { return sign.Received.size() >= frame.size(); }));
    EXPECT_EQ(sign.Received.size(), frame.size());
    EXPECT_TRUE(sign.Received == frame);
    EXPECT_GT(ticks, 10);
}

TEST_F(TransmissionTest, SerialSpeedFollowsTheBaudIndex)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    pty.NameAsCom(1);
    for (auto [index, speed] : {std::pair{0, 150}, std::pair{3, 1200}, std::pair{5, 4800}}) {
        Transmission tx;
        tx.OutComm = "x";
        tx.CPort = 1;
        tx.CBaud = index;
        QString stty;
        QObject::connect(&tx, &Transmission::Progress, [&] { stty = pty.Stty(); });
        EXPECT_FALSE(tx.StartHerUp());
        EXPECT_TRUE(stty.contains(QStringLiteral("speed %1 baud").arg(speed))) << stty.toStdString();
    }
}

TEST_F(TransmissionTest, SerialPortThatCannotBeOpenedFails)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    pty.NameAsCom(2);
    ProfileFile(ZarnGlob::Zarn2IniPath()).writeString("Ports", "COM4", pty.A + ".missing");
    QSerialPort holder(pty.A); // another user of the port
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));

    struct Case {
        int port, baud;
        const char *inReason;
    } cases[] = {{4, 3, ".missing"}, {2, 3, "ttyA"}, {0, 3, "COM1 to COM8"}, {2, 7, "0 to 6"}};
    for (const Case &c : cases) {
        Transmission tx;
        tx.OutComm = "abc";
        tx.CPort = c.port;
        tx.CBaud = c.baud;
        EXPECT_TRUE(tx.StartHerUp()) << c.port;
        EXPECT_TRUE(tx.OpenFailed) << c.port;
        EXPECT_TRUE(tx.Reason.contains(QLatin1String(c.inReason))) << tx.Reason.toStdString();
    }
}

// A frame that ends before its first byte has nothing to send: that is a failure with its
// reason, told once, and no port is touched.
TEST_F(TransmissionTest, AFrameWhoseFirstByteIsZeroIsNotSent)
{
    ZarnGlob::CommPort = 1;
    ProfileFile(ZarnGlob::Zarn2IniPath()).writeString("Ports", "COM1", "/nonexistent/tty");
    int told = 0;
    ZarnGlob::SetSendReporter([&](const ZarnGlob::TSendReport &) { ++told; });
    for (const QByteArray &frame : {QByteArray("\0\x07"
                                               "001",
                                               5),
                                    QByteArray()}) {
        EXPECT_TRUE(ZarnGlob::SendToSign(frame));
        EXPECT_FALSE(ZarnGlob::LastSendReport().OpenFailed) << "no port was opened";
        EXPECT_TRUE(ZarnGlob::LastSendReport().Text.startsWith("Nothing could be sent"))
            << ZarnGlob::LastSendReport().Text.toStdString();
    }
    EXPECT_EQ(told, 2);
    ZarnGlob::SetSendReporter({});
}

TEST_F(TransmissionTest, SerialFarEndVanishingMidSendFailsAndClosesThePort)
{
    auto pty = std::make_unique<PtyPair>();
    ASSERT_TRUE(pty->Ok());
    pty->NameAsCom(5);
    // Nobody reads end B, so the send waits part-way until the far end goes away; the far end
    // goes only once another timer of the program has fired ten times meanwhile.
    Transmission tx;
    tx.OutComm = QByteArray(400000, 'z');
    tx.CPort = 5;
    tx.CBaud = 6;
    qint64 sent = 0;
    QObject::connect(&tx, &Transmission::Progress, [&](qint64 n, qint64) { sent = n; });
    int ticks = 0;
    QTimer other;
    QObject::connect(&other, &QTimer::timeout, [&] {
        if (++ticks == 10)
            pty->Stop();
    });
    other.start(20);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(tx.StartHerUp());
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_FALSE(tx.OpenFailed);
    EXPECT_GT(sent, 0);
    EXPECT_LT(sent, 400000);
    EXPECT_TRUE(tx.Reason.contains(QStringLiteral("COM5"))) << tx.Reason.toStdString();
    EXPECT_TRUE(tx.Reason.contains(QStringLiteral("the far end has vanished"))) << tx.Reason.toStdString();
    EXPECT_GE(ticks, 10); // the send ended because the far end went, with the event loop running
}

// A sign end that stops reading for a while: the port is briefly full, which is no failure; one
// that never reads again fails at the stall limit, with the bytes sent so far.
TEST_F(TransmissionTest, SerialPortThatIsBrieflyFullGoesOnAndOneThatStallsFails)
{
    for (const bool resumes : {true, false}) {
        PtyPair pty;
        ASSERT_TRUE(pty.Ok());
        pty.NameAsCom(4);
        PausedSign sign(pty.B);
        ASSERT_TRUE(sign.Port.isOpen());
        QTimer resume;
        resume.setSingleShot(true);
        QObject::connect(&resume, &QTimer::timeout, [&] { sign.Resume(); });
        QByteArray frame;
        for (int i = 0; i < 300000; ++i)
            frame.append(char('a' + i % 26));
        Transmission tx;
        tx.Timing.SerialStallMs = resumes ? 5000 : 500;
        tx.OutComm = frame;
        tx.CPort = 4;
        tx.CBaud = 6;
        QElapsedTimer clock;
        clock.start();
        if (resumes)
            resume.start(1500);
        const bool failed = startHerUpWithin(tx, 30000);
        ASSERT_FALSE(tx.StoppedByOperator) << tx.Reason.toStdString();
        if (resumes) {
            EXPECT_FALSE(failed) << tx.Reason.toStdString();
            EXPECT_GE(clock.elapsed(), 1500); // it waited for the reader
            ASSERT_TRUE(WaitFor([&] { return sign.Received.size() >= frame.size(); }));
            EXPECT_TRUE(sign.Received == frame);
        } else {
            EXPECT_TRUE(failed);
            EXPECT_TRUE(tx.Reason.contains(QStringLiteral("took no byte for 0.5 seconds")))
                << tx.Reason.toStdString();
            EXPECT_GT(tx.SentBytes(), 0);
            EXPECT_LT(tx.SentBytes(), frame.size());
            QSerialPort again(pty.A);
            EXPECT_TRUE(again.open(QIODevice::ReadWrite)) << again.errorString().toStdString();
        }
    }
}

// A port that stays full fails at the stall limit every time and never before it, whether the
// watch ends while the program waits for the port to become writable or right after opening,
// with the line still full from the send before.
TEST_F(TransmissionTest, SerialPortThatStaysFullFailsAtTheStallLimitEveryTime)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    pty.NameAsCom(6);
    PausedSign sign(pty.B);
    ASSERT_TRUE(sign.Port.isOpen());
    // Several limits in a row: where a timer wakes up is rounded differently at each start.
    for (const int stallMs : {150, 200, 250, 300, 400, 500, 600, 750}) {
        Transmission tx;
        tx.Timing.SerialStallMs = stallMs;
        tx.OutComm = QByteArray(200000, 's');
        tx.CPort = 6;
        tx.CBaud = 6;
        QElapsedTimer sinceLastByte;
        sinceLastByte.start();
        QObject::connect(&tx, &Transmission::Progress, [&] { sinceLastByte.start(); });
        const bool failed = startHerUpWithin(tx, 30000);
        const qint64 quiet = sinceLastByte.elapsed();
        ASSERT_FALSE(tx.StoppedByOperator) << stallMs << " ms: " << tx.Reason.toStdString();
        EXPECT_TRUE(failed) << stallMs;
        EXPECT_TRUE(tx.Reason.contains(QStringLiteral("took no byte for %1 seconds").arg(stallMs / 1000.0)))
            << tx.Reason.toStdString();
        EXPECT_GE(quiet, stallMs - 1); // the two clocks start a fraction of a millisecond apart
        EXPECT_LT(tx.SentBytes(), 200000);
    }
}

// The port is one program's, whatever name reaches it: the real device is opened and locked.
TEST_F(TransmissionTest, SerialPortIsOneProgramsWhateverNameReachesIt)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    pty.NameAsCom(8);
    const QString real = SerialPortOpener::RealPath(pty.A);
    ASSERT_TRUE(real.startsWith(QLatin1String("/dev/"))) << real.toStdString();
    auto send = [] {
        auto tx = std::make_unique<Transmission>();
        tx->OutComm = "x";
        tx->CPort = 8;
        tx->CBaud = 6;
        tx->StartHerUp();
        return tx;
    };

    // A plain program holding an exclusive advisory lock on the device under its real name.
    QProcess holder;
    // Without forking, so that ending it by its id lets the lock go.
    holder.start(QStringLiteral("flock"), {QStringLiteral("--no-fork"), real, QStringLiteral("sh"),
                                           QStringLiteral("-c"), QStringLiteral("echo held; exec sleep 30")});
    QByteArray said;
    ASSERT_TRUE(WaitFor([&] { return (said += holder.readAllStandardOutput()).contains("held"); }, 5000));
    auto tx = send();
    EXPECT_TRUE(tx->CResult && tx->OpenFailed);
    EXPECT_TRUE(tx->Reason.contains(QStringLiteral("locked by another program"))) << tx->Reason.toStdString();
    holder.kill();
    holder.waitForFinished(5000);

    // A terminal program's lock file, named after the device (LCK..ttyUSB0 for /dev/ttyUSB0).
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(other.waitForStarted(5000));
    QString name = real.mid(5);
    const QString lockFile = QStringLiteral("/var/lock/LCK..") + name.replace(u'/', u'_');
    QFile lock(lockFile);
    if (lock.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        lock.write(QByteArray::number(other.processId()).rightJustified(10, ' ') + '\n');
        lock.close();
        tx = send();
        EXPECT_TRUE(tx->OpenFailed);
        EXPECT_TRUE(tx->Reason.contains(QStringLiteral("in use by process %1").arg(other.processId())))
            << tx->Reason.toStdString();
        EXPECT_TRUE(QFile::exists(lockFile)); // a live holder's lock stays
        QFile::remove(lockFile);
    }
    other.kill();
    other.waitForFinished(5000);

    // While we hold it under one name, another name of the same device is refused.
    const QString alias = pty.A + QStringLiteral(".alias");
    ASSERT_TRUE(QFile::link(real, alias));
    QSerialPort ours;
    QString why;
    ASSERT_TRUE(SerialPortOpener::Open(ours, alias, &why)) << why.toStdString();
    tx = send();
    EXPECT_TRUE(tx->OpenFailed) << tx->Reason.toStdString();
    ours.close();
    tx = send();
    EXPECT_FALSE(tx->CResult) << tx->Reason.toStdString();
    QFile::remove(alias);
}

// A stop after the last byte has left counts as sent; before that it fails, saying how far it got.
TEST_F(TransmissionTest, SerialStopCountsAsSentOnlyOnceEveryByteHasLeft)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    pty.NameAsCom(6);
    PtyReader sign(pty.B);
    for (const bool atEnd : {true, false}) {
        Transmission tx;
        tx.Timing.SerialHoldMs = 60000;
        tx.OutComm = QByteArray(atEnd ? 5 : 200000, 'f');
        tx.CPort = 6;
        tx.CBaud = 6;
        QObject::connect(&tx, &Transmission::Progress, [&](qint64 n, qint64 total) {
            if (n == (atEnd ? total : 3))
                QTimer::singleShot(10, [&] { tx.Stop("stopped"); });
        });
        EXPECT_EQ(tx.StartHerUp(), !atEnd) << tx.Reason.toStdString();
        EXPECT_TRUE(tx.StoppedByOperator);
        if (!atEnd)
            EXPECT_TRUE(tx.Reason.contains(QStringLiteral("COM6")) &&
                        tx.Reason.contains(QStringLiteral("stopped after")))
                << tx.Reason.toStdString();
        QSerialPort again(pty.A);
        EXPECT_TRUE(again.open(QIODevice::ReadWrite)) << again.errorString().toStdString();
    }
}

// TCP route.

TEST_F(TransmissionTest, ThreeAddressesServedInOrderWithTheFrameEach)
{
    auto servers = ServersOn(20, 3);
    ASSERT_EQ(servers.size(), 3u);
    Transmission tx;
    tx.Timing.TcpPort = servers[0]->Port;
    tx.OutComm = allByteValues() + QByteArray("\0never", 6);
    tx.CPort = 10;
    for (auto &s : servers)
        tx.CIPList << s->Address;
    QStringList started;
    QObject::connect(&tx, &Transmission::AddressStarted,
                     [&](int n, const QString &a) { started << QStringLiteral("%1 %2").arg(n).arg(a); });
    EXPECT_FALSE(tx.StartHerUp());
    EXPECT_EQ(started, (QStringList{"1 127.0.20.1", "2 127.0.20.2", "3 127.0.20.3"}));
    ASSERT_TRUE(
        WaitFor([&] { return servers[2]->Peers.size() == 1 && servers[2]->Peers[0]->ClosedMs >= 0; }));
    for (auto &s : servers) {
        ASSERT_EQ(s->Peers.size(), 1u);
        EXPECT_EQ(s->Peers[0]->Received, allByteValues());
    }
    ASSERT_EQ(tx.Results.size(), 3);
    for (const TAddressResult &r : tx.Results)
        EXPECT_FALSE(r.Failed) << r.Reason.toStdString();
}

TEST_F(TransmissionTest, RefusingAndHangingUpAddressesFailWhileTheOthersAreServed)
{
    auto servers = ServersOn(21, 3);
    ASSERT_EQ(servers.size(), 3u);
    servers[1]->HangUpAfter = 50;
    const QByteArray frame(300, 'q');
    Transmission tx;
    tx.Timing.TcpPort = servers[0]->Port;
    tx.OutComm = frame;
    tx.CPort = 10;
    // .9 has no server: the connection is refused.
    tx.CIPList = {"127.0.21.9", servers[1]->Address, servers[2]->Address};
    EXPECT_TRUE(tx.StartHerUp());
    ASSERT_EQ(tx.Results.size(), 3);
    EXPECT_TRUE(tx.Results[0].Failed);
    EXPECT_TRUE(tx.Results[0].Reason.contains(QStringLiteral("no connection")))
        << tx.Results[0].Reason.toStdString();
    EXPECT_TRUE(tx.Results[1].Failed);
    EXPECT_TRUE(tx.Results[1].Reason.contains(QStringLiteral("the far end closed its sending side after it had")))
        << tx.Results[1].Reason.toStdString();
    EXPECT_LT(tx.Results[1].BytesAcknowledged, frame.size());
    EXPECT_FALSE(tx.Results[2].Failed);
    ASSERT_TRUE(WaitFor([&] { return !servers[2]->Peers.empty() && servers[2]->Peers[0]->ClosedMs >= 0; }));
    EXPECT_EQ(servers[2]->Peers[0]->Received, frame);
    EXPECT_TRUE(tx.Reason.contains(QStringLiteral("127.0.21.9")));
    EXPECT_TRUE(tx.Reason.contains(servers[1]->Address));
    EXPECT_FALSE(tx.Reason.contains(servers[2]->Address));
}

TEST_F(TransmissionTest, TcpStopInTheClosingWaitCountsTheAddressesServed)
{
    auto servers = ServersOn(26, 2);
    ASSERT_EQ(servers.size(), 2u);
    for (const int list : {1, 2}) {
        Transmission tx;
        tx.Timing.TcpPort = servers[0]->Port;
        tx.Timing.CloseWaitMs = 5000;
        tx.OutComm = "hello";
        tx.CPort = 10;
        tx.CIPList = {servers[0]->Address, servers[1]->Address};
        tx.CIPList = tx.CIPList.mid(0, list);
        QObject::connect(&tx, &Transmission::Progress, [&](qint64 n, qint64 total) {
            if (n == total)
                QTimer::singleShot(50, [&] { tx.Stop("stopped"); });
        });
        // The last address had every byte acknowledged: sent. Otherwise the report tells which
        // address had the frame and which did not.
        EXPECT_EQ(tx.StartHerUp(), list == 2) << tx.Reason.toStdString();
        EXPECT_TRUE(tx.StoppedByOperator);
        ASSERT_EQ(tx.Results.size(), list);
        EXPECT_FALSE(tx.Results[0].Failed) << tx.Results[0].Reason.toStdString();
        if (list == 2) {
            EXPECT_TRUE(tx.Results[1].Failed);
            EXPECT_TRUE(tx.Reason.contains(QStringLiteral("127.0.26.1: sent, 5 bytes")))
                << tx.Reason.toStdString();
            EXPECT_TRUE(tx.Reason.contains(QStringLiteral("127.0.26.2: not sent")))
                << tx.Reason.toStdString();
        }
    }
}

// Bytes that the far end's kernel never acknowledged have not reached it: a sign that stops
// reading fails, with the count.
TEST_F(TransmissionTest, TcpBytesNeverAcknowledgedFailTheAddressWithTheCount)
{
    QTcpServer stalled;
    ASSERT_TRUE(stalled.listen(QHostAddress(QStringLiteral("127.0.27.1")), 0));
    stalled.pauseAccepting(); // the connection is made by the kernel; nobody ever reads
    const int small = 2048;
    ASSERT_EQ(::setsockopt(int(stalled.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &small, sizeof small), 0);
    SignServer good;
    ASSERT_TRUE(good.Listen(QStringLiteral("127.0.27.2"), stalled.serverPort()));

    Transmission tx;
    tx.Timing.TcpPort = stalled.serverPort();
    tx.Timing.PaceBytes = 0;
    // Only the stalled address may need the limit, where the kernel buffers less than the frame;
    // the good one must be well inside it however loaded the machine, byte by byte as it goes.
    tx.Timing.SendLimitMs = 10000;
    tx.Timing.CloseWaitMs = 300;
    tx.OutComm = QByteArray(10000, 'u'); // well over the 2 KB the stalled end takes in
    tx.CPort = 10;
    tx.CIPList = {"127.0.27.1", "127.0.27.2"};
    QList<qint64> startsAt;
    QObject::connect(&tx, &Transmission::AddressStarted, [&] { startsAt << tx.SentBytes(); });
    EXPECT_TRUE(tx.StartHerUp());
    ASSERT_EQ(tx.Results.size(), 2);
    EXPECT_TRUE(tx.Results[0].Failed);
    EXPECT_TRUE(tx.Results[0].Reason.contains(QStringLiteral("never acknowledged")))
        << tx.Results[0].Reason.toStdString();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("(\\d+) of the (\\d+) bytes written")).match(tx.Results[0].Reason);
    ASSERT_TRUE(m.hasMatch()) << tx.Results[0].Reason.toStdString();
    EXPECT_GT(m.captured(1).toLongLong(), 0);
    EXPECT_EQ(m.captured(2).toLongLong(), tx.Results[0].BytesSent);
    EXPECT_FALSE(tx.Results[1].Failed) << tx.Results[1].Reason.toStdString();
    EXPECT_EQ(startsAt, (QList<qint64>{0, 0})); // each address counts from zero
}

TEST_F(TransmissionTest, AddressNotConnectedWithinTheWaitFails)
{
    // A server whose accept queue is full: the kernel drops further connection requests, so a
    // connection stays pending as to a sign that does not answer.
    QTcpServer full;
    full.setListenBacklogSize(0);
    full.setMaxPendingConnections(1);
    ASSERT_TRUE(full.listen(QHostAddress(QStringLiteral("127.0.25.1")), 0));
    full.pauseAccepting();
    std::vector<std::unique_ptr<QTcpSocket>> fillers;
    for (int i = 0; i < 4; ++i) {
        fillers.push_back(std::make_unique<QTcpSocket>());
        fillers.back()->connectToHost(QHostAddress(QStringLiteral("127.0.25.1")), full.serverPort());
    }
    WaitFor([&] { return false; }, 200);
    SignServer good;
    ASSERT_TRUE(good.Listen(QStringLiteral("127.0.25.2"), full.serverPort()));

    Transmission tx;
    tx.Timing.TcpPort = full.serverPort();
    tx.Timing.ConnectWaitMs = 300;
    tx.OutComm = "frame";
    tx.CPort = 10;
    tx.CIPList = {"127.0.25.1", "127.0.25.2"};
    EXPECT_TRUE(tx.StartHerUp());
    ASSERT_EQ(tx.Results.size(), 2);
    EXPECT_TRUE(tx.Results[0].Failed);
    EXPECT_TRUE(tx.Results[0].Reason.contains(QStringLiteral("no connection within 300 ms")))
        << tx.Results[0].Reason.toStdString();
    EXPECT_EQ(tx.Results[0].BytesSent, 0);
    EXPECT_FALSE(tx.Results[1].Failed) << tx.Results[1].Reason.toStdString();
}

TEST_F(TransmissionTest, TcpWaitsAndPacingAtTheirRealValues)
{
    auto servers = ServersOn(22, 1);
    ASSERT_EQ(servers.size(), 1u);
    Transmission tx;
    tx.Timing = TTransmissionTiming();
    tx.Timing.TcpPort = servers[0]->Port;
    tx.OutComm = QByteArray(203, 'p');
    tx.CPort = 10;
    tx.CIPList = {servers[0]->Address};
    EXPECT_FALSE(tx.StartHerUp());
    ASSERT_TRUE(WaitFor([&] { return !servers[0]->Peers.empty() && servers[0]->Peers[0]->ClosedMs >= 0; }));
    const Peer &p = *servers[0]->Peers[0];
    ASSERT_EQ(p.Received.size(), 203);
    const auto &t = p.ArrivalMs;
    EXPECT_GE(t[0] - p.ConnectedMs, 1900); // wait after opening
    EXPECT_LT(t[100] - t[0], 500);         // the first 101 bytes in one go
    EXPECT_GE(t[101] - t[100], 950);       // then a pause
    EXPECT_LT(t[201] - t[101], 500);
    EXPECT_GE(t[202] - t[201], 950);
    EXPECT_GE(p.ClosedMs - t[202], 1900); // wait before closing
}

TEST_F(TransmissionTest, TcpSendLimitCutsOffAndCountsAsFailed)
{
    auto servers = ServersOn(23, 1);
    ASSERT_EQ(servers.size(), 1u);
    qint64 fakeNow = 0;
    // The far end's clock jumps past the limit once 150 bytes are in.
    servers[0]->OnBytes = [&](Peer &p) {
        if (p.Received.size() >= 150 && fakeNow == 0)
            fakeNow = 120000;
    };
    Transmission tx;
    tx.Timing.TcpPort = servers[0]->Port;
    tx.Timing.Clock = [&] { return fakeNow; };
    tx.Timing.CloseWaitMs = 500;
    tx.OutComm = QByteArray(1000, 'l');
    tx.CPort = 10;
    tx.CIPList = {servers[0]->Address};
    EXPECT_TRUE(tx.StartHerUp());
    ASSERT_EQ(tx.Results.size(), 1);
    EXPECT_TRUE(tx.Results[0].Reason.contains(QStringLiteral("120-second limit")))
        << tx.Results[0].Reason.toStdString();
    EXPECT_GE(tx.Results[0].BytesSent, 150);
    EXPECT_LT(tx.Results[0].BytesSent, 1000);
    // The port closes after the closing wait, as at any other end.
    ASSERT_TRUE(WaitFor([&] { return servers[0]->Peers[0]->ClosedMs >= 0; }));
    const Peer &p = *servers[0]->Peers[0];
    EXPECT_GE(p.ClosedMs - p.ArrivalMs.back(), tx.Timing.CloseWaitMs - 50);
}

// SendToSign.

TEST_F(TransmissionTest, SendToSignRoutesMarksBusyAndReports)
{
    auto servers = ServersOn(24, 1);
    ASSERT_EQ(servers.size(), 1u);
    Transmission::DefaultTiming().TcpPort = servers[0]->Port;
    ZarnGlob::CommPort = 10;
    ZarnGlob::IPList = {servers[0]->Address};
    std::vector<bool> busyInside;
    bool nestedResult = false;
    ZarnGlob::SetTransmissionPresenter([&](Transmission &tx) {
        QObject::connect(&tx, &Transmission::Progress, [&](qint64, qint64) {
            if (busyInside.empty())
                nestedResult = ZarnGlob::SendToSign("nested");
            busyInside.push_back(ZarnGlob::SendBusy);
        });
        tx.StartHerUp();
    });
    int reported = 0;
    ZarnGlob::SetSendReporter([&](const ZarnGlob::TSendReport &) { ++reported; });

    EXPECT_FALSE(ZarnGlob::SendToSign("hello"));
    EXPECT_FALSE(ZarnGlob::SendBusy);
    EXPECT_EQ(busyInside, std::vector<bool>(busyInside.size(), true));
    EXPECT_FALSE(busyInside.empty());
    EXPECT_TRUE(nestedResult); // refused while the first one runs
    EXPECT_EQ(reported, 1);    // and said why
    ASSERT_TRUE(WaitFor([&] { return !servers[0]->Peers.empty() && servers[0]->Peers[0]->ClosedMs >= 0; }));
    EXPECT_EQ(servers[0]->Peers[0]->Received, QByteArray("hello"));

    // An empty list sends nothing and says so.
    ZarnGlob::IPList.clear();
    EXPECT_TRUE(ZarnGlob::SendToSign("hello"));
    EXPECT_FALSE(ZarnGlob::LastSendReport().CallerSaysEnough);
    EXPECT_TRUE(ZarnGlob::LastSendReport().Text.contains(QStringLiteral("empty")));
    EXPECT_EQ(reported, 2);

    // SendDirect bypasses the presenter and tells nobody.
    ZarnGlob::SendDirect = true;
    ZarnGlob::SetTransmissionPresenter([](Transmission &) { ADD_FAILURE() << "window shown"; });
    EXPECT_TRUE(ZarnGlob::SendToSign("hello"));
    EXPECT_EQ(reported, 2);
    ZarnGlob::SendDirect = false;

    // The printer route hands over the bytes up to the terminator.
    ZarnGlob::CommPort = 9;
    EXPECT_TRUE(ZarnGlob::SendToSign("abc"));
    EXPECT_TRUE(ZarnGlob::LastSendReport().Text.contains(QStringLiteral("not available")));
    QByteArray printed;
    ZarnGlob::SetPrinterRoute([&](const QByteArray &b) {
        printed = b;
        EXPECT_TRUE(ZarnGlob::SendBusy);
        return false;
    });
    EXPECT_FALSE(ZarnGlob::SendToSign(QByteArray("ab\0c", 4)));
    EXPECT_EQ(printed, QByteArray("ab"));
    EXPECT_FALSE(ZarnGlob::SendBusy);

    // A failing presenter still clears SendBusy.
    ZarnGlob::CommPort = 10;
    ZarnGlob::SetTransmissionPresenter([](Transmission &) { throw std::runtime_error("boom"); });
    EXPECT_THROW(ZarnGlob::SendToSign("x"), std::runtime_error);
    EXPECT_FALSE(ZarnGlob::SendBusy);
}

// A few failed addresses are told one to a line; many are grouped by cause, with a count and the
// first few addresses, so that a thousand make a few lines rather than one of many thousand
// characters.
TEST(TransmissionSummary, ManyAddressesAreGroupedByCause)
{
    auto results = [](int refused, int reset, int sent) {
        QList<TAddressResult> r;
        for (int i = 0; i < refused; ++i)
            r.append({QStringLiteral("127.0.1.%1").arg(i), true, "no connection: Connection refused", 0, 0,
                      "no connection: Connection refused"});
        for (int i = 0; i < reset; ++i)
            r.append({QStringLiteral("127.0.2.%1").arg(i), true,
                      QStringLiteral("connection reset by the far end after it had %1 of 600 bytes").arg(i),
                      i, i, "connection reset by the far end"});
        for (int i = 0; i < sent; ++i)
            r.append({QStringLiteral("127.0.3.%1").arg(i), false, {}, 600, 600, {}});
        return r;
    };
    QString few;
    EXPECT_TRUE(Transmission::Summarize(results(2, 1, 5), false, few));
    EXPECT_EQ(few, "127.0.1.0: no connection: Connection refused\n"
                   "127.0.1.1: no connection: Connection refused\n"
                   "127.0.2.0: connection reset by the far end after it had 0 of 600 bytes\n");

    QString many;
    EXPECT_TRUE(Transmission::Summarize(results(700, 300, 0), false, many));
    EXPECT_EQ(many,
              "700 addresses: no connection: Connection refused (127.0.1.0, 127.0.1.1, 127.0.1.2 and 697 "
              "more)\n"
              "300 addresses: connection reset by the far end (127.0.2.0, 127.0.2.1, 127.0.2.2 and 297 "
              "more)\n");

    // After a stop every address is told, the sent ones too; a cause of one keeps its full line.
    QString stopped;
    EXPECT_TRUE(Transmission::Summarize(results(1, 0, 20), true, stopped));
    EXPECT_EQ(stopped, "127.0.1.0: no connection: Connection refused\n"
                       "20 addresses: sent (127.0.3.0, 127.0.3.1, 127.0.3.2 and 17 more)\n");
    QString none;
    EXPECT_FALSE(Transmission::Summarize(results(0, 0, 20), false, none));
    EXPECT_TRUE(none.isEmpty());
}

TEST(IPToText, DottedDecimalMostSignificantFirst)
{
    EXPECT_EQ(ZarnGlob::IPToText(0), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(ZarnGlob::IPToText(0xC0A8010Au), QStringLiteral("192.168.1.10"));
    EXPECT_EQ(ZarnGlob::IPToText(0xFFFFFFFFu), QStringLiteral("255.255.255.255"));
    EXPECT_EQ(ZarnGlob::IPToText(0x0A000001u), QStringLiteral("10.0.0.1"));
}

TEST(RouteDescription, SaysWhereASendGoes)
{
    const struct {
        int port, baud;
        QStringList ips;
        const char *text;
    } cases[] = {
        {1, 6, {}, "COM1 at 9600 baud"},
        {8, 0, {}, "COM8 at 150 baud"},
        {3, 9, {}, "COM3"}, // a baud index out of the table is not shown as a speed
        {9, 3, {}, "Network printer route"},
        {10, 3, {}, "TCP to no address"},
        {10, 3, {"127.0.0.5"}, "TCP to 127.0.0.5"},
        {10, 3, {"127.0.0.5", "127.0.0.6", "127.0.0.7"}, "TCP to 3 addresses"},
        {0, 3, {}, "No route"},
    };
    for (const auto &c : cases) {
        ZarnGlob::CommPort = c.port;
        ZarnGlob::CommBaud = c.baud;
        ZarnGlob::IPList = c.ips;
        EXPECT_EQ(ZarnGlob::RouteDescription(), QLatin1String(c.text));
    }
    ZarnGlob::ResetSettings();
    ZarnGlob::IPList.clear();
}

TEST(IPFromText, ReadsFourDottedOctetsAndNothingElse)
{
    EXPECT_EQ(ZarnGlob::IPFromText(QStringLiteral("192.168.1.20")), 0xC0A80114u);
    EXPECT_EQ(ZarnGlob::IPFromText(QStringLiteral(" 10.0.0.255\n")), 0x0A0000FFu);
    EXPECT_EQ(ZarnGlob::IPFromText(QStringLiteral("010.000.001.002")), 0x0A000102u);
    for (const char *bad : {"", "1.2.3", "1.2.3.4.5", "1..2.3", "10.0.0.256", "1.2.3.x", "1.2.3.-4",
                            "1.2.3.0004", "0x7f.0.0.1", "1.2.3.4:23"})
        EXPECT_FALSE(ZarnGlob::IPFromText(QLatin1String(bad))) << bad;
}

} // namespace
