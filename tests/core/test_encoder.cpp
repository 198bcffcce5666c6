// SPDX-License-Identifier: MIT
#include "core/blockinfo.h"
#include "core/charactercount.h"
#include "core/codepage1252.h"
#include "core/messageencoder.h"
#include "core/precheck.h"
#include "core/settings.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace ZarnGlob;

namespace {

// Sign 1, message 1, no options, with the default codes.
const char *const Head = "04 07 303031 0a 3031";

QByteArray hex(const std::string &spaced) { return QByteArray::fromHex(QByteArray::fromStdString(spaced)); }

QByteArray encode(const QStringList &lines, const TMessageOptions &options = {})
{
    QByteArray frame;
    QString error;
    EXPECT_TRUE(EncodeMessage(frame, lines, options, MessageBufferSize, &error)) << error.toStdString();
    return frame;
}

class Encoder : public ::testing::Test {
protected:
    void SetUp() override { ResetSettings(); }
    void TearDown() override { ResetSettings(); }
};

struct FrameCase {
    const char *name;
    QStringList lines;
    const char *blocks; // hex of the bytes between the header and the SignRun code
    bool cut = false;   // the frame ends early, without its SignRun code
};

void PrintTo(const FrameCase &c, std::ostream *os) { *os << c.name; }

class FrameTable : public Encoder, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameTable, EncodesTheBlocks)
{
    const FrameCase &c = GetParam();
    const QByteArray expected = hex(std::string(Head) + c.blocks + (c.cut ? "" : "12"));
    EXPECT_EQ(encode(c.lines), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, FrameTable,
    ::testing::Values(
        FrameCase{"Empty", {}, ""},
        FrameCase{"JumpWideCenteredFreeze", {"Jump, Wide, Centered, \\SALE\\ then Freeze."}, "09 1c 53414c45 1c 08 02"},
        FrameCase{"ScrollFlashing", {"Scroll, Flashing, \\Hi\\."}, "0f 4869 0f"},
        FrameCase{"TogglesNestWideOutside", {"Down, Wide, Flashing, \\x\\."}, "0e 1c 0f 78 0f 1c 01"},
        FrameCase{"EveryTransitionCode",
                  {"Up \\a\\.", "Blink \\b\\.", "Open \\c\\.", "Wipe \\d\\."},
                  "0b 61 01 1d 62 01 1e 63 01 1f 64 01"},
        FrameCase{"PauseTenSeconds", {"Pause for 10 seconds."}, "10 10 10 10 10"},
        FrameCase{"PauseThatDoesNotParse", {"Pause for 3 seconds.", "Pause for 62 seconds."}, ""},
        FrameCase{"CommentsAndBadLinesAddNothing",
                  {"Comment \"note\".", "Scroll \\x\\", "ERROR Scroll \\y\\.", "", "Scroll \\z\\."},
                  "7a"},
        FrameCase{"CenteredJumpThenPause", {"Jump, Centered, \\A\\.", "Pause for 4 seconds."}, "09 41 10 10 02"},
        FrameCase{"PlainJumpThenPause", {"Jump \\A\\.", "Pause for 4 seconds."}, "09 41 01 10 10"},
        FrameCase{"CenterMovesPastSeveralPauseBlocks",
                  {"Up, Centered, \\A\\.", "Pause for 2 seconds.", "Pause for 4 seconds.", "Jump \\B\\."},
                  "0b 41 10 10 10 02 09 42 01"},
        FrameCase{"TimeFieldAnyCase", {"Scroll \\Time: |time|\\."}, "54696d653a20 16"},
        FrameCase{"OtherFields", {"Jump \\|Date| |TEMPF| |tempc|\\."}, "09 03 20 05 20 06 01"},
        FrameCase{"BarThatStartsNoField", {"Scroll \\a|b |TIMER|\\."}, "617c62 20 7c54494d45527c"},
        FrameCase{"FreezeOnScrollAddsNothing", {"Scroll \\x\\ then Freeze."}, "78"},
        FrameCase{"FreezeOnUp", {"Up \\x\\ then Freeze."}, "0b 78 08 01"}),
    [](const auto &info) { return std::string(info.param.name); });

// What the file and the preview show as byte 0x80 (the euro sign) reaches the sign as 0x80, and
// so on for every printable character of Windows-1252.
TEST_F(Encoder, TextCharactersGoAsTheirWindows1252Bytes)
{
    QByteArray page;
    for (int b = 0x20; b < 0x100; ++b)
        if (b != '\\' && b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            page.append(char(b));
    const QString text = FromCp1252(page);
    ASSERT_TRUE(text.contains(QChar(0x20AC)) && text.contains(QChar(0x0178)));
    EXPECT_EQ(encode({"Scroll \\" + text + "\\."}), hex(std::string(Head)) + page + hex("12"));
}

// Text is the caller's, and no caller may put a control byte on the line: a character that is not
// printable Windows-1252, or whose byte is one of the frame's codes, refuses the whole message
// and names where it is.
TEST_F(Encoder, TextThatWouldPutAControlByteOnTheLineIsRefused)
{
    struct Case {
        QString line;
        qsizetype column;
        const char *reason;
    };
    QList<Case> cases = {
        {QStringLiteral("Scroll \\ab\u0112\\."), 11, "(U+0112) is not a Windows-1252"}, // would be 0x12
        {QStringLiteral("Jump, Wide, \\\u0104\\."), 14, "U+0104"},
        {QStringLiteral("Scroll \\a\u0100cd\\."), 10, "U+0100"}, // would be 0x00 and cut the frame
        {QStringLiteral("Scroll \\\u4e00\\."), 9, "U+4E00"},
        {QStringLiteral("Scroll \\\U0001F600x\u0007\\."), 9, "U+1F600"},
        {QStringLiteral("Scroll \\\U0001F600\u0007\\."), 9, "U+1F600"},
        {QStringLiteral("Scroll \\a") + QChar(0xD800) + QStringLiteral("\\."), 10, "half of a character"},
        {QStringLiteral("Scroll \\\u0080\\."), 9, "U+0080 is a control"},
        {QStringLiteral("Scroll \\x\u0081\\."), 10, "U+0081 is a control"}, // a slot the page leaves empty
        {QStringLiteral("Scroll \\x\u007f\\."), 10, "U+007F is a control"},
        {QStringLiteral("Open \\\u00e9x\u001b\\."), 9, "U+001B is a control"},
    };
    for (int c = 0; c < 0x20; ++c)
        cases.append({QStringLiteral("Up \\x") + QChar(c) + QStringLiteral("\\."), 6, "is a control"});
    for (const Case &c : cases) {
        QByteArray frame = "stale";
        TEncodeRefusal refusal;
        EXPECT_FALSE(EncodeMessage(frame, {"Scroll \\fine\\.", c.line}, {}, MessageBufferSize, refusal))
            << c.line.toStdString();
        EXPECT_TRUE(frame.isEmpty());
        EXPECT_EQ(refusal.What, TEncodeRefusal::Kind::Text);
        EXPECT_EQ(refusal.Line, 2);
        EXPECT_EQ(refusal.Column, c.column) << c.line.toStdString();
        EXPECT_TRUE(refusal.Reason.contains(QLatin1String(c.reason))) << refusal.Reason.toStdString();
        EXPECT_TRUE(refusal.Message.startsWith(QStringLiteral("line 2, column %1: ").arg(c.column)))
            << refusal.Message.toStdString();
    }

    // A printable character is refused where a code of this frame has its byte, and only there.
    ProtocolCodes[pcCenter] = 'A';
    TEncodeRefusal refusal;
    QByteArray frame;
    EXPECT_FALSE(EncodeMessage(frame, {"Scroll \\bAd\\."}, {}, MessageBufferSize, refusal));
    EXPECT_EQ(refusal.Column, 10);
    EXPECT_TRUE(refusal.Reason.contains("code of the frame")) << refusal.Reason.toStdString();
    ProtocolCodes[pcCenter] = 2;
    ProtocolCodes[pcScrollSpeed] = 'A'; // not a code of a message frame
    EXPECT_EQ(encode({"Scroll \\A\\."}), hex(std::string(Head) + "41 12"));

    // A comment's text is never sent, and the fields become their codes after the check.
    EXPECT_EQ(encode({QStringLiteral("Comment \"\u0007\"."), "Scroll \\|TIME|\\."}), hex(std::string(Head) + "16 12"));
}

// A message of which nothing is left would reach the sign as "activate this number".
TEST_F(Encoder, AMessageWithNoBlockLeftIsRefusedWhereABlockIsNeeded)
{
    const QList<QStringList> empty = {{}, {"garbage line"}, {"Scroll \\" + QString(300, u'a') + "\\."},
                                      {"Comment \"x\".", "ERROR Scroll \\y\\."}};
    for (const QStringList &lines : empty) {
        QByteArray frame;
        TEncodeRefusal refusal;
        EXPECT_FALSE(EncodeMessage(frame, lines, {}, MessageBufferSize, refusal, true));
        EXPECT_EQ(refusal.What, TEncodeRefusal::Kind::NoBlock);
        EXPECT_TRUE(frame.isEmpty());
        // Activate sends the bare header on purpose.
        EXPECT_TRUE(EncodeMessage(frame, lines, {}, MessageBufferSize, refusal, false));
    }
    QByteArray frame;
    TEncodeRefusal refusal;
    EXPECT_TRUE(EncodeMessage(frame, {"garbage", "Pause for 2 seconds."}, {}, MessageBufferSize, refusal, true));
}

TEST_F(Encoder, HeaderCarriesTheOptions)
{
    TMessageOptions o;
    o.Address = 12;
    o.MessageNo = 3;
    o.Urgent = true;
    o.UrgentSeconds = 5;
    o.HasDuration = true;
    o.DurationSeconds = 300;
    o.NextMessage = 7;
    EXPECT_EQ(encode({"Scroll \\x\\."}, o), hex("04 07 303132 1b 55 3035 0a 3033 05 30333030 3037 78 12"));

    o = {};
    o.Address = 0;
    o.MessageNo = 99;
    EXPECT_EQ(encode({}, o), hex("04 07 303030 0a 3939 12"));
}

TEST_F(Encoder, ValuesThatDoNotFitTheirDigitsAreRefused)
{
    struct Case {
        TMessageOptions options;
        bool ok;
    };
    TMessageOptions negative, wide, number, urgent, quietUrgent, duration, quietDuration, next;
    negative.Address = -1;
    wide.Address = 1000;
    number.MessageNo = 100;
    urgent.Urgent = true;
    urgent.UrgentSeconds = 100;
    quietUrgent.UrgentSeconds = 100; // not used without Urgent
    duration.HasDuration = true;
    duration.DurationSeconds = 10000;
    quietDuration.DurationSeconds = 0; // what the batch editor passes without a duration
    next.HasDuration = true;
    next.NextMessage = -3;
    for (const Case &c : {Case{negative, false}, Case{wide, false}, Case{number, false}, Case{urgent, false},
                          Case{quietUrgent, true}, Case{duration, false}, Case{quietDuration, true},
                          Case{next, false}}) {
        QByteArray frame = "stale";
        QString error;
        EXPECT_EQ(EncodeMessage(frame, {}, c.options, MessageBufferSize, &error), c.ok) << error.toStdString();
        EXPECT_EQ(frame.isEmpty(), !c.ok);
        EXPECT_EQ(error.isEmpty(), c.ok);
    }
}

TEST_F(Encoder, ProtocolCodesAreReadAtEachCall)
{
    EXPECT_EQ(encode({"Jump \\x\\."}), hex(std::string(Head) + "09 78 01 12"));
    ProtocolCodes[pcJump] = 0x12C; // only the low byte goes out
    ProtocolCodes[pcTime] = 0x116;
    EXPECT_EQ(encode({"Jump \\x\\.", "Scroll \\|TIME|\\."}), hex(std::string(Head) + "2c 78 01 16 12"));
    ProtocolCodes[pcSignRun] = 0x100; // a low byte of zero is the terminator
    EXPECT_EQ(encode({"Scroll \\x\\."}), hex(std::string(Head) + "78"));
}

TEST_F(Encoder, CenterMovesAfterPausesInTheHeaderToo)
{
    // Center equal to the SignAddress code, Pause equal to the digit 0: the address 001 moves.
    ProtocolCodes[pcCenter] = 0x07;
    ProtocolCodes[pcPause] = '0';
    EXPECT_EQ(encode({}), hex("04 30 30 07 31 0a 30 31 12"));
    // Equal codes leave every byte where it is.
    ProtocolCodes[pcCenter] = '0';
    EXPECT_EQ(encode({}), hex("04 07 303031 0a 3031 12"));
}

TEST_F(Encoder, LeavesTheLastLineInCurrentBlock)
{
    encode({"Scroll \\a\\.", "Jump, Wide, \\at |time|\\ then Freeze."});
    EXPECT_EQ(CurrentBlock.Kind, btJump);
    EXPECT_TRUE(CurrentBlock.Wide);
    EXPECT_TRUE(CurrentBlock.Freeze);
    EXPECT_EQ(CurrentBlock.Text, QStringLiteral("at \u0016"));
}

TEST_F(Encoder, ReplaceFields)
{
    const QString tail(300, u'x');
    struct Case {
        QString in, out;
    };
    for (const Case &c : {
             Case{"", ""},
             Case{"|TIME", "|TIME"},
             Case{"|TiMe|", "\x16"},
             Case{"||TIME||", "|\x16|"},
             Case{"|DATE|TIME|", "\x03TIME|"},             // the bar is taken by the first field
             Case{"a |tempc| b |TEMPF|", "a \x06 b \x05"},
             Case{"|TIME|" + tail, "\x16" + tail.left(255)}, // the tail after a field is cut
         })
        EXPECT_EQ(ReplaceFields(c.in), c.out) << c.in.toStdString();

    // A replacement can complete a field that starts before it; that one is replaced as well.
    ProtocolCodes[pcTime] = 'E';
    EXPECT_EQ(ReplaceFields("x|DAT|TIME||"), QStringLiteral("x\x03"));
}

TEST_F(Encoder, BufferLimit)
{
    // 300 Scroll blocks of 240 bytes: far beyond the message buffer.
    const QStringList big(300, "Scroll \\" + QString(240, u'm') + "\\.");
    QByteArray frame = "stale";
    QString error;
    EXPECT_FALSE(EncodeMessage(frame, big, {}, MessageBufferSize, &error));
    EXPECT_TRUE(frame.isEmpty());
    EXPECT_TRUE(error.contains("72010")) << error.toStdString(); // 9 header and end bytes + 72000 + terminator
    EXPECT_TRUE(error.contains("65000")) << error.toStdString();

    // The frame and its terminator fit exactly, or miss by one byte.
    const QByteArray whole = encode({"Scroll \\abc\\."});
    EXPECT_TRUE(EncodeMessage(frame, {"Scroll \\abc\\."}, {}, int(whole.size()) + 1, &error));
    EXPECT_EQ(frame, whole);
    EXPECT_FALSE(EncodeMessage(frame, {"Scroll \\abc\\."}, {}, int(whole.size()), &error));
    EXPECT_TRUE(frame.isEmpty());

    // Activate's buffer holds the largest header.
    TMessageOptions all;
    all.Urgent = all.HasDuration = true;
    all.DurationSeconds = 9999;
    EXPECT_TRUE(EncodeMessage(frame, {}, all, ActivateBufferSize, &error));
    EXPECT_EQ(frame.size(), 20);
    EXPECT_FALSE(EncodeMessage(frame, {"Scroll \\" + QString(60, u'a') + "\\."}, {}, ActivateBufferSize));
}

TEST_F(Encoder, CharacterCount)
{
    int count = -1;
    ASSERT_TRUE(CharacterCount({}, count));
    EXPECT_EQ(count, 8);
    ASSERT_TRUE(CharacterCount({"Jump \\Hi\\.", "Pause for 4 seconds.", "Comment \"x\"."}, count));
    EXPECT_EQ(count, 8 + 1 + 2 + 1 + 2);

    QString error;
    EXPECT_FALSE(CharacterCount(QStringList(300, "Scroll \\" + QString(240, u'm') + "\\."), count, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(PreCheck, MarksOnlyLinesNotUnderstoodAndOnlyOnce)
{
    const QStringList lines = {"Scroll \\ok\\.", "Jump \\no full stop\\", "ERROR Scroll \\x\\.", "Pause for 4 seconds."};
    const TPreCheckResult first = PreCheckLines(lines);
    EXPECT_EQ(first.lines, QStringList({"Scroll \\ok\\.", "ERROR Jump \\no full stop\\", "ERROR Scroll \\x\\.",
                                        "Pause for 4 seconds."}));
    EXPECT_EQ(first.errorRows, QList<int>({1, 2}));
    EXPECT_EQ(first.markedRows, QList<int>({1}));

    const TPreCheckResult second = PreCheckLines(first.lines);
    EXPECT_EQ(second.lines, first.lines);
    EXPECT_EQ(second.errorRows, QList<int>({1, 2}));
    EXPECT_TRUE(second.markedRows.isEmpty());
    EXPECT_TRUE(second.HasErrors());

    EXPECT_FALSE(PreCheckLines({"Scroll \\ok\\.", "Comment"}).HasErrors());

    // A line with a character no sign may be sent parses: it is told with its column, not marked.
    const TPreCheckResult bad = PreCheckLines({"Scroll \\ok\\.", QStringLiteral("Scroll \\h\u0012\\.")});
    EXPECT_TRUE(bad.HasErrors());
    EXPECT_TRUE(bad.markedRows.isEmpty());
    ASSERT_EQ(bad.faultRows.size(), 1);
    EXPECT_EQ(bad.faultRows[0].Row, 1);
    EXPECT_EQ(bad.faultRows[0].Column, 10);
}

} // namespace
