// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Help topics are opened by context number, as the dialogs' Help buttons and F1 ask for them.
namespace Help {
// The topic that F1 opens while the dialog (or any widget inside it) has the focus.
void SetContext(QWidget *dialog, int context);
// F1 opens help in every window of the program; the program's start calls it, as does
// SetContext, so that it works before any dialog is made as well as after.
void InstallF1Key();
// The context number set on the widget or its nearest window, else that of the page that
// describes the window; 0 when there is none.
int ContextOf(const QWidget *widget);
// Opens the topic of that context number over parent.
void ShowTopic(int context, QWidget *parent = nullptr);
} // namespace Help
