// SPDX-License-Identifier: MIT
#include "gifanimation.h"

#include <QHash>
#include <QIODevice>

#include <gif_lib.h>

#include <algorithm>
#include <vector>

namespace {

// A GIF frame's delay is 16 bits of hundredths of a second.
constexpr int MaxDelayCentiseconds = 65535;

// The output callback giflib calls for each chunk of encoded bytes. UserData carries the device
// that open() handed to EGifOpen. giflib compares the returned count with length, so a short write
// or the device's -1 surfaces as a write error.
int writeToDevice(GifFileType *gif, const GifByteType *data, int length)
{
    auto *device = static_cast<QIODevice *>(gif->UserData);
    return int(device->write(reinterpret_cast<const char *>(data), length));
}

// Three bits of red, three of green, two of blue.
QRgb fixedColour(int index)
{
    // The top bits hold red, so index 204 (binary 110 011 00) gives 6, 3 and 0, which scale to
    // 218, 109 and 0. indexOf() packs the bits in the same order; change both together.
    return qRgb((index >> 5) * 255 / 7, ((index >> 2) & 7) * 255 / 7, (index & 3) * 255 / 3);
}

// Rounded, so that cut points in hundredths follow the milliseconds without drifting.
int64_t centiseconds(int64_t ms)
{
    // Frames of 16 ms end at 16, 32 and 48 ms, which round to 2, 3 and 5, so their delays are 2, 1
    // and 2 and the total stays right.
    return (ms + 5) / 10;
}

} // namespace

TGifAnimation::TGifAnimation(QIODevice &device, QSize pictureSize, int scale, const QList<QRgb> &colours)
    : m_device(device), m_size(pictureSize), m_scale(std::max(scale, 1))
{
    QList<QRgb> distinct;
    QHash<QRgb, int> seen;
    for (QRgb c : colours) {
        // Alpha is dropped, so colours that differ only in transparency share one palette entry.
        c = qRgb(qRed(c), qGreen(c), qBlue(c));
        if (!seen.contains(c)) {
            seen.insert(c, int(distinct.size()));
            distinct.append(c);
        }
    }
    // A GIF colour table holds at most 256 entries; beyond that, the fixed 3-3-2 palette takes
    // over and colours become approximate.
    m_exactPalette = distinct.size() <= 256;
    if (m_exactPalette) {
        m_palette = distinct;
        if (m_palette.isEmpty())
            m_palette.append(qRgb(0, 0, 0));
    } else {
        for (int i = 0; i < 256; ++i)
            m_palette.append(fixedColour(i));
    }
}

TGifAnimation::~TGifAnimation()
{
    // Reached with an open handle only when Finish() did not run. The close writes through the
    // device, which must therefore still exist; a pending picture is not written.
    if (m_gif) {
        int error = 0;
        EGifCloseFile(m_gif, &error);
    }
}

bool TGifAnimation::fail(int gifError)
{
    // The first error is kept, since later ones tend to follow from it. The result is false
    // throughout, so callers can return fail(...) directly.
    if (!m_error.isEmpty())
        return false;
    if (gifError == E_GIF_ERR_WRITE_FAILED && !m_device.errorString().isEmpty())
        m_error = m_device.errorString();
    else if (const char *text = GifErrorString(gifError))
        m_error = QString::fromLatin1(text);
    else
        m_error = QStringLiteral("GIF error %1").arg(gifError);
    return false;
}

bool TGifAnimation::open()
{
    int error = 0;
    m_gif = EGifOpen(&m_device, writeToDevice, &error);
    if (!m_gif)
        return fail(error);
    // giflib wants a power of two for the table size: five colours give 3 bits and eight entries,
    // the last three left black.
    int bits = 1;
    while ((1 << bits) < m_palette.size())
        ++bits;
    std::vector<GifColorType> colours(size_t(1) << bits, GifColorType{0, 0, 0});
    for (qsizetype i = 0; i < m_palette.size(); ++i)
        colours[size_t(i)] = GifColorType{GifByteType(qRed(m_palette[i])), GifByteType(qGreen(m_palette[i])),
                                          GifByteType(qBlue(m_palette[i]))};
    ColorMapObject *map = GifMakeMapObject(1 << bits, colours.data());
    if (!map)
        return fail(E_GIF_ERR_NOT_ENOUGH_MEM);
    // Frame delays live in graphics control extensions, which need GIF89a.
    EGifSetGifVersion(m_gif, true);
    const int status =
        EGifPutScreenDesc(m_gif, m_size.width() * m_scale, m_size.height() * m_scale, 8, 0, map);
    // giflib keeps its own copy of the map, so this one is freed on success and failure alike.
    GifFreeMapObject(map);
    if (status == GIF_ERROR)
        return fail(m_gif->Error);
    m_row = std::make_unique<uint8_t[]>(size_t(m_size.width() * m_scale));
    return true;
}

