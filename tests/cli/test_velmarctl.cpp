// SPDX-License-Identifier: MIT
#include "core/settings.h"
#include "support/smallfilesystem.h"
#include "support/testsupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ProcessResult;

namespace {

// Runs the velmarctl program as a child process and compares its standard output, standard error,
// exit status and the files it leaves behind with exact expected bytes. The tests share a fixture
// that isolates the settings and owns a temporary directory; message files are written there
// first, and their paths are then passed on the command line. Most runs go through one helper that
// hands over arguments and standard input and returns the finished result, and refusals go through
// a common check of status, empty output and a single error line. Round trips feed one command's
// output to the next, so parse, render, encode and count are also held to each other.
ProcessResult ctl(const QStringList &args, const QByteArray &input = {})
{
    return testsupport::Run(QStringLiteral(VELMARCTL_PATH), args, input);
}

// A bad run says why in one line on standard error and writes nothing else.
void expectRefused(const ProcessResult &r, int status)
{
    // These are non-fatal checks inside a helper, so a failure is reported at these lines and not
    // at the caller's; the streamed standard error is what tells which call went wrong.
    EXPECT_EQ(r.exitCode, status) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_TRUE(r.err.startsWith("velmarctl ")) << r.err.toStdString();
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
}

class Velmarctl : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so no test goes on without a
    // usable temporary directory.
    void SetUp() override
    {
        testsupport::IsolateSettings();
        ASSERT_TRUE(dir.isValid());
    }
    // The returned path matters beyond opening the file: check and the error messages print the
    // name as it was given, and tests build their expected text from it.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        testsupport::WriteAll(path, bytes);
        return path;
    }

    // googletest makes a new fixture for each test, so names such as m.msg can recur between
    // tests. The directory and its contents go when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(Velmarctl, ParsePrintsOneObjectPerBlockLine)
{
    // Six lines with four kinds of ending: CR LF, LF, a lone CR, and none at all after the last.
    // The byte 0xE9 comes without a mark in front, so it is read as a single-byte character.
    const QString msg = file("a.msg", "Jump, Wide, Centered, \\SALE\\ then Freeze.\r\n"
                                      "Pause for 4 seconds.\n"
                                      "Jump, Wide, Bold, \\x\\.\r"
                                      "ERROR anything\r\n"
                                      "Comment \"say \\\"hi\\\"\".\r\n"
                                      "Scroll \\caf\xe9\\.");
    const ProcessResult r = ctl({"parse", msg});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The exit status is 0 although two lines are not blocks: the unknown word Bold gives kind -1
    // with the wide flag already set, and the ERROR line gives -2. The quoted comment ends at its
    // first inner quote, since a backslash does not escape it, which leaves the text "say " plus
    // one backslash.
    EXPECT_EQ(r.out,
              "{\"kind\":1,\"wide\":true,\"flashing\":false,\"centered\":true,\"freeze\":true,\"pauseSeconds\":0,\"text\":\"SALE\"}\n"
              "{\"kind\":7,\"wide\":false,\"flashing\":false,\"centered\":false,\"freeze\":false,\"pauseSeconds\":4,\"text\":\"\"}\n"
              // a failed parse keeps what it had read
              "{\"kind\":-1,\"wide\":true,\"flashing\":false,\"centered\":false,\"freeze\":false,\"pauseSeconds\":0,\"text\":\"\"}\n"
              "{\"kind\":-2,\"wide\":false,\"flashing\":false,\"centered\":false,\"freeze\":false,\"pauseSeconds\":0,\"text\":\"\"}\n"
              "{\"kind\":8,\"wide\":false,\"flashing\":false,\"centered\":false,\"freeze\":false,\"pauseSeconds\":0,\"text\":\"say \\\\\"}\n"
              "{\"kind\":0,\"wide\":false,\"flashing\":false,\"centered\":false,\"freeze\":false,\"pauseSeconds\":0,\"text\":\"caf\\u00e9\"}\n");
}

