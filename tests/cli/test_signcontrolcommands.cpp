// SPDX-License-Identifier: MIT
#include "core/linkfixtures.h"
#include "core/passwords.h"
#include "core/profilefile.h"
#include "core/settings.h"
#include "core/signcommands.h"
#include "support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

using namespace linkfixtures;
using testsupport::ProcessResult;

namespace {

// Runs velmarctl as a child process for the commands that control a sign, and checks the frames it
// prints, the bytes that arrive and the exit status. Frames are read from --dry-run, from a pseudo
// terminal standing in for a serial port, or from local TCP servers standing in for signs. The
// tests and the child share settings only through the ini files, so a test writes them before the
// run that needs them. Status 2 stands for a refused command line and 1 for a send that failed.
ProcessResult ctl(const QStringList &args, const QByteArray &input = {})
{
    return testsupport::Run(QStringLiteral(VELMARCTL_PATH), args, input);
}

// Each test starts from isolated, reset settings. ZarnGlob also holds values of this process, such
// as the UserPassword that the last test assigns, so the reset is repeated for each test.
class SignControlCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        QDir().mkpath(ZarnGlob::SettingsFolder());
        ZarnGlob::ResetSettings();
    }
};

TEST_F(SignControlCommands, DryRunPrintsEachFrame)
{
    // Some values change on their way into the frame. Width 250 goes out as "P0", its tens counted
    // on in letters after 9 (A is 10, P is 25), while 16 stays "16". A baud rate becomes its place
    // in the list from 150 to 9600, so 1200 is "3". Flash rate 0 is sent as "1", and a date is
    // month, day, year. The refresh and clock frames have no closing 12.
    const struct {
        QStringList args;
        const char *hex;
    } cases[] = {
        {{"time", "--at", "2024-03-07 13:30:00"}, "04 07 30 30 30 1b 45 31 33 33 30 30 30 12"},
        {{"date", "--at=2000-01-01"}, "04 07 30 30 30 1b 46 30 31 30 31 30 30 12"},
        {{"scroll-speed", "--address", "1", "2"}, "04 07 30 30 31 1b 48 32 12"},
        {{"flash-rate", "--address", "0", "0"}, "04 07 30 30 30 1b 43 31 12"},
        {{"config", "--current", "0", "--new", "1", "--width", "16", "--baud", "1200"},
         "04 07 30 30 30 1b 58 30 30 31 20 31 36 20 33 12"},
        {{"config", "--current", "0", "--two-digit", "--new", "1", "--width", "250", "--baud", "150"},
         "04 07 30 30 1b 58 30 30 31 20 50 30 20 30 12"},
        {{"refresh", "--address", "0", "500"}, "04 07 30 30 30 1b 59 30 35 30 30"},
        {{"clock", "--once", "--display", "--at", "2024-03-07 09:05:07"}, "02 30 39 30 35 30 37 03"},
        {{"clock", "--once", "--scroller", "--at", "2024-03-07 13:30:00"},
         "04 07 30 30 30 1b 45 31 33 33 30 30 30 1b 46 30 33 30 37 32 34"},
    };
    for (const auto &c : cases) {
        // Appending the option works because no case here contains "--".
        const ProcessResult r = ctl(c.args + QStringList{"--dry-run"});
        EXPECT_EQ(r.exitCode, 0) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, QByteArray(c.hex) + '\n') << c.args.join(' ').toStdString();
    }

    // Protocol codes in the settings reach the coded frames; the mode of clock comes from CTScroller.
    ProfileFile ini(ZarnGlob::Zarn2IniPath());
    // The child reads these values when it starts, so they have to be written before the ctl calls
    // below.
    ini.writeInteger("Protocol", "ActivateSign", 0x41);
    ini.writeInteger("Protocol", "SignRun", 0x43);
    ini.writeBool("Zarn", "CTScroller", true);
    EXPECT_EQ(ctl({"scroll-speed", "--address", "1", "2", "--dry-run"}).out, "41 07 30 30 31 1b 48 32 43\n");
    // The time frame keeps 04 and 12 although both codes were changed, unlike the scroll-speed
    // frame above.
    EXPECT_EQ(ctl({"time", "--at", "2024-03-07 13:30:00", "--dry-run"}).out,
              "04 07 30 30 30 1b 45 31 33 33 30 30 30 12\n");
    // No mode is given, so the length tells which one was taken. A scroller frame has 21 bytes,
    // each printed as two digits and a blank or the final newline, 63 characters; a display frame
    // of 8 bytes would give 24.
    EXPECT_EQ(ctl({"clock", "--once", "--at", "2024-03-07 13:30:00", "--dry-run"}).out.size(), 21 * 3);
}

