// SPDX-License-Identifier: MIT
#include "core/batchsend.h"
#include "core/blockinfo.h"
#include "core/displayframes.h"
#include "core/framedecoder.h"
#include "core/messageencoder.h"
#include "core/messagefile.h"
#include "core/printlayout.h"
#include "core/schedule.h"
#include "core/settings.h"
#include "core/signcommands.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Checks the sign frame decoder in two ways: hand-written bytes with known results, and frames
// built by the program's own encoders, which must decode to the values they were built from. Tests
// pass bytes through decode, one, expectFrames or expectRoundTrip and compare kind, fields, block
// lines and the bytes covered. Encoder and decoder both read the global protocol codes, so a test
// that changes a code affects both sides at once, and the settings are reset before and after each
// test to keep such a change from reaching the next one. An STX record can have several meanings,
// which is why many cases also pass the reading to use.
class FrameDecoderTest : public ::testing::Test {
protected:
    void SetUp() override { ZarnGlob::ResetSettings(); }
    void TearDown() override { ZarnGlob::ResetSettings(); }

    // The options are taken from the settings at each call, so a protocol code changed earlier in
    // a test is already in force here. Only the reading of STX records is set by the caller.
    static QList<TDecodedFrame> decode(const QByteArray &bytes, TStxReading reading = TStxReading::Ask)
    {
        TDecoderOptions o = TDecoderOptions::FromSettings();
        o.StxReading = reading;
        return TFrameDecoder(o).Decode(bytes);
    }
    // For input that must be exactly one frame. The count is an EXPECT because an ASSERT cannot be
    // used in a function that returns a value. With no frame at all a default one is returned, so
    // the caller's checks fail in the ordinary way instead of reading past an empty list.
    static TDecodedFrame one(const QByteArray &bytes, TStxReading reading = TStxReading::Ask)
    {
        const QList<TDecodedFrame> frames = decode(bytes, reading);
        EXPECT_EQ(frames.size(), 1) << bytes.toHex(' ').toStdString();
        return frames.isEmpty() ? TDecodedFrame() : frames.first();
    }
};

// Builds an expected line through RenderBlock instead of spelling it out, so the tests do not
// depend on the order or wording of the option words. The four flags are plain bools in the order
// wide, flashing, centered, freeze; swapping two of them still compiles.
QString textLine(int kind, const QString &text, bool wide = false, bool flashing = false,
                 bool centered = false, bool freeze = false)
{
    TBlockInfo b;
    b.Kind = kind;
    b.Wide = wide;
    b.Flashing = flashing;
    b.Centered = centered;
    b.Freeze = freeze;
    b.Text = text;
    return RenderBlock(b);
}

// Gives the line for one pause. Callers pass even values from 2 to 60, since a pause code lasts
// two seconds and one line holds at most 60.
QString pauseLine(int seconds)
{
    TBlockInfo b;
    b.Kind = btPause;
    b.PauseSeconds = seconds;
    return RenderBlock(b);
}

// Bytes written as text, with <hh> for a byte in hex: "<04><07>000<1b>E000509<12>".
QByteArray b(const char *notation)
{
    QByteArray out;
    for (const char *p = notation; *p; ++p) {
        // The tests of p[1] and p[2] stop at the terminating zero, so a '<' near the end of the
        // string does not lead past it. A '<' without two characters and a '>' after it is taken
        // as an ordinary character.
        if (*p == '<' && p[1] && p[2] && p[3] == '>') {
            // toInt gives 0 for digits that are not hex, so a mistyped "<zz>" becomes a zero byte
            // without any error.
            out.append(char(QByteArray(p + 1, 2).toInt(nullptr, 16)));
            // Three here and one from the loop's own step pass the four characters of "<1b>".
            p += 3;
            continue;
        }
        out.append(*p);
    }
    return out;
}

// One row per frame: the bytes as a sign receives them, how a lone STX record is to be read,
// and what the frame carries. A row's bytes may as well be an encoder's output: then the row is
// a round trip of that encoder.
struct FrameCase {
    // The whole input, which must decode to one frame that covers all of it.
    QByteArray bytes;
    TStxReading reading;
    TFrameKind kind;
    // Compared as a list, so the fields must stand in the order in which the decoder adds them,
    // not only have the same names and values.
    QList<TFrameField> fields;
};

// Decodes each row under the current settings and the row's own reading. The ASSERT on the frame
// count guards frames[0]; when it fails it leaves this helper, so the later rows go unchecked
// while the calling test goes on.
void expectFrames(const QList<FrameCase> &cases)
{
    for (const FrameCase &c : cases) {
        TDecoderOptions o = TDecoderOptions::FromSettings();
        o.StxReading = c.reading;
        const QList<TDecodedFrame> frames = TFrameDecoder(o).Decode(c.bytes);
        ASSERT_EQ(frames.size(), 1) << c.bytes.toHex(' ').toStdString();
        const TDecodedFrame &f = frames[0];
        EXPECT_EQ(f.Kind, c.kind) << TFrameDecoder::Text(f).toStdString();
        EXPECT_EQ(f.Fields, c.fields) << TFrameDecoder::Text(f).toStdString();
        // Shows that the frame took in every byte of the row, closing codes included, and not just
        // the part its fields come from.
        EXPECT_EQ(f.Bytes, c.bytes);
    }
}

// Leaves the meaning of an STX record open. Records whose form settles it, such as a rate
// increment, a preset or several static lines in a row, decode to their kind all the same.
constexpr TStxReading Ask = TStxReading::Ask;