// Each line's object comes out while the rest of the input is still to come.
TEST_F(Velmarctl, ParseWritesEachLineAsItIsRead)
{
    // The process is driven by hand because the ctl helper only returns once the program has
    // finished, which could not show when each line came out.
    QProcess parse;
    parse.start(QStringLiteral(VELMARCTL_PATH), {"parse"});
    ASSERT_TRUE(parse.waitForStarted(5000));
    QByteArray out;
    for (const char *line : {"Scroll \\one\\.\r\n", "Jump \\two\\.\r\n"}) {
        parse.write(line);
        QDeadlineTimer deadline(10000);
        // The count before this write is the base: the total must reach 1 after the first line and
        // 2 after the second. A program that held its output back until the end of input would
        // stay at 0 here.
        const qsizetype lines = out.count('\n');
        while (out.count('\n') == lines && !deadline.hasExpired() && parse.waitForReadyRead(100))
            out += parse.readAllStandardOutput();
        ASSERT_EQ(out.count('\n'), lines + 1) << "no output for " << line;
    }
    // Closing the channel is the end of input for parse; without it the program would go on
    // waiting for lines and never finish.
    parse.closeWriteChannel();
    ASSERT_TRUE(parse.waitForFinished(10000));
    out += parse.readAllStandardOutput();
    EXPECT_EQ(parse.exitCode(), 0);
    EXPECT_TRUE(out.contains("\"text\":\"one\"") && out.contains("\"text\":\"two\"")) << out.toStdString();
}

TEST_F(Velmarctl, ParseThenRenderGivesTheFileBack)
{
    // Equal bytes are only possible because these lines are already in the form render writes, CR
    // LF endings included. The Wipe line has spaces just inside its delimiters, which must survive
    // as text.
    const QByteArray singleByte = "Scroll, Flashing, \\Hello \xe9\\ then Freeze.\r\n"
                                  "Jump, Wide, Centered, \\SALE\\.\r\n"
                                  "Pause for 10 seconds.\r\n"
                                  "Comment \"a, b\".\r\n"
                                  "Wipe \\  a, b \\.\r\n";
    // The literal is split before the d because a hex escape takes every hex digit that follows,
    // so \xB3d would be read as one number. The JSON carries no encoding, so render has to choose
    // UTF-8 with a mark from the characters themselves.
    const QByteArray utf8 = "\xEF\xBB\xBFUp \\\xC5\x81\xC3\xB3" "d\xC5\xBA\\.\r\n"; // not single-byte text
    for (const QByteArray &bytes : {singleByte, utf8}) {
        const ProcessResult parsed = ctl({"parse", "-"}, bytes);
        ASSERT_EQ(parsed.exitCode, 0);
        const ProcessResult rendered = ctl({"render"}, parsed.out);
        ASSERT_EQ(rendered.exitCode, 0) << rendered.err.toStdString();
        EXPECT_EQ(rendered.out, bytes);
    }
}

TEST_F(Velmarctl, RenderFillsMissingKeysAndRefusesWhatHasNoLine)
{
    // Absent keys take the value 0, false or empty, so a lone text becomes a Scroll block. The
    // blank line yields nothing, CR LF is accepted, and the last object needs no line end. One
    // character outside the single-byte set, U+0141, turns the whole output into UTF-8 with a
    // mark.
    const ProcessResult r =
        ctl({"render", "-"}, "{\"text\":\"x\"}\n"
                             "\n"
                             "{\"kind\":7,\"pauseSeconds\":4}\r\n"
                             "{\"kind\":2,\"centered\":true,\"freeze\":true,\"text\":\"\\u0141\"}");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(
        r.out,
        "\xEF\xBB\xBFScroll \\x\\.\r\nPause for 4 seconds.\r\nUp, Centered, \\\xC5\x81\\ then Freeze.\r\n");

    for (const char *bad : {"{\"kind\":9}", "{\"kind\":-1}", "{\"kind\":\"1\"}", "{\"kind\":1.5}",
                            "{\"wide\":1}", "{\"colour\":\"red\"}", "[1]", "{kind:1}"}) {
        const ProcessResult refused = ctl({"render"}, QByteArray("{\"kind\":0}\n") + bad + "\n");
        expectRefused(refused, 2);
        EXPECT_TRUE(refused.err.contains("-:2: ")) << bad << ": " << refused.err.toStdString();
    }
    // Blocks whose line would not read back as the same block.
    for (const char *bad : {"{\"text\":\"a\\nb\"}", "{\"text\":\"a\\tb\"}", "{\"text\":\"a\\u0001\"}",
                            "{\"kind\":1,\"text\":\"a\\\\b\"}", "{\"kind\":8,\"text\":\"say \\\"hi\\\"\"}",
                            "{\"kind\":7,\"pauseSeconds\":3}", "{\"kind\":7,\"pauseSeconds\":-4}",
                            "{\"kind\":7,\"pauseSeconds\":62}", "{\"text\":\"\\ud800x\"}"}) {
        // Status 1 here, since the objects are well formed but have no faithful line. For example,
        // the text a\b would end at its inner backslash, because backslashes delimit the text.
        // Pauses of 3, -4 and 62 seconds are refused while 4 and 10 render.
        const ProcessResult refused = ctl({"render"}, QByteArray("{\"kind\":0}\n") + bad + "\n");
        expectRefused(refused, 1);
        EXPECT_TRUE(refused.err.contains("-:2: ")) << bad << ": " << refused.err.toStdString();
    }
    const ProcessResult tooLong = ctl({"render"}, "{\"text\":\"" + QByteArray(250, 'x') + "\"}\n");
    expectRefused(tooLong, 1);
}

