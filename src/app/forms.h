// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// The dialogs of the program are made once, right after the main window, in a fixed order,
// and live until the program ends, so their values carry over between uses. Each dialog class
// declares its one instance next to itself (for example `extern TBlockDialog *BlockDialog;`).
namespace Forms {
void CreateForms(QWidget *mainForm);
void DestroyForms();
} // namespace Forms
