// SPDX-License-Identifier: MIT
#include "core/regionalformat.h"
#include "core/settings.h"
#include "core/signcommands.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ZarnGlob;

namespace {

// Checks the byte frames built for the sign, and how times and dates are written and read in a
// locale. The frame cases are rows of a table: each pairs a builder with its expected bytes in
// hex, and one parameterised test builds and compares them. The protocol codes are global, so the
// tests that depend on them call ResetSettings first. The format tests are mostly round trips:
// what is written for a locale must read back as the same value.
QByteArray hex(const char *spaced)
{
    return QByteArray::fromHex(spaced);
}

struct FrameCase {
    const char *name;
    // A callable rather than a finished frame, because the table is filled before any test runs;
    // the frame is built in the test body, after SetUp.
    std::function<QByteArray()> build;
    const char *bytes; // hex
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const FrameCase &c, std::ostream *os)
{
    *os << c.name;
}

class FrameTest : public ::testing::TestWithParam<FrameCase> {
protected:
    // Some builders read the global protocol codes, so each case starts from the defaults whatever
    // ran before it.
    void SetUp() override { ResetSettings(); }
};

TEST_P(FrameTest, BytesAreTheWorkedExample)
{
    // Comparing spaced hex text makes a mismatch readable. The expected bytes are decoded and
    // encoded again, which evens out spacing and letter case.
    EXPECT_EQ(GetParam().build().toHex(' '), hex(GetParam().bytes).toHex(' '));
}

// Each frame of the commands against its example, byte for byte.
INSTANTIATE_TEST_SUITE_P(
    Commands, FrameTest,
    ::testing::Values(
        FrameCase{"time_000509", [] { return SetTimeFrame(QTime(0, 5, 9)); },
                  "04 07 30 30 30 1b 45 30 30 30 35 30 39 12"},
        FrameCase{"time_noon", [] { return SetTimeFrame(QTime(12, 0, 0)); },
                  "04 07 30 30 30 1b 45 31 32 30 30 30 30 12"},
        FrameCase{"time_24h_and_no_millis", [] { return SetTimeFrame(QTime(13, 30, 0, 999)); },
                  "04 07 30 30 30 1b 45 31 33 33 30 30 30 12"},
        FrameCase{"date_2024_03_07", [] { return SetDateFrame(QDate(2024, 3, 7)); },
                  "04 07 30 30 30 1b 46 30 33 30 37 32 34 12"},
        FrameCase{"date_2000_01_01", [] { return SetDateFrame(QDate(2000, 1, 1)); },
                  "04 07 30 30 30 1b 46 30 31 30 31 30 30 12"},
        FrameCase{"scroll_address1_speed2", [] { return ScrollSpeedFrame(1, 2); },
                  "04 07 30 30 31 1b 48 32 12"},
        FrameCase{"scroll_all_speed0", [] { return ScrollSpeedFrame(0, 0); }, "04 07 30 30 30 1b 48 30 12"},
        FrameCase{"scroll_99_speed3", [] { return ScrollSpeedFrame(99, 3); }, "04 07 30 39 39 1b 48 33 12"},
        FrameCase{"flash_rate0_is_digit1", [] { return FlashRateFrame(1, 0); }, "04 07 30 30 31 1b 43 31 12"},
        FrameCase{"flash_rate2_is_digit3", [] { return FlashRateFrame(5, 2); }, "04 07 30 30 35 1b 43 33 12"},
        FrameCase{"config_example",
                  [] {
                      return ConfigurationFrame({0, false, 1, 16, 3});
                  },
                  "04 07 30 30 30 1b 58 30 30 31 20 31 36 20 33 12"},
        FrameCase{"config_two_digit",
                  [] {
                      // With the second field true, address 0 takes two digits (30 30) instead of
                      // three; the rest of the frame stays the same.
                      return ConfigurationFrame({0, true, 1, 16, 3});
                  },
                  "04 07 30 30 1b 58 30 30 31 20 31 36 20 33 12"},
        FrameCase{"config_two_digit_120_stays_three",
                  [] {
                      // Two digits are a minimum, not a cut: address 120 still goes out whole, as
                      // 31 32 30.
                      return ConfigurationFrame({120, true, 7, 99, 0});
                  },
                  "04 07 31 32 30 1b 58 30 30 37 20 39 39 20 30 12"},
        FrameCase{"config_width_125_baud_9600",
                  [] {
                      return ConfigurationFrame({5, false, 255, 125, 6});
                  },
                  "04 07 30 30 35 1b 58 32 35 35 20 43 35 20 36 12"},
        FrameCase{"refresh_initial", [] { return RefreshFrame(0, 500); }, "04 07 30 30 30 1b 59 30 35 30 30"},
        FrameCase{"refresh_5000", [] { return RefreshFrame(255, 5000); }, "04 07 32 35 35 1b 59 35 30 30 30"},
        FrameCase{"clock_display", [] { return ClockDisplayFrame(QTime(9, 5, 7)); },
                  "02 30 39 30 35 30 37 03"},
        FrameCase{"time_and_date",
                  [] { return TimeAndDateFrame(QDateTime(QDate(2024, 3, 7), QTime(13, 30, 0))); },
                  "04 07 30 30 30 1b 45 31 33 33 30 30 30 1b 46 30 33 30 37 32 34"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SignWidthField, TensLetterFromOneHundred)
{
    // From 100 up, the tens become one letter starting with A for 10, so the field stays two
    // characters wide: 125 is 12 tens and 5, giving C5, and 250 is 25 tens and 0, giving P0.
    const std::pair<int, const char *> cases[] = {{10, "10"},  {16, "16"},  {99, "99"}, {100, "A0"},
                                                  {125, "C5"}, {199, "J9"}, {250, "P0"}};
    for (const auto &[width, text] : cases)
        EXPECT_EQ(SignWidthField(width), QByteArray(text)) << width;
}

// The protocol codes shape scroll, flash and refresh, and nothing else.
TEST(FrameCodes, ChangedCodesReachOnlyTheCodedFrames)
{
    ResetSettings();
    // These three frames are built before the codes change and compared with the same calls
    // afterwards.
    const QByteArray time = SetTimeFrame(QTime(1, 2, 3));
    const QByteArray date = SetDateFrame(QDate(2024, 3, 7));
    const QByteArray config = ConfigurationFrame({0, false, 1, 16, 3});
    // The three values differ from the defaults and from each other, so a swapped or ignored code
    // shows in the expected bytes.
    ProtocolCodes[pcActivateSign] = 0x41;
    ProtocolCodes[pcSignAddress] = 0x42;
    ProtocolCodes[pcSignRun] = 0x43;
    EXPECT_EQ(ScrollSpeedFrame(1, 2), hex("41 42 30 30 31 1b 48 32 43"));
    EXPECT_EQ(FlashRateFrame(1, 0), hex("41 42 30 30 31 1b 43 31 43"));
    // The refresh frame has no closing byte, so only the first two codes appear in it.
    EXPECT_EQ(RefreshFrame(0, 500), hex("41 42 30 30 30 1b 59 30 35 30 30"));
    EXPECT_EQ(SetTimeFrame(QTime(1, 2, 3)), time);
    EXPECT_EQ(SetDateFrame(QDate(2024, 3, 7)), date);
    EXPECT_EQ(ConfigurationFrame({0, false, 1, 16, 3}), config);
    EXPECT_EQ(TimeAndDateFrame(QDateTime(QDate(2024, 3, 7), QTime(13, 30, 0))).left(2), hex("04 07"));

    // Only the low byte goes out; a zero low byte ends the frame there.
    ProtocolCodes[pcActivateSign] = 260;
    ProtocolCodes[pcSignAddress] = 7;
    ProtocolCodes[pcSignRun] = 18;
    // 260 is 0x104, whose low byte is 04; 7 and 18 (0x12) already fit in a byte, so the default
    // frame comes back.
    EXPECT_EQ(ScrollSpeedFrame(1, 2), hex("04 07 30 30 31 1b 48 32 12"));
    ProtocolCodes[pcSignAddress] = 0x100;
    EXPECT_EQ(FlashRateFrame(1, 0), hex("04"));
    // The codes outlive this test. The checks above are EXPECTs, which let the test go on, so this
    // reset is reached even when one fails.
    ResetSettings();
}

struct LocaleCase {
    const char *locale;
    const char *timeShown; // 13:05:09
    // Only read, not produced: the missing seconds must come back as zero.
    const char *timeNoSeconds;
    const char *dateShown; // 7 March 2024
};

TEST(RegionalFormat, FillsAndReadsBackInEachLocale)
{
    const LocaleCase cases[] = {
        {"en_US", "1:05:09 PM", "1:05 PM", "3/7/24"}, {"de_DE", "13:05:09", "13:05", "07.03.24"},
        {"en_GB", "13:05:09", "13:05", "07/03/2024"}, {"ja_JP", "13時05分09秒", "13時05分", "2024/03/07"},
        {"C", "13:05:09", "13:05", "7 Mar 2024"},
    };
    for (const auto &c : cases) {
        const QLocale l(QString::fromLatin1(c.locale));
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(RegionalFormat::FormatTime(QTime(13, 5, 9), l), QString::fromUtf8(c.timeShown));
        EXPECT_EQ(RegionalFormat::ParseTime(QString::fromUtf8(c.timeShown), l), QTime(13, 5, 9));
        EXPECT_EQ(RegionalFormat::ParseTime(QString::fromUtf8(c.timeNoSeconds), l), QTime(13, 5, 0));
        EXPECT_EQ(RegionalFormat::FormatDate(QDate(2024, 3, 7), l), QString::fromUtf8(c.dateShown));
        EXPECT_EQ(RegionalFormat::ParseDate(QString::fromUtf8(c.dateShown), l), QDate(2024, 3, 7));
    }
}

// Whatever the locale, the time and date offered are read back as they stand; where the locale's
// own form is not, the plain 24-hour and year-first forms stand in.
TEST(RegionalFormat, WhatIsOfferedReadsBackInEveryLocale)
{
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // Keeps the loops below from passing merely because few locales were found.
    ASSERT_GT(locales.size(), 300);
    int fallbacks = 0;
    for (const QLocale &l : locales) {
        // Midnight and noon are the edges of 12-hour forms, and 15:45:30 comes back as 3:45:30 if
        // an afternoon marker is lost.
        for (const QTime &t : {QTime(0, 0, 0), QTime(9, 30, 5), QTime(12, 0, 0), QTime(15, 45, 30), QTime(23, 59, 59)}) {
            const QString shown = RegionalFormat::FormatTime(t, l);
            EXPECT_EQ(RegionalFormat::ParseTime(shown, l), t) << l.name().toStdString() << " " << shown.toStdString();
            fallbacks += shown == t.toString(QStringLiteral("HH:mm:ss"));
        }
        // Swapping day and month would turn 7 March into 3 July. 2099 lies outside the two-digit
        // window: as 01.01.99 it would read back as 1999, so the year must be shown in full.
        for (const QDate &d : {QDate(2024, 3, 7), QDate(2026, 12, 31), QDate(2099, 1, 1)}) {
            const QString shown = RegionalFormat::FormatDate(d, l);
            EXPECT_EQ(RegionalFormat::ParseDate(shown, l), d) << l.name().toStdString() << " " << shown.toStdString();
        }
    }
    EXPECT_GT(fallbacks, 0);
    // The stand-in forms read in any locale.
    const QLocale ee(QStringLiteral("ee_GH"));
    EXPECT_EQ(RegionalFormat::ParseTime(QStringLiteral("15:45"), ee), QTime(15, 45));
    EXPECT_EQ(RegionalFormat::ParseDate(QStringLiteral("2024-03-07"), ee), QDate(2024, 3, 7));
}

TEST(RegionalFormat, RefusesWhatIsNotATimeOrDate)
{
    const QLocale de(QStringLiteral("de_DE"));
    for (const char *t : {"", "25:00:00", "12:60", "abc", "12", "12:00:00:00"})
        EXPECT_FALSE(RegionalFormat::ParseTime(QString::fromLatin1(t), de).isValid()) << t;
    // 31.02.24 has the right shape but names no real day, 7.13.24 has a thirteenth month, and
    // 07.03 lacks a year, which is not filled in.
    for (const char *d : {"", "31.02.24", "7.13.24", "morgen", "07.03"})
        EXPECT_FALSE(RegionalFormat::ParseDate(QString::fromLatin1(d), de).isValid()) << d;
    // Two-digit years belong to 1930 … 2029.
    EXPECT_EQ(RegionalFormat::ParseDate(QStringLiteral("01.01.00"), de), QDate(2000, 1, 1));
    // The window turns here: 30 is the lowest two-digit year read as 19xx, and 29 the highest read
    // as 20xx.
    EXPECT_EQ(RegionalFormat::ParseDate(QStringLiteral("01.01.30"), de), QDate(1930, 1, 1));
    EXPECT_EQ(RegionalFormat::ParseDate(QStringLiteral("01.01.29"), de), QDate(2029, 1, 1));
}

} // namespace
