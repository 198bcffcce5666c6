// SPDX-License-Identifier: MIT
#include "core/constanttimesend.h"
#include "core/iplist.h"
#include "core/linkfixtures.h"
#include "core/localclock.h"
#include "core/sendtosign.h"
#include "core/settings.h"
#include "core/signcommands.h"
#include "support/testsupport.h"

#include <QDir>
#include <QSerialPort>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ZarnGlob;
using namespace linkfixtures;

namespace {

// Drives a ConstantTimeSend engine tick by tick under a clock set by hand, and checks the bytes
// that arrive, the outcome of each turn and the panel texts. The fixture resets the global
// settings and records the engine's signals in lists. A test then chooses a route through globals
// such as CommPort and CTScroller, ticks, and compares the lists. Serial routes end in a
// pseudo-terminal and the TCP route in a local server. Bytes arrive some time after a turn is
// reported, so tests wait for the expected number before comparing.
const QDateTime Moment(QDate(2024, 3, 7), QTime(13, 30, 0));

class ConstantTimeSendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        QDir().mkpath(SettingsFolder());
        ResetSettings();
        TimeSendOn = true;
        // The lambda reads the member at each call, so a test moves the clock just by assigning to
        // now.
        LocalClock::SetSource([this] { return now; });
        timer.setInterval(5000);
        connect();
    }
    void TearDown() override
    {
        // The clock source captures this fixture, and a presenter may capture a test's local
        // variables. Both are globals that outlive the test, so they are emptied here.
        LocalClock::SetSource({});
        SetTransmissionPresenter({});
        // DefaultTiming() hands out a reference that a test changes in place; without this the
        // short waits would leak into later tests.
        Transmission::DefaultTiming() = TTransmissionTiming();
        IPList.clear();
        ResetSettings();
    }
    void connect()
    {
        // QObject:: has to be written out, because inside this class the plain name means the
        // fixture's own connect().
        QObject::connect(&engine, &ConstantTimeSend::TurnEnded,
                         [this](const ConstantTimeSend::TTurn &t) { turns.push_back(t); });
        QObject::connect(&engine, &ConstantTimeSend::FailureBegan,
                         [this](const QString &r) { failures << r; });
        QObject::connect(&engine, &ConstantTimeSend::PanelChanged, [this](const QString &t) { panel << t; });
    }
    // One tick, and the turn it starts to its end.
    void tick()
    {
        engine.Tick();
        // When a tick starts no turn, Sending() is already false and the wait ends at once. A
        // timeout leaves only this helper; the test body carries on.
        ASSERT_TRUE(WaitFor([this] { return !engine.Sending(); }));
    }
    // Points COMn at a file that is never created in the temporary folder, so that opening the
    // port fails with a known path in its message.
    void namePortMissing(int n)
    {
        ProfileFile(Zarn2IniPath())
            .writeString("Ports", QStringLiteral("COM%1").arg(n), missing.filePath("gone"));
    }

    QDateTime now = Moment;
    // Declared before the engine, which takes its address: members are destroyed in reverse order,
    // so the timer outlives its user.
    QTimer timer;
    ConstantTimeSend engine{&timer};
    std::vector<ConstantTimeSend::TTurn> turns;
    QStringList failures;
    QStringList panel;
    QTemporaryDir missing;
};

