// SPDX-License-Identifier: MIT
#include "core/profilefile.h"
#include "core/settings.h"
#include "core/textcodec.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ZarnGlob;
using testsupport::ReadAll;
using testsupport::WriteAll;

namespace {

// Checks INI handling at two levels, with the text format of protocol sequences beside them. The
// lower tests run ProfileFile on a file in a temporary folder and look both at the values read and
// at the bytes left on disk. The upper ones go through global variables: LoadSettings fills them
// from two files, a test changes some, and the save functions write them back. Because those
// variables outlive a test, their fixture resets them first, and a restart is played by saving,
// resetting and loading again.
class ProfileFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Must stay declared after dir: members are initialised in declaration order, and this
    // initialiser already calls dir.
    QString path = dir.filePath("TEST.INI");
};

TEST_F(ProfileFileTest, MissingFileSectionOrKeyGivesTheDefault)
{
    // Made while the file does not exist. The same object later finds SignWidth=20 in the file
    // written below, so a plain ProfileFile must not hold on to an earlier, empty reading.
    ProfileFile ini(path);
    EXPECT_EQ(ini.readInteger("Zarn", "FontSize", 10), 10);
    EXPECT_EQ(ini.readString("Zarn", "FontName", "System"), QStringLiteral("System"));
    WriteAll(path, "[Other]\nFontSize=12\n[Zarn]\nSignWidth=20\n");
    EXPECT_EQ(ini.readInteger("Zarn", "FontSize", 10), 10);
    EXPECT_EQ(ini.readInteger("Missing", "SignWidth", 16), 16);
    // Section and key names match whatever their case. The 20 can come only from the file, as the
    // default passed is 16.
    EXPECT_EQ(ini.readInteger("zArN", "signwidth", 16), 20);
}

TEST_F(ProfileFileTest, ReadOnceAnswersEveryReadFromOneReadingAndStillWritesTheFile)
{
    WriteAll(path, "[Zarn]\nFontSize=12\nFontName=Arial\n");
    ProfileFile once = ProfileFile::ReadOnce(path);
    // Replaces the file behind the object's back: FontSize becomes 14 and FontName goes. The
    // object must still answer 12 and Arial from its one reading.
    WriteAll(path, "[Zarn]\nFontSize=14\n");
    EXPECT_EQ(once.readInteger("zarn", "fontsize", 10), 12);
    EXPECT_EQ(once.readString("Zarn", "FontName", "System"), QStringLiteral("Arial"));
    EXPECT_TRUE(once.readProblem().isEmpty());
    // The write has to start from the file as it is now, not from the remembered reading;
    // otherwise FontSize would fall back from 14 to 12.
    ASSERT_TRUE(once.writeInteger("Zarn", "SignWidth", 20));
    EXPECT_EQ(ProfileFile(path).readInteger("Zarn", "FontSize", 10), 14);
    EXPECT_EQ(ProfileFile(path).readInteger("Zarn", "SignWidth", 16), 20);
    // A file that cannot be read says so from the one reading, and reads as empty.
    QFile::remove(path);
    // A folder under the file's name exists but cannot be read as a file, which sets this case
    // apart from a merely missing file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("TEST.INI"));
    const ProfileFile folder = ProfileFile::ReadOnce(path);
    EXPECT_FALSE(folder.readProblem().isEmpty());
    EXPECT_EQ(folder.readInteger("Zarn", "FontSize", 10), 10);
}

TEST_F(ProfileFileTest, ReadsNumbersAsTheClassicReaderDoes)
{
    // The loop passes 1 as the default, and no valid entry here equals 1, so a result of 1 means
    // the text was refused. Hexadecimal is taken after 0x, 0X or $ ($1F gives 31), and blanks
    // around a number are ignored. A number with a tail is refused whole: 12abc gives 1, not 12.
    WriteAll(path, "[Zarn]\nA=5\nB=abc\nC=0x06\nD=$1F\nE=-9\nF=0X10\nG=12abc\nH=\nI= 7 \n");
    ProfileFile ini(path);
    const struct {
        const char *key;
        int expected;
    } cases[] = {{"A", 5}, {"B", 1}, {"C", 6}, {"D", 31}, {"E", -9}, {"F", 16}, {"G", 1}, {"H", 1}, {"I", 7}};
    for (const auto &c : cases)
        EXPECT_EQ(ini.readInteger("Zarn", c.key, 1), c.expected) << c.key;
    EXPECT_TRUE(ini.readBool("Zarn", "A", false));   // any non-zero value
    EXPECT_FALSE(ini.readBool("Zarn", "B", false));  // not a number: the default
    EXPECT_TRUE(ini.readBool("Zarn", "B", true));
}

