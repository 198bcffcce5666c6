// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// The dialogs of the program are made once, after the main window, in a fixed order, and live
// until the program ends, so their values carry over between uses. Each dialog class declares its
// one instance next to itself (for example `extern TBlockDialog *BlockDialog;`).
namespace Forms {
void CreateForms(QWidget *mainForm);
// Makes them once the main window has first painted, so that they do not hold up its showing.
void CreateFormsAfterFirstPaint(QWidget *mainForm);
// Makes them now when they are due and not made yet: for whatever needs a dialog before that.
void EnsureForms();
void DestroyForms();
} // namespace Forms
