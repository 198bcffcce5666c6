// SPDX-License-Identifier: MIT
#include "core/displayframes.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace {

// Checks the byte frames built for displays: centred text, static lines, numeric values, rate
// increments and presets. Each builder is called with plain values and its result compared with
// bytes written as hex, where blanks merely group the fields because fromHex() skips them. The
// frames share a pattern of 02, an address in decimal digits where one is sent, the content and an
// end byte. An empty result means that the builder refused a value outside its range.
QByteArray hex(const char *spaced)
{
    return QByteArray::fromHex(spaced);
}

QString spaces(int n)
{
    return QString(n, u' ');
}

struct CenterCase {
    const char *name;
    int width;
    bool center;
    QString text;
    QString sent;
};
void PrintTo(const CenterCase &c, std::ostream *os)
{
    *os << c.name;
}

class Centring : public ::testing::TestWithParam<CenterCase> {};

// The left side gets half of the spare width, rounded down: HELLO in 20 leaves 15, so 7 go before
// it and 8 after. Text wider than the display is sent uncut.
TEST_P(Centring, PadsToTheWidthWithTheOddSpaceOnTheRight)
{
    const CenterCase &c = GetParam();
    EXPECT_EQ(CenterMe(c.text, c.width, c.center), c.sent);
}