// Command frames, byte for byte as the sign commands write them, and what they carry.
TEST_F(FrameDecoderTest, CommandFramesOfTheWorkedExamples)
{
    using K = TFrameKind;
    // Some values are not sent as they are read. The flash rate goes out one higher, so C1 is rate
    // 0 and C3 is rate 2. A width above 99 has a letter for its tens, counted from A as 10: C5 is
    // 12 * 10 + 5 = 125 and P0 is 25 * 10 + 0 = 250. The number of address digits before X is
    // itself a field, twoDigit. In the rate increment, 0100013050 splits into address 01, 00
    // hours, 01 minutes, 30 seconds, 5 tenths and 0 hundredths. Static line addresses go from 99
    // on to 0.
    expectFrames({
        {b("<04><07>000<1b>E000509<12>"),
         Ask,
         K::SetTime,
         {{"address", 0}, {"hour", 0}, {"minute", 5}, {"second", 9}}},
        {b("<04><07>000<1b>E133000<12>"),
         Ask,
         K::SetTime,
         {{"address", 0}, {"hour", 13}, {"minute", 30}, {"second", 0}}},
        {b("<04><07>000<1b>F030724<12>"),
         Ask,
         K::SetDate,
         {{"address", 0}, {"month", 3}, {"day", 7}, {"year", 24}}},
        {b("<04><07>001<1b>H2<12>"), Ask, K::ScrollSpeed, {{"address", 1}, {"speed", 2}}},
        {b("<04><07>099<1b>C1<12>"), Ask, K::FlashRate, {{"address", 99}, {"rate", 0}}},
        {b("<04><07>000<1b>C3<12>"), Ask, K::FlashRate, {{"address", 0}, {"rate", 2}}},
        {b("<04><07>000<1b>X001 16 3<12>"),
         Ask,
         K::Configuration,
         {{"address", 0},
          {"twoDigit", false},
          {"newAddress", 1},
          {"width", 16},
          {"baudIndex", 3},
          {"baud", 1200}}},
        {b("<04><07>00<1b>X001 16 3<12>"),
         Ask,
         K::Configuration,
         {{"address", 0},
          {"twoDigit", true},
          {"newAddress", 1},
          {"width", 16},
          {"baudIndex", 3},
          {"baud", 1200}}},
        {b("<04><07>120<1b>X255 C5 6<12>"),
         Ask,
         K::Configuration,
         {{"address", 120},
          {"twoDigit", false},
          {"newAddress", 255},
          {"width", 125},
          {"baudIndex", 6},
          {"baud", 9600}}},
        {b("<04><07>000<1b>X000 P0 0<12>"),
         Ask,
         K::Configuration,
         {{"address", 0},
          {"twoDigit", false},
          {"newAddress", 0},
          {"width", 250},
          {"baudIndex", 0},
          {"baud", 150}}},
        {b("<04><07>000<1b>Y0500"), Ask, K::Refresh, {{"address", 0}, {"refresh", 500}}},
        {b("<04><07>000<1b>E133000<1b>F030724"),
         Ask,
         K::TimeAndDate,
         {{"address", 0},
          {"hour", 13},
          {"minute", 30},
          {"second", 0},
          {"month", 3},
          {"day", 7},
          {"year", 24}}},
        {b("<02>0100013050<03>-*<03>"),
         Ask,
         K::RateIncrement,
         {{"address", 1}, {"hours", 0}, {"minutes", 1}, {"seconds", 30}, {"tenths", 5}, {"hundredths", 0}}},
        {b("<02>0000000000<03>-*<03>"),
         Ask,
         K::RateIncrement,
         {{"address", 0}, {"hours", 0}, {"minutes", 0}, {"seconds", 0}, {"tenths", 0}, {"hundredths", 0}}},
        {b("<02>01250<0d>"), Ask, K::RatePreset, {{"address", 1}, {"value", "250"}}},
        {b("<02>07<0d>"), Ask, K::RatePreset, {{"address", 7}, {"value", ""}}},
        {b("<02>090507<03>"),
         TStxReading::Clock,
         K::ClockDisplay,
         {{"hour", 9}, {"minute", 5}, {"second", 7}}},
        {b("<02>1234<03>"), TStxReading::Numeric, K::Numeric, {{"value", "1234"}}},
        {b("<02><03>"), TStxReading::Numeric, K::Numeric, {{"value", ""}}},
        {b("<02>07v<03>"),
         TStxReading::Numeric2,
         K::Numeric,
         {{"address", 7}, {"addressDigits", 2}, {"value", "v"}}},
        {b("<02>007v<03>"),
         TStxReading::Numeric3,
         K::Numeric,
         {{"address", 7}, {"addressDigits", 3}, {"value", "v"}}},
        {b("<02>05       Hello        <03>"),
         TStxReading::Static,
         K::Static,
         {{"lines", QVariantList{QVariantMap{{"address", 5}, {"text", "       Hello        "}}}}}},
        {b("<02>05a<03><02>06<03><02>07<e9><03>"),
         Ask,
         K::Static,
         {{"lines",
           QVariantList{QVariantMap{{"address", 5}, {"text", "a"}}, QVariantMap{{"address", 6}, {"text", ""}},
                        QVariantMap{{"address", 7}, {"text", QString::fromLatin1(b("<e9>"))}}}}}},
        {b("<02>99a<03><02>00b<03>"),
         Ask,
         K::Static,
         {{"lines", QVariantList{QVariantMap{{"address", 99}, {"text", "a"}},
                                 QVariantMap{{"address", 0}, {"text", "b"}}}}}},
    });
}

// Builds the frame by hand: the address, then for each slot ESC, M, the slot number, and month,
// day, year, hour, minute and message number. Slots 0 and 7 differ from the rest, so a slot read
// into the wrong place would show.
TEST_F(FrameDecoderTest, ScheduleFrameHoldsThe32SlotsInOrder)
{
    QByteArray frame = b("<04><07>005");
    frame += b("<1b>M00 99 01 97 08 30 05");
    // Starts at 1 because slot 0 was written just above; the slot number is padded to two digits.
    for (int n = 1; n < 32; ++n)
        frame += QStringLiteral("\x1bM%1 99 00 00 99 00 00").arg(n, 2, 10, QLatin1Char('0')).toLatin1();
    // The message number 120 makes this slot one character longer than the others, so the slots
    // cannot be found by counting bytes at a fixed width.
    frame.replace(b("<1b>M07 99 00 00 99 00 00"), b("<1b>M07 12 03 97 23 05 120"));
    const TDecodedFrame f = one(frame);
    ASSERT_EQ(f.Kind, TFrameKind::Schedule) << TFrameDecoder::Text(f).toStdString();
    EXPECT_EQ(f.Field("address"), 5);
    const QVariantList slotList = f.Field("slots").toList();
    ASSERT_EQ(slotList.size(), 32);
    const QVariantMap every = slotList[0].toMap();
    EXPECT_EQ(every["month"], 99);
    EXPECT_EQ(every["hour"], 8);
    EXPECT_EQ(every["minute"], 30);
    EXPECT_EQ(every["msgNum"], 5);
    EXPECT_EQ(slotList[7].toMap()["msgNum"], 120);
    EXPECT_EQ(slotList[7].toMap()["day"], 3);
    EXPECT_EQ(slotList[31].toMap()["slot"], 31);

    // A wide address, and a frame cut off after slot 30.
    QByteArray wide = frame;
    // The address starts at offset 2, after the two code bytes. Three digits give way to four
    // here, which is why the next replacement takes out four.
    wide.replace(2, 3, "1234");
    EXPECT_EQ(one(wide).Field("address"), 1234);
    // One more than the largest 32-bit int, so the address has to be refused rather than wrapped.
    wide.replace(2, 4, "2147483648");
    const TDecodedFrame tooWide = one(wide);
    EXPECT_EQ(tooWide.Kind, TFrameKind::Malformed);
    EXPECT_TRUE(tooWide.Problem.contains("an address of at most 2147483647"))
        << tooWide.Problem.toStdString();
    // The last ESC in the frame begins slot 31, so cutting there removes exactly that slot and
    // leaves the others whole.
    const TDecodedFrame cut = one(frame.left(frame.lastIndexOf('\x1b')));
    EXPECT_EQ(cut.Kind, TFrameKind::Malformed);
    EXPECT_TRUE(cut.Problem.contains("ESC before slot 31")) << cut.Problem.toStdString();
}

TEST_F(FrameDecoderTest, ALoneStxRecordListsItsReadingsUnlessTheDisplayKindIsGiven)
{
    TDecodedFrame f = one(b("<02>090507<03>"));
    ASSERT_EQ(f.Kind, TFrameKind::TextRecord);
    QStringList kinds;
    for (const auto &r : f.Readings)
        kinds << FrameKindName(r.first);
    EXPECT_EQ(kinds, QStringList({"static", "numeric", "numeric", "numeric", "clock-display"}));
    EXPECT_TRUE(
        TFrameDecoder::Text(f).contains("could be: static lines=[{address=9 text=\"0507\"}] or numeric "
                                        "value=\"090507\""))
        << TFrameDecoder::Text(f).toStdString();
    // Without leading digits there is no address to read, and without six digits no clock time.
    EXPECT_EQ(one(b("<02>ab<03>")).Readings.size(), 1); // only a numeric value without address

    // Under a numeric reading two records are two frames; a clock needs six digits.
    EXPECT_EQ(decode(b("<02>05a<03><02>06b<03>"), TStxReading::Numeric).size(), 2);
    EXPECT_EQ(one(b("<02>12:00<03>"), TStxReading::Clock).Kind, TFrameKind::Malformed);
    // A static line begins with a two-digit address, which "x" lacks.
    EXPECT_EQ(one(b("<02>x<03>"), TStxReading::Static).Kind, TFrameKind::Malformed);
}

