// SPDX-License-Identifier: MIT
// Saves that the filesystem refuses: the error names the file and the reason, and the file that was
// there before is left whole, with no half-written copy beside it.
#include "core/messagefile.h"
#include "core/profilefile.h"
#include "support/smallfilesystem.h"
#include "support/testsupport.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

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
        // The empty file that settings writers lock is no copy of anything.
        left.removeAll("ZARN2.INI.lock");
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

namespace {

// A settings file that is there but cannot be read is never rewritten from what little could be
// read of it: the write is refused with the reason and the file keeps every line. Read as another
// user, since permission bits do not stop root.
TEST(UnreadableSettings, AreLeftAsTheyAreAndTheWriteSaysWhy)
{
    const bool root = ::geteuid() == 0;
    if (root && QStandardPaths::findExecutable("setpriv").isEmpty())
        GTEST_SKIP() << "setpriv is needed to read the file as another user";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath("velmar");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray old = "[Zarn]\r\nStartTip=0\r\nCommType=kept\r\n";
    const QString ini = folder + "/ZARN.INI";
    testsupport::WriteAll(ini, old);
    // Everyone may replace files in the folder; nobody but root may read the file.
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                     QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                     QFile::ExeOther;
    QFile::setPermissions(home.path(), all);
    QFile::setPermissions(folder, all);
    QFile::setPermissions(ini, QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther);

    QString program = QStringLiteral(VELMARCTL_PATH);
    QStringList args{"password", "--master"};
    if (root) {
        args.prepend(program);
        args = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", "--"} + args;
        program = QStandardPaths::findExecutable("setpriv");
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", home.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    ASSERT_TRUE(p.waitForStarted());
    p.write("new secret\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(ini) && err.contains("cannot be read")) << err.toStdString();
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(testsupport::ReadAll(ini), old);
}

} // namespace