TEST_F(ProfileFileTest, TextsAreCutAt2047Characters)
{
    WriteAll(path, "[Zarn]\nLong=" + QByteArray(3000, 'x') + "\n");
    EXPECT_EQ(ProfileFile(path).readString("Zarn", "Long", {}).size(), 2047);
}

// A replaced line takes the caller's spelling of the key (fontsize becomes FontSize), while the
// section header keeps its own. A new key goes after the section's last entry, before the blank
// line that parts it from the next section. Jump still lands in [Protocol] although [Ports] was
// added after it, and added lines take the file's CR LF endings.
TEST_F(ProfileFileTest, WritesInPlaceAtSectionEndOrAsNewSectionAndKeepsOtherLines)
{
    WriteAll(path, "; comment kept\r\n[Zarn]\r\nfontsize=8\r\nOther=x\r\n\r\n[Protocol]\r\nPause=16\r\n");
    ProfileFile ini(path);
    ASSERT_TRUE(ini.writeInteger("ZARN", "FontSize", 12));
    ASSERT_TRUE(ini.writeInteger("Zarn", "SignWidth", 24));
    ASSERT_TRUE(ini.writeInteger("Ports", "Dummy", 1));
    ASSERT_TRUE(ini.writeString("protocol", "Jump", "9"));
    EXPECT_EQ(ReadAll(path), QByteArray("; comment kept\r\n[Zarn]\r\nFontSize=12\r\nOther=x\r\nSignWidth=24\r\n\r\n"
                                        "[Protocol]\r\nPause=16\r\nJump=9\r\n[Ports]\r\nDummy=1\r\n"));
}

TEST_F(ProfileFileTest, AFailedWriteNamesTheFileAndLeavesItWhole)
{
    WriteAll(path, "[Zarn]\nFontSize=8\n");
    // Without write permission the write has to fail, and the old bytes must remain, neither
    // emptied nor half replaced.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QString error;
    EXPECT_FALSE(ProfileFile(path).writeInteger("Zarn", "FontSize", 12, &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray("[Zarn]\nFontSize=8\n"));

    // A folder that cannot exist: a file stands where it should be.
    WriteAll(dir.filePath("blocker"), "x");
    // Cleared so that the text checked next comes from the second failure.
    error.clear();
    EXPECT_FALSE(ProfileFile(dir.filePath("blocker/INNER.INI")).writeInteger("Zarn", "A", 1, &error));
    EXPECT_TRUE(error.contains("blocker")) << error.toStdString();
}

// The euro sign is what tells Windows-1252 from Latin-1: it is byte 0x80 here and has no place in
// Latin-1. The first write also creates the missing file, with plain LF endings.
TEST_F(ProfileFileTest, SingleByteTextIsWindows1252)
{
    ProfileFile ini(path);
    ASSERT_TRUE(ini.writeString("Zarn", "FontName", QString::fromUtf8("Caf\u00e9 \u20ac")));
    EXPECT_EQ(ReadAll(path), QByteArray("[Zarn]\nFontName=Caf\xE9 \x80\n"));
    EXPECT_EQ(ini.readString("Zarn", "FontName", {}), QString::fromUtf8("Caf\u00e9 \u20ac"));
}

// A settings file that an editor saved in UTF-16 or UTF-8 with its mark is read in it and
// written back in it, never turned into a file of mixed encodings.
TEST_F(ProfileFileTest, AFileWithAByteOrderMarkKeepsItsEncoding)
{
    const QString text = QStringLiteral("[Zarn]\r\nFontName=Caf\u00e9\r\nSignWidth=20\r\n");
    for (auto encoding : {MessageEncoding::Utf16LE, MessageEncoding::Utf16BE, MessageEncoding::Utf8}) {
        WriteAll(path, TextCodec::Encode(text, encoding));
        ProfileFile ini(path);
        EXPECT_EQ(ini.readInteger("Zarn", "SignWidth", 16), 20);
        EXPECT_EQ(ini.readString("Zarn", "FontName", {}), QStringLiteral("Caf\u00e9"));
        ASSERT_TRUE(ini.writeInteger("Zarn", "SignWidth", 24));
        ASSERT_TRUE(ini.writeString("Protocol", "Jump", QStringLiteral("9")));
        // Comparing the whole file catches a new section appended as single bytes after UTF-16
        // text, and a byte order mark lost or written twice.
        EXPECT_EQ(ReadAll(path),
                  TextCodec::Encode(QStringLiteral("[Zarn]\r\nFontName=Caf\u00e9\r\nSignWidth=24\r\n"
                                                   "[Protocol]\r\nJump=9\r\n"),
                                    encoding));
    }
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        ResetSettings();
    }
};

