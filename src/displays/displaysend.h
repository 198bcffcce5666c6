// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class QWidget;

// The send of the display dialogs: the frame goes through SendToSign, and a send that failed is
// never passed over in silence.
namespace DisplaySend {
// SignSend::Send with the display dialogs' words for a port that would not open.
bool Send(QWidget *parent, const QByteArray &frame);

} // namespace DisplaySend
