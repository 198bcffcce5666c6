// SPDX-License-Identifier: MIT
#include "terminalkey.h"

#include <QKeyEvent>

// Turns one key press into a terminal character code, trying Ctrl with a letter first, then the
// four control keys, and the event's own text last.
int TerminalKeyCode(const QKeyEvent &event)
{
    const int key = event.key();
    // Ctrl+C gives 3: C lies two past A, plus 1.
    if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
        return 0x09;
    case Qt::Key_Escape:
        return 0x1B;
    default:
        break;
    }
    const QList<uint> codes = event.text().toUcs4();
    if (codes.isEmpty() || codes.first() == 0)
        return -1;
    return int(codes.first());
}
