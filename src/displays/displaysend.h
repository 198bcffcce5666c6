// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QWidget;

// The send of the display dialogs: the frame goes through SendToSign, and a send that failed is
// never passed over in silence.
namespace DisplaySend {
// SignSend::Send with the display dialogs' words for a port that would not open.
bool Send(QWidget *parent, const QByteArray &frame);

// "&Send" (OKBtn, the default button, for the caller to connect) and Cancel (CancelBtn, which
// rejects) of the dialogs that send once and close.
QDialogButtonBox *SendCancelButtons(QDialog *dialog, QPushButton *&okBtn, QPushButton *&cancelBtn);
} // namespace DisplaySend
