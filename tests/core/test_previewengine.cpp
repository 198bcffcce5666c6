// SPDX-License-Identifier: MIT
// The simulated sign, run tick by tick: what it draws where, its captions, and how long each
// kind of block stands.
#include "core/previewengine.h"
#include "core/signsurface.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Glyph {
    uint8_t code;
    int x;
    bool wide;
    bool operator==(const Glyph &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Glyph &g)
{
    return os << "{'" << char(g.code) << "' (" << int(g.code) << ") at " << g.x << (g.wide ? " wide}" : "}");
}

// Keeps the glyphs that one tick copied.
class Recorder : public TSignSurface {
public:
    std::vector<Glyph> glyphs;
    void CopyGlyph(uint8_t code, int x, bool wide) override { glyphs.push_back({code, x, wide}); }
};

struct Sim {
    QStringList lines;
    Recorder recorder;
    TPreviewEngine engine{recorder, lines};
    int ticks = 0;

    explicit Sim(const QStringList &l, int width = 16) : lines(l)
    {
        engine.SetSignWidth(width);
        engine.Start();
    }
    const std::vector<Glyph> &tick()
    {
        recorder.glyphs.clear();
        engine.Tick();
        ++ticks;
        return recorder.glyphs;
    }
    // Ticks until the run is over; returns the number of the tick on which it ended.
    int runToEnd(int limit = 200000)
    {
        while (engine.Running() && ticks < limit)
            tick();
        return ticks;
    }
};

QString repeated(const QString &line, int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << line;
    return l.join(u'\n');
}

QStringList split(const QString &s)
{
    return s.split(u'\n');
}

std::vector<Glyph> spaces(int from, int to)
{
    std::vector<Glyph> v;
    for (int x = from; x < to; x += 8)
        v.push_back({' ', x, false});
    return v;
}

} // namespace

