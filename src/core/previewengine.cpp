// SPDX-License-Identifier: MIT
#include "previewengine.h"

#include "codepage1252.h"
#include "signsurface.h"

#include <algorithm>
#include <climits>

namespace {

// Pauses add up line by line; the sum stays far from overflow however many lines there are.
constexpr int64_t MaxHoldTicks = INT_MAX / 2;

QString captionOf(int32_t kind)
{
    switch (kind) {
    case btScroll:
        return QStringLiteral("Scroll Block");
    case btJump:
        return QStringLiteral("Jump Block");
    case btUp:
        return QStringLiteral("Up Block");
    case btDown:
        return QStringLiteral("Down Block");
    case btBlink:
        return QStringLiteral("Blink Block");
    case btOpen:
        return QStringLiteral("Open Block");
    case btWipe:
        return QStringLiteral("Wipe Block");
    case btPause:
        return QStringLiteral("Pause Block");
    default:
        return {};
    }
}

// Relies on the order of the enumeration: the kinds from btJump to btWipe must stay next to each
// other.
bool isShownAtOnce(int32_t kind)
{
    return kind >= btJump && kind <= btWipe;
}

int widthOf(const TScrollCell &cell)
{
    return cell.Wide ? TPreviewEngine::WideCellWidth : TPreviewEngine::CellWidth;
}

} // namespace

TPreviewEngine::TPreviewEngine(TSignSurface &surface, QStringList &lines)
    : m_surface(surface), m_lines(lines), m_caption(QStringLiteral("Stopped..."))
{
}

void TPreviewEngine::SetSignWidth(int characters)
{
    // The upper limit also guards the cell buffer: at 255 characters the padding still leaves
    // 10001 - 255 = 9746 cells for text.
    m_signWidth = std::clamp(characters, 1, MaxSignWidth);
}

void TPreviewEngine::ClearBox1()
{
    for (int k = 0; k < m_signWidth; ++k)
        m_surface.CopyGlyph(' ', k * CellWidth, false);
}

void TPreviewEngine::Start()
{
    ClearBox1();
    const TPreviewState previous = m_state;
    m_state = TPreviewState{};
    m_state.Running = true;
    // Left as they were: they are set when a block needs them.
    m_state.ScrollX = previous.ScrollX;
    m_state.DrawX = previous.DrawX;
    m_state.CellCount = previous.CellCount;

    // Closes the gaps in place. kept never passes i, so no line is overwritten before it has been
    // read. The list is the caller's own and stays shortened after the run.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        ZarnGlob::ParseBlockLine(m_lines[i]);
        const int32_t kind = ZarnGlob::CurrentBlock.Kind;
        if (kind == btComment || kind < 0)
            continue;
        if (kept != i)
            m_lines[kept] = m_lines[i];
        ++kept;
    }
    m_lines.resize(kept);
}

void TPreviewEngine::Stop()
{
    m_state.Running = false;
    m_caption = QStringLiteral("Stopped...");
}

void TPreviewEngine::Tick()
{
    TPreviewState &s = m_state;
    if (!s.Running)
        return;
    // The count runs 4, 3, 2, 1, 0 and the tick that finds 0 flips the phase, so flashing text
    // changes on every fifth tick, holds included.
    if (s.FlashCount == 0) {
        s.FlashCount = FlashDivider;
        s.FlashPhase = !s.FlashPhase;
    } else {
        --s.FlashCount;
    }

    if (s.NeedNewBlock) {
        if (GetNewBlock()) {
            s.Running = false;
            m_caption = s.Frozen ? QStringLiteral("Frozen...") : QStringLiteral("Stopped...");
        } else {
            BlockRedraw(1);
        }
    } else if (s.HoldTicks > 0) {
        --s.HoldTicks;
        // The position stands still during a hold; the redraw is there so that flashing goes on.
        BlockRedraw(0);
    } else if (m_block.Kind == btScroll) {
        s.ScrollX -= ScrollStep;
        BlockRedraw(1);
        // DrawX is the right end of the run. With a display's width of padding behind it, the text
        // has just left on the left side here; a frozen run has no padding and stops with its last
        // character at the right edge.
        if (s.DrawX <= DisplayWidth())
            s.NeedNewBlock = true;
    } else {
        // Costs one tick of its own: a text drawn on tick 1 with 24 hold ticks is held on ticks 2
        // to 25, gets here on 26 and gives way on 27.
        s.NeedNewBlock = true;
    }
}

