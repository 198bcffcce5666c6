// SPDX-License-Identifier: MIT
#include "core/blockinfo.h"
#include "core/framedecoder.h"
#include "core/messageencoder.h"
#include "core/settings.h"
#include "support/testsupport.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

class FrameDecoderTest : public ::testing::Test {
protected:
    void SetUp() override { ZarnGlob::ResetSettings(); }
    void TearDown() override { ZarnGlob::ResetSettings(); }

    static QList<TDecodedFrame> decode(const QByteArray &bytes, TStxReading reading = TStxReading::Ask)
    {
        TDecoderOptions o = TDecoderOptions::FromSettings();
        o.StxReading = reading;
        return TFrameDecoder(o).Decode(bytes);
    }
    static TDecodedFrame one(const QByteArray &bytes, TStxReading reading = TStxReading::Ask)
    {
        const QList<TDecodedFrame> frames = decode(bytes, reading);
        EXPECT_EQ(frames.size(), 1) << bytes.toHex(' ').toStdString();
        return frames.isEmpty() ? TDecodedFrame() : frames.first();
    }
};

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
        if (*p == '<' && p[1] && p[2] && p[3] == '>') {
            out.append(char(QByteArray(p + 1, 2).toInt(nullptr, 16)));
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
    QByteArray bytes;
    TStxReading reading;
    TFrameKind kind;
    QList<TFrameField> fields;
};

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
        EXPECT_EQ(f.Bytes, c.bytes);
    }
}

constexpr TStxReading Ask = TStxReading::Ask;