TEST(PreviewEngine, RunsTakeTheTicksOfTheirBlocks)
{
    const QString pause60 = repeated("Pause for 60 seconds.", 5);
    const struct {
        const char *name;
        QString lines;
        int endTick;
        const char *endCaption;
    } cases[] = {
        // 1 tick to take, 24 + 48 + 72 held, 1 with no change; the run ends on the next.
        {"jump with following pauses", "Jump \\Hi\\.\nPause for 4 seconds.\nPause for 6 seconds.", 147,
         "Stopped..."},
        {"leading pause", "Pause for 4 seconds.", 1 + 48 + 1 + 1, "Stopped..."},
        {"comments only", "Comment \"a\"\nComment \"b\"", 1, "Stopped..."},
        // 1 tick with nothing visible, then 4-pixel steps until text and 16 padding cells are past.
        {"scroll", "Scroll \\AB\\.", 1 + (16 + 128) / 4 + 1, "Stopped..."},
        {"scroll of mixed wide cells", "Scroll \\AB\\.\nScroll, Wide, \\CD\\.", 1 + (16 + 32 + 128) / 4 + 1,
         "Stopped..."},
        {"scroll with freeze stops at the right edge", "Scroll \\AB\\ then Freeze.\nJump \\X\\.", 1 + 4 + 1,
         "Frozen..."},
        {"scroll with a pause", "Scroll \\AB\\.\nPause for 2 seconds.", 1 + 36 + 24 + 1, "Stopped..."},
        // The pause after an empty scroll block stays with the text before it.
        {"pauses around an empty scroll block",
         "Scroll \\AB\\.\nPause for 2 seconds.\nScroll \\\\.\nPause for 4 seconds.", 1 + 36 + 72 + 1,
         "Stopped..."},
        {"frozen jump takes no pauses", "Jump \\A\\ then Freeze.\nPause for 4 seconds.\nJump \\B\\.",
         1 + 24 + 1 + 1, "Frozen..."},
        // Merged pauses of more than 255 seconds are held in full.
        {"jump with 300 s of pauses", "Jump \\A\\.\n" + pause60, 1 + 24 + 3600 + 1 + 1, "Stopped..."},
        {"scroll with 300 s of pauses", "Scroll \\A\\.\n" + pause60, 1 + (8 + 128) / 4 + 3600 + 1,
         "Stopped..."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim(split(c.lines));
        EXPECT_EQ(sim.runToEnd(), c.endTick);
        EXPECT_EQ(sim.engine.Caption(), QString::fromLatin1(c.endCaption));
    }
}

TEST(PreviewEngine, JumpWithPausesStaysShownThenEndsKeepingItsText)
{
    Sim sim(split("Jump \\Hi\\.\nPause for 4 seconds.\nPause for 6 seconds."));
    std::vector<Glyph> expected = spaces(0, 128);
    expected.push_back({'H', 0, false});
    expected.push_back({'i', 8, false});
    EXPECT_EQ(sim.tick(), expected); // blanked, then drawn
    for (int t = 2; t <= 146; ++t) {
        const auto &drawn = sim.tick();
        ASSERT_EQ(sim.engine.Caption(), "Jump Block") << "tick " << t;
        if (t <= 145) // held: redrawn in place
            ASSERT_EQ(drawn, std::vector<Glyph>(expected.end() - 2, expected.end())) << "tick " << t;
        else
            ASSERT_TRUE(drawn.empty());
    }
    EXPECT_TRUE(sim.engine.Running());
    EXPECT_TRUE(sim.tick().empty()) << "the end of a run leaves the display as it is";
    EXPECT_FALSE(sim.engine.Running());
    EXPECT_EQ(sim.engine.Caption(), "Stopped...");
}

TEST(PreviewEngine, FlashingIsCountedFromStartWhateverBlockIsShown)
{
    // The second block is taken on tick 27, in the middle of a blank phase.
    Sim sim(split("Jump \\X\\.\nJump, Flashing, \\A\\."));
    auto blankOnTick = [](int t) { return t >= 5 && (t - 5) % 10 < 5; };
    for (int t = 1; t <= 52; ++t) {
        const auto &drawn = sim.tick();
        if (t < 27 || t == 52)
            continue;
        ASSERT_FALSE(drawn.empty()) << "tick " << t;
        EXPECT_EQ(drawn.back().code, blankOnTick(t) ? ' ' : 'A') << "tick " << t;
    }
    // Ticks 1 to 4 visible, 5 to 9 blank, 10 to 14 visible.
    Sim first(split("Jump, Flashing, \\A\\."));
    std::string phases;
    for (int t = 1; t <= 14; ++t)
        phases += first.tick().back().code == 'A' ? 'A' : '_';
    EXPECT_EQ(phases, "AAAA_____AAAAA");
}

TEST(PreviewEngine, CentredTextStartsAtHalfTheDisplayLessHalfItsWidth)
{
    const struct {
        QString line;
        int width;
        Glyph first;
    } cases[] = {
        {"Jump, Wide, Centered, \\AB\\.", 16, {'A', 48, true}},
        {"Jump, Centered, \\AB\\.", 16, {'A', 56, false}},
        {"Up, Centered, \\AB\\.", 24, {'A', 88, false}},
        {"Jump \\AB\\.", 24, {'A', 0, false}},
        // Wider than the display: starts left of it; cells wholly outside are not drawn.
        {"Jump, Centered, \\ABCDEFGHIJKLMNOPQRST\\.", 16, {'C', 0, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        Sim sim({c.line}, c.width);
        const auto &drawn = sim.tick();
        ASSERT_GT(drawn.size(), size_t(c.width));
        EXPECT_EQ(drawn[size_t(c.width)], c.first);
        EXPECT_LT(drawn.back().x, c.width * 8);
    }
}

TEST(PreviewEngine, CaptionsAndSingleByteCodes)
{
    const struct {
        QString line;
        const char *caption;
    } kinds[] = {{"Scroll \\x\\.", "Scroll Block"}, {"Jump \\x\\.", "Jump Block"},
                 {"Up \\x\\.", "Up Block"},         {"Down \\x\\.", "Down Block"},
                 {"Blink \\x\\.", "Blink Block"},   {"Open \\x\\.", "Open Block"},
                 {"Wipe \\x\\.", "Wipe Block"},     {"Pause for 2 seconds.", "Pause Block"}};
    for (const auto &k : kinds) {
        Sim sim({k.line});
        sim.tick();
        EXPECT_EQ(sim.engine.Caption(), QString::fromLatin1(k.caption)) << k.line.toStdString();
    }
    // Field codes appear as they stand; text is drawn in Windows-1252, '?' for what it cannot hold.
    Sim sim({QString::fromUtf8("Jump \\|TIME|é€Ω\\.")});
    const auto &drawn = sim.tick();
    std::vector<uint8_t> codes;
    for (size_t i = 16; i < drawn.size(); ++i)
        codes.push_back(drawn[i].code);
    EXPECT_EQ(codes, (std::vector<uint8_t>{'|', 'T', 'I', 'M', 'E', '|', 0xE9, 0x80, '?'}));
}

TEST(PreviewEngine, ScrollRunOfMixedWideCells)
{
    Sim sim(split("Scroll \\AB\\.\nScroll, Wide, \\CD\\."));
    EXPECT_EQ(sim.tick(), spaces(0, 128)) << "the run starts beyond the right edge";
    ASSERT_EQ(sim.engine.State().CellCount, 4 + 16);
    for (int i = 0; i < 20; ++i) {
        const TScrollCell &cell = sim.engine.ScrollCell(i);
        EXPECT_EQ(cell.Wide, i == 2 || i == 3) << i;
        EXPECT_EQ(cell.Ch, i < 4 ? "ABCD"[i] : ' ') << i;
    }
    EXPECT_EQ(sim.tick(), (std::vector<Glyph>{{'A', 124, false}}));
    for (int step = 2; step < 20; ++step)
        sim.tick();
    std::vector<Glyph> expected = {{'A', 48, false}, {'B', 56, false}, {'C', 64, true}, {'D', 80, true}};
    for (const Glyph &g : spaces(96, 128))
        expected.push_back(g);
    EXPECT_EQ(sim.tick(), expected);
    EXPECT_EQ(sim.engine.State().ScrollX, 48);
    // Once past the left edge a cell is no longer drawn, and a cut cell is drawn from its left edge.
    for (int step = 21; step < 35; ++step)
        sim.tick();
    EXPECT_EQ(sim.tick().front(), (Glyph{'B', -4, false}));
    EXPECT_EQ(sim.engine.State().ScrollX, -12);
}

TEST(PreviewEngine, FrozenScrollStopsWithItsLastCellAtTheRightEdge)
{
    Sim sim(split("Scroll \\AB\\ then Freeze.\nJump \\X\\.\nScroll \\Y\\."));
    std::vector<Glyph> last;
    while (sim.engine.Running()) {
        const auto &drawn = sim.tick();
        for (const Glyph &g : drawn)
            EXPECT_TRUE(g.code == ' ' || g.code == 'A' || g.code == 'B') << g;
        if (!drawn.empty())
            last = drawn;
    }
    EXPECT_EQ(sim.engine.State().CellCount, 2) << "no padding after a frozen block";
    EXPECT_EQ(last, (std::vector<Glyph>{{'A', 112, false}, {'B', 120, false}}));
    EXPECT_EQ(sim.engine.Caption(), "Frozen...");
}

TEST(PreviewEngine, ScrollPauseIsHeldOnceWhenItsCellHasFullyEntered)
{
    Sim sim(split("Scroll \\AB\\.\nPause for 2 seconds."));
    sim.tick();
    EXPECT_EQ(sim.engine.ScrollCell(1).PauseAfter, 2);
    std::vector<int> scrollX;
    while (sim.engine.Running()) {
        sim.tick();
        scrollX.push_back(sim.engine.State().ScrollX);
    }
    // Tick 5 brings B's right edge to 128; ticks 6 to 29 hold; tick 30 moves on.
    ASSERT_GE(scrollX.size(), 30u);
    EXPECT_EQ(scrollX[3], 112);
    for (int t = 6; t <= 29; ++t)
        EXPECT_EQ(scrollX[size_t(t - 2)], 112) << "tick " << t;
    EXPECT_EQ(scrollX[28], 108);
    EXPECT_EQ(sim.engine.ScrollCell(1).PauseAfter, 0);
    EXPECT_EQ(sim.ticks, 62) << "held once only";
}

TEST(PreviewEngine, StartDropsCommentsAndUnparsableLinesAndStopHolds)
{
    Sim sim(
        split("Comment \"intro\"\nJump \\A\\.\nnot a block\nERROR Jump \\B\\.\nScroll\\C\\.\nJump \\D\\."));
    EXPECT_EQ(sim.lines, QStringList({"Jump \\A\\.", "Jump \\D\\."}));
    sim.tick();
    sim.engine.Stop();
    EXPECT_EQ(sim.engine.Caption(), "Stopped...");
    const TPreviewState before = sim.engine.State();
    EXPECT_TRUE(sim.tick().empty());
    EXPECT_EQ(sim.engine.State().HoldTicks, before.HoldTicks);
    // Start again: from the first line, with the flash divider reset.
    sim.lines.prepend("Comment \"again\"");
    sim.engine.Start();
    EXPECT_EQ(sim.lines.size(), 2);
    EXPECT_EQ(sim.engine.State().FlashCount, 4);
    const auto &drawn = sim.tick();
    EXPECT_EQ(drawn.back(), (Glyph{'A', 0, false}));
}

TEST(PreviewEngine, ScrollRunLongerThanTheBufferContinuesInTheNextRun)
{
    // 45 blocks of 240 characters (as long as a block line allows): 10,800 cells do not fit in 10,001.
    constexpr int blocks = 45, length = 240, fitting = (10001 - 16) / length;
    QStringList lines;
    for (int b = 0; b < blocks; ++b)
        lines << QStringLiteral("Scroll \\%1\\.").arg(QString(length, QChar(u'A' + b % 26)));
    Sim sim(lines);
    ASSERT_EQ(sim.lines.size(), blocks);
    sim.tick();
    // The blocks that fit with the padding make one run; the next begins the following run.
    EXPECT_EQ(sim.engine.State().CellCount, fitting * length + 16);
    EXPECT_EQ(sim.engine.State().NextBlock, fitting);
    while (sim.engine.Running() && sim.engine.State().NextBlock == fitting)
        sim.tick();
    EXPECT_EQ(sim.engine.State().CellCount, (blocks - fitting) * length + 16);
    EXPECT_EQ(sim.engine.ScrollCell(0).Ch, 'A' + fitting % 26);
    const int firstRun = 1 + (fitting * length * 8 + 128) / 4;
    const int secondRun = 1 + ((blocks - fitting) * length * 8 + 128) / 4;
    EXPECT_EQ(sim.runToEnd(), firstRun + secondRun + 1);
}
