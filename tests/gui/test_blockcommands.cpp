// SPDX-License-Identifier: MIT
#include "documentfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

using namespace ZarnGlob;

namespace {

using Step = BlockDialogScript::Step;

// Adds two helpers to the document fixture; the tests below drive the window's commands and
// compare the list lines, the selected and current rows, the hasChanged flag and the dialogs
// shown.
class BlockCommands : public DocumentFixture {
protected:
    // Writes all four boxes, false as well as true, because the dialog keeps its style from one
    // use to the next; a box left out would carry over whatever was set before.
    static void ticks(TBlockDialog &d, bool wide, bool flash, bool center, bool freeze)
    {
        d.CheckBox1->setChecked(wide);
        d.CheckBox2->setChecked(flash);
        d.CheckBox3->setChecked(center);
        d.CheckBox4->setChecked(freeze);
    }
    // The clipboard is shared by the whole application and outlives a test, so each test that
    // reads it or pastes from it fills or clears it first.
    static QClipboard *clipboard() { return QApplication::clipboard(); }
};

TEST_F(BlockCommands, AddRepeatsUntilCancelKeepingTheStyle)
{
    TMDIChild *doc = document({"Pause for 2 seconds."});
    {
        // The inner block ends this script's life before the second script below is created.
        BlockDialogScript script({
            BlockDialogScript::Ok(btJump, "SALE",
                                  [](TBlockDialog &d) { ticks(d, true, false, true, false); }),
            [](TBlockDialog &d) {
                EXPECT_TRUE(d.Edit1->text().isEmpty()); // only the text is cleared
                d.Edit1->setText("TODAY");
                d.OKBtn->click();
            },
            [](TBlockDialog &d) {
                // This step sets no kind and no boxes, yet the line comes out as "Jump, Wide,
                // Centered", so kind and style must carry over from the first step.
                d.Edit1->setText("ONLY");
                d.OKBtn->click();
            },
            BlockDialogScript::Cancel(),
        });
        form->SpeedButton3Click();
        EXPECT_EQ(doc->Lines(),
                  (QStringList{"Pause for 2 seconds.", "Jump, Wide, Centered, \\SALE\\.",
                               "Jump, Wide, Centered, \\TODAY\\.", "Jump, Wide, Centered, \\ONLY\\."}));
        // Three accepted dialogs plus the cancelled one make four captions: each OK opens the
        // dialog again, and one click of the button covers the whole run.
        EXPECT_EQ(script.captions, QStringList(4, "Add New Block(s)"));
        EXPECT_TRUE(doc->hasChanged);
    }

    // Cancel at once changes nothing.
    doc->hasChanged = false;
    BlockDialogScript none({BlockDialogScript::Cancel()});
    form->SpeedButton3Click();
    EXPECT_EQ(doc->MDIListBox->count(), 4);
    EXPECT_FALSE(doc->hasChanged);
}

TEST_F(BlockCommands, InsertBuildsARunBeforeTheSelectedLine)
{
    TMDIChild *doc = document({"a", "b", "c"}, {1}, 1);
    // Insert opens the dialog once per click, so the two steps serve two separate clicks, unlike
    // Add, which loops until Cancel.
    BlockDialogScript script(
        {BlockDialogScript::Ok(btScroll, "one",
                               [](TBlockDialog &d) { ticks(d, false, false, false, false); }),
         BlockDialogScript::Ok(btScroll, "two")});
    form->SpeedButton4Click();
    EXPECT_EQ(doc->Lines(), (QStringList{"a", "Scroll \\one\\.", "b", "c"}));
    // Inserting at row 1 pushes "b" to row 2, which becomes current, while the selection moves on
    // to row 3, "c". Current and selected row differ from here on.
    EXPECT_EQ(doc->MDIListBox->currentRow(), 2);
    EXPECT_EQ(selectedRows(doc), QList<int>{3});
    EXPECT_TRUE(doc->hasChanged);

    // The new line goes before the current row 2, not before the selected row 3. That is why "two"
    // lands between "one" and "b" and a run keeps the order in which it was entered.
    form->SpeedButton4Click();
    EXPECT_EQ(doc->Lines(), (QStringList{"a", "Scroll \\one\\.", "Scroll \\two\\.", "b", "c"}));
    EXPECT_EQ(script.captions, QStringList(2, "Insert New Block"));
}

TEST_F(BlockCommands, InsertBeforeTheLastLineLeavesNothingSelectedAndNeedsOneSelection)
{
    TMDIChild *doc = document({"a", "b"}, {1}, 1);
    {
        BlockDialogScript script({BlockDialogScript::Ok(btComment, "note")});
        form->SpeedButton4Click();
    }
    EXPECT_EQ(doc->Lines(), (QStringList{"a", "Comment \"note\".", "b"}));
    // "b" is now at row 2 and the selection would belong on row 3, which does not exist in a list
    // of three lines, so nothing is selected. A further insert then needs a new selection first.
    EXPECT_TRUE(selectedRows(doc).isEmpty());

    // Without exactly one selected line: no dialog, no message.
    form->SpeedButton4Click();
    select(doc, {0, 1}, 1);
    form->SpeedButton4Click();
    EXPECT_EQ(doc->MDIListBox->count(), 3);
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty());
}

