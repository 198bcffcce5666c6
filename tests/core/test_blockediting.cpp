// SPDX-License-Identifier: MIT
#include "core/blockediting.h"
#include "support/testsupport.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Tests the functions behind block editing: BlockEntryError decides what may be entered, an
// accepted block must survive RenderBlock and ParseBlock, PasteConvert and ClipboardText turn text
// into lines and back, and InsertBeforeCurrent and RemoveSelected edit a list in place. The entry
// checks compare whole messages, so these constants must match the checker character for
// character. The list tests work on a LineListState, whose selected flags run parallel to its
// lines and whose current is a row number, or -1 after a removal.
const QString kEmpty = QStringLiteral("There must be at least 1 character for this block.");
const QString kBackslash = QStringLiteral("The character \"\\\" is reserved and cannot be used in a block.");
const QString kBar = QStringLiteral("The character \"|\" is reserved. Only fields "
                                    "\"|Time|\",\"|Date|\",\"|TEMPF|\", and \"|TEMPC|\" are allowed");
const QString kTime = QStringLiteral("The |Time| field is not enabled and cannot be used.\n"
                                     "To use |TIME|, tick \"Sign has Time\" in Options > Environment.");
const QString kDate = QStringLiteral("The |Date| field is not enabled and cannot be used.\n"
                                     "To use |DATE|, tick \"Sign Has Date\" in Options > Environment.");
const QString kPause = QStringLiteral("A pause must be an even number of seconds from 2 to 60.");
const QString kQuote =
    QStringLiteral("The double quote character (\") is reserved and cannot be used in a comment.");
const QString kControl =
    QStringLiteral("Tabs, line breaks and other control characters cannot be used in a block.");

// The flags stay at TBlockInfo's defaults. Two seconds is a valid pause, so cases about text need
// not give a length.
TBlockInfo block(int kind, const QString &text, int seconds = 2)
{
    TBlockInfo b;
    b.Kind = kind;
    b.Text = text;
    b.PauseSeconds = seconds;
    return b;
}

