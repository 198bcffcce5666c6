// SPDX-License-Identifier: MIT
#include "comm/commstat1.h"
#include "core/displayframes.h"
#include "core/linkfixtures.h"
#include "core/sendtosign.h"
#include "displays/numericdlg.h"
#include "displays/progratedialog.h"
#include "displays/staticdialog.h"
#include "formsfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace linkfixtures;

namespace {

// Compared as a whole string with the heads of the boxes shown, so any change to the wording of
// the message has to be made here too.
const QString PortError = QStringLiteral("Error opening COM port. May be in use by another task.");

// Drives the three sending dialogs as the operator does, from the menu, and reads what they send
// at the far end of a pseudo-terminal. A send test calls line() first and keeps its result alive,
// because the bytes are checked after the dialog has closed.
class Displays : public FormsFixture {
protected:
    // Opens the dialog from its menu item and runs act once it is the modal window; returns when
    // the dialog has closed.
    void fromMenu(const char *item, QDialog *dialog, const std::function<void()> &act)
    {
        bool acted = false;
        // Queued before the menu item is triggered, because the modal dialog blocks there. The
        // zero timer fires inside the dialog's own event loop, which is the only time act can
        // reach it as the modal window.
        QTimer::singleShot(0, dialog, [&] {
            EXPECT_EQ(QApplication::activeModalWidget(), dialog);
            acted = true;
            act();
            // A dialog that act left open is closed, so the test goes on.
            if (dialog->isVisible())
                dialog->reject();
        });
        // Returns only when the modal loop has ended, so the locals the timer's lambda holds by
        // reference are still alive when it runs. The flag then tells an item that opened nothing
        // from a dialog that opened and closed.
        main->findChild<QAction *>(QLatin1String(item))->trigger();
        EXPECT_TRUE(acted);
        EXPECT_FALSE(dialog->isVisible());
    }
    // The sign at the far end of a serial line, which becomes the route.
    static std::unique_ptr<PtySign> line(int com)
    {
        // The port number is global state: the dialogs take their route from it, so it must name
        // the same port the sign is built on.
        ZarnGlob::CommPort = com;
        return std::make_unique<PtySign>(com);
    }
};

// The address labels of the rows that are sent; the others are in view but greyed.
QStringList enabledLabels(const TStaticDialog *d)
{
    // Also checks that no row is hidden. isHidden() is used rather than isVisible() because it
    // reports only a row's own hiding, whatever the state of the dialog around it.
    QStringList texts;
    for (const QLabel *l : d->Labels) {
        EXPECT_FALSE(l->isHidden()) << l->objectName().toStdString();
        if (l->isEnabled())
            texts << l->text();
    }
    return texts;
}

// The count consecutive labels from a start, in plain decimal: numbers(99, 24) runs from "99" to
// "122", growing to three digits without wrapping.
QStringList numbers(int from, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::number(from + i);
    return list;
}

TEST_F(Displays, StaticRowsFollowTheStartAndTheLineCount)
{
    TStaticDialog *d = StaticDialog;
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Send A Static Message"));
    EXPECT_EQ(d->SpinEdit2->value(), 20);
    EXPECT_EQ(d->SpinEdit1->value(), 1);
    EXPECT_TRUE(d->CheckBox2->isChecked());
    EXPECT_EQ(d->LineCount(), 1);
    // The designer's names: Label4 is line 1, Label23 line 20, Label26 line 21, Label29 line 24.
    const std::pair<const char *, int> names[] = {
        {"Label4", 0}, {"Label23", 19}, {"Label26", 20}, {"Label29", 23}};
    for (const auto &[name, k] : names)
        EXPECT_EQ(d->findChild<QLabel *>(QLatin1String(name)), d->Labels[size_t(k)]) << name;
    EXPECT_EQ(d->findChild<QLineEdit *>(QStringLiteral("Edit24")), d->Edits[23]);

    d->show();
    EXPECT_EQ(enabledLabels(d), QStringList{"1"});
    d->SpinEdit1->setValue(5);
    // The items count from 0: Item2 stands for three lines and Item23 for all 24.
    d->findChild<QRadioButton *>(QStringLiteral("RadioGroup1Item2"))->click();
    EXPECT_EQ(d->LineCount(), 3);
    EXPECT_EQ(enabledLabels(d), QStringList({"5", "6", "7"}));
    // Every row is in view and numbered; only the counted ones take typing and Tab.
    EXPECT_EQ(d->Labels[23]->text(), QStringLiteral("28"));
    for (int k = 0; k < TStaticDialog::LineCountMax; ++k) {
        EXPECT_FALSE(d->Edits[size_t(k)]->isHidden()) << k;
        EXPECT_EQ(d->Edits[size_t(k)]->isEnabled(), k < 3) << k;
    }
    // Row 3 is the last enabled one, so Tab must leave the rows here instead of entering the
    // greyed fourth.
    d->Edits[2]->setFocus();
    QTest::keyClick(d->Edits[2], Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), d->Edits[3]);