TEST_F(BlockCommands, EditReplacesTheLineWithTheDialogsValues)
{
    TMDIChild *doc = document({"Pause for 10 seconds.", "Wipe, Flashing, \\Today\\ then Freeze."}, {1}, 1);
    // The step first checks that the line was parsed into the dialog's controls, then changes the
    // text alone. Flashing and Freeze in the result therefore come back from the boxes.
    BlockDialogScript script({[](TBlockDialog &d) {
        EXPECT_EQ(d.ItemIndex(), btWipe);
        EXPECT_TRUE(d.CheckBox2->isChecked());
        EXPECT_TRUE(d.CheckBox4->isChecked());
        EXPECT_EQ(d.Edit1->text(), "Today");
        d.Edit1->setText("Tomorrow");
        d.OKBtn->click();
    }});
    form->SpeedButton5Click();
    EXPECT_EQ(doc->Lines()[1], "Wipe, Flashing, \\Tomorrow\\ then Freeze.");
    EXPECT_EQ(script.captions, QStringList{"Edit Block"});
    EXPECT_TRUE(doc->hasChanged);
}

TEST_F(BlockCommands, EditNeedsExactlyOneSelection)
{
    // Two selected rows and then none: both miss the required count of one, and each gives the
    // message, whereas Insert stays silent in the same situation.
    TMDIChild *doc = document({"Scroll \\a\\.", "Scroll \\b\\."}, {0, 1}, 1);
    form->SpeedButton5Click();
    select(doc, {}, 0);
    form->SpeedButton5Click();
    EXPECT_EQ(shownTexts(), QStringList(2, "Edit requires only 1 Selection."));
    EXPECT_EQ(DialogSeam::ShownBoxes()[0].icon, DialogSeam::Icon::Information);
    EXPECT_FALSE(doc->hasChanged);
}

TEST_F(BlockCommands, DoubleClickEditsTheCurrentLineWhateverIsSelected)
{
    TMDIChild *doc = document({"Scroll \\a\\.", "Pause for 4 seconds.", "Scroll \\c\\."}, {0, 2}, 1);
    BlockDialogScript script({[](TBlockDialog &d) {
        EXPECT_EQ(d.ItemIndex(), btPause);
        EXPECT_EQ(d.SpinEdit2->value(), 4);
        d.SpinEdit2->setValue(8);
        d.OKBtn->click();
    }});
    // visualRect gives viewport coordinates, so the double click has to be sent to the viewport
    // rather than to the list widget itself.
    const QRect row = doc->MDIListBox->visualRect(doc->MDIListBox->model()->index(1, 0));
    // In an extended selection a plain click would select just the clicked row; with Control the
    // other rows stay selected, so the edit has to go by the current line.
    QTest::mouseDClick(doc->MDIListBox->viewport(), Qt::LeftButton, Qt::ControlModifier, row.center());
    // Keeps the event loop running until the text matches or time runs out, so the edit need not
    // be finished when mouseDClick returns.
    QTRY_COMPARE(doc->Lines()[1], QStringLiteral("Pause for 8 seconds."));
    EXPECT_TRUE(doc->hasChanged);
}