TEST_F(FrameDecoderTest, MessageHeaderAndOptions)
{
    // A message header with no block after it is the Activate kind, not an empty message.
    TDecodedFrame f = one(b("<04><07>001<0a>01<12>"));
    EXPECT_EQ(f.Kind, TFrameKind::Activate);
    EXPECT_EQ(f.Fields, (QList<TFrameField>{{"address", 1}, {"number", 1}}));
    EXPECT_EQ(TFrameDecoder::Text(f), "activate address=1 number=1");

    // The widths are fixed: after 0x05 come four digits of duration, 0300, and two of next
    // message, 07. Only that tells the decoder that "Hi" starts the text. No transition code comes
    // before the text, so it is a Scroll block.
    f = one(b("<04><07>012<1b>U05<0a>03<05>030007Hi<12>"));
    ASSERT_EQ(f.Kind, TFrameKind::Message);
    EXPECT_EQ(f.Options.Address, 12);
    EXPECT_EQ(f.Options.MessageNo, 3);
    EXPECT_TRUE(f.Options.Urgent);
    EXPECT_EQ(f.Options.UrgentSeconds, 5);
    EXPECT_TRUE(f.Options.HasDuration);
    EXPECT_EQ(f.Options.DurationSeconds, 300);
    EXPECT_EQ(f.Options.NextMessage, 7);
    EXPECT_EQ(f.Lines, QStringList{textLine(btScroll, "Hi")});
    EXPECT_EQ(TFrameDecoder::Text(f), "message address=12 number=3 urgentSeconds=5 durationSeconds=300 "
                                      "nextMessage=7: Scroll \\Hi\\.");
}

TEST_F(FrameDecoderTest, MessageBlocksOfTheWorkedExamples)
{
    const QByteArray head = b("<04><07>001<0a>01");
    struct Case {
        QByteArray blocks;
        QStringList lines;
    };
    // Scroll has no code of its own, while the other transitions run from their code to a closing
    // 0x01, or to 0x02 when centered. Pause codes are two seconds each and may stand between a
    // block and its Center code, so A, two pauses and 0x02 read as a centered Jump and then a
    // pause of 4. Since a line holds at most 60 seconds, 31 codes make 62 seconds and come back as
    // 60 and 2. Fields return in capitals, and a bar that belongs to no field stays as text.
    const QList<Case> cases = {
        {b("<09><1c>SALE<1c><08><02>"), {textLine(btJump, "SALE", true, false, true, true)}},
        {b("<0f>Hi<0f>"), {textLine(btScroll, "Hi", false, true)}},
        {b("<09>A<10><10><02>"), {textLine(btJump, "A", false, false, true), pauseLine(4)}},
        {b("<09>A<01><10><10>"), {textLine(btJump, "A"), pauseLine(4)}},
        {b("<10><10><10><10><10>"), {pauseLine(10)}},
        {QByteArray(31, '\x10'), {pauseLine(60), pauseLine(2)}},
        {b("<0b>up<08><01>"), {textLine(btUp, "up", false, false, false, true)}},
        {b("Time: <16> <03><05><06> a|b"), {textLine(btScroll, "Time: |TIME| |DATE||TEMPF||TEMPC| a|b")}},
        {b("<1c><0f><e9><ff><0f><1c><1c>W<1c>plain"),
         {textLine(btScroll, QString::fromLatin1(b("<e9><ff>")), true, true), textLine(btScroll, "W", true),
          textLine(btScroll, "plain")}},
        {b("<0e><01><1d>b<01><1e>o<02><1f>w<01>"),
         {textLine(btDown, ""), textLine(btBlink, "b"), textLine(btOpen, "o", false, false, true),
          textLine(btWipe, "w")}},
    };
    for (const Case &c : cases) {
        const TDecodedFrame f = one(head + c.blocks + b("<12>"));
        EXPECT_EQ(f.Kind, TFrameKind::Message) << TFrameDecoder::Text(f).toStdString();
        EXPECT_EQ(f.Lines, c.lines) << c.blocks.toHex(' ').toStdString();
    }
}

TEST_F(FrameDecoderTest, ChangedProtocolCodesAreFollowed)
{
    ZarnGlob::ProtocolCodes[ZarnGlob::pcJump] = 0x40 + 256; // '@', sent as its low byte
    ZarnGlob::ProtocolCodes[ZarnGlob::pcActivateSign] = 0x11;
    ZarnGlob::ProtocolCodes[ZarnGlob::pcSignRun] = 0x13;
    QByteArray frame;
    // The encoder reads the changed codes too. The check of the first two bytes below proves that
    // they reached the frame; without it, both sides could ignore the change and still agree.
    ASSERT_TRUE(EncodeMessage(frame, {textLine(btJump, "x")}, TMessageOptions()));
    ASSERT_TRUE(frame.startsWith(b("<11><07>")));
    EXPECT_EQ(one(frame).Lines, QStringList{textLine(btJump, "x")});
    // The scroll speed frame takes the codes; Set Time keeps its fixed start.
    EXPECT_EQ(one(b("<11><07>003<1b>H0<13>")).Kind, TFrameKind::ScrollSpeed);
    // The start 0x04 0x07 and the end 0x12 are part of Set Time itself, although the settings now
    // name other bytes for them.
    EXPECT_EQ(one(b("<04><07>000<1b>E010203<12>")).Kind, TFrameKind::SetTime);
    // The same command behind the changed codes is not taken for a Set Time frame, and the problem
    // text says why.
    const TDecodedFrame wrong = one(b("<11><07>000<1b>E010203<12>"));
    EXPECT_EQ(wrong.Kind, TFrameKind::Malformed);
    EXPECT_TRUE(wrong.Problem.contains("fixed start")) << wrong.Problem.toStdString();
}

// What goes wrong is said where it goes wrong, and the frames after it still decode.
TEST_F(FrameDecoderTest, MalformedAndTruncatedFramesAreReportedAndDecodingGoesOn)
{
    // Appended to every bad input. It shows that the decoder finds the next start by itself, and
    // its first byte, 0x04, is what several cases report as found where their own bytes run out.
    const QByteArray good = b("<04><07>001<0a>01<12>");
    struct Case {
        QByteArray bytes;
        // The expected ProblemAt. The bad frame stands first in the input, so a position in the
        // frame and one in the whole input are the same number here.
        qsizetype at;
        const char *problem;
    };
    // Each position is that of the first byte that cannot be right, not of the frame's start. In
    // the case with the second pause after a Center code, the block's code is at 8, A at 9, the
    // pause at 10, the Center code at 11 and the offending pause at 12. The text of 300 characters
    // is reported at 9, where the text begins.
    const QList<Case> cases = {
        {b("<04><07>00"), 4, "expected ESC and a command letter, or the MessageNumber code 0x0A, found 0x04"},
        {b("<04><07>001<0a>01Hi"), 10, "expected a block or the SignRun code 0x12, found 0x04"},
        {b("<04><07>001<0a>01<09>A<12>"), 10, "expected 0x01 or the Center code 0x02 to close the Jump"},
        {b("<04><07>001<0a>01<1c>wide<12>"), 13, "the WideToggle code that ends double width"},
        {b("<04><07>001<0a>01<01><12>"), 8, "a closing byte stands outside any block"},
        {b("<04><07>001<0a>01<09>") + QByteArray(300, 'x') + b("<01><12>"), 9,
         "expected a block whose line fits in 256 characters"},
        {b("<04><07>001<0a>01<09>A<10><02><10><12>"), 12, "no Pause code after a Center code"},
        {b("<04><07>001<0a>01<0e>a<5c>b<01><12>"), 10, "other than the backslash, which no block can hold"},
        {b("<04><07>001<0a>01Hi<00>!<12>"), 10, "expected a block or the SignRun code 0x12, found 0x00"},
        {b("<04><07>001<0a>01<0b>up<00><01><12>"), 11, "0x01 or the Center code 0x02 to close the Up block"},
        {b("<04><07>000<1b>Q1<12>"), 6, "a command letter (E, F, H, C, X, Y, M or U)"},
        {b("<04><07>000<1b>H7<12>"), 7, "a scroll speed digit 0 to 3, found 0x37"},
        {b("<04><07>000<1b>X001 16 9<12>"), 14, "a baud rate digit 0 to 6"},
        {b("<04><07>000<1b>E0005"), 11, "second digit 1 of 2"},
        {b("<02>05abc"), 6, "ETX 0x03 or CR 0x0D"},
        {"xyz", 0, "expected the start of a frame"},
    };
    for (const Case &c : cases) {
        const QList<TDecodedFrame> frames = decode(c.bytes + good);
        ASSERT_EQ(frames.size(), 2) << c.bytes.toHex(' ').toStdString();
        const TDecodedFrame &bad = frames[0];
        EXPECT_EQ(bad.Kind, TFrameKind::Malformed) << TFrameDecoder::Text(bad).toStdString();
        EXPECT_EQ(bad.ProblemAt, c.at) << TFrameDecoder::Text(bad).toStdString();
        EXPECT_TRUE(bad.Problem.contains(QLatin1String(c.problem))) << TFrameDecoder::Text(bad).toStdString();
        // The malformed frame must take in all the bad bytes up to the next start, so that none
        // are lost and none of the good frame is swallowed.
        EXPECT_EQ(bad.Bytes, c.bytes);
        EXPECT_EQ(frames[1].Kind, TFrameKind::Activate);
        EXPECT_EQ(frames[1].Offset, c.bytes.size());
    }
}