// With no file present, LoadSettings must yield the defaults, and the exit write must spell them
// out in a fixed order, with switches as 0 or 1. CommIP and TimeSendOn are not among the keys
// written at exit.
TEST_F(SettingsTest, FirstRunHasEveryDefaultAndExitWritesTheImpliedFile)
{
    LoadSettings();
    EXPECT_TRUE(StartTipFlag);
    EXPECT_EQ(FontSize, 10);
    EXPECT_EQ(FontColor, -9);
    EXPECT_EQ(FontName, QStringLiteral("System"));
    EXPECT_EQ(SignWidth, 16);
    EXPECT_EQ(CommPort, 1);
    EXPECT_EQ(CommBaud, 3);
    EXPECT_EQ(CommIP, QStringLiteral("0.0.0.0"));
    EXPECT_FALSE(TimeEnable || DateEnable || CTScroller || TimeSendOn);
    EXPECT_EQ(PreviewDelay, 0);
    EXPECT_EQ(ProtocolCodes[pcActivateSign], 4);
    EXPECT_EQ(ProtocolCodes[pcClearMessage], 24);
    EXPECT_EQ(ProtocolSequences[0].Count, 3);

    ASSERT_TRUE(SaveSettingsAtExit());
    EXPECT_EQ(ReadAll(Zarn2IniPath()),
              QByteArray("[Zarn]\nFontColor=-9\nFontSize=10\nFontName=System\nSignWidth=16\nTimeEnable=0\n"
                         "DateEnable=0\nCTScroller=0\nCommPort=1\nCommBaud=3\nPreviewDelay=0\n"
                         "[Protocol]\nActivateSign=4\nSignAddress=7\nMessageNumber=10\nSignRun=18\n"
                         "ScrollSpeed=25\nSetTime=22\nSetDate=67\nTime=22\nDate=3\nPause=16\nCenter=2\n"
                         "Freeze=27\nJump=9\nUp=11\nDown=14\nWipe=31\nBlink=29\nOpen=30\nWideToggle=28\n"
                         "FlashToggle=15\nClearMessage=24\nSetScrollSpeed=027 083 066 \n"
                         "SetFlashRate=027 083 069 \n"));
    EXPECT_FALSE(QFile::exists(ZarnIniPath())); // ZARN.INI is written only by its own commands
}

TEST_F(SettingsTest, ValuesSurviveARestart)
{
    LoadSettings();
    FontSize = 14;
    FontName = "Courier New";
    SignWidth = 24;
    TimeEnable = true;
    CommPort = 10;
    CommBaud = 6;
    PreviewDelay = 150;
    // 300 does not fit in a byte; a code cut to eight bits would come back as 44.
    ProtocolCodes[pcJump] = 300;
    ProtocolSequences[1] = ReadProtocolSequence("001 002");
    ASSERT_TRUE(SaveSettingsAtExit());
    // Set after the exit write, so that these two values can survive only through the two saves
    // that follow.
    CommIP = "127.0.0.7";
    TimeSendOn = true;
    ASSERT_TRUE(SaveCommSettings());
    ASSERT_TRUE(SaveTimeConst());

    // Without this reset the checks below would pass on values still in memory, even if nothing
    // had been stored.
    ResetSettings();
    LoadSettings();
    EXPECT_EQ(FontSize, 14);
    EXPECT_EQ(FontName, QStringLiteral("Courier New"));
    EXPECT_EQ(SignWidth, 24);
    EXPECT_TRUE(TimeEnable);
    EXPECT_EQ(CommPort, 10);
    EXPECT_EQ(CommBaud, 6);
    EXPECT_EQ(CommIP, QStringLiteral("127.0.0.7"));
    EXPECT_TRUE(TimeSendOn);
    EXPECT_EQ(PreviewDelay, 150);
    EXPECT_EQ(ProtocolCodes[pcJump], 300);
    EXPECT_EQ(ProtocolSequences[1], ReadProtocolSequence("001 002"));
}