TEST_F(BlockCommands, LinesThatDoNotParseAreMarkedAndMarkedLinesOnlyWarn)
{
    // Row 0 lacks the space after the kind, row 1 already carries a mark, and row 2 has a style
    // word that does not parse. The handler is called directly and works on the current row, with
    // nothing selected.
    TMDIChild *doc = document({"Scroll\\x\\.", "Error Scroll \\x\\.", "Jump, Wide, Bold, \\x\\."}, {}, 0);
    doc->MDIListBoxDblClick();
    EXPECT_EQ(doc->Lines()[0], "ERROR Scroll\\x\\.");
    EXPECT_TRUE(doc->hasChanged);
    // The dialog still takes the parsed values: no kind chosen, and what was read before the fault.
    select(doc, {}, 2);
    doc->MDIListBoxDblClick();
    EXPECT_EQ(BlockDialog->ItemIndex(), -1);
    // "Wide" stands before the word that fails, so its box is already set when parsing stops.
    EXPECT_TRUE(BlockDialog->CheckBox1->isChecked());
    EXPECT_EQ(doc->Lines()[2], "ERROR Jump, Wide, Bold, \\x\\.");

    doc->hasChanged = false;
    select(doc, {}, 1);
    doc->MDIListBoxDblClick();
    // The mark is recognised in this spelling too, although the program writes it as "ERROR". The
    // line is not marked a second time and the document stays unchanged.
    EXPECT_EQ(doc->Lines()[1], "Error Scroll \\x\\.");
    EXPECT_FALSE(doc->hasChanged);
    EXPECT_EQ(shownTexts(),
              (QStringList{"This Block has an error in it. Please delete and insert a new block.",
                           "This Block has an error in it. Please delete and insert a new block.",
                           "This Block previously had an error in it. Please delete and add a new one."}));

    // An empty document has no current line: nothing happens.
    DialogSeam::Reset();
    document({})->MDIListBoxDblClick();
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty());
}

TEST_F(BlockCommands, EditingALineKeepsATextLongerThanCanBeTyped)
{
    const QString text(150, u'x');
    TMDIChild *doc = document({"Jump \\" + text + "\\."}, {0}, 0);
    // Only Freeze is ticked and Edit1 is left alone, so all 150 characters must survive the trip
    // from the line into the dialog and back.
    BlockDialogScript script({[](TBlockDialog &d) {
        d.CheckBox4->setChecked(true);
        d.OKBtn->click();
    }});
    form->SpeedButton5Click();
    EXPECT_EQ(doc->Lines()[0], "Jump \\" + text + "\\ then Freeze.");
}