TEST_F(FrameDecoderTest, JsonFormCarriesTheFieldsAndTheBlockKeysOfParse)
{
    // Compared as one exact string, so the order of the keys and the absence of spaces count as
    // well. Without urgency or duration the keys for their seconds and for the next message are
    // left out, not written as zero.
    const QByteArray json = TFrameDecoder::Json(one(b("<04><07>002<0a>05<09><1c>SALE<1c><02><12>")));
    EXPECT_EQ(
        json,
        "{\"address\":2,\"blocks\":[{\"centered\":true,\"flashing\":false,\"freeze\":false,\"kind\":1,"
        "\"pauseSeconds\":0,\"text\":\"SALE\",\"wide\":true}],\"bytes\":\"04 07 30 30 32 0a 30 35 09 1c 53 "
        "41 4c 45 1c 02 12\",\"hasDuration\":false,\"kind\":\"message\",\"lines\":[\"Jump, Wide, "
        "Centered, \\\\SALE\\\\.\"],\"number\":5,\"urgent\":false}");
    const QByteArray bad = TFrameDecoder::Json(one(b("<04><07>0")));
    EXPECT_TRUE(bad.contains("\"kind\":\"malformed\"")) << bad.toStdString();
    EXPECT_TRUE(bad.contains("\"at\":3")) << bad.toStdString();

    // Written straight out, the form is the one a JSON document of the same values writes, for
    // every kind of frame the seeds hold and for text that needs escapes.
    QList<QByteArray> inputs = {b("<02>01<01>\"x\\<7f><e9><80><03>"), b("<04><07>001<0a>01<1c>\t<1c><01><12>")};
    // The folder comes from the build as a macro. A seed file added there is checked here as well.
    for (const QFileInfo &seed : QDir(QStringLiteral(VELMAR_FUZZ_DIR "/corpus/framedecoder")).entryInfoList(QDir::Files))
        inputs.append(testsupport::ReadAll(seed.filePath()));
    // Guards the loop below: if the seed folder were missing or empty, the two inputs above would
    // pass alone and the test would show very little.
    QSet<TFrameKind> seen;
    for (const QByteArray &input : inputs)
        for (const TDecodedFrame &f : TFrameDecoder().Decode(input)) {
            // The extra key "zz" sorts after the frame's own keys, so appending it keeps the
            // alphabetical order in which a Qt JSON object is written. Its value holds a control
            // character, a line separator and a backslash, to compare the escaping as well.
            const QByteArray direct = TFrameDecoder::Json(f, {{"zz", TFrameDecoder::JsonString(u"\u0001\u2028\\")}});
            const QJsonDocument doc = QJsonDocument::fromJson(direct);
            ASSERT_TRUE(doc.isObject()) << direct.toStdString();
            // Parsing and writing again must give the same bytes, which holds only if key order,
            // number form and escapes all match Qt's own.
            EXPECT_EQ(doc.toJson(QJsonDocument::Compact), direct);
            seen.insert(f.Kind);
        }
    EXPECT_GE(seen.size(), 10) << "kinds of frame seen";
}

TEST_F(FrameDecoderTest, HexLinesAsTheDryRunPrintsThem)
{
    // A line is pairs of hex digits in either case with exactly one space between them. Blanks and
    // line ends around the whole are allowed, but a line with no pair at all is refused.
    const struct {
        QByteArray line;
        bool ok;
        QByteArray bytes;
    } cases[] = {
        {"04 07 30", true, b("<04><07>0")},
        {"  ff Fe 0a\r\n", true, b("<ff><fe><0a>")},
        {"41", true, "A"},
        {"", false, {}},
        {"   ", false, {}},
        {"4", false, {}},
        {"041", false, {}},
        {"04  07", false, {}},
        {"04,07", false, {}},
        {"04 0g", false, {}},
        {"04 07 ", true, b("<04><07>")},
        {"04 07 3", false, {}},
        {"0x 07", false, {}},
    };
    for (const auto &c : cases) {
        // Filled beforehand so that a refused line has to clear it; a caller then never sees bytes
        // from an earlier line.
        QByteArray bytes = "left over";
        EXPECT_EQ(TFrameDecoder::FromHex(c.line, bytes), c.ok) << c.line.toStdString();
        EXPECT_EQ(bytes, c.bytes) << c.line.toStdString();
    }
    // The largest message there is: every byte value but the terminating zero, in a line of
    // some 195,000 characters.
    QByteArray frame(MessageBufferSize - 1, '\0');
    // The remainder runs from 0 to 254, so the values go from 1 to 255 and start over: index 254
    // gives 255 and index 255 gives 1.
    for (qsizetype i = 0; i < frame.size(); ++i)
        frame[i] = char(1 + i % 255);
    QByteArray bytes;
    ASSERT_TRUE(TFrameDecoder::FromHex(frame.toHex(' '), bytes));
    EXPECT_EQ(bytes, frame);
}

TEST_F(FrameDecoderTest, PrintoutLinesGiveTheFrameBack)
{
    QByteArray bytes;
    ASSERT_TRUE(TFrameDecoder::FromPrintout("TOP FORM\nPage 1\n*04*07*30*30*31*0:*30*31*12\n", bytes));
    EXPECT_EQ(bytes, b("<04><07>001<0a>01<12>"));
    ASSERT_TRUE(TFrameDecoder::FromPrintout("*04*07*30*30*31*0:*30*31*12*1<*4?\n*??\n", bytes));
    EXPECT_EQ(bytes.right(3), b("<1c>O<ff>"));
    QString error;
    // The byte on the second line has only one of its two characters. The position is counted from
    // 1 and names the start of that byte, not the place where the character is absent.
    EXPECT_FALSE(TFrameDecoder::FromPrintout("*04\n*0", bytes, &error));
    EXPECT_EQ(error, "line 2, column 1: expected \"*\" and two of the characters 0 to ?");
}

// Encoder output decodes to what was encoded.

struct MessageCase {
    QStringList lines;
    TMessageOptions options;
};

// Declared ahead because expectRoundTrip uses it; the definition follows below.
QStringList signsView(const QStringList &lines);

// Encodes the case, decodes it with default options and compares what a sign would show. The
// expected lines must already have been through signsView or be in that form. Every ASSERT leaves
// only this helper, so a caller that loops has to check for failure itself.
void expectRoundTrip(const MessageCase &c, const QStringList &expected)
{
    QByteArray frame;
    ASSERT_TRUE(EncodeMessage(frame, c.lines, c.options));
    // The default options must follow the current protocol codes, since one of the callers changes
    // nearly all of them first.
    const QList<TDecodedFrame> frames = TFrameDecoder().Decode(frame);
    ASSERT_EQ(frames.size(), 1) << frame.toHex(' ').toStdString();
    const TDecodedFrame &f = frames[0];
    // Plain Scroll text that runs together comes back in blocks whose lines read back whole.
    EXPECT_EQ(signsView(f.Lines), expected) << c.lines.join('\n').toStdString();
    // Each decoded line must be in the form RenderBlock writes and be understood by ParseBlock, so
    // that it could be stored in a message file and read again unchanged.
    for (const QString &line : f.Lines)
        EXPECT_EQ(RenderBlock(ParseBlock(line)), line);
    EXPECT_EQ(f.Options.Address, c.options.Address);
    EXPECT_EQ(f.Options.MessageNo, c.options.MessageNo);
    EXPECT_EQ(f.Options.Urgent, c.options.Urgent);
    EXPECT_EQ(f.Options.HasDuration, c.options.HasDuration);
    // Without Urgent the seconds are not sent and cannot come back. The random cases set them
    // anyway, so comparing them in every case would fail.
    if (c.options.Urgent)
        EXPECT_EQ(f.Options.UrgentSeconds, c.options.UrgentSeconds);
    if (c.options.HasDuration) {
        EXPECT_EQ(f.Options.DurationSeconds, c.options.DurationSeconds);
        EXPECT_EQ(f.Options.NextMessage, c.options.NextMessage);
    }
}

