// SPDX-License-Identifier: MIT
// The "Preview Message" window: its display, its controls and their states, and the menu command.
#include "gui/dialogseam.h"
#include "app/forms.h"
#include "app/mainform.h"
#include "core/programobjects.h"
#include "core/settings.h"
#include "documents/mdichild.h"
#include "preview/runf.h"
#include "preview/signbox.h"
#include "support/testsupport.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ZarnGlob;

namespace {

// Drives the TRunf dialog through its own widgets and checks labels, buttons, timer and drawn
// pixels after each step. A test puts its input in the globals PreviewLines, SignWidth and
// PreviewDelay, shows the dialog and clicks BitBtn1 to start. The run then advances one step per
// Timer1Timer call, made by hand where ticks are counted or by the event loop where real timing
// matters. Closing the dialog writes the delay back to PreviewDelay. Since these globals and the
// glyph pictures outlive a test, the fixture sets them up afresh each time.
class PreviewWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSettings();
        // Must come before LoadGlyphPictures, which looks for the bitmaps in this directory.
        SetProgramDir(VELMAR_BIN_DIR);
        ASSERT_TRUE(LoadGlyphPictures());
        PreviewLines.clear();
        DialogSeam::Reset();
        // Message boxes are recorded for ShownBoxes instead of waiting for an answer, so a failing
        // run cannot block the test.
        DialogSeam::SetUnattended(true);
    }
    void TearDown() override { DialogSeam::SetUnattended(false); }

    // Ticks until the run has ended; returns how many ticks that took.
    static int runToEnd(TRunf &dlg)
    {
        int ticks = 0;
        // The limit ends the loop if a run never stops; the caller then sees 100000 instead of the
        // expected count.
        while (dlg.Engine().Running() && ticks < 100000) {
            dlg.Timer1Timer();
            ++ticks;
        }
        return ticks;
    }
};

QImage glyph(const QImage &strip, int code, int width)
{
    // The strip starts at code 32 and has one cell per code, so 'A' (65) in the 8-pixel strip
    // begins at (65 - 32) * 8 = 264.
    return strip.copy((code - 32) * width, 0, width, 12);
}

} // namespace

