// SPDX-License-Identifier: MIT
// Message files reach the window from the command line, from the file manager by dropping, and
// from the File menu's list of the files opened last.
#include "documentfixture.h"

#include "app/commandline.h"
#include "core/recentfiles.h"

#include <QAction>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

namespace {

using testsupport::WriteAll;

class OpeningFiles : public DocumentFixture {
protected:
    // Each test starts with no files opened before.
    void SetUp() override
    {
        qputenv("XDG_STATE_HOME", path("state").toLocal8Bit());
        DocumentFixture::SetUp();
    }
    QMenu *fileMenu() const { return form->findChild<QAction *>("File1")->menu(); }
    // The File menu's items as the operator reads them, after it has been opened.
    QStringList fileItems() const
    {
        emit fileMenu()->aboutToShow();
        QStringList items;
        for (QAction *a : fileMenu()->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return items;
    }
    QString message(const QString &name, const QByteArray &lines)
    {
        WriteAll(path(name), lines);
        return path(name);
    }
    bool drop(const QList<QUrl> &urls)
    {
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = form->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form, &dropped);
        return dropped.isAccepted();
    }
};

// What main does with velmar FILE...: each file in a window of its own once the start-up check
// is through, as Open would have opened it.
TEST_F(OpeningFiles, CommandLineFilesOpenAWindowEach)
{
    const QString a = message("a.msg", "Scroll \\A\\.\r\n");
    const QString b = message("-b.msg", "Jump \\B\\.\r\nPause for 2 seconds.\r\n");
    // Named as typed, with a detour: the title shows the one clean path.
    const QString typed = QDir::current().relativeFilePath(path("sub/../a.msg"));
    QStringList files;
    ASSERT_TRUE(CommandLine::Files({"velmar", typed, "--", b}, files));
    EXPECT_EQ(files, (QStringList{typed, b}));
    QStringList none;
    EXPECT_FALSE(CommandLine::Files({"velmar", "-b.msg"}, none));

    TMainForm second;
    second.OpenAtStart(files);
    second.show();
    QTRY_COMPARE(second.MDIChildCount(), 2);
    EXPECT_EQ(second.MDIChildren()[0]->windowTitle(), a);
    EXPECT_EQ(second.SubWindowOf(second.MDIChildren()[0])->windowIcon().cacheKey(),
              QApplication::windowIcon().cacheKey());
    EXPECT_EQ(second.MDIChildren()[1]->Lines(), (QStringList{"Jump \\B\\.", "Pause for 2 seconds."}));
    EXPECT_FALSE(second.MDIChildren()[1]->hasChanged);
    for (TMDIChild *c : second.MDIChildren())
        c->hasChanged = false;
    second.MDIArea->closeAllSubWindows();
}

TEST_F(OpeningFiles, DroppedMessageFilesOpenAndOthersAreRefused)
{
    const QString a = message("a.msg", "Scroll \\A\\.\r\n");
    const QString upper = message("B.MSG", "Scroll \\B\\.\r\n");
    const QString text = message("notes.txt", "Scroll \\C\\.\r\n");
    EXPECT_FALSE(drop({QUrl::fromLocalFile(text)}));
    EXPECT_FALSE(drop({QUrl(QStringLiteral("https://127.0.0.1/a.msg"))}));
    EXPECT_FALSE(drop({QUrl::fromLocalFile(path("gone.msg"))}));
    EXPECT_EQ(form->MDIChildCount(), 0);

    EXPECT_TRUE(drop({QUrl::fromLocalFile(a), QUrl::fromLocalFile(text), QUrl::fromLocalFile(upper)}));
    QTRY_COMPARE(form->MDIChildCount(), 2);
    EXPECT_EQ(captions(), (QStringList{a, upper}));
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty());
}