void TPreviewEngine::parse(int index)
{
    ZarnGlob::ParseBlockLine(m_lines[index]);
    m_block = ZarnGlob::CurrentBlock;
    m_text = ToCp1252(m_block.Text);
}

void TPreviewEngine::addHold(int64_t ticks)
{
    // Added in 64 bits and capped before narrowing, so a long row of pauses cannot overflow the
    // int.
    m_state.HoldTicks = int(std::min<int64_t>(int64_t(m_state.HoldTicks) + ticks, MaxHoldTicks));
}

// Returns true when the run is over, because the lines are used up or a block with Freeze has been
// shown. On false, m_block is the block to draw.
bool TPreviewEngine::GetNewBlock()
{
    TPreviewState &s = m_state;
    s.NeedNewBlock = false;
    s.HoldTicks = 0;
    // Start removed what cannot be shown; should such a line turn up all the same, pass over it.
    for (;;) {
        // Has to come before ClearBox1, so that the last picture stays on the display when the run
        // ends.
        if (s.NextBlock >= m_lines.size() || s.Frozen)
            return true;
        ClearBox1();
        s.CurBlock = s.NextBlock;
        parse(s.CurBlock);
        if (m_block.Kind >= btScroll && m_block.Kind <= btPause)
            break;
        ++s.NextBlock;
    }

    if (isShownAtOnce(m_block.Kind)) {
        s.Frozen = m_block.Freeze;
        ++s.NextBlock;
        s.HoldTicks = ShowTicks;
        AddFollowingPauses();
    } else if (m_block.Kind == btPause) {
        ++s.NextBlock;
        // A pause that no earlier block has taken in, such as one on the first line, holds the
        // display just blanked.
        addHold(int64_t(m_block.PauseSeconds) * TicksPerSecond);
    } else {
        FillScrollBuffer();
        if (!s.Frozen) {
            for (int k = 0; k < m_signWidth; ++k) {
                m_cells[size_t(s.CellCount++)] = TScrollCell{};
                m_runPixels += CellWidth;
            }
        }
        s.ScrollX = DisplayWidth();
        m_firstCell = 0;
        m_firstCellOffset = 0;
        // Filling the buffer read ahead, so m_block may now be the line that ended the run. Tick
        // and BlockRedraw go by m_block.Kind and need the scroll block back.
        parse(s.CurBlock);
    }
    return false;
}

void TPreviewEngine::AddFollowingPauses()
{
    TPreviewState &s = m_state;
    if (s.Frozen)
        return;
    while (s.NextBlock < m_lines.size()) {
        parse(s.NextBlock);
        if (m_block.Kind != btPause)
            break;
        addHold(int64_t(m_block.PauseSeconds) * TicksPerSecond);
        ++s.NextBlock;
    }
    // Looking ahead replaced m_block and m_text; drawText needs those of the block being shown.
    parse(s.CurBlock);
}

