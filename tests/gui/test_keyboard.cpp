// SPDX-License-Identifier: MIT
// What the operator's keys do in the dialogs: real key events into the focused control.
#include "app/forms.h"
#include "app/getpassdlg.h"
#include "app/passwordfield.h"
#include "comm/comdlg.h"
#include "commands/configdialog.h"
#include "core/blockinfo.h"
#include "core/localclock.h"
#include "core/passwords.h"
#include "core/settings.h"
#include "documents/blockdialog.h"
#include "formsfixture.h"
#include "whenshown.h"

#include <QApplication>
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
