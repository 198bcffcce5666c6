// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

namespace Icons {
// A picture rasterised at build time, under its resource name ("icons/open.png"), as rows of
// premultiplied ARGB32 pixels that a QImage paints from as they stand.
struct PicturePixels {
    const char *name;
    int width;
    int height;
    const quint32 *pixels;
};
// Every PNG among the program's pictures, made by tools/picturepixels while building.
extern const PicturePixels BuiltPictures[];
extern const int BuiltPictureCount;
} // namespace Icons
