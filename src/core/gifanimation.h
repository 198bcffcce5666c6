// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>

class QIODevice;
struct GifFileType;

// An animated GIF written frame by frame: each frame is a picture magnified by a whole factor
// and stands for the time given with it. Consecutive equal pictures become one frame with the
// durations added; the animation plays once and ends on its last frame.
class TGifAnimation {
public:
    // `colours` are all the colours the pictures may hold: up to 256 are kept exactly, more are
    // reduced to a fixed palette of 256.
    TGifAnimation(QIODevice &device, QSize pictureSize, int scale, const QList<QRgb> &colours);
    ~TGifAnimation();
    TGifAnimation(const TGifAnimation &) = delete;
    TGifAnimation &operator=(const TGifAnimation &) = delete;

    // The next picture (of pictureSize), standing for durationMs milliseconds.
    bool AddFrame(const QImage &picture, int64_t durationMs);
    // Writes what is pending and closes the stream; false with the reason in *error.
    bool Finish(QString *error = nullptr);

    int FramesWritten() const { return m_framesWritten; }

private:
    bool open();
    bool writePending();
    bool writeFrame(const QImage &picture, int delayCentiseconds);
    uint8_t indexOf(QRgb colour) const;
    bool fail(int gifError);

    QIODevice &m_device;
    QSize m_size;
    int m_scale = 1;
    QList<QRgb> m_palette;
    bool m_exactPalette = true;
    GifFileType *m_gif = nullptr;
    QString m_error;

    QImage m_pending;
    int64_t m_pendingStartMs = 0;
    int64_t m_pendingEndMs = 0;
    int m_framesWritten = 0;
    std::unique_ptr<uint8_t[]> m_row;
};
