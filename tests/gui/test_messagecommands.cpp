// SPDX-License-Identifier: MIT
#include "gui/dialogseam.h"
#include "app/mainform.h"
#include "documents/mdichild.h"
#include "support/testsupport.h"

#include <QAction>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// Runs the message check and the character count on a main form that is never shown. A test fills
// a message window with SetLines, triggers the action by its object name, then looks at the lines,
// the hasChanged flag and the boxes held by DialogSeam. Boxes add up during a test, so lastBox
// reads the newest and the size tells how many came up.
class MessageCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogSeam::Reset();
        DialogSeam::SetUnattended(true);
    }
    void TearDown() override
    {
        DialogSeam::SetUnattended(false);
        DialogSeam::Reset();
    }
    void trigger(const char *action) { form.findChild<QAction *>(QString::fromLatin1(action))->trigger(); }
    // An empty text when no box was shown, so a comparison fails instead of reading the end of an
    // empty list.
    QString lastBox() const { return DialogSeam::ShownBoxes().isEmpty() ? QString() : DialogSeam::ShownBoxes().last().text; }

    // Built before SetUp runs and destroyed after TearDown, so the reset in SetUp also drops any
    // box its construction brought up.
    TMainForm form;
};

TEST_F(MessageCommands, PreCheckMarksTheBadLineOnceAndSaysSoEachTime)
{
    TMDIChild *child = form.NewMessageWindow(QStringLiteral("NONAME1.MSG"));
    child->SetLines({"Scroll \\ok\\.", "Jump, Bold, \\x\\.", "Pause for 4 seconds."});
    // Selected so that the test can see the row survive the rewriting of the line above it.
    child->MDIListBox->setCurrentRow(2);

    trigger("PreCheckMessage1");
    const QStringList marked = {"Scroll \\ok\\.", "ERROR Jump, Bold, \\x\\.", "Pause for 4 seconds."};
    EXPECT_EQ(child->Lines(), marked);
    EXPECT_TRUE(child->hasChanged);
    EXPECT_EQ(child->MDIListBox->currentRow(), 2);
    ASSERT_EQ(DialogSeam::ShownBoxes().size(), 1);
    EXPECT_EQ(DialogSeam::ShownBoxes()[0].icon, DialogSeam::Icon::Error);
    EXPECT_EQ(lastBox(), QStringLiteral("Message has errors in it."));

    // Cleared by hand: the second run must still report the error, but neither add a second ERROR
    // nor count as a change.
    child->hasChanged = false;
    trigger("PreCheckMessage1");
    EXPECT_EQ(child->Lines(), marked);
    EXPECT_FALSE(child->hasChanged);
    ASSERT_EQ(DialogSeam::ShownBoxes().size(), 2);
    EXPECT_EQ(lastBox(), QStringLiteral("Message has errors in it."));
}

// A line that parses but holds a character no sign may get is an error of the message, left as
// it is: marking it would make sending skip it instead of refusing.
TEST_F(MessageCommands, PreCheckFindsControlBytesWithoutMarkingTheLine)
{
    TMDIChild *child = form.NewMessageWindow(QStringLiteral("NONAME1.MSG"));
    // The first \\t is a backslash and a letter, the second \t a real tab, which is the control
    // character under test.
    const QStringList lines = {"Scroll \\ok\\.", QStringLiteral("Scroll \\tab\there\\.")};
    child->SetLines(lines);
    trigger("PreCheckMessage1");
    EXPECT_EQ(child->Lines(), lines);
    EXPECT_FALSE(child->hasChanged);
    EXPECT_EQ(lastBox(), QStringLiteral("Message has errors in it."));
}

TEST_F(MessageCommands, PreCheckOfACleanOrEmptyDocument)
{
    TMDIChild *child = form.NewMessageWindow(QStringLiteral("NONAME1.MSG"));
    trigger("PreCheckMessage1"); // empty: nothing at all
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty());

    child->SetLines({"Scroll \\ok\\.", "Comment \"fine\"."});
    trigger("PreCheckMessage1");
    ASSERT_EQ(DialogSeam::ShownBoxes().size(), 1);
    EXPECT_EQ(DialogSeam::ShownBoxes()[0].icon, DialogSeam::Icon::Information);
    EXPECT_EQ(lastBox(), QStringLiteral("Message is free of errors."));
    EXPECT_FALSE(child->hasChanged);
}

TEST_F(MessageCommands, CharacterCount)
{
    // Called directly, as the action is disabled without a document; the handler itself must cope.
    form.CharacterCount1Click(); // no document: nothing
    EXPECT_TRUE(DialogSeam::ShownBoxes().isEmpty());

    TMDIChild *child = form.NewMessageWindow(QStringLiteral("NONAME1.MSG"));
    trigger("CharacterCount1");
    EXPECT_EQ(lastBox(), QStringLiteral("This message will take 8 characters of storage in the sign."));

    child->SetLines({"Jump \\Hi\\.", "bad line"});
    trigger("CharacterCount1");
    // The 8 of an empty message plus 4 for these lines. The bad line does not stop the count.
    EXPECT_EQ(lastBox(), QStringLiteral("This message will take 12 characters of storage in the sign."));
    EXPECT_EQ(child->Lines().size(), 2);
    EXPECT_FALSE(child->hasChanged);

    // 300 lines of 240 letters make 72000, which brings an error instead of a count.
    child->SetLines(QStringList(300, "Scroll \\" + QString(240, u'm') + "\\."));
    trigger("CharacterCount1");
    EXPECT_EQ(DialogSeam::ShownBoxes().last().icon, DialogSeam::Icon::Error);
    EXPECT_TRUE(lastBox().contains("too long")) << lastBox().toStdString();
}

} // namespace