// What a sign can tell apart: comments leave nothing, a Scroll block's Freeze adds nothing,
// adjacent plain Scroll texts and adjacent pauses run together, and fields come back in capitals.
QStringList signsView(const QStringList &lines)
{
    // Built up block by block; each new block is either dropped, joined to the last one here or
    // appended.
    QList<TBlockInfo> out;
    for (const QString &line : lines) {
        TBlockInfo b = ParseBlock(line);
        // Dropped before any joining, so a comment or a line that does not parse between two
        // Scroll texts does not keep them apart.
        if (b.Kind < 0 || b.Kind == btComment)
            continue;
        // Integer division rounds down to whole two-second codes; an even number stays as it is.
        if (b.Kind == btPause)
            b.PauseSeconds = b.PauseSeconds / 2 * 2;
        QString text;
        // ReplaceFields turns a field in any case into its code, and the codes are then written
        // back in capitals, so "|Date|" and "|DATE|" become equal. Time and date follow the
        // protocol codes, while the two temperature codes are the fixed values 5 and 6.
        for (QChar c : ReplaceFields(b.Text)) {
            const char16_t u = c.unicode();
            text += u == ZarnGlob::ProtocolCodes[ZarnGlob::pcTime]   ? QStringLiteral("|TIME|")
                    : u == ZarnGlob::ProtocolCodes[ZarnGlob::pcDate] ? QStringLiteral("|DATE|")
                    : u == 5                                         ? QStringLiteral("|TEMPF|")
                    : u == 6                                         ? QStringLiteral("|TEMPC|")
                                                                     : QString(c);
        }
        b.Text = text;
        if (b.Kind == btScroll) {
            b.Freeze = false;
            // A plain Scroll block without text sends no byte at all. With a toggle it still sends
            // the toggles, so it is kept.
            if (b.Text.isEmpty() && !b.Wide && !b.Flashing)
                continue;
        }
        const bool plain = b.Kind == btScroll && !b.Wide && !b.Flashing;
        // Plain Scroll text carries no code at its start or end, so "a" and then "b" reach the
        // sign as "ab" with nothing between them. A wide or flashing block has toggles around it
        // and stays separate.
        if (!out.isEmpty() && plain && out.last().Kind == btScroll && !out.last().Wide &&
            !out.last().Flashing) {
            out.last().Text += b.Text;
            continue;
        }
        // Fills the last pause up to 60 seconds and keeps the rest as a new one, just as the
        // decoder splits a run of pause codes. For 40 and then 30 the total is 70: the last
        // becomes 60 and a pause of 10 is appended. A last pause already at 60 is left alone.
        if (!out.isEmpty() && b.Kind == btPause && out.last().Kind == btPause &&
            out.last().PauseSeconds < 60) {
            const int total = out.last().PauseSeconds + b.PauseSeconds;
            out.last().PauseSeconds = std::min(total, 60);
            if (total <= 60)
                continue;
            b.PauseSeconds = total - 60;
        }
        out.append(b);
    }
    QStringList rendered;
    for (const TBlockInfo &b : out)
        rendered.append(RenderBlock(b));
    return rendered;
}

TEST_F(FrameDecoderTest, MessagesRoundTrip)
{
    TMessageOptions urgent;
    urgent.Address = 99;
    urgent.MessageNo = 0;
    urgent.Urgent = true;
    // Zero is a valid value here: Urgent itself decides whether the field is sent, not the number
    // of seconds.
    urgent.UrgentSeconds = 0;
    urgent.HasDuration = true;
    urgent.DurationSeconds = 9999;
    urgent.NextMessage = 99;
    // The second case comes back as the single text "ab", because the comment and the bad line
    // vanish. The third joins pauses of 40 and 30 into 60 and 10, and the fourth loses the Freeze
    // of its Scroll block.
    const QList<MessageCase> cases = {
        {{textLine(btJump, "SALE", true, false, true, true), pauseLine(4), textLine(btScroll, "now")}, {}},
        {{textLine(btScroll, "a"), "Comment \"x\".", textLine(btScroll, "b"), "not a block"}, urgent},
        {{pauseLine(40), pauseLine(30), textLine(btOpen, "|time| and |Date|", false, true, true)}, urgent},
        {{textLine(btScroll, "frozen", false, false, false, true), textLine(btUp, "")}, {}},
    };
    for (const MessageCase &c : cases)
        expectRoundTrip(c, signsView(c.lines));
}

TEST_F(FrameDecoderTest, RandomMessagesRoundTrip)
{
    // A fixed seed, so that a failing round can be repeated.
    QRandomGenerator rng(20261220);
    // None holds a backslash, which would end the text early. The lone bar and "a|b" test that a
    // bar is taken for a field only where a whole field name follows.
    const QStringList words = {"SALE",
                               "open",
                               "7",
                               "a|b",
                               "|TIME|",
                               "|date|",
                               "|TempF|",
                               "|TEMPC|",
                               QString::fromLatin1(b("caf<e9>")),
                               QString::fromLatin1(b("<bf><ff>")),
                               "x",
                               "|",
                               "Hello, world!"};
    for (int round = 0; round < 300; ++round) {
        MessageCase c;
        // The upper bound is not included, so a message has 0 to 11 blocks. With none the frame is
        // an Activate frame, and both sides of the comparison are empty lists.
        const int blocks = rng.bounded(0, 12);
        for (int i = 0; i < blocks; ++i) {
            const int kind = rng.bounded(0, 9);
            if (kind == btPause) {
                // Even values from 2 to 60, the ones a pause line can hold.
                c.lines.append(pauseLine(2 * rng.bounded(1, 31)));
                continue;
            }
            QStringList text;
            for (int w = rng.bounded(0, 5); w > 0; --w)
                text.append(words[rng.bounded(qsizetype(words.size()))]);
            if (kind == btComment) {
                c.lines.append("Comment \"" + text.join(' ') + "\".");
                continue;
            }
            // Scroll is never made centered, since it has no closing byte that could carry the
            // Center code.
            c.lines.append(textLine(kind, text.join(' '), rng.bounded(2), rng.bounded(2),
                                    kind != btScroll && rng.bounded(2), rng.bounded(2)));
        }
        // The ranges stay within the digits of the header: two for the address, number, urgent
        // seconds and next message, and up to 9999 for the duration.
        c.options.Address = rng.bounded(0, 100);
        c.options.MessageNo = rng.bounded(0, 100);
        c.options.Urgent = rng.bounded(2);
        c.options.UrgentSeconds = rng.bounded(0, 100);
        c.options.HasDuration = rng.bounded(2);
        c.options.DurationSeconds = rng.bounded(1, 10000);
        c.options.NextMessage = rng.bounded(0, 100);
        // A line that does not parse would be skipped by the encoder and by signsView alike, and
        // the round trip would pass without testing it.
        for (const QString &line : c.lines)
            ASSERT_GE(ParseBlock(line).Kind, 0) << line.toStdString();
        expectRoundTrip(c, signsView(c.lines));
        // An ASSERT inside expectRoundTrip returns only to this loop, so the test stops here at
        // the first bad round instead of reporting hundreds.
        if (HasFailure())
            return;
    }
}

} // namespace

