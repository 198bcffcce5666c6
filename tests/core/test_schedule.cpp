// SPDX-License-Identifier: MIT
#include "core/messagefile.h"
#include "core/schedule.h"
#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks a schedule table of 32 slots in each of its forms: the list for the user, the lines of a
// file and the frame for the sign, and then the way back from file text or disk into a table.
// Tests start from this table, in which every slot is empty, that is 99 0 0 99 0 0, and then fill
// the slots they need. Parsing writes into the table it is given, even when it fails, so a test of
// what stays untouched needs a fresh one for each attempt.
TScheduleTable freshTable()
{
    TScheduleTable t{};
    Schedule::EmptyAll(t);
    return t;
}

// The slot record as the frame carries it, after its ESC byte.
QByteArray record(const QByteArray &frame, int slot)
{
    // The first ESC follows two control bytes and three address digits. An address of four digits
    // would move it, so this helper fits frames with three-digit addresses.
    qsizetype at = 5;
    // Each search starts one byte further on, or it would find the same ESC again.
    for (int i = 0; i < slot; ++i)
        at = frame.indexOf('\x1b', at + 1);
    const qsizetype next = frame.indexOf('\x1b', at + 1);
    // The last slot has no ESC after it; a length of -1 then takes the rest of the frame.
    return frame.mid(at, next < 0 ? -1 : next - at);
}

TEST(Schedule, FreshTableIsThirtyTwoEmptySlotsInFileListAndFrame)
{
    const TScheduleTable t = freshTable();
    QByteArray expected;
    for (int i = 0; i < 32; ++i)
        expected += "99 0 0 99 0 0\r\n";
    EXPECT_EQ(Schedule::Encode(t), expected);

    const QStringList lines = Schedule::ListLines(t);
    ASSERT_EQ(lines.size(), 32);
    EXPECT_EQ(lines.first(), "00 - Nothing in Slot");
    EXPECT_EQ(lines.last(), "31 - Nothing in Slot");

    const QByteArray frame = Schedule::Frame(t, 0);
    // 5 bytes of head and 32 records of 22: ESC, M and two slot digits, then six times a blank and
    // two digits.
    EXPECT_EQ(frame.size(), 709);
    // The literal is split because a hex escape takes in all hex digits that follow, so the
    // address digits would become part of \x07.
    EXPECT_TRUE(frame.startsWith("\x04\x07"
                                 "000\x1bM00 99 00 00 99 00 00\x1bM01 99"));
    EXPECT_TRUE(frame.endsWith("\x1bM31 99 00 00 99 00 00")) << "no closing byte after the last slot";
    EXPECT_FALSE(frame.contains('\0'));
}

TEST(Schedule, EachSlotKindIsListedWrittenAndSentAsItsFormatSays)
{
    TScheduleTable t = freshTable();
    // The fields are month, day, year, hour, minute and message number. A month of 99 means every
    // day, while an hour of 99 means the slot is empty; slot 9 below has both and counts as empty.
    t[0] = {99, 1, 97, 8, 30, 5};
    t[7] = {12, 3, 97, 23, 5, 120};
    t[9] = {99, 4, 5, 99, 6, 7}; // empty, whatever else it holds
    t[10] = {1, 2, 3, 4, 5, 6};

    const QStringList lines = Schedule::ListLines(t);
    // The everyday form has no blank after "Msg#:", unlike the dated form.
    EXPECT_EQ(lines[0], "00 - Everyday, Time: 08:30, Msg#:05");
    EXPECT_EQ(lines[7], "07 - Date: 12/03/97, Time: 23:05, Msg#: 120");
    EXPECT_EQ(lines[9], "09 - Nothing in Slot");
    EXPECT_EQ(lines[10], "10 - Date: 01/02/03, Time: 04:05, Msg#: 06");

    const QStringList file = Schedule::FileLines(t);
    // File lines carry the plain numbers, while the list and the frame pad them to at least two
    // digits.
    EXPECT_EQ(file[7], "12 3 97 23 5 120");
    EXPECT_EQ(file[9], "99 4 5 99 6 7");

    const QByteArray frame = Schedule::Frame(t, 5);
    EXPECT_TRUE(frame.startsWith("\x04\x07"
                                 "005\x1b"));
    EXPECT_EQ(record(frame, 0), "\x1bM00 99 01 97 08 30 05");
    EXPECT_EQ(record(frame, 7), "\x1bM07 12 03 97 23 05 120");
    EXPECT_EQ(record(frame, 7).size(), 23);
    EXPECT_EQ(record(frame, 9), "\x1bM09 99 04 05 99 06 07");
    EXPECT_EQ(frame.size(), 710) << "one more byte for a message number of 100";

    // The address has no limit and at least three digits.
    EXPECT_TRUE(Schedule::Frame(t, 1234).startsWith("\x04\x07"
                                                    "1234\x1b"));
    // One byte more than the 710 above, for the fourth address digit.
    EXPECT_EQ(Schedule::Frame(t, 1234).size(), 711);
}

