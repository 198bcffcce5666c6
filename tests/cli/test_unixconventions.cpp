// SPDX-License-Identifier: MIT
// velmarctl as shell scripts expect a Unix tool to behave: one way of reading options for every
// subcommand, strict numbers, and a clear refusal of what would reach a sign wrong.
#include "core/blockinfo.h"
#include "core/linkfixtures.h"
#include "core/messageencoder.h"
#include "core/messagefile.h"
#include "core/settings.h"
#include "support/testsupport.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <csignal>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#endif

using namespace linkfixtures;
using testsupport::ProcessResult;

namespace {

// Checks how velmarctl handles its command line and reports trouble: options and operands, number
// and date formats, skipped lines, ports, version, completion and the password prompt. The tests
// run the binary as a child process and look at its status and both output streams. They share a
// temporary folder that is also the current folder, so the child finds files by bare names, above
// all a message called "-x" whose second line does not parse. One test sends to a local server,
// and one runs the command on a pseudo terminal.
ProcessResult ctl(const QStringList &args, const QByteArray &input = {})
{
    return testsupport::Run(QStringLiteral(VELMARCTL_PATH), args, input);
}

// The child inherits the current folder from this process, so changing it here is what makes "-x"
// a usable file name in the argument lists.
class UnixConventions : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        ZarnGlob::ResetSettings();
        ASSERT_TRUE(dir.isValid());
        QDir::setCurrent(dir.path());
        // A message named like an option, with one line that does not parse.
        testsupport::WriteAll(dir.filePath("-x"), "Scroll \\aHi\\.\r\nnot a block line\r\nJump \\aHo\\.\r\n");
    }
    // Leaves the folder before the QTemporaryDir member removes it, so that the process does not
    // stay in a folder that is gone.
    void TearDown() override { QDir::setCurrent(QDir::tempPath()); }
    QTemporaryDir dir;
};

// "--" ends the options of every subcommand: "-x" after it is the file of that name, or an
// operand the command judges for itself, never an unknown option.
TEST_F(UnixConventions, EverySubcommandTakesDashDashAndAFileNamedLikeAnOption)
{
    testsupport::WriteAll(dir.filePath("batch.bsd"), "");
    // A status of -1 means that the exit status is not checked, as for preview and print; those
    // cases only have to show that -x was not taken for an option. Where 2 is expected, the
    // command looked at "-x" as an operand and refused it.
    const struct {
        QStringList args;
        int status;
    } cases[] = {
        {{"send", "--dry-run", "--", "-x"}, 0},
        {{"encode", "--hex", "--", "-x"}, 0},
        {{"count", "--", "-x"}, 0},
        {{"parse", "--", "-x"}, 0},
        {{"check", "--", "-x"}, 1},
        {{"render", "--", "-x"}, 2},             // not JSON: judged, not taken for an option
        {{"schedule", "--list", "--", "-x"}, 2}, // not a scheduling file
        {{"batch", "--dry-run", "--", "-x"}, 2}, // not a batch
        {{"preview", "--gif", "out.gif", "--", "-x"}, -1},
        {{"print", "--", "-x"}, -1},
        {{"activate", "--dry-run", "--", "-x"}, 2},
        {{"static", "--dry-run", "--", "-x"}, 0},
        {{"numeric", "--dry-run", "--", "-x"}, 0},
        {{"preset", "--address", "1", "--dry-run", "--", "-x"}, 0},
        {{"rate", "--address", "1", "--hours", "0", "--minutes", "0", "--seconds", "1", "--tenths", "0",
          "--hundredths", "0", "--dry-run", "--", "-x"},
         2},
        {{"time", "--dry-run", "--", "-x"}, 2},
        {{"date", "--dry-run", "--", "-x"}, 2},
        {{"clock", "--once", "--dry-run", "--", "-x"}, 2},
        {{"config", "--current", "1", "--new", "2", "--width", "16", "--baud", "9600", "--dry-run", "--",
          "-x"},
         2},
        {{"scroll-speed", "--address", "1", "--dry-run", "--", "-x"}, 2},
        {{"flash-rate", "--address", "1", "--dry-run", "--", "-x"}, 2},
        {{"refresh", "--address", "1", "--dry-run", "--", "-x"}, 2},
        {{"support-code", "--", "-x"}, 2},
        {{"password", "--master", "--", "-x"}, 2},
    };
    // Collects the subcommands of the table, to be compared with the list that --help prints. A
    // new subcommand fails this test until it gets a row above.
    QStringList covered;
    for (const auto &c : cases) {
        covered.append(c.args[0]);
        const ProcessResult r = ctl(c.args);
        const std::string what = c.args.join(' ').toStdString() + ": " + r.err.toStdString();
        EXPECT_FALSE(r.err.contains("unknown option")) << what;
        if (c.status >= 0)
            EXPECT_EQ(r.exitCode, c.status) << what;
    }
    // Every subcommand the tool lists is in the table.
    for (const QByteArray &line : ctl({"--help"}).out.split('\n'))
        if (line.startsWith("  ") && line.size() > 2 && line[2] != ' ')
            EXPECT_TRUE(covered.contains(QString::fromLatin1(line.mid(2).split(' ')[0])))
                << line.toStdString();
    // Before "--" the same argument is an option nobody knows.
    for (const char *command : {"send", "schedule", "batch", "time", "static"}) {
        const ProcessResult r = ctl({command, "-x"});
        EXPECT_EQ(r.exitCode, 2) << command;
        EXPECT_TRUE(r.err.contains("unknown option -x")) << command << ": " << r.err.toStdString();
    }
}

