// SPDX-License-Identifier: MIT
#include "app/forms.h"
#include "app/mainform.h"
#include "app/passchgdlg.h"
#include "app/passworddlg.h"
#include "app/passwordfield.h"
#include "commands/timesendcontrol.h"
#include "core/constanttimesend.h"
#include "core/linkfixtures.h"
#include "core/localclock.h"
#include "core/passwords.h"
#include "core/profilefile.h"
#include "core/settings.h"
#include "core/signcommands.h"
#include "gui/dialogseam.h"
#include "support/testsupport.h"
#include "whenshown.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

using namespace ZarnGlob;
using namespace linkfixtures;

namespace {

// Runs the password dialogs as an operator would, at start-up and when changing the password, and
// then the constant time send as the main window shows it. Answers are queued before the step that
// opens a dialog; the queued callback types them once the dialog is up, and the test then looks at
// the recorded boxes, the window and the stored CommType value. CreateForms must run before
// answers are queued, since these reach the dialogs through global pointers. Dialogs are destroyed
// before the main window they were created with.
class PasswordFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::IsolateSettings();
        // The tests write ZARN.INI before any form exists, so the folder has to be there already.
        QDir().mkpath(SettingsFolder());
        ResetSettings();
        UserPassword.clear();
        DialogSeam::Reset();
        DialogSeam::SetUnattended(true);
    }
    void TearDown() override
    {
        Forms::DestroyForms();
        main.reset();
        // Drops the fixed time set by the constant time send test, which would otherwise hold for
        // later tests.
        LocalClock::SetSource({});
        DialogSeam::SetUnattended(false);
    }
    void make()
    {
        main = std::make_unique<TMainForm>();
        Forms::CreateForms(main.get());
    }
    // The program starts; the password dialog gets these answers.
    void start(const QStringList &answers = {})
    {
        make();
        // Queued before the window is shown, because its first activation is what asks for the
        // password.
        answerPasswords(answers);
        main->show();
        main->activateWindow();
    }
    void storePassword(const QString &stored)
    {
        ProfileFile(ZarnIniPath()).writeString("Zarn", "CommType", stored);
    }
    // The fallback is not an empty string, so a missing key can be told from a stored empty
    // password.
    QString commType() const { return ProfileFile(ZarnIniPath()).readString("Zarn", "CommType", "<none>"); }
    // Types each answer into the password dialog in turn; a null one cancels.
    void answerPasswords(const QStringList &answers)
    {
        // The answers are captured by value: the callback runs when the dialog appears, after this
        // function has returned.
        WhenShownEachTime(PasswordDlg, int(answers.size()), [answers](int n) {
            EXPECT_TRUE(PasswordDlg->Password->text().isEmpty()); // emptied at each showing
            EXPECT_EQ(PasswordDlg->focusWidget(), PasswordDlg->Password);
            // Only a null QString cancels. An empty but non-null one would be typed and sent as an
            // answer.
            if (answers[n].isNull()) {
                PasswordDlg->CancelBtn->click();
                return;
            }
            QTest::keyClicks(PasswordDlg->Password, answers[n]);
            PasswordDlg->OKBtn->click();
            // The check runs beside the window, which stays up and says so until the verdict.
            EXPECT_TRUE(PasswordDlg->Checking());
            EXPECT_TRUE(PasswordDlg->isVisible());
            EXPECT_EQ(PasswordDlg->Prompt->text(), "Checking the password...");
            EXPECT_FALSE(PasswordDlg->OKBtn->isEnabled());
            // Keeps the event loop running while the check is under way, so the verdict can
            // arrive; hashing is slow, hence the long limit.
            QTRY_VERIFY_WITH_TIMEOUT(!PasswordDlg->Checking(), 10000);
            EXPECT_EQ(PasswordDlg->Prompt->text(), "Enter password:");
        });
    }
    QStringList boxTexts() { return ShownBoxTexts(); }
    QAction *action(const char *name) { return main->findChild<QAction *>(QLatin1String(name)); }

    std::unique_ptr<TMainForm> main;
};

TEST_F(PasswordFlowTest, StartUpAsksUntilRightAndTheMasterOpensToo)
{
    // The first answer differs only in case and must fail, as must the second; the third is the
    // master password. That makes two boxes for three answers.
    ASSERT_TRUE(Passwords::ChangePassword("Tulip"));
    start({"tulip", "wrong", "7946"});
    QTRY_VERIFY_WITH_TIMEOUT(!PasswordDlg->isVisible() && boxTexts().size() == 2, 10000);
    EXPECT_EQ(boxTexts(), (QStringList{"Password is incorrect!", "Password is incorrect!"}));
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(PasswordDlg->windowTitle(), "Velmar");
    EXPECT_EQ(PasswordDlg->Password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(PasswordDlg->Password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter), int(u'*'));
    EXPECT_TRUE(PasswordDlg->Password->text().isEmpty());
}

