// SPDX-License-Identifier: MIT
#include "core/blockinfo.h"
#include "core/linkfixtures.h"
#include "core/messageencoder.h"
#include "core/messagefile.h"
#include "core/profilefile.h"
#include "core/settings.h"
#include "support/testsupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace linkfixtures;
using testsupport::ProcessResult;

namespace {

// Runs velmarctl while this process's event loop keeps serving the far ends.
ProcessResult ctl(const QStringList &args) { return testsupport::Run(QStringLiteral(VELMARCTL_PATH), args); }

// Encodes in this process what velmarctl is expected to send, so the tests compare its output with
// the encoder's result and not with a table of bytes. For an activation the caller passes no lines
// and ActivateBufferSize as the capacity.
QByteArray encoded(const QStringList &lines, const TMessageOptions &o, int capacity = MessageBufferSize)
{
    QByteArray frame;
    EncodeMessage(frame, lines, o, capacity);
    return frame;
}

class SendActivate : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        ZarnGlob::ResetSettings();
        TBlockInfo sale;
        sale.Kind = btJump;
        sale.Centered = true;
        // Text beyond ASCII: U+00E9 and U+00FF have to arrive in the frame as the single bytes e9
        // and ff.
        sale.Text = QStringLiteral("SALE \xe9\xff");
        TBlockInfo hi;
        hi.Text = QStringLiteral("Hi");
        // The file and the expected frames start from the same rendered lines.
        lines = {RenderBlock(sale), RenderBlock(hi)};
        msg = dir.filePath(QStringLiteral("sale.msg"));
        ASSERT_TRUE(MessageFile::Write(msg, {lines, MessageEncoding::SingleByte}));
    }
    QTemporaryDir dir;
    QStringList lines;
    QString msg;
};