TEST_F(ConstantTimeSendTest, ClockDisplayWritesTheTimeAtEveryTickOverItsOwnLineSettings)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    pty.NameAsCom(2);
    PtyReader sign(pty.B);
    ASSERT_TRUE(sign.Ok());
    CommPort = 2;
    // This is an index, not a rate: 6 has to give the 9600 checked below, and the last test uses 0
    // for 150 baud.
    CommBaud = 6;
    now = QDateTime(QDate(2024, 3, 7), QTime(9, 5, 7));
    tick();
    now = now.addSecs(5);
    tick();
    // Used only for its length; the comparison below spells out the bytes, so the frame builder is
    // not merely checked against itself. 09:05:07 goes out as the digits 090507 between 02 and 03.
    const QByteArray expected = ClockDisplayFrame(QTime(9, 5, 7)) + ClockDisplayFrame(QTime(9, 5, 12));
    ASSERT_TRUE(WaitFor([&] { return sign.Received.size() >= expected.size(); }));
    EXPECT_EQ(sign.Received, QByteArray::fromHex("02 30 39 30 35 30 37 03 02 30 39 30 35 31 32 03"));
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_FALSE(turns[0].Failed);
    EXPECT_EQ(turns[0].Route, "COM2");
    // 8 data bits, no parity, one stop bit, no flow control; closed between turns.
    EXPECT_EQ(engine.Com1->baudRate(), 9600);
    EXPECT_EQ(engine.Com1->stopBits(), QSerialPort::OneStop);
    EXPECT_EQ(engine.Com1->parity(), QSerialPort::NoParity);
    EXPECT_EQ(engine.Com1->flowControl(), QSerialPort::NoFlowControl);
    EXPECT_FALSE(engine.Com1->isOpen());
    EXPECT_EQ(panel, (QStringList{"Sending...", "TimeSend is ON", "Sending...", "TimeSend is ON"}));
    EXPECT_TRUE(timer.isActive());
}

TEST_F(ConstantTimeSendTest, ScrollingSignsGetTheFirstTickAndThenEvery181st)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    pty.NameAsCom(1);
    PtyReader sign(pty.B);
    ASSERT_TRUE(sign.Ok());
    CTScroller = true;
    tick();
    EXPECT_EQ(engine.CTTicker, 180);
    // The first tick sent and set the count to 180. These 180 ticks only count it down to 0, so
    // there is no turn to wait for, and the next tick is the 181st.
    for (int i = 0; i < 180; ++i)
        engine.Tick();
    EXPECT_EQ(engine.CTTicker, 0);
    EXPECT_EQ(turns.size(), 1u);
    // 181 ticks of 5 seconds are 905 seconds.
    now = now.addSecs(905);
    tick();
    ASSERT_EQ(turns.size(), 2u);
    const QByteArray first = TimeAndDateFrame(Moment);
    const QByteArray second = TimeAndDateFrame(Moment.addSecs(905));
    ASSERT_TRUE(WaitFor([&] { return sign.Received.size() >= first.size() + second.size(); }));
    EXPECT_EQ(sign.Received, first + second);
    EXPECT_EQ(first.right(1), "4"); // no end code
}

TEST_F(ConstantTimeSendTest, TicksThatCannotSendChangeOnlyWhatTheyShould)
{
    // A transmission under way: nothing at all, not even the count.
    CTScroller = true;
    engine.CTTicker = 7;
    SendBusy = true;
    engine.Tick();
    SendBusy = false;
    EXPECT_EQ(engine.CTTicker, 7);

    // The printer route: the count restarts, nothing goes out.
    CommPort = 9;
    engine.CTTicker = 0;
    engine.Tick();
    EXPECT_EQ(engine.CTTicker, 180);

    // Asked to send while a transmission runs: the turn fails in its own words.
    CTScroller = true;
    CommPort = 10;
    SendBusy = true;
    // Tick() skips silently while busy, but SendNow() must answer its caller, so it reports a
    // failed turn before it returns.
    engine.SendNow();
    SendBusy = false;
    // One turn in total also shows that the busy tick and the printer tick added none.
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_TRUE(turns[0].Failed);
    EXPECT_EQ(turns[0].Reason, "another transmission is under way");
    turns.clear();
    panel.clear();

    // Clock display without a serial port: never anything.
    CTScroller = false;
    for (int port : {9, 10}) {
        CommPort = port;
        engine.Tick();
    }
    EXPECT_TRUE(turns.empty());
    EXPECT_TRUE(panel.isEmpty());
}

