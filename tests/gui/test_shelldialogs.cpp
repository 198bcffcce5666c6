// SPDX-License-Identifier: MIT
// Options > Environment, Options > Font, the startup tip and the About box.
#include "app/aboutbox.h"
#include "app/dlgstartuptip.h"
#include "app/envdlg.h"
#include "app/fontdialog.h"
#include "app/forms.h"
#include "app/mainform.h"
#include "displays/staticdialog.h"
#include "core/profilefile.h"
#include "core/settings.h"
#include "documents/mdichild.h"
#include "gui/dialogseam.h"
#include "gui/guiobjects.h"
#include "support/testsupport.h"
#include "terminal/termwin.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ZarnGlob;

namespace {

// Drives the shell's dialogs through the main window's own commands and checks what they leave in
// the settings globals, the settings files and the open message windows. A test first builds the
// window and its dialogs, all at once or each at its first use, then runs a command that blocks in
// a modal dialog while a queued callback checks and closes that dialog. What the dialog changed is
// checked once the command has returned. The settings and the dialog pointers are global, so they
// are reset before each test and the dialogs are destroyed after it.
class ShellDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings are globals that outlive a test, so a SignWidth or FontColor set by one
        // test would otherwise be the starting value of the next. Some tests also rely on no
        // settings file being there yet.
        testsupport::IsolateSettings();
        ResetSettings();
        DialogSeam::Reset();
        DialogSeam::SetUnattended(true);
    }
    void TearDown() override
    {
        // The dialogs are children of the main window, so they are taken down while it still
        // exists. Resetting the form first would delete them as its children, before DestroyForms
        // gets to them.
        Forms::DestroyForms();
        form.reset();
        DialogSeam::SetUnattended(false);
    }

    // The main window and its dialogs, as the program makes them; not shown, so nothing is
    // painted unless a command asks for it.
    void make()
    {
        form = std::make_unique<TMainForm>();
        Forms::CreateForms(form.get());
    }

    // Runs a command that shows a modal dialog, and acts in the dialog once it is up.
    static void whileModal(const std::function<void()> &command, const std::function<void(QDialog *)> &act)
    {
        // Stays false if the callback never ran, or gave up because no modal dialog came up.
        // Without it a command that shows nothing would pass, since the checks inside act would
        // simply be skipped.
        bool acted = false;
        // Queued before the command starts, because the command does not return while its dialog
        // is open. The timer fires inside the dialog's own event loop, and capturing the locals by
        // reference works because this function is still waiting in command() at that moment.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QDialog *>(QApplication::activeModalWidget()));
            act(qobject_cast<QDialog *>(QApplication::activeModalWidget()));
            acted = true;
        });
        // Blocks until act has closed the dialog, so each act passed in must end by accepting,
        // rejecting, closing or clicking a button that does so.
        command();
        EXPECT_TRUE(acted);
    }

    // Reads StartTip from the file itself, not from the global flag. The caller passes the
    // opposite of the value it expects: a missing key then returns that default and fails the
    // check instead of passing by luck.
    static bool startTipInFile(bool def)
    {
        return ProfileFile(ZarnIniPath()).readBool(QStringLiteral("Zarn"), QStringLiteral("StartTip"), def);
    }

    // Null until a test makes the window. Tests of making at first use fill it themselves instead
    // of calling make().
    std::unique_ptr<TMainForm> form;
};