TEST_F(SettingsTest, StoredTextsReadAsTheRulesSay)
{
    QDir().mkpath(SettingsFolder());
    // Each entry strains one rule: 5 counts as true, abc falls back to port 1, 0x06 reads as 6,
    // and an address of 60 characters is cut to 40. An empty sequence stays empty instead of
    // taking its default of three values, and a fourth group is kept.
    WriteAll(Zarn2IniPath(), "[zarn]\nTimeEnable=5\nCommPort=abc\nCommBaud=0x06\nCommIP=" + QByteArray(60, '1') +
                                 "\n[Protocol]\nSetFlashRate=\nSetScrollSpeed=027 083 066 065\n");
    WriteAll(ZarnIniPath(), "[Zarn]\nStartTip=0\n");
    LoadSettings();
    EXPECT_TRUE(TimeEnable);
    EXPECT_EQ(CommPort, 1);
    EXPECT_EQ(CommBaud, 6);
    EXPECT_EQ(CommIP.size(), 40);
    EXPECT_FALSE(StartTipFlag);
    EXPECT_EQ(ProtocolSequences[0].Count, 4);
    EXPECT_EQ(ProtocolSequences[1].Count, 0);
    // Nothing changed: the exit write leaves the file's own texts as they are.
    ASSERT_TRUE(SaveSettingsAtExit());
    EXPECT_TRUE(ReadAll(Zarn2IniPath()).contains("\nSetFlashRate=\n"));
    EXPECT_TRUE(ReadAll(Zarn2IniPath()).contains("\nSetScrollSpeed=027 083 066 065\n"));
    // CommPort was loaded as 1, yet the text abc stays: writing unchanged values back would
    // replace what the user typed.
    EXPECT_TRUE(ReadAll(Zarn2IniPath()).contains("\nCommPort=abc\n"));
    // Now the value differs from the stored one (three groups against four), so its line is
    // rewritten in the program's own form, with a space after the last group.
    ProtocolSequences[0] = ReadProtocolSequence("027 083 066");
    ASSERT_TRUE(SaveSettingsAtExit());
    EXPECT_TRUE(ReadAll(Zarn2IniPath()).contains("\nSetScrollSpeed=027 083 066 \n"));
}

// Groups are found by position, not by separator: they start at 0, 4, 8 and so on, and the
// character between them may be anything. So "27 083" gives 27 from position 0 and 83 from
// position 4, the 0 at position 3 being passed over. A group that does not start with a digit ends
// the reading, and at most ten values are taken.
TEST(ProtocolSequence, ReadsGroupsAtEveryFourthPosition)
{
    const struct {
        const char *text;
        std::vector<int> values;
    } cases[] = {
        {"027 083 066", {27, 83, 66}},
        {"027 083 066 065", {27, 83, 66, 65}},
        {"x027", {}},
        {"", {}},
        {"001,002;003", {1, 2, 3}},
        {"001 002 003 004 005 006 007 008 009 010 011 012", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"27 083", {27, 83}}, // a short group keeps the digits it has; start-up goes on
    };
    for (const auto &c : cases) {
        const TProtocolSequence seq = ReadProtocolSequence(c.text);
        // The counts must agree before the values are compared, since the loop below would
        // otherwise look at entries that were never filled.
        ASSERT_EQ(seq.Count, int(c.values.size())) << c.text;
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(seq.Values[i], c.values[i]) << c.text;
    }
    EXPECT_EQ(WriteProtocolSequence(ReadProtocolSequence("027 083 069")), QStringLiteral("027 083 069 "));
    EXPECT_EQ(WriteProtocolSequence({}), QString());
}

// Without an entry, port n maps to /dev/ttyS(n-1), so port 8 is ttyS7. An entry in [Ports]
// overrides that for its own port alone, and it takes effect without LoadSettings being called.
TEST_F(SettingsTest, SerialPortsNameDevicesThroughThePortsSection)
{
    EXPECT_EQ(SerialDeviceFor(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(SerialDeviceFor(8), QStringLiteral("/dev/ttyS7"));
    QDir().mkpath(SettingsFolder());
    WriteAll(Zarn2IniPath(), "[Ports]\nCOM3=/dev/ttyUSB0\n");
    EXPECT_EQ(SerialDeviceFor(3), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(SerialDeviceFor(2), QStringLiteral("/dev/ttyS1"));
}

} // namespace
