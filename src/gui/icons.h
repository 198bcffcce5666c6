// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

// The program's own pictures: the tool bar glyphs and the application icon, kept as SVG in the
// resources so they are drawn sharp at every scale.
namespace Icons {
// A tool bar glyph by its name (":/icons/<name>.svg").
QIcon Glyph(const QString &name);
// The application icon (":/velmar.svg", and ":/velmar-16.svg" for the small sizes), shown on
// every window of the program.
QIcon Application();
} // namespace Icons