TEST_F(ShellDialogs, EnvironmentShowsTheWidthAndTakesTheChoicesOnlyOnOk)
{
    make();
    // One stored width, the radio item it selects when the dialog opens, and the width expected
    // after Cancel and after OK. For example, 18 selects item 0 ("16 Character"): Cancel leaves
    // 18, while OK stores 16 even though no button was touched.
    struct Case {
        int stored;
        int shownItem;
        int afterCancel;
        int afterOk;
    };
    // Widths other than 20 and 24 show as 16 and stay as they are unless OK is pressed.
    for (const Case c : {Case{18, 0, 18, 16}, Case{16, 0, 16, 16}, Case{20, 1, 20, 20}, Case{24, 2, 24, 24},
                         Case{0, 0, 0, 16}}) {
        SCOPED_TRACE(c.stored);
        for (bool ok : {false, true}) {
            // Stored again for each pass, so the OK pass starts from the case's own width whatever
            // the Cancel pass did.
            SignWidth = c.stored;
            whileModal([&] { form->Environment1Click(); },
                       [&](QDialog *d) {
                           ASSERT_EQ(d, EnvDlg);
                           EXPECT_EQ(EnvDlg->ItemIndex(), c.shownItem);
                           QTest::mouseClick(ok ? EnvDlg->OKBtn : EnvDlg->CancelBtn, Qt::LeftButton);
                       });
            EXPECT_EQ(SignWidth, ok ? c.afterOk : c.afterCancel);
        }
    }

    // The boxes show the settings and go back to them on OK only.
    TimeEnable = true;
    // The three settings alternate true, false, true, so a box wired to its neighbour's setting
    // would show the wrong state.
    DateEnable = false;
    CTScroller = true;
    // Cancel goes first. The second opening then repeats the same checks at the top, which proves
    // both that the settings were left alone and that the dialog reloads them, since its boxes had
    // been flipped in the first pass.
    for (bool ok : {false, true})
        whileModal(
            [&] { form->Environment1Click(); },
            [&](QDialog *) {
                EXPECT_TRUE(EnvDlg->CheckBox1->isChecked());
                EXPECT_FALSE(EnvDlg->CheckBox2->isChecked());
                EXPECT_TRUE(EnvDlg->CheckBox3->isChecked());
                EnvDlg->CheckBox1->setChecked(false);
                EnvDlg->CheckBox2->setChecked(true);
                EnvDlg->CheckBox3->setChecked(false);
                // Item 2 is the 24 character width. The last case of the loop above left SignWidth
                // at 16, so the 24 expected below can only come from this choice.
                EnvDlg->findChild<QRadioButton *>(QStringLiteral("RadioGroup1Item2"))->setChecked(true);
                ok ? EnvDlg->accept() : EnvDlg->reject();
            });
    EXPECT_FALSE(TimeEnable);
    EXPECT_TRUE(DateEnable);
    EXPECT_FALSE(CTScroller);
    EXPECT_EQ(SignWidth, 24);
    // Nothing reaches the file before exit.
    EXPECT_FALSE(QFileInfo::exists(Zarn2IniPath()));
    // The menu follows at its next update.
    form->UpdateMenuItems();
    // OK has just turned the time off and the date on, so the two menu items must now be in
    // opposite states.
    EXPECT_FALSE(form->findChild<QAction *>(QStringLiteral("SetTimeonSign1"))->isEnabled());
    EXPECT_TRUE(form->findChild<QAction *>(QStringLiteral("SetDateonSign1"))->isEnabled());
}

TEST_F(ShellDialogs, EnvironmentCaptions)
{
    make();
    EXPECT_EQ(EnvDlg->windowTitle(), QStringLiteral("Environment"));
    EXPECT_EQ(EnvDlg->RadioGroup1->title(), QStringLiteral("Sign Width"));
    QStringList items;
    // findChildren returns the buttons in child order, so comparing the whole list checks their
    // order as well as their texts. The order matters because the item index stands for a width.
    for (QRadioButton *r : EnvDlg->RadioGroup1->findChildren<QRadioButton *>())
        items << r->text();
    EXPECT_EQ(items, (QStringList{"16 Character", "20 Character", "24 Character"}));
    EXPECT_EQ(EnvDlg->CheckBox1->text(), QStringLiteral("Sign has Time"));
    EXPECT_EQ(EnvDlg->CheckBox2->text(), QStringLiteral("Sign Has Date"));
    EXPECT_EQ(EnvDlg->CheckBox3->text(), QStringLiteral("Constant Time Send is For Scrolling Signs"));
}

// A face of this machine that has a bold italic style, so the dialog can offer one.
QFont boldItalicFont(int size)
{
    // Takes the first match by style name. Slanted faces are called Italic in some families and
    // Oblique in others, so either word counts together with Bold.
    for (const QString &family : QFontDatabase::families())
        for (const QString &style : QFontDatabase::styles(family))
            if (style.contains(QLatin1String("Bold")) &&
                (style.contains(QLatin1String("Italic")) || style.contains(QLatin1String("Oblique"))))
                return QFontDatabase::font(family, style, size);
    return {};
}

