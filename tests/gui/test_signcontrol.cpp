// SPDX-License-Identifier: MIT
#include "app/forms.h"
#include "app/getpassdlg.h"
#include "app/mainform.h"
#include "app/passwordfield.h"
#include "commands/changerefreshdialog.h"
#include "commands/configdialog.h"
#include "commands/datedlg1.h"
#include "commands/fshdlg.h"
#include "commands/scrdlg.h"
#include "commands/signcommand.h"
#include "commands/timedlg1.h"
#include "core/linkfixtures.h"
#include "core/iplist.h"
#include "core/localclock.h"
#include "core/passwords.h"
#include "core/regionalformat.h"
#include "core/settings.h"
#include "core/signcommands.h"
#include "core/transmission.h"
#include "gui/dialogseam.h"
#include "gui/help.h"
#include "support/testsupport.h"
#include "whenshown.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace ZarnGlob;
using namespace linkfixtures;

namespace {

// Runs the sign commands from their menu items or dialogs and checks what reaches the line, which
// message a failure gives, and which entries the dialogs accept. A test first registers an answer
// with WhenShown and then triggers the item, because the dialog blocks until that answer closes
// it. On OK the frame travels through a pseudo-terminal to a reader whose bytes are compared. The
// table from commandCases() serves the success test and both failure tests, and the fixture's own
// clock fixes the times, dates and passwords.
const QString UsingError = QStringLiteral("Error using COM Port. May be in use by another task.");
// The wording depends on the command: time, date and configuration use the text above, while
// scroll speed, flash rate and refresh use this one.
const QString OpeningError = QStringLiteral("Error opening COM Port. May be in use by another task.");

// The members are public because the answers in the command table are free lambdas that receive
// the fixture and call into it.
class SignControlTest : public ::testing::Test {
public:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        ResetSettings();
        DialogSeam::Reset();
        DialogSeam::SetUnattended(true);
        // Short waits keep the many sends quick. The timing is a shared default, so TearDown puts
        // the normal one back.
        TTransmissionTiming t;
        t.TickMs = 10;
        t.SerialHoldMs = 20;
        Transmission::DefaultTiming() = t;
        // The source reads the member at each call, so a test moves the program's clock just by
        // changing now.
        LocalClock::SetSource([this] { return now; });
        main = std::make_unique<TMainForm>();
        Forms::CreateForms(main.get());
    }
    void TearDown() override
    {
        Forms::DestroyForms();
        main.reset();
        // The installed source holds a pointer to this fixture, so it has to be removed before the
        // fixture is destroyed.
        LocalClock::SetSource({});
        Transmission::DefaultTiming() = TTransmissionTiming();
        DialogSeam::SetUnattended(false);
    }
    // The name has to be the item's object name; findChild returns null for an unknown one.
    QAction *action(const char *name) { return main->findChild<QAction *>(QLatin1String(name)); }
    QStringList boxTexts() { return ShownBoxTexts(); }
    // COM1 is a pty whose far end the test reads.
    void attachSign()
    {
        // Called only by tests that expect an open line. The failure tests leave it out and point
        // the port elsewhere.
        pty = std::make_unique<PtyPair>();
        ASSERT_TRUE(pty->Ok());
        pty->NameAsCom(1);
        sign = std::make_unique<PtyReader>(pty->B);
        ASSERT_TRUE(sign->Ok());
    }
    // The support password of the clock's day, typed and confirmed.
    void answerSupportPassword()
    {
        // The code is worked out when the dialog is up, from the clock at that moment, and not
        // when the answer is registered.
        WhenShown(GetPassDlg, [this] {
            GetPassDlg->Edit1->setText(Passwords::SupportCode(now.date()));
            GetPassDlg->OKBtn->click();
        });
    }

    // An afternoon hour and a one-digit month and day bring out the formats: the time goes out as
    // 133000 in 24-hour form, the date as 030724 with padding zeros.
    QDateTime now{QDate(2024, 3, 7), QTime(13, 30, 0)};
    std::unique_ptr<TMainForm> main;
    std::unique_ptr<PtyPair> pty;
    // Declared after pty so that it is destroyed first: it reads from the pair's far end.
    std::unique_ptr<PtyReader> sign;
};

// One row of the table. The success test uses the frame and the test of a port that will not open
// uses failureText; all three users need the item and the answer.
struct CommandCase {
    const char *name;
    const char *item;
    std::function<void(SignControlTest &)> answer; // sets the dialog's fields and presses OK
    // The complete expected bytes, not just a beginning.
    QByteArray frame;
    QString failureText;
};