TEST(BlockEntry, RulesInTheirOrder)
{
    struct Case {
        TBlockInfo block;
        bool timeOn, dateOn;
        QString message; // empty: accepted
    };
    // Several rows break two rules at once to pin which message wins. "a\b|c" reports the
    // backslash, not the bar, and "|Date| |TIME|" with both fields off reports Time although Date
    // stands first. One known field in any letter case also lets a stray bar through: "a|b" is
    // refused, "a|b |time|" passes while Time is on. The length limit counts the whole line:
    // "Scroll \" is 8 characters and "\." is 2, so 246 of text make 256.
    const Case cases[] = {
        {block(btScroll, ""), true, true, kEmpty},
        {block(btWipe, ""), true, true, kEmpty},
        {block(btComment, ""), false, false, {}},
        {block(btPause, "", 10), false, false, {}},
        {block(btPause, "text of a pause is ignored \\ | \"", 60), false, false, {}},
        {block(btScroll, "a\\b|c"), true, true, kBackslash},
        {block(btJump, "a\\b"), true, true, kBackslash},
        {block(btScroll, "72 |TEMPF| today"), false, false, {}},
        {block(btScroll, "a|b"), true, true, kBar},
        {block(btScroll, "a|b |time|"), true, false, {}},
        {block(btScroll, "a|b |time|"), false, true, kTime},
        {block(btScroll, "|Date| |TIME|"), false, false, kTime},
        {block(btScroll, "|Date| |tempc|"), true, false, kDate},
        // Only Scroll text is checked for fields.
        {block(btJump, "a|b |time| |date|"), false, false, {}},
        {block(btUp, QString(100, u'w')), true, true, {}}, // wider than any sign
        {block(btPause, "", 3), true, true, kPause},
        {block(btPause, "", 0), true, true, kPause},
        {block(btPause, "", 62), true, true, kPause},
        {block(btPause, "", 120), true, true, kPause},
        {block(btComment, "say \"hi\""), true, true, kQuote},
        {block(btScroll, "a\tb"), true, true, kControl},
        {block(btComment, "a\nb"), true, true, kControl},
        {block(btScroll, QString(246, u'x')), true, true, {}}, // a line of exactly 256 characters
        {block(btScroll, QString(247, u'x')), true, true,
         QStringLiteral("This block is too long. A block line holds at most 256 characters.")},
        {block(btInvalid, "x"), true, true, QStringLiteral("Please choose a type of block.")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BlockEntryError(c.block, c.timeOn, c.dateOn), c.message)
            << c.block.Kind << " " << c.block.Text.toStdString() << " " << c.block.PauseSeconds;
}

// Whatever the editor accepts must read back as the same block.
TEST(BlockEntry, EveryAcceptedBlockRoundTrips)
{
    // A fixed seed gives the same blocks on each run, so a failure can be repeated.
    QRandomGenerator rng(3);
    // Characters are drawn one at a time, so the field names only add bars and capitals. Tab,
    // quote, backslash and bar are in here to provoke refusals.
    const QString alphabet = QStringLiteral("aZ09 ,.|\\\"\t'-_!|TIME||DATE|\u00E9\u20AC");
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        TBlockInfo b;
        b.Kind = int(rng.bounded(9));
        b.Wide = rng.bounded(2);
        b.Flashing = rng.bounded(2);
        b.Centered = rng.bounded(2);
        b.Freeze = rng.bounded(2);
        // Gives -5 to 124, which covers negative, odd and too long pauses as well as good ones.
        b.PauseSeconds = int(rng.bounded(130)) - 5;
        const int len = int(rng.bounded(i % 10 == 0 ? 260 : 12));
        for (int k = 0; k < len; ++k)
            b.Text += alphabet[rng.bounded(int(alphabet.size()))];
        // Both fields are on, so no block is refused for using Time or Date.
        if (!BlockEntryError(b, true, true).isEmpty())
            continue;
        ++accepted;
        const TBlockInfo back = ParseBlock(RenderBlock(b));
        ASSERT_EQ(back.Kind, b.Kind) << RenderBlock(b).toStdString();
        // A pause line carries only its seconds. The random text of the block is not written, so
        // it cannot come back.
        if (b.Kind == btPause) {
            EXPECT_EQ(back.PauseSeconds, b.PauseSeconds);
        } else {
            EXPECT_EQ(back.Text, b.Text) << RenderBlock(b).toStdString();
        }
        if (IsTextKind(b.Kind)) {
            EXPECT_EQ(back.Wide, b.Wide);
            EXPECT_EQ(back.Flashing, b.Flashing);
            EXPECT_EQ(back.Freeze, b.Freeze);
            // Rendering leaves Centered out of a Scroll line, so it reads back as false even when
            // it was set.
            EXPECT_EQ(back.Centered, b.Centered && b.Kind != btScroll);
        }
    }
    // Without this floor the test would still pass if nearly every block were refused and hardly
    // any were compared.
    EXPECT_GT(accepted, 2000);
}

TEST(PasteConvert, SplitsAtControlCharacters)
{
    struct Case {
        QString text;
        QStringList lines;
    };
    // Two control characters in a row count as one break here, even two equal ones: "a\n\nb" gives
    // two lines, while "a\r\n\r\nb" holds two pairs and so keeps an empty line between. A break at
    // the very end adds no further line. A NUL ends the text and drops the "c" after it; it is
    // added as a QChar because a literal would stop there.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\rb", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\tb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\n\nb", {"a", "b"}},
        {QString("a\r\nb") + QChar(0) + "c", {"a", "b"}},
        {"", {}},
        {"  lead, trail  ", {"  lead, trail  "}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PasteConvert(c.text), c.lines) << c.text.toStdString();

    // The form with a list appends to what is already there.
    QStringList into{"kept"};
    PasteConvert("x\r\n", into);
    EXPECT_EQ(into, (QStringList{"kept", "x"}));
}