TEST_F(PreviewWindow, DisplayIsCentredForEachSignWidth)
{
    const struct {
        // Width is 8 pixels per character, and left puts the middle at x = 162 in each row: 98 +
        // 64, 82 + 80 and 66 + 96.
        int characters, width, left;
    } cases[] = {{16, 128, 98}, {20, 160, 82}, {24, 192, 66}};
    TRunf dlg;
    // 319 wide, or wider when its buttons need it: the display stays centred on the width.
    EXPECT_GE(dlg.width(), 319);
    // Half of any width beyond 319 lands on the left of the display, so the expected x moves by
    // that much.
    const int beyond = (dlg.width() - 319) / 2;
    EXPECT_EQ(dlg.windowTitle(), "Preview Message");
    for (const auto &c : cases) {
        // Set before show because the same dialog is reused: each showing has to pick up the new
        // width.
        SignWidth = c.characters;
        dlg.show();
        EXPECT_EQ(dlg.Box1->width(), c.width) << c.characters;
        EXPECT_EQ(dlg.Box1->x(), c.left + beyond) << c.characters;
        EXPECT_EQ(dlg.Box1->height(), 12);
        EXPECT_EQ(dlg.Label3->text(), QString::number(c.characters) + " Character Display:");
        EXPECT_EQ(dlg.Picture().size(), QSize(c.width, 12));
        dlg.CancelBtn->click();
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST_F(PreviewWindow, ControlsFollowTheRunAndCancelKeepsTheDelay)
{
    PreviewDelay = 150;
    PreviewLines = {"Jump \\Hi\\ then Freeze."};
    TRunf dlg;
    dlg.show();
    EXPECT_EQ(dlg.Label1->text(), "Stopped...");
    EXPECT_TRUE(dlg.BitBtn1->isEnabled());
    EXPECT_FALSE(dlg.BitBtn2->isEnabled());
    EXPECT_TRUE(dlg.BitBtn1->isDefault());
    EXPECT_FALSE(dlg.Timer1->isActive());
    EXPECT_EQ(dlg.SpinEdit1->value(), 150);
    EXPECT_EQ(dlg.SpinEdit1->minimum(), 0);
    EXPECT_EQ(dlg.SpinEdit1->maximum(), 200);

    // Typing does not change the delay; the arrows do.
    dlg.SpinEdit1->setValue(15);
    dlg.SpinEdit1->setFocus();
    QTest::keyClick(dlg.SpinEdit1, Qt::Key_End);
    // An accepted 5 would give 155, which is inside 0 to 200, so the value staying at 15 shows
    // that typing is ignored and not merely clamped.
    QTest::keyClick(dlg.SpinEdit1, Qt::Key_5);
    QTest::keyClick(dlg.SpinEdit1, Qt::Key_Return);
    EXPECT_EQ(dlg.SpinEdit1->value(), 15);
    QTest::keyClick(dlg.SpinEdit1, Qt::Key_Up);
    EXPECT_EQ(dlg.SpinEdit1->value(), 16);

    dlg.BitBtn1->click();
    EXPECT_FALSE(dlg.BitBtn1->isEnabled());
    EXPECT_TRUE(dlg.BitBtn2->isEnabled());
    EXPECT_TRUE(dlg.Timer1->isActive());
    dlg.Timer1Timer();
    EXPECT_EQ(dlg.Label1->text(), "Jump Block");
    // The interval is the delay plus 20: 16 + 20 = 36.
    EXPECT_EQ(dlg.Timer1->interval(), 36);
    // The delay is read again on each tick, so a change during the run takes effect at once: 200
    // gives 220, and 0 still leaves 20.
    for (int delay : {200, 0}) {
        dlg.SpinEdit1->setValue(delay);
        dlg.Timer1Timer();
        EXPECT_EQ(dlg.Timer1->interval(), delay + 20);
    }

    // Stop holds the frame; the timer goes on but its ticks only set the interval.
    dlg.BitBtn2->click();
    EXPECT_EQ(dlg.Label1->text(), "Stopped...");
    EXPECT_TRUE(dlg.BitBtn1->isEnabled());
    EXPECT_FALSE(dlg.BitBtn2->isEnabled());
    EXPECT_TRUE(dlg.Timer1->isActive());
    // A deep copy, so frames drawn later cannot alter the picture used for comparison.
    const QImage held = dlg.Picture().copy();
    dlg.SpinEdit1->setValue(7);
    dlg.Timer1Timer();
    EXPECT_EQ(dlg.Timer1->interval(), 27);
    EXPECT_EQ(dlg.Picture(), held);

    // Start begins again from the first line and ends after the frozen block.
    dlg.BitBtn1->click();
    // All 27 ticks are counted from this Start. The three ticks made before Stop do not shorten
    // the run, which shows that it restarts and does not resume.
    EXPECT_EQ(runToEnd(dlg), 1 + 24 + 1 + 1);
    EXPECT_EQ(dlg.Label1->text(), "Frozen...");
    EXPECT_TRUE(dlg.BitBtn1->isEnabled());
    EXPECT_FALSE(dlg.BitBtn2->isEnabled());
    EXPECT_EQ(dlg.Picture(), held) << "the frozen text stays";

    dlg.CancelBtn->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.Timer1->isActive());
    // The result is Rejected, yet the last delay set, 7, is stored: Cancel discards the run but
    // not the delay.
    EXPECT_EQ(PreviewDelay, 7);

    // Esc is Cancel; the next showing starts from the stored delay and a blank display.
    dlg.show();
    EXPECT_EQ(dlg.SpinEdit1->value(), 7);
    EXPECT_EQ(dlg.Label1->text(), "Stopped...");
    EXPECT_NE(dlg.Picture(), held);
    dlg.SpinEdit1->setValue(42);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(PreviewDelay, 42);
}

TEST_F(PreviewWindow, Timer1PlaysTheRunOnItsOwn)
{
    PreviewLines = {"Jump \\A\\."};
    TRunf dlg;
    dlg.show();
    dlg.BitBtn1->click();
    // The event loop runs inside this wait, so Timer1 fires by itself; 5000 is an upper limit, not
    // a fixed pause.
    QTRY_COMPARE_WITH_TIMEOUT(dlg.Label1->text(), QString("Jump Block"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!dlg.Engine().Running(), 10000);
    // Without a Freeze the run ends as "Stopped...", not "Frozen...".
    EXPECT_EQ(dlg.Label1->text(), "Stopped...");
    EXPECT_TRUE(dlg.BitBtn1->isEnabled());
    dlg.CancelBtn->click();
}

TEST_F(PreviewWindow, DrawnFrameIsMadeOfGlyphCellsFromTheStrips)
{
    SignWidth = 16;
    // fromUtf8 turns the two source bytes of é into the single character 0xE9, which takes one
    // cell.
    PreviewLines = {QString::fromUtf8("Scroll \\Aé\\."), "Scroll, Wide, \\B\\."};
    TRunf dlg;
    dlg.show();
    dlg.BitBtn1->click();
    for (int t = 0; t < 10; ++t) // taken, then 9 steps of 4 pixels
        dlg.Timer1Timer();
    // The text enters at the right edge, 128, and has moved 9 * 4 = 36 pixels, leaving it at 92.
    ASSERT_EQ(dlg.Engine().State().ScrollX, 92);

    const QImage normal = NormalGlyphs.convertToFormat(QImage::Format_RGB32);
    const QImage wide = WideGlyphs.convertToFormat(QImage::Format_RGB32);
    QImage expected(128, 12, QImage::Format_RGB32);
    {
        // The braces end the painter before expected is read. A new QImage holds undefined pixels,
        // so the loop first covers all 128 columns with blanks.
        QPainter p(&expected);
        for (int x = 0; x < 128; x += 8)
            p.drawImage(x, 0, glyph(normal, ' ', 8));
        p.drawImage(92, 0, glyph(normal, 'A', 8));
        p.drawImage(100, 0, glyph(normal, 0xE9, 8));
        // The second block follows the first without a gap: 92 + 8 + 8 = 108. The wide B ends at
        // 124, leaving 4 pixels for the next cell.
        p.drawImage(108, 0, glyph(wide, 'B', 16));
        p.drawImage(124, 0, glyph(normal, ' ', 8)); // the first padding cell, cut at the edge
    }
    // Grabbing the widget tests what is painted on screen, not just the image behind it.
    const QImage shown = dlg.Box1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), expected.size());
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 128; ++x)
            ASSERT_EQ(shown.pixel(x, y), expected.pixel(x, y)) << "x " << x << " y " << y;
    dlg.CancelBtn->click();
}