// Whatever arrives, every byte ends up in exactly one frame, in order, and decoding ends.
TEST_F(FrameDecoderTest, AnyBytesAreCoveredFrameByFrame)
{
    QRandomGenerator rng(7);
    // Mostly codes, digits and command letters, so that many inputs get some way into a frame
    // before they go wrong. Purely random bytes would seldom get past a frame's first byte.
    const QByteArray alphabet =
        b("<02><03><04><07><0a><0d><1b><12><10><01><08><09><1c><0f>0159 -*EFHCXYMUab");
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        // Three bytes out of four come from the alphabet and the rest are any value from 1 to 255.
        // The length is 1 to 79.
        for (int n = rng.bounded(1, 80); n > 0; --n)
            bytes.append(rng.bounded(4) ? alphabet[rng.bounded(alphabet.size())] : char(rng.bounded(1, 256)));
        // Where the next frame has to start. Together with the check after the loop this rules out
        // gaps, overlaps and bytes left over at the end.
        qsizetype next = 0;
        for (const TDecodedFrame &f : decode(bytes)) {
            ASSERT_EQ(f.Offset, next) << bytes.toHex(' ').toStdString();
            // An empty frame would satisfy the offset check without moving on, and a decoder that
            // makes one may never reach the end.
            ASSERT_FALSE(f.Bytes.isEmpty()) << bytes.toHex(' ').toStdString();
            ASSERT_EQ(f.Bytes, bytes.mid(f.Offset, f.Bytes.size()));
            next += f.Bytes.size();
        }
        ASSERT_EQ(next, bytes.size()) << bytes.toHex(' ').toStdString();
    }
}

// Every frame kind, as its encoder writes it, decodes to the values it was built from.
namespace {

using K = TFrameKind;
using Fields = QList<TFrameField>;

// The order is the one the decoder uses, since field lists are compared in order. Frames without
// an address of their own for the time are expected with address 0.
Fields timeFields(int address, int h, int m, int s)
{
    return {{"address", address}, {"hour", h}, {"minute", m}, {"second", s}};
}

// The baud rate is looked up from the index, because the decoder reports both while the frame
// carries only the index digit.
Fields configFields(int address, bool twoDigit, int newAddress, int width, int baudIndex)
{
    return {{"address", address}, {"twoDigit", twoDigit},   {"newAddress", newAddress},
            {"width", width},     {"baudIndex", baudIndex}, {"baud", ZarnGlob::BaudRates[size_t(baudIndex)]}};
}

// Fills the structure by position, so the arguments must stay in the order of its members.
ZarnGlob::TSignConfiguration config(int current, bool twoDigit, int newAddress, int width, int baudIndex)
{
    return {current, twoDigit, newAddress, width, baudIndex};
}

// Addresses count up from start and go from 99 back to 0: with start 99, the third text has
// address 1.
QVariantList staticLineList(int start, const QStringList &texts)
{
    QVariantList lines;
    for (qsizetype k = 0; k < texts.size(); ++k)
        lines.append(QVariantMap{{"address", (start + int(k)) % 100}, {"text", texts[k]}});
    return lines;
}

} // namespace

TEST_F(FrameDecoderTest, SignCommandsRoundTrip)
{
    using namespace ZarnGlob;
    // Values sit at the edges of what the frames can carry. Milliseconds are dropped, and years
    // are sent with two digits, so 2000 gives 0 and 2099 gives 99. Widths 99, 100 and 109 stand
    // around the step from two digits to the form with a letter for the tens.
    expectFrames({
        {SetTimeFrame(QTime(0, 0, 0)), Ask, K::SetTime, timeFields(0, 0, 0, 0)},
        {SetTimeFrame(QTime(23, 59, 59, 999)), Ask, K::SetTime, timeFields(0, 23, 59, 59)},
        {SetDateFrame(QDate(2000, 1, 1)),
         Ask,
         K::SetDate,
         {{"address", 0}, {"month", 1}, {"day", 1}, {"year", 0}}},
        {SetDateFrame(QDate(2099, 12, 31)),
         Ask,
         K::SetDate,
         {{"address", 0}, {"month", 12}, {"day", 31}, {"year", 99}}},
        {ScrollSpeedFrame(0, 0), Ask, K::ScrollSpeed, {{"address", 0}, {"speed", 0}}},
        {ScrollSpeedFrame(99, 3), Ask, K::ScrollSpeed, {{"address", 99}, {"speed", 3}}},
        {FlashRateFrame(7, 0), Ask, K::FlashRate, {{"address", 7}, {"rate", 0}}},
        {FlashRateFrame(99, 2), Ask, K::FlashRate, {{"address", 99}, {"rate", 2}}},
        {RefreshFrame(0, 250), Ask, K::Refresh, {{"address", 0}, {"refresh", 250}}},
        {RefreshFrame(255, 5000), Ask, K::Refresh, {{"address", 255}, {"refresh", 5000}}},
        {ConfigurationFrame(config(0, false, 1, 16, 3)), Ask, K::Configuration,
         configFields(0, false, 1, 16, 3)},
        {ConfigurationFrame(config(5, true, 0, 10, 0)), Ask, K::Configuration,
         configFields(5, true, 0, 10, 0)},
        {ConfigurationFrame(config(255, false, 255, 99, 6)), Ask, K::Configuration,
         configFields(255, false, 255, 99, 6)},
        {ConfigurationFrame(config(99, true, 100, 100, 1)), Ask, K::Configuration,
         configFields(99, true, 100, 100, 1)},
        {ConfigurationFrame(config(1, false, 2, 109, 2)), Ask, K::Configuration,
         configFields(1, false, 2, 109, 2)},
        {ConfigurationFrame(config(0, false, 0, 250, 5)), Ask, K::Configuration,
         configFields(0, false, 0, 250, 5)},
        // Two-digit current addresses from 100 up are sent with three digits, like a three-digit one.
        {ConfigurationFrame(config(120, true, 3, 20, 4)), Ask, K::Configuration,
         configFields(120, false, 3, 20, 4)},
        {ClockDisplayFrame(QTime(0, 0, 0)),
         TStxReading::Clock,
         K::ClockDisplay,
         {{"hour", 0}, {"minute", 0}, {"second", 0}}},
        {ClockDisplayFrame(QTime(23, 59, 59)),
         TStxReading::Clock,
         K::ClockDisplay,
         {{"hour", 23}, {"minute", 59}, {"second", 59}}},
        {TimeAndDateFrame(QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59))), Ask, K::TimeAndDate,
         timeFields(0, 23, 59, 59) + Fields{{"month", 12}, {"day", 31}, {"year", 99}}},
    });
}

// Codes above 255 go out as their low byte; Set Time, Set Date and the configuration keep their
// fixed bytes while the others follow the codes.
TEST_F(FrameDecoderTest, SignCommandsRoundTripUnderChangedProtocolCodes)
{
    using namespace ZarnGlob;
    ProtocolCodes[pcActivateSign] = 0x100 + 0x11;
    ProtocolCodes[pcSignAddress] = 0x17;
    ProtocolCodes[pcSignRun] = 0x13;
    // Stops the test if the changed codes are not in the bytes, since the rows below would prove
    // nothing about them then.
    ASSERT_TRUE(ScrollSpeedFrame(1, 2).startsWith(b("<11><17>001")));
    expectFrames({
        {ScrollSpeedFrame(1, 2), Ask, K::ScrollSpeed, {{"address", 1}, {"speed", 2}}},
        {FlashRateFrame(42, 1), Ask, K::FlashRate, {{"address", 42}, {"rate", 1}}},
        {RefreshFrame(200, 500), Ask, K::Refresh, {{"address", 200}, {"refresh", 500}}},
        {SetTimeFrame(QTime(12, 34, 56)), Ask, K::SetTime, timeFields(0, 12, 34, 56)},
        {SetDateFrame(QDate(2024, 3, 7)),
         Ask,
         K::SetDate,
         {{"address", 0}, {"month", 3}, {"day", 7}, {"year", 24}}},
        {ConfigurationFrame(config(0, false, 1, 16, 3)), Ask, K::Configuration,
         configFields(0, false, 1, 16, 3)},
        {TimeAndDateFrame(QDateTime(QDate(2024, 3, 7), QTime(13, 30, 0))), Ask, K::TimeAndDate,
         timeFields(0, 13, 30, 0) + Fields{{"month", 3}, {"day", 7}, {"year", 24}}},
    });
}