TEST_F(Velmarctl, EncodeWritesTheFrame)
{
    const QString msg = file("m.msg", "Jump, Wide, Centered, \\SALE\\ then Freeze.\r\n"
                                      "Pause for 4 seconds.\r\n"
                                      "not a block\r\n"
                                      "Scroll, Flashing, \\Hi |time|\\.\r\n");
    // The bytes after the header are the same for both frames below, as options change only the
    // header. The line that is not a block adds nothing. Spaces in the hex are for reading;
    // fromHex skips them.
    const QByteArray blocks = QByteArray::fromHex("09 1c 53414c45 1c 08 10 10 02 0f 4869 20 16 0f 12");

    ProcessResult r = ctl({"encode", msg});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Without options the address and the number are both 1, written as the digits 001 and 01. The
    // frame is raw, with no newline after it.
    EXPECT_EQ(r.out, QByteArray::fromHex("04 07 303031 0a 3031") + blocks);

    r = ctl({"encode", "--urgent", "5", msg, "--address=12", "--number", "3", "--duration", "300", "--next", "7", "--hex"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Each option shows up as zero-padded digits: address 12 as 012, urgent 5 as 05, number 3 as
    // 03, duration 300 as 0300 and next 7 as 07. The file name stands between options, and both
    // the "=" and the separate form of a value are used.
    EXPECT_EQ(r.out, (QByteArray::fromHex("04 07 303132 1b 55 3035 0a 3033 05 30333030 3037") + blocks).toHex(' ') + '\n');

    r = ctl({"encode", "-", "--hex", "--address", "0", "--number", "99"}, "");
    // Empty input is still a frame for encode: the header and the closing 12, nine bytes in all.
    // Address 0 and number 99 are accepted, while 100 is refused for the address.
    EXPECT_EQ(r.out, "04 07 30 30 30 0a 39 39 12\n");
}

// The euro sign held as 0x80 in a file without a mark, and the same sign in UTF-8, reach the
// sign as 0x80; so do the other characters of 0x80 to 0x9F.
TEST_F(Velmarctl, EncodeSendsTheFilesSingleByteCodes)
{
    // Taking the low byte of the code point would not do: the euro sign is U+20AC, which would
    // give AC instead of 80.
    for (const QByteArray &bytes :
         {QByteArray("Scroll \\\x80\x8c\x99\\.\r\n"),
          QByteArray("\xEF\xBB\xBFScroll \\\xE2\x82\xAC\xC5\x92\xE2\x84\xA2\\.\r\n")}) {
        const ProcessResult r = ctl({"encode", "-", "--hex"}, bytes);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, "04 07 30 30 31 0a 30 31 80 8c 99 12\n");
    }
}

TEST_F(Velmarctl, EncodeReadsTheProtocolCodesOfTheSettings)
{
    // Opening a file for writing does not create its folder, so the folder has to exist first.
    QDir().mkpath(testsupport::SettingsFolder());
    testsupport::WriteAll(ZarnGlob::Zarn2IniPath(), "[Protocol]\r\nJump=300\r\nSignRun=$13\r\n");
    const ProcessResult r = ctl({"encode", "-", "--hex"}, "Jump \\x\\.\r\n");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // 300 does not fit a byte and only its low part is sent: 300 - 256 = 44, or 2c. The $ marks a
    // hexadecimal value, so the frame ends in 13 where the other tests see 12.
    EXPECT_EQ(r.out, "04 07 30 30 31 0a 30 31 2c 78 01 13\n");
}

TEST_F(Velmarctl, EncodeRefusesBadOptionsAndTooLongMessages)
{
    const QString msg = file("m.msg", "Scroll \\x\\.\r\n");
    // The message file itself is good, so each refusal comes from the arguments alone. Duration
    // and next are valid only together, --number lacks its value, and the last case names a second
    // input file.
    for (const QStringList &args : QList<QStringList>{
             {"--address", "100"}, {"--address", "-1"}, {"--number", "1x"}, {"--urgent", "100"},
             {"--duration", "0", "--next", "1"}, {"--duration", "10000", "--next", "1"},
             {"--duration", "5"}, {"--next", "5"}, {"--next", "100", "--duration", "5"}, {"--number"},
             {"--bold"}, {"--hex", msg}})
        expectRefused(ctl(QStringList{"encode", msg} + args), 2);
    // Unlike parse and render, encode does not fall back to standard input; it needs a file name
    // or "-".
    expectRefused(ctl({"encode", "--hex"}), 2);
    expectRefused(ctl({"encode", dir.filePath("missing.msg")}), 2);

    // 300 lines of 240 letters are 72,000 bytes of text, more than the 65,000 a frame may have.
    // The first call below writes big.msg and the count call reuses it, so their order matters.
    QByteArray big;
    for (int i = 0; i < 300; ++i)
        big += "Scroll \\" + QByteArray(240, 'm') + "\\.\r\n";
    expectRefused(ctl({"encode", file("big.msg", big)}), 1);
    expectRefused(ctl({"count", dir.filePath("big.msg")}), 1);
}

TEST_F(Velmarctl, CountPrintsTheNumberAlone)
{
    ProcessResult r = ctl({"count", file("empty.msg", "")});
    EXPECT_EQ(r.exitCode, 0);
    // The closing byte is not counted: an empty message encodes to nine bytes and gives 8.
    EXPECT_EQ(r.out, "8\n");
    r = ctl({"count", "-"}, "Jump \\Hi\\.\r\nPause for 4 seconds.\r\n");
    // The 8 bytes of the empty message, plus 4 for the Jump block with its two letters, plus 2 for
    // the pause.
    EXPECT_EQ(r.out, "14\n");
    expectRefused(ctl({"count"}), 2);
    expectRefused(ctl({"count", "-", "-"}), 2);
}

TEST_F(Velmarctl, CheckReportsAndMarks)
{
    const QString good = file("good.msg", "Scroll \\ok\\.\r\n");
    const QByteArray badBytes = "\xEF\xBB\xBFScroll \\\xC3\xA9t\xC3\xA9\\.\r\nJump \\x\\\r\nERROR old\r\n";
    const QString bad = file("bad.msg", badBytes);

    ProcessResult r = ctl({"check", good});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.isEmpty());

    r = ctl({"check", good, bad});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, (bad + ":2: Jump \\x\\\n" + bad + ":3: ERROR old\n").toUtf8());
    EXPECT_EQ(testsupport::ReadAll(bad), badBytes); // without --mark the file stays

    const QByteArray marked = "\xEF\xBB\xBFScroll \\\xC3\xA9t\xC3\xA9\\.\r\nERROR Jump \\x\\\r\nERROR old\r\n";
    // The second run must leave the bytes alone: a line that starts with ERROR is still reported,
    // but gets no second prefix.
    for (int run = 0; run < 2; ++run) {
        r = ctl({"check", "--mark", bad});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(testsupport::ReadAll(bad), marked) << "run " << run;
    }

    r = ctl({"check", "-"}, "Pause for 3 seconds.\r\n");
    EXPECT_EQ(r.out, "-:1: Pause for 3 seconds.\n");
    EXPECT_EQ(r.exitCode, 1);

    expectRefused(ctl({"check"}), 2);
    // Standard input cannot be written back, so --mark with "-" is a usage error.
    expectRefused(ctl({"check", "--mark", "-"}), 2);
    expectRefused(ctl({"check", "--fix", good}), 2);
    r = ctl({"check", dir.filePath("missing.msg"), bad});
    EXPECT_EQ(r.exitCode, 2); // the readable file is still checked
    EXPECT_FALSE(r.out.isEmpty());
}

