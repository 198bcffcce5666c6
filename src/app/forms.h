// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// The dialogs of the program are made once, each at its first use, and live until the program
// ends, so their values carry over between uses. Each dialog class declares its one instance next
// to itself (for example `extern Forms::Instance<TBlockDialog> BlockDialog;`).
namespace Forms {
// Makes every dialog now, in the fixed order: for tools and tests that walk them all.
void CreateForms(QWidget *mainForm);
// Lets each dialog be made when first used, owned by mainForm. What every dialog needs is set up
// by EnsureForms, which the main window calls once it has first painted.
void CreateFormsAtFirstUse(QWidget *mainForm);
// Sets up now what the dialogs need, for a command that comes before the first paint.
void EnsureForms();
void DestroyForms();
} // namespace Forms