TEST_F(ConstantTimeSendTest, AFailingPortIsReportedOnceAndTheNextGoodTurnRecovers)
{
    namePortMissing(1);
    tick();
    tick();
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_TRUE(turns[1].Failed);
    EXPECT_TRUE(turns[1].Reason.contains("cannot open COM1 (" + missing.filePath("gone") + ")"))
        << turns[1].Reason.toStdString();
    // Two turns failed, but the signal marks only the change from working to failing.
    EXPECT_EQ(failures.size(), 1);
    EXPECT_TRUE(engine.Failing());
    EXPECT_EQ(engine.PanelText(), ConstantTimeSend::FailedText());
    EXPECT_TRUE(timer.isActive()); // it keeps going

    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    // COM1 now leads to a working device and the engine is not told, so a turn has to look the
    // name up afresh.
    pty.NameAsCom(1);
    PtyReader sign(pty.B);
    ASSERT_TRUE(sign.Ok());
    tick();
    EXPECT_FALSE(turns.back().Failed);
    EXPECT_FALSE(engine.Failing());
    EXPECT_EQ(panel.last(), "TimeSend is ON");
    ASSERT_TRUE(WaitFor([&] { return sign.Received.size() >= 8; }));
    EXPECT_EQ(sign.Received, ClockDisplayFrame(Moment.time()));

    // A new failure is a new story.
    pty.Stop();
    namePortMissing(1);
    tick();
    // The good turn in between ended the first failure, so this one is counted again.
    EXPECT_EQ(failures.size(), 2);
}

TEST_F(ConstantTimeSendTest, ScrollingSignsOverTcpGoDirectAndRecoverToo)
{
    TTransmissionTiming &timing = Transmission::DefaultTiming();
    // Short waits keep the refused connection from holding up the test.
    timing.ConnectWaitMs = 300;
    timing.CloseWaitMs = 50;
    quint16 port = 0;
    {
        SignServer probe; // an ephemeral port that nobody listens on once the probe is gone
        ASSERT_TRUE(probe.Listen("127.0.61.1"));
        port = probe.Port;
    }
    timing.TcpPort = port;
    int presented = 0;
    // The presenter would also run the transmission, so a turn routed through it would still
    // finish and show up in the count.
    SetTransmissionPresenter([&](Transmission &tx) {
        ++presented;
        tx.StartHerUp();
    });
    CTScroller = true;
    CommPort = 10;
    IPList = {"127.0.61.1"};
    tick();
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_TRUE(turns[0].Failed);
    EXPECT_EQ(failures.size(), 1);
    // Checked after the failed turn and the good one: the flag must not stay set for later
    // transmissions.
    EXPECT_FALSE(SendDirect);

    SignServer sign;
    ASSERT_TRUE(sign.Listen("127.0.61.1", port));
    // A sending tick leaves the count at 180; back at 0, the next tick sends instead of counting
    // down.
    engine.CTTicker = 0;
    tick();
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_FALSE(turns[1].Failed) << turns[1].Reason.toStdString();
    // Peers is tested first because the connection may not have been accepted yet.
    ASSERT_TRUE(WaitFor([&] { return !sign.Peers.empty() && sign.Peers[0]->Received.size() >= 21; }));
    EXPECT_EQ(sign.Peers[0]->Received, TimeAndDateFrame(Moment));
    EXPECT_EQ(presented, 0); // no transmission window for these turns
    EXPECT_FALSE(SendDirect);
    EXPECT_EQ(engine.PanelText(), "TimeSend is ON");
}

TEST_F(ConstantTimeSendTest, SwitchingOffDuringASendEndsOffWithoutFurtherTicks)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    pty.NameAsCom(1);
    CommBaud = 0; // 150 baud: the turn lasts a while
    // Eight bytes of ten bits are 80 bits, about half a second at this rate. Calling Tick()
    // directly, without the wait in tick(), leaves the turn running for the switch-off.
    engine.Tick();
    ASSERT_TRUE(engine.Sending());
    TimeSendOn = false;
    // The flag is cleared first, so that Restart() finds it off. The running turn may still
    // finish, and only then must the panel say OFF.
    engine.Restart();
    ASSERT_TRUE(WaitFor([this] { return !engine.Sending(); }));
    EXPECT_EQ(panel.last(), "TimeSend is OFF");
    EXPECT_FALSE(timer.isActive());
}

} // namespace
