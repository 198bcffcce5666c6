// SPDX-License-Identifier: MIT
#pragma once

#include "blockinfo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class TSignSurface;

// One character of a scroll run.
struct TScrollCell {
    uint8_t Ch = ' ';
    bool Flashing = false;
    bool Wide = false;
    // Seconds to hold once this cell's right edge reaches the display's right edge; 0 = none.
    // Held in full: a long row of pauses after one scroll block must not wrap around.
    int32_t PauseAfter = 0;
};

// The state of one preview run, under the names the preview's tick works with.
struct TPreviewState {
    bool Running = false;
    bool NeedNewBlock = true;
    bool Frozen = false;
    int NextBlock = 0;
    int CurBlock = 0;
    int HoldTicks = 0;
    int ScrollX = 0;
    int DrawX = 0;
    bool FlashPhase = false;
    int FlashCount = 4;
    int CellCount = 0;
};

// The simulated sign: plays block lines on a row of character cells, one step per tick. It works
// on the preview's working list of lines (Start drops the lines that cannot be shown), says what
// to draw through a TSignSurface and keeps the caption for the status label; it knows no window,
// so the caller decides when a tick happens.
class TPreviewEngine {
public:
    static constexpr int ScrollCellCapacity = 10001;
    static constexpr int CellWidth = 8;
    static constexpr int WideCellWidth = 16;
    static constexpr int CellHeight = 12;
    static constexpr int ScrollStep = 4;      // pixels per tick
    static constexpr int TicksPerSecond = 12; // of pause
    static constexpr int ShowTicks = 24;      // hold of a text shown at once
    static constexpr int FlashDivider = 4;
    static constexpr int MaxSignWidth = 255;

    TPreviewEngine(TSignSurface &surface, QStringList &lines);

    // Characters on the sign; the display is 8 pixels per character.
    void SetSignWidth(int characters);
    int SignWidth() const { return m_signWidth; }
    int DisplayWidth() const { return m_signWidth * CellWidth; }

    // Blanks the display with spaces.
    void ClearBox1();
    // Begins a run from the first line; Comment lines and lines that do not parse are removed
    // from the working list first.
    void Start();
    // Ends the run where it stands; the display keeps its frame.
    void Stop();
    // One step of the simulation. Does nothing while not running.
    void Tick();

    // The status and block caption: "Stopped...", "Frozen..." or the caption of the block shown.
    const QString &Caption() const { return m_caption; }
    const TPreviewState &State() const { return m_state; }
    bool Running() const { return m_state.Running; }
    // The block being shown, as last parsed.
    const TBlockInfo &CurrentBlock() const { return m_block; }
    const TScrollCell &ScrollCell(int i) const { return m_cells[size_t(i)]; }

private:
    bool GetNewBlock();
    void AddFollowingPauses();
    void FillScrollBuffer();
    void BlockRedraw(int typ);
    void drawScrollRun(int typ);
    void drawText();
    void parse(int index);
    void addHold(int64_t ticks);

    TSignSurface &m_surface;
    QStringList &m_lines;
    int m_signWidth = 16;
    TPreviewState m_state;
    TBlockInfo m_block;
    QByteArray m_text; // m_block.Text as single-byte codes
    QString m_caption;

    std::array<TScrollCell, ScrollCellCapacity> m_cells{};
    // Cells that have gone past the left edge never come back within a run, so a frame starts at
    // the first cell still on the display: m_firstCell, whose left edge is ScrollX + m_firstCellOffset.
    int m_firstCell = 0;
    int m_firstCellOffset = 0;
    int m_runPixels = 0; // width of all cells of the run
};
