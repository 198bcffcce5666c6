// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

// The program's own pictures: the tool bar glyphs and the application icon, drawn in SVG
// (assets/) and rasterised at build time for each size and pixel ratio they are shown at, down to
// the pixels they are painted from.
namespace Icons {
// A tool bar glyph by its name (assets/icons/<name>.svg), at 24 pixels and at twice that.
QIcon Glyph(const QString &name);
// The application icon (velmar.svg, and velmar-16.svg for the sizes under 32), shown on
// every window of the program.
QIcon Application();
} // namespace Icons
