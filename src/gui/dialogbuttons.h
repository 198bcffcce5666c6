// SPDX-License-Identifier: MIT
#pragma once

class QDialog;
class QDialogButtonBox;
class QPushButton;

// The button row of a small dialog: OK (the default), Cancel, and Help when the dialog has a
// help context. OK and Cancel close the dialog with their results; Help opens its topic.
struct DialogButtons {
    DialogButtons(QDialog *dialog, int helpContext = 0);

    QDialogButtonBox *Box = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *HelpBtn = nullptr; // null without a help context
};
