// SPDX-License-Identifier: MIT
// Files that come from outside: only regular files within a size are read, whoever reads them;
// the settings are changed by one writer at a time and only their owner may read them.
#include "core/batchsend.h"
#include "core/inputfile.h"
#include "core/messagefile.h"
#include "core/profilefile.h"
#include "core/programobjects.h"
#include "core/schedule.h"
#include "core/settings.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::ReadAll;
using testsupport::WriteAll;

namespace {

// What each reader says about the file at path; empty when it read it.
struct Reader {
    // Labels the failure trace and makes the name of the oversized file differ from reader to
    // reader, as in big-batch.
    const char *name;
    // Picks the size limit for the oversized file, and exempts the settings reader from having to
    // name the file in its message.
    InputFile::Kind kind;
    std::function<QString(const QString &)> read;
};

// Brings four interfaces to one signature, so a single loop can put the same bad files to every
// reader. Each lambda turns success into an empty string and failure into the reader's own error
// text. A reader added to this table is covered by the refusal test without further work.
std::vector<Reader> readers()
{
    return {
        {"message", InputFile::Kind::Message,
         [](const QString &p) {
             // The document is scratch for one call. Only the error text leaves the lambda, so
             // nothing from one bad file can carry over to the next.
             MessageDocument doc;
             QString error;
             return MessageFile::Read(p, doc, &error) ? QString() : error;
         }},
        {"schedule", InputFile::Kind::Schedule,
         [](const QString &p) {
             TScheduleTable table{};
             QString error;
             return Schedule::Read(p, table, &error) ? QString() : error;
         }},
        {"batch", InputFile::Kind::Batch,
         [](const QString &p) {
             MessageDocument doc;
             QString error;
             return BatchSend::Read(p, doc, &error) ? QString() : error;
         }},
        {"settings", InputFile::Kind::Settings,
         [](const QString &p) { return ProfileFile(p).readProblem(); }},
    };
}

// Gives each test its own temporary folder, which QTemporaryDir removes with its contents when the
// fixture is destroyed. Tests may therefore leave FIFOs, links and lock files behind in it.
class OutsideFiles : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Only builds the name; nothing is created. A nested name such as velmar/ZARN.INI works too,
    // but its folder need not exist.
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(OutsideFiles, FifosDevicesFoldersAndOversizedFilesAreRefusedAtOnceByEveryReader)
{
    // A FIFO with no writer would block an open for good; /dev/zero never ends.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    // The device is reached through a symbolic link, so a reader has to judge the target and not
    // the link. The expected message names a character device.
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero")));
    QDir(dir.path()).mkdir("folder");
    for (const Reader &r : readers()) {
        SCOPED_TRACE(r.name);
        // One byte beyond the limit of its kind, sparse so it costs nothing.
        const QString big = path(QStringLiteral("big-%1").arg(QLatin1String(r.name)));
        // Declared outside the case table because the same file is reopened below and cut back to
        // the exact limit.
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(InputFile::Limit(r.kind) + 1));
        f.close();
        // Each reason is a fragment that has to occur in the reader's message. For the oversized
        // file it is taken from the middle of the sentence, since the figures around it differ
        // with the kind.
        const struct {
            QString file;
            const char *why;
        } cases[] = {{path("fifo"), "a FIFO, not a regular file"},
                     {path("zero"), "a character device, not a regular file"},
                     {path("folder"), "a folder, not a file"},
                     {big, "bytes, and a"}};
        for (const auto &c : cases) {
            const QString said = r.read(c.file);
            EXPECT_TRUE(said.contains(QLatin1String(c.why)))
                << c.file.toStdString() << ": " << said.toStdString();
            if (r.kind != InputFile::Kind::Settings) // the settings reader's caller names the file
                EXPECT_TRUE(said.contains(c.file)) << said.toStdString();
        }
        // At the limit itself the file is read (and then judged by its content).
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(InputFile::Limit(r.kind)));
        f.close();
        // Only the complaint about size is ruled out. The file holds nothing but zero bytes, so a
        // reader may still refuse it for its content.
        EXPECT_FALSE(r.read(big).contains("bytes, and a")) << r.read(big).toStdString();
    }
}