// Command frames, byte for byte as the sign commands write them, and what they carry.
TEST_F(FrameDecoderTest, CommandFramesOfTheWorkedExamples)
{
    using K = TFrameKind;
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

TEST_F(FrameDecoderTest, ScheduleFrameHoldsThe32SlotsInOrder)
{
    QByteArray frame = b("<04><07>005");
    frame += b("<1b>M00 99 01 97 08 30 05");
    for (int n = 1; n < 32; ++n)
        frame += QStringLiteral("\x1bM%1 99 00 00 99 00 00").arg(n, 2, 10, QLatin1Char('0')).toLatin1();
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
    wide.replace(2, 3, "1234");
    EXPECT_EQ(one(wide).Field("address"), 1234);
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
    EXPECT_EQ(one(b("<02>ab<03>")).Readings.size(), 1); // only a numeric value without address

    // Under a numeric reading two records are two frames; a clock needs six digits.
    EXPECT_EQ(decode(b("<02>05a<03><02>06b<03>"), TStxReading::Numeric).size(), 2);
    EXPECT_EQ(one(b("<02>12:00<03>"), TStxReading::Clock).Kind, TFrameKind::Malformed);
    EXPECT_EQ(one(b("<02>x<03>"), TStxReading::Static).Kind, TFrameKind::Malformed);
}

TEST_F(FrameDecoderTest, MessageHeaderAndOptions)
{
    TDecodedFrame f = one(b("<04><07>001<0a>01<12>"));
    EXPECT_EQ(f.Kind, TFrameKind::Activate);
    EXPECT_EQ(f.Fields, (QList<TFrameField>{{"address", 1}, {"number", 1}}));
    EXPECT_EQ(TFrameDecoder::Text(f), "activate address=1 number=1");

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
    ASSERT_TRUE(EncodeMessage(frame, {textLine(btJump, "x")}, TMessageOptions()));
    ASSERT_TRUE(frame.startsWith(b("<11><07>")));
    EXPECT_EQ(one(frame).Lines, QStringList{textLine(btJump, "x")});
    // The scroll speed frame takes the codes; Set Time keeps its fixed start.
    EXPECT_EQ(one(b("<11><07>003<1b>H0<13>")).Kind, TFrameKind::ScrollSpeed);
    EXPECT_EQ(one(b("<04><07>000<1b>E010203<12>")).Kind, TFrameKind::SetTime);
    const TDecodedFrame wrong = one(b("<11><07>000<1b>E010203<12>"));
    EXPECT_EQ(wrong.Kind, TFrameKind::Malformed);
    EXPECT_TRUE(wrong.Problem.contains("fixed start")) << wrong.Problem.toStdString();
}

// What goes wrong is said where it goes wrong, and the frames after it still decode.
TEST_F(FrameDecoderTest, MalformedAndTruncatedFramesAreReportedAndDecodingGoesOn)
{
    const QByteArray good = b("<04><07>001<0a>01<12>");
    struct Case {
        QByteArray bytes;
        qsizetype at;
        const char *problem;
    };
    const QList<Case> cases = {
        {b("<04><07>00"), 4, "expected ESC and a command letter, or the MessageNumber code 0x0A, found 0x04"},
        {b("<04><07>001<0a>01Hi"), 10, "expected a block or the SignRun code 0x12, found 0x04"},
        {b("<04><07>001<0a>01<09>A<12>"), 10, "expected 0x01 or the Center code 0x02 to close the Jump"},
        {b("<04><07>001<0a>01<1c>wide<12>"), 13, "the WideToggle code that ends double width"},
        {b("<04><07>001<0a>01<01><12>"), 8, "a closing byte stands outside any block"},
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
        EXPECT_EQ(bad.Bytes, c.bytes);
        EXPECT_EQ(frames[1].Kind, TFrameKind::Activate);
        EXPECT_EQ(frames[1].Offset, c.bytes.size());
    }
}

TEST_F(FrameDecoderTest, JsonFormCarriesTheFieldsAndTheBlockKeysOfParse)
{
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
}

TEST_F(FrameDecoderTest, PrintoutLinesGiveTheFrameBack)
{
    QByteArray bytes;
    ASSERT_TRUE(TFrameDecoder::FromPrintout("TOP FORM\nPage 1\n*04*07*30*30*31*0:*30*31*12\n", bytes));
    EXPECT_EQ(bytes, b("<04><07>001<0a>01<12>"));
    ASSERT_TRUE(TFrameDecoder::FromPrintout("*04*07*30*30*31*0:*30*31*12*1<*4?\n*??\n", bytes));
    EXPECT_EQ(bytes.right(3), b("<1c>O<ff>"));
    QString error;
    EXPECT_FALSE(TFrameDecoder::FromPrintout("*04\n*0", bytes, &error));
    EXPECT_EQ(error, "line 2, column 1: expected \"*\" and two of the characters 0 to ?");
}

// Encoder output decodes to what was encoded.

struct MessageCase {
    QStringList lines;
    TMessageOptions options;
};

void expectRoundTrip(const MessageCase &c, const QStringList &expected)
{
    QByteArray frame;
    ASSERT_TRUE(EncodeMessage(frame, c.lines, c.options));
    const QList<TDecodedFrame> frames = TFrameDecoder().Decode(frame);
    ASSERT_EQ(frames.size(), 1) << frame.toHex(' ').toStdString();
    const TDecodedFrame &f = frames[0];
    EXPECT_EQ(f.Lines, expected) << c.lines.join('\n').toStdString();
    EXPECT_EQ(f.Options.Address, c.options.Address);
    EXPECT_EQ(f.Options.MessageNo, c.options.MessageNo);
    EXPECT_EQ(f.Options.Urgent, c.options.Urgent);
    EXPECT_EQ(f.Options.HasDuration, c.options.HasDuration);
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
    QList<TBlockInfo> out;
    for (const QString &line : lines) {
        TBlockInfo b = ParseBlock(line);
        if (b.Kind < 0 || b.Kind == btComment)
            continue;
        if (b.Kind == btPause)
            b.PauseSeconds = b.PauseSeconds / 2 * 2;
        QString text;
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
            if (b.Text.isEmpty() && !b.Wide && !b.Flashing)
                continue;
        }
        const bool plain = b.Kind == btScroll && !b.Wide && !b.Flashing;
        if (!out.isEmpty() && plain && out.last().Kind == btScroll && !out.last().Wide &&
            !out.last().Flashing) {
            out.last().Text += b.Text;
            continue;
        }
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
    urgent.UrgentSeconds = 0;
    urgent.HasDuration = true;
    urgent.DurationSeconds = 9999;
    urgent.NextMessage = 99;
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
    QRandomGenerator rng(20261220);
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
        const int blocks = rng.bounded(0, 12);
        for (int i = 0; i < blocks; ++i) {
            const int kind = rng.bounded(0, 9);
            if (kind == btPause) {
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
            c.lines.append(textLine(kind, text.join(' '), rng.bounded(2), rng.bounded(2),
                                    kind != btScroll && rng.bounded(2), rng.bounded(2)));
        }
        c.options.Address = rng.bounded(0, 100);
        c.options.MessageNo = rng.bounded(0, 100);
        c.options.Urgent = rng.bounded(2);
        c.options.UrgentSeconds = rng.bounded(0, 100);
        c.options.HasDuration = rng.bounded(2);
        c.options.DurationSeconds = rng.bounded(1, 10000);
        c.options.NextMessage = rng.bounded(0, 100);
        for (const QString &line : c.lines)
            ASSERT_GE(ParseBlock(line).Kind, 0) << line.toStdString();
        expectRoundTrip(c, signsView(c.lines));
        if (HasFailure())
            return;
    }
}

} // namespace

// Whatever arrives, every byte ends up in exactly one frame, in order, and decoding ends.
TEST_F(FrameDecoderTest, AnyBytesAreCoveredFrameByFrame)
{
    QRandomGenerator rng(7);
    const QByteArray alphabet =
        b("<02><03><04><07><0a><0d><1b><12><10><01><08><09><1c><0f>0159 -*EFHCXYMUab");
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        for (int n = rng.bounded(1, 80); n > 0; --n)
            bytes.append(rng.bounded(4) ? alphabet[rng.bounded(alphabet.size())] : char(rng.bounded(1, 256)));
        qsizetype next = 0;
        for (const TDecodedFrame &f : decode(bytes)) {
            ASSERT_EQ(f.Offset, next) << bytes.toHex(' ').toStdString();
            ASSERT_FALSE(f.Bytes.isEmpty()) << bytes.toHex(' ').toStdString();
            ASSERT_EQ(f.Bytes, bytes.mid(f.Offset, f.Bytes.size()));
            next += f.Bytes.size();
        }
        ASSERT_EQ(next, bytes.size()) << bytes.toHex(' ').toStdString();
    }
}
