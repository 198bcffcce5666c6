// SPDX-License-Identifier: MIT
#include "core/displayframes.h"
#include "core/linkfixtures.h"
#include "core/settings.h"
#include "support/testsupport.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace linkfixtures;
using testsupport::ProcessResult;

namespace {

// Runs velmarctl as a separate process and checks what its display commands print, send and
// return. The dry runs compare the hex on standard output with an expected frame; the refusals
// want status 2 and the reason on standard error; the serial tests put a pty pair in the place of
// a COM port and compare the bytes at its far end. The fixture isolates and resets the settings
// before each test, which matters because one test writes a port there for velmarctl to read.
ProcessResult ctl(const QStringList &args)
{
    return testsupport::Run(QStringLiteral(VELMARCTL_PATH), args);
}

// The form --dry-run prints: the bytes 02 31 03 become "02 31 03" and a line feed.
QByteArray spaced(const QByteArray &bytes)
{
    return bytes.toHex(' ') + '\n';
}

class DisplayCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        ZarnGlob::ResetSettings();
    }
};

struct DryRun {
    // Also the suffix of the test's name in googletest, so it must be unique among the rows and
    // made of letters, digits and underscores.
    const char *name;
    QStringList args;
    QByteArray frame;
};
// googletest finds this by its name and argument type, and shows the row's name in its reports
// instead of a dump of the struct.
void PrintTo(const DryRun &c, std::ostream *os)
{
    *os << c.name;
}

// Takes SetUp from the fixture and the rows from WithParamInterface, so the settings are reset for
// each row as well.
class DryRuns : public DisplayCommands, public ::testing::WithParamInterface<DryRun> {};

TEST_P(DryRuns, PrintTheFrame)
{
    const DryRun &c = GetParam();
    QStringList args = c.args;
    // Right after the command, not at the end: in {static, --width, 6, --, -5, --help} whatever
    // follows "--" is text, and an appended --dry-run would become a third line for the display.
    args.insert(1, QStringLiteral("--dry-run"));
    const ProcessResult r = ctl(args);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, spaced(c.frame));
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

// letters(24) gives A to X, as many texts as static takes; letters(25) is one too many. Past 26
// the characters are no longer letters.
QStringList letters(int count)
{
    QStringList list;
    for (int k = 0; k < count; ++k)
        list << QString(QChar(u'A' + k));
    return list;
}