TEST_F(SendActivate, DryRunPrintsTheFrameAsHexBytes)
{
    ProcessResult r = ctl({"send", msg, "--dry-run"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, encoded(lines, TMessageOptions()).toHex(' ') + '\n');
    // A fixed check beside the computed one: 53 41 4c 45 20 is "SALE " in ASCII, then come the two
    // bytes above 7f.
    EXPECT_TRUE(r.out.contains("53 41 4c 45 20 e9 ff")) << r.out.toStdString();

    // These fields mirror the command line below. --urgent 5 fills two of them, the flag and the
    // seconds, and so does --duration 300; --number=3 also tries the form with an equals sign.
    TMessageOptions o;
    o.Address = 12;
    o.MessageNo = 3;
    o.Urgent = true;
    o.UrgentSeconds = 5;
    o.HasDuration = true;
    o.DurationSeconds = 300;
    o.NextMessage = 7;
    r = ctl({"send", msg, "--address", "12", "--number=3", "--urgent", "5", "--duration", "300", "--next",
             "7", "--dry-run"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, encoded(lines, o).toHex(' ') + '\n');

    r = ctl({"activate", "--address", "0", "--number", "0", "--dry-run"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Address 0 is written with three digits, 30 30 30, and number 0 with two, 30 30; the 0a
    // stands between them.
    EXPECT_EQ(r.out, "04 07 30 30 30 0a 30 30 12\n");
}

TEST_F(SendActivate, BadUsageIsRefusedWithStatusTwo)
{
    // Values out of range, a duration of 5 without --next, a port together with an address, an
    // unknown option, wrong counts of files and a file that does not exist all end in the same
    // status.
    const QList<QStringList> cases = {
        {"send", msg, "--address", "100"},
        {"send", msg, "--number", "-1"},
        {"send", msg, "--duration", "0", "--next", "1"},
        {"send", msg, "--duration", "5"},
        {"send", msg, "--com", "9"},
        {"send", msg, "--com", "0"},
        {"send", msg, "--ip", "1.2.3"},
        {"send", msg, "--ip"},
        {"send", msg, "--baud", "1000"},
        {"send", msg, "--com", "1", "--ip", "127.0.0.1"},
        {"send", msg, "--loud"},
        {"send"},
        {"send", msg, msg},
        {"activate", msg},
        {"send", dir.filePath("missing.msg")},
    };
    for (const QStringList &args : cases) {
        const ProcessResult r = ctl(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.startsWith("velmarctl ")) << r.err.toStdString();
    }
}

TEST_F(SendActivate, SendsOverTheSerialLineOfTheSettingsOrOfCom)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    // From here --com 3 leads to one end of the pair, while sign collects what comes out at the
    // other.
    pty.NameAsCom(3);
    PtyReader sign(pty.B);
    ASSERT_TRUE(sign.Ok());

    ProcessResult r = ctl({"send", msg, "--com", "3", "--baud", "9600", "--number", "4"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    TMessageOptions o;
    o.MessageNo = 4;
    const QByteArray frame = encoded(lines, o);
    // velmarctl can be gone before its last bytes have crossed the pair, so the count is awaited
    // first and the content compared after.
    ASSERT_TRUE(WaitFor([&] { return sign.Received.size() >= frame.size(); }));
    EXPECT_EQ(sign.Received, frame);
    EXPECT_TRUE(r.err.contains(QStringLiteral("at 9600 baud").toUtf8())) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("%1 of %1 bytes sent").arg(frame.size()).toUtf8()))
        << r.err.toStdString();

    // The route of the settings, and a port that is not there.
    ProfileFile ini(ZarnGlob::Zarn2IniPath());
    ini.writeInteger("Zarn", "CommPort", 3);
    ini.writeInteger("Zarn", "CommBaud", 6);
    ini.writeString("Ports", "COM4", pty.A + ".gone");
    // Without clearing, the frame received before would already satisfy the wait below.
    sign.Received.clear();
    r = ctl({"activate", "--number", "9"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    o.MessageNo = 9;
    const QByteArray activate = encoded({}, o, ActivateBufferSize);
    ASSERT_TRUE(WaitFor([&] { return sign.Received.size() >= activate.size(); }));
    EXPECT_EQ(sign.Received, activate);

    // Status 1, not 2: the command is well formed, but its port cannot be opened.
    r = ctl({"activate", "--com", "4"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(".gone): ")) << r.err.toStdString();
}

TEST_F(SendActivate, SendsToEachAddressOnPort23AndFailsForTheOneThatRefuses)
{
    SignServer sign;
    // Binding a port below 1024 commonly needs privileges on Linux, so a plain user's run skips
    // the test.
    if (!sign.Listen(QStringLiteral("127.0.60.1"), 23))
        GTEST_SKIP() << "port 23 of 127.0.60.1 cannot be bound here";
    // The address that refuses stands first, so the frame at the second shows that sending went on
    // after the failure. The status is 1 although one sign was served.
    const ProcessResult r = ctl({"send", msg, "--ip", "127.0.60.2", "--ip", "127.0.60.1"});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QByteArray frame = encoded(lines, TMessageOptions());
    // ClosedMs is negative until the connection ends; after that Received can grow no further.
    ASSERT_TRUE(WaitFor([&] { return !sign.Peers.empty() && sign.Peers[0]->ClosedMs >= 0; }));
    EXPECT_EQ(sign.Peers[0]->Received, frame);
    const QString err = QString::fromLocal8Bit(r.err);
    EXPECT_TRUE(err.contains(QStringLiteral("IP #1 - 127.0.60.2"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("IP #2 - 127.0.60.1"))) << err.toStdString();
    // The last line names the address that failed and leaves out the one that was served.
    EXPECT_TRUE(err.trimmed().split(u'\n').last().contains(QStringLiteral("127.0.60.2: no connection")))
        << err.toStdString();
    EXPECT_FALSE(err.trimmed().split(u'\n').last().contains(QStringLiteral("127.0.60.1")))
        << err.toStdString();
}

} // namespace
