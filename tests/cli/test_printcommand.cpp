// SPDX-License-Identifier: MIT
#include "core/messagefile.h"
#include "core/profilefile.h"
#include "core/settings.h"
#include "support/printqueue.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using printqueue::CupsPdf;
using printqueue::PrintedJob;
using testsupport::ProcessResult;

namespace {

// Prints through real CUPS queues and reads the finished jobs back as text, both for the print
// command and for sending commands that take a printer as their route. One CupsPdf object serves
// the whole suite, and tests that need its queues are skipped when it could not be set up. Because
// the queues are shared, a test picks out its own jobs by text that no other test prints: the path
// of its message or the bytes of its frame. Tests of refusals name queues that do not exist and so
// run without it.
ProcessResult ctl(const QStringList &args)
{
    return testsupport::Run(QStringLiteral(VELMARCTL_PATH), args);
}

class PrintCommand : public ::testing::Test {
protected:
    static void SetUpTestSuite() { cupsPdf = std::make_unique<CupsPdf>(); }
    // Releases the shared object when the suite ends instead of leaving it to the destruction of
    // statics at program exit.
    static void TearDownTestSuite() { cupsPdf.reset(); }
    void SetUp() override { testsupport::IsolateSettings(); }
    // The path appears in the heading of the listing, so the process number and the temporary
    // directory in it identify the job. A second call in the same test overwrites the file, so the
    // earlier message must have been used by then.
    QString message(const QStringList &lines)
    {
        const QString path =
            dir.filePath(QStringLiteral("listing%1.msg").arg(QCoreApplication::applicationPid()));
        EXPECT_TRUE(MessageFile::Write(path, {lines, MessageEncoding::SingleByte}));
        return path;
    }
    static std::unique_ptr<CupsPdf> cupsPdf;
    QTemporaryDir dir;
};
std::unique_ptr<CupsPdf> PrintCommand::cupsPdf;

} // namespace

TEST_F(PrintCommand, PrintsTheListingOnTheNamedQueue)
{
    if (!cupsPdf->Ok())
        GTEST_SKIP() << cupsPdf->Why().toStdString();
    const QString msg = message({QStringLiteral("Scroll text one"), QStringLiteral("Jump text two")});
    const ProcessResult r = ctl({"print", msg, "--printer", CupsPdf::Queue});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    // The filter looks for the full path, which leaves out jobs that other tests put on the same
    // queue.
    const auto jobs = cupsPdf->Jobs(1, [&](const PrintedJob &j) { return j.Text.contains(msg); });
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].Queue, QString::fromLatin1(CupsPdf::Queue));
    EXPECT_EQ(jobs[0].Pages, 1);
    EXPECT_TRUE(jobs[0].Text.startsWith(msg + QStringLiteral(" Page 1\nScroll text one\nJump text two\n")))
        << jobs[0].Text.toStdString();
}

TEST_F(PrintCommand, AQueueThatRefusesJobsFailsThePrintAndTheSend)
{
    if (!cupsPdf->Ok())
        GTEST_SKIP() << cupsPdf->Why().toStdString();
    const QString shut = QStringLiteral("VelmarTestCtlShut%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(cupsPdf->AddQueue(shut)) << cupsPdf->Why().toStdString();
    // The queue exists but turns jobs away, which is a different failure from a name that is not
    // there.
    printqueue::Output(QStringLiteral("cupsreject"), {shut});
    const QString msg = message({QStringLiteral("x")});
    // The queues are tried in turn: the first one still prints.
    for (const QStringList &args : {QStringList{"print", msg, "--printer", shut},
                                    QStringList{"activate", "--address", "4", "--number", "4", "--printer",
                                                CupsPdf::Queue, "--printer", shut}}) {
        const ProcessResult r = ctl(args);
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_TRUE(QString::fromLocal8Bit(r.err).contains(shut + QStringLiteral("\" is not accepting jobs")))
            << r.err.toStdString();
    }
    // Each byte is printed as a star and two characters, one per half byte, counted up from '0'.
    // Ten therefore shows as ':', and 0a becomes "*0:". Address 4 is sent as the digits 004, so 30
    // 30 34, and number 4 as 04, so 30 34. The other printing test uses 2 and 5, which keeps their
    // jobs apart.
    const auto jobs = cupsPdf->Jobs(1, [](const PrintedJob &j) {
        return j.Text.contains(QStringLiteral("\n*04*07*30*30*34*0:*30*34*12\n"));
    });
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].Queue, QString::fromLatin1(CupsPdf::Queue));
}