TEST(ClipboardText, EveryLineEndsWithCrLfAndNothingIsCut)
{
    EXPECT_EQ(ClipboardText({"a", "b"}), "a\r\nb\r\n");
    EXPECT_EQ(ClipboardText({}), "");
    // Lines and selections longer than any fixed buffer go whole.
    const QStringList many(300, QString(400, u'q'));
    const QString text = ClipboardText(many);
    // Each line is 400 characters plus CR and LF, so 402.
    EXPECT_EQ(text.size(), 300 * 402);
    EXPECT_EQ(PasteConvert(text), many);
}

// Builds a list state from row numbers. Each number in selected must be a valid row of lines, as
// it is used as an index.
LineListState list(QStringList lines, QList<int> selected, int current)
{
    LineListState s;
    s.lines = lines;
    s.selected = QList<bool>(lines.size(), false);
    for (int i : selected)
        s.selected[i] = true;
    s.current = current;
    return s;
}

QList<int> selectedRows(const LineListState &s)
{
    QList<int> rows;
    for (int i = 0; i < s.selected.size(); ++i)
        if (s.selected[i])
            rows.append(i);
    return rows;
}

TEST(InsertBeforeCurrent, LandsBeforeTheChosenLineAndMovesTheSelectionOn)
{
    // Current moves on by the number of lines inserted, from 1 to 2, and so stays on "b". The
    // selection goes to the row after it, 3, which is "c".
    LineListState s = list({"a", "b", "c", "d"}, {1}, 1);
    InsertBeforeCurrent(s, {"n1"});
    EXPECT_EQ(s.lines, (QStringList{"a", "n1", "b", "c", "d"}));
    EXPECT_EQ(s.current, 2);
    EXPECT_EQ(selectedRows(s), QList<int>{3});

    // The next insert goes in front of the same line, after the first one.
    InsertBeforeCurrent(s, {"n2"});
    EXPECT_EQ(s.lines, (QStringList{"a", "n1", "n2", "b", "c", "d"}));
    EXPECT_EQ(s.current, 3);
    EXPECT_EQ(selectedRows(s), QList<int>{4});

    // Several lines at once keep their order.
    LineListState p = list({"a", "b"}, {0}, 0);
    InsertBeforeCurrent(p, {"x", "y", "z"});
    EXPECT_EQ(p.lines, (QStringList{"x", "y", "z", "a", "b"}));
    EXPECT_EQ(p.current, 3);
    EXPECT_EQ(selectedRows(p), QList<int>{4});
}

TEST(InsertBeforeCurrent, BeforeTheLastLineLeavesNothingSelected)
{
    // Current becomes 1 + 2 = 3, the last row. There is no row after it to select, so the old
    // selection is simply cleared.
    LineListState s = list({"a", "b"}, {1}, 1);
    InsertBeforeCurrent(s, {"x", "y"});
    EXPECT_EQ(s.lines, (QStringList{"a", "x", "y", "b"}));
    EXPECT_EQ(s.current, 3);
    EXPECT_TRUE(selectedRows(s).isEmpty());
}

TEST(RemoveSelected, KeepsTheOthersInOrder)
{
    LineListState s = list({"a", "b", "c", "d"}, {0, 2}, 2);
    RemoveSelected(s);
    EXPECT_EQ(s.lines, (QStringList{"b", "d"}));
    EXPECT_TRUE(selectedRows(s).isEmpty());
    EXPECT_EQ(s.current, -1);

    // Being current is not enough to be removed; only the selected flags count.
    LineListState none = list({"a"}, {}, 0);
    RemoveSelected(none);
    EXPECT_EQ(none.lines, QStringList{"a"});
}

} // namespace