// --mark changes the marked lines or nothing: a file it could not write back whole stays as it
// was, with exit 2 and the reason.
TEST_F(Velmarctl, CheckMarkNeverLosesText)
{
    // The line to be marked comes first and the zero character right after it, followed by a
    // megabyte of text. A tool that wrote as it went, or cut the text at the zero, would have
    // changed the file.
    QByteArray big("Jump \\x\\\r\n");
    big += '\0' + QByteArray(1 << 20, 'z');
    // The second file has a UTF-8 mark but holds bytes that are not UTF-8. The third needs its
    // length of 9 spelled out, as the literal contains zeros; after the two-byte mark seven bytes
    // remain, which leaves half a UTF-16 unit.
    const struct {
        const char *name;
        QByteArray bytes;
        const char *why;
    } refused[] = {{"zero.msg", big, "zero character"},
                   {"utf8.msg", "\xEF\xBB\xBFJump \\x\\\r\n\xFF\xFE\r\n", "UTF-8"},
                   {"odd.msg", QByteArray("\xFF\xFEJ\0\r\0\n\0x", 9), "UTF-16"}};
    for (const auto &c : refused) {
        const QString path = file(c.name, c.bytes);
        const ProcessResult r = ctl({"check", "--mark", path});
        EXPECT_EQ(r.exitCode, 2) << c.name;
        EXPECT_TRUE(r.err.contains(c.why) && r.err.contains(path.toUtf8())) << r.err.toStdString();
        EXPECT_TRUE(testsupport::ReadAll(path) == c.bytes) << c.name;
    }

    // Line ends of every kind stay as they were; a second mark is text, which no block starts with.
    const QString mixed = file("mixed.msg", "\xEF\xBB\xBF\xEF\xBB\xBFScroll \\a\\.\nJump \\x\\\rUp \\y\\.");
    EXPECT_EQ(ctl({"check", "--mark", mixed}).exitCode, 1);
    EXPECT_EQ(testsupport::ReadAll(mixed), "\xEF\xBB\xBF"
                                           "ERROR \xEF\xBB\xBFScroll \\a\\.\nERROR Jump \\x\\\rUp \\y\\.");
}