TEST_F(ShellDialogs, FontOkTakesFaceSizeAndColourInTheRegularStyleAndRefreshesEveryWindow)
{
    make();
    // Two windows are open, so a refresh that reached only the active one would fail in the loop
    // at the end.
    TMDIChild *first = form->NewMessageWindow(QStringLiteral("A.MSG"));
    TMDIChild *second = form->NewMessageWindow(QStringLiteral("B.MSG"));
    const QFont wanted = boldItalicFont(17);
    if (wanted.family().isEmpty())
        GTEST_SKIP() << "no font with a bold italic style on this machine";

    const QFont before = DisplayFont;
    // Without a bold starting font, the later check that bold is off could pass although OK never
    // touched the style.
    ASSERT_TRUE(before.bold()); // the start-up display font is bold
    whileModal([&] { form->Font1Click(); },
               [&](QDialog *d) {
                   auto *dialog = qobject_cast<TFontDialog *>(d);
                   ASSERT_TRUE(dialog);
                   EXPECT_EQ(dialog->objectName(), QStringLiteral("FontDialog1"));
                   // The dialog starts from the display font.
                   EXPECT_EQ(dialog->ChosenFont().pointSize(), before.pointSize());
                   dialog->SetChosenFont(wanted);
                   ASSERT_TRUE(dialog->ChosenFont().bold() && dialog->ChosenFont().italic());
                   dialog->ColorBox->setCurrentIndex(dialog->ColorBox->findText(QStringLiteral("Blue")));
                   dialog->accept();
               });
    EXPECT_EQ(DisplayFont.family(), wanted.family());
    EXPECT_EQ(DisplayFont.pointSize(), 17);
    // The chosen font is bold italic at 17 points, and only its face and size are taken: the
    // result is the same family at 17 points in the regular style.
    EXPECT_FALSE(DisplayFont.bold());
    EXPECT_FALSE(DisplayFont.italic());
    EXPECT_FALSE(DisplayFont.underline());
    EXPECT_FALSE(DisplayFont.strikeOut());
    EXPECT_EQ(FontName, wanted.family());
    EXPECT_EQ(FontSize, 17);
    // The blue part is the high byte here and red the low one, so 0xFF0000 has to reach the
    // windows as QColor(0, 0, 255).
    EXPECT_EQ(FontColor, 0xFF0000); // blue in the settings' encoding
    for (TMDIChild *child : {first, second}) {
        // QFontInfo gives the face really used, which can differ from the one asked for. Both
        // sides go through it, so a substituted font does not break the comparison.
        const QFontInfo shown(child->MDIListBox->font());
        EXPECT_EQ(shown.family(), QFontInfo(DisplayFont).family());
        EXPECT_FALSE(shown.bold());
        EXPECT_FALSE(shown.italic());
        EXPECT_EQ(child->MDIListBox->palette().color(QPalette::Text), QColor(0, 0, 255));
    }
}

TEST_F(ShellDialogs, FontCancelChangesNothingButStillRefreshesEveryWindow)
{
    make();
    TMDIChild *first = form->NewMessageWindow(QStringLiteral("A.MSG"));
    TMDIChild *second = form->NewMessageWindow(QStringLiteral("B.MSG"));
    // A display font the windows have not taken yet: only a refresh brings it to them.
    DisplayFont.setPointSize(DisplayFont.pointSize() + 5);
    // Green, in the middle byte; the list boxes must show it as QColor(0, 255, 0) after the
    // refresh.
    FontColor = 0x00FF00;
    // Copied after the size was raised by 5, so it holds the value that Cancel must keep and that
    // the windows must take.
    const QFont before = DisplayFont;
    whileModal([&] { form->Font1Click(); },
               [&](QDialog *d) {
                   auto *dialog = qobject_cast<TFontDialog *>(d);
                   // Face, size and colour all differ from the current ones, so anything that
                   // leaked through Cancel would show in the checks below.
                   dialog->SetChosenFont(QFont(QStringLiteral("Monospace"), 30));
                   dialog->ColorBox->setCurrentIndex(dialog->ColorBox->findText(QStringLiteral("Red")));
                   dialog->reject();
               });
    EXPECT_EQ(DisplayFont, before);
    EXPECT_EQ(FontColor, 0x00FF00);
    for (TMDIChild *child : {first, second}) {
        // The raised size was set on the global alone, so finding it in the windows proves that
        // the refresh ran although the dialog was cancelled.
        EXPECT_EQ(child->MDIListBox->font().pointSize(), before.pointSize());
        EXPECT_EQ(child->MDIListBox->palette().color(QPalette::Text), QColor(0, 255, 0));
    }
}