TEST_F(PreviewWindow, MissingGlyphPictureIsNamedAndNothingStarts)
{
    SetProgramDir("/nonexistent/velmar");
    // The fixture has already loaded the pictures, so this second load must fail for Start to find
    // none.
    ASSERT_FALSE(LoadGlyphPictures());
    PreviewLines = {"Jump \\Hi\\."};
    TRunf dlg;
    dlg.show();
    dlg.BitBtn1->click();
    ASSERT_EQ(DialogSeam::ShownBoxes().size(), 1);
    EXPECT_TRUE(DialogSeam::ShownBoxes()[0].text.contains("/nonexistent/velmar/Normal.bmp"))
        << DialogSeam::ShownBoxes()[0].text.toStdString();
    EXPECT_TRUE(dlg.BitBtn1->isEnabled());
    EXPECT_FALSE(dlg.Timer1->isActive());
    EXPECT_EQ(dlg.Label1->text(), "Stopped...");
    dlg.CancelBtn->click();
}

TEST_F(PreviewWindow, GlyphPicturesAreReadOnceTheWindowHasPaintedOrByAnEarlierPreview)
{
    // Drops what SetUp loaded; otherwise the null checks below would prove nothing.
    ForgetGlyphPictures();
    {
        TMainForm main;
        EXPECT_TRUE(NormalGlyphs.isNull()); // the first showing does not wait for them
        main.show();
        QTRY_VERIFY(!NormalGlyphs.isNull());
        EXPECT_FALSE(WideGlyphs.isNull());
    }
    ASSERT_TRUE(NormalGlyphs.isNull()); // the window let go of them
    PreviewLines = {"Jump \\Hi\\."};
    TRunf dlg;
    dlg.show();
    // With the pictures gone again, Start has to read them itself.
    dlg.BitBtn1->click();
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty());
    EXPECT_TRUE(dlg.Timer1->isActive());
    dlg.CancelBtn->click();
}

TEST_F(PreviewWindow, PreviewMessagePlaysTheActiveDocumentWithoutChangingIt)
{
    TMainForm main;
    Forms::CreateForms(&main);
    ASSERT_NE(Runf, nullptr);
    const QStringList lines = {"Comment \"first\"", "Jump \\Hi\\.", "not a block", "Pause for 2 seconds."};
    main.NewMessageWindow("other")->SetLines({"Jump \\Other\\."});
    // Created after "other", which makes it the active document that the command should play.
    TMDIChild *doc = main.NewMessageWindow("doc");
    doc->SetLines(lines);
    auto *action = main.findChild<QAction *>("PreviewMessage1");
    ASSERT_NE(action, nullptr);

    bool shown = false;
    // Queued now but run by the dialog's own event loop, since trigger returns only after the
    // dialog closes. The flag shown proves that it ran.
    QTimer::singleShot(0, [&] {
        shown = Runf->isVisible();
        EXPECT_EQ(PreviewLines, lines);
        Runf->BitBtn1->click();
        // Opening passes all four lines; Start drops the two that are not playable blocks.
        EXPECT_EQ(PreviewLines, QStringList({"Jump \\Hi\\.", "Pause for 2 seconds."}));
        Runf->Timer1Timer();
        EXPECT_EQ(Runf->Label1->text(), "Jump Block");
        Runf->CancelBtn->click();
    });
    QTimer::singleShot(10000, Runf, &TRunf::reject); // never hang on a failure above
    action->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Runf->isVisible());
    EXPECT_EQ(doc->Lines(), lines);
    // Done while main still exists, as the forms were created for it.
    Forms::DestroyForms();
}

