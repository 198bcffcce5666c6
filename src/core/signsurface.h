// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// What the preview draws on: a row of glyph cells, 12 pixels high. The simulation only says which
// glyph goes where; a surface copies it from the glyph strips (or merely records it).
class TSignSurface {
public:
    virtual ~TSignSurface() = default;
    // Copies the glyph of single-byte code `code` with its left edge at pixel x of the display
    // (8 pixels wide, or 16 when wide); parts outside the display are cut off.
    virtual void CopyGlyph(uint8_t code, int x, bool wide) = 0;
};
