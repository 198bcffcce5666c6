// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// The dialogs of the program are made once, each at its first use, and live until the program
// ends, so their values carry over between uses. Each dialog class declares its one instance next
// to itself (for example `extern Forms::Instance<TBlockDialog> BlockDialog;`).
namespace Forms {
// Makes every dialog now, in the fixed order: for tools and tests that walk them all.
void CreateForms(QWidget *mainForm);
// The program's start: lets each dialog be made when first used, owned by mainForm, and sets up
// what sending and F1 need, so that no dialog's making changes how the program behaves. What every
// dialog needs is set up by EnsureForms, which the main window calls once it has first painted.
void CreateFormsAtFirstUse(QWidget *mainForm);
// What sending needs from the window: the transmission window, the box for a failed send and the
// printer route, each made at its first use. Both calls above do it; DestroyForms undoes it.
void InstallSending();
void UninstallSending();
// Sets up now what the dialogs need, for a command that comes before the first paint.
void EnsureForms();
void DestroyForms();
} // namespace Forms
