// SPDX-License-Identifier: MIT
#include "core/blockinfo.h"
#include "support/testsupport.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace ZarnGlob;

namespace {

// Tests the block line grammar in both directions, first with fixed tables and then with generated
// blocks. ParseBlockLine writes its result to the shared CurrentBlock and RenderBlockLine reads
// from it, so a test must set or save that block before the next call replaces it. ParseBlock and
// RenderBlock do the same work on values passed and returned, and ReadsBack must agree with the
// two of them combined. The last test takes the tokenizer by itself.
struct ParseCase {
    const char *line;
    int kind;
    // A refused line keeps the flags read before the fault, so btInvalid can come with true here.
    // "Jump, Wide, Bold" leaves wide set.
    bool wide = false, flashing = false, centered = false, freeze = false;
    // Also kept on refusal if the number could be read: 62 stays 62 although the kind is
    // btInvalid. A number that cannot be read leaves 0.
    int pause = 0;
    const char *text = "";
};

// GoogleTest finds this by argument type, so it must stay in the namespace of ParseCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const ParseCase &c, std::ostream *os) { *os << '"' << c.line << '"'; }

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, FillsCurrentBlock)
{
    const ParseCase &c = GetParam();
    // Each field starts with a value that a fresh parse should not leave by accident, so one that
    // is not reset shows up as a mismatch.
    CurrentBlock = TBlockInfo{btJump, true, true, true, true, 9, QStringLiteral("stale")};
    ParseBlockLine(QString::fromUtf8(c.line));
    EXPECT_EQ(CurrentBlock.Kind, c.kind) << c.line;
    EXPECT_EQ(CurrentBlock.Wide, c.wide) << c.line;
    EXPECT_EQ(CurrentBlock.Flashing, c.flashing) << c.line;
    EXPECT_EQ(CurrentBlock.Centered, c.centered) << c.line;
    EXPECT_EQ(CurrentBlock.Freeze, c.freeze) << c.line;
    EXPECT_EQ(CurrentBlock.PauseSeconds, c.pause) << c.line;
    EXPECT_EQ(CurrentBlock.Text, QString::fromUtf8(c.text)) << c.line;
}

// Attributes must come in the order Wide, Flashing, Centered, each once at most, and Scroll takes
// no Centered. Words end only at a space or comma, so "Scroll\x\." is one unknown word and a tab
// does not separate. After the text, a full stop or "then Freeze." must follow; what comes later
// is ignored. 4294967300 is 2^32 + 4, so a number cut to 32 bits would pass as 4. The cases are
// named by index because test names cannot hold the punctuation of the lines.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ParseTable,
    ::testing::Values(
        ParseCase{"scroll,wide,\\x\\.", btScroll, true, false, false, false, 0, "x"},
        ParseCase{"Scroll\\x\\.", btInvalid},
        ParseCase{"Jump, Flashing, Wide, \\x\\.", btInvalid, false, true},
        ParseCase{"Jump, Wide, Wide, \\x\\.", btInvalid, true},
        ParseCase{"Jump, Bold, \\x\\.", btInvalid},
        ParseCase{"Scroll, Centered, \\x\\.", btInvalid, false, false, true, false, 0, "x"},
        ParseCase{"Up, Centered, \\x\\.", btUp, false, false, true, false, 0, "x"},
        ParseCase{"Jump \\x\\", btInvalid, false, false, false, false, 0, "x"},
        ParseCase{"Jump \\x\\ then Freeze", btInvalid, false, false, false, false, 0, "x"},
        ParseCase{"Jump \\x\\. trailing words", btJump, false, false, false, false, 0, "x"},
        ParseCase{"Jump \\a\\b\\.", btInvalid, false, false, false, false, 0, "a"},
        ParseCase{"Scroll \\\\.", btScroll},
        ParseCase{"Scroll \\  a, b \\.", btScroll, false, false, false, false, 0, "  a, b "},
        ParseCase{"Pause for 4 seconds.", btPause, false, false, false, false, 4},
        ParseCase{"Pause for 3 seconds.", btInvalid, false, false, false, false, 3},
        ParseCase{"Pause for 0 seconds.", btInvalid},
        ParseCase{"Pause for 62 seconds.", btInvalid, false, false, false, false, 62},
        ParseCase{"Pause for 60 seconds.", btPause, false, false, false, false, 60},
        ParseCase{"Pause for 2 seconds.", btPause, false, false, false, false, 2},
        ParseCase{"Pause for 4 seconds", btInvalid, false, false, false, false, 4},
        ParseCase{"Pause for x seconds.", btInvalid},
        // A whole number is an optional sign and ASCII digits: no other white space, no other digits.
        ParseCase{"Pause for \t4 seconds.", btInvalid},
        ParseCase{"Pause for 4\t seconds.", btInvalid},
        ParseCase{"Pause for +4 seconds.", btPause, false, false, false, false, 4},
        ParseCase{"Pause for -4 seconds.", btInvalid, false, false, false, false, -4},
        ParseCase{"Pause for \xd9\xa4 seconds.", btInvalid},
        ParseCase{"Pause for 4294967300 seconds.", btInvalid},
        ParseCase{"Pause for - seconds.", btInvalid},
        ParseCase{"PAUSE,,for  ,4,seconds. and more", btPause, false, false, false, false, 4},
        ParseCase{"Comment", btComment},
        ParseCase{"Comment hello there", btComment, false, false, false, false, 0, "HELLO"},
        ParseCase{"Comment \"a \\ b, c\".", btComment, false, false, false, false, 0, "a \\ b, c"},
        ParseCase{"Comment \"cut\"here\".", btComment, false, false, false, false, 0, "cut"},
        ParseCase{"Comment \"never closed", btComment, false, false, false, false, 0, "never close"},
        ParseCase{"Error Scroll \\x\\.", btMarkedError},
        ParseCase{"ERROR anything", btMarkedError},
        ParseCase{"ERROR: x", btInvalid},
        ParseCase{"Jump, Wide, Bold, \\x\\.", btInvalid, true},
        ParseCase{"Wipe \\Today\\ then Freeze.", btWipe, false, false, false, true, 0, "Today"},
        ParseCase{"Wipe \\Today\\ THEN, FREEZE. x", btWipe, false, false, false, true, 0, "Today"},
        ParseCase{"Blink, Wide, Flashing, Centered, \\Mixed Case\\.", btBlink, true, true, true, false, 0, "Mixed Case"},
        ParseCase{"Open\t\\x\\.", btInvalid},
        ParseCase{"  Down \\x\\.", btDown, false, false, false, false, 0, "x"},
        ParseCase{"", btInvalid},
        ParseCase{"Jump \\x\\ then Melt.", btInvalid, false, false, false, false, 0, "x"}),
    [](const ::testing::TestParamInfo<ParseCase> &info) { return "Line" + std::to_string(info.index); });