TEST_F(ShellDialogs, FontKeepsASystemColourWhileDefaultStaysChosen)
{
    make();
    // A negative value is not a colour with red, green and blue bytes. The dialog shows it as
    // "Default", and OK with that entry still chosen must write back -9 rather than a real colour.
    FontColor = -9;
    whileModal([&] { form->Font1Click(); },
               [&](QDialog *d) {
                   EXPECT_EQ(qobject_cast<TFontDialog *>(d)->ColorBox->currentText(),
                             QStringLiteral("Default"));
                   d->accept();
               });
    EXPECT_EQ(FontColor, -9);
}

// However it was closed the time before (OK, Enter or Esc in the chooser, Cancel), the dialog
// opens again whole: the chooser shown and the size of the first opening.
TEST_F(ShellDialogs, FontOpensAsTheSameDialogEveryTime)
{
    make();
    // Empty until the first opening fills it; every later opening is compared with that size.
    QSize first;
    // The keys go to whichever widget has the focus, as a user's would, and to the dialog itself
    // if none has. This matters because a key pressed inside the embedded chooser could act on the
    // chooser alone and leave the dialog around it open or changed.
    const std::function<void(TFontDialog *)> closings[] = {
        [](TFontDialog *d) { QTest::mouseClick(d->findChild<QPushButton *>("OKBtn"), Qt::LeftButton); },
        [](TFontDialog *d) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Return); },
        [](TFontDialog *d) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Escape); },
        [](TFontDialog *d) { QTest::mouseClick(d->findChild<QPushButton *>("CancelBtn"), Qt::LeftButton); },
        [](TFontDialog *d) { d->accept(); },
    };
    // Each pass checks the dialog as the closing before it left it, so the first four closings are
    // followed by another opening; the last one is checked only for closing.
    for (size_t i = 0; i < std::size(closings); ++i) {
        SCOPED_TRACE(i);
        bool open = false;
        whileModal([&] { form->Font1Click(); },
                   [&](QDialog *d) {
                       auto *dialog = qobject_cast<TFontDialog *>(d);
                       ASSERT_TRUE(dialog);
                       EXPECT_TRUE(dialog->FontChooser->isVisible());
                       if (first.isEmpty())
                           first = dialog->size();
                       EXPECT_EQ(dialog->size(), first);
                       // Comparing sizes alone would pass if the dialog were collapsed each time,
                       // the first included. The minimum height rules that out.
                       EXPECT_GT(first.height(), 200);
                       closings[i](dialog);
                       // Read straight after the closing action, while still in the callback, so
                       // it tells whether that action itself hid the dialog.
                       open = dialog->isVisible();
                   });
        EXPECT_FALSE(open);
    }
}

