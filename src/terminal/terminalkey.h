// SPDX-License-Identifier: MIT
#pragma once

class QKeyEvent;

// The character code a key press stands for on a terminal line: its text, or for Enter,
// Backspace, Tab and Esc and Ctrl with a letter the control code (0x0D, 0x08, 0x09, 0x1B,
// 0x01 to 0x1A). -1 for keys that type nothing; code 0 is never typed, since it would end the
// zero-terminated string sent.
int TerminalKeyCode(const QKeyEvent &event);