TEST_F(BlockCommands, DeleteAsksFirstAndMarksTheDocumentEvenWithNothingSelected)
{
    TMDIChild *doc = document({"a", "b", "c"}, {}, 0);
    // The answer is queued before the click because the question is asked and answered while the
    // click is being handled.
    DialogSeam::QueueButton(QMessageBox::Ok);
    form->SpeedButton6Click();
    EXPECT_EQ(doc->Lines(), (QStringList{"a", "b", "c"}));
    // The flag follows the OK answer, not the number of rows removed, which is zero here.
    EXPECT_TRUE(doc->hasChanged);
    EXPECT_EQ(shownTexts(), QStringList{"Are you sure you wish to delete selected block(s)?"});
    EXPECT_EQ(DialogSeam::ShownBoxes()[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);

    doc->hasChanged = false;
    select(doc, {0, 2}, 2);
    DialogSeam::QueueButton(QMessageBox::Cancel);
    form->SpeedButton6Click();
    EXPECT_EQ(doc->MDIListBox->count(), 3);
    EXPECT_FALSE(doc->hasChanged);

    // Cancel left rows 0 and 2 selected, so this second attempt deletes them without a new
    // selection.
    DialogSeam::QueueButton(QMessageBox::Ok);
    form->SpeedButton6Click();
    EXPECT_EQ(doc->Lines(), QStringList{"b"});
    EXPECT_TRUE(selectedRows(doc).isEmpty());
}

TEST_F(BlockCommands, CopyThenPasteRestoresTheLinesInOrderThroughTheClipboard)
{
    const QString longLine = "Comment \"" + QString(300, u'L') + "\".";
    TMDIChild *source = document({"Scroll \\one\\.", "x", "", longLine, "Jump \\two\\."}, {0, 2, 3, 4}, 0);
    form->CopyItemClick();
    // Every copied line ends with a line break, the last one included, and the empty row shows up
    // as two breaks in a row. The unselected "x" is skipped.
    EXPECT_EQ(clipboard()->text(), "Scroll \\one\\.\r\n\r\n" + longLine + "\r\nJump \\two\\.\r\n");
    EXPECT_FALSE(source->hasChanged);

    TMDIChild *target = document({"first", "last"}, {1}, 1);
    form->PasteItemClick();
    // The closing line break adds no extra row, while the empty line inside the text is kept: four
    // copied rows give four pasted rows.
    EXPECT_EQ(target->Lines(),
              (QStringList{"first", "Scroll \\one\\.", "", longLine, "Jump \\two\\.", "last"}));
    EXPECT_TRUE(selectedRows(target).isEmpty()) << "pasted before the last line";
    EXPECT_TRUE(target->hasChanged);

    // Nothing selected: the clipboard keeps what it had.
    select(source, {}, 0);
    // The commands act on the active child window, and the target was created last, so the source
    // has to be made active again before copying from it.
    form->MDIArea->setActiveSubWindow(form->SubWindowOf(source));
    form->CopyItemClick();
    EXPECT_EQ(clipboard()->text(), "Scroll \\one\\.\r\n\r\n" + longLine + "\r\nJump \\two\\.\r\n");
}

TEST_F(BlockCommands, CutCopiesThenRemovesWithoutAsking)
{
    TMDIChild *doc = document({"a", "b", "c"}, {0, 2}, 0);
    form->CutItemClick();
    EXPECT_EQ(clipboard()->text(), "a\r\nc\r\n");
    EXPECT_EQ(doc->Lines(), QStringList{"b"});
    EXPECT_TRUE(doc->hasChanged);
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty());
}

TEST_F(BlockCommands, PasteNeedsTextAndOneSelectedLine)
{
    TMDIChild *doc = document({"a", "b"}, {0}, 0);
    clipboard()->clear();
    form->PasteItemClick();
    form->PasteAdd1Click();
    EXPECT_EQ(shownTexts(), QStringList(2, "There is no text on the Clipboard"));
    EXPECT_EQ(doc->MDIListBox->count(), 2);
    EXPECT_FALSE(doc->hasChanged);

    DialogSeam::Reset();
    // This text has no closing line break and still pastes as two lines.
    clipboard()->setText("x\r\ny");
    for (QList<int> rows : {QList<int>{}, QList<int>{0, 1}}) {
        select(doc, rows, 0);
        form->PasteItemClick();
    }
    EXPECT_EQ(doc->MDIListBox->count(), 2);
    EXPECT_FALSE(doc->hasChanged);
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty());

    // Before a line in the middle: the selection moves to the line after it.
    TMDIChild *three = document({"a", "b", "c"}, {1}, 1);
    form->PasteItemClick();
    EXPECT_EQ(three->Lines(), (QStringList{"a", "x", "y", "b", "c"}));
    // Two lines pasted at row 1 move "b" to row 3, the current row, and the selection goes one
    // further to row 4, "c".
    EXPECT_EQ(three->MDIListBox->currentRow(), 3);
    EXPECT_EQ(selectedRows(three), QList<int>{4});
}

