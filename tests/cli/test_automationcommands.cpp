// SPDX-License-Identifier: MIT
#include "core/batchfixtures.h"
#include "core/batchsend.h"
#include "core/blockinfo.h"
#include "core/linkfixtures.h"
#include "core/messageencoder.h"
#include "core/messagefile.h"
#include "core/schedule.h"
#include "core/settings.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace batchfixtures;
using namespace linkfixtures;
using testsupport::ProcessResult;

namespace {

// Runs velmarctl's schedule and batch commands as separate processes and compares their output,
// exit status and serial bytes with what the core functions produce. Each test starts from
// isolated settings and a schedule file written from a table in memory, so the file and the
// expected frames share one source. Dry runs are checked as hex text on standard output, real
// sends as raw bytes at the far end of a pty pair. Refusals must end with status 2 and print
// nothing on standard output.
ProcessResult ctl(const QStringList &args, const QByteArray &input = {})
{
    return testsupport::Run(QStringLiteral(VELMARCTL_PATH), args, input);
}

class AutomationCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        ZarnGlob::ResetSettings();
        Schedule::EmptyAll(table);
        // Listed as "Everyday, Time: 08:30, Msg#:05": the last three numbers are hour, minute and
        // message.
        table[0] = {99, 1, 97, 8, 30, 5};
        table[7] = {12, 3, 97, 23, 5, 120};
        // The space in the name checks that the path reaches the program as one argument.
        sct = dir.filePath("week plan.sct");
        ASSERT_TRUE(Schedule::Write(sct, table));
    }
    QString message(const QString &name, const QString &text)
    {
        return MessageIn(QDir(dir.path()), name, text);
    }
    QString batch(const QString &name, const QStringList &lines)
    {
        const QString path = dir.filePath(name);
        // EXPECT and not ASSERT, since this helper returns a value.
        EXPECT_TRUE(BatchSend::Write(path, lines));
        return path;
    }
    QTemporaryDir dir;
    TScheduleTable table{};
    QString sct;
};

