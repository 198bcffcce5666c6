// SPDX-License-Identifier: MIT
#include "core/batchfixtures.h"
#include "core/batchsend.h"
#include "core/blockinfo.h"
#include "core/messageencoder.h"
#include "core/messagefile.h"
#include "core/settings.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace batchfixtures;

namespace {

// Checks the send-command text, the joined frames and the batch file against files written to a
// temporary folder. Each test gets a new fixture object, so its own folder and reset settings. The
// helpers write message files and render command lines, which the tests pass to BatchSend,
// comparing the bytes with frames encoded separately by FrameOf.
class Batch : public ::testing::Test {
protected:
    void SetUp() override { ZarnGlob::ResetSettings(); }
    // Blocks holding count text bytes in all.
    QString message(const QString &name, const QString &text)
    {
        return MessageIn(QDir(dir.path()), name, text);
    }
    // Splits the text into Scroll lines of at most 200 characters: 2,991 becomes 14 lines of 200
    // and one of 191. The sizes expected below count 9 bytes for the whole frame, however many
    // lines it has.
    QString sized(const QString &name, int count)
    {
        QStringList lines;
        for (; count > 0; count -= 200)
            lines.append(ScrollLine(QString(std::min(count, 200), u'A')));
        return MessageIn(QDir(dir.path()), name, lines);
    }
    // Uses the ToString under test, so the literal strings in the first test are what pin the
    // format for the others.
    static QString line(const QString &path, int address, int number)
    {
        return BatchSend::ToString({path, address, number});
    }
    QTemporaryDir dir;
};

TEST_F(Batch, ToStringWritesTwoDigitsAndToDialogReadsEveryLineBackWhole)
{
    EXPECT_EQ(line("C:\\m\\a.msg", 5, 7), "Send C:\\m\\a.msg To Sign#05, Msg#07");
    EXPECT_TRUE(line("/a.msg", 0, 1).endsWith(" To Sign#00, Msg#01"));
    EXPECT_TRUE(line("/a.msg", 99, 10).endsWith(" To Sign#99, Msg#10"));

    // The names hold blanks, "To Sign#3", "Msg#77" and "Sign#88", so a reader that stopped at the
    // first blank or the first marker would cut the name or take a wrong number.
    const TSendCommand commands[] = {
        {"/home/op/a.msg", 1, 12},
        {"/home/op/my signs/sale day.msg", 5, 7},
        {"C:\\My Messages\\To Sign#3.msg", 0, 99},
        {"/odd/Msg#77 and Sign#88/x.msg", 42, 0},
        {"/trailing blank .msg", 3, 4},
    };
    for (const TSendCommand &c : commands) {
        const QString s = BatchSend::ToString(c);
        TSendCommand back;
        QString error;
        ASSERT_TRUE(BatchSend::ToDialog(s, back, &error)) << s.toStdString() << ": " << error.toStdString();
        EXPECT_EQ(back, c) << s.toStdString();
        EXPECT_EQ(BatchSend::ToString(back), s);
    }
}

TEST_F(Batch, HandWrittenLinesReadAsBeforeOrAreRefusedSayingWhy)
{
    // One digit is accepted in this form, with a small "to", while the same single digit after "
    // To Sign#" is refused in the table below.
    TSendCommand c;
    QString error;
    // Without " To Sign#" the name ends at its first blank, as it always did.
    ASSERT_TRUE(BatchSend::ToDialog("Send /a.msg to Sign#3 , Msg#4", c, &error)) << error.toStdString();
    EXPECT_EQ(c, (TSendCommand{"/a.msg", 3, 4}));

    const struct {
        const char *line;
        const char *reason;
    } bad[] = {
        {"Send /a.msg To Sign#, Msg#04", "no number after \"Sign#\""},
        {"Send /a.msg To Sign#x1, Msg#04", "no number after \"Sign#\""},
        {"Send /a.msg To Sign#1, Msg#2", "one digit after \"Sign#\"; a send command takes two (Sign#01, not Sign#1)"},
        {"Send /a.msg To Sign#01, Msg#", "no number after \"Msg#\""},
        {"Send /a.msg To Sign#01", "no \"Msg#\""},
        {"", "no \"Sign#\""},
    };
    // Only part of the error is compared, so text around the reason may change. The "Sign#1,
    // Msg#2" row has two short numbers and expects the sign's to be reported.
    for (const auto &b : bad) {
        EXPECT_FALSE(BatchSend::ToDialog(b.line, c, &error)) << b.line;
        EXPECT_TRUE(error.contains(b.reason)) << b.line << ": " << error.toStdString();
    }
}

TEST_F(Batch, AMissingFileIsLeftOutAndTheOthersGoBackToBack)
{
    const QString first = message("one.msg", "ONE");
    const QString third = message("three with blank.msg", "THREE");
    // two.msg is never written, which makes the middle command the missing one.
    const QStringList lines = {line(first, 1, 2), line(dir.filePath("two.msg"), 3, 4), line(third, 5, 6)};
    TBatchResult r;
    QString error;
    ASSERT_TRUE(BatchSend::Assemble(lines, true, 7, r, &error)) << error.toStdString();
    // Frames follow each other with no separator or terminator: 9 + 3 bytes for ONE and 9 + 5 for
    // THREE, 26 in all. The urgent flag and its 7 seconds go into both.
    EXPECT_EQ(r.Bytes, FrameOf("ONE", 1, 2, true, 7) + FrameOf("THREE", 5, 6, true, 7));
    EXPECT_EQ(r.Missing, QStringList{dir.filePath("two.msg")});
    EXPECT_EQ(r.Last, (TSendCommand{third, 5, 6}));

    // A bad line stops the batch before anything is built.
    ASSERT_FALSE(BatchSend::Assemble({lines[0], "Send x To Sign#zz, Msg#01", lines[2]}, false, 0, r, &error));
    EXPECT_TRUE(error.startsWith("Send command 2 does not read: ")) << error.toStdString();
    // r still held the first call's bytes, so a failed call has to clear them.
    EXPECT_TRUE(r.Bytes.isEmpty());
    EXPECT_EQ(r.Last.FileName, first) << "the dialog keeps the last command that did read";

    // A message file that is there but does not read is not silently left out.
    ASSERT_FALSE(BatchSend::Assemble({line(dir.path(), 1, 1)}, false, 0, r, &error));
    // The folder itself serves as the file name: the path exists but cannot be read as a message,
    // which must be an error and not an entry in Missing.
    EXPECT_TRUE(error.contains("Send command 1: ")) << error.toStdString();
}

TEST_F(Batch, OneExecuteStaysWithinItsLimitsOrSendsNothing)
{
    TBatchResult r;
    QString error;
    // 2,990 text bytes make a frame of 2,999: with its terminator exactly one message's room.
    const QString fits = sized("fits.msg", 2990);
    // One byte more gives a frame of 3,000, and 3,001 with the terminator, which is over the
    // limit.
    const QString over = sized("over.msg", 2991);
    ASSERT_TRUE(BatchSend::Assemble({line(fits, 1, 1)}, false, 0, r, &error)) << error.toStdString();
    EXPECT_EQ(r.Bytes.size(), 2999);
    // The first command fits on its own, yet nothing is kept once the second is refused.
    ASSERT_FALSE(BatchSend::Assemble({line(fits, 1, 1), line(over, 2, 2)}, false, 0, r, &error));
    EXPECT_TRUE(error.contains("Send command 2 (" + over + "): ")) << error.toStdString();
    EXPECT_TRUE(error.contains("at most 3000 bytes")) << error.toStdString();
    EXPECT_TRUE(r.Bytes.isEmpty());

    // 21 frames of 2,999 and one of 2,020 fill 64,999 bytes and the terminator the 65,000th.
    QStringList lines(21, line(fits, 1, 1));
    lines.append(line(sized("rest.msg", 2011), 2, 2));
    ASSERT_TRUE(BatchSend::Assemble(lines, false, 0, r, &error)) << error.toStdString();
    EXPECT_EQ(r.Bytes.size(), 64999);
    // 21 × 2,999 is 62,979; adding 2,012 + 9 gives 65,000, and the terminator makes 65,001. The
    // error names command 22, where the sum went over.
    lines.last() = line(sized("rest2.msg", 2012), 2, 2);
    ASSERT_FALSE(BatchSend::Assemble(lines, false, 0, r, &error));
    EXPECT_TRUE(error.contains("up to Send command 22 (")) << error.toStdString();
    EXPECT_TRUE(error.contains("needs 65001 bytes, but at most 65000 fit")) << error.toStdString();

    const QString tiny = message("tiny.msg", "T");
    // The same file may be named repeatedly and is sent each time, 9 + 1 bytes a frame. 129 of
    // them are only 1,290 bytes, so the refusal below comes from the count alone.
    ASSERT_TRUE(BatchSend::Assemble(QStringList(128, line(tiny, 1, 1)), false, 0, r, &error));
    EXPECT_EQ(r.Bytes.size(), 128 * 10);
    ASSERT_FALSE(BatchSend::Assemble(QStringList(129, line(tiny, 1, 1)), false, 0, r, &error));
    EXPECT_TRUE(error.contains("129 send commands; one Execute sends at most 128")) << error.toStdString();
    EXPECT_TRUE(r.Bytes.isEmpty());
}

TEST_F(Batch, TheBatchFileIsItsLinesWithCrLf)
{
    const QString path = dir.filePath("my batch.bsd");
    const QStringList lines = {line("/x y.msg", 1, 2), line(QString::fromUtf8("/caf\xc3\xa9.msg"), 3, 4)};
    QString error;
    ASSERT_TRUE(BatchSend::Write(path, lines, &error)) << error.toStdString();
    // The last line ends with CR LF too, and é is stored as the single byte E9, not as UTF-8.
    EXPECT_EQ(testsupport::ReadAll(path),
              "Send /x y.msg To Sign#01, Msg#02\r\nSend /caf\xe9.msg To Sign#03, Msg#04\r\n");
    MessageDocument back;
    ASSERT_TRUE(BatchSend::Read(path, back, &error));
    EXPECT_EQ(back.lines, lines);
    EXPECT_FALSE(BatchSend::Read(dir.filePath("none.bsd"), back, &error));
    EXPECT_TRUE(error.contains("none.bsd")) << error.toStdString();
    // The folder "no" does not exist, and Write is expected to fail instead of creating it.
    EXPECT_FALSE(BatchSend::Write(dir.filePath("no/dir.bsd"), lines, &error));
    EXPECT_TRUE(error.contains("dir.bsd")) << error.toStdString();
}

} // namespace