TEST_F(ShellDialogs, StartupTipTextsAndLook)
{
    make();
    TdlgStartupTip *tip = dlgStartupTip;
    EXPECT_EQ(tip->windowTitle(), QStringLiteral("Startup Tip..."));
    EXPECT_EQ(tip->Label1->text(), QStringLiteral("Welcome To Velmar!"));
    EXPECT_TRUE(tip->Label1->font().bold());
    EXPECT_EQ(tip->Label4->text(),
              QStringLiteral("FIRST: Setup your communications by Options...Communications Setup."));
    EXPECT_EQ(tip->Label2->text(),
              QStringLiteral("NEXT: Refer to the type of message below for next steps..."));
    EXPECT_EQ(tip->GroupBox1->title(), QStringLiteral("For Scrolling Signs..."));
    EXPECT_EQ(tip->Label3->text(),
              QStringLiteral(
                  "Create a new message by File...New. Then add block(s) by using Block...Add Block. When "
                  "finished, save the message by using File..Save. Then send the message by using  "
                  "Message..Send Message."));
    EXPECT_EQ(tip->GroupBox2->title(), QStringLiteral("For Multi-Line Static Signs..."));
    EXPECT_EQ(tip->Label5->text(),
              QStringLiteral(
                  "Click Static on the menu. Select the number of characters the signs are, how many lines, "
                  "and whether or not you want centered messages. Select the starting address as well "
                  "(typically stays at 1). Enter messages and click OK to send."));
    EXPECT_EQ(tip->GroupBox3->title(), QStringLiteral("For Numeric Signs..."));
    EXPECT_EQ(
        tip->Label6->text(),
        QStringLiteral("Click Numeric...Serial only OR Numeric..Programmable rate depending on the type of "
                       "display. Enter the appropriate data and address.  Click Send/Preset to send data."));
    EXPECT_EQ(tip->CheckBox1->text(), QStringLiteral("Always show this upon startup"));
    EXPECT_TRUE(tip->CheckBox1->isChecked());
    EXPECT_EQ(tip->OKBtn->text(), QStringLiteral("OK"));
    EXPECT_TRUE(tip->OKBtn->isDefault());
    // With no Cancel button, the dialog is left without OK by its close box or by Esc.
    EXPECT_FALSE(tip->findChild<QPushButton *>(QStringLiteral("CancelBtn")));

    // The dialog is never shown in this test. Qt applies styles and style sheets when a widget is
    // polished, normally at its first show, so polishing is forced before fonts and palettes are
    // read.
    tip->ensurePolished();
    for (QGroupBox *box : {tip->GroupBox1, tip->GroupBox2, tip->GroupBox3}) {
        box->ensurePolished();
        EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(Qt::red))
            << box->objectName().toStdString();
        EXPECT_TRUE(box->font().bold()) << box->objectName().toStdString();
    }
    // The headings are red and bold while the explanations stay black, regular and wrapped on
    // white, so both halves of the look are checked.
    for (QLabel *text : {tip->Label3, tip->Label5, tip->Label6}) {
        text->ensurePolished();
        EXPECT_TRUE(text->wordWrap());
        EXPECT_FALSE(text->font().bold());
        EXPECT_EQ(text->palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_EQ(text->palette().color(QPalette::Window), QColor(Qt::white));
    }
}

TEST_F(ShellDialogs, StartupTipOkWritesTheBoxAtOnceAndTheCloseBoxWritesNothing)
{
    make();
    // The close box: nothing is written, whatever the box says.
    whileModal([&] { form->StartupTip1Click(); },
               [&](QDialog *d) {
                   ASSERT_EQ(d, dlgStartupTip);
                   dlgStartupTip->CheckBox1->setChecked(false);
                   d->close();
               });
    // The flag is checked along with the file: closing must change neither, although the box was
    // unticked by then.
    EXPECT_FALSE(QFileInfo::exists(ZarnIniPath()));
    EXPECT_TRUE(StartTipFlag);

    // OK with the box (still unticked from before) writes StartTip as 0 at once.
    whileModal([&] { form->StartupTip1Click(); },
               [&](QDialog *) {
                   // The dialog object is kept between openings, so the tick removed before the
                   // close box was used is still missing here.
                   EXPECT_FALSE(dlgStartupTip->CheckBox1->isChecked());
                   QTest::mouseClick(dlgStartupTip->OKBtn, Qt::LeftButton);
               });
    EXPECT_FALSE(StartTipFlag);
    ASSERT_TRUE(QFileInfo::exists(ZarnIniPath()));
    // The default passed is true, so a false result can only come from a stored value.
    EXPECT_FALSE(startTipInFile(true));
    EXPECT_TRUE(testsupport::ReadAll(ZarnIniPath()).contains("StartTip=0"));
}