    // Plain decimal, not reduced, and the box keeps its size whatever the count.
    const QSize size = d->size();
    // A start of 99 makes the labels pass 100, which shows that the dialog doesn't shorten them
    // even though the address sent has two digits.
    d->SpinEdit1->setValue(99);
    d->findChild<QRadioButton *>(QStringLiteral("RadioGroup1Item23"))->click();
    EXPECT_EQ(enabledLabels(d), numbers(99, 24));
    EXPECT_EQ(d->size(), size);
    d->hide();
}

TEST_F(Displays, StaticTypingStopsAtTheWidthButKeepsLongerText)
{
    TStaticDialog *d = StaticDialog;
    d->show();
    // SpinEdit2 is the display width and limits typing: with 5, the F and G of the seven keys are
    // dropped.
    d->SpinEdit2->setValue(5);
    QLineEdit *edit = d->Edits[0];
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("ABCDEFG"));
    EXPECT_EQ(edit->text(), QStringLiteral("ABCDE"));

    // A text typed while the display was wider is neither cut nor grown.
    d->SpinEdit2->setValue(20);
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("ABCDEFGHIJKL"));
    // Twelve characters now stand in a width of 10. The narrowing leaves them alone, but the M is
    // refused because the text is already over the limit.
    d->SpinEdit2->setValue(10);
    EXPECT_EQ(edit->text(), QStringLiteral("ABCDEFGHIJKL"));
    QTest::keyClicks(edit, QStringLiteral("M"));
    EXPECT_EQ(edit->text(), QStringLiteral("ABCDEFGHIJKL"));
    // What is deleted cannot be typed back beyond the width.
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Backspace leaves 11 characters, still over 10, so neither X nor Y gets in.
    QTest::keyClicks(edit, QStringLiteral("XY"));
    EXPECT_EQ(edit->text(), QStringLiteral("ABCDEFGHIJK"));
    // Sent unchanged with centring on.
    EXPECT_EQ(d->Frame(), QByteArray("\x02"
                                     "01ABCDEFGHIJK\x03"));
    d->hide();
}

TEST_F(Displays, StaticSendFromTheMenuSendsOnlyTheCountedLinesAndKeepsEverything)
{
    auto sign = line(5);
    ASSERT_TRUE(sign->Ok());
    // Every row gets its own text, so a line sent beyond the count would show up in the received
    // bytes.
    for (int k = 0; k < TStaticDialog::LineCountMax; ++k)
        StaticDialog->Edits[size_t(k)]->setText(QStringLiteral("L%1").arg(k + 1));
    fromMenu("Static1", StaticDialog, [] {
        StaticDialog->SpinEdit2->setValue(4);
        StaticDialog->OKBtn->click();
    });
    // Centring is on: "L1" in a width of 4 gets one space on each side. With the start byte, two
    // address digits and the end byte that makes the 8 bytes awaited.
    EXPECT_EQ(sign->Await(8), QByteArray("\x02"
                                         "01 L1 \x03"));

    fromMenu("Static1", StaticDialog, [] {
        // Everything is as it was left, the lines beyond the count included.
        EXPECT_EQ(StaticDialog->SpinEdit2->value(), 4);
        EXPECT_EQ(StaticDialog->Edits[23]->text(), QStringLiteral("L24"));
        EXPECT_FALSE(StaticDialog->Edits[23]->isEnabled());
        StaticDialog->CheckBox2->setChecked(false);
        StaticDialog->SpinEdit1->setValue(98);
        StaticDialog->SetLineCount(3);
        StaticDialog->OKBtn->click();
    });
    // One record per line, with consecutive addresses from 98. The third is 100 and goes out as
    // "00", since the address field has two digits. With centring off, the texts carry no padding.
    const QByteArray three("\x02"
                           "98L1\x03\x02"
                           "99L2\x03\x02"
                           "00L3\x03");
    EXPECT_EQ(sign->Await(three.size()), three);

    // Cancel sends nothing.
    fromMenu("Static1", StaticDialog, [] { StaticDialog->CancelBtn->click(); });
    // Gives bytes sent by mistake time to arrive; without the wait, the check for silence could
    // pass too early.
    QTest::qWait(100);
    EXPECT_TRUE(sign->Received().isEmpty());
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('\n').toStdString();
}