// The literals break after \x02 because a hex escape takes in every hex digit that follows, so the
// 01 of an address would become part of it. Centring puts the odd space on the right: HELLO in 20
// columns leaves 15, 7 before and 8 after. Addresses count up by one per text, an empty text
// included: start 5 with three texts gives 05, 06 and 07.
INSTANTIATE_TEST_SUITE_P(
    Displays, DryRuns,
    ::testing::Values(DryRun{"StaticCentredByDefault",
                             {"static", "HELLO"},
                             "\x02"
                             "01       HELLO        \x03"},
                      DryRun{"StaticOddDifference",
                             {"static", "--width", "4", "--start", "5", "A", "", "ABCD"},
                             "\x02"
                             "05 A  \x03\x02"
                             "06    \x03\x02"
                             "07ABCD\x03"},
                      DryRun{"StaticNotCentred",
                             {"static", "--no-center", "--width=3", "--start=0", "ab", ""},
                             "\x02"
                             "00ab\x03\x02"
                             "01\x03"},
                      DryRun{"StaticStart99With24Lines",
                             QStringList{"static", "--start", "99", "--width", "1", "--no-center"} +
                                 letters(24),
                             StaticFrame(letters(24), 99, 1, false)},
                      DryRun{"StaticTextsAfterDashDash",
                             {"static", "--width", "6", "--", "-5", "--help"},
                             "\x02"
                             "01  -5  \x03\x02"
                             "02--help\x03"},
                      DryRun{"StaticWindows1252",
                             {"static", "--no-center", QStringLiteral("\u00e9\u20ac")},
                             "\x02"
                             "01\xe9\x80\x03"},
                      DryRun{"NumericWithoutAddress",
                             {"numeric", "1234"},
                             "\x02"
                             "1234\x03"},
                      DryRun{"NumericTwoDigits",
                             {"numeric", "--address", "7", "12"},
                             "\x02"
                             "0712\x03"},
                      DryRun{"NumericTwoDigitsAbove99",
                             {"numeric", "--address", "999", "1"},
                             "\x02"
                             "091\x03"},
                      DryRun{"NumericThreeDigits",
                             {"numeric", "--address", "7", "--three-digit", "--", "-1"},
                             "\x02"
                             "007-1\x03"},
                      DryRun{"NumericEmpty", {"numeric", ""}, "\x02\x03"},
                      DryRun{"Rate",
                             {"rate", "--address", "1", "--hours", "0", "--minutes", "1", "--seconds", "30",
                              "--tenths", "5", "--hundredths", "0"},
                             "\x02"
                             "0100013050\x03-*\x03"},
                      DryRun{"RateLargest",
                             {"rate", "--address", "99", "--hours", "99", "--minutes", "99", "--seconds",
                              "99", "--tenths", "9", "--hundredths", "9"},
                             "\x02"
                             "9999999999\x03-*\x03"},
                      DryRun{"PresetTrimmed",
                             {"preset", "--address", "1", "  250 "},
                             "\x02"
                             "01250\r"},
                      DryRun{"PresetEmpty",
                             {"preset", "--address=0", ""},
                             "\x02"
                             "00\r"},
                      DryRun{"PresetFortyFive",
                             {"preset", "--address", "2", QString(45, u'9') + "\t"},
                             "\x02"
                             "02" +
                                 QByteArray(45, '9') + "\r"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DisplayCommands, BadInputIsRefusedWithStatusTwoAndTheRange)
{
    const QString too46 = QString(46, u'9');
    // Arguments and a piece of the expected message. Many rows sit one step outside a limit, such
    // as 25 texts, 41 or 46 characters, or address 100. None has --dry-run, so velmarctl must
    // refuse them on a normal run.
    const std::pair<QStringList, const char *> cases[] = {
        {{"static"}, "TEXT is needed"},
        {QStringList{"static"} + letters(25), "1 to 24"},
        {{"static", "--width", "0", "x"}, "from 1 to 99"},
        {{"static", "--width", "100", "x"}, "from 1 to 99"},
        {{"static", "--start", "100", "x"}, "from 0 to 99"},
        {{"static", "--start", "-1", "x"}, "from 0 to 99"},
        {{"static", "--width", "3", "ABCD"}, "takes 3"},
        {{"static", "two\nlines"}, "line break"},
        {{"static", "-x"}, "--"},
        {{"static", "--width"}, "needs a value"},
        {{"numeric", "--address", "1000", "1"}, "from 0 to 999"},
        {{"numeric", "--three-digit", "1"}, "--address"},
        {{"numeric"}, "VALUE is needed"},
        {{"numeric", "1", "2"}, "VALUE takes one value, not \"1 2\""},
        {{"numeric", QString(41, u'1')}, "0 to 40"},
        {{"numeric", "-5"}, "--"},
        {{"rate", "--address", "1", "--hours", "0", "--minutes", "0", "--seconds", "0", "--tenths", "0"},
         "--hundredths is needed"},
        {{"rate", "--address", "100", "--hours", "0", "--minutes", "0", "--seconds", "0", "--tenths", "0",
          "--hundredths", "0"},
         "from 0 to 99"},
        {{"rate", "--address", "1", "--hours", "0", "--minutes", "0", "--seconds", "0", "--tenths", "10",
          "--hundredths", "0"},
         "from 0 to 9"},
        {{"rate", "--address", "1", "--hours", "0", "--minutes", "0", "--seconds", "0", "--tenths", "0",
          "--hundredths", "0", "5"},
         "preset"},
        {{"preset", "1"}, "--address is needed"},
        {{"preset", "--address", "100", "1"}, "from 0 to 99"},
        {{"preset", "--address", "1", too46}, "0 to 45"},
        {{"preset", "--address", "1", "--com", "9", "1"}, "1 to 8"},
        {{"numeric", "--com", "1", "--ip", "127.0.0.1", "1"}, "different routes"},
    };
    for (const auto &[args, says] : cases) {
        const ProcessResult r = ctl(args);
        // Status 2 stands for bad input; a send that was tried and failed gives 1, as the last
        // test shows.
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith("velmarctl " + args[0].toUtf8() + ": ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(says)) << args.join(' ').toStdString() << ": " << r.err.toStdString();
    }
}

TEST_F(DisplayCommands, HelpUnlessAfterDashDash)
{
    // The other half of the test's name is covered by the row StaticTextsAfterDashDash, where
    // --help after "--" ends up in the frame as text.
    for (const char *command : {"static", "numeric", "rate", "preset"}) {
        const ProcessResult r = ctl({command, "--help"});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.out.startsWith(QByteArray("Usage: velmarctl ") + command)) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("--dry-run")) << command;
    }
}

// Each one over a real serial line: what the far end of the pty pair receives.
TEST_F(DisplayCommands, StaticAndNumericReachTheSerialLine)
{
    // The number is the COM port that --com 2 names below; the pair has to exist before velmarctl
    // opens it.
    PtySign sign(2);
    ASSERT_TRUE(sign.Ok());

    // Start 9 with two texts crosses from 09 to 10, so both address forms are seen; one letter in
    // width 3 gets a space on each side.
    ProcessResult r =
        ctl({"static", "--com", "2", "--baud", "9600", "--start", "9", "--width", "3", "A", "B"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray lines = "\x02"
                             "09 A \x03\x02"
                             "10 B \x03";
    EXPECT_EQ(sign.Await(lines.size()), lines);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains("at 9600 baud")) << r.err.toStdString();

    // Without "--" the value -17 would be refused, as the row {numeric, -5} above shows.
    r = ctl({"numeric", "--com", "2", "--address", "42", "--", "-17"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(sign.Await(6), QByteArray("\x02"
                                        "42-17\x03"));
}

TEST_F(DisplayCommands, RateAndPresetReachTheSerialLineOfTheSettings)
{
    PtySign sign(3);
    ASSERT_TRUE(sign.Ok());
    // Neither command below has --com, so the port comes from this setting; it must be in the file
    // before velmarctl, another process, starts.
    ProfileFile(ZarnGlob::Zarn2IniPath()).writeInteger("Zarn", "CommPort", 3);

    ProcessResult r = ctl({"rate", "--address", "5", "--hours", "1", "--minutes", "2", "--seconds", "3",
                           "--tenths", "4", "--hundredths", "5"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Address 05, hours 01, minutes 02, seconds 03, then one digit each for tenths and hundredths,
    // 4 and 5.
    const QByteArray increment = "\x02"
                                 "0501020345\x03-*\x03";
    EXPECT_EQ(sign.Await(increment.size()), increment);

    r = ctl({"preset", "--address", "5", " 1000 "});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The spaces around 1000 are gone, and a preset ends with a carriage return where the other
    // frames end with \x03.
    EXPECT_EQ(sign.Await(8), QByteArray("\x02"
                                        "051000\r"));
}

TEST_F(DisplayCommands, AFailedSendExitsWithOneAndSaysWhy)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    pty.NameAsCom(4);
    // Keeps the port open for as long as velmarctl runs: QSerialPort opens a port for itself
    // alone, so velmarctl's own open fails and nothing can be sent.
    QSerialPort holder(pty.A);
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
    const ProcessResult r = ctl({"numeric", "--com", "4", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("the send failed: Cannot open COM4")) << r.err.toStdString();
}

} // namespace