TEST(BlockGrammar, OnlyTheFirst256CharactersAreParsed)
{
    // "Jump \" takes 6 characters, so the window of 256 ends on the last "a" and even the closing
    // backslash falls outside.
    const QString text(250, u'a');
    ParseBlockLine("Jump \\" + text + "\\." + QString(50, u' '));
    EXPECT_EQ(CurrentBlock.Kind, btInvalid); // the full stop is character 258

    // 8 + 246 + 2 = 256, so the full stop is the last character read and the 60 letters after it
    // do not matter.
    ParseBlockLine("Scroll \\" + QString(246, u'b') + "\\." + QString(60, u'z'));
    EXPECT_EQ(CurrentBlock.Kind, btScroll); // exactly 256 characters
    EXPECT_EQ(CurrentBlock.Text.size(), 246);
}

TEST(BlockGrammar, RendersTheDocumentedLines)
{
    // Attributes are written in the order the parser demands, with a comma after the last one
    // before the text. Rendering does not check the block: a pause of -4 is written as it stands,
    // and fields that the kind does not use are left out.
    const struct {
        TBlockInfo block;
        const char *line;
    } cases[] = {
        {{btPause, false, false, false, false, 10, {}}, "Pause for 10 seconds."},
        {{btScroll, false, false, false, false, 0, "Hello"}, "Scroll \\Hello\\."},
        {{btScroll, false, true, false, true, 0, "Hello"}, "Scroll, Flashing, \\Hello\\ then Freeze."},
        {{btScroll, true, false, false, true, 0, "Welcome"}, "Scroll, Wide, \\Welcome\\ then Freeze."},
        {{btJump, true, false, true, false, 0, "SALE"}, "Jump, Wide, Centered, \\SALE\\."},
        {{btWipe, false, false, false, true, 0, "Today"}, "Wipe \\Today\\ then Freeze."},
        {{btScroll, false, false, true, false, 0, "x"}, "Scroll \\x\\."},
        {{btPause, true, true, true, true, -4, "ignored"}, "Pause for -4 seconds."},
        {{btComment, true, true, true, true, 3, "note, here"}, "Comment \"note, here\"."},
    };
    for (const auto &c : cases) {
        CurrentBlock = c.block;
        EXPECT_EQ(RenderBlockLine(), QString::fromUtf8(c.line));
    }
}