// Each dot of the display as a square of Zoom pixels; the window grows to hold it, centred.
TEST_F(PreviewWindow, TheDisplayZoomsInWholeSquaresAndTheWindowGrowsAroundIt)
{
    SignWidth = 24;
    PreviewLines = {"Jump, Wide, \\AB\\."};
    TRunf dlg;
    dlg.show();
    const int plain = dlg.width();
    EXPECT_EQ(dlg.ZoomEdit->minimum(), 1);
    EXPECT_EQ(dlg.ZoomEdit->maximum(), 4);
    dlg.BitBtn1->click();
    dlg.Timer1Timer();
    const QImage picture = dlg.Picture().convertToFormat(QImage::Format_RGB32);
    // Ends at 1 so that the width check after the loop can compare with plain.
    for (int zoom : {4, 3, 1}) {
        dlg.ZoomEdit->setValue(zoom);
        ASSERT_EQ(dlg.Box1->size(), picture.size() * zoom) << zoom;
        // The display sits slightly right of the middle: at width 319, center() gives 161 against
        // 159, hence the allowance.
        EXPECT_LE(qAbs(dlg.Box1->geometry().center().x() - dlg.width() / 2), 3) << zoom;
        EXPECT_GE(dlg.width(), dlg.Box1->width() + 20) << zoom;
        EXPECT_GT(dlg.CancelBtn->mapTo(&dlg, QPoint(0, 0)).y(), dlg.Box1->geometry().bottom()) << zoom;
        const QImage shown = dlg.Box1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Opposite corners of each square are compared, so smoothing or a wrong offset shows up.
        // At zoom 3, dot (5, 2) is read at (15, 6) and (17, 8).
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                for (QPoint corner : {QPoint(0, 0), QPoint(zoom - 1, zoom - 1)})
                    ASSERT_EQ(shown.pixel(QPoint(x, y) * zoom + corner), picture.pixel(x, y))
                        << "zoom " << zoom << " x " << x << " y " << y;
    }
    EXPECT_EQ(dlg.width(), plain) << "back at 1x, the window is as it was";
    dlg.CancelBtn->click();
}

// The window writes the same animation as velmarctl preview --gif, at the delay and zoom shown;
// a file that cannot be written is named with its reason.
TEST_F(PreviewWindow, ExportWritesTheRunAsTheCommandLineDoes)
{
    QTemporaryDir dir;
    SignWidth = 20;
    PreviewLines = {"Scroll \\Hello\\.", "Pause for 2 seconds.", "Wipe, Wide, \\Bye\\."};
    TRunf dlg;
    dlg.show();
    dlg.SpinEdit1->setValue(30);
    dlg.ZoomEdit->setValue(2);
    // Given without a suffix; the result is read back as shown.gif, so the export must add it.
    const QString shown = dir.filePath("shown");
    DialogSeam::QueueFileName(shown);
    QSignalSpy exported(&dlg, &TRunf::Exported);
    dlg.ExportBtn->click();
    // wait only counts a signal that arrives after it begins, so Exported has to come after click
    // has returned.
    ASSERT_TRUE(exported.wait(20000));
    EXPECT_TRUE(exported.at(0).at(0).toBool());
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty());
    EXPECT_TRUE(DialogSeam::LastFilter().contains("*.gif"));

    QProcess ctl;
    const QString message = dir.filePath("m.msg");
    testsupport::WriteAll(message, PreviewLines.join("\r\n").toLatin1() + "\r\n");
    // Width, delay and scale repeat the dialog's settings; any difference would break the
    // byte-for-byte comparison below.
    ctl.start(VELMARCTL_PATH, {"preview", message, "--gif", dir.filePath("ctl.gif"), "--width", "20", "--delay",
                               "30", "--scale", "2"});
    ASSERT_TRUE(ctl.waitForFinished(20000));
    ASSERT_EQ(ctl.exitCode(), 0) << ctl.readAllStandardError().toStdString();
    const QByteArray gif = testsupport::ReadAll(shown + ".gif");
    EXPECT_TRUE(gif.startsWith("GIF89a"));
    EXPECT_EQ(gif, testsupport::ReadAll(dir.filePath("ctl.gif")));

    DialogSeam::QueueFileName(dir.filePath("missing/folder/x.gif"));
    dlg.ExportBtn->click();
    ASSERT_TRUE(exported.wait(20000));
    // The spy keeps earlier signals, so index 1 is this second export.
    EXPECT_FALSE(exported.at(1).at(0).toBool());
    ASSERT_EQ(DialogSeam::ShownBoxes().size(), 1);
    EXPECT_TRUE(DialogSeam::ShownBoxes()[0].text.contains("x.gif")) << DialogSeam::ShownBoxes()[0].text.toStdString();
    EXPECT_TRUE(dlg.ExportBtn->isEnabled());
    dlg.CancelBtn->click();
}