TEST_F(AutomationCommands, ScheduleListsTheSlotsAndPrintsItsFrame)
{
    ProcessResult r = ctl({"schedule", sct, "--list"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QString::fromLatin1(r.out), Schedule::ListLines(table).join('\n') + '\n');
    // A literal beside the comparison with ListLines, because the command and the test could
    // otherwise share one mistake unnoticed.
    EXPECT_TRUE(r.out.startsWith("00 - Everyday, Time: 08:30, Msg#:05\n01 - Nothing in Slot\n"));

    r = ctl({"schedule", sct, "--address", "5", "--dry-run"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, Schedule::Frame(table, 5).toHex(' ') + '\n');
    // Spelled out, the bytes after 04 07 are "005", the address in three digits, then 1b 4d and
    // "00 99 01", where slot 0 begins with its first two numbers.
    EXPECT_TRUE(r.out.startsWith("04 07 30 30 35 1b 4d 30 30 20 39 39 20 30 31")) << r.out.toStdString();

    // No range of its own: the address widens the frame; standard input works as FILE.
    r = ctl({"schedule", "-", "--address=1234", "--dry-run"}, Schedule::Encode(table));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, Schedule::Frame(table, 1234).toHex(' ') + '\n');
}

TEST_F(AutomationCommands, ScheduleRefusesBadUsageAndFilesThatDoNotReadWhole)
{
    const QString shortFile = dir.filePath("short.sct");
    testsupport::WriteAll(shortFile, "99 1 97 8 30 5\r\n");
    const QString badFile = dir.filePath("bad.sct");
    // Swaps one number of slot 7 for a word and leaves the line count whole, so the refusal must
    // come from the field and not from the length.
    testsupport::WriteAll(badFile, Schedule::Encode(table).replace("23 5 120", "23 five 120"));
    // The first two rows expect the same words: giving neither --address nor --list is refused
    // just like giving both.
    const struct {
        QStringList args;
        const char *says;
    } cases[] = {
        {{"schedule", sct}, "--address N or --list"},
        {{"schedule", sct, "--address", "1", "--list"}, "--address N or --list"},
        {{"schedule", sct, "--address", "-1"}, "whole number"},
        {{"schedule", sct, "--address", "x"}, "whole number"},
        {{"schedule", sct, "--address", "1", "--number", "2"}, "unknown option --number"},
        {{"schedule", "--list"}, "exactly one FILE"},
        {{"schedule", shortFile, "--address", "1"}, "has only 1 of its 32 lines"},
        {{"schedule", badFile, "--list"}, "line 8 (slot 07) holds \"five\""},
        {{"schedule", dir.filePath("gone.sct"), "--list"}, "gone.sct"},
    };
    for (const auto &c : cases) {
        const ProcessResult r = ctl(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
}

TEST_F(AutomationCommands, BatchLeavesOutMissingFilesAndSendsTheRestInOneFrame)
{
    // Never created; the batch lists it between two files that exist, so skipping it must not stop
    // what follows.
    const QString missing = dir.filePath("not here.msg");
    const QString path = batch("day.bsd", {BatchSend::ToString({message("one.msg", "ONE"), 1, 2}),
                                           BatchSend::ToString({missing, 3, 4}),
                                           BatchSend::ToString({message("three a.msg", "THREE"), 5, 6})});
    ProcessResult r = ctl({"batch", path, "--urgent", "5", "--dry-run"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The urgent number goes into both frames, and they keep the order of the list. The missing
    // file costs a warning on standard error but leaves the status at 0.
    EXPECT_EQ(r.out, (FrameOf("ONE", 1, 2, true, 5) + FrameOf("THREE", 5, 6, true, 5)).toHex(' ') + '\n');
    EXPECT_TRUE(r.err.contains((missing + " does not exist and will be ignored.").toUtf8()))
        << r.err.toStdString();

    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    pty.NameAsCom(2);
    // The reader is open before the command runs, so it is there for the first byte.
    PtyReader sign(pty.B);
    ASSERT_TRUE(sign.Ok());
    r = ctl({"batch", path, "--com", "2"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray expected = FrameOf("ONE", 1, 2) + FrameOf("THREE", 5, 6);
    // Waits for at least the expected length; the exact comparison after it then catches wrong or
    // surplus bytes.
    ASSERT_TRUE(WaitFor([&] { return sign.Received.size() >= expected.size(); }));
    EXPECT_EQ(sign.Received, expected);

    // The schedule goes the same way.
    sign.Received.clear();
    // What the batch sent was cleared before this call, so the comparison sees the schedule's
    // frame alone.
    r = ctl({"schedule", sct, "--address", "7", "--com", "2"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray schedule = Schedule::Frame(table, 7);
    ASSERT_TRUE(WaitFor([&] { return sign.Received.size() >= schedule.size(); }));
    EXPECT_EQ(sign.Received, schedule);
}

TEST_F(AutomationCommands, BatchRefusesWhatWouldSendSomethingElseThanListed)
{
    const QString one = message("one.msg", "ONE");
    // Each limit is passed by one: 129 commands against 128, urgent 100 against 99. In the first
    // row command 1 is good and command 2 has "1x" for a sign number, yet nothing at all may be
    // printed. The --address row uses the ok.bsd that the row before it writes, which works
    // because a braced list is evaluated from left to right.
    const struct {
        QStringList args;
        const char *says;
    } cases[] = {
        {{"batch",
          batch("bad.bsd", {BatchSend::ToString({one, 1, 1}), "Send " + one + " To Sign#1x, Msg#01"}),
          "--dry-run"},
         "Send command 2 does not read"},
        {{"batch", batch("many.bsd", QStringList(129, BatchSend::ToString({one, 1, 1}))), "--dry-run"},
         "at most 128"},
        {{"batch", batch("ok.bsd", {BatchSend::ToString({one, 1, 1})}), "--urgent", "100"}, "0 to 99"},
        {{"batch", dir.filePath("ok.bsd"), "--address", "3"}, "unknown option --address"},
        {{"batch"}, "exactly one FILE"},
    };
    for (const auto &c : cases) {
        const ProcessResult r = ctl(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
}

} // namespace
