// SPDX-License-Identifier: MIT
#pragma once

class QString;
class QWidget;

// The program's link and printing code lives in a module of its own, loaded at its first call
// (see cmake/DelayedLink.cmake), so the libraries it needs do not slow the window's first frame.
namespace DelayedLink {

// Loads the module now, if it is not loaded yet: empty, or why it cannot be loaded, in the system
// loader's words (a call into it then ends the program with that reason, as a missing library
// would at its start).
QString Load();
// Loads it once window has painted its first frame, so that the first send does not wait for it;
// where it cannot be loaded, says so in a box and ends the program.
void LoadAfterFirstPaint(QWidget *window);

} // namespace DelayedLink