uint8_t TGifAnimation::indexOf(QRgb colour) const
{
    if (!m_exactPalette)
        return uint8_t((qRed(colour) >> 5) << 5 | (qGreen(colour) >> 5) << 2 | qBlue(colour) >> 6);
    // In an exact palette, a colour that was not announced to the constructor falls back to entry
    // 0.
    const QRgb c = qRgb(qRed(colour), qGreen(colour), qBlue(colour));
    const qsizetype i = m_palette.indexOf(c);
    return uint8_t(i < 0 ? 0 : i);
}

bool TGifAnimation::AddFrame(const QImage &picture, int64_t durationMs)
{
    if (!m_error.isEmpty())
        return false;
    if (picture.size() != m_size) {
        m_error = QStringLiteral("a frame of %1 x %2 pixels in an animation of %3 x %4")
                      .arg(picture.width())
                      .arg(picture.height())
                      .arg(m_size.width())
                      .arg(m_size.height());
        return false;
    }
    // A picture is held back until a different one arrives, because its delay is written ahead of
    // its pixels and repeats only lengthen it.
    if (!m_pending.isNull() && picture == m_pending) {
        m_pendingEndMs += durationMs;
        return true;
    }
    if (!writePending())
        return false;
    m_pending = picture.convertToFormat(QImage::Format_RGB32);
    m_pendingStartMs = m_pendingEndMs;
    m_pendingEndMs += durationMs;
    return true;
}

bool TGifAnimation::writePending()
{
    if (m_pending.isNull())
        return true;
    if (!m_gif && !open())
        return false;
    int64_t delay = centiseconds(m_pendingEndMs) - centiseconds(m_pendingStartMs);
    // A picture that stands longer than one frame can say is written again until its time is told.
    do {
        // 700000 ms is 70000 hundredths, written as 65535 and then 4465. The loop body runs at
        // least once, so a picture whose delay rounds to 0 still appears.
        const int part = int(std::min<int64_t>(delay, MaxDelayCentiseconds));
        if (!writeFrame(m_pending, part))
            return false;
        delay -= part;
    } while (delay > 0);
    m_pending = QImage();
    return true;
}

bool TGifAnimation::writeFrame(const QImage &picture, int delayCentiseconds)
{
    GraphicsControlBlock gcb{};
    // Each frame covers the whole canvas, so nothing needs clearing between frames.
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = delayCentiseconds;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&gcb, extension);
    const int width = m_size.width() * m_scale;
    const int height = m_size.height() * m_scale;
    if (EGifPutExtension(m_gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_ERROR ||
        EGifPutImageDesc(m_gif, 0, 0, width, height, false, nullptr) == GIF_ERROR)
        return fail(m_gif->Error);

    // Colours repeat along a row of glyphs, so the last lookup is usually the next one too.
    QRgb lastColour = 0;
    uint8_t lastIndex = indexOf(lastColour);
    for (int y = 0; y < m_size.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        uint8_t *out = m_row.get();
        for (int x = 0; x < m_size.width(); ++x) {
            if (line[x] != lastColour) {
                lastColour = line[x];
                lastIndex = indexOf(lastColour);
            }
            std::fill_n(out, m_scale, lastIndex);
            out += m_scale;
        }
        // The row is already widened by m_scale; sending it m_scale times stretches it vertically
        // too.
        for (int r = 0; r < m_scale; ++r)
            if (EGifPutLine(m_gif, m_row.get(), width) == GIF_ERROR)
                return fail(m_gif->Error);
    }
    ++m_framesWritten;
    return true;
}

bool TGifAnimation::Finish(QString *error)
{
    // Writes the held-back picture; with no frames at all, open() still puts out the header and
    // palette.
    bool ok = m_error.isEmpty() && writePending() && (m_gif || open());
    if (m_gif) {
        int gifError = 0;
        if (EGifCloseFile(m_gif, &gifError) == GIF_ERROR && ok)
            ok = fail(gifError);
        // The close releases the handle, so clearing it keeps the destructor from closing it
        // again.
        m_gif = nullptr;
    }
    if (!ok && error)
        *error = m_error;
    return ok;
}