TEST(BlockGrammar, GeneratedBlocksSurviveRenderAndParse)
{
    QRandomGenerator rng(20261220);
    // There is no backslash, since it would end the text early when the line is read back.
    const QString alphabet = QStringLiteral("abcXYZ019 ,.;:!?'\"-_()éÄ€");
    for (int i = 0; i < 5000; ++i) {
        TBlockInfo b;
        b.Kind = int(rng.bounded(9));
        b.Wide = rng.bounded(2);
        b.Flashing = rng.bounded(2);
        // The comparison below covers the whole block, so it must not hold anything that the line
        // leaves out. A Scroll line never says Centered.
        b.Centered = b.Kind != btScroll && rng.bounded(2);
        b.Freeze = rng.bounded(2);
        // At most 39 characters, so no line comes near the 256 that are parsed.
        const int len = int(rng.bounded(40));
        for (int k = 0; k < len; ++k)
            b.Text += alphabet[int(rng.bounded(int(alphabet.size())))];
        if (b.Kind == btPause) {
            // bounded(1, 31) gives 1 to 30, so the pause is an even number from 2 to 60. The flags
            // and the text are cleared because a pause line does not carry them.
            b = TBlockInfo{btPause, false, false, false, false, 2 * int(rng.bounded(1, 31)), {}};
        } else if (b.Kind == btComment) {
            // A quote inside the text would close the comment there and lose the rest.
            b = TBlockInfo{btComment, false, false, false, false, 0, b.Text.remove(u'"')};
        }
        CurrentBlock = b;
        const QString line = RenderBlockLine();
        ParseBlockLine(line);
        // Parsing has replaced CurrentBlock by now, which is why the original is kept in b.
        EXPECT_EQ(CurrentBlock, b) << line.toStdString();
    }
}

// The shortcut that spares reading a line back must say what reading it back says, for any block:
// texts up to and past the window, backslashes and quotes in them, and fields a kind never has.
TEST(BlockGrammar, ReadsBackAgreesWithParsing)
{
    QRandomGenerator rng(20270103);
    const QString alphabet = QStringLiteral("ab Z9,.\\\"|é");
    int readBack = 0, refused = 0;
    for (int i = 0; i < 20000; ++i) {
        TBlockInfo b;
        // From -2 to 8, so kinds below zero are tried too.
        b.Kind = int(rng.bounded(-2, 9));
        b.Wide = rng.bounded(2);
        b.Flashing = rng.bounded(2);
        b.Centered = rng.bounded(2);
        b.Freeze = rng.bounded(2);
        // Usually 0, since a text block with any other pause cannot read back equal: its line has
        // no place for the seconds.
        b.PauseSeconds = rng.bounded(8) == 0 ? int(rng.bounded(-2, 64)) : 0;
        // Half the texts are short, and half have 200 to 261 characters, so that their lines fall
        // on both sides of the 256 limit.
        const int len = rng.bounded(2) ? int(rng.bounded(12)) : int(rng.bounded(200, 262));
        // Five characters in six are a plain x on average. Backslashes and quotes stay rare enough
        // that many texts can still read back.
        for (int k = 0; k < len; ++k)
            b.Text += rng.bounded(6) ? QChar(u'x') : alphabet[int(rng.bounded(int(alphabet.size())))];
        const QString line = RenderBlock(b);
        // The full parse is the reference, and it compares all the fields of the block.
        const bool parsed = ParseBlock(line) == b;
        EXPECT_EQ(ReadsBack(b, line), parsed) << line.toStdString();
        readBack += parsed;
        refused += !parsed;
    }
    // Both outcomes came up often enough to mean something.
    EXPECT_GT(readBack, 1000);
    EXPECT_GT(refused, 1000);
}

TEST(BlockTokenizer, DelimitedTokensKeepTheirDelimitersAndWordsAreUpperCased)
{
    // Runs of spaces and commas separate words, but inside a pair of backslashes or quotes they
    // belong to the token. The quoted token starts right after the closing backslash with no
    // separator between them. Once the text is used up, an empty string comes back.
    BlockTokenizer t(QStringLiteral("  jump,, ,\\a, B\\\"q\" ümlaut"));
    EXPECT_EQ(t.NextToken(), QStringLiteral("JUMP"));
    EXPECT_EQ(t.NextToken(), QStringLiteral("\\a, B\\"));
    EXPECT_EQ(t.NextToken(), QStringLiteral("\"q\""));
    EXPECT_EQ(t.NextToken(), QStringLiteral("üMLAUT")); // only a to z change
    EXPECT_EQ(t.NextToken(), QString());
}

} // namespace
