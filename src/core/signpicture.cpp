// SPDX-License-Identifier: MIT
#include "signpicture.h"

#include "previewengine.h"
#include "programobjects.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Draws the simulated display by copying glyph cells from two strips into one image. Prepare must
// come first: until then CopyGlyph finds no usable strip and returns. CopyGlyph sets the changed
// flag that TakeChanged reads and clears.
constexpr int FirstCode = 32;

bool usable(const QImage &strip, int cellWidth)
{
    return !strip.isNull() && strip.width() >= cellWidth && strip.height() >= TPreviewEngine::CellHeight;
}

} // namespace

void TSignPicture::Prepare(const QImage &normalGlyphs, const QImage &wideGlyphs, int characters)
{
    // One pixel format throughout, so a glyph row is copied as it stands.
    m_normal = normalGlyphs.convertToFormat(QImage::Format_RGB32);
    m_wide = wideGlyphs.convertToFormat(QImage::Format_RGB32);
    // A count of zero or less still gives one cell, so the image is not null.
    m_image = QImage(std::max(characters, 1) * TPreviewEngine::CellWidth, TPreviewEngine::CellHeight,
                     QImage::Format_RGB32);
    m_image.fill(Qt::black);
    m_changed = true;
}

void TSignPicture::CopyGlyph(uint8_t code, int x, bool wide)
{
    const QImage &strip = wide ? m_wide : m_normal;
    const int w = wide ? TPreviewEngine::WideCellWidth : TPreviewEngine::CellWidth;
    if (!usable(strip, w) || m_image.isNull())
        return;
    // In a normal strip 768 pixels wide, code 127 ends exactly at 768 and is drawn; code 128 would
    // end at 776 and becomes the space.
    int c = code;
    if (c < FirstCode || (c - FirstCode + 1) * w > strip.width())
        c = ' ';
    const int left = std::max(x, 0);
    const int right = std::min(x + w, m_image.width());
    if (left >= right)
        return;
    // Code 65 at x = -3, normal width: columns 0 to 4 are drawn, from strip column 33 * 8 + 3 =
    // 267, 20 bytes a row.
    const int srcLeft = (c - FirstCode) * w + (left - x);
    const size_t bytes = size_t(right - left) * sizeof(QRgb);
    // Row addresses from one look at each picture: a scan line lookup per row costs more than the copy.
    const uchar *src = strip.constBits() + size_t(srcLeft) * sizeof(QRgb);
    // bits() detaches, so a copy taken from Image() earlier keeps its pixels.
    uchar *dst = m_image.bits() + size_t(left) * sizeof(QRgb);
    const qsizetype srcStride = strip.bytesPerLine();
    const qsizetype dstStride = m_image.bytesPerLine();
    for (int y = 0; y < TPreviewEngine::CellHeight; ++y, src += srcStride, dst += dstStride)
        std::memcpy(dst, src, bytes);
    m_changed = true;
}

bool TSignPicture::TakeChanged()
{
    return std::exchange(m_changed, false);
}

QString UnusableGlyphPicture()
{
    using namespace ZarnGlob;
    // The normal strip is tested first, so it alone is named when both are unusable.
    if (!usable(NormalGlyphs, TPreviewEngine::CellWidth))
        return GlyphPictureDir() + QStringLiteral("Normal.bmp");
    if (!usable(WideGlyphs, TPreviewEngine::WideCellWidth))
        return GlyphPictureDir() + QStringLiteral("Wide.bmp");
    return {};
}
