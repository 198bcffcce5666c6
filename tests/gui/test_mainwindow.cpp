// SPDX-License-Identifier: MIT
#include "app/forms.h"
#include "app/mainform.h"
#include "commands/timesendcontrol.h"
#include "core/constanttimesend.h"
#include "core/iplist.h"
#include "core/profilefile.h"
#include "core/programobjects.h"
#include "core/settings.h"
#include "documents/mdichild.h"
#include "gui/dialogseam.h"
#include "support/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace ZarnGlob;

namespace {

// Drives a real TMainForm through its actions, tool buttons, message windows and settings, and
// checks what the operator would see. SetUp gives each test isolated, reset settings and an
// unattended DialogSeam, whose ShownBoxes the tests read to learn which message boxes came up. The
// form is not built there: a test calls make() when it is ready, so settings or files can be put
// in place first, and action() and button() then search that form by object name. Settings such as
// CommPort and SignWidth are globals, so the reset is what keeps one test's values out of the
// next.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        ResetSettings();
        // Tests that count ShownBoxes from zero depend on this reset.
        DialogSeam::Reset();
        DialogSeam::SetUnattended(true);
    }
    // Runs before the fixture's members are destroyed, so the form still exists here and goes only
    // after unattended mode is off.
    void TearDown() override { DialogSeam::SetUnattended(false); }

    // Must come before action() or button(), which use the form without a null check. It also
    // shows the window, so a test that needs a form that was never activated builds one itself.
    void make()
    {
        form = std::make_unique<TMainForm>();
        form->show();
    }
    // Gives null for a name the form does not have, and callers use the result at once, so object
    // names in the form and in these tests must change together.
    QAction *action(const char *name) { return form->findChild<QAction *>(QString::fromLatin1(name)); }
    QToolButton *button(const char *name)
    {
        return form->findChild<QToolButton *>(QString::fromLatin1(name));
    }

    // Held by pointer so that a test can destroy the form and build another against different
    // settings.
    std::unique_ptr<TMainForm> form;
};

