// SPDX-License-Identifier: MIT
// A run that ends by a signal or a crash loses nothing: unsaved documents come back at the next
// start as recovery copies, and a signal still writes the settings. The window runs in a process
// of its own (this test binary, started again), which gets real signals.
#include "app/forms.h"
#include "app/mainform.h"
#include "core/endsignals.h"
#include "core/recoverystore.h"
#include "core/settings.h"
#include "documents/mdichild.h"
#include "gui/dialogseam.h"
#include "support/testsupport.h"
#include "whenshown.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QStringList Lines = {"Scroll \\UNSAVED\\.", "Pause 5"};

// Started by the tests below: a main window with one changed document and a changed setting,
// running until a signal ends it.
TEST(RecoveryChild, RunsAWindowWithUnsavedWorkUntilItEnds)
{
    if (qEnvironmentVariableIsEmpty("VELMAR_TEST_CHILD_CONFIG"))
        GTEST_SKIP() << "started by the tests of ending by signal";
    qputenv("XDG_CONFIG_HOME", qgetenv("VELMAR_TEST_CHILD_CONFIG"));
    qputenv("XDG_STATE_HOME", qgetenv("VELMAR_TEST_CHILD_STATE"));
    ZarnGlob::LoadSettings();
    ZarnGlob::StartTipFlag = false;
    TMainForm main;
    Forms::CreateForms(&main);
    // As the program's entry wires it.
    EndSignals endSignals;
    QObject::connect(&endSignals, &EndSignals::Received, &main, &TMainForm::EndBySignal);
    main.show();
    main.FileNewItemClick();
    TMDIChild *doc = main.ActiveMDIChild();
    ASSERT_NE(doc, nullptr);
    doc->SetLines(Lines);
    doc->hasChanged = true;
    ZarnGlob::SignWidth = 24; // written at exit only
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    QApplication::exec();
    Forms::DestroyForms();
}

class EndBySignal : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_CONFIG_HOME", config().toLocal8Bit());
        qputenv("XDG_STATE_HOME", state().toLocal8Bit());
        DialogSeam::Reset();
        DialogSeam::SetUnattended(true);
    }
    void TearDown() override
    {
        DialogSeam::SetUnattended(false);
        DialogSeam::Reset();
        testsupport::IsolateSettings();
    }
    QString config() const { return home.filePath("config"); }
    QString state() const { return home.filePath("state"); }

    // Starts the window process and waits until it has its changed document.
    void start(QProcess &p)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELMAR_TEST_CHILD_CONFIG", config());
        env.insert("VELMAR_TEST_CHILD_STATE", state());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=RecoveryChild.RunsAWindowWithUnsavedWorkUntilItEnds"});
        ASSERT_TRUE(p.waitForStarted(10000));
        QByteArray out;
        while (!out.contains("ready\n") && p.waitForReadyRead(20000))
            out += p.readAllStandardOutput();
        ASSERT_TRUE(out.contains("ready\n")) << out.toStdString() << p.readAllStandardError().toStdString();
    }
    static QStringList copies()
    {
        QStringList files;
        QDir root(RecoveryStore::Folder());
        for (const QString &session : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString &f : QDir(root.filePath(session)).entryList({"*.recovery"}, QDir::Files))
                files << root.filePath(session + u'/' + f);
        return files;
    }
    // The next start: the main window's first activation offers the copies back.
    std::unique_ptr<TMainForm> nextStart(QMessageBox::StandardButton answer)
    {
        ZarnGlob::LoadSettings();
        ZarnGlob::StartTipFlag = false;
        auto main = std::make_unique<TMainForm>();
        Forms::CreateForms(main.get());
        DialogSeam::QueueButton(answer);
        main->FormActivate();
        RecoveryStore::Session().Flush();
        return main;
    }
    QTemporaryDir home;
};

TEST_F(EndBySignal, TermHupAndIntWriteTheSettingsAndKeepTheDocumentForTheNextStart)
{
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sig);
        DialogSeam::Reset();
        QProcess p;
        start(p);
        // At once: well before the copy a change gets after a few seconds.
        ::kill(pid_t(p.processId()), sig);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit) << "ends by the signal, as if uncaught";
        EXPECT_TRUE(testsupport::ReadAll(ZarnGlob::Zarn2IniPath()).contains("SignWidth=24"));
        ASSERT_EQ(copies().size(), 1);

        auto main = nextStart(sig == SIGINT ? QMessageBox::Yes : QMessageBox::No);
        const auto boxes = DialogSeam::ShownBoxes();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].text.contains("    NONAME1.MSG")) << boxes[0].text.toStdString();
        // The old run's copies are gone whatever the answer; restored documents are kept afresh.
        const auto children = main->MDIChildren();
        if (sig == SIGINT) {
            ASSERT_EQ(children.size(), 1);
            EXPECT_EQ(children[0]->windowTitle(), "NONAME1.MSG");
            EXPECT_EQ(children[0]->Lines(), Lines);
            EXPECT_TRUE(children[0]->hasChanged);
            EXPECT_EQ(copies().size(), 1) << "the restored document is this run's now";
        } else {
            EXPECT_TRUE(children.isEmpty());
            EXPECT_TRUE(copies().isEmpty());
        }
        if (!children.isEmpty())
            DialogSeam::QueueButton(QMessageBox::No); // do not save the restored document
        main->close();
        Forms::DestroyForms();
        main.reset();
        RecoveryStore::Session().Flush();
        EXPECT_TRUE(copies().isEmpty()) << "closed without saving: its copy goes";
    }
}

TEST_F(EndBySignal, AKilledRunLeavesTheCopyOfAFewSecondsAfterTheChange)
{
    QProcess p;
    start(p);
    // No handler runs for SIGKILL: only the copy made a few seconds after the change survives.
    EXPECT_TRUE(copies().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!copies().isEmpty(), TMDIChild::RecoveryDelayMs + 10000);
    p.kill();
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString copy = copies().value(0);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(RecoveryStore::Folder()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    auto main = nextStart(QMessageBox::Yes);
    ASSERT_EQ(main->MDIChildren().size(), 1);
    EXPECT_EQ(main->MDIChildren()[0]->Lines(), Lines);
    // Saved: the copy goes, and the run's folder with it.
    const QString saved = home.filePath("saved.msg");
    DialogSeam::QueueFileName(saved);
    EXPECT_EQ(main->MDIChildren()[0]->SaveTheFile(), TMDIChild::SaveResult::Saved);
    RecoveryStore::Session().Flush();
    EXPECT_TRUE(copies().isEmpty());
    EXPECT_TRUE(QDir(RecoveryStore::Folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    main->close();
    Forms::DestroyForms();
}

} // namespace