TEST_F(Displays, NumericEnablingAndTheValueEmptiedAtEachShowing)
{
    TNumericDlg *d = NumericDlg;
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Send A Numeric Message"));
    EXPECT_EQ(d->SpinEdit1->maximum(), 999);
    EXPECT_EQ(d->Edit1->maxLength(), 40);
    // Set before the showing, to prove that show() itself empties the value.
    d->Edit1->setText(QStringLiteral("old"));
    d->show();
    EXPECT_TRUE(d->Edit1->text().isEmpty());
    EXPECT_FALSE(d->SpinEdit1->isEnabled());
    EXPECT_FALSE(d->Label1->isEnabled());
    d->CheckBox1->click();
    EXPECT_TRUE(d->SpinEdit1->isEnabled());
    EXPECT_TRUE(d->Label1->isEnabled());
    d->SpinEdit1->setValue(150);
    // Switching the address off only greys the field; the 150 stays for the next time it is
    // switched on.
    d->CheckBox1->click();
    EXPECT_FALSE(d->SpinEdit1->isEnabled());
    EXPECT_EQ(d->SpinEdit1->value(), 150);
    d->hide();
}

TEST_F(Displays, NumericSendFromTheMenuWithTwoAndThreeDigitAddresses)
{
    auto sign = line(6);
    ASSERT_TRUE(sign->Ok());
    fromMenu("SerialOnly1", NumericDlg, [] {
        QTest::keyClicks(NumericDlg->Edit1, QStringLiteral("1234"));
        NumericDlg->OKBtn->click();
    });
    // With the address box off the record holds only the value between its start and end bytes.
    EXPECT_EQ(sign->Await(6), QByteArray("\x02"
                                         "1234\x03"));

    fromMenu("SerialOnly1", NumericDlg, [] {
        NumericDlg->CheckBox1->click();
        NumericDlg->SpinEdit1->setValue(999);
        QTest::keyClicks(NumericDlg->Edit1, QStringLiteral("7"));
        QTest::keyClick(NumericDlg->Edit1, Qt::Key_Return); // Send is the default button
    });
    // In the two-digit form the address 999 goes out as "09", followed by the value 7. It isn't
    // simply the last two digits.
    EXPECT_EQ(sign->Await(5), QByteArray("\x02"
                                         "097\x03"));

    fromMenu("SerialOnly1", NumericDlg, [] {
        EXPECT_TRUE(NumericDlg->CheckBox1->isChecked());
        EXPECT_TRUE(NumericDlg->SpinEdit1->isEnabled());
        // The address box is still on from the last showing, so only the three-digit form is
        // switched on here. The value was emptied when the dialog opened, which leaves just the
        // address 7 as "007".
        NumericDlg->CheckBox2->click();
        NumericDlg->SpinEdit1->setValue(7);
        NumericDlg->OKBtn->click(); // empty value
    });
    EXPECT_EQ(sign->Await(5), QByteArray("\x02"
                                         "007\x03"));
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('\n').toStdString();
}

TEST_F(Displays, RateCounterSendsAsOftenAsAskedUntilClose)
{
    auto sign = line(7);
    ASSERT_TRUE(sign->Ok());
    TProgRateDialog *d = ProgRateDialog;
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Programmable Rate Counter..."));
    QByteArray increment, preset;
    fromMenu("ProgrammableRate1", d, [&] {
        d->SpinEdit3->setValue(1);
        d->SpinEdit4->setValue(30);
        d->SpinEdit5->setValue(5);
        // The two send buttons leave the dialog open, so several sends can be made within one
        // showing; only OKBtn ends it.
        d->Button1->click();
        EXPECT_TRUE(d->isVisible());
        increment = sign->Await(15);
        d->Edit1->setText(QStringLiteral("  250 "));
        d->Button2->click();
        preset = sign->Await(6);
        // A preset sent in between must not alter the next increment record, so the same settings
        // have to give the same bytes.
        d->Button1->click();
        EXPECT_EQ(sign->Await(15), increment);
        EXPECT_TRUE(d->isVisible());
        d->OKBtn->click();
        EXPECT_EQ(d->result(), int(QDialog::Accepted));
    });
    EXPECT_EQ(increment, QByteArray("\x02"
                                    "0100013050\x03-*\x03"));
    // The blanks around 250 are trimmed for sending only; the field keeps them, as checked below.
    EXPECT_EQ(preset, QByteArray("\x02"
                                 "01250\r"));
    EXPECT_EQ(d->SpinEdit4->value(), 30);
    EXPECT_EQ(d->Edit1->text(), QStringLiteral("  250 "));
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('\n').toStdString();
}