TEST_F(PasswordFlowTest, CancelAtStartUpClosesTheProgramThroughTheUsualClose)
{
    ASSERT_TRUE(Passwords::ChangePassword("Tulip"));
    start({QString()});
    // Cancelling also ends with CheckedPwd set, so the flag means that the question is over, not
    // that it was answered rightly.
    QTRY_VERIFY_WITH_TIMEOUT(main->CheckedPwd && !main->isVisible(), 10000);
    EXPECT_FALSE(main->Timer2->isActive());
    EXPECT_TRUE(QFile::exists(Zarn2IniPath())); // the exit write ran
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(PasswordFlowTest, NoPasswordAsksNothing)
{
    // A stored empty value means that no password is set.
    storePassword("");
    start();
    QTRY_VERIFY(main->CheckedPwd);
    // The absence of a dialog cannot be polled for, so a short wait gives one the chance to
    // appear.
    QTest::qWait(50);
    EXPECT_FALSE(PasswordDlg->isVisible());
    EXPECT_TRUE(main->isVisible());
}

TEST_F(PasswordFlowTest, AnOldScrambleOpensAndIsReplacedByAHash)
{
    storePassword(Passwords::Scramble("Secret"));
    start({"Secret"});
    QTRY_VERIFY_WITH_TIMEOUT(Passwords::IsHash(commType()), 10000);
    // Searches the whole file, so the old form may not survive under another key either.
    EXPECT_FALSE(testsupport::ReadAll(ZarnIniPath()).contains(Passwords::Scramble("Secret").toLatin1()));
    EXPECT_TRUE(Passwords::Matches(commType(), "Secret"));
}

// A stored value that starts like a hash but does not read, or names rounds beyond reason, is
// damage: the operator is told, only the master password opens, and nothing is written over it.
TEST_F(PasswordFlowTest, ADamagedOrOverRoundHashIsToldOnlyTheMasterOpensAndItStays)
{
    const QString good = Passwords::Hash("Tulip");
    // The parts are divided by '$' and the second is the number of rounds, raised here to ten
    // million. The other case cuts the last character off a good hash.
    QStringList parts = good.split('$');
    parts[1] = "10000000";
    for (const QString &damaged : {good.chopped(1), parts.join('$')}) {
        SCOPED_TRACE(damaged.toStdString());
        DialogSeam::Reset();
        storePassword(damaged);
        start({"Tulip", "7946"});
        // The right password is refused because the hash cannot be used. The box about the damage
        // comes first, the one for that refusal second.
        QTRY_VERIFY_WITH_TIMEOUT(main->CheckedPwd && !PasswordDlg->isVisible() && boxTexts().size() == 2,
                                 10000);
        EXPECT_TRUE(boxTexts()[0].contains("damaged")) << boxTexts()[0].toStdString();
        EXPECT_TRUE(boxTexts()[0].contains("master password opens the program"));
        EXPECT_EQ(boxTexts()[1], "Password is incorrect!");
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(commType(), damaged);
        // Each pass starts the program anew, so the dialogs and the window of this one have to go
        // first.
        Forms::DestroyForms();
        main.reset();
    }
}

// A ZARN.INI that is there but cannot be read may hold a password: the master password is asked
// for before the program opens, and the operator is told why.
TEST_F(PasswordFlowTest, AnUnreadableZarnIniAsksForTheMasterPassword)
{
    ASSERT_TRUE(QDir().mkpath(ZarnIniPath())); // a folder where the file should be
    start({"anything", QString()});
    QTRY_VERIFY_WITH_TIMEOUT(main->CheckedPwd && !main->isVisible(), 10000);
    const QStringList told = boxTexts();
    // At least two, since the unreadable file may be reported more than once; the search below
    // therefore does not rely on an order.
    ASSERT_GE(told.size(), 2);
    EXPECT_TRUE(told.contains("Password is incorrect!"));
    EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const QString &t) {
        return t.contains("cannot be read") && t.contains("master password opens the program");
    })) << told.join('|').toStdString();

    DialogSeam::Reset();
    Forms::DestroyForms();
    main.reset();
    start({"7946"});
    QTRY_VERIFY_WITH_TIMEOUT(main->CheckedPwd && !PasswordDlg->isVisible(), 10000);
    QTest::qWait(50);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(QFileInfo(ZarnIniPath()).isDir());
}