// The window pastes and cuts on the rows it touches; what it ends with is what the list rules give
// for the whole list, whichever line is current and selected.
TEST_F(BlockCommands, PasteAndCutOnTheRowsEndAsTheListRulesSay)
{
    const QStringList five{"a", "b", "c", "d", "e"};
    // The pairs cover the first, middle and last row, a current row that differs from the selected
    // one on either side, and no current row at all (-1).
    const struct {
        int selected;
        int current;
    } cases[] = {{1, 1}, {0, 0}, {4, 4}, {1, 3}, {3, -1}, {2, 0}};
    clipboard()->setText("x\r\ny\r\n");
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << " current " << c.current);
        TMDIChild *doc = document(five, {c.selected}, c.current);
        // The expected state is taken before the command runs and then changed by the list rule,
        // so both start from the same rows.
        LineListState want = doc->ListState();
        InsertBeforeCurrent(want, {"x", "y"});
        form->PasteItemClick();
        const LineListState got = doc->ListState();
        EXPECT_EQ(got.lines, want.lines);
        EXPECT_EQ(got.selected, want.selected);
        EXPECT_EQ(got.current, want.current);
        EXPECT_TRUE(doc->hasChanged);
    }
    TMDIChild *doc = document(five, {0, 2, 3}, 2);
    LineListState want = doc->ListState();
    RemoveSelected(want);
    form->CutItemClick();
    EXPECT_EQ(clipboard()->text(), "a\r\nc\r\nd\r\n");
    const LineListState got = doc->ListState();
    EXPECT_EQ(got.lines, want.lines);
    EXPECT_EQ(got.selected, want.selected);
    // Row 2 was current and has been cut; afterwards no row is current.
    EXPECT_EQ(got.current, -1);
}

TEST_F(BlockCommands, PasteAddAppendsWhateverIsSelectedAndTakesAtMost31999Characters)
{
    TMDIChild *doc = document({"a"}, {}, -1);
    clipboard()->setText("p\tq\r\nr");
    form->PasteAdd1Click();
    // A tab splits lines just as a line break does, and no selection or current row is needed to
    // append.
    EXPECT_EQ(doc->Lines(), (QStringList{"a", "p", "q", "r"}));
    EXPECT_TRUE(doc->hasChanged);

    // 31,990 characters, a line end, then a line that is cut after 7 characters.
    clipboard()->setText(QString(31990, u'w') + "\r\n" + QString(50, u'z'));
    TMDIChild *big = document({});
    form->PasteAdd1Click();
    // 31,990 characters and the two of the line end make 31,992, which leaves 7 of the 31,999 for
    // the second line.
    EXPECT_EQ(big->Lines(), (QStringList{QString(31990, u'w'), QString(7, u'z')}));
}

TEST_F(BlockCommands, ShortcutsFromTheListReachTheCommands)
{
    TMDIChild *doc = document({"a", "b"}, {0}, 0);
    form->activateWindow();
    // Key shortcuts depend on the active window, so the test stops here if the window does not
    // become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    doc->MDIListBox->setFocus();
    // Selected again after the focus change, so the keys start from row 0 whatever taking the
    // focus did to the list.
    select(doc, {0}, 0);

    QTest::keyClick(doc->MDIListBox, Qt::Key_Insert, Qt::ShiftModifier); // Copy
    EXPECT_EQ(clipboard()->text(), "a\r\n");
    QTest::keyClick(doc->MDIListBox, Qt::Key_Insert, Qt::ControlModifier); // Paste
    EXPECT_EQ(doc->Lines(), (QStringList{"a", "a", "b"}));
    // The paste has just set the flag; it is cleared so that the close runs on an unchanged
    // document.
    doc->hasChanged = false;
    // A Qt item view has its own handling of Ctrl+C as copy, so the window's shortcut must win
    // while the list has the focus.
    QTest::keyClick(doc->MDIListBox, Qt::Key_C, Qt::ControlModifier); // Close
    QTRY_COMPARE(form->MDIChildCount(), 0);
}

} // namespace