TEST_F(PrintCommand, RefusesBadUsageAndReportsAPrinterThatIsNotThere)
{
    const QString msg = message({QStringLiteral("x")});
    // Status 2 means the arguments or the file were refused, status 1 that the printer failed. The
    // fragment "rinter" leaves out the first letter so that it matches with a capital or without.
    struct Case {
        QStringList args;
        int status;
        const char *says;
    } cases[] = {
        {{"print"}, 2, "exactly one FILE"},
        {{"print", msg, msg}, 2, "exactly one FILE"},
        {{"print", msg, "--printer"}, 2, "--printer needs a value"},
        {{"print", msg, "--printer="}, 2, "--printer takes"},
        {{"print", msg, "--copies", "2"}, 2, "--copies"},
        {{"print", dir.filePath("missing.msg")}, 2, "missing.msg"},
        {{"print", msg, "--printer", "VelmarNoSuchQueue"}, 1, "rinter"},
    };
    for (const Case &c : cases) {
        const ProcessResult r = ctl(c.args);
        EXPECT_EQ(r.exitCode, c.status) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
    // An empty message prints nothing and that is no failure.
    const ProcessResult empty = ctl({"print", message({}), "--printer", "VelmarNoSuchQueue"});
    // The queue is the one that failed in the table above. Status 0 shows that an empty message
    // ends well even when its printer does not exist.
    EXPECT_EQ(empty.exitCode, 0) << empty.err.toStdString();
    EXPECT_TRUE(empty.err.contains("nothing printed")) << empty.err.toStdString();
}

TEST_F(PrintCommand, SendingCommandsPrintTheFrameOnEachPrinterInTheOrderGiven)
{
    if (!cupsPdf->Ok())
        GTEST_SKIP() << cupsPdf->Why().toStdString();
    // The two printers are given in the two spellings, with a separate value and with an equals
    // sign, so the order has to hold across both.
    const ProcessResult r = ctl({"activate", "--address", "2", "--number", "5", "--printer", CupsPdf::Queue2,
                                 "--printer=" + QString::fromLatin1(CupsPdf::Queue)});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const auto jobs = cupsPdf->Jobs(2, [](const PrintedJob &j) {
        return j.Text.contains(QStringLiteral("\n*04*07*30*30*32*0:*30*35*12\n"));
    });
    ASSERT_EQ(jobs.size(), 2);
    // Queue2 was named first, so its job must come first. Comparing by position is what checks the
    // order.
    EXPECT_EQ(jobs[0].Queue, QString::fromLatin1(CupsPdf::Queue2));
    EXPECT_EQ(jobs[1].Queue, QString::fromLatin1(CupsPdf::Queue));
    for (const PrintedJob &j : jobs) {
        EXPECT_TRUE(j.Text.startsWith(QStringLiteral("TOP FORM Page 1\n"))) << j.Text.toStdString();
        EXPECT_EQ(j.Pages, 2);
    }
}

TEST_F(PrintCommand, PrinterRouteFailuresAndConflicts)
{
    // The printer X need not exist: naming two routes is refused as bad usage with status 2,
    // whereas a lone unknown queue gives status 1.
    struct Case {
        QStringList args;
        int status;
        const char *says;
    } cases[] = {
        {{"activate", "--printer", "VelmarNoSuchQueue"}, 1, "VelmarNoSuchQueue"},
        {{"activate", "--printer", "X", "--com", "1"}, 2, "different routes"},
        {{"activate", "--printer", "X", "--ip", "127.0.0.1"}, 2, "different routes"},
        {{"activate", "--printer"}, 2, "--printer needs a value"},
        {{"activate", "--printer="}, 2, "--printer takes"},
    };
    for (const Case &c : cases) {
        const ProcessResult r = ctl(c.args);
        EXPECT_EQ(r.exitCode, c.status) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
    // The printer route of the settings has no printers to name without the dialog.
    ProfileFile(ZarnGlob::Zarn2IniPath()).writeInteger(QStringLiteral("Zarn"), QStringLiteral("CommPort"), 9);
    // Without a route on the command line the stored one applies, and the message must point to
    // the option that would name a printer. The setting still holds for the dry run below, whose
    // frame carries 1 both as address (30 30 31) and as number (30 31).
    const ProcessResult r = ctl({"activate"});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("--printer")) << r.err.toStdString();
    // A dry run needs no printer.
    EXPECT_EQ(ctl({"activate", "--dry-run"}).out, "04 07 30 30 31 0a 30 31 12\n");
}
