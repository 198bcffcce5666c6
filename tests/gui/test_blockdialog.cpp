// SPDX-License-Identifier: MIT
#include "documentfixture.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using namespace ZarnGlob;

namespace {

using BlockDialogTest = DocumentFixture;

// The dialog is never shown here. Its parts are looked up by object name, so renaming a control in
// the dialog breaks this test even when nothing visible has changed.
TEST_F(BlockDialogTest, ControlsCaptionsAndRanges)
{
    TBlockDialog &d = *BlockDialog;
    EXPECT_EQ(d.windowTitle(), "Block Changes");
    EXPECT_EQ(d.findChild<QGroupBox *>("RadioGroup1")->title(), "Type of Block:");
    QStringList items;
    // The buttons come in the order they were added to the group, so the list comparison checks
    // the order of the kinds as well as their captions.
    for (QAbstractButton *b : d.RadioGroup1Items->buttons())
        items << b->text();
    EXPECT_EQ(items,
              (QStringList{"Scroll", "Jump", "Up", "Down", "Blink", "Open", "Wipe", "Pause", "Comment"}));
    const std::pair<const char *, const char *> captions[] = {
        {"CheckBox1", "Wide"},
        {"CheckBox2", "Flash"},
        {"CheckBox3", "Center"},
        {"CheckBox4", "Freeze After Displaying"},
    };
    for (auto [name, text] : captions)
        EXPECT_EQ(d.findChild<QCheckBox *>(name)->text(), text) << name;
    const std::pair<const char *, const char *> labels[] = {
        {"Label1", "Style:"},
        {"Label4", "Pause For:"},
        {"Label5", "Seconds"},
        {"Label6", "Text:"},
        {"Label3", "Count: 0"},
        {"Label2",
         "To Insert time, date or temperature into the text, type |TIME|, |DATE|, |TEMPF|, or |TEMPC| "
         "for Time, Date, Temp in F, and Temp in C respectively. Please note that not all signs support "
         "time and/or temperature."},
    };
    for (auto [name, text] : labels)
        EXPECT_EQ(d.findChild<QLabel *>(name)->text(), text) << name;

    auto *spin = d.findChild<QSpinBox *>("SpinEdit2");
    EXPECT_EQ(spin->minimum(), 2);
    EXPECT_EQ(spin->maximum(), 60); // what a Pause block line carries
    EXPECT_EQ(spin->singleStep(), 2);
    EXPECT_EQ(spin->value(), 2);
    EXPECT_EQ(spin->findChild<QLineEdit *>()->maxLength(), 3);
    EXPECT_EQ(d.findChild<QLineEdit *>("Edit1")->maxLength(), 100);
    EXPECT_TRUE(d.findChild<QPushButton *>("OKBtn")->isDefault());
    EXPECT_NE(d.findChild<QPushButton *>("CancelBtn"), nullptr);
}

TEST_F(BlockDialogTest, ShowsOnlyTheControlsOfTheKindAndKeepsHiddenTicks)
{
    TBlockDialog &d = *BlockDialog;
    // Jump is a kind that offers all four tick boxes, so the ticks are set while none of them is
    // hidden.
    d.SetItemIndex(btJump);
    for (QCheckBox *c : {d.CheckBox1, d.CheckBox2, d.CheckBox3, d.CheckBox4})
        c->setChecked(true);

    struct Row {
        int kind;
        bool styles, center, seconds;
    };
    // Scroll lacks only Center, Pause shows only the seconds, and Comment shows neither ticks nor
    // seconds.
    const Row rows[] = {
        {btScroll, true, false, false}, {btJump, true, true, false},   {btUp, true, true, false},
        {btDown, true, true, false},    {btBlink, true, true, false},  {btOpen, true, true, false},
        {btWipe, true, true, false},    {btPause, false, false, true}, {btComment, false, false, false},
    };
    for (const Row &r : rows) {
        // A real click takes the same path as the operator. Jump was chosen above and the rows
        // begin with Scroll, so each click changes the kind and none lands on a button already
        // checked.
        d.RadioGroup1Items->button(r.kind)->click();
        // isHidden() tells what was hidden on purpose. isVisible() would be false for every
        // control here, because the dialog itself is not on screen.
        EXPECT_EQ(!d.CheckBox1->isHidden(), r.styles) << r.kind;
        EXPECT_EQ(!d.CheckBox2->isHidden(), r.styles) << r.kind;
        EXPECT_EQ(!d.CheckBox4->isHidden(), r.styles) << r.kind;
        EXPECT_EQ(!d.CheckBox3->isHidden(), r.center) << r.kind;
        EXPECT_EQ(!d.SpinEdit2->isHidden(), r.seconds) << r.kind;
        EXPECT_EQ(!d.Label4->isHidden(), r.seconds) << r.kind;
        EXPECT_EQ(!d.Label5->isHidden(), r.seconds) << r.kind;
        EXPECT_FALSE(d.Edit1->isHidden());
        EXPECT_FALSE(d.Label6->isHidden());
    }
    // The last row was Comment, which hides all four boxes, so this proves that hiding does not
    // untick them.
    for (QCheckBox *c : {d.CheckBox1, d.CheckBox2, d.CheckBox3, d.CheckBox4})
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();

    d.Edit1->setText(QStringLiteral("Hello"));
    EXPECT_EQ(d.Label3->text(), "Count: 5");
    d.Edit1->clear();
    EXPECT_EQ(d.Label3->text(), "Count: 0");
}

TEST_F(BlockDialogTest, RefusedInputKeepsTheDialogOpenAndCloseCopiesTheControls)
{
    // With time switched off, the token typed below is refused. It is typed in lower case, so the
    // check has to ignore case.
    TimeEnable = false;
    bool stayedOpen = false;
    BlockDialogScript script({[&](TBlockDialog &d) {
        d.RadioGroup1Items->button(btScroll)->click();
        d.CheckBox1->setChecked(true);
        d.CheckBox3->setChecked(true); // hidden for Scroll, still copied
        d.Edit1->setText(QStringLiteral("now |time|"));
        d.OKBtn->click();
        stayedOpen = d.isVisible();
        d.CancelBtn->click();
    }});
    // An empty block is put in place first, so the values compared at the end can only come from
    // the dialog as it closes.
    CurrentBlock = TBlockInfo{};
    // The result is Rejected, yet the controls are copied to CurrentBlock all the same.
    EXPECT_EQ(BlockDialog->exec(), QDialog::Rejected);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(shownTexts(), QStringList{"The |Time| field is not enabled and cannot be used.\n"
                                        "To use |TIME|, tick \"Sign has Time\" in Options > Environment."});
    // The second true is the hidden Center tick, and 2 is the lowest value of the seconds box,
    // copied although the kind is Scroll.
    EXPECT_EQ(CurrentBlock,
              (TBlockInfo{btScroll, true, false, true, false, 2, QStringLiteral("now |time|")}));
}

TEST_F(BlockDialogTest, TheSecondsBoxHoldsOnlyEvenPausesFromTwoToSixty)
{
    // Odd numbers go down to the even one below, as 7 to 6, and anything under 2 becomes 2. For
    // 120 the box takes 1 and 2, refuses the 0 because 120 is above 60, and keeps 12. The letter x
    // is refused, so the 40 set beforehand stays.
    struct Case {
        const char *typed;
        int value;
    } cases[] = {
        {"7", 6},    {"59", 58}, {"1", 2}, {"0", 2}, {"24", 24}, {"\b", 2}, // no number counts as the minimum
        {"99", 8}, // the second 9 would go beyond 60 and is refused as it is typed
        {"120", 12}, {"x", 40},
    };
    QLineEdit *typed = BlockDialog->SpinEdit2->findChild<QLineEdit *>();
    for (const Case &c : cases) {
        BlockDialogScript script({[&](TBlockDialog &d) {
            d.RadioGroup1Items->button(btPause)->click();
            // No typed number in the table leads to 40, so a result of 40 means that the typing
            // changed nothing.
            d.SpinEdit2->setValue(40);
            // With the old value selected, the first accepted key replaces it, and the backspace
            // case empties the field.
            typed->selectAll();
            QTest::keyClicks(typed, QLatin1String(c.typed));
            d.OKBtn->click();
        }});
        EXPECT_EQ(BlockDialog->exec(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(CurrentBlock.PauseSeconds, c.value) << c.typed;
    }
    // One check covers all the cases: OK corrects a value silently and never complains about it.
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty()) << shownTexts().join(u'|').toStdString();

    // The arrows step through even values and stop at the ends.
    QSpinBox *spin = BlockDialog->SpinEdit2;
    spin->setValue(58);
    spin->stepUp();
    EXPECT_EQ(spin->value(), 60);
    spin->stepUp();
    EXPECT_EQ(spin->value(), 60);
    spin->setValue(4);
    spin->stepDown();
    spin->stepDown();
    EXPECT_EQ(spin->value(), 2);

    // An edited line fills the box with what it can hold.
    TBlockInfo pause;
    pause.Kind = btPause;
    pause.PauseSeconds = 61;
    BlockDialog->Fill(pause);
    EXPECT_EQ(spin->value(), 60);
}

TEST_F(BlockDialogTest, KeepsOneSizeAndPlaceForEveryKind)
{
    TBlockDialog &d = *BlockDialog;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QList<QWidget *> watched = {d.RadioGroup1, d.Edit1, d.Label3, d.Label2, d.OKBtn, d.CancelBtn};
    // Pending events run first, since Qt applies layout changes through posted events and the old
    // rectangles would otherwise be read. Positions are taken relative to the dialog.
    auto layoutNow = [&] {
        QCoreApplication::processEvents();
        QList<QRect> rects{d.geometry()};
        for (QWidget *w : watched)
            rects.append(QRect(w->mapTo(&d, QPoint(0, 0)), w->size()));
        return rects;
    };
    d.RadioGroup1Items->button(btScroll)->click();
    const QList<QRect> first = layoutNow();
    EXPECT_EQ(d.minimumSize(), d.maximumSize()); // the operator cannot pull it out of shape either
    // The loop relies on the kinds being consecutive numbers that also serve as button ids.
    for (int kind = btScroll; kind <= btComment; ++kind) {
        d.RadioGroup1Items->button(kind)->click();
        EXPECT_EQ(layoutNow(), first) << "kind " << kind;
        // No heading without the ticks under it.
        EXPECT_EQ(!d.Label1->isHidden(), kind < btPause) << "kind " << kind;
    }
    // The count grows from one digit to three, the longest it can get with a field limited to 100
    // characters.
    d.Edit1->setText(QString(100, u'9'));
    EXPECT_EQ(layoutNow(), first) << "a long count moves nothing";

    // Most of a typical 100-character text shows in the field; the dialog must also fit a small
    // screen, so the rest scrolls.
    const QString text = QStringLiteral("Welcome to the annual spring fair: rides, music and food "
                                        "all weekend long, open daily until 9:30 pm!");
    ASSERT_EQ(text.size(), 100);
    d.Edit1->setText(text);
    // Multiplying before dividing keeps the integer arithmetic from rounding 7 / 10 down to zero.
    EXPECT_GE(d.Edit1->width(), d.Edit1->fontMetrics().horizontalAdvance(text) * 7 / 10);
    d.hide();
}

TEST_F(BlockDialogTest, ActivationChoosesScrollWhenNoKindIsChosen)
{
    BlockDialog->SetItemIndex(-1);
    EXPECT_EQ(BlockDialog->ItemIndex(), -1);
    // The start value is neither a kind nor the -1 for no choice, so a script that never ran
    // cannot pass for a result.
    int kindOnShow = -9;
    BlockDialogScript script({[&](TBlockDialog &d) {
        kindOnShow = d.ItemIndex();
        d.CancelBtn->click();
    }});
    BlockDialog->exec();
    EXPECT_EQ(kindOnShow, btScroll);
}

} // namespace