TEST(Schedule, ParseReadsWhatEncodeWrites)
{
    TScheduleTable t = freshTable();
    // The highest message number, 255, and the very last slot are included to cover the ends of
    // both ranges.
    t[3] = {12, 31, 99, 23, 59, 255};
    t[31] = {99, 0, 0, 0, 0, 0};
    TScheduleTable back = freshTable();
    QString error;
    EXPECT_TRUE(Schedule::Parse(Schedule::Encode(t), "a.sct", back, &error)) << error.toStdString();
    EXPECT_EQ(back, t);

    // LF alone, tabs, several blanks and text after the six numbers all read.
    QByteArray loose;
    for (int i = 0; i < 32; ++i)
        loose += " 1\t2  3 4 5 6   slot note\n";
    EXPECT_TRUE(Schedule::Parse(loose, "b.sct", back, &error)) << error.toStdString();
    // Looking at the last slot shows that all 32 lines were read.
    EXPECT_EQ(back[31], (TScheduleSlot{1, 2, 3, 4, 5, 6}));
}

TEST(Schedule, ShortOrBadFilesAreReportedWithTheLineAndKeepWhatWasRead)
{
    QByteArray ten;
    for (int i = 0; i < 10; ++i)
        ten += "99 1 97 8 30 5\r\n";
    TScheduleTable t = freshTable();
    QString error;
    EXPECT_FALSE(Schedule::Parse(ten, "ten.sct", t, &error));
    EXPECT_TRUE(error.contains("\"ten.sct\" has only 10 of its 32 lines")) << error.toStdString();
    EXPECT_EQ(t[9], (TScheduleSlot{99, 1, 97, 8, 30, 5}));
    // A file that ends early leaves the slots it does not reach at zero, not at the 99s they held
    // before. Zeros do not count as empty, so slot 10 is listed with a date of zeros.
    EXPECT_EQ(t[10], TScheduleSlot());
    EXPECT_EQ(Schedule::ListLine(10, t[10]), "10 - Date: 00/00/00, Time: 00:00, Msg#: 00");

    struct Case {
        const char *line;   // line 3 of an otherwise good file
        const char *reason; // what the report says
    };
    // One number missing its digits is named by its field, a line without any number is quoted
    // whole, and a number too large even for 64 bits is still reported as it was written.
    const Case cases[] = {
        {"12 x 97 8 30 5", "holds \"x\" where the day belongs"},
        {"12 3 97", "holds 3 numbers, not 6"},
        {"hello world", "is \"hello world\", which is not six numbers"},
        {"", "holds 0 numbers, not 6"},
        {"100 3 97 8 30 5", "gives the month as 100; the sign takes 0 to 99"},
        {"12 3 97 8 60000 5", "gives the minute as 60000"},
        {"12 3 97 8 30 256", "gives the message number as 256; the sign takes 0 to 255"},
        {"12 3 -1 8 30 5", "gives the year as -1"},
        {"12 3 97 8 30 99999999999999999999", "gives the message number as 99999999999999999999"},
    };
    for (const Case &c : cases) {
        QByteArray file = "1 1 1 1 1 1\r\n2 2 2 2 2 2\r\n" + QByteArray(c.line) + "\r\n";
        // Fills the file up to 32 lines, so that the bad line is the one thing wrong with it.
        for (int i = 3; i < 32; ++i)
            file += "4 4 4 4 4 4\r\n";
        TScheduleTable table = freshTable();
        EXPECT_FALSE(Schedule::Parse(file, "bad.sct", table, &error)) << c.line;
        EXPECT_TRUE(error.contains("\"bad.sct\": line 3 (slot 02) ")) << error.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        EXPECT_EQ(table[1], (TScheduleSlot{2, 2, 2, 2, 2, 2})) << "slots before the error keep what was read";
        EXPECT_EQ(table[2], freshTable()[2]) << "the bad slot and those after it are untouched";
        EXPECT_EQ(table[3], freshTable()[3]);
    }
}