// Every command of the menus, with the dialog's answer, its frame and its failure text.
std::vector<CommandCase> commandCases()
{
    // The frames share a start: 04 07, three ASCII digits, 1b and a command letter, followed by
    // the data. For the time, 30 30 30 is 000, 45 is E, and 31 33 33 30 30 30 is 133000 from the
    // fixture's clock.
    return {
        {"SetTime", "SetTimeonSign1",
         [](SignControlTest &) { WhenShown(TimeDlg1, [] { TimeDlg1->OKBtn->click(); }); },
         QByteArray::fromHex("04 07 30 30 30 1b 45 31 33 33 30 30 30 12"), UsingError},
        {"SetDate", "SetDateonSign1",
         [](SignControlTest &) { WhenShown(DateDlg1, [] { DateDlg1->OKBtn->click(); }); },
         QByteArray::fromHex("04 07 30 30 30 1b 46 30 33 30 37 32 34 12"), UsingError},
        {"ScrollSpeed", "SetScrollSpeedonSign1",
         [](SignControlTest &) {
             // The first field keeps its initial 1, which gives the digits 001; the speed 2 goes
             // out as the digit 2, byte 32.
             WhenShown(ScrDlg, [] {
                 ScrDlg->SpinEdit2->setValue(2);
                 ScrDlg->OKBtn->click();
             });
         },
         QByteArray::fromHex("04 07 30 30 31 1b 48 32 12"), OpeningError},
        {"FlashRate", "SetFlashRateonSign1",
         [](SignControlTest &) {
             // The address 99 is padded to 099. The chosen rate 2 goes out as the digit 3, byte
             // 33, so unlike the scroll speed it is not sent as shown.
             WhenShown(Fshdlg, [] {
                 Fshdlg->SpinEdit1->setValue(99);
                 Fshdlg->SpinEdit2->setValue(2);
                 Fshdlg->OKBtn->click();
             });
         },
         QByteArray::fromHex("04 07 30 39 39 1b 43 33 12"), OpeningError},
        {"Configuration", "SignConfiguration1",
         [](SignControlTest &t) {
             // Two dialogs follow each other, so both answers are registered before the item is
             // triggered. The data reads 001 16 3: the 1 set here padded to three digits, then the
             // untouched 16, then 3, which matches the initial baud index.
             t.answerSupportPassword();
             WhenShown(ConfigDialog, [] {
                 ConfigDialog->SpinEdit2->setValue(1);
                 ConfigDialog->OKBtn->click();
             });
         },
         QByteArray::fromHex("04 07 30 30 30 1b 58 30 30 31 20 31 36 20 33 12"), UsingError},
        {"Refresh", "SignRefreshSpeed1",
         [](SignControlTest &) {
             // Nothing is changed, so the initial 500 goes out padded to four digits, 0500.
             WhenShown(ChangeRefreshDialog, [] { ChangeRefreshDialog->OKBtn->click(); });
         },
         QByteArray::fromHex("04 07 30 30 30 1b 59 30 35 30 30"), OpeningError},
        // Typed below the range and sent with Enter: the nearer bound, not the value before.
        {"RefreshTyped", "SignRefreshSpeed1",
         [](SignControlTest &) {
             // Real keys are needed, since setValue would clamp 100 by itself. The text 100 is
             // below the minimum of 250, so the frame carries 0250. This case stays after the
             // plain refresh, which needs the untouched 500.
             WhenShown(ChangeRefreshDialog, [] {
                 ChangeRefreshDialog->SpinEdit2->setFocus();
                 ChangeRefreshDialog->SpinEdit2->selectAll();
                 QTest::keyClicks(ChangeRefreshDialog->SpinEdit2, QStringLiteral("100"));
                 QTest::keyClick(ChangeRefreshDialog->SpinEdit2, Qt::Key_Return);
             });
         },
         QByteArray::fromHex("04 07 30 30 30 1b 59 30 32 35 30"), OpeningError},
    };
}