TEST_F(SignControlCommands, ValuesOutsideTheirRangeAreRefusedWithTheRange)
{
    // The pair with -1 shows both readings: before "--" it is an unknown option, after it a value
    // outside 0 to 2. The expected text is only a fragment, mostly the permitted range or format.
    const struct {
        QStringList args;
        const char *says;
    } cases[] = {
        {{"scroll-speed", "--address", "100", "2"}, "0 to 99"},
        {{"scroll-speed", "--address", "1", "4"}, "0 to 3"},
        {{"scroll-speed", "2"}, "--address is needed"},
        {{"flash-rate", "--address", "1", "-1"}, "unknown option -1"},
        {{"flash-rate", "--address", "1", "--", "-1"}, "0 to 2"},
        {{"config", "--current", "256", "--new", "1", "--width", "16", "--baud", "1200"}, "0 to 255"},
        {{"config", "--current", "0", "--new", "1", "--width", "9", "--baud", "1200"}, "10 to 250"},
        {{"config", "--current", "0", "--new", "1", "--width", "16", "--baud", "1000"}, "150, 300"},
        {{"refresh", "--address", "0", "5001"}, "250 to 5000"},
        {{"time", "--at", "13:30"}, "YYYY-MM-DD HH:MM:SS"},
        {{"date", "--at", "2024-02-30"}, "YYYY-MM-DD"},
        {{"clock", "--scroller", "--display", "--once"}, "give one"},
        {{"clock", "--display", "--ip", "127.0.0.1"}, "serial port only"},
        {{"clock", "--once", "--at", "2024-03-07 13:30:00"}, "--dry-run"},
        {{"support-code", "2024-13-01"}, "YYYY-MM-DD"},
        {{"refresh", "--address", "0", "500", "--parity"}, "unknown option --parity"},
    };
    for (const auto &c : cases) {
        const ProcessResult r = ctl(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(SignControlCommands, SendsOverTheSerialLineAndSaysWhenItCannot)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    // Makes the pair reachable as --com 3; this has to be done before the command looks the port
    // up.
    pty.NameAsCom(3);
    // Collects what arrives at the far end of the pair, in the part of the sign.
    PtyReader sign(pty.B);
    ASSERT_TRUE(sign.Ok());
    ProcessResult r = ctl({"flash-rate", "--address", "7", "1", "--com", "3", "--baud", "9600"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The bytes can arrive after the child has ended, so the test waits for the full length: five
    // of lead-in and address, two of command, one digit and the closing byte make 9.
    ASSERT_TRUE(WaitFor([&] { return sign.Received.size() >= 9; }));
    EXPECT_EQ(sign.Received, ZarnGlob::FlashRateFrame(7, 1));

    // The new baud rate of config is the sign's; the line's own speed is --line-baud.
    sign.Received.clear();
    r = ctl({"config", "--current", "7", "--new", "8", "--width", "20", "--baud", "9600", "--com", "3",
             "--line-baud", "300"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("at 300 baud")) << r.err.toStdString();
    ASSERT_TRUE(WaitFor([&] { return sign.Received.size() >= 16; }));
    // The 6 is the place of 9600 in the list of baud rates, counted from 0, and false means that
    // the address keeps three digits.
    EXPECT_EQ(sign.Received, ZarnGlob::ConfigurationFrame({7, false, 8, 20, 6}));

    // The port is known by number but its device is missing. That is a failed send with status 1,
    // not a refusal, and the message has to name the device.
    ProfileFile(ZarnGlob::Zarn2IniPath()).writeString("Ports", "COM4", "/nonexistent/tty");
    r = ctl({"time", "--com", "4"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("/nonexistent/tty")) << r.err.toStdString();
}

TEST_F(SignControlCommands, ClockKeepsGoingAfterAFailedTurnAndStopsCleanlyOnSigterm)
{
    // The folder exists but nothing named tty is in it, so opening COM1 fails until the port is
    // renamed below.
    QTemporaryDir later;
    ProfileFile(ZarnGlob::Zarn2IniPath()).writeString("Ports", "COM1", later.filePath("tty"));
    QProcess clock;
    clock.start(QStringLiteral(VELMARCTL_PATH), {"clock", "--display", "--com", "1"});
    ASSERT_TRUE(clock.waitForStarted(5000));
    QByteArray err;
    // Gathers standard error piece by piece, so that the later search for "stopped" still sees all
    // that came before.
    QObject::connect(&clock, &QProcess::readyReadStandardError, [&] { err += clock.readAllStandardError(); });
    // The first turn comes after one interval of the timer and fails.
    ASSERT_TRUE(WaitFor([&] { return err.contains("failed"); }, 15000)) << err.toStdString();
    EXPECT_EQ(clock.state(), QProcess::Running);

    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    // COM1 gets a working device while the clock is running. The test passes only if the clock
    // looks the port up again for a later turn.
    pty.NameAsCom(1);
    PtyReader sign(pty.B);
    ASSERT_TRUE(sign.Ok());
    // A display frame is 02, six digits of the time and 03, which makes 8 bytes with the 03 at
    // index 7.
    ASSERT_TRUE(WaitFor([&] { return sign.Received.size() >= 8; }, 15000)) << err.toStdString();
    EXPECT_EQ(sign.Received.left(1), "\x02");
    EXPECT_EQ(sign.Received.at(7), '\x03');

    clock.terminate(); // SIGTERM
    ASSERT_TRUE(WaitFor([&] { return clock.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(clock.exitStatus(), QProcess::NormalExit);
    // The failed first turn does not count in the end, as a later one succeeded.
    EXPECT_EQ(clock.exitCode(), 0);
    const QByteArray out = clock.readAllStandardOutput();
    EXPECT_TRUE(out.contains("sent to COM1: 02 ")) << out.toStdString();
    EXPECT_TRUE(err.contains("stopped")) << err.toStdString();
    // The port was closed: another program can have it at once.
    QSerialPort again;
    // This is the end of the pair that the clock itself had open, not the sign's.
    again.setPortName(pty.A);
    EXPECT_TRUE(again.open(QIODevice::ReadWrite)) << again.errorString().toStdString();
}

// Scrolling signs over TCP, five of them on 127.0.21.1 … 5 and a free port: all are served at
// once with --parallel, a signal stops a turn under way at once, and the status after the stop
// tells whether the last turn failed.
TEST_F(SignControlCommands, ClockServesAllAtOnceStopsAtOnceAndItsStatusTellsTheLastTurn)
{
    // With this setting a scroller clock without --ip is refused, which the next call checks
    // before any server is started.
    ProfileFile(ZarnGlob::Zarn2IniPath()).writeInteger("Zarn", "CommPort", 10);
    const ProcessResult noAddress = ctl({"clock", "--scroller"});
    EXPECT_EQ(noAddress.exitCode, 2);
    EXPECT_TRUE(noAddress.err.contains("--ip")) << noAddress.err.toStdString();

    const auto signs = ServersOn(21, 5);
    ASSERT_EQ(signs.size(), 5u);
    QStringList args{"clock", "--scroller", "--parallel"};
    for (const auto &s : signs)
        args << "--ip" << QStringLiteral("%1:%2").arg(s->Address).arg(s->Port);
    // True once every sign has had at least n connections, closed ones included.
    auto connections = [&](size_t n) {
        return std::all_of(signs.begin(), signs.end(), [n](const auto &s) { return s->Peers.size() >= n; });
    };
    // The order matters: both runs use the same servers, and the second counts on the first having
    // left one connection at each sign.
    for (const bool stopMidTurn : {false, true}) {
        SCOPED_TRACE(stopMidTurn ? "stopped during a turn" : "stopped between turns");
        QProcess clock;
        QByteArray out;
        QObject::connect(&clock, &QProcess::readyReadStandardOutput,
                         [&] { out += clock.readAllStandardOutput(); });
        clock.start(QStringLiteral(VELMARCTL_PATH), args);
        ASSERT_TRUE(clock.waitForStarted(5000));
        // Peers are kept from run to run, so the first turn of the second run is each sign's
        // second connection.
        const size_t turn = stopMidTurn ? 2 : 1;
        if (stopMidTurn) {
            // Stops as soon as all are connected, while the turn still has its waits ahead.
            ASSERT_TRUE(WaitFor([&] { return connections(turn); }, 15000));
        } else {
            ASSERT_TRUE(WaitFor([&] { return out.contains("sent to 5 address(es)"); }, 20000));
            // Every sign was connected before the first one's connection ended.
            qint64 lastConnected = 0, firstClosed = std::numeric_limits<qint64>::max();
            for (const auto &s : signs) {
                lastConnected = std::max(lastConnected, s->Peers[0]->ConnectedMs);
                // A negative ClosedMs marks a connection that is still open. It is passed over, as
                // it would otherwise become the smallest value and fail the comparison.
                firstClosed =
                    std::min(firstClosed, s->Peers[0]->ClosedMs < 0 ? firstClosed : s->Peers[0]->ClosedMs);
                EXPECT_EQ(s->Peers[0]->Received.size(), 21);
            }
            // Served one after another, the last sign would be connected only after the first had
            // been closed.
            EXPECT_LT(lastConnected, firstClosed);
        }
        QElapsedTimer stopping;
        stopping.start();
        clock.terminate();
        ASSERT_TRUE(WaitFor([&] { return clock.state() == QProcess::NotRunning; }, 10000));
        if (stopMidTurn)
            EXPECT_LT(stopping.elapsed(), 1500); // a turn has 4 seconds of waits in it
        EXPECT_EQ(clock.exitStatus(), QProcess::NormalExit);
        // A turn that was cut off counts as failed and gives 1; a stop after a finished turn gives
        // 0.
        EXPECT_EQ(clock.exitCode(), stopMidTurn ? 1 : 0);
        const QByteArray err = clock.readAllStandardError();
        EXPECT_EQ(err.contains("stopped by a signal"), stopMidTurn) << err.toStdString();
    }
}

TEST_F(SignControlCommands, SupportCodeAndMasterPassword)
{
    ProcessResult r = ctl({"support-code", "2024-03-07"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, Passwords::SupportCode(QDate(2024, 3, 7)).toLatin1() + '\n');
    EXPECT_EQ(ctl({"support-code"}).out, Passwords::SupportCode(QDate::currentDate()).toLatin1() + '\n');

    // The new password is the first line of standard input, so it never appears among the
    // arguments.
    r = ctl({"password", "--master"}, "Keep Out 42\n");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Kept for two uses: the password must not stand in it as plain text, and the refused calls at
    // the end must leave it byte for byte as it is.
    const QByteArray ini = testsupport::ReadAll(ZarnGlob::ZarnIniPath());
    EXPECT_FALSE(ini.contains("Keep Out"));
    EXPECT_FALSE(r.out.contains("Keep Out") || r.err.contains("Keep Out"));
    // The user password is set to a different word, so that "Keep Out 42" can be accepted only as
    // the master password that the child stored.
    ZarnGlob::UserPassword = Passwords::Hash("operator");
    EXPECT_TRUE(Passwords::Accepts("Keep Out 42"));
    EXPECT_FALSE(Passwords::Accepts("7946"));

    // An empty password and a call without --master are both refused with status 2.
    EXPECT_EQ(ctl({"password", "--master"}, "\n").exitCode, 2);
    EXPECT_EQ(ctl({"password"}, "x\n").exitCode, 2);
    EXPECT_EQ(testsupport::ReadAll(ZarnGlob::ZarnIniPath()), ini);
}

} // namespace
