// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// Plays block lines on the simulated sign from start to end, exactly as the preview window does,
// and records the display as an animated GIF.
struct TPreviewExportOptions {
    int SignWidth = 16; // characters
    int DelayMs = 0;    // added to the 20 ms of each tick
    int Scale = 1;      // whole magnification of each pixel
};

// The length of a tick for a given delay.
constexpr int PreviewTickMs(int delayMs)
{
    return delayMs + 20;
}

// Draws with NormalGlyphs and WideGlyphs. Writes `path` atomically; on failure returns false with
// the reason in *error and leaves an existing file whole. *ticks is the number of ticks the run
// took, the last being the one on which it ended.
bool ExportPreviewGif(QStringList lines, const TPreviewExportOptions &options, const QString &path,
                      QString *error = nullptr, qint64 *ticks = nullptr);