TEST_F(OutsideFiles, GlyphPicturesThatAreNotFilesLeaveThePreviewWithoutThem)
{
    // The two picture names get different obstacles: a FIFO that would block on opening and a
    // device that would never stop delivering. The load has to get past both and return.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("Normal.bmp")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", path("Wide.bmp")));
    // Has to come before the load, which looks for the two pictures in this folder.
    ZarnGlob::SetProgramDir(dir.path());
    EXPECT_FALSE(ZarnGlob::LoadGlyphPictures());
    // The load does not just report failure: both pictures stay null, so no half-read image is
    // left for the preview to draw.
    EXPECT_TRUE(ZarnGlob::NormalGlyphs.isNull());
    EXPECT_TRUE(ZarnGlob::WideGlyphs.isNull());
}

TEST_F(OutsideFiles, SettingsThatAreAFifoReadAsDefaultsAndAreNeverWrittenOver)
{
    testsupport::IsolateSettings();
    // mkfifo does not create parent folders, so the settings folder must be there first.
    QDir().mkpath(ZarnGlob::SettingsFolder());
    ASSERT_EQ(::mkfifo(QFile::encodeName(ZarnGlob::Zarn2IniPath()).constData(), 0600), 0);
    ZarnGlob::LoadSettings();
    // With nothing readable in the file the sign width is the default, 16.
    EXPECT_EQ(ZarnGlob::SignWidth, 16);
    EXPECT_TRUE(ZarnGlob::SettingsReadProblem().contains("FIFO"))
        << ZarnGlob::SettingsReadProblem().toStdString();
    QString error;
    // The exit write has to refuse as well, and say why. Otherwise the defaults loaded above would
    // replace settings that were never read.
    EXPECT_FALSE(ZarnGlob::SaveSettingsAtExit(&error));
    EXPECT_TRUE(error.contains("FIFO")) << error.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(ZarnGlob::Zarn2IniPath()).constData(), &st), 0);
    // A writer that renamed a new file over the path would leave a regular file here, so this
    // proves that the FIFO itself is still in place.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Returns the permission bits along with the setuid, setgid and sticky bits, without the file
// type. A failed stat gives mode_t(-1), which lies above 07777 and so can't be mistaken for an
// expected mode.
mode_t modeOf(const QString &p)
{
    struct stat st {};
    return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

TEST_F(OutsideFiles, OnlyTheOwnerMayReadTheSettingsAndNoTemporaryFileOutlivesAWriter)
{
    testsupport::IsolateSettings();
    const QString folder = ZarnGlob::SettingsFolder();
    // The folder must not exist yet, or its mode would show what somebody else created and not
    // what the writer sets.
    ASSERT_FALSE(QFileInfo::exists(folder));
    // This mask takes away only the write bits of group and others: a file asked for with 0666
    // would end up as 0644. The 0600 expected below therefore has to come from the writer. The old
    // mask is kept because the mask belongs to the whole process.
    const mode_t oldMask = ::umask(022);
    ASSERT_TRUE(ZarnGlob::SaveStartTip());
    ASSERT_TRUE(ZarnGlob::SaveSettingsAtExit());
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(ZarnGlob::ZarnIniPath()), 0600u);
    EXPECT_EQ(modeOf(ZarnGlob::Zarn2IniPath()), 0600u);

    // A file an older version made readable by all, and the copy a writer killed part-way left
    // with the hashes in it: the next write mends the one and removes the other.
    ASSERT_TRUE(QFile::setPermissions(ZarnGlob::ZarnIniPath(), QFile::ReadOwner | QFile::WriteOwner |
                                                                   QFile::ReadGroup | QFile::ReadOther));
    // The settings name followed by .velmar- and six characters is the form of temporary name that
    // the next write clears away.
    const QString stale = ZarnGlob::ZarnIniPath() + ".velmar-Ab12Cd";
    WriteAll(stale, "[Zarn]\r\nCommType=$v1$...\r\n");
    // Starts with the settings name too but lacks the .velmar- part, so it shows that the cleaning
    // does not go by the common beginning alone.
    const QString notOurs = ZarnGlob::ZarnIniPath() + ".backup";
    WriteAll(notOurs, "kept");
    ASSERT_TRUE(ZarnGlob::SaveStartTip());
    ::umask(oldMask);
    EXPECT_EQ(modeOf(ZarnGlob::ZarnIniPath()), 0600u);
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_EQ(ReadAll(notOurs), "kept");
    // Hidden files are listed as well, so a leftover whose name starts with a dot would be
    // noticed.
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    // The lock files are expected to stay after the writes. In sorted order ZARN.INI.lock comes
    // before ZARN2.INI because the dot sorts before the 2.
    EXPECT_EQ(left,
              (QStringList{"ZARN.INI", "ZARN.INI.backup", "ZARN.INI.lock", "ZARN2.INI", "ZARN2.INI.lock"}));
}