// A text with a character no display may be sent (it would end or split the record) is refused
// with a box before anything goes out, and the dialog keeps what was typed.
TEST_F(Displays, TextWithAControlCharacterIsRefusedAndNothingIsSent)
{
    auto sign = line(9);
    ASSERT_TRUE(sign->Ok());
    const QString refused = QStringLiteral("The text holds a character that a display cannot be sent");
    fromMenu("Static1", StaticDialog, [] {
        StaticDialog->Edits[0]->setText(QStringLiteral("a\u0012b"));
        StaticDialog->OKBtn->click();
    });
    fromMenu("SerialOnly1", NumericDlg, [] {
        NumericDlg->Edit1->setText(QStringLiteral("1\u00042"));
        NumericDlg->OKBtn->click();
    });
    fromMenu("ProgrammableRate1", ProgRateDialog, [] {
        // The escape takes exactly four hex digits, so this is U+0112 followed by the digit 2.
        // U+0112 is a letter, not a control character, but its low byte is 0x12, and it must be
        // refused as well.
        ProgRateDialog->Edit1->setText(QStringLiteral("1\u01122"));
        ProgRateDialog->Button2->click();
        ProgRateDialog->OKBtn->click();
    });
    // One box for each dialog: a refusal is told once and not repeated when the dialog closes.
    ASSERT_EQ(boxTexts().size(), 3) << boxTexts().join('\n').toStdString();
    for (const QString &text : boxTexts())
        EXPECT_TRUE(text.startsWith(refused)) << text.toStdString();
    EXPECT_EQ(StaticDialog->Edits[0]->text(), QStringLiteral("a\u0012b"));
    // A refused text must not leave the sending flag set.
    EXPECT_FALSE(ZarnGlob::SendBusy);
    EXPECT_TRUE(sign->Received().isEmpty());
}

// A display that was not updated must not look as if it had been.
TEST_F(Displays, AFailedSendIsToldAndTheDialogsCarryOnAsUsual)
{
    auto sign = line(8);
    ASSERT_TRUE(sign->Ok());
    // Holds the port open until the test ends, so each dialog's send finds it in use.
    QSerialPort holder(sign->Pair().A);
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));

    fromMenu("Static1", StaticDialog, [] {
        StaticDialog->Edits[0]->setText(QStringLiteral("KEPT"));
        StaticDialog->OKBtn->click();
    });
    EXPECT_EQ(ShownBoxHeads(), QStringList{PortError});
    EXPECT_EQ(StaticDialog->Edits[0]->text(), QStringLiteral("KEPT"));

    // Clears the box already shown, so the next comparison with a one-entry list covers only the
    // next dialog's send.
    DialogSeam::Reset();
    DialogSeam::SetUnattended(true);
    fromMenu("SerialOnly1", NumericDlg, [] {
        NumericDlg->CheckBox1->click();
        NumericDlg->OKBtn->click();
    });
    EXPECT_EQ(ShownBoxHeads(), QStringList{PortError});
    EXPECT_TRUE(NumericDlg->CheckBox1->isChecked());

    DialogSeam::Reset();
    DialogSeam::SetUnattended(true);
    fromMenu("ProgrammableRate1", ProgRateDialog, [] {
        ProgRateDialog->Button2->click();
        // A failed send doesn't close this dialog; the operator can try again or close it.
        EXPECT_TRUE(ProgRateDialog->isVisible());
        ProgRateDialog->OKBtn->click();
    });
    EXPECT_EQ(ShownBoxHeads(), QStringList{PortError});
    QTest::qWait(50);
    EXPECT_TRUE(sign->Received().isEmpty());
}

TEST_F(Displays, AnyOtherFailureIsToldOnceInTheTransmissionsOwnWords)
{
    // Nothing listens there: the connection is refused.
    ZarnGlob::CommPort = 10;
    // An entry in this list makes the send go over the network, so the failure is a refused
    // connection and not the port message.
    ZarnGlob::IPList = {QStringLiteral("127.0.111.9")};
    fromMenu("ProgrammableRate1", ProgRateDialog, [] {
        ProgRateDialog->Button1->click();
        ProgRateDialog->OKBtn->click();
    });
    // Exactly one box for one failed send. Its text has to name the display that wasn't reached
    // and carry no stray blanks or line ends around it.
    ASSERT_EQ(boxTexts().size(), 1) << boxTexts().join('\n').toStdString();
    EXPECT_TRUE(boxTexts()[0].contains(QStringLiteral("127.0.111.9: no connection")))
        << boxTexts()[0].toStdString();
    EXPECT_EQ(boxTexts()[0].trimmed(), boxTexts()[0]);
    // The failure is also kept in the last send report, not only shown in the box.
    EXPECT_TRUE(ZarnGlob::LastSendReport().Failed);
}

} // namespace
