// SPDX-License-Identifier: MIT
// Saves that the filesystem refuses: the error names the file and the reason, and the file that was
// there before is left whole, with no half-written copy beside it.
#include "core/messagefile.h"
#include "core/profilefile.h"
#include "support/smallfilesystem.h"
#include "support/testsupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using testsupport::SmallFilesystem;

struct Refusal {
    const char *name;
    bool readOnly; // else full
    const char *reason;
};

class RefusedSave : public ::testing::TestWithParam<Refusal> {
protected:
    // Puts the old files on a fresh small filesystem, then fills it or makes it read-only.
    void SetUp() override
    {
        if (!fs.Ok())
            GTEST_SKIP() << fs.Why().toStdString();
        testsupport::WriteAll(fs.FilePath("old.msg"), OldMessage);
        testsupport::WriteAll(fs.FilePath("ZARN2.INI"), OldIni);
        if (GetParam().readOnly)
            ASSERT_TRUE(fs.MakeReadOnly()) << fs.Why().toStdString();
        else
            fs.Fill();
    }
    void expectOldFilesAlone()
    {
        EXPECT_EQ(testsupport::ReadAll(fs.FilePath("old.msg")), OldMessage);
        EXPECT_EQ(testsupport::ReadAll(fs.FilePath("ZARN2.INI")), OldIni);
        QStringList left = QDir(fs.Path()).entryList(QDir::Files | QDir::Hidden);
        left.removeAll("filler");
        left.sort();
        EXPECT_EQ(left, (QStringList{"ZARN2.INI", "old.msg"})) << "a copy was left behind";
    }

    static inline const QByteArray OldMessage = "Scroll \\old\\.\r\n";
    static inline const QByteArray OldIni = "[Zarn]\r\nSignWidth=24\r\n";
    SmallFilesystem fs;
};

TEST_P(RefusedSave, MessageFileKeepsTheOldOne)
{
    // A short message stays in the write buffer until the end; a long one is written as it goes.
    for (int lines : {200, 2000}) {
        const MessageDocument doc{QStringList(lines, QStringLiteral("Scroll \\a new line of the message\\.")),
                                  MessageEncoding::SingleByte};
        QString error;
        EXPECT_FALSE(MessageFile::Write(fs.FilePath("old.msg"), doc, &error)) << lines;
        EXPECT_TRUE(error.contains(fs.FilePath("old.msg"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(GetParam().reason), Qt::CaseInsensitive))
            << error.toStdString();
        expectOldFilesAlone();
    }
}

TEST_P(RefusedSave, SettingsFileKeepsItsValues)
{
    ProfileFile ini(fs.FilePath("ZARN2.INI"));
    QString error;
    EXPECT_FALSE(ini.writeString("Zarn", "FontName", QString(4000, u'x'), &error));
    EXPECT_TRUE(error.contains(fs.FilePath("ZARN2.INI"))) << error.toStdString();
    EXPECT_EQ(ini.readInteger("Zarn", "SignWidth", 0), 24);
    expectOldFilesAlone();
}

INSTANTIATE_TEST_SUITE_P(Filesystems, RefusedSave,
                         ::testing::Values(Refusal{"Full", false, "space"},
                                           Refusal{"ReadOnly", true, "read-only"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