TEST_F(OutsideFiles, TheExitWriteIsOneReplaceInTheOrderOfTheKeys)
{
    testsupport::IsolateSettings();
    // Starts from the defaults, so that the width set next is the one value that differs in the
    // expected text.
    ZarnGlob::ResetSettings();
    ZarnGlob::SignWidth = 24;
    ASSERT_TRUE(ZarnGlob::SaveSettingsAtExit());
    const QByteArray ini = ReadAll(ZarnGlob::Zarn2IniPath());
    EXPECT_TRUE(ini.startsWith("[Zarn]\nFontColor=-9\nFontSize=10\nFontName=System\nSignWidth=24\n"))
        << ini.toStdString();
    EXPECT_LT(ini.indexOf("CommBaud=3\n[Protocol]\nActivateSign=4\n"), ini.indexOf("PreviewDelay=0"));
    EXPECT_TRUE(ini.endsWith("SetFlashRate=027 083 069 \n")) << ini.toStdString();
}

// Two processes that change the settings at once both keep every change: each writes its own
// keys, one read-modify-replace per key, while the other does the same.
constexpr int KeysPerWriter = 40;

// The child half of the test below, which starts this same program with two environment variables
// set. In an ordinary run they are absent and the test skips itself.
TEST(SettingsWriter, WritesItsKeys)
{
    const QByteArray prefix = qgetenv("VELMAR_TEST_WRITER");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by TwoWritersAtOnceLoseNothing";
    ProfileFile ini(QString::fromLocal8Bit(qgetenv("VELMAR_TEST_INI")));
    // Key and value go together: prefix A writes A0=0 up to A39=39. The prefixes keep the writers'
    // keys apart, so a missing key can only mean a lost write.
    for (int i = 0; i < KeysPerWriter; ++i) {
        QString error;
        ASSERT_TRUE(ini.writeInteger("Zarn", QString::fromLatin1(prefix) + QString::number(i), i, &error))
            << error.toStdString();
    }
}

TEST_F(OutsideFiles, TwoWritersAtOnceLoseNothing)
{
    // The velmar folder is not created here, so the first writes also have to make it, possibly at
    // the same moment.
    const QString ini = path("velmar/ZARN.INI");
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const char *prefix : {"A", "B", "C"}) {
        // QProcess can be neither copied nor moved, so the vector holds pointers.
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELMAR_TEST_WRITER", prefix);
        env.insert("VELMAR_TEST_INI", ini);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        // start returns without waiting for the child to finish, which lets the three writers
        // overlap. The filter limits each child to the writing test; without it the child would
        // run this test too and start children of its own.
        p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SettingsWriter.WritesItsKeys"});
        writers.push_back(std::move(p));
    }
    for (auto &p : writers) {
        ASSERT_TRUE(p->waitForFinished(60000));
        // A skipped test also exits with 0, so this alone does not prove that anything was
        // written. The count of keys below does.
        EXPECT_EQ(p->exitCode(), 0);
    }
    const ProfileFile file(ini);
    // Counts over 3 × 40 = 120 keys. An absent key reads as -1, which equals none of the values 0
    // to 39, so it is counted like a wrong one.
    int missing = 0;
    for (const char *prefix : {"A", "B", "C"})
        for (int i = 0; i < KeysPerWriter; ++i)
            missing += file.readInteger("Zarn", QLatin1String(prefix) + QString::number(i), -1) != i;
    EXPECT_EQ(missing, 0) << "keys lost to a writer that read the file before another's change";
}