TEST_F(MainWindowTest, MenusHaveTheirCaptionsInOrder)
{
    make();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Velmar Version 3.00"));
    QStringList top;
    // The top level is compared by object name, the File menu below by its text, so only the
    // latter pins down ampersands and dots.
    for (QAction *a : form->menuBar()->actions())
        top << a->objectName();
    EXPECT_EQ(top, (QStringList{"File1", "Edit1", "Block1", "Message1", "Options1", "Tools1", "Static1",
                                "Numeric1", "Window1", "Help1"}));
    EXPECT_EQ(action("Static1")->menu(), nullptr); // acts when clicked

    QStringList file;
    // A separator is written as "-", which makes its position part of the comparison.
    for (QAction *a : action("File1")->menu()->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(file, (QStringList{"&New", "&Open", "&Close", "&Save", "Save &As...", "-", "&Print",
                                 "P&rinter Setup...", "-", "E&xit"}));
    EXPECT_TRUE(action("ConstantTimeSend1")->isCheckable());
}

TEST_F(MainWindowTest, ShortcutsAreExactlyTheDocumentedOnes)
{
    make();
    // Close has Ctrl+C, so Copy is on Shift+Insert and Paste on Ctrl+Insert. The last row expects
    // an empty sequence: giving Paste Add a shortcut fails the test.
    const struct {
        const char *item;
        QKeySequence keys;
    } cases[] = {
        {"FileNewItem", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"FileOpenItem", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"FileCloseItem", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"FileSaveItem", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"FileSaveAsItem", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"Print1", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"FileExitItem", QKeySequence(Qt::Key_F10)},
        {"CutItem", QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {"CopyItem", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
        {"PasteItem", QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {"AddBlock1", QKeySequence(Qt::Key_F5)},
        {"InsertBlock1", QKeySequence(Qt::Key_Insert)},
        {"EditBlock1", QKeySequence(Qt::Key_F6)},
        {"DeleteBlocks1", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {"SendMessage1", QKeySequence(Qt::Key_F2)},
        {"ActivateMessage1", QKeySequence(Qt::Key_F3)},
        {"PreviewMessage1", QKeySequence(Qt::Key_F4)},
        {"PasteAdd1", QKeySequence()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(action(c.item)->shortcut(), c.keys) << c.item;
}

TEST_F(MainWindowTest, CtrlCClosesTheCurrentDocumentAndCtrlAIsSaveAs)
{
    make();
    form->NewMessageWindow("NONAME1.MSG");
    form->activateWindow();
    // Shortcuts are handled only in the active window, so the keys must wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QSignalSpy closeSpy(action("FileCloseItem"), &QAction::triggered);
    QSignalSpy saveAsSpy(action("FileSaveAsItem"), &QAction::triggered);
    // Save As goes first: Ctrl+C closes the only document, and without one the Save As item is
    // disabled and its shortcut would do nothing.
    QTest::keyClick(form.get(), Qt::Key_A, Qt::ControlModifier); // the save dialog is cancelled
    EXPECT_EQ(saveAsSpy.count(), 1);
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(closeSpy.count(), 1);
    QTRY_COMPARE(form->MDIChildCount(), 0);
}

TEST_F(MainWindowTest, DocumentItemsFollowTheNumberOfMessageWindows)
{
    make();
    // Everything here, and in needButtons, is enabled exactly while a message window is open. A
    // new document command belongs in one of these lists, one that works without a document in the
    // always lists.
    const char *needDocument[] = {
        "FileCloseItem",   "FileSaveItem",      "FileSaveAsItem",    "Print1",
        "CutItem",         "CopyItem",          "PasteItem",         "PasteAdd1",
        "AddBlock1",       "InsertBlock1",      "EditBlock1",        "DeleteBlocks1",
        "PreviewMessage1", "PreCheckMessage1",  "CharacterCount1",   "WindowCascadeItem",
        "WindowTileItem",  "WindowArrangeItem", "WindowMinimizeItem"};
    const char *needButtons[] = {"SaveBtn",      "SpeedButton9", "CutBtn",       "CopyBtn",
                                 "PasteBtn",     "SpeedButton8", "SpeedButton3", "SpeedButton4",
                                 "SpeedButton5", "SpeedButton6"};
    const char *always[] = {
        "FileNewItem",      "FileOpenItem",          "PrinterSetup1",       "FileExitItem", "SendMessage1",
        "ActivateMessage1", "SetScrollSpeedonSign1", "SetFlashRateonSign1", "Font1",        "Scheduler1",
        "Static1",          "SerialOnly1",           "Contents1",           "StartupTip1"};
    const char *alwaysButtons[] = {"OpenBtn", "ExitBtn", "SpeedButton1", "SpeedButton2", "SpeedButton7"};

    // Checks both halves each time: the items that follow the document, and those that must stay
    // enabled whatever happens. It runs with no window, with one, and after that one has closed,
    // so an item that is enabled but never disabled again is caught.
    auto expectState = [&](bool withDocument) {
        for (const char *n : needDocument)
            EXPECT_EQ(action(n)->isEnabled(), withDocument) << n;
        for (const char *n : needButtons)
            EXPECT_EQ(button(n)->isEnabled(), withDocument) << n;
        for (const char *n : always)
            EXPECT_TRUE(action(n)->isEnabled()) << n;
        for (const char *n : alwaysButtons)
            EXPECT_TRUE(button(n)->isEnabled()) << n;
    };
    expectState(false);
    TMDIChild *child = form->NewMessageWindow("NONAME1.MSG");
    expectState(true);
    form->SubWindowOf(child)->close();
    QTRY_COMPARE(form->MDIChildCount(), 0);
    // A count of 0 does not by itself show that the items were updated, so one of them is waited
    // for before all are checked at once.
    QTRY_VERIFY(!action("FileCloseItem")->isEnabled());
    expectState(false);
}

TEST_F(MainWindowTest, TimeAndDateItemsFollowTheirSettingsWithOrWithoutADocument)
{
    make();
    EXPECT_FALSE(action("SetTimeonSign1")->isEnabled());
    EXPECT_FALSE(action("SetDateonSign1")->isEnabled());
    // Changing the setting alone is not relied on to reach the menu; UpdateMenuItems is called
    // after each change. Time is tried without a document and date with one, to show that only the
    // setting matters.
    TimeEnable = true;
    form->UpdateMenuItems();
    EXPECT_TRUE(action("SetTimeonSign1")->isEnabled());
    EXPECT_FALSE(action("SetDateonSign1")->isEnabled());
    form->NewMessageWindow("NONAME1.MSG");
    DateEnable = true;
    form->UpdateMenuItems();
    EXPECT_TRUE(action("SetDateonSign1")->isEnabled());
}

TEST_F(MainWindowTest, ToolButtonsAreInTheirOrderWithTheirTooltips)
{
    make();
    QStringList order, tips;
    // The order is that of the panel's child list, which follows the order the buttons were added
    // in and not their positions on screen.
    for (QToolButton *b :
         form->SpeedPanel->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        order << b->objectName();
        tips << b->toolTip();
    }
    EXPECT_EQ(order, (QStringList{"OpenBtn", "SaveBtn", "SpeedButton9", "CutBtn", "CopyBtn", "PasteBtn",
                                  "SpeedButton8", "ExitBtn", "SpeedButton2", "SpeedButton1", "SpeedButton3",
                                  "SpeedButton4", "SpeedButton5", "SpeedButton6", "SpeedButton7"}));
    EXPECT_EQ(tips, (QStringList{"Open", "Save", "Print", "Cut", "Copy", "Paste", "Paste Add", "Exit",
                                 "Send Message", "Activate Message", "Add Block(s)", "Insert Block",
                                 "Edit Block", "Delete Block(s)", "Help"}));
}

TEST_F(MainWindowTest, EveryToolButtonAndWindowHasItsOwnPictureSharpAtDoubleScale)
{
    make();
    // The program's picture comes with the dialogs, once the frame has painted.
    Forms::CreateForms(form.get());
    // Destroys the dialogs when the test ends, also when an ASSERT returns early. As a local it
    // goes before the fixture's form, which was handed to CreateForms.
    struct Made {
        ~Made() { Forms::DestroyForms(); }
    } made;
    // QIcon does not enlarge a picture that is too small, it returns the smaller one. So 64 by 64
    // at scale 2.0 must give 128 by 128 pixels, and an icon that holds only 64 fails. The allGray
    // test turns down a picture without colour, such as a blank one.
    auto sharp = [](const QIcon &icon, const QSize &size, qreal dpr) {
        const QPixmap p = icon.pixmap(size, dpr);
        // Drawn for the pixels it lands on, not scaled up from a smaller picture.
        return !p.isNull() && p.size() == size * dpr && !p.toImage().allGray();
    };
    for (QToolButton *b :
         form->SpeedPanel->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        const std::string name = b->objectName().toStdString();
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly) << name;
        EXPECT_TRUE(b->autoRaise()) << name;
        EXPECT_FALSE(b->toolTip().isEmpty()) << name;
        EXPECT_TRUE(sharp(b->icon(), b->iconSize(), 1.0)) << name;
        EXPECT_TRUE(sharp(b->icon(), b->iconSize(), 2.0)) << name;
    }
    // The program's icon, not the toolkit's, on the frame and on every dialog.
    const QIcon app = QApplication::windowIcon();
    EXPECT_TRUE(sharp(app, QSize(64, 64), 2.0));
    // Rasterised from its SVG at build time, by another renderer than Qt's: the same picture,
    // give or take the antialiasing of an edge.
    auto closeTo = [](const QImage &a, const QImage &b) {
        // Pictures of different sizes count as different, and the loop below can then read both
        // with the same coordinates.
        if (a.size() != b.size())
            return false;
        const QImage x = a.convertToFormat(QImage::Format_ARGB32);
        const QImage y = b.convertToFormat(QImage::Format_ARGB32);
        qint64 off = 0;
        for (int r = 0; r < x.height(); ++r)
            for (int c = 0; c < x.width(); ++c) {
                const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
                off += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                       std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
            }
        // The sum runs over four channels of every pixel. For 64 by 64 the limit is 4096 * 4 * 4 =
        // 65536, for 16 by 16 it is 4096.
        return off < qint64(x.width()) * x.height() * 4 * 4; // under 4 levels a channel on average
    };
    const QString assets = QStringLiteral(VELMAR_SOURCES_DIR "/../assets/");
    const QImage ours(assets + QStringLiteral("velmar.svg"));
    ASSERT_FALSE(ours.isNull());
    EXPECT_TRUE(closeTo(app.pixmap(QSize(64, 64)).toImage(), ours.scaled(64, 64)));
    // At 16 pixels, the picture drawn on that grid.
    const QImage small(assets + QStringLiteral("velmar-16.svg"));
    ASSERT_EQ(small.size(), QSize(16, 16));
    EXPECT_TRUE(closeTo(app.pixmap(QSize(16, 16), 1.0).toImage(), small));
    // The small drawing enlarged must not pass for the large one. This shows that the icon holds
    // two drawings, and that the tolerance of closeTo is tight enough to tell them apart.
    EXPECT_FALSE(closeTo(app.pixmap(QSize(64, 64)).toImage(), small.scaled(64, 64)));
    // Equal cache keys mean the very same icon data, not just a similar picture, so the form and
    // the dialog must have taken the application's icon.
    EXPECT_EQ(form->windowIcon().cacheKey(), app.cacheKey());
    QDialog dialog(form.get());
    EXPECT_EQ(dialog.windowIcon().cacheKey(), app.cacheKey());
}

TEST_F(MainWindowTest, MessageWindowsOpenLargeAndClosingOneReturnsToThePreviousOne)
{
    make();
    form->resize(1000, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Measured before any message window exists, as the space each of them has to fit into.
    const QSize free = form->MDIArea->viewport()->size();
    TMDIChild *a = form->NewMessageWindow(QStringLiteral("A.MSG"));
    TMDIChild *b = form->NewMessageWindow(QStringLiteral("B.MSG"));
    TMDIChild *c = form->NewMessageWindow(QStringLiteral("C.MSG"));
    for (TMDIChild *child : {a, b, c}) {
        const QRect place = form->SubWindowOf(child)->geometry();
        EXPECT_GE(place.width(), free.width() / 2) << child->windowTitle().toStdString();
        EXPECT_GE(place.height(), free.height() / 2) << child->windowTitle().toStdString();
        EXPECT_TRUE(QRect(QPoint(0, 0), free).contains(place)) << child->windowTitle().toStdString();
    }
    // Each one a step down and right of the one before, so every title bar stays in sight.
    EXPECT_GT(form->SubWindowOf(b)->y(), form->SubWindowOf(a)->y());
    EXPECT_GT(form->SubWindowOf(c)->x(), form->SubWindowOf(b)->x());

    // Used in the order c, a, b: closing b goes back to a (not on to c, the next one made),
    // closing a back to c.
    form->MDIArea->setActiveSubWindow(form->SubWindowOf(c));
    form->MDIArea->setActiveSubWindow(form->SubWindowOf(a));
    form->MDIArea->setActiveSubWindow(form->SubWindowOf(b));
    form->SubWindowOf(b)->close();
    // Closing may leave work to the event loop, so it is given a turn before the active window is
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(form->ActiveMDIChild(), a);
    form->SubWindowOf(a)->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->ActiveMDIChild(), c);
}

TEST_F(MainWindowTest, ALongPathGivesUpItsStartSoTheFileNameStaysInTheTitleBar)
{
    make();
    form->resize(1000, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // 136 characters in all, of which the last 18 are the slash and file name that must survive
    // the cut.
    const QString path = QStringLiteral("/srv/signs/") + QString(40, u'x') + QStringLiteral("/lobby/") +
                         QString(60, u'y') + QStringLiteral("/announcements.msg");
    TMDIChild *doc = form->NewMessageWindow(path);
    QMdiSubWindow *sub = form->SubWindowOf(doc);
    EXPECT_EQ(doc->windowTitle(), path); // the document's name is still the whole path
    // The font registered for the title bar's class, so the widths are measured as the bar would
    // draw them.
    const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
    for (int width : {700, 300}) {
        sub->resize(width, 200);
        // What the title bar shows fits it whole, so the toolkit cuts nothing off its end.
        EXPECT_LT(fm.horizontalAdvance(sub->windowTitle()), width) << width;
        EXPECT_TRUE(sub->windowTitle().endsWith(QStringLiteral("/announcements.msg")))
            << sub->windowTitle().toStdString();
    }
    // With room again and a new document title, the bar must show that title whole, not a
    // remainder of the shortened path.
    sub->resize(1000, 600);
    doc->setWindowTitle(QStringLiteral("/tmp/short.msg"));
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("/tmp/short.msg"));
}

TEST_F(MainWindowTest, StatusLineShowsTheLongPartOfAHint)
{
    make();
    // A hovered menu item reports its hint through the menu bar that opened it.
    action("FileNewItem")->showStatusText(form->menuBar());
    EXPECT_EQ(form->StatusLine->text(), QStringLiteral("Create a new file"));

    // Sent straight to the buttons, so the test does not depend on where the mouse pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button("SpeedButton9"), &enter);
    EXPECT_EQ(form->StatusLine->text(), QStringLiteral("Print"));
    // Comes after a button that left "Print" in the line, so the empty text proves the line was
    // cleared and not merely never set.
    QApplication::sendEvent(button("OpenBtn"), &enter);
    EXPECT_EQ(form->StatusLine->text(), QString()); // "Open|" has an empty long part
}

TEST_F(MainWindowTest, TimeSendStateComesFromTheSettingsBeforeAnyActivation)
{
    make();
    EXPECT_EQ(form->Panel2->text(), QStringLiteral("TimeSend is OFF"));
    EXPECT_FALSE(form->Timer1->isActive());
    // The first form goes before the file is written, so the second one is built with the file
    // already in place.
    form.reset();

    QDir().mkpath(SettingsFolder());
    testsupport::WriteAll(Zarn2IniPath(), "[Zarn]\nTimeConst=1\n");
    // The panel text, the running timer and the check mark must all come from the constructor,
    // which is why make() is not used here. CheckedPwd still being false confirms that no
    // activation took place.
    form = std::make_unique<TMainForm>(); // not shown, so not activated
    EXPECT_FALSE(form->CheckedPwd);
    EXPECT_EQ(form->Panel2->text(), QStringLiteral("TimeSend is ON"));
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 5000);
    EXPECT_TRUE(action("ConstantTimeSend1")->isChecked());
}

// The window comes up and paints without the clock's engine, which is made at its first turn.
TEST_F(MainWindowTest, TheClocksEngineIsMadeAtItsFirstTurn)
{
    make();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Lets pending paint events run, so that a null engine afterwards means painting did not need
    // it.
    QApplication::processEvents();
    EXPECT_EQ(form->TimeSend->Engine, nullptr);
    // A TCP route without addresses: the turn reaches no sign.
    CommPort = 10;
    IPList.clear();
    // Called directly instead of waiting for Timer1, whose interval is 5000 ms.
    form->TimeSend->Tick();
    ASSERT_NE(form->TimeSend->Engine, nullptr);
    // As a child of TimeSend the engine is deleted together with it.
    EXPECT_EQ(form->TimeSend->Engine->parent(), form->TimeSend);
}

TEST_F(MainWindowTest, FirstActivationRunsOnceAndStartsTheTipTimer)
{
    make();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(form->CheckedPwd);
    EXPECT_EQ(form->Timer2->interval(), 100);
    QTRY_VERIFY(!form->Timer2->isActive()); // one shot
    // A second activation, with CheckedPwd already set. A restarted timer would be active at once,
    // so the check after it needs no waiting.
    form->FormActivate();
    EXPECT_FALSE(form->Timer2->isActive());
}

TEST_F(MainWindowTest, StartUpCompletesWithoutGlyphPictures)
{
    make(); // the test binary's folder holds no pictures unless the build put them there
    // ProgramDir ends in a slash, which applicationDirPath does not, so file names can be appended
    // to it directly.
    EXPECT_EQ(ProgramDir, QApplication::applicationDirPath() + u'/');
    EXPECT_TRUE(PreviewLines.isEmpty());
    EXPECT_EQ(form->Panel2->text(), QStringLiteral("TimeSend is OFF"));
}

TEST_F(MainWindowTest, ClosingWritesTheExitSettingsThenClosesEveryWindow)
{
    make();
    // Differs from the default of 16, and the read below falls back to 0, so finding 20 proves
    // that closing wrote it.
    SignWidth = 20;
    form->NewMessageWindow("NONAME1.MSG");
    form->NewMessageWindow("NONAME2.MSG");
    form->close();
    EXPECT_EQ(ProfileFile(Zarn2IniPath()).readInteger("Zarn", "SignWidth", 0), 20);
    QTRY_COMPARE(form->MDIChildCount(), 0);
}

TEST_F(MainWindowTest, ACloseThatCannotWriteTheSettingsSaysSoAndStillEnds)
{
    make();
    QDir().mkpath(SettingsFolder());
    testsupport::WriteAll(Zarn2IniPath(), "[Zarn]\n");
    // Takes away the owner's right to write, so the test needs a user whom file permissions bind.
    QFile::setPermissions(Zarn2IniPath(), QFile::ReadOwner);
    // True means the close was accepted: the failed write is reported in one box that names the
    // file, but does not keep the window open.
    EXPECT_TRUE(form->close());
    ASSERT_EQ(DialogSeam::ShownBoxes().size(), 1);
    EXPECT_TRUE(DialogSeam::ShownBoxes()[0].text.contains(Zarn2IniPath()));
}

TEST_F(MainWindowTest, WindowMenuListsTheMessageWindows)
{
    make();
    form->NewMessageWindow("NONAME1.MSG");
    form->NewMessageWindow("/tmp/x.msg");
    QMenu *menu = action("Window1")->menu();
    // Sent by hand, since the menu is never opened on screen, to have the window list brought up
    // to date.
    emit menu->aboutToShow();
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << a->text();
    // The digit is the window's place in the list and also its access key. The menu has other
    // items too, so only these two texts are looked for.
    EXPECT_TRUE(texts.contains("&1 NONAME1.MSG"));
    EXPECT_TRUE(texts.contains("&2 /tmp/x.msg"));
    form->WindowMinimizeItemClick();
    for (QMdiSubWindow *sub : form->MDIArea->subWindowList())
        EXPECT_TRUE(sub->isMinimized());
}

} // namespace

// A settings file that is there but cannot be read is told at start, kept as it is at exit, and
// the run goes on with the defaults.
TEST_F(MainWindowTest, UnreadableSettingsAreToldAtStartAndLeftAsTheyAre)
{
    // The path then exists but cannot be read as a file, which is a different case from having no
    // settings yet.
    ASSERT_TRUE(QDir().mkpath(ZarnGlob::Zarn2IniPath())); // a folder where the file should be
    make();
    // Called directly, so the report does not depend on the window becoming active.
    form->FormActivate();
    ASSERT_FALSE(DialogSeam::ShownBoxes().isEmpty());
    const QString told = DialogSeam::ShownBoxes().first().text;
    EXPECT_TRUE(told.contains(ZarnGlob::Zarn2IniPath()) && told.contains("cannot be read"))
        << told.toStdString();
    // The default width, so the run did go on without the file.
    EXPECT_EQ(ZarnGlob::SignWidth, 16);
    form->close();
    // Still a folder after closing, so the exit did not put a settings file in its place.
    EXPECT_TRUE(QFileInfo(ZarnGlob::Zarn2IniPath()).isDir());
}