TEST_F(FrameDecoderTest, DisplayFramesRoundTrip)
{
    QStringList lines24;
    for (int k = 0; k < 24; ++k)
        lines24.append(QStringLiteral("line %1").arg(k));
    // The euro sign and the S with caron have bytes in Windows-1252 that differ from Latin-1, so a
    // decoder that reads the bytes as Latin-1 would fail here.
    const QString euro = QString::fromUtf8("\u20ac 5 \u0160\u00e9");
    const QString forty(40, u'9');
    const QString preset45 = QString(45, u'7');
    // Seconds and minutes go up to 99, as the frame gives them two plain digits with no limit at
    // 59.
    TRateIncrement most{99, 99, 99, 99, 9, 9};
    TRateIncrement least{0, 0, 0, 0, 0, 0};
    // Static text is padded only when centering is asked for: "Hi" in width 7 has five spaces to
    // spare, two in front and three behind. Preset values are trimmed and cut to 45 characters, so
    // the "12345" after the first 45 is gone. A single static line and the numeric frames need
    // their reading named, because alone they would come back as a record of open meaning.
    expectFrames({
        {StaticFrame(lines24, 99, 20, false), Ask, K::Static, {{"lines", staticLineList(99, lines24)}}},
        {StaticFrame(lines24, 0, 99, false), Ask, K::Static, {{"lines", staticLineList(0, lines24)}}},
        {StaticFrame({"Hi", "", euro}, 5, 7, true),
         Ask,
         K::Static,
         {{"lines", staticLineList(5, {"  Hi   ", "       ", euro + u' '})}}},
        {StaticFrame({"one"}, 3, 10, false),
         TStxReading::Static,
         K::Static,
         {{"lines", staticLineList(3, {"one"})}}},
        {NumericFrame("1234", false, 0, false), TStxReading::Numeric, K::Numeric, {{"value", "1234"}}},
        {NumericFrame(forty, false, 0, false), TStxReading::Numeric, K::Numeric, {{"value", forty}}},
        {NumericFrame(euro, true, 7, false),
         TStxReading::Numeric2,
         K::Numeric,
         {{"address", 7}, {"addressDigits", 2}, {"value", euro}}},
        {NumericFrame("", true, 99, false),
         TStxReading::Numeric2,
         K::Numeric,
         {{"address", 99}, {"addressDigits", 2}, {"value", ""}}},
        {NumericFrame("42", true, 0, true),
         TStxReading::Numeric3,
         K::Numeric,
         {{"address", 0}, {"addressDigits", 3}, {"value", "42"}}},
        {NumericFrame("42", true, 150, true),
         TStxReading::Numeric3,
         K::Numeric,
         {{"address", 150}, {"addressDigits", 3}, {"value", "42"}}},
        {NumericFrame(forty, true, 999, true),
         TStxReading::Numeric3,
         K::Numeric,
         {{"address", 999}, {"addressDigits", 3}, {"value", forty}}},
        {RateIncrementFrame(most),
         Ask,
         K::RateIncrement,
         {{"address", 99},
          {"hours", 99},
          {"minutes", 99},
          {"seconds", 99},
          {"tenths", 9},
          {"hundredths", 9}}},
        {RateIncrementFrame(least),
         Ask,
         K::RateIncrement,
         {{"address", 0}, {"hours", 0}, {"minutes", 0}, {"seconds", 0}, {"tenths", 0}, {"hundredths", 0}}},
        {PresetFrame(99, preset45 + "12345"), Ask, K::RatePreset, {{"address", 99}, {"value", preset45}}},
        {PresetFrame(0, "  250 \t"), Ask, K::RatePreset, {{"address", 0}, {"value", "250"}}},
        {PresetFrame(1, ""), Ask, K::RatePreset, {{"address", 1}, {"value", ""}}},
        {PresetFrame(12, euro), Ask, K::RatePreset, {{"address", 12}, {"value", euro}}},
    });
}

TEST_F(FrameDecoderTest, ScheduleFramesRoundTrip)
{
    // All three slot kinds, the widest two-digit fields and three-digit message numbers.
    TScheduleTable table;
    for (int i = 0; i < ScheduleSlotCount; ++i) {
        // Brace initialization does not let an int narrow to uint16_t, hence this copy. Sums such
        // as 1 + n are int again and need their own cast.
        const auto n = uint16_t(i);
        switch (i % 3) {
        case 0:
            // Used for slots 0, 3 and so on to 30, so the day runs from 1 to 31. Odd slots carry
            // message 255 and even ones their own number.
            table[size_t(i)] = {12, uint16_t(1 + n), 97, 23, 59, uint16_t(i % 2 ? 255 : n)};
            break;
        case 1:
            table[size_t(i)] = {99, 0, 0, 99, 0, 0};
            break;
        default:
            // Here the message number has three digits: slot 26 gets hour 2 and message 126.
            table[size_t(i)] = {99, 31, 0, uint16_t(n % 24), 0, uint16_t(100 + n)};
        }
    }
    // By the switch this slot would be an empty one, as 31 % 3 is 1. It gets the widest value of
    // each field instead, so the frame also ends on a three-digit message number.
    table[31] = {99, 99, 99, 99, 99, 255};
    // The scheduler takes any address an int holds.
    for (int address : {0, 5, 99, 255, 1234, std::numeric_limits<int>::max()}) {
        const QByteArray frame = Schedule::Frame(table, address);
        const TDecodedFrame f = one(frame);
        ASSERT_EQ(f.Kind, TFrameKind::Schedule) << TFrameDecoder::Text(f).toStdString();
        EXPECT_EQ(f.Bytes, frame);
        EXPECT_EQ(f.Field("address"), address);
        const QVariantList slotList = f.Field("slots").toList();
        ASSERT_EQ(slotList.size(), ScheduleSlotCount);
        for (int i = 0; i < ScheduleSlotCount; ++i) {
            const QVariantMap s = slotList[i].toMap();
            const TScheduleSlot &want = table[size_t(i)];
            EXPECT_EQ(s["slot"], i);
            // The decoded numbers are put back into a slot so that one comparison covers all six
            // members.
            EXPECT_EQ((TScheduleSlot{uint16_t(s["month"].toInt()), uint16_t(s["day"].toInt()),
                                     uint16_t(s["year"].toInt()), uint16_t(s["hour"].toInt()),
                                     uint16_t(s["minute"].toInt()), uint16_t(s["msgNum"].toInt())}),
                      want)
                << "slot " << i;
        }
    }
}