// The input was good and only writing it back failed: the work failed (1), not the usage (2), and
// the file stays as it was.
TEST_F(Velmarctl, CheckMarkOnAFullDiskFailsWithOneAndKeepsTheFile)
{
    testsupport::SmallFilesystem fs;
    if (!fs.Ok())
        GTEST_SKIP() << fs.Why().toStdString();
    // The long second line is no block, so --mark has something to write and the file must grow.
    // It is stored before the filesystem is filled, as there would be no room for it afterwards.
    const QByteArray bytes = "Scroll \\ok\\.\r\n" + QByteArray(4000, 'J') + "\r\n";
    const QString path = fs.FilePath("full.msg");
    testsupport::WriteAll(path, bytes);
    fs.Fill();
    const ProcessResult r = ctl({"check", "--mark", path});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    // Status 1 is also what check returns for an ordinary finding, so the path on standard error
    // is what tells the failed write apart.
    EXPECT_TRUE(r.err.contains(path.toUtf8())) << r.err.toStdString();
    EXPECT_EQ(testsupport::ReadAll(path), bytes);
}

// A message is read a line at a time and refused as soon as its frame passes what a sign holds:
// standard input that never ends is not read to its limit first. The same message as a file gets
// the same refusal, and a message just under the limit is written whole.
TEST_F(Velmarctl, EncodeAndCountRefuseAsSoonAsTheFramePassesTheLimit)
{
    const QByteArray line = "Scroll \\" + QByteArray(100, 'm') + "\\.";
    for (const char *command : {"encode", "count"}) {
        SCOPED_TRACE(command);
        // The shell takes the argument after the script as $0, which passes the program's path
        // without quoting it into the script. The pipeline's status is that of its last command,
        // so the exit code seen is velmarctl's.
        const ProcessResult endless = testsupport::Run(
            QStringLiteral("/bin/sh"),
            {"-c", QStringLiteral("yes '%1' | \"$0\" %2 -").arg(QString::fromLatin1(line), QLatin1String(command)),
             QStringLiteral(VELMARCTL_PATH)});
        EXPECT_EQ(endless.exitCode, 1) << endless.err.toStdString();
        EXPECT_TRUE(endless.out.isEmpty());
        // Each line adds its 100 letters to a base of 9 bytes: 649 lines make 64,909 and still
        // fit, 650 make 65,009 and do not.
        EXPECT_TRUE(endless.err.contains("too long: by line 650 its frame needs more than the 65000 bytes")) << endless.err.toStdString();

        QByteArray big;
        for (int i = 0; i < 20000; ++i)
            big += line + "\r\n";
        const ProcessResult fromFile = ctl({command, file("big.msg", big)});
        EXPECT_EQ(fromFile.exitCode, 1);
        EXPECT_TRUE(fromFile.err.contains("too long: by line 650 its frame needs more than the 65000 bytes")) << fromFile.err.toStdString();
    }
    // 600 lines make 60,009 bytes, below the limit.
    QByteArray fits;
    for (int i = 0; i < 600; ++i)
        fits += line + "\r\n";
    const ProcessResult r = ctl({"encode", file("fits.msg", fits)});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_GT(r.out.size(), 60000);
    // The frame size less its closing byte must be what count prints, which ties the two commands
    // to the same arithmetic.
    EXPECT_EQ(ctl({"count", file("fits.msg", fits)}).out, QByteArray::number(r.out.size() - 1) + "\n");
}