TEST_F(ShellDialogs, NextStartShowsNoTipAndTheBoxStartsTickedSoOkTurnsItOnAgain)
{
    // Written before make(), because the flag already has to be false right after the window and
    // its dialogs are made. With no file there, the flag is true at that point.
    ProfileFile(ZarnIniPath()).writeBool(QStringLiteral("Zarn"), QStringLiteral("StartTip"), false);
    make();
    EXPECT_FALSE(StartTipFlag);
    // The tip's timer passes without showing it.
    form->Timer2->start();
    // Calls the timer's handler directly instead of waiting for the interval to pass.
    form->Timer2Timer();
    EXPECT_FALSE(dlgStartupTip->isVisible());

    // From the Help menu it shows anyway, with the box ticked; OK turns the tip on again.
    whileModal([&] { form->StartupTip1Click(); },
               [&](QDialog *) {
                   // The box is ticked although the flag is false: it does not mirror the setting.
                   // Pressing OK without touching it therefore turns the tip on.
                   EXPECT_TRUE(dlgStartupTip->CheckBox1->isChecked());
                   QTest::keyClick(dlgStartupTip, Qt::Key_Return); // OK is the default button
               });
    EXPECT_TRUE(StartTipFlag);
    EXPECT_TRUE(startTipInFile(false));
}

TEST_F(ShellDialogs, TheTipGreetsOnceAfterTheFirstActivation)
{
    make();
    ASSERT_TRUE(StartTipFlag);
    int shown = 0;
    QObject watcher;
    QTimer poll;
    // Timers also fire inside a modal dialog's event loop, so the poll sees the tip even while the
    // code that shows it is blocked. Rejecting it at once hides it, so one appearance counts once
    // and a second one would raise the count to 2.
    QObject::connect(&poll, &QTimer::timeout, &watcher, [&] {
        if (dlgStartupTip->isVisible()) {
            ++shown;
            dlgStartupTip->reject();
        }
    });
    poll.start(10);
    form->show();
    // Activates the window from code, so that the test does not depend on a window manager giving
    // it the focus.
    QApplication::setActiveWindow(form.get());
    QTRY_COMPARE(shown, 1);
    // Later activations do not bring it back.
    form->FormActivate();
    // Long enough for about 30 polls at 10 ms each, so a tip brought back by the second activation
    // would be counted.
    QTest::qWait(300);
    EXPECT_EQ(shown, 1);
}

// The program makes each dialog at its first use; each exists once and keeps its values. Tools
// that walk them all make them at once, in the fixed order.
const QStringList DialogOrder{"TAboutBox",      "TBlockDialog", "TPrintForm",      "TEnvDlg",
                              "TComDlg",        "TSigdlg",      "TRunf",           "Tbatchs",
                              "TTermAst",       "TScrDlg",      "TFshdlg",         "TTimeDlg1",
                              "TDateDlg1",      "TCommStat1",   "TNumericDlg",     "TConfigDialog",
                              "TSchedulerDlg",  "TPServDlg",    "TGetPassDlg",     "TStaticDialog",
                              "TPasswordDlg",   "TPassChgDlg",  "TProgRateDialog", "TChangeRefreshDialog",
                              "TdlgStartupTip", "TTermWin"};

// Looks at direct children only. Qt keeps them in the order they were added, so the list tells
// which dialogs exist and also in what order they were made.
QStringList dialogsOf(QWidget *form)
{
    QStringList made;
    for (QObject *child : form->children())
        if (qobject_cast<QDialog *>(child))
            made << QString::fromLatin1(child->metaObject()->className());
    return made;
}

