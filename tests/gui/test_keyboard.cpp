// SPDX-License-Identifier: MIT
// What the operator's keys do in the dialogs: real key events into the focused control.
#include "app/forms.h"
#include "app/getpassdlg.h"
#include "app/passwordfield.h"
#include "comm/comdlg.h"
#include "comm/sigdlg.h"
#include "commands/configdialog.h"
#include "core/blockinfo.h"
#include "core/localclock.h"
#include "core/passwords.h"
#include "core/settings.h"
#include "documents/blockdialog.h"
#include "formsfixture.h"
#include "gui/accesskeys.h"
#include "whenshown.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

class Keyboard : public FormsFixture {};

// Keys go to the focus of the active window; a dialog that does not become active is closed, so
// the test fails rather than waits.
bool activated(QDialog *dialog)
{
    dialog->activateWindow();
    if (QTest::qWaitForWindowActive(dialog) && QApplication::focusWidget())
        return true;
    ADD_FAILURE() << dialog->objectName().toStdString() << " did not become the active window";
    dialog->reject();
    return false;
}

QRadioButton *item(QGroupBox *group, int index)
{
    return group->findChild<QRadioButton *>(QStringLiteral("%1Item%2").arg(group->objectName()).arg(index));
}

// Tab into a group of option buttons lands on the one set, Space there keeps the setting, the
// arrow keys move the setting within the group, and the next Tab leaves the group.
TEST_F(Keyboard, TabEntersAnOptionGroupAtTheButtonThatIsSet)
{
    const struct {
        const char *what;
        QDialog *dialog;
        std::function<void()> prepare;
        QGroupBox *group;
        int set;
    } cases[] = {
        {"Communications Setup at 9600", ComDlg,
         [] {
             ZarnGlob::CommPort = 1;
             ZarnGlob::CommBaud = 6;
         },
         ComDlg->RadioGroup2, 6},
        {"Sign Configuration at 1200", ConfigDialog, [] {}, ConfigDialog->RadioGroup1, 3},
        {"Edit Block on a Jump line", BlockDialog,
         [] {
             TBlockInfo b;
             b.Kind = btJump;
             b.Text = QStringLiteral("Open daily");
             BlockDialog->Fill(b);
         },
         BlockDialog->RadioGroup1, btJump},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        WhenShown(c.dialog, [&] {
            if (!activated(c.dialog))
                return;
            QRadioButton *set = item(c.group, c.set);
            ASSERT_TRUE(set->isChecked());
            QWidget *before = set->previousInFocusChain();
            while (c.group->isAncestorOf(before) || !(before->focusPolicy() & Qt::TabFocus) ||
                   !before->isVisible() || !before->isEnabled())
                before = before->previousInFocusChain();
            before->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), set);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            EXPECT_TRUE(set->isChecked());

            // An arrow moves the setting with the focus, and Tab is then at the new one.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            if (QApplication::focusWidget() == set) // the last of its column
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            auto *moved = qobject_cast<QRadioButton *>(QApplication::focusWidget());
            ASSERT_TRUE(moved);
            EXPECT_NE(moved, set);
            EXPECT_TRUE(moved->isChecked());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget()->parentWidget(), c.group);
            before->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), moved);
            c.dialog->reject();
        });
        c.dialog->exec();
    }
}

// Alt and a control's key does what a click would: a caption puts the focus in its field, a
// group in its set option, a check box changes. A page that takes turns with another counts too.
TEST_F(Keyboard, AltAndTheAccessKeyReachesEachControl)
{
    const struct {
        const char *what;
        QDialog *dialog;
        std::function<void()> prepare;
    } cases[] = {
        {"Communications Setup on TCP/IP", ComDlg, [] { ZarnGlob::CommPort = 10; }},
        {"Communications Setup on COM1", ComDlg, [] { ZarnGlob::CommPort = 1; }},
        {"Add Block", BlockDialog, [] { BlockDialog->Fill(TBlockInfo{}); }},
        {"Send", Sigdlg, [] {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        int tried = 0;
        WhenShown(c.dialog, [&] {
            if (!activated(c.dialog))
                return;
            for (QWidget *control : AccessKeys::Controls(c.dialog)) {
                if (!control->isVisible() || !control->isEnabled() || qobject_cast<QPushButton *>(control))
                    continue;
                const QString text = AccessKeys::TextOf(control);
                const QString key = AccessKeys::KeyOf(text);
                ASSERT_FALSE(key.isEmpty()) << text.toStdString();
                auto *check = qobject_cast<QCheckBox *>(control);
                const bool wasChecked = check && check->isChecked();
                QTest::keyClick(QApplication::focusWidget(), key[0].toLatin1(), Qt::AltModifier);
                QWidget *focus = QApplication::focusWidget();
                if (auto *label = qobject_cast<QLabel *>(control))
                    EXPECT_TRUE(focus == label->buddy() || label->buddy()->isAncestorOf(focus))
                        << text.toStdString() << " put the focus in " << focus->objectName().toStdString();
                else if (qobject_cast<QGroupBox *>(control))
                    EXPECT_TRUE(control->isAncestorOf(focus)) << text.toStdString();
                else if (check) // pressed as a click shows it, a moment later
                    EXPECT_TRUE(QTest::qWaitFor([&] { return check->isChecked() != wasChecked; }))
                        << text.toStdString();
                ++tried;
            }
            c.dialog->reject();
        });
        c.dialog->exec();
        EXPECT_GE(tried, 2);
    }
}

// The support password dialog opens with the focus on OK, as it always has; the digits typed at
// once go to the field, and Enter then takes them.
TEST_F(Keyboard, DigitsTypedOnOkOfTheSupportPasswordGoToTheField)
{
    const QDateTime now(QDate(2024, 3, 7), QTime(13, 30));
    LocalClock::SetSource([now] { return now; });
    const QString code = Passwords::SupportCode(now.date());
    bool accepted = false;
    WhenShown(GetPassDlg, [&] {
        if (!activated(GetPassDlg))
            return;
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(GetPassDlg->OKBtn));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), code);
        EXPECT_EQ(GetPassDlg->Edit1->text(), code);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    accepted = TGetPassDlg::Ask(main.get());
    LocalClock::SetSource({});
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(ShownBoxTexts().isEmpty()) << ShownBoxTexts().join('|').toStdString();
}

} // namespace