TEST_F(SignControlTest, EachCommandSendsItsFrameOverTheLine)
{
    // The time and date items are enabled only while these flags are set, and triggering a
    // disabled action does nothing. The update that follows carries the flags over to the menu.
    TimeEnable = DateEnable = true;
    main->UpdateMenuItems();
    attachSign();
    for (const CommandCase &c : commandCases()) {
        SCOPED_TRACE(c.name);
        // Each comparison is then about this command's bytes alone.
        sign->Received.clear();
        c.answer(*this);
        action(c.item)->trigger();
        // Bytes may arrive in pieces, so this waits for at least the full length. The comparison
        // then takes everything received, and surplus bytes already there fail it.
        ASSERT_TRUE(WaitFor([&] { return sign->Received.size() >= c.frame.size(); }));
        EXPECT_EQ(sign->Received.toHex(' '), c.frame.toHex(' '));
    }
    // The boxes are not reset inside the loop, so this covers all the commands.
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('|').toStdString();
}

TEST_F(SignControlTest, AFailedSendShowsEachCommandsOwnText)
{
    TimeEnable = DateEnable = true;
    main->UpdateMenuItems();
    // COM1 is mapped to a device path that does not exist, so opening it fails before a byte is
    // sent.
    ProfileFile(Zarn2IniPath()).writeString("Ports", "COM1", "/nonexistent/tty");
    for (const CommandCase &c : commandCases()) {
        SCOPED_TRACE(c.name);
        DialogSeam::Reset();
        c.answer(*this);
        action(c.item)->trigger();
        // Compares the first part of the box exactly; the reason that follows it is checked
        // separately. Exactly one box per command is allowed.
        EXPECT_EQ(ShownBoxHeads(), QStringList{c.failureText});
        // Then why: the device is not there at all, whatever "in use" suggests.
        EXPECT_TRUE(boxTexts().value(0).contains("/nonexistent/tty")) << boxTexts().value(0).toStdString();
    }
}

// Only a port that would not open is told in the command's words: any other failure has been
// told once already, in the transmission's own.
TEST_F(SignControlTest, AnyOtherFailureIsToldOnceInTheTransmissionsOwnWords)
{
    TimeEnable = DateEnable = true;
    main->UpdateMenuItems();
    // With this port the commands go to the addresses in IPList and not to a serial device.
    CommPort = 10;
    // A loopback address keeps the failed connection on this machine.
    IPList = {QStringLiteral("127.0.111.9")}; // nothing listens there
    for (const CommandCase &c : commandCases()) {
        SCOPED_TRACE(c.name);
        DialogSeam::Reset();
        c.answer(*this);
        action(c.item)->trigger();
        // One box means that the command did not add its own port text to the message of the
        // transmission. The assertion also guards the index used next.
        ASSERT_EQ(boxTexts().size(), 1) << boxTexts().join('|').toStdString();
        EXPECT_TRUE(boxTexts()[0].contains(QStringLiteral("127.0.111.9: no connection")))
            << boxTexts()[0].toStdString();
    }
}

