// SPDX-License-Identifier: MIT
#include "core/messageencoder.h"
#include "core/printlayout.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace {

// Every character ten units wide; lines 20 high on a page 1000 by 200.
TPageMetrics metrics(int width = 1000, int height = 200)
{
    TPageMetrics m;
    m.PageWidth = width;
    m.PageHeight = height;
    m.LineHeight = 20;
    // At ten units a character the expected positions can be worked out by hand: "DOC" is 30 wide
    // and "Page 1" is 60.
    m.TextWidth = [](const QString &t) { return int(t.size()) * 10; };
    return m;
}

// Counting starts at 1, so a line's text tells its place in the document. For n = 0 the loop does
// not run and the list is empty, which the case with no pages relies on.
QStringList numbered(int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines;
}

} // namespace

TEST(PrintLayout, OneLineGoesUnderTheHeadingRow)
{
    const auto pages = LayoutPages({QStringLiteral("Scroll text")}, QStringLiteral("DOC"), metrics(), false);
    ASSERT_EQ(pages.size(), 1);
    const TPrintedPage expected = {
        {485, 0, QStringLiteral("DOC")},       // 1000/2 - 30/2
        {938, 0, QStringLiteral("Page 1")},    // 1000 - 60 - 2
        {0, 30, QStringLiteral("Scroll text")} // h + 10 below the top
    };
    EXPECT_EQ(pages[0], expected);
}

TEST(PrintLayout, HalvesAreRoundedTowardZero)
{
    // An odd page width and an odd heading width: 1001 / 2 - 50 / 2.
    const auto odd = LayoutPages({QStringLiteral("x")}, QStringLiteral("ABCDE"), metrics(1001), false);
    // 500 - 25 = 475; the exact middle would be 475.5.
    EXPECT_EQ(odd[0][0].X, 475);
    // A heading wider than the page starts left of the edge rather than being moved.
    const auto wide = LayoutPages({QStringLiteral("x")}, QString(120, u'W'), metrics(1000), false);
    // 120 characters are 1200 wide, so 1000/2 - 1200/2 = -100.
    EXPECT_EQ(wide[0][0].X, -100);
}

// Rows lie at 30, 60, 90, 120 and 150. After the fourth line y is 150, and 20 + 150 + 30 is
// exactly 200, which is not more than the height, so a fifth line still fits.
TEST(PrintLayout, PageEndsWhenLessThanALinePlus30IsLeft)
{
    struct Case {
        int lines;
        bool breakAfterLast;
        QList<int> linesPerPage; // an empty page counts 0
    } cases[] = {
        // On 200 units the fifth line ends at y = 180: 20 + 180 + 30 > 200.
        {1, false, {1}},
        {5, false, {5}},
        {6, false, {5, 1}},
        {10, false, {5, 5}},
        {11, false, {5, 5, 1}},
        {0, false, {}},
        // The printer route ends with a form feed, once, also after a page that just filled up.
        {1, true, {1, 0}},
        {5, true, {5, 0}},
        {6, true, {5, 1, 0}},
    };
    for (const Case &c : cases) {
        const auto pages =
            LayoutPages(numbered(c.lines), QStringLiteral("TOP FORM"), metrics(), c.breakAfterLast);
        QList<int> perPage;
        // A page with text starts with two entries that are not lines, the heading and the page
        // number. An empty page lacks these too, so subtracting there would give -2.
        for (const auto &p : pages)
            perPage << int(p.isEmpty() ? 0 : p.size() - 2);
        EXPECT_EQ(perPage, c.linesPerPage) << c.lines << " lines, break after last " << c.breakAfterLast;
    }
}

TEST(PrintLayout, EveryPageHasItsHeadingAndNumberAndLinesRestartBelowThem)
{
    const auto pages = LayoutPages(numbered(12), QStringLiteral("DOC"), metrics(), false);
    ASSERT_EQ(pages.size(), 3);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QString number = QStringLiteral("Page %1").arg(i + 1);
        EXPECT_EQ(pages[i][0], (TPrintedText{485, 0, QStringLiteral("DOC")}));
        EXPECT_EQ(pages[i][1], (TPrintedText{938, 0, number}));
        EXPECT_EQ(pages[i][2].Y, 30);
        EXPECT_EQ(pages[i][2].Text, QStringLiteral("line %1").arg(i * 5 + 1));
    }
    // Rows are h + 10 apart.
    EXPECT_EQ(pages[0][3].Y, 60);
    // Index 6 is the fifth line, after heading and number: 30 + 4 * 30 = 150.
    EXPECT_EQ(pages[0][6].Y, 150);
}

TEST(PrintLayout, LongLinesAreNeitherWrappedNorCut)
{
    // 300 characters measure 3000 units, three times the page width.
    const QString line(300, u'W');
    const auto pages = LayoutPages({line}, QStringLiteral("DOC"), metrics(), false);
    ASSERT_EQ(pages[0].size(), 3);
    EXPECT_EQ(pages[0][2], (TPrintedText{0, 30, line}));
}

TEST(NibbleLines, BytesBecomeStarAndTwoNibbleCharacters)
{
    EXPECT_EQ(NibbleLines(QByteArray("\x04\x1C\x41\xFF", 4)), QStringList{QStringLiteral("*04*1<*41*??")});
    // Nibbles 10 to 15 are the characters after "9".
    EXPECT_EQ(NibbleLines(QByteArray("\xAB\xCD\xEF", 3)), QStringList{QStringLiteral("*:;*<=*>?")});
}

TEST(NibbleLines, ElevenBytesToALineUpToTheZeroByte)
{
    const QByteArray eleven(11, 'A');
    EXPECT_EQ(NibbleLines(eleven), QStringList{QStringLiteral("*41").repeated(11)});
    EXPECT_EQ(NibbleLines(eleven + 'B'),
              (QStringList{QStringLiteral("*41").repeated(11), QStringLiteral("*42")}));
    // Two full lines exactly: no empty third line follows.
    EXPECT_EQ(NibbleLines(QByteArray(22, 'A')).size(), 2);
    // The explicit length keeps the zero byte and "CD" in the array; without it the array would
    // end at "AB" and the test would prove nothing.
    EXPECT_EQ(NibbleLines(QByteArray("AB\0CD", 5)), QStringList{QStringLiteral("*41*42")});
    EXPECT_TRUE(NibbleLines(QByteArray()).isEmpty());
}

TEST(NibbleLines, TheDefaultActivateFramePrintsAsOneLine)
{
    TMessageOptions o;
    o.Address = 1;
    o.MessageNo = 1;
    QByteArray frame;
    ASSERT_TRUE(EncodeMessage(frame, {}, o, ActivateBufferSize));
    // Nine bytes, below the eleven of a full line. The address 1 appears as 30 30 31 and the
    // message number 1 as 30 31.
    EXPECT_EQ(NibbleLines(frame), QStringList{QStringLiteral("*04*07*30*30*31*0:*30*31*12")});
}