// One run of the window, as far as its settings go: it reads them at its start, then takes
// lines from standard input: "Key=value" changes a setting in memory, "comm" saves the route as
// Communications Setup's OK does, "exit" makes the exit write and ends.
TEST(SettingsRun, ChangesWhatItIsTold)
{
    const QByteArray config = qgetenv("VELMAR_TEST_SETTINGS_RUN");
    if (config.isEmpty())
        GTEST_SKIP() << "run by TheWindowClosedLastKeepsWhatOthersSaved";
    qputenv("XDG_CONFIG_HOME", config);
    using namespace ZarnGlob;
    const std::map<std::string, int *> numbers = {
        {"CommPort", &CommPort}, {"CommBaud", &CommBaud}, {"SignWidth", &SignWidth}, {"FontSize", &FontSize}};
    LoadSettings();
    std::printf("@ready\n");
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
        QString error;
        if (line == "exit") {
            ASSERT_TRUE(SaveSettingsAtExit(&error)) << error.toStdString();
            return;
        }
        if (line == "comm") {
            ASSERT_TRUE(SaveCommSettings(&error)) << error.toStdString();
        } else {
            const auto eq = line.find('=');
            ASSERT_NE(eq, std::string::npos) << line;
            *numbers.at(line.substr(0, eq)) = std::stoi(line.substr(eq + 1));
        }
        std::printf("@done\n");
        std::fflush(stdout);
    }
    FAIL() << "standard input ended before exit";
}

// Two windows on one settings folder and an editor: the window closed last writes only what it
// changed, so the route saved in the other and the edit made meanwhile stay.
TEST_F(OutsideFiles, TheWindowClosedLastKeepsWhatOthersSaved)
{
    const QString config = testsupport::IsolateSettings();
    QDir().mkpath(ZarnGlob::SettingsFolder());
    const QString ini = ZarnGlob::Zarn2IniPath();
    WriteAll(ini, "[Zarn]\nFontSize=10\nSignWidth=16\nCommPort=1\nCommBaud=3\n");

    // The run's own answers begin with "@"; the test framework's lines go by.
    struct Run {
        QProcess process;
        bool await(const QByteArray &answer)
        {
            for (;;) {
                while (!process.canReadLine())
                    if (!process.waitForReadyRead(30000))
                        return false;
                if (process.readLine() == '@' + answer + '\n')
                    return true;
            }
        }
        bool tell(const char *line)
        {
            process.write(QByteArray(line) + '\n');
            return std::strcmp(line, "exit") == 0 ? process.waitForFinished(30000) : await("done");
        }
    };
    Run first, last;
    for (Run *run : {&first, &last}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELMAR_TEST_SETTINGS_RUN", config);
        run->process.setProcessEnvironment(env);
        run->process.setReadChannel(QProcess::StandardOutput);
        run->process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run->process.start(QCoreApplication::applicationFilePath(),
                           {"--gtest_filter=SettingsRun.ChangesWhatItIsTold"});
        ASSERT_TRUE(run->process.waitForStarted(30000));
    }
    for (Run *run : {&first, &last})
        ASSERT_TRUE(run->await("ready"));

    // COM3 at 9600 in the first window, then an edit from outside, without any lock.
    ASSERT_TRUE(first.tell("CommPort=3"));
    ASSERT_TRUE(first.tell("CommBaud=6"));
    ASSERT_TRUE(first.tell("comm"));
    WriteAll(ini, ReadAll(ini).replace("FontSize=10", "FontSize=14"));
    ASSERT_TRUE(first.tell("exit"));
    // The window closed last changed the sign's width only.
    ASSERT_TRUE(last.tell("SignWidth=24"));
    ASSERT_TRUE(last.tell("exit"));
    EXPECT_EQ(first.process.exitCode(), 0);
    EXPECT_EQ(last.process.exitCode(), 0);

    const ProfileFile file(ini);
    EXPECT_EQ(file.readInteger("Zarn", "CommPort", -1), 3);
    EXPECT_EQ(file.readInteger("Zarn", "CommBaud", -1), 6);
    EXPECT_EQ(file.readInteger("Zarn", "FontSize", -1), 14);
    EXPECT_EQ(file.readInteger("Zarn", "SignWidth", -1), 24);
    // Keys neither had in the file are filled in with what each run held.
    EXPECT_EQ(file.readInteger("Protocol", "ActivateSign", -1), 4);
}

} // namespace