TEST_F(SignControlTest, CancelSendsNothing)
{
    attachSign();
    // The configuration item is paired with the password dialog, because that one opens first and
    // cancelling it has to end the command.
    const std::pair<const char *, QDialog *> cases[] = {
        {"SetTimeonSign1", TimeDlg1},       {"SetDateonSign1", DateDlg1},
        {"SetScrollSpeedonSign1", ScrDlg},  {"SetFlashRateonSign1", Fshdlg},
        {"SignConfiguration1", GetPassDlg}, {"SignRefreshSpeed1", ChangeRefreshDialog}};
    for (const auto &[item, dialog] : cases) {
        // The binding is copied into a capture of its own, since older language rules do not allow
        // a structured binding to be captured directly.
        WhenShown(dialog, [dialog = dialog] { dialog->findChild<QPushButton *>("CancelBtn")->click(); });
        if (std::string(item).starts_with("SetTime"))
            TimeDlg1->exec(); // the item follows TimeEnable, which is off
        else if (std::string(item).starts_with("SetDate"))
            DateDlg1->exec();
        else
            action(item)->trigger();
    }
    // Several times the shortened tick and hold times, so a frame sent by mistake would have
    // arrived by now.
    QTest::qWait(100);
    EXPECT_TRUE(sign->Received.isEmpty());
    // Cancelling the password must not lead on to the configuration.
    EXPECT_FALSE(ConfigDialog->isVisible());
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(SignControlTest, DialogsHaveTheirFieldsRangesAndHelp)
{
    EXPECT_EQ(TimeDlg1->windowTitle(), "Set Time On Sign");
    EXPECT_EQ(DateDlg1->windowTitle(), "Set Date On Sign");
    EXPECT_EQ(ScrDlg->windowTitle(), "Select Sign & Scroll Speed");
    EXPECT_EQ(Fshdlg->windowTitle(), "Enter Sign Address & Flash Rate");
    EXPECT_EQ(ConfigDialog->windowTitle(), "Sign Configuration...");
    EXPECT_EQ(ChangeRefreshDialog->windowTitle(), "Change Sign Refresh Rate...");
    const std::pair<QWidget *, int> help[] = {{TimeDlg1, 35}, {DateDlg1, 37}, {ScrDlg, 39}, {Fshdlg, 41}};
    for (const auto &[dialog, context] : help) {
        EXPECT_EQ(Help::ContextOf(dialog), context) << dialog->objectName().toStdString();
        EXPECT_NE(dialog->findChild<QPushButton *>("HelpBtn"), nullptr);
        EXPECT_TRUE(dialog->findChild<QPushButton *>("OKBtn")->isDefault());
    }
    // The limits, the initial value, and the number of characters that can be typed.
    struct Spin {
        QSpinBox *spin;
        int min, max, value, chars;
    } spins[] = {
        {ScrDlg->SpinEdit1, 0, 99, 1, 2},
        {ScrDlg->SpinEdit2, 0, 3, 0, 1},
        {Fshdlg->SpinEdit1, 0, 99, 1, 2},
        {Fshdlg->SpinEdit2, 0, 2, 0, 1},
        {ConfigDialog->SpinEdit1, 0, 255, 0, 3},
        {ConfigDialog->SpinEdit2, 0, 255, 0, 3},
        {ConfigDialog->SpinEdit3, 10, 250, 16, 3},
        {ChangeRefreshDialog->SpinEdit1, 0, 255, 0, 3},
        {ChangeRefreshDialog->SpinEdit2, 250, 5000, 500, 4},
    };
    for (const Spin &s : spins) {
        // Several dialogs use the same spin box names, so the parent's name is needed to tell the
        // rows apart.
        SCOPED_TRACE(s.spin->parentWidget()->objectName().toStdString() + "." +
                     s.spin->objectName().toStdString());
        EXPECT_EQ(s.spin->minimum(), s.min);
        EXPECT_EQ(s.spin->maximum(), s.max);
        EXPECT_EQ(s.spin->value(), s.value);
        // The limit is the number of digits in the maximum, for example 4 for 5000. It does not
        // keep the value in range: 9999 or 100 can still be typed there.
        EXPECT_EQ(s.spin->findChild<QLineEdit *>()->maxLength(), s.chars);
    }
    EXPECT_FALSE(ConfigDialog->CheckBox1->isChecked());
    // Index 3 is 1200 in the list below, and it is the 3 at the end of the configuration frame's
    // data.
    EXPECT_EQ(ConfigDialog->BaudIndex(), 3);
    QStringList bauds;
    for (QRadioButton *r : ConfigDialog->RadioGroup1->findChildren<QRadioButton *>())
        bauds << r->text();
    EXPECT_EQ(bauds, (QStringList{"150", "300", "600", "1200", "2400", "4800", "9600"}));
    EXPECT_EQ(ConfigDialog->RadioGroup1->title(), "Baud:");

    // Text that is no number reads as the minimum.
    ChangeRefreshDialog->SpinEdit2->findChild<QLineEdit *>()->setText("");
    // The result is the lower bound 250, not the 500 the field held before its text was emptied.
    EXPECT_EQ(SignCommand::SpinValue(ChangeRefreshDialog->SpinEdit2), 250);
}

TEST_F(SignControlTest, TimeAndDateAreRefilledAndBadEntriesKeepTheDialogOpen)
{
    attachSign();
    TimeEnable = true;
    main->UpdateMenuItems();
    // Everything in this answer runs while the trigger below is still waiting. A click is handled
    // at once, so the dialog's state can be checked right after it.
    WhenShown(TimeDlg1, [this] {
        EXPECT_EQ(TimeDlg1->Edit1->text(), RegionalFormat::FormatTime(now.time()));
        TimeDlg1->Edit1->setText("25:61");
        TimeDlg1->OKBtn->click();
        EXPECT_TRUE(TimeDlg1->isVisible());
        EXPECT_EQ(TimeDlg1->Edit1->text(), "25:61"); // as typed
        // Removing the seconds turns a 24-hour 00:05:00 into 00:05. The entry must be accepted and
        // count as zero seconds.
        TimeDlg1->Edit1->setText(
            RegionalFormat::FormatTime(QTime(0, 5, 0)).replace(":00", "")); // without seconds
        TimeDlg1->OKBtn->click();
    });
    action("SetTimeonSign1")->trigger();
    EXPECT_EQ(boxTexts(), QStringList{"Time is invalid. Please re-edit."});
    EXPECT_EQ(EnteredDateTime.time(), QTime(0, 5, 0));
    // The frame has 14 bytes: 2 at the start, 3 address digits, 1b and the letter, 6 digits of
    // time and a closing byte. The digits therefore begin at offset 7.
    ASSERT_TRUE(WaitFor([&] { return sign->Received.size() >= 14; }));
    EXPECT_EQ(sign->Received.mid(7, 6), "000500");

    // The next showing offers the clock again, not the last entry.
    now = now.addSecs(3600);
    DialogSeam::Reset();
    sign->Received.clear();
    WhenShown(DateDlg1, [this] {
        EXPECT_EQ(DateDlg1->Edit1->text(), RegionalFormat::FormatDate(now.date()));
        // A well-formed date that does not exist must be refused like any other bad text.
        DateDlg1->Edit1->setText("31 Feb 2024");
        DateDlg1->OKBtn->click();
        EXPECT_TRUE(DateDlg1->isVisible());
        DateDlg1->Edit1->setText(RegionalFormat::FormatDate(QDate(2000, 1, 1)));
        DateDlg1->OKBtn->click();
    });
    // Run directly because DateEnable was not set, so the menu item would not open it.
    DateDlg1->exec();
    EXPECT_EQ(boxTexts(), QStringList{"Date is invalid. Please re-edit."});
    EXPECT_EQ(EnteredDateTime.date(), QDate(2000, 1, 1));
    WhenShown(TimeDlg1, [this] {
        // The clock has moved on an hour to 14:30, while the last entry was five past midnight, so
        // the two cannot be confused.
        EXPECT_EQ(TimeDlg1->Edit1->text(), RegionalFormat::FormatTime(now.time()));
        TimeDlg1->CancelBtn->click();
    });
    TimeDlg1->exec();
}

TEST_F(SignControlTest, SupportPasswordIsTheCodeOfTheDayOnWhichOkIsPressed)
{
    // One second before midnight, so a small step changes the day while the dialog is open.
    now = QDateTime(QDate(2024, 3, 7), QTime(23, 59, 59));
    const QString before = Passwords::SupportCode(now.date());
    const QString after = Passwords::SupportCode(now.date().addDays(1));
    // If both days had the same code, the refusal after midnight could not be tested.
    ASSERT_NE(before, after);
    bool configShown = false;
    WhenShown(GetPassDlg, [&] {
        EXPECT_EQ(GetPassDlg->windowTitle(), "Enter Support Password");
        EXPECT_EQ(GetPassDlg->Edit1->echoMode(), QLineEdit::Password);
        EXPECT_EQ(GetPassDlg->Edit1->maxLength(), 4);
        EXPECT_EQ(GetPassDlg->focusWidget(), GetPassDlg->OKBtn);
        GetPassDlg->Edit1->setText(before.left(3)); // too short
        GetPassDlg->OKBtn->click();
        GetPassDlg->Edit1->setText(before);
        // Two seconds lead to 00:00:01 on 8 March. The code was right when it was typed, but the
        // check uses the day at the moment OK is pressed and refuses it.
        now = now.addSecs(2); // midnight passes before OK
        GetPassDlg->OKBtn->click();
        EXPECT_TRUE(GetPassDlg->isVisible());
        // A refused password stays in the field for editing.
        EXPECT_EQ(GetPassDlg->Edit1->text(), before);
        GetPassDlg->Edit1->setText(after);
        // Registered before the OK that is accepted, because that click opens the way to the
        // configuration dialog, which would otherwise wait for an answer.
        WhenShown(ConfigDialog, [&] {
            configShown = true;
            ConfigDialog->CancelBtn->click();
        });
        GetPassDlg->OKBtn->click();
    });
    action("SignConfiguration1")->trigger();
    EXPECT_TRUE(configShown);
    // One box for the three-character entry and one for yesterday's code; the third attempt adds
    // none.
    EXPECT_EQ(boxTexts(), (QStringList{"Password is incorrect!", "Password is incorrect!"}));
    EXPECT_EQ(GetPassDlg->Edit1->text(), after); // kept for the run
}

} // namespace