TEST(Schedule, AZeroCharacterIsNamedAndWhatDoneWouldDropIsSaidBeforehand)
{
    QByteArray file;
    for (int i = 0; i < 32; ++i)
        file += "4 4 4 4 4 4\r\n";
    QByteArray cut = file;
    cut[14 * 3 + 5] = '\0'; // in line 4
    TScheduleTable t = freshTable();
    QString error;
    EXPECT_FALSE(Schedule::Parse(cut, "cut.sct", t, &error));
    EXPECT_TRUE(error.contains("\"cut.sct\": line 4 holds a zero character")) << error.toStdString();

    // Six numbers and a note, and lines after the 32nd: read, and said to be lost on a write.
    QStringList lines = Schedule::FileLines(freshTable());
    EXPECT_TRUE(Schedule::WriteLoses(lines, "a.sct").isEmpty());
    lines[1] += " ; the night shift";
    lines << "" << "99 0 0 99 0 0" << "extra";
    const QString loses = Schedule::WriteLoses(lines, "a.sct");
    EXPECT_TRUE(loses.contains("what follows the six numbers in line 2 and lines 33 to 35")) << loses.toStdString();
    lines.removeLast();
    lines.removeLast();
    EXPECT_TRUE(Schedule::WriteLoses(lines, "a.sct").contains("six numbers in line 2.")) << "a blank line is no loss";
}

TEST(Schedule, FilesOnDiskNameTheFileWhenTheyFail)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("plan with blanks.sct");
    TScheduleTable t = freshTable();
    t[5] = {6, 7, 8, 9, 10, 11};
    QString error;
    ASSERT_TRUE(Schedule::Write(path, t, &error)) << error.toStdString();
    EXPECT_EQ(testsupport::ReadAll(path), Schedule::Encode(t));
    TScheduleTable back = freshTable();
    ASSERT_TRUE(Schedule::Read(path, back, &error)) << error.toStdString();
    EXPECT_EQ(back, t);

    EXPECT_FALSE(Schedule::Read(dir.filePath("gone.sct"), back, &error));
    EXPECT_TRUE(error.contains("gone.sct")) << error.toStdString();
    EXPECT_FALSE(Schedule::Read(dir.path(), back, &error)) << "a folder is not a scheduling file";
    // Writing does not create missing folders.
    EXPECT_FALSE(Schedule::Write(dir.filePath("no/such/folder.sct"), t, &error));
    EXPECT_TRUE(error.contains("folder.sct")) << error.toStdString();

    // A write that cannot happen leaves the old file whole.
    QFile::setPermissions(path, QFile::ReadOwner);
    // The fresh table differs from the one on disk in slot 5, so unchanged bytes prove that
    // nothing was written.
    EXPECT_FALSE(Schedule::Write(path, freshTable(), &error));
    EXPECT_EQ(testsupport::ReadAll(path), Schedule::Encode(t));
}

} // namespace