// Joins consecutive scroll blocks into one run of cells. HoldTicks serves as scratch here: it
// collects the pauses behind one block, which then move to that block's last cell.
void TPreviewEngine::FillScrollBuffer()
{
    TPreviewState &s = m_state;
    s.CellCount = 0;
    m_runPixels = 0;
    // The padding behind the text always fits.
    const int room = ScrollCellCapacity - m_signWidth;
    while (s.NextBlock < m_lines.size()) {
        s.HoldTicks = 0;
        parse(s.NextBlock);
        if (m_block.Kind != btScroll || s.Frozen)
            break;
        int count = int(m_text.size());
        if (s.CellCount + count > room) {
            // A block that does not fit begins the next run, so no text is lost.
            if (s.CellCount > 0)
                break;
            // A single block longer than the whole buffer is cut off; its remainder is not shown.
            count = room;
        }
        for (int i = 0; i < count; ++i) {
            TScrollCell &cell = m_cells[size_t(s.CellCount++)];
            cell.Ch = uint8_t(m_text[i]);
            cell.Flashing = m_block.Flashing;
            cell.Wide = m_block.Wide;
            cell.PauseAfter = 0;
            m_runPixels += widthOf(cell);
        }
        ++s.NextBlock;
        // Set before AddFollowingPauses, which then returns at once. Otherwise that call leaves
        // m_block at CurBlock, the first line of the run, not the line just copied.
        if (m_block.Freeze)
            s.Frozen = true;
        AddFollowingPauses();
        // Pauses after a block without text still belong where the text stands.
        if (s.CellCount > 0) {
            int32_t &pause = m_cells[size_t(s.CellCount - 1)].PauseAfter;
            pause = int32_t(std::min<int64_t>(int64_t(pause) + s.HoldTicks / TicksPerSecond,
                                              MaxHoldTicks / TicksPerSecond));
        }
    }
    s.HoldTicks = 0;
}

// typ is 1 for a new block or a scroll step, and 0 for a repeat of the same picture during a hold.
void TPreviewEngine::BlockRedraw(int typ)
{
    if (m_block.Kind == btScroll)
        drawScrollRun(typ);
    else {
        if (typ == 1)
            m_caption = captionOf(m_block.Kind);
        if (m_block.Kind != btPause)
            drawText();
    }
}

void TPreviewEngine::drawScrollRun(int typ)
{
    TPreviewState &s = m_state;
    const int width = DisplayWidth();
    if (typ == 1 && s.CellCount > 0)
        m_caption = captionOf(btScroll);

    while (m_firstCell < s.CellCount) {
        const int w = widthOf(m_cells[size_t(m_firstCell)]);
        // An 8-pixel cell at -4 still shows half of itself and is kept; at -8 its right edge is at
        // 0 and it is passed over for good.
        if (s.ScrollX + m_firstCellOffset + w > 0)
            break;
        m_firstCellOffset += w;
        ++m_firstCell;
    }
    int x = s.ScrollX + m_firstCellOffset;
    for (int i = m_firstCell; i < s.CellCount && x < width; ++i) {
        TScrollCell &cell = m_cells[size_t(i)];
        const int w = widthOf(cell);
        m_surface.CopyGlyph(cell.Flashing && s.FlashPhase ? uint8_t(' ') : cell.Ch, x, cell.Wide);
        x += w;
        // The equality is met because ScrollStep divides both cell widths and so the display
        // width: a right edge moves 4 pixels a tick and cannot jump over the border.
        if (typ == 1 && x == width && cell.PauseAfter > 0) {
            // Each pause is held once.
            s.HoldTicks = int(std::min<int64_t>(int64_t(cell.PauseAfter) * TicksPerSecond, MaxHoldTicks));
            cell.PauseAfter = 0;
        }
    }
    // Taken from the width of the whole run, since the loop stops at the right border.
    s.DrawX = s.ScrollX + m_runPixels;
}

void TPreviewEngine::drawText()
{
    TPreviewState &s = m_state;
    const int width = DisplayWidth();
    const int w = m_block.Wide ? WideCellWidth : CellWidth;
    const int count = int(m_text.size());
    // Text wider than the display gets a negative start and loses both ends. On 128 pixels, 20
    // wide characters start at 64 - 160 = -96: six are skipped, eight drawn from 0, and six fall
    // off the right.
    int x = m_block.Centered ? width / 2 - count * w / 2 : 0;
    const bool blank = m_block.Flashing && s.FlashPhase;
    for (int i = 0; i < count && x < width; ++i, x += w)
        if (x > -w)
            m_surface.CopyGlyph(blank ? uint8_t(' ') : uint8_t(m_text[i]), x, m_block.Wide);
    s.DrawX = (m_block.Centered ? width / 2 - count * w / 2 : 0) + count * w;
}
