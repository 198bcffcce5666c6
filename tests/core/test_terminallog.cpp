// SPDX-License-Identifier: MIT
#include "core/terminallog.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

// Checks how keys build up the lines of the terminal log and which byte of a key's code goes to
// the sign. Lines break by length, not at a carriage return, and clearing leaves one empty line.
TEST(TerminalLog, ControlKeysAreShownInCaretNotation)
{
    // The character after the caret is the control code plus 0x40: 0x0D gives 0x4D, an M.
    const struct {
        char32_t code;
        const char *shown;
    } cases[] = {{'A', "A"},   {0x0D, "^M"}, {0x1B, "^["}, {0x01, "^A"},
                 {0x08, "^H"}, {0x1A, "^Z"}, {' ', " "},   {0xE9, "\u00e9"}};
    for (const auto &c : cases)
        EXPECT_EQ(TerminalLog::Shown(c.code), QString::fromUtf8(c.shown)) << int(c.code);
    TerminalLog log;
    for (char32_t k : {U'A', char32_t(0x0D), char32_t(0x1B)})
        log.Add(k);
    EXPECT_EQ(log.Lines(), QStringList{QStringLiteral("A^M^[")});
}

TEST(TerminalLog, ALineLongerThan20TakesNoMoreKeys)
{
    TerminalLog log;
    // A line of 20 still takes a key, so it ends at 21 and the next key opens a new line.
    for (int i = 0; i < 21; ++i)
        log.Add(U'x');
    EXPECT_EQ(log.Lines(), QStringList{QString(21, u'x')});
    log.Add(U'y');
    EXPECT_EQ(log.Lines(), (QStringList{QString(21, u'x'), QStringLiteral("y")}));
    EXPECT_EQ(log.CurrentLine(), 1);

    // The length is tested before appending, so a caret key can make a line 22 long.
    TerminalLog caret;
    for (int i = 0; i < 20; ++i)
        caret.Add(U'x');
    caret.Add(0x0D);
    caret.Add(U'z');
    EXPECT_EQ(caret.Lines(), (QStringList{QString(20, u'x') + QStringLiteral("^M"), QStringLiteral("z")}));

    caret.Clear();
    EXPECT_EQ(caret.Lines(), QStringList{QString()});
    EXPECT_EQ(caret.CurrentLine(), 0);
}

TEST(TerminalLog, TheSignGetsTheLow8BitsOfTheCode)
{
    EXPECT_EQ(TerminalLog::ByteOf(U'A'), 'A');
    // Dropping the bits above the low eight turns 0x141 into 0x41.
    EXPECT_EQ(TerminalLog::ByteOf(0x141), 'A');
    EXPECT_EQ(TerminalLog::ByteOf(0x20AC), char(0xAC));
}