// Message and Activate frames: every address and option at its widest, text beyond ASCII, and
// the protocol codes changed.
TEST_F(FrameDecoderTest, MessageAndActivateFramesRoundTrip)
{
    TMessageOptions widest;
    widest.Address = 99;
    widest.MessageNo = 99;
    widest.Urgent = true;
    widest.UrgentSeconds = 99;
    widest.HasDuration = true;
    widest.DurationSeconds = 9999;
    widest.NextMessage = 99;
    TMessageOptions all;
    all.Address = 0;
    all.MessageNo = 0;
    // Starts from the zeros of the case before, then adds the shortest duration, which still takes
    // four digits in the frame.
    TMessageOptions tiny = all;
    tiny.Address = 7;
    tiny.HasDuration = true;
    tiny.DurationSeconds = 1;
    for (const TMessageOptions &o : {widest, all, tiny, TMessageOptions()}) {
        // An Activate frame is a message frame without blocks, in its own small buffer.
        QByteArray activate;
        ASSERT_TRUE(EncodeMessage(activate, {}, o, ActivateBufferSize));
        const TDecodedFrame a = one(activate);
        EXPECT_EQ(a.Kind, TFrameKind::Activate) << TFrameDecoder::Text(a).toStdString();
        EXPECT_EQ(a.Field("address"), o.Address);
        EXPECT_EQ(a.Field("number"), o.MessageNo);
        EXPECT_EQ(a.Options.Urgent, o.Urgent);
        EXPECT_EQ(a.Options.HasDuration, o.HasDuration);
        // One block with every flag set, so that the toggles, the Freeze code and the closing
        // Center code all have to be read in their right order.
        expectRoundTrip({{textLine(btWipe, "x", true, true, true, true)}, o},
                        {textLine(btWipe, "x", true, true, true, true)});
    }

    // Long plain Scroll blocks in a row: one run of text on the sign, and more than one block
    // line can carry.
    const QStringList longRun = {textLine(btScroll, QString(200, u'a')), textLine(btScroll, "|TIME|"),
                                 textLine(btScroll, QString(200, u'b'))};
    expectRoundTrip({longRun, all}, signsView(longRun));
    QByteArray longFrame;
    ASSERT_TRUE(EncodeMessage(longFrame, longRun, all));
    // 200 characters, the six of "|TIME|" and another 200 make 406, more than the 256 a line may
    // have, so the run needs two lines. The comparison above joins them again through signsView.
    EXPECT_EQ(one(longFrame).Lines.size(), 2);

    // Windows-1252 text comes back as the characters it was typed as.
    const QString typed = QString::fromUtf8("\u20ac 9,99 \u2013 \u0152uvre \u201cgro\u00df\u201d \u2122");
    expectRoundTrip({{textLine(btScroll, typed), textLine(btJump, typed, true, false, true)}, widest},
                    {textLine(btScroll, typed), textLine(btJump, typed, true, false, true)});

    using namespace ZarnGlob;
    // The values differ from one another in their low byte, and some are printable: Jump becomes
    // '@' and Blink the bar. The encoder refuses text that holds the byte of a frame code, so the
    // lines below avoid these characters, and their only bars belong to fields.
    const std::pair<int, int> changed[] = {
        {pcActivateSign, 0x11}, {pcSignAddress, 0x17}, {pcMessageNumber, 0x0C}, {pcSignRun, 0x13},
        {pcTime, 0x14},         {pcDate, 0x15},        {pcPause, 0x7F},         {pcCenter, 0x19},
        {pcJump, 0x140},        {pcUp, 0x1A},          {pcDown, 0x7E},          {pcWipe, 0x7D},
        {pcBlink, 0x7C},        {pcOpen, 0x7B},        {pcWideToggle, 0x18},    {pcFlashToggle, 0x0B}};
    for (const auto &[index, value] : changed)
        ProtocolCodes[size_t(index)] = value;
    const QStringList lines = {textLine(btJump, "SALE", true, false, true, true),
                               pauseLine(6),
                               textLine(btUp, "|time| |DATE|", false, true),
                               textLine(btDown, "d", false, false, true),
                               textLine(btBlink, "b"),
                               textLine(btOpen, "o", true, true),
                               textLine(btWipe, "w", false, false, false, true),
                               textLine(btScroll, "|TempF| |tempc|", true, true)};
    expectRoundTrip({lines, widest}, signsView(lines));
    QByteArray activate;
    ASSERT_TRUE(EncodeMessage(activate, {}, widest, ActivateBufferSize));
    // ESC, U and the 0x05 before the duration stay as they are, while the start, address, number
    // and end codes are the changed ones.
    ASSERT_TRUE(activate.startsWith(b("<11><17>099<1b>U99<0c>99<05>999999<13>")));
    EXPECT_EQ(one(activate).Kind, TFrameKind::Activate);
}

// A batch is message frames back to back: each decodes on its own, in list order.
TEST_F(FrameDecoderTest, BatchOfMessagesRoundTrips)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QList<QStringList> messages = {
        {textLine(btScroll, "first")},
        {textLine(btJump, "SALE", true, false, true, true), pauseLine(4), textLine(btScroll, "now")},
        {textLine(btWipe, QString::fromUtf8("\u20ac"), false, true), textLine(btScroll, "|TIME|")},
        {pauseLine(60)},
    };
    QStringList commands;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const QString path = dir.filePath(QStringLiteral("m%1.msg").arg(i));
        // Stored with one byte per character, so the euro sign must also survive the way through
        // the message file.
        ASSERT_TRUE(MessageFile::Write(path, {messages[i], MessageEncoding::SingleByte}));
        // Address and number change with the position, so frames in the wrong order would show:
        // the third message gets address 29 and number 97.
        commands.append(BatchSend::ToString({path, int(10 * i + 9), int(99 - i)}));
    }
    TBatchResult r;
    QString error;
    // The two settings after the list apply to the whole batch: every message goes out as urgent,
    // for 30 seconds.
    ASSERT_TRUE(BatchSend::Assemble(commands, true, 30, r, &error)) << error.toStdString();
    const QList<TDecodedFrame> frames = decode(r.Bytes);
    ASSERT_EQ(frames.size(), messages.size()) << r.Bytes.toHex(' ').toStdString();
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const TDecodedFrame &f = frames[i];
        EXPECT_EQ(f.Kind, TFrameKind::Message) << TFrameDecoder::Text(f).toStdString();
        EXPECT_EQ(f.Options.Address, 10 * i + 9);
        EXPECT_EQ(f.Options.MessageNo, 99 - i);
        EXPECT_TRUE(f.Options.Urgent);
        EXPECT_EQ(f.Options.UrgentSeconds, 30);
        EXPECT_EQ(f.Lines, signsView(messages[i]));
    }
}

// The printer route's printout, pages and all, gives back the very bytes of any frame.
TEST_F(FrameDecoderTest, PrintedFramesReadBack)
{
    QByteArray message;
    QStringList lines;
    // Forty lines make the frame long, and the bytes 0xE9 and 0xFF in each use the characters
    // above '9' in the printed form.
    for (int i = 0; i < 40; ++i)
        lines.append(
            textLine(btScroll, QStringLiteral("line %1 ").arg(i) + QString::fromLatin1(b("<e9><ff>"))));
    ASSERT_TRUE(EncodeMessage(message, lines, TMessageOptions()));
    TScheduleTable table;
    Schedule::EmptyAll(table);
    // Each frame must decode to a single one without a reading being named. That is why the static
    // frame has two lines, for one alone would be a record of open meaning.
    const QList<QByteArray> frames = {message,
                                      ZarnGlob::SetTimeFrame(QTime(12, 0, 0)),
                                      ZarnGlob::ConfigurationFrame(config(120, true, 255, 250, 6)),
                                      Schedule::Frame(table, 5),
                                      StaticFrame({"a", "b"}, 99, 10, true),
                                      PresetFrame(3, "45"),
                                      RateIncrementFrame({1, 2, 3, 4, 5, 6})};
    // A plain function gives every character a width of 8, so the layout needs no font or printer
    // and comes out the same everywhere.
    const TPageMetrics metrics{600, 400, 20, [](const QString &s) { return int(s.size()) * 8; }};
    for (const QByteArray &frame : frames) {
        QString printout;
        for (const TPrintedPage &page : LayoutPages(NibbleLines(frame), "TOP FORM", metrics, true)) {
            for (const TPrintedText &t : page)
                printout += t.Text + u'\n';
            // Pages end with a form feed, as in a real printout, so the reader has to pass over it
            // and the repeated headings without losing its place in the bytes.
            printout += u'\f';
        }
        QByteArray bytes;
        QString error;
        ASSERT_TRUE(TFrameDecoder::FromPrintout(printout, bytes, &error)) << error.toStdString();
        EXPECT_EQ(bytes, frame);
        EXPECT_EQ(decode(bytes).size(), 1) << frame.toHex(' ').toStdString();
    }
}
