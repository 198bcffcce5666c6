// SPDX-License-Identifier: MIT
#pragma once

#include "signsurface.h"

#include <QImage>
#include <QString>

// The simulated display as a picture: glyph cells copied unscaled from the two glyph strips
// (horizontal strips of 8 x 12 and 16 x 12 cells from the space, code 32, onwards). A code below
// 32, or past the end of a strip, is drawn as the space. The window shows this picture and the
// animated export records it, so both show the same pixels.
class TSignPicture : public TSignSurface {
public:
    // Takes the strips and makes a display of `characters` cells, black until drawn on.
    void Prepare(const QImage &normalGlyphs, const QImage &wideGlyphs, int characters);

    void CopyGlyph(uint8_t code, int x, bool wide) override;

    const QImage &Image() const { return m_image; }
    // Whether anything was drawn since the last call.
    bool TakeChanged();

private:
    QImage m_normal;
    QImage m_wide;
    QImage m_image;
    bool m_changed = false;
};

// The glyph picture in ProgramDir that the preview cannot draw from (missing, unreadable, or
// smaller than one cell), as a full path; empty when both are usable.
QString UnusableGlyphPicture();