TEST_F(PasswordFlowTest, ChangePasswordAsksTheOldOneThenTheNewOneTwice)
{
    // Not start(): the window is never shown, so no start-up question gets in the way.
    make();
    auto answerChange = [](const QString &a, const QString &b) {
        WhenShown(PassChgDlg, [a, b] {
            EXPECT_TRUE(PassChgDlg->Password->text().isEmpty());
            EXPECT_TRUE(PassChgDlg->Password2->text().isEmpty());
            EXPECT_EQ(PassChgDlg->focusWidget(), PassChgDlg->Password);
            PassChgDlg->Password->setText(a);
            PassChgDlg->Password2->setText(b);
            PassChgDlg->OKBtn->click();
        });
    };
    // None set: straight to the change dialog.
    answerChange("Rose", "Rose");
    // Returns only when the dialogs are through, which is why the answers are queued before it and
    // the boxes read right after it.
    action("ChangePassword1")->trigger();
    EXPECT_EQ(boxTexts(), QStringList{"Password has been changed."});
    EXPECT_TRUE(Passwords::Matches(commType(), "Rose"));
    EXPECT_FALSE(testsupport::ReadAll(ZarnIniPath()).contains("Rose"));

    // A mismatch changes nothing.
    DialogSeam::Reset();
    const QString stored = commType();
    answerPasswords({"Rose"});
    // Differs in case only, which is enough to count as not confirmed.
    answerChange("Lily", "lily");
    action("ChangePassword1")->trigger();
    EXPECT_EQ(boxTexts(), QStringList{"Password NOT confirmed. Password will NOT be changed."});
    EXPECT_EQ(commType(), stored);

    // Cancel at the old password: nothing, no message.
    DialogSeam::Reset();
    answerPasswords({QString()});
    action("ChangePassword1")->trigger();
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_FALSE(PassChgDlg->isVisible());

    // The master opens the change too; both fields empty: no password from then on.
    answerPasswords({"7946"});
    answerChange("", "");
    action("ChangePassword1")->trigger();
    EXPECT_EQ(boxTexts(), QStringList{"Password has been changed."});
    EXPECT_EQ(commType(), QString());
    EXPECT_TRUE(UserPassword.isEmpty());
    EXPECT_EQ(PassChgDlg->windowTitle(), "Change Password Dialog");
}

// The constant time send as the main window shows it.

TEST_F(PasswordFlowTest, ConstantTimeSendSwitchesWritesAtOnceAndSurvivesAFailingPort)
{
    // A fixed time makes the frame expected by the sign below predictable.
    LocalClock::SetSource([] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5, 7)); });
    // Points COM1 at a device that does not exist, so opening the port fails.
    ProfileFile(Zarn2IniPath()).writeString("Ports", "COM1", "/nonexistent/tty");
    make();
    QAction *item = action("ConstantTimeSend1");
    item->trigger();
    EXPECT_TRUE(TimeSendOn);
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(main->Timer1->isActive());
    EXPECT_EQ(main->Panel2->text(), "TimeSend is ON");
    // The fallback is the opposite of the expected value, here and at the end, so a key that was
    // never written fails the test.
    EXPECT_TRUE(ProfileFile(Zarn2IniPath()).readBool("Zarn", "TimeConst", false));

    main->Timer1Timer();
    main->Timer1Timer();
    // Two failing turns but a single box: the operator is told once, and the panel carries the
    // failure from then on.
    ASSERT_EQ(DialogSeam::ShownBoxes().size(), 1u);
    EXPECT_TRUE(boxTexts()[0].contains("cannot open COM1"));
    EXPECT_EQ(main->Panel2->text(), ConstantTimeSend::FailedText());
    EXPECT_TRUE(main->Panel2->toolTip().contains("/nonexistent/tty"));
    // The timer has to keep running, or the sending could not recover once the port works again.
    EXPECT_TRUE(main->Timer1->isActive());

    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    // COM1 now leads to one end of a pseudo terminal, and the reader on the other end plays the
    // sign.
    pty.NameAsCom(1);
    PtyReader sign(pty.B);
    ASSERT_TRUE(sign.Ok());
    main->Timer1Timer();
    QTRY_COMPARE(main->Panel2->text(), QStringLiteral("TimeSend is ON"));
    QTRY_COMPARE(sign.Received, ClockDisplayFrame(QTime(9, 5, 7)));
    // Recovery shows only in the panel, without another box.
    EXPECT_EQ(DialogSeam::ShownBoxes().size(), 1u);

    item->trigger();
    EXPECT_FALSE(TimeSendOn);
    EXPECT_FALSE(main->Timer1->isActive());
    EXPECT_EQ(main->Panel2->text(), "TimeSend is OFF");
    EXPECT_FALSE(ProfileFile(Zarn2IniPath()).readBool("Zarn", "TimeConst", true));
}

} // namespace