TEST_F(UnixConventions, WholeNumbersAreDecimalDigitsAndNothingElse)
{
    testsupport::WriteAll(dir.filePath("m.msg"), "Scroll \\aHi\\.\r\n");
    // Each of these could pass with a more lenient reading: trimmed blanks, a sign, a hexadecimal
    // prefix, a fraction or an exponent. The last one is an Arabic-Indic five, a digit in Unicode
    // but not one of 0 to 9.
    for (const char *bad : {" 5", "5 ", "+5", "-5", "0x5", "5.0", "", "1e1", "٥"}) {
        // Options take the argument behind them as it is, even "-5". For scroll-speed the number
        // is an operand, so it stands after "--"; otherwise "-5" would be read as an option.
        const QStringList cases[] = {
            {"send", "--address", bad, "--dry-run", "m.msg"},
            {"send", "--com", bad, "--dry-run", "m.msg"},
            {"static", "--width", bad, "--dry-run", "A"},
            {"rate", "--address", "1", "--hours", bad, "--minutes", "0", "--seconds", "0", "--tenths", "0",
             "--hundredths", "0", "--dry-run"},
            {"scroll-speed", "--address", "1", "--dry-run", "--", bad},
            {"config", "--current", "1", "--new", "2", "--width", "16", "--baud", bad, "--dry-run"},
            {"preview", "--delay", bad, "--gif", "o.gif", "m.msg"},
            {"batch", "--urgent", bad, "--dry-run", "m.msg"},
        };
        for (const QStringList &args : cases) {
            const ProcessResult r = ctl(args);
            EXPECT_EQ(r.exitCode, 2) << args.join('|').toStdString() << ": " << r.err.toStdString();
            // The refusal has to quote the value unchanged, blanks included, so that " 5" can be
            // told from "5".
            EXPECT_TRUE(r.err.contains("not \"" + QByteArray(bad) + '"'))
                << args.join('|').toStdString() << ": " << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty()) << args.join('|').toStdString();
        }
    }
    // A leading zero is still decimal digits and is accepted.
    EXPECT_EQ(ctl({"send", "--address=05", "--dry-run", "m.msg"}).exitCode, 0);
}

