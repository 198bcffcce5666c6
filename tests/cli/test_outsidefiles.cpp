// SPDX-License-Identifier: MIT
// What velmarctl reads from outside: FIFOs, devices and oversized files are refused at once, a
// zero character refuses the file with where it stands, and nothing sent is never "done".
#include "core/batchsend.h"
#include "core/inputfile.h"
#include "core/profilefile.h"
#include "core/settings.h"
#include "support/testsupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testsupport::ProcessResult;

namespace {

// Runs velmarctl as a child process on input it has to refuse and judges it by exit status,
// standard error and standard output. A test first writes its files into the fixture's temporary
// directory, then passes their full paths to the program, directly or inside a batch file. Status
// 2 stands for input that was refused, status 1 for a run that ended with nothing sent. Settings
// are isolated before each test, because one test stores a protocol code that would spoil the
// frames of the others.
class OutsideFilesCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        ASSERT_TRUE(dir.isValid());
    }
    // Returns the full path, because the child gets it as an argument and batch lines built from
    // it have to name the file whatever the working directory is.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString p = dir.filePath(name);
        testsupport::WriteAll(p, bytes);
        return p;
    }
    static ProcessResult ctl(const QStringList &args)
    {
        // Ten seconds is ages for a refusal, and a hang shows as exit -1.
        return testsupport::Run(QStringLiteral(VELMARCTL_PATH), args, {}, 10000);
    }
    QTemporaryDir dir;
};

TEST_F(OutsideFilesCli, EveryReaderRefusesFifosDevicesAndOversizedFilesAtOnce)
{
    const QString fifo = dir.filePath("fifo.msg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath("zero.msg");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    const QString big = dir.filePath("big.msg");
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(InputFile::MessageLimit + 1));
    f.close();
    const QList<QStringList> commands = {
        {"send", "--dry-run"},  {"encode"}, {"count"}, {"parse"}, {"check"}, {"batch", "--dry-run"},
        {"schedule", "--list"},
    };
    const struct {
        QString path;
        const char *says;
    } files[] = {{fifo, "FIFO"}, {zero, "character device"}, {big, "bytes, and a"}};
    for (const QStringList &command : commands)
        for (const auto &c : files) {
            const ProcessResult r = ctl(QStringList(command) << c.path);
            const std::string what = command.join(' ').toStdString() + " " + c.path.toStdString();
            EXPECT_EQ(r.exitCode, 2) << what << ": " << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(c.path.toUtf8()) && r.err.contains(c.says))
                << what << ": " << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty()) << what;
        }

    // A batch that names such a message file sends none of it.
    const QString bsd = file("fifo.bsd", BatchSend::ToString({fifo, 1, 1}).toUtf8() + "\r\n");
    const ProcessResult r = ctl({"batch", bsd, "--dry-run"});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("FIFO")) << r.err.toStdString();

    // Standard input that never ends is read up to the limit, then refused, by a command that
    // reads its file whole; send and encode read a line at a time and stop at the first zero.
    QProcess p;
    p.setStandardInputFile("/dev/zero");
    p.start(QStringLiteral(VELMARCTL_PATH), {"batch", "--dry-run", "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().contains("standard input")) << "the limit names where it was met";
    p.start(QStringLiteral(VELMARCTL_PATH), {"send", "--dry-run", "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().contains("-:1: holds a zero character")) << "send stops at the zero";
}

TEST_F(OutsideFilesCli, AZeroCharacterRefusesTheFileWithItsLineAndSendsNothing)
{
    const QByteArray cut("Scroll \\ONE\\.\r\nScroll \\T\0WO\\.\r\nScroll \\THREE\\.\r\n", 46);
    const QString msg = file("cut.msg", cut);
    for (const QStringList &args : {QStringList{"send", msg, "--dry-run"}, QStringList{"encode", msg},
                                    QStringList{"check", msg},
                                    QStringList{"send", msg, "--ip", "127.0.0.1"}}) {
        const ProcessResult r = ctl(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains((msg + ":2:").toUtf8())) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        // The last argument list names a real route, so this also shows that the file is refused
        // before any sending is announced.
        EXPECT_FALSE(r.err.contains("sending")) << r.err.toStdString();
    }
    // In a batch: the message file of a command, and the batch file itself.
    const QString good = file("good.msg", "Scroll \\OK\\.\r\n");
    const QString viaBatch = file(
        "a.bsd",
        (BatchSend::ToString({good, 1, 1}) + "\r\n" + BatchSend::ToString({msg, 2, 2}) + "\r\n").toUtf8());
    // The good message comes first in the batch, yet standard output must stay empty: a bad file
    // later in the list holds back the frames before it too.
    ProcessResult r = ctl({"batch", viaBatch, "--dry-run"});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains((msg + ":2").toUtf8())) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    const QString cutBatch =
        file("cut.bsd", BatchSend::ToString({good, 1, 1}).toUtf8() + QByteArray("\r\nSe\0nd", 7) +
                            BatchSend::ToString({good, 2, 2}).toUtf8() + "\r\n");
    r = ctl({"batch", cutBatch, "--dry-run"});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains((cutBatch + ":2:").toUtf8())) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

TEST_F(OutsideFilesCli, NothingSentIsNeverDone)
{
    // This file is never created, so the batch itself is readable but its one command has nothing
    // to send. That gives status 1, not the 2 of a refused file.
    const QString gone = dir.filePath("gone.msg");
    const QString allMissing = file("missing.bsd", BatchSend::ToString({gone, 1, 1}).toUtf8() + "\r\n");
    ProcessResult r = ctl({"batch", allMissing, "--ip", "127.0.0.1"});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("nothing was sent")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("done")) << r.err.toStdString();
    r = ctl({"batch", file("empty.bsd", ""), "--ip", "127.0.0.1"});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();

    // A protocol code whose low byte is zero ends the frame at its first byte.
    ProfileFile(ZarnGlob::Zarn2IniPath()).writeInteger("Protocol", "ActivateSign", 256);
    r = ctl({"send", file("one.msg", "Scroll \\ONE\\.\r\n"), "--ip", "127.0.0.1"});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Nothing could be sent: the frame's first byte is zero"))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("done")) << r.err.toStdString();
}

TEST_F(OutsideFilesCli, ABatchFileInUtf8WithoutAMarkNamesItsFilesAsWritten)
{
    // The name holds two letters of two UTF-8 bytes each. Read as Latin-1 they would become four
    // characters and name a file that does not exist.
    const QString msg = file(QString::fromUtf8("caf\xc3\xa9 \xd0\xb4.msg"), "Scroll \\ONE\\.\r\n");
    const QString bsd = file("utf8.bsd", BatchSend::ToString({msg, 1, 2}).toUtf8() + "\r\n");
    const ProcessResult r = ctl({"batch", bsd, "--dry-run"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("does not exist")) << r.err.toStdString();
    EXPECT_FALSE(r.out.isEmpty());
}

} // namespace