// The files opened last are offered above Exit, newest first; they are kept in the state folder,
// not among the settings.
TEST_F(OpeningFiles, TheFileMenuOffersTheFilesOpenedLast)
{
    const QStringList plain{
        "&New", "&Open", "&Close", "&Save", "Save &As...", "-", "&Print", "P&rinter Setup...", "-", "E&xit"};
    EXPECT_EQ(fileItems(), plain);

    const QString a = message("a.msg", "Scroll \\A\\.\r\n");
    const QString b = message("b&c.msg", "Scroll \\B\\.\r\n");
    DialogSeam::QueueFileName(a);
    form->FileOpenItemClick();
    form->OpenFiles({b, a});
    const QString folder = QDir::toNativeSeparators(dir.path());
    QStringList expected = plain;
    expected.insert(9, "-");
    expected.insert(9, "&2 b&&c.msg  (" + folder + ")");
    expected.insert(9, "&1 a.msg  (" + folder + ")");
    EXPECT_EQ(fileItems(), expected);
    EXPECT_EQ(RecentFiles::Path(), qEnvironmentVariable("XDG_STATE_HOME") + "/velmar/recent-files");
    EXPECT_EQ(RecentFiles::Load(), (QStringList{a, b}));
    // The names of one's files are one's own.
    EXPECT_EQ(int(QFileInfo(RecentFiles::Path()).permissions() & 0x0ff), 0) << "group and others";
    for (const QString &ini : {QStringLiteral("ZARN.INI"), QStringLiteral("ZARN2.INI")}) {
        QFile f(testsupport::SettingsFolder() + u'/' + ini);
        if (f.open(QIODevice::ReadOnly))
            EXPECT_FALSE(f.readAll().contains("a.msg")) << ini.toStdString();
    }

    // Choosing one opens it again.
    form->findChild<QAction *>("RecentFile2")->trigger();
    EXPECT_EQ(form->MDIChildCount(), 4);
    EXPECT_EQ(form->MDIChildren().last()->windowTitle(), b);

    // One that has gone is said to be gone, opens nothing and leaves the list.
    QFile::remove(a);
    emit fileMenu()->aboutToShow();
    form->findChild<QAction *>("RecentFile2")->trigger();
    EXPECT_EQ(form->MDIChildCount(), 4);
    ASSERT_EQ(DialogSeam::ShownBoxes().size(), 1);
    EXPECT_TRUE(DialogSeam::ShownBoxes()[0].text.contains("is no longer there"))
        << DialogSeam::ShownBoxes()[0].text.toStdString();
    EXPECT_EQ(RecentFiles::Load(), (QStringList{b}));
}

TEST_F(OpeningFiles, TheListKeepsTheNewestEightOnceEach)
{
    QStringList files;
    for (int i = 0; i < 10; ++i)
        files << message(QStringLiteral("m%1.msg").arg(i), "Scroll \\x\\.\r\n");
    for (const QString &f : files)
        ASSERT_TRUE(RecentFiles::Add(f));
    ASSERT_TRUE(RecentFiles::Add(files[5]));
    const QStringList kept = RecentFiles::Load();
    EXPECT_EQ(kept,
              (QStringList{files[5], files[9], files[8], files[7], files[6], files[4], files[3], files[2]}));

    // A list written by something else gives only what reads as paths.
    WriteAll(RecentFiles::Path(), "relative.msg\n\n" + files[0].toUtf8() + "\n" + files[0].toUtf8() + "\n");
    EXPECT_EQ(RecentFiles::Load(), (QStringList{files[0]}));
    // A state folder that cannot be written costs the list only.
    qputenv("XDG_STATE_HOME", path("a.msg/state").toLocal8Bit());
    WriteAll(path("a.msg"), "");
    QString error;
    EXPECT_FALSE(RecentFiles::Add(files[1], &error));
    EXPECT_FALSE(error.isEmpty());
    form->OpenFiles({files[1]});
    EXPECT_EQ(form->MDIChildCount(), 1);
}

// Before any window is tried: a bad option ends with 2, no display with 1 and how to get one,
// both said on standard error and neither by an abort.
TEST(TheProgramAtItsStart, SaysWhatKeepsItFromStartingBeforeLookingForADisplay)
{
    QTemporaryDir none;
    // A display number nobody serves.
    const QByteArray noSocket = "unix:" + QByteArray::number(90000 + QCoreApplication::applicationPid() % 9000);
    const struct {
        QStringList arguments;
        const char *display;
        const char *platform;
        int status;
        const char *said;
    } cases[] = {
        {{}, nullptr, nullptr, 1, "no display to show the window on"},
        {{"--bogus"}, nullptr, nullptr, 2, "unknown option --bogus"},
        {{"-platform", "xcb", "--bogus"}, nullptr, nullptr, 2, "unknown option --bogus"},
        {{}, ":0.0", "wayland", 1, "no display"},
        {{"a.msg"}, noSocket.constData(), nullptr, 1, "cannot be reached"},
        {{"-style", "fusion", "--", "--bogus"}, nullptr, "xcb", 1, "xvfb-run -a velmar"},
        {{"-platform", "offscreen", "--version"}, nullptr, nullptr, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString() + " DISPLAY=" + (c.display ? c.display : ""));
        QProcess velmar;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LANG"})
            env.remove(name);
        if (c.display)
            env.insert("DISPLAY", c.display);
        if (c.platform)
            env.insert("QT_QPA_PLATFORM", c.platform);
        env.insert("XDG_CONFIG_HOME", none.path());
        velmar.setProcessEnvironment(env);
        velmar.start(VELMAR_BIN_DIR "/velmar", c.arguments);
        ASSERT_TRUE(velmar.waitForFinished(30000));
        EXPECT_EQ(velmar.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(velmar.exitCode(), c.status);
        const QString said = QString::fromLocal8Bit(velmar.readAllStandardError());
        EXPECT_TRUE(said.contains(QLatin1String(c.said))) << said.toStdString();
        if (c.status == 1)
            EXPECT_TRUE(said.contains(QLatin1String("xvfb-run -a velmar"))) << said.toStdString();
    }
}

} // namespace
