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
// Sends the frame; returns true when it went out. On failure the operator hears of it once:
// from here when the serial port would not open or nobody else has said why, from the
// transmission itself otherwise; a send the operator stopped needs no word.
bool Send(QWidget *parent, const QByteArray &frame);

// "&Send" (OKBtn, the default button, for the caller to connect) and Cancel (CancelBtn, which
// rejects) of the dialogs that send once and close.
QDialogButtonBox *SendCancelButtons(QDialog *dialog, QPushButton *&okBtn, QPushButton *&cancelBtn);
} // namespace DisplaySend