TEST_F(Velmarctl, HelpAndBadUsage)
{
    for (const char *name : {"parse", "render", "check", "count", "encode"}) {
        // Help that was asked for is a success and goes to standard output, whereas bad usage goes
        // to standard error with status 2.
        const ProcessResult r = ctl({name, "--help"});
        EXPECT_EQ(r.exitCode, 0) << name;
        EXPECT_TRUE(r.out.startsWith(QByteArray("Usage: velmarctl ") + name)) << name;
    }
    const ProcessResult tool = ctl({"--help"});
    EXPECT_EQ(tool.exitCode, 0);
    for (const char *name : {"parse", "render", "check", "count", "encode"})
        EXPECT_TRUE(tool.out.contains(QByteArray("  ") + name)) << name;

    expectRefused(ctl({"parse", "a.msg", "b.msg"}), 2);
    expectRefused(ctl({"parse", "--wide"}), 2);
    expectRefused(ctl({"render", dir.filePath("missing.jsonl")}), 2);
}

} // namespace

// No text reaches a sign as a control byte: send (--strict too) and every display command refuse
// it with exit 2 and the place, before a byte goes out; check names the same place; a message of
// which no line is left is refused rather than sent as an empty one.
TEST_F(Velmarctl, TextThatWouldPutAControlByteOnTheLineIsRefused)
{
    // U+0112 would be 0x12 (the end of a message), ETX the date field.
    const QByteArray utf8 = QStringLiteral("\uFEFFScroll \\fine\\.\r\nScroll \\h\u0112i\\.\r\nJump \\a\u0003\\.\r\n").toUtf8();
    // The first line is valid, so a command that sent lines as it checked them would already have
    // produced output.
    const QString msg = file("hostile.msg", utf8);
    for (const QStringList &args : {QStringList{"send", "--dry-run", msg}, QStringList{"send", "--dry-run", "--strict", msg},
                                    QStringList{"encode", msg}}) {
        const ProcessResult r = ctl(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(msg.toUtf8() + ":2:10: \"\xc4\x92\" (U+0112) is not a Windows-1252 character"))
            << r.err.toStdString();
    }
    const ProcessResult checked = ctl({"check", msg});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_EQ(checked.out, msg.toUtf8() + ":2:10: \"\xc4\x92\" (U+0112) is not a Windows-1252 character\n" + msg.toUtf8() +
                               ":3:8: U+0003 is a control character\n");

    const struct {
        QStringList args;
        const char *words;
    } displays[] = {
        {{"static", "--dry-run", "--", "ok", QStringLiteral("x\u0012y")}, "TEXT 2, character 2: U+0012"},
        {{"numeric", "--dry-run", "--", QStringLiteral("1\u01042")}, "VALUE, character 2: \"\xc4\x84\" (U+0104)"},
        {{"preset", "--dry-run", "--address", "1", "--", QStringLiteral("1\u00042")}, "VALUE, character 2: U+0004"},
    };
    for (const auto &d : displays) {
        const ProcessResult r = ctl(d.args);
        EXPECT_EQ(r.exitCode, 2) << d.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(d.words)) << r.err.toStdString();
    }

    // The first line does not parse and the second is a comment, so neither gives the sign
    // anything to show. send refuses this, although encode accepts empty input.
    const QString nothing = file("nothing.msg", "garbage line\r\nComment \"only a note\".\r\n");
    const ProcessResult r = ctl({"send", "--dry-run", nothing});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.startsWith("velmarctl send: " + nothing.toUtf8() + ": no line of the message is left"))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(nothing.toUtf8() + ":1: does not parse and is skipped")) << r.err.toStdString();
}