// The case names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Static, Centring,
    ::testing::Values(CenterCase{"FiveOfTwenty", 20, true, "HELLO", spaces(7) + "HELLO" + spaces(8)},
                      CenterCase{"EvenDifference", 10, true, "ABCD", spaces(3) + "ABCD" + spaces(3)},
                      CenterCase{"EmptyIsAllSpaces", 20, true, "", spaces(20)},
                      CenterCase{"ExactWidth", 5, true, "12345", "12345"},
                      CenterCase{"OneTooLongRoundsToNoSpaces", 10, true, "ABCDEFGHIJK", "ABCDEFGHIJK"},
                      CenterCase{"TwoTooLongUnchanged", 10, true, "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
                      CenterCase{"OffSendsAsTyped", 20, false, " x", " x"},
                      CenterCase{"OffEmpty", 20, false, "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StaticFrame, OneRecordPerLineWithTwoDigitAddresses)
{
    // Addresses count up from the given one, so these three lines go to 05, 06 and 07. An empty
    // line still gets its record, which keeps the later addresses in step.
    EXPECT_EQ(StaticFrame({"A", "BC", ""}, 5, 3, false), hex("02 3035 41 03 02 3036 4243 03 02 3037 03"));
    EXPECT_EQ(StaticFrame({""}, 1, 20, false), hex("02 3031 03"));
    // The literal is split after \x02 because a hex escape takes in all hex digits that follow;
    // joined, the address 01 would become part of it.
    EXPECT_EQ(StaticFrame({"HELLO"}, 1, 20, true), "\x02"
                                                   "01" +
                                                       QByteArray(7, ' ') + "HELLO" + QByteArray(8, ' ') +
                                                       "\x03");
    // Text reaches the display in Windows-1252.
    EXPECT_EQ(StaticFrame({QStringLiteral("\u00e9\u20ac")}, 0, 2, false), hex("02 3030 e9 80 03"));
}

TEST(StaticFrame, AddressesAboveNinetyNineWrapToTwoDigits)
{
    QStringList texts;
    for (int k = 0; k < 24; ++k)
        texts << QString();
    // With empty texts and centring off, each record is 4 bytes, so the address of record k starts
    // at 4k + 1. The last one is 99 + 23 = 122, sent as 22.
    const QByteArray frame = StaticFrame(texts, 99, 1, false);
    ASSERT_EQ(frame.size(), 24 * 4);
    QList<QByteArray> addresses;
    for (int k = 0; k < 24; ++k)
        addresses << frame.mid(k * 4 + 1, 2);
    EXPECT_EQ(addresses.first(), "99");
    EXPECT_EQ(addresses[1], "00");
    EXPECT_EQ(addresses.last(), "22");
}

// A frame needs 1 to 24 texts, an address from 0 to 99 and a width from 1 to 99. The last check
// takes the three upper limits together.
TEST(StaticFrame, FieldsOutsideTheirRangesGiveNoFrame)
{
    const QStringList one = {"x"};
    EXPECT_TRUE(StaticFrame({}, 1, 20, true).isEmpty());
    EXPECT_TRUE(StaticFrame(QStringList(25, "x"), 1, 20, true).isEmpty());
    EXPECT_TRUE(StaticFrame(one, 100, 20, true).isEmpty());
    EXPECT_TRUE(StaticFrame(one, -1, 20, true).isEmpty());
    EXPECT_TRUE(StaticFrame(one, 1, 0, true).isEmpty());
    EXPECT_TRUE(StaticFrame(one, 1, 100, true).isEmpty());
    EXPECT_FALSE(StaticFrame(QStringList(24, "x"), 99, 99, true).isEmpty());
}

struct NumericCase {
    const char *name;
    QString value;
    bool sendAddress;
    int address;
    bool threeDigit;
    // An empty string here stands for a refused call. An empty value is different: it still gives
    // the frame 02 03.
    const char *frame;
};
void PrintTo(const NumericCase &c, std::ostream *os)
{
    *os << c.name;
}

class NumericFrames : public ::testing::TestWithParam<NumericCase> {};

TEST_P(NumericFrames, Bytes)
{
    const NumericCase &c = GetParam();
    EXPECT_EQ(NumericFrame(c.value, c.sendAddress, c.address, c.threeDigit), hex(c.frame));
}

// Two-digit addresses are not a plain remainder by 100. The rows fit adding 100 and taking the
// second and third digits: 7 gives 107 and 07, 150 gives 250 and 50, but 999 gives 1099 and 09.
INSTANTIATE_TEST_SUITE_P(
    Numeric, NumericFrames,
    ::testing::Values(NumericCase{"NoAddress", "1234", false, 7, true, "02 31323334 03"},
                      NumericCase{"TwoDigits", "12", true, 7, false, "02 3037 3132 03"},
                      NumericCase{"ThreeDigits", "12", true, 7, true, "02 303037 3132 03"},
                      NumericCase{"ThreeDigitsAbove99", "", true, 999, true, "02 393939 03"},
                      NumericCase{"TwoDigits150", "", true, 150, false, "02 3530 03"},
                      NumericCase{"TwoDigits899", "", true, 899, false, "02 3939 03"},
                      NumericCase{"TwoDigits900", "", true, 900, false, "02 3030 03"},
                      NumericCase{"TwoDigits999", "", true, 999, false, "02 3039 03"},
                      NumericCase{"EmptyNoAddress", "", false, 0, false, "02 03"},
                      NumericCase{"NotCheckedNumeric", "-1.5e", false, 0, false, "02 2d312e3565 03"},
                      NumericCase{"AddressOutOfRange", "1", true, 1000, true, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NumericFrame, ValueUpToFortyCharacters)
{
    // 45 bytes are the start byte, 3 address digits, 40 characters and the end byte.
    EXPECT_EQ(NumericFrame(QString(40, u'9'), true, 123, true).size(), 45);
    EXPECT_TRUE(NumericFrame(QString(41, u'9'), false, 0, false).isEmpty());
}

TEST(RateFrames, IncrementFrame)
{
    TRateIncrement r;
    r.Address = 1;
    r.Minutes = 1;
    r.Seconds = 30;
    r.Tenths = 5;
    // Fields that are not set go out as zeros, so the frame keeps its fixed length of 15 bytes.
    EXPECT_EQ(RateIncrementFrame(r), hex("02 3031 3030 3031 3330 35 30 03 2d2a 03"));
    EXPECT_EQ(RateIncrementFrame(TRateIncrement{0, 0, 0, 0, 0, 0}),
              hex("02 30303030303030303030 03 2d2a 03"));
    EXPECT_EQ(RateIncrementFrame(TRateIncrement{99, 99, 99, 99, 9, 9}).size(), 15);
    // Minutes and seconds go up to 99, not 59; beyond a field's range there is no frame.
    EXPECT_EQ(RateIncrementFrame(TRateIncrement{1, 0, 75, 99, 0, 0}).mid(5, 4), "7599");
    // Each of these has one field just outside its range, so none can be refused for another
    // reason.
    for (const TRateIncrement &bad : {TRateIncrement{100, 0, 0, 0, 0, 0}, TRateIncrement{1, 0, 0, 100, 0, 0},
                                      TRateIncrement{1, 0, 0, 0, 10, 0}, TRateIncrement{1, 0, 0, 0, 0, -1}})
        EXPECT_TRUE(RateIncrementFrame(bad).isEmpty());
}

TEST(RateFrames, PresetIsTrimmedCutAndEndedByCr)
{
    EXPECT_EQ(PresetFrame(1, "  250 "), hex("02 3031 323530 0d"));
    EXPECT_EQ(PresetFrame(7, ""), hex("02 3037 0d"));
    // Control characters are trimmed at both ends like blanks, while the blank inside the text
    // stays.
    EXPECT_EQ(PresetFrame(7, QStringLiteral("\t\r\n 1 2\x01\x1f")), hex("02 3037 312032 0d"));
    const QString long46 = QString(45, u'8') + u'9';
    EXPECT_EQ(PresetText(long46), QString(45, u'8'));
    // Trimming has to come before the cut to 45, or the two leading blanks would use up room. The
    // frame is 1 + 2 + 45 + 1 = 49 bytes.
    EXPECT_EQ(PresetFrame(99, "  " + long46).size() + 1, 50); // the terminator fills the 50 bytes
    EXPECT_TRUE(PresetFrame(100, "1").isEmpty());
}

} // namespace