TEST_F(ShellDialogs, EachDialogIsMadeAtItsFirstUseOnceAndKeepsItsValues)
{
    // make() is not used here, as it creates all the dialogs at once and would leave nothing to be
    // made at first use.
    form = std::make_unique<TMainForm>();
    StartTipFlag = false; // the tip would stand in front of the window
    Forms::CreateFormsAtFirstUse(form.get());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Lets events that follow the first paint run, so a dialog made in the background after
    // start-up would be caught by the next check.
    QTest::qWait(50);
    EXPECT_EQ(dialogsOf(form.get()), QStringList());
    // IfMade() only reports, giving null for a dialog not made yet, so the check does not itself
    // create the About box.
    EXPECT_EQ(AboutBox.IfMade(), nullptr);

    QAction *staticItem = form->findChild<QAction *>("Static1");
    TStaticDialog *first = nullptr;
    whileModal([&] { staticItem->trigger(); },
               [&](QDialog *d) {
                   // Taken inside the callback, as the dialog does not exist until the command has
                   // run. The third command must bring up this same object.
                   first = StaticDialog.IfMade();
                   EXPECT_EQ(d, first);
                   // The text is typed and then the dialog is rejected: what it keeps for the next
                   // opening does not depend on OK.
                   QTest::keyClicks(StaticDialog->Edits[0], "GATE 4");
                   d->reject();
               });
    EXPECT_EQ(dialogsOf(form.get()), QStringList{"TStaticDialog"});
    whileModal([&] { form->findChild<QAction *>("HelpAboutItem")->trigger(); },
               [&](QDialog *d) { d->reject(); });
    whileModal([&] { staticItem->trigger(); },
               [&](QDialog *d) {
                   EXPECT_EQ(d, first);
                   EXPECT_EQ(StaticDialog->Edits[0]->text(), QStringLiteral("GATE 4"));
                   d->reject();
               });
    // The order is that of first use. In DialogOrder the About box comes first; here it follows
    // the static dialog, and opening the latter a second time added nothing.
    EXPECT_EQ(dialogsOf(form.get()), (QStringList{"TStaticDialog", "TAboutBox"}));

    // They go in reverse order of making, and none is made again on the way out.
    QStringList gone;
    // Records object names rather than class names: when destroyed is emitted the derived parts
    // are already gone, so the meta-object would no longer name the dialog's class, while the
    // object name can still be read.
    for (QObject *d : form->children())
        if (qobject_cast<QDialog *>(d))
            QObject::connect(d, &QObject::destroyed, [&gone, d] { gone << d->objectName(); });
    Forms::DestroyForms();
    EXPECT_EQ(gone, (QStringList{"AboutBox", "StaticDialog"}));
    // The global must not keep pointing at the deleted dialog.
    EXPECT_EQ(StaticDialog.IfMade(), nullptr);
    EXPECT_EQ(StaticDialog.get(), nullptr); // no owner any more
}

TEST_F(ShellDialogs, ToolsThatWalkEveryDialogMakeThemInTheFixedOrder)
{
    make();
    EXPECT_EQ(dialogsOf(form.get()), DialogOrder);
    // Keeps the address, so that the second CreateForms call can be shown to reuse the existing
    // dialog instead of replacing it.
    TEnvDlg *env = EnvDlg;
    Forms::CreateForms(form.get());
    EXPECT_EQ(EnvDlg, env);
    EXPECT_EQ(dialogsOf(form.get()), DialogOrder);
}

TEST_F(ShellDialogs, ACommandBeforeTheFirstPaintFindsItsDialog)
{
    form = std::make_unique<TMainForm>(); // never shown, so never painted
    Forms::CreateFormsAtFirstUse(form.get());
    // Goes through the menu action, as a user's click would, so the dialog has to be made by the
    // command itself.
    whileModal([&] { form->findChild<QAction *>("HelpAboutItem")->trigger(); },
               [&](QDialog *d) {
                   EXPECT_EQ(d, AboutBox.IfMade());
                   d->reject();
               });
    EXPECT_EQ(dialogsOf(form.get()), QStringList{"TAboutBox"});
}

TEST_F(ShellDialogs, AboutBox)
{
    make();
    EXPECT_EQ(AboutBox->windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(AboutBox->ProductName->text(), QStringLiteral("Velmar for Windows"));
    EXPECT_EQ(AboutBox->Version->text(), QStringLiteral("Version 3.00, Ethernet Capable"));
    EXPECT_FALSE(AboutBox->Copyright->text().isEmpty());
    // The whole picture shows inside the label's frame.
    EXPECT_EQ(AboutBox->ProgramIcon->pixmap().deviceIndependentSize(), QSizeF(126, 160));
    // The contents rectangle leaves out the frame, so it must be as large as the picture, 126 by
    // 160, or the edges would be cut off. The picture is measured in device-independent units: 252
    // by 320 pixels at a ratio of 2 would also count as 126 by 160.
    EXPECT_EQ(AboutBox->ProgramIcon->contentsRect().size(), QSize(126, 160));
    whileModal([&] { form->HelpAboutItemClick(); },
               [&](QDialog *d) {
                   EXPECT_EQ(d, AboutBox);
                   QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
               });
    EXPECT_FALSE(AboutBox->isVisible());
}

} // namespace