// STX, ETX, CR and LF begin, end or split a display's record; inside a value they are refused.
TEST_F(UnixConventions, FramingBytesInADisplayValueAreRefused)
{
    for (const char *framing : {"\x02", "\x03", "\r", "\n"}) {
        // The byte sits between digits, because at the edges of a preset value it would be dropped
        // instead of refused.
        const QString value = QStringLiteral("12") + QLatin1String(framing) + QStringLiteral("34");
        const QStringList cases[] = {
            {"static", "--dry-run", "--", value},
            {"numeric", "--dry-run", "--", value},
            {"preset", "--address", "1", "--dry-run", "--", value},
        };
        for (const QStringList &args : cases) {
            const ProcessResult r = ctl(args);
            // The byte is printed as a number, since the character itself would not show in the
            // failure text.
            EXPECT_EQ(r.exitCode, 2) << args[0].toStdString() << " " << int(framing[0]) << ": "
                                     << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty());
        }
    }
    // Around a preset value blanks and control characters are dropped, as the window drops them.
    EXPECT_EQ(ctl({"preset", "--address", "1", "--dry-run", "--", "\r1234\r\n"}).out,
              ctl({"preset", "--address", "1", "--dry-run", "--", "1234"}).out);
}

TEST_F(UnixConventions, DatesOutsideTheSignsYearsAndSkippedLocalTimesAreNamed)
{
    const struct {
        QStringList args;
        const char *says;
    } cases[] = {
        {{"date", "--at", "-0001-01-01"}, "year from 1 to 9999"},
        {{"date", "--at", "10000-01-01"}, "year from 1 to 9999"},
        {{"date", "--at", "0000-01-01"}, "year from 1 to 9999"},
        {{"date", "--at", "2023-02-29"}, "day of the calendar"},
        {{"time", "--at", "2026-03-29 24:00:00"}, "time of day"},
        {{"time", "--at", "2026-03-29 02:30:00"}, "daylight saving"},
        {{"clock", "--once", "--dry-run", "--at", "2026-03-29 02:00:00"}, "daylight saving"},
    };
    // The child inherits the zone. On 2026-03-29 clocks in Berlin go from 02:00 straight to 03:00,
    // so 02:00:00 and 02:30:00 do not exist that day, while 03:00:00 does and is accepted below.
    qputenv("TZ", "Europe/Berlin");
    for (const auto &c : cases) {
        QStringList args = c.args;
        args << "--dry-run";
        const ProcessResult r = ctl(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_EQ(ctl({"date", "--at", "9999-12-31", "--dry-run"}).exitCode, 0);
    EXPECT_EQ(ctl({"time", "--at", "2026-03-29 03:00:00", "--dry-run"}).exitCode, 0);
    // Keeps the zone from reaching the children of later tests. The checks above are EXPECTs,
    // which do not leave the function, so this line is reached even when one fails.
    qunsetenv("TZ");
}

// What encoding leaves out is named where it is; --strict makes it a refusal.
TEST_F(UnixConventions, SkippedLinesAreNamedAndStrictRefusesThem)
{
    testsupport::WriteAll(dir.filePath("b.bsd"),
                          "Send " + dir.filePath("-x").toUtf8() + " To Sign#01, Msg#02\r\n");
    // The batch names the file by its full path and the other two commands by "-x" alone. This
    // text is the end of both forms, so one search serves all three.
    const QByteArray where = "-x:2: ";
    for (const QStringList &args :
         {QStringList{"send", "--dry-run", "--", "-x"}, QStringList{"encode", "--", "-x"},
          QStringList{"batch", "--dry-run", "b.bsd"}}) {
        ProcessResult r = ctl(args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_FALSE(r.out.isEmpty());
        // Exactly one mention: the skipped line must be neither passed over in silence nor told
        // twice.
        EXPECT_EQ(r.err.count(where), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("not a block line")) << r.err.toStdString();

        QStringList strict = args;
        // Placed right behind the subcommand, as after "--" it would be taken for a file.
        strict.insert(1, "--strict");
        r = ctl(strict);
        // Unparsable lines under --strict give status 1, not the 2 of a refused command line, and
        // no part of the frame is printed.
        EXPECT_EQ(r.exitCode, 1) << strict.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains("1 line does not parse")) << r.err.toStdString();
    }
    // A long line is named by its start and its length, not repeated whole.
    const QString longLine = "not a block " + QString(300000, u'x');
    testsupport::WriteAll(dir.filePath("long.msg"), "Scroll \\aHi\\.\r\n" + longLine.toLatin1() + "\r\n");
    const ProcessResult cut = ctl({"encode", "long.msg"});
    EXPECT_EQ(cut.exitCode, 0) << cut.err.left(300).toStdString();
    // The quoted start takes 80 characters, which leaves room for the file name and the wording
    // but not for the line. The failure texts are cut to 300 for the same reason.
    EXPECT_LT(cut.err.size(), 300) << cut.err.left(300).toStdString();
    EXPECT_TRUE(cut.err.contains("long.msg:2: does not parse and is skipped: " + longLine.left(80).toLatin1() +
                                 "... (300012 characters)"))
        << cut.err.left(300).toStdString();
    // A clean message passes --strict.
    testsupport::WriteAll(dir.filePath("ok.msg"), "Scroll \\aHi\\.\r\n");
    // Standard error has to stay empty as well, so a message without faults causes no remark.
    const ProcessResult r = ctl({"send", "--strict", "--dry-run", "ok.msg"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

// A sign behind an adapter on another port than 23; the frame is the one of port 23.
TEST_F(UnixConventions, IpTakesAPort)
{
    SignServer sign;
    ASSERT_TRUE(sign.Listen(QStringLiteral("127.0.0.1")));
    // The server's port is known only once it listens, so the address is put together afterwards.
    const QString to = QStringLiteral("127.0.0.1:%1").arg(sign.Port);
    const ProcessResult r = ctl({"send", "--ip", to, "--", "-x"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Waits for the connection to be closed and not just opened, because only then is Received
    // complete.
    ASSERT_TRUE(WaitFor([&] { return !sign.Peers.empty() && sign.Peers[0]->ClosedMs >= 0; }));
    // The dry run prints the frame as hexadecimal pairs with blanks between them, the same form as
    // toHex(' '); trimming removes the final newline.
    QByteArray hex = ctl({"send", "--dry-run", "--", "-x"}).out.trimmed();
    EXPECT_EQ(sign.Peers[0]->Received.toHex(' '), hex);
    EXPECT_TRUE(r.err.contains(to.toUtf8())) << r.err.toStdString();

    for (const char *bad : {"127.0.0.1:", "127.0.0.1:0", "127.0.0.1:65536", "127.0.0.1:+80", "127.0.0.1:080",
                            "127.0.0.1: 80", "localhost:80", "[::1]:80"})
        EXPECT_EQ(ctl({"send", "--ip", bad, "--dry-run", "-x"}).exitCode, 2) << bad;
}

TEST_F(UnixConventions, AFailureIsToldOnceAndStandardErrorCarriesNoQtNoise)
{
    // Nothing listens on this port of the loopback address.
    QTcpServer closed;
    // Port 0 lets the system choose a free port. Closing the server again leaves a number at which
    // a connection is refused.
    ASSERT_TRUE(closed.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    const quint16 port = closed.serverPort();
    closed.close();
    // A copy of the environment, taken before the variable is removed so that its value can be put
    // back.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without this variable Qt writes a QStandardPaths warning to standard error. Removing it
    // provokes the noise that the last loop looks for.
    qunsetenv("XDG_RUNTIME_DIR");
    const ProcessResult r = ctl({"send", "--ip", QStringLiteral("127.0.0.1:%1").arg(port), "--", "-x"});
    const ProcessResult printed = ctl({"print", "--printer", "VelmarNoSuchQueue", "--", "-x"});
    // The printer route tells each printer's failure as it comes, and the end says no more.
    const ProcessResult routed = ctl({"send", "--printer", "VelmarNoSuchQueue", "--", "-x"});
    // Put back only after all three runs, since each child takes over the environment as it is
    // when it starts.
    qputenv("XDG_RUNTIME_DIR", env.value("XDG_RUNTIME_DIR").toLocal8Bit());
    // The print run is left out here; it is checked only for Qt's warning below.
    for (const ProcessResult *p : {&r, &routed}) {
        EXPECT_EQ(p->exitCode, 1) << p->err.toStdString();
        EXPECT_FALSE(p->err.contains("no reason given")) << p->err.toStdString();
    }
    // The summary has to be the last line and end there, with no reason added behind it.
    EXPECT_TRUE(routed.err.trimmed().endsWith("velmarctl send: the send failed")) << routed.err.toStdString();
    for (const ProcessResult *p : {&r, &printed, &routed})
        EXPECT_FALSE(p->err.contains("QStandardPaths")) << p->err.toStdString();
}

TEST_F(UnixConventions, VersionFromTheBuildAlsoAfterASubcommand)
{
    // The last list shows that --version is answered even with -x in front of it.
    for (const QStringList &args :
         {QStringList{"--version"}, QStringList{"send", "--version"}, QStringList{"count", "-x", "--version"}}) {
        const ProcessResult r = ctl(args);
        EXPECT_EQ(r.exitCode, 0) << args.join(' ').toStdString();
        EXPECT_EQ(r.out, "velmarctl " VELMAR_VERSION "\n") << args.join(' ').toStdString();
    }
    // After "--" it is an operand like any other.
    EXPECT_EQ(ctl({"count", "--", "--version"}).exitCode, 2);
}

TEST_F(UnixConventions, CompletionIsListedAndWantsItsShell)
{
    EXPECT_TRUE(ctl({"--help"}).out.contains("velmarctl --completion bash|zsh|fish"));
    EXPECT_TRUE(ctl({"--completion", "bash"}).out.contains("complete"));
    // No shell, an unknown one and one too many all get the same single line.
    for (const QStringList &args :
         {QStringList{"--completion"}, QStringList{"--completion", "tcsh"}, QStringList{"--completion", "bash", "zsh"}}) {
        const ProcessResult r = ctl(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err, "velmarctl: --completion takes bash, zsh or fish\n") << r.err.toStdString();
    }
}

#ifndef Q_OS_WIN
// Ctrl+C at the password prompt: the terminal gets its echo back.
TEST_F(UnixConventions, InterruptedPasswordPromptRestoresTheTerminal)
{
    int master = -1;
    // The child gets the pseudo terminal as its controlling terminal and as its standard streams.
    // A pipe would not do, as it has no echo to switch off and turns no key into a signal.
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        execl(VELMARCTL_PATH, VELMARCTL_PATH, "password", "--master", static_cast<char *>(nullptr));
        // Reached only if execl fails. _exit ends the copy at once, without running the exit
        // handlers it has from the test program.
        _exit(127);
    }
    QByteArray seen;
    char buffer[256];
    // The prompt may arrive in pieces, so reads are joined until it is complete, with at most 100
    // tries.
    for (int i = 0; i < 100 && !seen.contains("password:"); ++i) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n > 0)
            seen.append(buffer, n);
    }
    ASSERT_TRUE(seen.contains("password:")) << seen.toStdString();
    termios during{};
    // The settings belong to the pair, so what the child changed at its end can be read at the
    // master.
    ASSERT_EQ(tcgetattr(master, &during), 0);
    EXPECT_FALSE(during.c_lflag & ECHO);
    // Byte 3 is what Ctrl+C types. The terminal turns it into SIGINT for the child, so the test
    // covers the same path as a real key press.
    ASSERT_EQ(write(master, "\x03", 1), 1);
    int status = 0;
    // Waits for the end of the child, so that the settings read next are the ones it left behind.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child has to die of the signal, not exit with a status of its own, because a calling
    // shell tells the two apart.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
    termios after{};
    ASSERT_EQ(tcgetattr(master, &after), 0);
    EXPECT_TRUE(after.c_lflag & ECHO);
    // Closed only now, as the settings were still read through it.
    close(master);

    // A line longer than the prompt can hold is refused, not cut to what fits.
    const ProcessResult r = ctl({"password", "--master"}, QByteArray(5000, 'a') + '\n');
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("longer than")) << r.err.toStdString();
}
#endif

} // namespace
