// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

class QMdiArea;
class QMdiSubWindow;

// Where message windows open inside the frame, and how their title bars show a long path.
namespace MdiPlacement {
// Most of the free area, one title bar down and right of the window before it, starting again
// at the top left when the next step would run out of room.
QRect ForNewWindow(const QMdiArea *area, int openWindows);
// The title bar shows the caption of the window inside the sub window; when a long path does not
// fit, it gives up the start of the path, so the file name stays in sight.
void KeepFileNameInTitle(QMdiSubWindow *sub);
// The property of a sub window's widget that says its document has changes not yet saved; the
// title then carries the usual mark after the name.
inline constexpr const char *ChangedProperty = "documentChanged";
} // namespace MdiPlacement
