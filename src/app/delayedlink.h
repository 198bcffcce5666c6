// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// The program's link and printing code lives in a module of its own, loaded at its first call
// (see cmake/DelayedLink.cmake), so the libraries it needs do not slow the window's first frame.
namespace DelayedLink {

// Loads the module now, if it is not loaded yet; a module that cannot be loaded ends the program
// with the reason, as a missing library would at its start.
void Load();
// Loads it once window has painted its first frame, so that the first send does not wait for it.
void LoadAfterFirstPaint(QWidget *window);

} // namespace DelayedLink
